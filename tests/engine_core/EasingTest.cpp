// The easing curves shared by the ease actions and the timelines.
#include "engine/core/Easing.h"

#include <gtest/gtest.h>

using engine::Ease;

namespace {

struct Curve {
    Ease ease;
    const char* name;
    float atQuarter, atHalf;
};

// Values worked out by hand from each curve's formula.
const Curve kCurves[] = {
    {Ease::Linear, "linear", 0.25f, 0.5f},
    {Ease::Step, "step", 0, 0},
    {Ease::SineIn, "sineIn", 0.0761205f, 0.2928932f},
    {Ease::SineOut, "sineOut", 0.3826834f, 0.7071068f},
    {Ease::SineInOut, "sineInOut", 0.1464466f, 0.5f},
    {Ease::QuadIn, "quadIn", 0.0625f, 0.25f},
    {Ease::QuadOut, "quadOut", 0.4375f, 0.75f},
    {Ease::QuadInOut, "quadInOut", 0.125f, 0.5f},
    {Ease::CubicIn, "cubicIn", 0.015625f, 0.125f},
    {Ease::CubicOut, "cubicOut", 0.578125f, 0.875f},
    {Ease::CubicInOut, "cubicInOut", 0.0625f, 0.5f},
    // Back pulls below 0 (in) or overshoots 1 (out) by the usual 1.70158 amount.
    {Ease::BackIn, "backIn", -0.0641366f, -0.0876975f},
    {Ease::BackOut, "backOut", 0.8174097f, 1.0876975f},
    {Ease::BounceOut, "bounceOut", 0.4726563f, 0.765625f},
    {Ease::ElasticOut, "elasticOut", 0.9116117f, 1.015625f},
};

} // namespace

TEST(Easing, EveryCurveRunsFromExactlyZeroToExactlyOne)
{
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::applyEase(c.ease, 0), 0.0f);
        EXPECT_EQ(engine::applyEase(c.ease, 1), 1.0f);
        // Progress outside 0..1 is held at the ends, whatever the formula would give.
        EXPECT_EQ(engine::applyEase(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(engine::applyEase(c.ease, 1.5f), 1.0f);
    }
}

TEST(Easing, CurvesPassThroughTheirKnownPoints)
{
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(engine::applyEase(c.ease, 0.25f), c.atQuarter, 1e-5);
        EXPECT_NEAR(engine::applyEase(c.ease, 0.5f), c.atHalf, 1e-5);
    }
}

TEST(Easing, NamesOfLayoutFilesSelectTheirCurves)
{
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::easeFromName(c.name), c.ease);
    }
    for (const char* unknown : {"", "SineIn", "sine_in", "easeIn", "linear "}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(engine::easeFromName(unknown).has_value());
    }
}
