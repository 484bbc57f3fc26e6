#pragma once
// The sound interface: effects with ids and one music channel. Hosts install a
// backend (SDL2_mixer on the desktop); without one, a silent backend answers.
#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
    // Returns an id for stopEffect; 0 when nothing plays.
    virtual unsigned playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0; // 0..1
    virtual float getEffectsVolume() const = 0;

    virtual void playBackgroundMusic(const std::string& file, bool loop = true) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0; // 0..1
    virtual float getBackgroundMusicVolume() const = 0;

    // Frees every sound.
    virtual void end() = 0;
};

namespace Audio {
// The installed backend (a silent one until a host installs another).
AudioEngine& get();
// Ends the previous backend and takes this one; null brings back the silent one.
void install(std::unique_ptr<AudioEngine> backend);
} // namespace Audio

// Plays nothing but remembers what it was asked, for tests and machines without sound.
class NullAudioEngine : public AudioEngine {
public:
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string&, bool) override { return ++lastId_; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float v) override { effectsVolume_ = v; }
    float getEffectsVolume() const override { return effectsVolume_; }
    void playBackgroundMusic(const std::string&, bool) override { musicPlaying_ = true; }
    void stopBackgroundMusic() override { musicPlaying_ = false; }
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
    void setBackgroundMusicVolume(float v) override { musicVolume_ = v; }
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void end() override {}

private:
    unsigned lastId_ = 0;
    float effectsVolume_ = 1, musicVolume_ = 1;
    bool musicPlaying_ = false;
};

} // namespace engine
