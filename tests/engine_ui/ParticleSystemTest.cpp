/*
 * Checks particle systems from description to drawn quads: parsing and its error messages,
 * emission by rate, count and duration, the limits per system and per layout document, and removal
 * once finished. Most tests start from burst(), change the few values that matter, and step the
 * scene a number of frames chosen so that the particle count can be worked out by hand. Fixed
 * seeds are used where the random spread would otherwise matter.
 */
#include "UiFixture.h"

#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ParticleSystem.h"

using namespace engine;

namespace {

// Lives run from 0.3 to 0.5 s, and the tests below pick their step counts from those two ends. The
// emission alone would give 120 x 0.5 = 60 particles, more than the 40 allowed alive.
ParticleConfig burst()
{
    ParticleConfig c;
    c.maxParticles = 40;
    c.emissionRate = 120;
    c.duration = 0.5f;
    c.life = 0.4f;
    c.lifeVariance = 0.1f;
    c.speed = 100;
    c.speedVariance = 50;
    c.angle = 90;
    c.angleVariance = 45;
    c.startSize = 10;
    c.endSize = 0;
    return c;
}

} // namespace

TEST_F(UiTest, ParticleFileIsReadAndBrokenOnesNameTheFile)
{
    RefPtr<ParticleSystem> ps = ParticleSystem::create("res/lizi/burst.plist");
    ASSERT_TRUE(ps);
    const ParticleConfig& c = ps->getConfig();
    EXPECT_EQ(c.maxParticles, 50);
    EXPECT_EQ(c.blend, BlendMode::Additive);
    EXPECT_FLOAT_EQ(c.duration, 0.5f);
    EXPECT_EQ(c.gravity, Vec2(0, -50));
    EXPECT_EQ(c.endColor, (Color4B{255, 100, 0, 0}));
    EXPECT_TRUE(c.freePosition);

    // Each text has one fault, and the expected part of the message names the key or the reason.
    const struct {
        const char* text;
        const char* error;
    } bad[] = {
        {"{", "bad JSON"},
        {R"({"version": 1, "maxParticles": 10, "duration": 1, "life": 1})", "missing \"startSize\""},
        {R"({"version": 1, "maxParticles": 0, "duration": 1, "life": 1, "startSize": 1})",
         "\"maxParticles\" is 0"},
        {R"({"version": 1, "maxParticles": 5, "duration": -2, "life": 1, "startSize": 1})",
         "\"duration\" is -2, outside -1..1e+06"},
        {R"({"version": 1, "maxParticles": 5, "duration": 1, "life": 1, "startSize": 1, "sped": 3})",
         "unknown key \"sped\""},
        {R"({"version": 1, "maxParticles": 5, "duration": 1, "life": 1, "startSize": 1, "blend": "screen"})",
         "expected one of normal, additive"},
    };
    // The message is searched for the expected part, so the wording around it may change without
    // breaking the test.
    for (const auto& b : bad) {
        ParticleConfig config;
        std::string error;
        EXPECT_FALSE(parseParticleConfig(b.text, config, error)) << b.text;
        EXPECT_NE(error.find(b.error), std::string::npos) << error;
    }

    EXPECT_FALSE(ParticleSystem::create("res/lizi/none.plist"));
    EXPECT_TRUE(logged("particles res/lizi/none.plist: file not found"));
}

TEST_F(UiTest, ParticlesRepeatExactlyUnderTheSameSeed)
{
    auto run = [&](uint32_t seed) {
        RefPtr<ParticleSystem> ps = ParticleSystem::create(burst());
        ps->setSeed(seed);
        scene->addChild(ps);
        // 12 frames are 0.2 s, less than the shortest life of 0.3 s, so no particle has died and
        // the list holds each one emitted. The seed has to be set before these steps for the runs
        // to repeat.
        steps(12);
        std::vector<Vec2> positions;
        for (const Particle& p : ps->getParticles()) positions.push_back(p.position);
        // Taken out again so that the next run steps its own system alone.
        ps->removeFromParent();
        return positions;
    };
    auto a = run(7), b = run(7), c = run(8);
    // Two empty lists would be equal as well, so the comparison below proves something only after
    // this.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST_F(UiTest, EmissionFollowsRateLimitsAndDirection)
{
    ParticleConfig c = burst();
    c.emissionRate = 60; // one per frame at 60 fps
    c.angleVariance = 0;
    c.speedVariance = 0;
    c.lifeVariance = 0;
    // Longer than the 110 frames (about 1.8 s) stepped below, so no particle dies and the count
    // equals the number emitted.
    c.life = 10;
    c.duration = -1;
    c.maxParticles = 25;
    RefPtr<ParticleSystem> ps = ParticleSystem::create(c);
    ps->setPosition(100, 100);
    scene->addChild(ps);
    steps(10);
    EXPECT_EQ(ps->getParticleCount(), 10u);
    for (const Particle& p : ps->getParticles()) {
        EXPECT_NEAR(p.velocity.x, 0, 1e-3) << "angle 90 is straight up";
        EXPECT_NEAR(p.velocity.y, 100, 1e-3);
        EXPECT_NEAR(p.position.x, 100, 1e-3) << "free particles live in design space";
    }
    // 110 frames at one particle each would give 110; the limit of 25 holds the count, and the
    // system stays active although it is full.
    steps(100);
    EXPECT_EQ(ps->getParticleCount(), 25u) << "never more than maxParticles alive";
    EXPECT_TRUE(ps->isActive()) << "endless";

    c.maxParticles = 100;
    // Ends the emission by count although the duration is still -1: without it 30 frames would
    // emit 30 particles.
    c.totalParticles = 7;
    RefPtr<ParticleSystem> counted = ParticleSystem::create(c);
    scene->addChild(counted);
    steps(30);
    EXPECT_EQ(counted->getEmittedCount(), 7);
    EXPECT_FALSE(counted->isActive());
}

TEST_F(UiTest, ParticleCountIsBoundedByWhatAScreenCanShow)
{
    // Every value at its maximum: the system fills up to the bound and no further.
    RefPtr<ParticleSystem> full = ParticleSystem::create("res/lizi/full.plist");
    // A failed load leaves its reason in the log, so the last line is shown with the failure.
    ASSERT_TRUE(full) << (logLines.empty() ? "" : logLines.back());
    EXPECT_EQ(full->getConfig().maxParticles, ParticleConfig::kMaxParticles);
    scene->addChild(full);
    steps(30);
    EXPECT_EQ(full->getParticleCount(), size_t(ParticleConfig::kMaxParticles));
    EXPECT_EQ(drawFrame().size(), size_t(ParticleConfig::kMaxParticles));

    // Past the bound a file loads nothing and says why, as for any value out of range.
    logLines.clear();
    EXPECT_FALSE(ParticleSystem::create("res/lizi/oversized.plist"));
    // Guards the read of logLines[0] and shows that the refusal is logged just once.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "particles res/lizi/oversized.plist: \"maxParticles\" is 10000, outside 1..2000");

    // A description made in code is held to the same bound.
    logLines.clear();
    ParticleConfig c = burst();
    c.maxParticles = ParticleConfig::kMaxParticles + 1;
    EXPECT_FALSE(ParticleSystem::create(c));
    EXPECT_TRUE(logged("particle system: \"maxParticles\" is 2001, outside 1..2000"));
}

TEST_F(UiTest, ALayoutsParticleSystemsShareOneBound)
{
    // Five systems at the bound fit in one document; a sixth does not, so that a
    // document of many emitters cannot take what many screens would show.
    auto document = [](int systems) {
        std::string text = R"({"version": 1, "root": {"type": "Node", "children": [)";
        // The comma goes in front of each item but the first, which keeps the list valid JSON for
        // any count.
        for (int i = 0; i < systems; ++i)
            text +=
                std::string(i ? "," : "") + R"({"type": "ParticleSystem", "file": "res/lizi/full.plist"})";
        return text + "]}}";
    };
    // Ties the 5 and 6 used below to the constants: 5 x 2000 = 10000 is just allowed, 6 x 2000 =
    // 12000 is not.
    static_assert(LayoutLoader::kMaxParticles == 5 * ParticleConfig::kMaxParticles);
    EXPECT_TRUE(LayoutLoader::loadFromString(document(5), "five.csb")) << LayoutLoader::lastError();
    EXPECT_FALSE(LayoutLoader::loadFromString(document(6), "six.csb"));
    // Children are counted from zero, so #5 is the sixth system, the one that goes over the limit.
    EXPECT_EQ(
        LayoutLoader::lastError(),
        "layout six.csb: root/#5: the document's particle systems hold more than 10000 particles together");
}

TEST_F(UiTest, ASelfRemovingSystemIsGoneAfterItsDurationPlusTheLongestLife)
{
    ParticleConfig c = burst(); // 0.5 s of emission, lives up to 0.5 s
    RefPtr<ParticleSystem> ps = ParticleSystem::create(c);
    ps->setAutoRemoveOnFinish(true);
    scene->addChild(ps);
    // With ps dropped, the test holds no reference that could keep the system alive after the
    // scene lets it go. raw may be used until that happens, so nothing reads it after the second
    // steps().
    ParticleSystem* raw = ps.get();
    ps = nullptr;

    steps(30); // 0.5 s: emission just ended
    // Stops the test before raw is read if the system has already gone.
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_FALSE(raw->isActive());
    EXPECT_GT(raw->getParticleCount(), 0u);
    steps(31); // duration + longest life + one frame
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(UiTest, ParticlesDrawWithTheirTextureBlendAndFadingColour)
{
    ParticleConfig c = burst();
    c.blend = BlendMode::Additive;
    c.startColor = {255, 255, 255, 255};
    c.endColor = {255, 255, 255, 0};
    Texture* star = TextureCache::shared().addImage("res/ui/star.png");
    RefPtr<ParticleSystem> ps = ParticleSystem::create(c, star);
    ps->setSeed(3);
    scene->addChild(ps);
    // 0.1 s is below the shortest life of 0.3 s, so the particles differ in age but none has died.
    steps(6);
    auto quads = drawFrame();
    ASSERT_EQ(quads.size(), ps->getParticleCount());
    // Each starts at the opposite end of the 0..1 alpha range, so the first quad replaces both.
    float newest = 0, oldest = 1;
    for (const Quad& q : quads) {
        EXPECT_EQ(q.texture, star);
        EXPECT_EQ(q.blend, BlendMode::Additive);
        newest = std::max(newest, q.a);
        oldest = std::min(oldest, q.a);
    }
    EXPECT_GT(newest, oldest) << "older particles have faded more";
}
