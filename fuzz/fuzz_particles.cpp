// libFuzzer target for particle files: any bytes must read as a particle
// description or fail with an error; a description that reads is run for a
// few frames and drawn, which must not crash or hang. Seeds: fuzz/corpus/particles/.
#include "engine/core/RecordingRenderer.h"
#include "engine/platform/Log.h"
#include "engine/ui/ParticleSystem.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ParticleConfig config;
    std::string error;
    if (!engine::parseParticleConfig(text, config, error)) return 0;

    engine::RefPtr<engine::ParticleSystem> system = engine::ParticleSystem::create(config);
    if (!system) return 0;
    system->setSeed(1);
    system->setPosition(360, 640);
    engine::RecordingRenderer renderer;
    for (int i = 0; i < 20; ++i) {
        system->update(1.0f / 60);
        if (i % 5 == 0) system->visit(renderer, engine::DrawContext{});
    }
    return 0;
}
