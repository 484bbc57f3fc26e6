#pragma once
// The one audio fake of the game suites: every call the game makes, as a line, plus the
// state a real backend keeps (music volume, whether music plays).
//
//   "preload <file>"  "unload <file>"  "effect <file>"  "loopEffect <file>"
//   "stopEffect <id>"  "stopAllEffects"  "music <file>"  "loopMusic <file>"  "stopMusic"
//   "pauseMusic"  "resumeMusic"  "volume <v>" (the music volume, a whole number)
//
// Files are as the game hands them over: a full path once the file exists under the asset
// root, else the name it asked for. played() matches either.
#include "engine/platform/Audio.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

class RecordingAudio : public engine::AudioEngine {
public:
    struct State {
        std::vector<std::string> calls;
        float musicVolume = 1;
        bool musicPlaying = false;
        unsigned nextId = 100;

        // Calls of a verb ("effect", "loopMusic", ...) on `name` or on a path ending in "/name".
        size_t played(const std::string& verb, const std::string& name) const
        {
            const std::string prefix = verb + " ";
            return size_t(std::count_if(calls.begin(), calls.end(), [&](const std::string& line) {
                if (line.rfind(prefix, 0) != 0) return false;
                const std::string file = line.substr(prefix.size());
                if (file == name) return true;
                const std::string tail = name.front() == '/' ? name : "/" + name;
                return file.size() > tail.size() &&
                       file.compare(file.size() - tail.size(), tail.size(), tail) == 0;
            }));
        }
    };
    explicit RecordingAudio(std::shared_ptr<State> state) : state_(std::move(state)) {}

    void preloadEffect(const std::string& f) override { log("preload " + f); }
    void unloadEffect(const std::string& f) override { log("unload " + f); }
    unsigned playEffect(const std::string& f, bool loop) override
    {
        log(std::string(loop ? "loopEffect " : "effect ") + f);
        return ++state_->nextId;
    }
    void stopEffect(unsigned id) override { log("stopEffect " + std::to_string(id)); }
    void stopAllEffects() override { log("stopAllEffects"); }
    void setEffectsVolume(float) override {}
    float getEffectsVolume() const override { return 1; }
    void playBackgroundMusic(const std::string& f, bool loop) override
    {
        log(std::string(loop ? "loopMusic " : "music ") + f);
        state_->musicPlaying = true;
    }
    void stopBackgroundMusic() override
    {
        log("stopMusic");
        state_->musicPlaying = false;
    }
    void pauseBackgroundMusic() override { log("pauseMusic"); }
    void resumeBackgroundMusic() override { log("resumeMusic"); }
    bool isBackgroundMusicPlaying() const override { return state_->musicPlaying; }
    void setBackgroundMusicVolume(float v) override
    {
        log("volume " + std::to_string(int(v)));
        state_->musicVolume = v;
    }
    float getBackgroundMusicVolume() const override { return state_->musicVolume; }
    void end() override {}

private:
    void log(std::string line) { state_->calls.push_back(std::move(line)); }
    std::shared_ptr<State> state_;
};

} // namespace test_support
