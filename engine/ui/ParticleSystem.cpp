/*
 * Simulates and draws one emitter's particles. The init overloads end in the one taking a config,
 * which checks the limit, stores the description and picks a seed. While the node is entered,
 * update() ages and moves the living particles, then emits new ones from the fractional carry, and
 * draw() turns each particle into one quad interpolated by age over life. Emission ends through
 * the total, the duration or stopSystem(), and the living particles still run out after that.
 */
#include "engine/ui/ParticleSystem.h"

#include "engine/core/Renderer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/ui/detail/QuadBuilder.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

// Gives each new system another seed, so two systems of the same file don't look alike. The step
// is odd, so the counter passes through all 32-bit values before one repeats.
std::atomic<uint32_t> nextSeed{12345};

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// The description and texture of a particle file; false with the reason otherwise.
bool readParticleFile(const std::string& file, ParticleConfig& config, RefPtr<Texture>& texture,
                      std::string& error)
{
    std::string text = FileUtils::getInstance().getStringFromFile(file);
    if (text.empty()) {
        error = "file not found or empty";
        return false;
    }
    // The text is parsed first because the texture's name comes out of it. Without a name
    // `texture` stays null, and the particles are drawn as plain squares.
    if (!parseParticleConfig(text, config, error)) return false;
    if (!config.texture.empty()) {
        texture = TextureCache::shared().addImage(config.texture);
        if (!texture) {
            error = "texture \"" + config.texture + "\" not found or not a PNG";
            return false;
        }
    }
    return true;
}

} // namespace

RefPtr<ParticleSystem> ParticleSystem::load(const std::string& file, std::string& error)
{
    ParticleConfig config;
    RefPtr<Texture> texture;
    if (!readParticleFile(file, config, texture, error)) return nullptr;
    RefPtr<ParticleSystem> ps = create(config, texture.get());
    if (ps) ps->file_ = file;
    return ps;
}

bool ParticleSystem::init(const std::string& file)
{
    ParticleConfig config;
    RefPtr<Texture> texture;
    std::string error;
    if (!readParticleFile(file, config, texture, error)) {
        log("particles %s: %s", file.c_str(), error.c_str());
        return false;
    }
    // Set before the config overload runs, so that its message about maxParticles can name the
    // file.
    file_ = file;
    return init(config, texture.get());
}

bool ParticleSystem::init(const ParticleConfig& config, Texture* texture)
{
    if (!Node::init()) return false;
    if (config.maxParticles < 1 || config.maxParticles > ParticleConfig::kMaxParticles) {
        const std::string who = file_.empty() ? "particle system" : "particles " + file_;
        log("%s: \"maxParticles\" is %d, outside 1..%d", who.c_str(), config.maxParticles,
            ParticleConfig::kMaxParticles);
        return false;
    }
    config_ = config;
    texture_ = texture;
    setSeed(nextSeed.fetch_add(0x6d2b79f5u));
    // Room for the full limit is taken once. update() stops emitting at that limit, so push_back
    // in emitOne() doesn't reallocate.
    particles_.reserve(size_t(config_.maxParticles));
    return true;
}

// The generator is not reseeded, so a second run differs from the first. Call setSeed() with the
// same value before each run to repeat it exactly.
void ParticleSystem::resetSystem()
{
    particles_.clear();
    elapsed_ = 0;
    emitCarry_ = 0;
    emitted_ = 0;
    active_ = true;
}

void ParticleSystem::stopSystem() { active_ = false; }

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit()
{
    unscheduleUpdate();
    Node::onExit();
}

// A state of zero would stay zero forever under these shifts, which is why setSeed() replaces it.
float ParticleSystem::random01()
{
    // xorshift32
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The upper 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return float(rng_ >> 8) / float(1u << 24);
}

// Maps a draw of 0 to base - variance and 0.5 to base: with 10 and 2 the results run from 8
// through 10 towards 12.
float ParticleSystem::randomSpread(float base, float variance)
{
    return base + variance * (random01() * 2 - 1);
}

// Each randomSpread() call advances the generator, so adding, removing or reordering draws here
// changes what a fixed seed produces.
void ParticleSystem::emitOne()
{
    const ParticleConfig& c = config_;
    Particle p;
    // The floor keeps a large variance from giving a zero or negative life, by which draw()
    // divides.
    p.life = std::max(0.001f, randomSpread(c.life, c.lifeVariance));
    Vec2 local(randomSpread(0, c.positionVariance.x), randomSpread(0, c.positionVariance.y));
    p.position = c.freePosition ? convertToWorldSpace(local) : local;
    float angle = randomSpread(c.angle, c.angleVariance) * float(M_PI) / 180.0f;
    float speed = randomSpread(c.speed, c.speedVariance);
    p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.startSize = std::max(0.0f, randomSpread(c.startSize, c.startSizeVariance));
    // A negative end size copies the start size already drawn, variance included, so the particle
    // keeps its size; no number is drawn in that case.
    p.endSize = c.endSize < 0 ? p.startSize : std::max(0.0f, randomSpread(c.endSize, c.endSizeVariance));
    p.startSpin = c.startSpin;
    p.endSpin = c.endSpin;
    // Channels are read by index from r onwards, which relies on Color4B holding r, g, b and a as
    // consecutive bytes.
    const uint8_t* s = &c.startColor.r;
    const uint8_t* sv = &c.startColorVariance.r;
    const uint8_t* e = &c.endColor.r;
    const uint8_t* ev = &c.endColorVariance.r;
    for (int i = 0; i < 4; ++i) {
        // A start of 250 with variance 20 can draw 270, or 1.06 after the division; the clamp
        // brings it back to 1.
        p.startColor[i] = std::clamp(randomSpread(s[i], sv[i]) / 255.0f, 0.0f, 1.0f);
        p.endColor[i] = std::clamp(randomSpread(e[i], ev[i]) / 255.0f, 0.0f, 1.0f);
    }
    particles_.push_back(p);
    ++emitted_;
}

void ParticleSystem::update(float dt)
{
    if (dt <= 0) return;
    // Leaving the parent at the end may drop the last other reference; this one keeps the object
    // alive until update() returns.
    RefPtr<ParticleSystem> keep(this);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle fills the gap, so removal is cheap but order is not kept. The
            // index stays put because the moved particle has not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += config_.gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (active_) {
        const int limit = config_.maxParticles;
        // At 25 per second and steps of 1/60 s the carry grows by about 0.42, so the first
        // particle comes in the third step and 0.25 remains. The cap stops a long pause from
        // building up more than one full load.
        emitCarry_ = std::min(emitCarry_ + config_.effectiveEmissionRate() * dt, float(limit));
        while (emitCarry_ >= 1) {
            emitCarry_ -= 1;
            if (config_.totalParticles >= 0 && emitted_ >= config_.totalParticles) break;
            if (int(particles_.size()) >= limit) break;
            emitOne();
        }
        elapsed_ += dt;
        // Checked after the loop so that the step emitting the last particle also ends emission. A
        // total of 0 ends it in the first step without a particle.
        if (config_.totalParticles >= 0 && emitted_ >= config_.totalParticles) active_ = false;
        if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
    }
    if (autoRemove_ && isFinished() && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const DrawContext& context)
{
    if (particles_.empty()) return;
    Tint base = tintOf(context);
    // Sizes are widths; the height follows the picture, so a 64x32 texture at width 20 is drawn 10
    // high.
    float aspect =
        texture_ && texture_->width() > 0 ? float(texture_->height()) / float(texture_->width()) : 1.0f;
    Transform toLocal = context.transform.inverse();
    for (const Particle& p : particles_) {
        float t = p.age / p.life;
        float w = lerp(p.startSize, p.endSize, t);
        if (w <= 0) continue;
        float h = w * aspect;
        // Free particles are stored in world space. Taking them back to node space cancels the
        // node's movement when the context transform is applied again, while their size and spin
        // still follow that transform.
        Vec2 centre = config_.freePosition ? toLocal.apply(p.position) : p.position;
        Transform m = context.transform * Transform::translation(centre.x, centre.y) *
                      Transform::rotation(lerp(p.startSpin, p.endSpin, t));
        DrawContext pc = context;
        pc.transform = m;
        Tint tint{base.r * lerp(p.startColor[0], p.endColor[0], t),
                  base.g * lerp(p.startColor[1], p.endColor[1], t),
                  base.b * lerp(p.startColor[2], p.endColor[2], t),
                  base.a * lerp(p.startColor[3], p.endColor[3], t)};
        // The rectangle is centred on the origin so that the spin turns the particle about its
        // middle.
        Quad q = makeQuad(pc, Rect(-w / 2, -h / 2, w, h), texture_.get(), tint);
        // makeQuad() sets the normal blend mode, so this has to follow it.
        q.blend = config_.blend;
        renderer.drawQuad(q);
    }
}

} // namespace engine
