#pragma once
// A sound backend that opens the real one only when the game first loads or
// plays a sound. Opening SDL's audio device costs little, but once open it
// must be closed, and closing waits for the device to drain (two buffers,
// some 50-70 ms): a run that never sounds anything, such as a start to the
// first frame and out, pays for neither. Volumes set before then are kept
// and handed on; a device that does not open leaves a silent backend.
#include "engine/platform/Audio.h"

#include <functional>
#include <memory>

namespace diffcase::host {

class DeferredAudio : public engine::AudioEngine {
public:
    // Called once, at the first sound; null when no device opens.
    using Opener = std::function<std::unique_ptr<engine::AudioEngine>()>;
    explicit DeferredAudio(Opener opener);
    ~DeferredAudio() override;

    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override;

    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override;

    void end() override;

    // Whether the opener has been called (whatever it gave).
    bool tried() const { return !opener_; }

private:
    // The backend to sound through, opening it on the first call.
    engine::AudioEngine& sounding();
    // The opened backend, or the silent stand-in until then.
    engine::AudioEngine& current() const { return *backend_; }

    Opener opener_;
    std::unique_ptr<engine::AudioEngine> backend_;
};

} // namespace diffcase::host
