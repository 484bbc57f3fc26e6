/*
 * Turns the engine's audio calls into calls to C-linkage functions named diffcase_audio_*, which
 * do the playing. Calls that name a file first resolve it to a full path, and a file that is not
 * found is logged and goes no further. Volumes are clamped and remembered here, so the getters in
 * the header answer without asking the player.
 */
#include "hosts/web/platform/WebAudio.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include <algorithm>

extern "C" {
// These signatures must match the definitions they link to: strings cross as char pointers and
// flags as int, 0 or 1.
void diffcase_audio_preload(const char* path);
void diffcase_audio_unload(const char* path);
unsigned diffcase_audio_play_effect(const char* path, int loop);
void diffcase_audio_stop_effect(unsigned id);
void diffcase_audio_stop_all_effects();
void diffcase_audio_set_effects_volume(float volume);
void diffcase_audio_play_music(const char* path, int loop);
void diffcase_audio_stop_music();
void diffcase_audio_pause_music();
void diffcase_audio_resume_music();
int diffcase_audio_music_playing();
void diffcase_audio_set_music_volume(float volume);
}

namespace diffcase::web {

namespace {
// The file's path in the page's file system; empty (with a log line) when it is not there.
std::string soundPath(const std::string& file)
{
    std::string full = engine::FileUtils::getInstance().fullPathForFilename(file);
    if (full.empty()) engine::log("audio: no sound file %s", file.c_str());
    return full;
}
} // namespace

void WebAudio::preloadEffect(const std::string& file)
{
    // The local string keeps the characters alive for the call below; the pointer is not valid
    // after this method returns.
    std::string path = soundPath(file);
    if (!path.empty()) diffcase_audio_preload(path.c_str());
}

void WebAudio::unloadEffect(const std::string& file)
{
    std::string path = soundPath(file);
    if (!path.empty()) diffcase_audio_unload(path.c_str());
}

unsigned WebAudio::playEffect(const std::string& file, bool loop)
{
    std::string path = soundPath(file);
    // A missing file yields id 0 and nothing is started.
    return path.empty() ? 0 : diffcase_audio_play_effect(path.c_str(), loop ? 1 : 0);
}

void WebAudio::stopEffect(unsigned id) { diffcase_audio_stop_effect(id); }
void WebAudio::stopAllEffects() { diffcase_audio_stop_all_effects(); }

void WebAudio::setEffectsVolume(float volume)
{
    // The clamped value is what is stored and sent: 1.5 becomes 1, and getEffectsVolume then
    // reports 1.
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    diffcase_audio_set_effects_volume(effectsVolume_);
}

void WebAudio::playBackgroundMusic(const std::string& file, bool loop)
{
    std::string path = soundPath(file);
    if (!path.empty()) diffcase_audio_play_music(path.c_str(), loop ? 1 : 0);
}

void WebAudio::stopBackgroundMusic() { diffcase_audio_stop_music(); }
void WebAudio::pauseBackgroundMusic() { diffcase_audio_pause_music(); }
void WebAudio::resumeBackgroundMusic() { diffcase_audio_resume_music(); }
bool WebAudio::isBackgroundMusicPlaying() const { return diffcase_audio_music_playing() != 0; }

void WebAudio::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    diffcase_audio_set_music_volume(musicVolume_);
}

// Silences both effects and music but leaves the stored volumes as they were.
void WebAudio::end()
{
    diffcase_audio_stop_all_effects();
    diffcase_audio_stop_music();
}

} // namespace diffcase::web
