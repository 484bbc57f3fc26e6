#pragma once
// The SDL2_mixer backend of engine::AudioEngine: effects are loaded once per
// file and played on free channels, with an id that stays valid until that
// channel plays something else; one music stream. Files are found through
// FileUtils (search paths and the asset root).
#include "engine/platform/Audio.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace diffcase::host {

class SdlMixerAudio : public engine::AudioEngine {
public:
    // Null when no audio device opens; the host then keeps the silent backend.
    static std::unique_ptr<SdlMixerAudio> open();
    ~SdlMixerAudio() override;

    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }

    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }

    void end() override;

    size_t loadedEffectCount() const { return effects_.size(); }

private:
    SdlMixerAudio() = default;
    Mix_Chunk* effect(const std::string& file);

    std::unordered_map<std::string, Mix_Chunk*> effects_;
    std::vector<unsigned> channelIds_; // the id of what each channel plays
    unsigned nextId_ = 1;
    Mix_Music* music_ = nullptr;
    float effectsVolume_ = 1, musicVolume_ = 1;
    bool open_ = false;
};

} // namespace diffcase::host
