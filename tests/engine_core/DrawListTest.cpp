// A frame's draw list written to a folder comes back the same: commands,
// frame, and textures with their pixels; a damaged list is refused with the
// line that is wrong. The backdrop's end is recorded where a node asks for it.
#include "engine/core/DrawList.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/platform/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

using Command = RecordingRenderer::Command;

// Clears what an earlier run or case left behind but does not create the folder. A caller that
// places files there must create it first, and the missing-folder check relies on its absence.
std::string freshFolder(const std::string& name)
{
    const std::string folder = ::testing::TempDir() + "drawlist-" + name;
    std::filesystem::remove_all(folder);
    return folder;
}

// Corners go from low y to high y, left before right, with v running against y. The fractions
// used, such as 10.25 and 0.75, are exact in binary, so the round trip can be compared with plain
// equality as long as the text form loses nothing.
Quad quadAt(float x, const Texture* texture, BlendMode blend = BlendMode::Normal)
{
    Quad q;
    q.corners[0] = {x, 1.5f};
    q.corners[1] = {x + 10.25f, 1.5f};
    q.corners[2] = {x, 20};
    q.corners[3] = {x + 10.25f, 20};
    q.uv[0] = {0, 1};
    q.uv[1] = {0.5f, 1};
    q.uv[2] = {0, 0};
    q.uv[3] = {0.5f, 0};
    q.r = 0.25f;
    q.a = 0.75f;
    q.texture = texture;
    q.blend = blend;
    return q;
}

TEST(DrawList, ComesBackFromItsFolderAsItWasRecorded)
{
    Image image;
    // Two pixels of four channels, every byte different, so swapped channels or pixels would show
    // in the comparison.
    image.setPixels(2, 1, {1, 2, 3, 4, 250, 251, 252, 253});
    auto texture = Texture::create(image);
    RecordingRenderer recorder;
    FrameInfo frame;
    frame.designVisibleSize = {720, 1280};
    frame.designVisibleOrigin = {0, -10};
    frame.surfaceSize = {360, 640};
    frame.clearColor = {9, 8, 7, 255};
    recorder.beginFrame(frame);
    // The first and third quads share this texture and the second has none, which covers both the
    // reuse of one file and a quad without a texture.
    recorder.drawQuad(quadAt(0, texture.get()));
    recorder.pushClipRect({1, 2, 300, 400});
    recorder.drawQuad(quadAt(30, nullptr, BlendMode::Additive));
    recorder.popClipRect();
    // An inverted stencil with a threshold other than zero makes both fields differ from a cleared
    // command, so losing them on the way fails the test.
    recorder.beginStencil(true, 0.5f);
    recorder.drawQuad(quadAt(60, texture.get()));
    recorder.beginStencilContent();
    recorder.endStencil();
    recorder.endBackdrop();
    recorder.endFrame();

    const std::string folder = freshFolder("round-trip");
    std::string error;
    ASSERT_TRUE(DrawList::write(recorder, folder, &error)) << error;
    DrawList list;
    ASSERT_TRUE(list.read(folder, &error)) << error;
    EXPECT_EQ(list.frame.designVisibleSize, frame.designVisibleSize);
    EXPECT_EQ(list.frame.designVisibleOrigin, frame.designVisibleOrigin);
    EXPECT_EQ(list.frame.surfaceSize, frame.surfaceSize);
    EXPECT_EQ(list.frame.clearColor, frame.clearColor);
    ASSERT_EQ(list.textures.size(), 1u) << "one file for a texture used twice";
    EXPECT_EQ(list.textures[0]->pixels(), image.pixels());
    ASSERT_EQ(list.commands.size(), recorder.commands().size());
    for (size_t i = 0; i < list.commands.size(); ++i) {
        SCOPED_TRACE(i);
        const Command &got = list.commands[i], &want = recorder.commands()[i];
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.clip, want.clip);
        EXPECT_EQ(got.inverted, want.inverted);
        EXPECT_EQ(got.threshold, want.threshold);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(got.quad.corners[k], want.quad.corners[k]);
            EXPECT_EQ(got.quad.uv[k], want.quad.uv[k]);
        }
        EXPECT_EQ(got.quad.r, want.quad.r);
        EXPECT_EQ(got.quad.a, want.quad.a);
        EXPECT_EQ(got.quad.blend, want.quad.blend);
        // Reading creates new texture objects, so their pointers cannot match the recorded ones.
        // Only presence is compared here; the pixels were compared above.
        EXPECT_EQ(got.quad.texture != nullptr, want.quad.texture != nullptr);
    }
    EXPECT_EQ(list.quadCount(), 3u);

    // Replayed, it gives the recorder the same commands again.
    RecordingRenderer again;
    list.replay(again);
    EXPECT_EQ(again.commands().size(), recorder.commands().size());
    // The recorder starts a new list with each replayed frame, so the second replay can reuse it.
    // Passing false leaves out the single backdrop end and nothing else.
    list.replay(again, false);
    EXPECT_EQ(again.commands().size(), recorder.commands().size() - 1) << "without the backdrop's end";
}

TEST(DrawList, RefusesADamagedListAndSaysWhere)
{
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"no frame line", "quad -1 0 0 0 1 0 0 1 1 1 0 0 0 0 0 0 0 0 1 1 1 1\n", "not a frame"},
        {"unknown command", "frame 720 1280 0 0 720 1280 0 0 0 255\nsprite 1\n", ":2: unknown command"},
        {"a quad cut short", "frame 720 1280 0 0 720 1280 0 0 0 255\nquad -1 0 0 0\n", ":2: malformed quad"},
        {"a texture with no file",
         "frame 720 1280 0 0 720 1280 0 0 0 255\nquad 0 0 0 0 1 0 0 1 1 1 0 0 0 0 0 0 0 0 1 1 1 1\n",
         "texture-0.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one folder, so it is emptied each time to keep a case from reading its
        // predecessor's list.
        const std::string folder = freshFolder("damaged");
        std::filesystem::create_directories(folder);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is read.
        std::ofstream(folder + "/list.txt") << c.text;
        DrawList list;
        std::string error;
        EXPECT_FALSE(list.read(folder, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    DrawList list;
    std::string error;
    EXPECT_FALSE(list.read(freshFolder("missing"), &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

// The result is a sum of areas in units of the visible surface: 1 + 0.5 + 0.1 = 1.6. Overlapping
// quads count again each time, since the measure is how much gets painted and not how much ends up
// covered.
TEST(DrawList, SurfacesCoveredCountsEachQuadInsideTheSurfaceAndItsClip)
{
    DrawList list;
    list.frame.designVisibleSize = {100, 100};
    auto add = [&](Command c) { list.commands.push_back(c); };
    Command quad{};
    quad.kind = Command::Quad;
    // Builds an axis-aligned quad in the same corner order as quadAt.
    auto box = [&](float x, float y, float w, float h) {
        Command c = quad;
        c.quad.corners[0] = {x, y};
        c.quad.corners[1] = {x + w, y};
        c.quad.corners[2] = {x, y + h};
        c.quad.corners[3] = {x + w, y + h};
        return c;
    };
    add(box(0, 0, 100, 100));   // the surface: 1
    add(box(-50, 0, 100, 100)); // half off the side: 0.5
    Command clip{};
    clip.kind = Command::PushClip;
    // The clip is 10 wide on a surface of 100, so the full-size quad after it adds only 10 * 100 /
    // 10000 = 0.1.
    clip.clip = {0, 0, 10, 100};
    add(clip);
    add(box(0, 0, 100, 100)); // cut to a tenth
    Command pop{};
    pop.kind = Command::PopClip;
    // Without this pop the mask quad below would be clipped too, and a wrongly counted mask would
    // add 0.1 instead of a whole surface.
    add(pop);
    Command mask{};
    mask.kind = Command::StencilBegin;
    add(mask);
    add(box(0, 0, 100, 100)); // a stencil's mask draws no colour
    Command content{};
    content.kind = Command::StencilContent;
    // No quad follows, so opening the content part must add nothing by itself.
    add(content);
    EXPECT_DOUBLE_EQ(list.surfacesCovered(), 1.6);
}

TEST(DrawList, ANodeDrawnOverTheBackdropEndsItBeforeItself)
{
    // The scene is visited directly, without a director or a running scene. Plain layers draw no
    // quads, so the recording can hold nothing but backdrop ends.
    auto scene = Scene::create();
    auto below = Layer::create();
    auto dialog = Layer::create();
    dialog->setDrawnOverBackdrop(true);
    auto hidden = Layer::create();
    hidden->setDrawnOverBackdrop(true);
    hidden->setVisible(false);
    scene->addChild(below.get());
    // The hidden layer comes before the dialog. If visibility were ignored, its request would be
    // met first and the backdrop would end too early.
    scene->addChild(hidden.get());
    scene->addChild(dialog.get());
    RecordingRenderer recorder;
    recorder.beginFrame({});
    scene->visit(recorder, DrawContext{});
    recorder.endFrame();
    ASSERT_EQ(recorder.commands().size(), 1u) << "only the visible node ends it";
    EXPECT_EQ(recorder.commands()[0].kind, Command::BackdropEnd);
}

} // namespace
} // namespace engine
