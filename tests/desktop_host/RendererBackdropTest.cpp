// A backdrop that comes again unchanged is drawn once into a texture and
// shown from it; the picture is the same as drawing it each frame, and a
// backdrop that moves, or is not closed off, is drawn as it comes.
#include "OffscreenGl.h"

#include "engine/platform/FileUtils.h"

#include <filesystem>

namespace diffcase::test {
namespace {

using engine::BlendMode;

class RendererBackdrop : public OffscreenGl {
protected:
    // One frame: the backdrop (a full-surface picture, a quad at `x` in a
    // clip, a half-transparent dimmer), its end when `mark`, then a
    // foreground quad; `clipOpen` leaves the clip open across the end.
    void frame(engine::GlesRenderer& r, float x, bool mark, bool clipOpen)
    {
        r.beginFrame(frameInfo({float(kWidth), float(kHeight)}, {20, 30, 40, 255}));
        r.drawQuad(rect(0, 0, float(kWidth), float(kHeight), 1, 1, 1, 1, picture_.get()));
        r.pushClipRect({0, 0, 200, 300});
        r.drawQuad(rect(x, 40, 60, 60, 0.2f, 0.9f, 0.3f, 0.7f));
        if (!clipOpen) r.popClipRect();
        r.drawQuad(rect(0, 0, float(kWidth), float(kHeight), 0, 0, 0, 0.5f));
        if (mark) r.endBackdrop();
        r.drawQuad(rect(50, 150, 80, 40, 1, 1, 1, 0.8f, picture_.get(), BlendMode::Additive));
        if (clipOpen) r.popClipRect();
        r.endFrame();
    }
    static std::vector<uint8_t> picture(const engine::GlesRenderer& r)
    {
        int w = 0, h = 0;
        return r.readFrame(w, h);
    }
    engine::RefPtr<engine::Texture> picture_;
};

TEST_F(RendererBackdrop, ShowsTheKeptPictureOnlyWhileTheBackdropStaysTheSame)
{
    std::vector<uint8_t> rgba(16 * 16 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 29 + i / 64);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    picture_ = texture(16, 16, rgba);

    struct Step {
        float x;
        bool reused; // the frame shows the kept picture
    };
    struct Case {
        const char* name;
        bool clipOpen;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"unchanged: drawn, kept and shown, shown",
         false,
         {{30, false}, {30, false}, {30, true}, {30, true}}},
        {"moved once: drawn as it comes, then kept again",
         false,
         {{30, false}, {30, false}, {30, true}, {31, false}, {31, false}, {31, true}}},
        {"moving every frame: never kept", false, {{30, false}, {32, false}, {34, false}, {36, false}}},
        {"a clip open across the end: never kept", true, {{30, false}, {30, false}, {30, false}}},
    };
    engine::GlesRenderer reference;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GlesRenderer kept;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            frame(reference, c.steps[i].x, false, c.clipOpen);
            const auto expected = picture(reference);
            frame(kept, c.steps[i].x, true, c.clipOpen);
            EXPECT_EQ(kept.backdropReusedLastFrame(), c.steps[i].reused);
            EXPECT_TRUE(picture(kept) == expected) << "the picture differs from the one drawn in full";
            if (c.steps[i].reused) {
                EXPECT_EQ(kept.drawCallsLastFrame(), 2); // the kept picture, the foreground
            }
        }
    }
}

} // namespace
} // namespace diffcase::test
