/*
 * Forwards every audio call to a backend it owns, which starts out silent and is swapped at most
 * once. Calls that load or start a sound go through sounding(), which makes the swap; the others
 * go through current() and never open a device.
 */
#include "hosts/desktop/DeferredAudio.h"

namespace diffcase::host {

DeferredAudio::DeferredAudio(Opener opener)
    : opener_(std::move(opener)), backend_(std::make_unique<engine::NullAudioEngine>())
{
}

DeferredAudio::~DeferredAudio() { backend_->end(); }

engine::AudioEngine& DeferredAudio::sounding()
{
    if (!opener_) return *backend_;
    // The opener is taken out and cleared before it runs, so it runs once even if it fails, and
    // tried() is already true during the call. A moved-from std::function is not guaranteed to be
    // empty, hence the explicit null.
    Opener opener = std::move(opener_);
    opener_ = nullptr;
    if (auto opened = opener()) {
        // The volumes must be read before the next assignment destroys the silent backend that
        // held them.
        opened->setEffectsVolume(backend_->getEffectsVolume());
        opened->setBackgroundMusicVolume(backend_->getBackgroundMusicVolume());
        backend_ = std::move(opened);
    }
    return *backend_;
}

void DeferredAudio::preloadEffect(const std::string& file) { sounding().preloadEffect(file); }
// Uses current(): before the first sound there is nothing loaded that would justify opening a
// device.
void DeferredAudio::unloadEffect(const std::string& file) { current().unloadEffect(file); }
unsigned DeferredAudio::playEffect(const std::string& file, bool loop)
{
    return sounding().playEffect(file, loop);
}
void DeferredAudio::stopEffect(unsigned id) { current().stopEffect(id); }
void DeferredAudio::stopAllEffects() { current().stopAllEffects(); }
void DeferredAudio::setEffectsVolume(float volume) { current().setEffectsVolume(volume); }
float DeferredAudio::getEffectsVolume() const { return current().getEffectsVolume(); }

void DeferredAudio::playBackgroundMusic(const std::string& file, bool loop)
{
    sounding().playBackgroundMusic(file, loop);
}
void DeferredAudio::stopBackgroundMusic() { current().stopBackgroundMusic(); }
void DeferredAudio::pauseBackgroundMusic() { current().pauseBackgroundMusic(); }
void DeferredAudio::resumeBackgroundMusic() { current().resumeBackgroundMusic(); }
bool DeferredAudio::isBackgroundMusicPlaying() const { return current().isBackgroundMusicPlaying(); }
void DeferredAudio::setBackgroundMusicVolume(float volume) { current().setBackgroundMusicVolume(volume); }
float DeferredAudio::getBackgroundMusicVolume() const { return current().getBackgroundMusicVolume(); }

void DeferredAudio::end() { current().end(); }

} // namespace diffcase::host
