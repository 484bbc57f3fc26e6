/*
 * Holds the one installed sound backend in a function-local static, built on first use; get()
 * fills an empty slot with a NullAudioEngine.
 */
#include "engine/platform/Audio.h"

namespace engine {

namespace {

std::unique_ptr<AudioEngine>& backend()
{
    static std::unique_ptr<AudioEngine> installed;
    return installed;
}

} // namespace

namespace Audio {

AudioEngine& get()
{
    if (!backend()) backend() = std::make_unique<NullAudioEngine>();
    return *backend();
}

void install(std::unique_ptr<AudioEngine> engine)
{
    if (backend()) backend()->end();
    backend() = std::move(engine);
}

} // namespace Audio

} // namespace engine
