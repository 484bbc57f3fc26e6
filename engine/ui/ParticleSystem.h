#pragma once
// An emitter node driven by a particle file: it emits at a rate for a
// duration (or endlessly, or up to a total), each particle living for a
// while, moving with a speed in a direction and with gravity, changing size,
// spin and colour over its life. Random draws come from its own generator,
// so a fixed seed makes it repeat exactly. Finished means that emission has
// ended and no particle is left; a system set to remove itself then leaves
// its parent.
#include "engine/core/Node.h"
#include "engine/core/Texture.h"
#include "engine/ui/ParticleConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Particle {
    Vec2 position; // design space (free) or node space (relative)
    Vec2 velocity;
    float age = 0, life = 1;
    float startSize = 0, endSize = 0;
    float startSpin = 0, endSpin = 0;
    float startColor[4] = {1, 1, 1, 1};
    float endColor[4] = {1, 1, 1, 1};
};

class ParticleSystem : public Node {
public:
    // Null (and a log line naming the file) when the file or its texture cannot be loaded.
    static RefPtr<ParticleSystem> create(const std::string& file) { return makeRef<ParticleSystem>(file); }
    // The same without the log line: on failure `error` says why (without the file name).
    static RefPtr<ParticleSystem> load(const std::string& file, std::string& error);
    static RefPtr<ParticleSystem> create(const ParticleConfig& config, Texture* texture = nullptr)
    {
        return makeRef<ParticleSystem>(config, texture);
    }
    // A system of the default description, without a texture.
    bool init() override { return init(ParticleConfig{}, nullptr); }
    bool init(const std::string& file);
    bool init(const ParticleConfig& config, Texture* texture);

    void setSeed(uint32_t seed) { rng_ = seed ? seed : 0x9e3779b9u; }
    const ParticleConfig& getConfig() const { return config_; }
    const std::string& getFileName() const { return file_; }

    // Starts emitting from the beginning (drops live particles).
    void resetSystem();
    // Ends emission; live particles run out.
    void stopSystem();
    bool isActive() const { return active_; }
    bool isFinished() const { return !active_ && particles_.empty(); }
    size_t getParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    int getEmittedCount() const { return emitted_; }

    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const DrawContext& context) override;

private:
    void emitOne();
    float random01();
    float randomSpread(float base, float variance); // base ± variance

    ParticleConfig config_;
    RefPtr<Texture> texture_;
    std::string file_;
    std::vector<Particle> particles_;
    uint32_t rng_ = 1;
    float elapsed_ = 0;
    float emitCarry_ = 0;
    int emitted_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
};

} // namespace engine
