/*
 * Loads one level's layout, checks its node tree from the panels down to the clue label, then
 * compares the decoded pixels of the two pictures. The checks add their findings to one shared
 * report, so a single run can name several problems; it ends early when the layout or a node that
 * later checks need is missing. The blocks that the layout check converts to picture pixels feed
 * both the comparison and the difficulty figure, so the layout has to be read first. The finished
 * report can then be turned into text.
 */
#include "content/checker/LevelCheck.h"

#include "engine/platform/Image.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextAtlas.h"
#include "game/play/LevelNodes.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace content::checker {

namespace {

// Layout values are floats, so positions, sizes, scales and anchors are compared with a tolerance
// of 0.01 instead of exactly.
bool near(float a, float b) { return std::fabs(a - b) < 0.01f; }
bool isOrigin(engine::Vec2 v) { return near(v.x, 0) && near(v.y, 0); }

std::string rectText(float x, float y, float w, float h)
{
    std::ostringstream s;
    s << "(" << x << ", " << y << ", " << w << " x " << h << ")";
    return s.str();
}

class Checker {
public:
    Checker(int chapter, int level)
    {
        report_.file = "dfstory_" + std::to_string(chapter) + "/Scene_Map_" + std::to_string(level) + ".csb";
    }

    // Goes from the outside in: panels, pictures, blocks, pixels. The node pointers are taken from
    // the layout's tree, so the local layout has to stay alive until the last check is done.
    LevelReport run()
    {
        engine::Layout layout = engine::LayoutLoader::load(report_.file);
        if (!layout) {
            fail("the layout does not load: " + engine::LayoutLoader::lastError());
            return report_;
        }
        engine::Node* root = layout.root.get();
        auto* panelUp = child<engine::Panel>(root, level_nodes::kUpperPanel, "a Panel");
        auto* panelDown = child<engine::Panel>(root, level_nodes::kLowerPanel, "a Panel");
        // Both lookups have already run here, so a layout that lacks both panels gets both
        // problems reported before the run stops.
        if (!panelUp || !panelDown) return report_;
        checkPanels(*panelUp, *panelDown);
        auto* imageUp = child<engine::ImageView>(panelUp, level_nodes::kUpperPicture, "an ImageView");
        auto* imageDown = child<engine::ImageView>(panelDown, level_nodes::kLowerPicture, "an ImageView");
        if (!imageUp || !imageDown) return report_;
        checkImages(*panelUp, *imageUp, *imageDown);
        checkBlocks(*imageUp);
        // The pixels are compared only when the layout has no problem. That guarantees one entry
        // in the report's blocks for each block number, which the comparison relies on when it
        // names a block by its index.
        if (report_.ok()) comparePictures(*imageUp, *imageDown);
        return report_;
    }

private:
    void fail(const std::string& problem) { report_.problems.push_back(problem); }

    // Finds a node by name and casts it to the wanted type, with a separate problem for a missing
    // node and for one of the wrong type. Either way the result is null, and the caller must test
    // it before going deeper, because the parent is used here unchecked. The kind carries its own
    // article since it is pasted into the message.
    template <class T>
    T* child(engine::Node* parent, const std::string& name, const char* kind)
    {
        engine::Node* n = parent->getChildByName(name);
        if (!n) {
            fail("\"" + name + "\" is missing under \"" + parent->getName() + "\"");
            return nullptr;
        }
        T* t = dynamic_cast<T*>(n);
        if (!t) fail("\"" + name + "\" is not " + kind);
        return t;
    }

    // Layout coordinates have y up, so the lower panel starts at 0 and the upper one ends at 1080.
    // With both 540 high, the upper panel sits at y 540.
    void checkPanels(const engine::Panel& up, const engine::Panel& down)
    {
        for (const engine::Panel* p : {&up, &down})
            if (!isOrigin(p->getAnchorPoint())) fail("\"" + p->getName() + "\" must have anchor (0, 0)");
        if (!(up.getContentSize() == down.getContentSize())) fail("the two picture panels differ in size");
        auto [ux, uy] = up.getPosition();
        auto [dx, dy] = down.getPosition();
        const auto& us = up.getContentSize();
        const auto& ds = down.getContentSize();
        if (!near(ux, 0) || !near(dx, 0) || !near(us.width, designWidth) || !near(ds.width, designWidth))
            fail("the picture panels must span the design width (0 to 720)");
        if (!near(dy, 0) || !near(uy + us.height, playAreaTop))
            fail("the picture panels must fill the play area from 0 up to " +
                 std::to_string(int(playAreaTop)) + ": lower " + rectText(dx, dy, ds.width, ds.height) +
                 ", upper " + rectText(ux, uy, us.width, us.height));
        // Two panels 560 high would put the upper one at 520, below the lower one's top edge at
        // 560, and fail here. The 0.01 lets panels that merely touch pass despite rounding.
        if (uy < dy + ds.height - 0.01f) fail("the picture panels overlap");
    }

    // The two pictures are compared with each other first, then only the upper one with its panel.
    // As the panels are checked for equal size elsewhere, a lower picture that matches the upper
    // one fits its own panel too.
    void checkImages(const engine::Panel& panel, const engine::ImageView& up, const engine::ImageView& down)
    {
        if (!(up.getContentSize() == down.getContentSize())) fail("the two pictures differ in size");
        if (!near(up.getAnchorPoint().x, down.getAnchorPoint().x) ||
            !near(up.getAnchorPoint().y, down.getAnchorPoint().y))
            fail("the two pictures differ in anchor");
        if (!near(up.getPositionX(), down.getPositionX()) || !near(up.getPositionY(), down.getPositionY()))
            fail("the two pictures differ in placement");
        if (!near(up.getScaleX(), down.getScaleX()) || !near(up.getScaleY(), down.getScaleY()))
            fail("the two pictures differ in scale");
        // The pictures cover their panels exactly, so that panning has nothing to reveal.
        if (!(up.getContentSize() == panel.getContentSize()) || !isOrigin(up.getAnchorPoint()) ||
            !isOrigin(up.getPosition()) || !near(up.getScaleX(), 1) || !near(up.getScaleY(), 1))
            fail("\"" + std::string(level_nodes::kUpperPicture) +
                 "\" must fill its panel: anchor (0, 0) at (0, 0), the panel's size, scale 1");
    }

    // Checks the blocks under the upper picture and records each in the report as a pixel
    // rectangle for the later comparison.
    void checkBlocks(const engine::ImageView& image)
    {
        const auto& children = image.getChildren();
        const int n = static_cast<int>(children.size());
        if (n < 1 || n > 5) fail("a level has 1 to 5 blocks, this one " + std::to_string(n));
        const engine::Size pic = image.getContentSize();
        std::vector<std::array<float, 4>> rects;
        // Names are looked up from 1 to the number of children, so a gap or a stray child shows up
        // as a missing number. Two blocks and one other node make three children, and the lookup
        // of block 3 fails.
        for (int i = 1; i <= n; ++i) {
            const std::string name = level_nodes::kDifferenceAreas.name(i);
            auto* block = dynamic_cast<engine::Panel*>(image.getChildByName(name));
            if (!block) {
                fail("\"" + name +
                     "\" is missing or not a Panel (blocks are numbered from 1 without a gap, "
                     "and are the only children of \"" +
                     level_nodes::kUpperPicture + "\")");
                continue;
            }
            if (!isOrigin(block->getAnchorPoint())) fail(name + " must have anchor (0, 0)");
            auto [x, y] = block->getPosition();
            auto [w, h] = block->getContentSize();
            if (w < minBlockSize - 0.01f || h < minBlockSize - 0.01f)
                fail(name + " " + rectText(x, y, w, h) + " is smaller than 72 x 72");
            // Blocks may touch the picture's border; the tolerance only absorbs float error.
            if (x < -0.01f || y < -0.01f || x + w > pic.width + 0.01f || y + h > pic.height + 0.01f)
                fail(name + " " + rectText(x, y, w, h) + " leaves the picture");
            for (size_t j = 0; j < rects.size(); ++j) {
                const auto& o = rects[j];
                // The comparisons are strict, so blocks that share just an edge do not overlap:
                // one from x 0 to 80 and the next starting at x 80 pass.
                if (x < o[0] + o[2] && o[0] < x + w && y < o[1] + o[3] && o[1] < y + h)
                    fail(name + " overlaps " + level_nodes::kDifferenceAreas.name(int(j) + 1));
            }
            rects.push_back({x, y, w, h});
            // Flips y from the layout's upward axis to the picture's downward one and rounds
            // outwards, so a fractional block still covers each pixel it touches. In a picture 540
            // high, a block at y 100 with height 80 gets its top at 540 - 180 = 360. With x 10.5
            // and width 72 it runs from pixel 10 up to 83, which makes it 73 wide.
            int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(pic.height - (y + h)));
            report_.blocks.push_back({px, py, static_cast<int>(std::ceil(x + w)) - px,
                                      static_cast<int>(std::ceil(pic.height - y)) - py});
            checkClueLabel(*block);
        }
    }

    void checkClueLabel(const engine::Panel& block)
    {
        for (const auto& c : block.getChildren()) {
            if (c->getName() != level_nodes::kClueLabel) {
                fail(block.getName() + " holds \"" + c->getName() + "\"; a block holds only its clue label");
                continue;
            }
            auto* label = dynamic_cast<engine::TextAtlas*>(c.get());
            const std::string text = label ? label->getString() : "";
            // A failed cast leaves the text empty, but the label is tested first so that the
            // problem is reported without touching a null pointer. The single character must lie
            // between '1' and '5'.
            if (!label || text.size() != 1 || text[0] < '1' || text[0] > '5') {
                fail(block.getName() + ": the clue label must be a TextAtlas reading 1 to 5");
                continue;
            }
            // The number lives in the report, not in this call, so a second label is noticed even
            // when it sits in another block. Zero means that no label has been seen yet.
            if (report_.clueNumber) fail("a level carries one clue, this one more");
            report_.clueNumber = text[0] - '0';
        }
    }

    // Returns false only when decoding fails. A picture of the wrong size is reported as a problem
    // but still returned as loaded, so its pixels can be compared as well.
    bool loadPicture(const engine::ImageView& view, engine::Image& image)
    {
        if (!image.loadFile(view.getPicturePath())) {
            fail("picture " + view.getPicturePath() + " does not decode: " + image.error());
            return false;
        }
        const auto& size = view.getContentSize();
        if (!near(static_cast<float>(image.width()), size.width) ||
            !near(static_cast<float>(image.height()), size.height))
            fail("picture " + view.getPicturePath() + " is not the size of its view");
        return true;
    }

    void comparePictures(const engine::ImageView& upView, const engine::ImageView& downView)
    {
        engine::Image up, down;
        if (!loadPicture(upView, up) || !loadPicture(downView, down)) return;
        // The comparison walks both pixel buffers with the same row and column, so unequal sizes
        // must not reach it.
        if (up.width() != down.width() || up.height() != down.height()) {
            fail("the two pictures differ in size");
            return;
        }
        // The views only point into the two images, which stay in scope until the comparison and
        // the difficulty are done.
        Comparison c = compare({up.width(), up.height(), up.pixels().data()},
                               {down.width(), down.height(), down.pixels().data()}, report_.blocks);
        report_.figures = c.blocks;
        report_.difficulty =
            difficulty({up.width(), up.height(), up.pixels().data()}, report_.blocks, c.blocks);
        if (c.outside > 0)
            fail("the pictures differ in " + std::to_string(c.outside) +
                 " pixels outside every block, within " +
                 rectText(static_cast<float>(c.outsideBounds.x), static_cast<float>(c.outsideBounds.y),
                          static_cast<float>(c.outsideBounds.w), static_cast<float>(c.outsideBounds.h)) +
                 " (picture pixels, y down)");
        // Figures and blocks share one index, and block names count from 1, hence the + 1 in the
        // message.
        for (size_t i = 0; i < c.blocks.size(); ++i)
            if (!visibleEnough(c.blocks[i], report_.blocks[i]))
                fail(level_nodes::kDifferenceAreas.name(int(i) + 1) + " holds no clearly visible change: " +
                     std::to_string(c.blocks[i].lit) + " pixels change lightness by " +
                     std::to_string(static_cast<int>(lightnessStep)) + " or more");
    }

    LevelReport report_;
};

} // namespace

// A new checker for each call keeps problems, blocks and the clue number of one level out of the
// next.
LevelReport checkLevel(int chapter, int level) { return Checker(chapter, level).run(); }

std::string describe(const LevelReport& r)
{
    std::ostringstream s;
    s << r.file << (r.ok() ? "  ok  " : "  FAIL  ") << r.blocks.size() << " blocks";
    for (size_t i = 0; i < r.blocks.size(); ++i) {
        s << (i ? ", " : ": ") << r.blocks[i].w << "x" << r.blocks[i].h;
        // The figures stay empty when the pixels were not compared, so a level with a faulty
        // layout lists its block sizes without lit counts.
        if (i < r.figures.size()) s << " lit " << r.figures[i].lit;
    }
    if (r.clueNumber) s << "; clue " << r.clueNumber;
    // Equal, non-zero counts show that the comparison ran. Without this test, a level that stopped
    // earlier would print its default difficulty of 0 as if it had been measured.
    if (!r.blocks.empty() && r.figures.size() == r.blocks.size()) {
        char figure[32];
        std::snprintf(figure, sizeof figure, "%.1f", r.difficulty.figure);
        s << "; difficulty " << figure;
    }
    for (const auto& p : r.problems) s << "\n    " << p;
    return s.str();
}

} // namespace content::checker
