#pragma once
// engine::AudioEngine on the browser's Web Audio (web_audio.js): the browser
// decodes the MP3s; effects play with ids, one music channel loops.
#include "engine/platform/Audio.h"

namespace diffcase::web {

class WebAudio : public engine::AudioEngine {
public:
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

private:
    float effectsVolume_ = 1, musicVolume_ = 1;
};

} // namespace diffcase::web
