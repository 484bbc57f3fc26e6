// The pictures' zoom and pan without a scene: a 600 x 400 picture in a frame of its size.
#include "game/play/ZoomPan.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// Drives ZoomPan with plain numbers and checks its scale, anchor and drawn corner after pinches
// and pans. A pinch changes the scale and re-places the picture, a pan only shifts it, and after
// either the drawn picture must still cover the frame, which expectCoversFrame verifies. The tests
// share no view: they start from values built by unzoomed, zoomedAtCentre or the full constructor.
// kFrame serves as frame and picture size alike, so at scale 1 the picture fits with no slack.
const Size kFrame(600, 400);

ZoomPan unzoomed() { return ZoomPan(kFrame, kFrame); }

// Zoomed to 2 about the frame's centre: the picture's corner at (-300, -200).
ZoomPan zoomedAtCentre()
{
    ZoomPan view = unzoomed();
    // Half of the relative change counts: 1 + (300 - 100) / (2 * 100) = 2, which is just the upper
    // limit.
    view.pinch(Vec2(300, 200), 100, 300);
    return view;
}

void expectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

// On each axis the corner must not lie above 0, and corner plus drawn size must reach the frame
// size. The 1e-3 of slack absorbs float rounding.
void expectCoversFrame(const ZoomPan& view)
{
    const Vec2 corner = view.origin();
    const Size drawn = view.drawnSize();
    EXPECT_LE(corner.x, 1e-3f);
    EXPECT_LE(corner.y, 1e-3f);
    EXPECT_GE(corner.x + drawn.width, kFrame.width - 1e-3f);
    EXPECT_GE(corner.y + drawn.height, kFrame.height - 1e-3f);
}

} // namespace

TEST(ZoomPan, PinchScaleFollowsHalfTheChangeInDistanceWithinOneToTwo)
{
    struct Case {
        float startScale, previousDistance, distance, scale;
    };
    // The factor 1 + (distance - previous) / (2 * previous) multiplies the current scale, then the
    // limits apply: 2 with 300 -> 10 gives 2 * 31/60 = 31/30, while 1.2 * 31/60 = 0.62 is raised
    // to 1. A previous distance of 0 has no ratio, so the scale must stay as it was.
    for (Case c : {Case{1, 100, 140, 1.2f}, Case{1, 100, 300, 2}, Case{1, 100, 800, 2},
                   Case{2, 300, 100, 4.0f / 3}, Case{2, 300, 10, 31.0f / 30}, Case{1.2f, 300, 10, 1},
                   Case{1.5f, 0, 200, 1.5f}, Case{1.5f, 100, 100, 1.5f}}) {
        SCOPED_TRACE(testing::Message() << c.startScale << " " << c.previousDistance << " -> " << c.distance);
        ZoomPan view(kFrame, kFrame, Vec2(0.5f, 0.5f), Vec2(300, 200), c.startScale);
        view.pinch(Vec2(300, 200), c.previousDistance, c.distance);
        EXPECT_NEAR(view.scale(), c.scale, 1e-5);
        expectCoversFrame(view);
    }
}

TEST(ZoomPan, PinchHoldsThePicturePointUnderTheFingers)
{
    // Where the frame is covered with room to spare, the point between the
    // fingers stays under them.
    for (Vec2 focal : {Vec2(300, 200), Vec2(0, 0), Vec2(600, 400), Vec2(150, 320)}) {
        SCOPED_TRACE(testing::Message() << focal.x << "," << focal.y);
        ZoomPan view = unzoomed();
        view.pinch(focal, 100, 300);
        ASSERT_FLOAT_EQ(view.scale(), 2);
        EXPECT_EQ(view.position(), focal);
        // The anchor is a fraction of the picture: (150, 320) becomes (0.25, 0.8), and at scale 2
        // the corner falls at (-150, -320).
        expectNear(view.anchor(), Vec2(focal.x / 600, focal.y / 400));
        // The picture point that was at `focal` (scale 1, corner at 0) is drawn there still.
        const Rect point = view.toFrame(Rect(focal, Size(0, 0)));
        expectNear(point.origin, focal);
    }
}

TEST(ZoomPan, ZoomingOutAfterAPanKeepsThePictureOverTheFrame)
{
    ZoomPan view = zoomedAtCentre();
    view.pan(Vec2(-1000, -1000)); // to the far corner
    expectNear(view.origin(), Vec2(-600, -400));
    // The factor is 1/2, so 2 becomes 1. The picture point under the fingers is (550, 350);
    // holding it there would put the corner at (-50, -50) and bare two edges, so covering the
    // frame must win over holding the point.
    view.pinch(Vec2(500, 300), 300, 0); // down to 1
    ASSERT_FLOAT_EQ(view.scale(), 1);
    expectNear(view.origin(), Vec2(0, 0));
    expectCoversFrame(view);
}

TEST(ZoomPan, PanMovesByTheDeltaAndStopsAtTheFrameEdges)
{
    struct Case {
        Vec2 delta, origin;
    };
    // From the corner at (-300, -200) with the picture drawn 1200 x 800.
    for (Case c :
         {Case{{10, -5}, {-290, -205}}, Case{{300, 0}, {0, -200}}, Case{{1000, 1000}, {0, 0}},
          Case{{-1000, 0}, {-600, -200}}, Case{{-1000, -1000}, {-600, -400}}, Case{{0, 0}, {-300, -200}}}) {
        SCOPED_TRACE(testing::Message() << c.delta.x << "," << c.delta.y);
        ZoomPan view = zoomedAtCentre();
        view.pan(c.delta);
        // At scale 2 the corner may range over -600..0 in x and -400..0 in y, each axis clamped by
        // itself: (-1000, 0) stops x at -600 and leaves y at -200.
        expectNear(view.origin(), c.origin);
        EXPECT_FLOAT_EQ(view.scale(), 2);
    }
    // Unzoomed there is no room to move at all.
    ZoomPan view = unzoomed();
    view.pan(Vec2(40, -25));
    EXPECT_EQ(view.origin(), Vec2(0, 0));
}

TEST(ZoomPan, AnyRunOfGesturesKeepsTheFrameCovered)
{
    // For a pan, `at` is the delta and the two distances are unused.
    struct Gesture {
        bool isPinch;
        Vec2 at;
        float previousDistance, distance;
    };
    // The scale carries over between gestures: 1.3, 1.82, 1.456, 1.0192, capped at 2, and finally
    // 2 * 0.625 = 1.25.
    const std::vector<Gesture> run = {
        {true, {100, 50}, 100, 160}, {false, {-70, 30}, 0, 0},    {true, {580, 390}, 100, 180},
        {false, {500, -400}, 0, 0},  {true, {20, 380}, 200, 120}, {false, {-3, 7}, 0, 0},
        {true, {300, 10}, 150, 60},  {true, {450, 200}, 50, 400}, {false, {-900, 900}, 0, 0},
        {true, {10, 10}, 400, 100},
    };
    ZoomPan view = unzoomed();
    for (size_t i = 0; i < run.size(); ++i) {
        SCOPED_TRACE(i);
        const Gesture& g = run[i];
        if (g.isPinch) view.pinch(g.at, g.previousDistance, g.distance);
        else view.pan(g.at);
        // No tolerance here: clamping must yield a value inside the limits, not one a rounding
        // error past them.
        EXPECT_GE(view.scale(), ZoomPan::kMinScale);
        EXPECT_LE(view.scale(), ZoomPan::kMaxScale);
        expectCoversFrame(view);
    }
}

TEST(ZoomPan, ToFrameScalesAPictureRectangleFromTheDrawnCorner)
{
    struct Case {
        ZoomPan view;
        Rect inPicture, inFrame;
    };
    for (const Case& c : {Case{unzoomed(), Rect(40, 40, 60, 60), Rect(40, 40, 60, 60)},
                          Case{zoomedAtCentre(), Rect(40, 40, 60, 60), Rect(-220, -120, 120, 120)},
                          Case{zoomedAtCentre(), Rect(400, 40, 60, 60), Rect(500, -120, 120, 120)},
                          Case{ZoomPan(kFrame, kFrame, Vec2(0, 0), Vec2(-100, -50), 1.5f),
                               Rect(100, 100, 20, 10), Rect(50, 100, 30, 15)}}) {
        // The result is corner + scale * rectangle. In the last case the anchor is (0, 0), so the
        // corner is the position itself: -100 + 1.5 * 100 = 50.
        const Rect drawn = c.view.toFrame(c.inPicture);
        expectNear(drawn.origin, c.inFrame.origin);
        EXPECT_NEAR(drawn.size.width, c.inFrame.size.width, 1e-3);
        EXPECT_NEAR(drawn.size.height, c.inFrame.size.height, 1e-3);
    }
}
