/*
 * Sends sound requests by asset path to the engine's audio interface through a single shared
 * object. Names are turned into full paths on the way to preloading, unloading and playing, so a
 * caller deals in short asset names throughout. The two switches are flags read when a sound
 * starts: music starts regardless and takes its volume from its switch, while an effect is not
 * started at all when its switch is off.
 */
#include "game/app/MusicHelper.h"

#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"

#include <memory>

namespace {
// Holds the single instance for both shared and purgeShared. A static inside the function is built
// on first use, so it does not depend on the start-up order of other globals.
std::unique_ptr<MusicHelper>& sharedSlot()
{
    static std::unique_ptr<MusicHelper> helper;
    return helper;
}
} // namespace

MusicHelper::MusicHelper()
    : commonEffects_{"soundfind/click.mp3",      "soundfind/lose.mp3",     "soundfind/win.mp3",
                     "soundfind/readygo.mp3",    "soundfind/touchok.mp3",  "soundfind/error.mp3",
                     "soundfind/alarm.mp3",      "soundfind/times.mp3",    "soundfind/layer_open.mp3",
                     "soundfind/gettask.mp3",    "soundfind/getcoin.mp3",  "soundfind/pass_put.mp3",
                     "soundfind/hint_apper.mp3", "soundfind/time_down.mp3"}
{
}

MusicHelper* MusicHelper::shared()
{
    auto& helper = sharedSlot();
    // The constructor is private, so std::make_unique could not reach it. After purgeShared this
    // builds a fresh object with both switches on again, and pointers obtained before the purge
    // are dead.
    if (!helper) helper.reset(new MusicHelper());
    return helper.get();
}

void MusicHelper::purgeShared() { sharedSlot().reset(); }

std::string MusicHelper::fullPath(const std::string& name)
{
    std::string path = engine::FileUtils::getInstance().fullPathForFilename(name);
    // A missing file goes on by name; the audio backend reports it.
    return path.empty() ? name : path;
}

void MusicHelper::preload(const std::vector<std::string>& names)
{
    for (const std::string& name : names) engine::Audio::get().preloadEffect(fullPath(name));
}

void MusicHelper::unload(const std::vector<std::string>& names)
{
    // Resolves names just as preload does, so that both hand the backend the same path for one
    // effect.
    for (const std::string& name : names) engine::Audio::get().unloadEffect(fullPath(name));
}

void MusicHelper::loadCOMMONEffect() { preload(commonEffects_); }
void MusicHelper::unLoadCOMMONEffect() { unload(commonEffects_); }
void MusicHelper::loadUIEffect() { preload(uiEffects_); }
void MusicHelper::unLoadUIEffect() { unload(uiEffects_); }
void MusicHelper::loadGAMEEffect() { preload(gameEffects_); }
void MusicHelper::unLoadGAMEEffect() { unload(gameEffects_); }

void MusicHelper::loadMusic(const std::string&)
{
    // The audio interface has no separate music preload: playBackgroundMusic
    // loads the file as it starts it.
}

void MusicHelper::unLoadMusic() { engine::Audio::get().stopBackgroundMusic(); }

void MusicHelper::stopMusic(bool)
{
    // Stopping the one music channel also frees its track.
    engine::Audio::get().stopBackgroundMusic();
}

void MusicHelper::playMusic(const std::string& name, bool loop)
{
    engine::AudioEngine& audio = engine::Audio::get();
    audio.stopBackgroundMusic();
    loadMusic(name);
    audio.playBackgroundMusic(fullPath(name), loop);
    // The volume is set once the new track has started. With the switch off the track runs at
    // volume 0, so resumeMusic can make it audible partway through.
    audio.setBackgroundMusicVolume(m_bPlayMusic ? 1.0f : 0.0f);
}

void MusicHelper::pauseMusic() { engine::Audio::get().setBackgroundMusicVolume(0.0f); }

void MusicHelper::resumeMusic() { engine::Audio::get().setBackgroundMusicVolume(1.0f); }

int MusicHelper::playEffect(const std::string& name, bool loop)
{
    if (!m_bPlayEffect) return -1;
    return int(engine::Audio::get().playEffect(fullPath(name), loop));
}

void MusicHelper::stopEffect(int id)
{
    // Lets a caller pass on playEffect's -1 unchecked: nothing was started, and cast to unsigned
    // it would become a huge id.
    if (id >= 0) engine::Audio::get().stopEffect(unsigned(id));
}
