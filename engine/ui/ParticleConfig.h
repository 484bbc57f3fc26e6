#pragma once
// The description of one particle emitter as read from a particle file.
#include "engine/core/Math.h"
#include "engine/core/Renderer.h"

#include <string>
#include <string_view>

namespace engine {

struct ParticleConfig {
    // Most particles one system may keep alive: 2000 particles 20 design units
    // wide already cover a 720x1280 screen, and they take 144 KB (72 bytes each).
    static constexpr int kMaxParticles = 2000;

    std::string texture; // empty: filled squares
    BlendMode blend = BlendMode::Normal;
    int maxParticles = 100;
    float emissionRate = -1; // per second; negative: maxParticles / life
    int totalParticles = -1; // -1: no limit
    float duration = -1;     // seconds; -1: endless
    float life = 1, lifeVariance = 0;
    float speed = 0, speedVariance = 0;
    float angle = 90, angleVariance = 0; // degrees, counter-clockwise from +x
    Vec2 gravity;
    Vec2 positionVariance;
    float startSize = 10, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0; // -1: the start size
    float startSpin = 0, endSpin = 0;        // degrees, clockwise
    Color4B startColor{255, 255, 255, 255}, startColorVariance{0, 0, 0, 0};
    Color4B endColor{255, 255, 255, 255}, endColorVariance{0, 0, 0, 0};
    bool freePosition = true; // particles stay where they were born when the emitter moves

    float effectiveEmissionRate() const;
    // Longest life a particle can have.
    float maxLife() const { return life + lifeVariance; }
};

// Reads the JSON text of a particle file; on failure returns false and
// describes the first problem in `error` (without the file name).
bool parseParticleConfig(std::string_view text, ParticleConfig& config, std::string& error);

} // namespace engine
