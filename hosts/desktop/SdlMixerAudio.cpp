/*
 * Plays sound effects and one piece of music through SDL2_mixer. Effects are loaded on first use
 * and kept in effects_ by file name, while channelIds_ ties each mixer channel to the id handed
 * out for its latest sound. Volumes are kept here as well as in the mixer, so that sounds loaded
 * later get them too. Chunks and music have to be freed before the mixer closes, which is why the
 * destructor goes through end() first.
 */
#include "hosts/desktop/SdlMixerAudio.h"

#include <cstdlib>
#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace diffcase::host {
namespace {

constexpr int kChannels = 16;

// Out-of-range volumes are clamped; 0.5 becomes 64, as MIX_MAX_VOLUME is 128.
int toMixerVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

std::string locate(const std::string& file)
{
    std::string full = engine::FileUtils::getInstance().fullPathForFilename(file);
    // A file that the lookup does not find is tried under its own name.
    return full.empty() ? file : full;
}

} // namespace

// Whether SDL may find something to play to. Without a sound card or a sound
// server, trying only fills the terminal with the sound library's complaints.
static bool soundOutputMayExist()
{
    // Either variable names an output explicitly, so the device checks below are skipped.
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    std::filesystem::path dir(runtime);
    return std::filesystem::exists(dir / "pulse" / "native", ec) ||
           std::filesystem::exists(dir / "pipewire-0", ec);
}

// Each failure undoes the steps that had succeeded, in reverse order. An object exists only once
// the mixer is open.
std::unique_ptr<SdlMixerAudio> SdlMixerAudio::open()
{
    if (!soundOutputMayExist()) {
        engine::log("audio: no sound device or sound server; sound is off");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::log("audio: no audio device (%s); sound is off", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::log("audio: cannot open the mixer (%s); sound is off", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudio> audio(new SdlMixerAudio());
    audio->open_ = true;
    Mix_AllocateChannels(kChannels);
    // One entry per channel, indexed by channel number; 0 means no id.
    audio->channelIds_.assign(kChannels, 0);
    return audio;
}

SdlMixerAudio::~SdlMixerAudio()
{
    end();
    if (open_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// Returns the cached chunk or loads it. A failed load is not cached, so the next call tries, and
// logs, again.
Mix_Chunk* SdlMixerAudio::effect(const std::string& file)
{
    auto found = effects_.find(file);
    if (found != effects_.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(locate(file).c_str());
    if (!chunk) {
        engine::log("audio: cannot load the effect %s (%s)", file.c_str(), Mix_GetError());
        return nullptr;
    }
    // setEffectsVolume reaches only chunks already loaded, so a new one needs the current volume
    // here.
    Mix_VolumeChunk(chunk, toMixerVolume(effectsVolume_));
    effects_.emplace(file, chunk);
    return chunk;
}

void SdlMixerAudio::preloadEffect(const std::string& file) { effect(file); }

void SdlMixerAudio::unloadEffect(const std::string& file)
{
    auto found = effects_.find(file);
    if (found == effects_.end()) return;
    // A chunk must not be freed while a channel plays it.
    for (int c = 0; c < kChannels; ++c)
        if (Mix_Playing(c) && Mix_GetChunk(c) == found->second) Mix_HaltChannel(c);
    Mix_FreeChunk(found->second);
    effects_.erase(found);
}

unsigned SdlMixerAudio::playEffect(const std::string& file, bool loop)
{
    Mix_Chunk* chunk = effect(file);
    if (!chunk) return 0;
    // Channel -1 asks for a free one; with all 16 busy the call fails and the caller gets id 0.
    // The last argument counts extra repeats: 0 plays once, -1 loops on.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= int(channelIds_.size())) return 0;
    unsigned id = nextId_++;
    channelIds_[size_t(channel)] = id;
    return id;
}

void SdlMixerAudio::stopEffect(unsigned id)
{
    if (id == 0) return;
    // An id whose channel has since been given another sound matches nothing, so the newer sound
    // plays on.
    for (size_t c = 0; c < channelIds_.size(); ++c)
        if (channelIds_[c] == id) {
            Mix_HaltChannel(int(c));
            channelIds_[c] = 0;
        }
}

void SdlMixerAudio::stopAllEffects()
{
    Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0u);
}

void SdlMixerAudio::setEffectsVolume(float volume)
{
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    for (auto& [file, chunk] : effects_) Mix_VolumeChunk(chunk, toMixerVolume(effectsVolume_));
}

// The old music stops first, so a file that fails to load leaves silence.
void SdlMixerAudio::playBackgroundMusic(const std::string& file, bool loop)
{
    stopBackgroundMusic();
    music_ = Mix_LoadMUS(locate(file).c_str());
    if (!music_) {
        engine::log("audio: cannot load the music %s (%s)", file.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(toMixerVolume(musicVolume_));
    // Unlike the repeats of an effect, this counts plays: 1 is once, -1 is endless.
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlMixerAudio::stopBackgroundMusic()
{
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlMixerAudio::pauseBackgroundMusic()
{
    if (music_) Mix_PauseMusic();
}

void SdlMixerAudio::resumeBackgroundMusic()
{
    if (music_) Mix_ResumeMusic();
}

bool SdlMixerAudio::isBackgroundMusicPlaying() const
{
    // Mix_PlayingMusic also reports paused music as playing, hence the second check.
    return music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerAudio::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(toMixerVolume(musicVolume_));
}

// Frees the sounds but leaves the device open and open_ set, so effects can be loaded again
// afterwards. A second call, such as the destructor's, finds nothing left to free.
void SdlMixerAudio::end()
{
    if (!open_) return;
    stopBackgroundMusic();
    // Silences the channels before the loop below frees the chunks they may be playing.
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : effects_) Mix_FreeChunk(chunk);
    effects_.clear();
    std::fill(channelIds_.begin(), channelIds_.end(), 0u);
}

} // namespace diffcase::host
