/*
 * Generates levels by trial: each attempt composes a scene from its own seed, plans the
 * differences, draws both pictures and measures how well each change shows. Faint changes are
 * replaced and the picture is drawn and measured again; scenes that stay unfair are dropped. Among
 * the fair ones, generateLevel() keeps the one nearest the ordered difficulty. The small functions
 * at the top turn chapter and level into the counts, sizes and targets that steer this, and the
 * seeds depend only on chapter, level and attempt.
 */
#include "content/levels/Level.h"

#include "content/checker/Difficulty.h"
#include "content/checker/PictureDiff.h"
#include "content/levels/Compose.h"
#include "content/levels/LevelGeometry.h"
#include "content/levels/LevelLayout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content::levels {

int differenceCount(int chapter, int level)
{
    if (chapter == 0) return 3;
    if (chapter <= 3) return level < 5 ? 3 : 4;
    if (chapter <= 7) return 4;
    if (chapter <= 11) return level < 5 ? 4 : 5;
    return 5;
}

// Runs evenly from 0 in the first chapter to 1 in the last.
double difficultyOf(int chapter) { return chapter / double(chapterCount - 1); }

// The first chapter is fully calm; from the second on it climbs evenly from 0.2 to 1 in the last.
double busynessOf(int chapter)
{
    return chapter == 0 ? 0.0 : 0.2 + 0.8 * (chapter - 1) / double(chapterCount - 2);
}

double chapterDifficultyTarget(int chapter) { return 4.0 + 0.32 * chapter; }

int fewestThings(int chapter) { return chapter >= chapterCount - 3 ? 27 : 0; }

// 1000 stands for no practical limit after the first chapter.
int mostThings(int chapter) { return chapter == 0 ? 9 : 1000; }

// Steers the running mean of the chapter's figures back to its target. In chapter 0 the mean is 4:
// after figures of 3 and 4.5 the next level should give 12 - 7.5 = 4.5. After a single 1 it would
// need 7, which is held to 6.5.
double levelDifficultyTarget(int chapter, const std::vector<double>& figuresBefore)
{
    const double mean = chapterDifficultyTarget(chapter);
    double sum = 0;
    for (double f : figuresBefore) sum += f;
    // What the chapter still needs, kept to what a single level of the chapter can give.
    double want = mean * static_cast<double>(figuresBefore.size() + 1) - sum;
    return std::clamp(want, mean - 2.5, mean + 2.5);
}

static std::string folder(int chapter) { return "res/dfstory_" + std::to_string(chapter) + "/"; }
std::string upperPicturePath(int c, int l) { return folder(c) + "map_" + std::to_string(l) + "_up.png"; }
std::string lowerPicturePath(int c, int l) { return folder(c) + "map_" + std::to_string(l) + "_down.png"; }
std::string layoutPath(int c, int l) { return folder(c) + "Scene_Map_" + std::to_string(l) + ".csb"; }

namespace {

// The casts cut fractions off, so the outward rounding has to happen earlier, in blockFor().
checker::PixelRect pixelRect(const Box& b)
{
    return {static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.w), static_cast<int>(b.h)};
}

std::unique_ptr<Canvas> drawBackdrop(const ComposedScene& scene)
{
    auto canvas = std::make_unique<Canvas>(pictureWidth, pictureHeight);
    // Keeps whatever the backdrop function sets on the context from lasting beyond it.
    cairo_save(canvas->cr());
    scene.backdrop(canvas->cr());
    cairo_restore(canvas->cr());
    cairo_surface_flush(canvas->surface());
    return canvas;
}

// Copies `from` into the canvas; `within` (pixel rectangles) limits the copy to them.
void paintFrom(Canvas& canvas, const Canvas& from, const std::vector<checker::PixelRect>* within = nullptr)
{
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    if (within) {
        for (const auto& r : *within) cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        cairo_clip(cr);
    }
    cairo_set_source_surface(cr, from.surface(), 0, 0);
    // Replaces the pixels, alpha included, instead of blending over what the canvas already holds.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Draws the items over the backdrop. With `within`, only those rectangles are drawn again
// (over a copy of the other picture, which is the same everywhere else), and only the items
// that reach into them: every object keeps inside its bounds.
void render(Canvas& canvas, const Canvas& backdrop, const std::vector<Item>& items,
            const std::vector<checker::PixelRect>* within = nullptr)
{
    cairo_t* cr = canvas.cr();
    // Inside the rectangles this wipes the copied items, so that removed or moved ones vanish
    // before the rest are drawn again. Outside them the clip leaves the copy untouched.
    paintFrom(canvas, backdrop, within);
    cairo_save(cr);
    if (within) {
        for (const auto& r : *within) cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        cairo_clip(cr);
    }
    for (const Item& it : items) {
        // A height of 0 marks an item that was removed or an addition that was undone.
        if (it.placement.height <= 0) continue;
        if (within) {
            // The extra pixel also takes in items that end right at a rectangle's edge.
            const Box b = it.placement.bounds().grown(1);
            bool reaches = std::any_of(within->begin(), within->end(), [&](const checker::PixelRect& r) {
                return b.x < r.x + r.w && r.x < b.right() && b.y < r.y + r.h && r.y < b.bottom();
            });
            if (!reaches) continue;
        }
        objects::draw(cr, it.placement);
    }
    cairo_restore(cr);
    cairo_surface_flush(canvas.surface());
}

// The big things that stand on the ground (not props, not wall hangings), in drawing order,
// each with the band of 120 pixels its middle stands in.
std::string furnitureLayout(const ComposedScene& scene)
{
    std::string out;
    for (const Item& it : scene.items) {
        auto kind = it.placement.object->kind;
        if (it.surface >= 0 || kind == objects::Kind::Prop || kind == objects::Kind::Wall) continue;
        out += std::string(it.placement.object->name) + "@" +
               std::to_string(static_cast<int>(it.placement.x) / 120) + " ";
    }
    return out;
}

} // namespace

// Returns a level whose changes all show clearly, or throws when no attempt gives one. Scenes
// whose furniture key is in takenLayouts are passed over before anything is drawn.
GeneratedLevel generateLevel(const LevelOrder& order, const std::vector<std::string>& takenLayouts)
{
    constexpr int kAttempts = 96;
    // Fair scenes tried for one nearer the target figure before the nearest is taken; more
    // when none of them came near.
    constexpr int kCandidates = 3, kMoreCandidates = 6;
    constexpr double kNear = 1.0;
    GeneratedLevel best;
    int candidates = 0;
    GeneratedLevel g;
    g.order = order;
    const int count = differenceCount(order.chapter, order.level);
    const double difficulty = difficultyOf(order.chapter);
    const uint64_t seed = 0x5EEDull * 1000003ull + static_cast<uint64_t>(order.chapter) * 7919ull +
                          static_cast<uint64_t>(order.level) * 104729ull;
    std::string lastError;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Random random(seed + static_cast<uint64_t>(attempt) * 0x9E3779B9ull);
        // A scene that cannot hold its differences is tried again, later with smaller
        // things, which leaves more room.
        const double shrink = attempt < 24 ? 1.0 : attempt < 48 ? 0.85 : 0.75;
        // The scale goes from 1.35 in the first chapter to 0.85 in the last, before shrinking.
        // Attempt 30 of the first chapter uses 1.35 * 0.85, about 1.15.
        double sizeScale = (1.35 - 0.5 * difficulty) * shrink;
        SceneRequest request{order.chapter, order.level, sizeScale, order.clueObject,
                             busynessOf(order.chapter)};
        int clueItem = -1;
        ComposedScene scene = composeScene(request, random, clueItem);
        const std::string layout = furnitureLayout(scene);
        if (std::find(takenLayouts.begin(), takenLayouts.end(), layout) != takenLayouts.end()) {
            lastError = "every scene repeated another level's furniture";
            continue;
        }
        DifferencePlanner planner(scene, random);
        DifferenceRequest dreq{count, difficulty, clueItem};
        LevelPlan plan;
        try {
            plan = planner.plan(dreq);
        } catch (const std::exception& e) {
            lastError = e.what();
            continue;
        }
        auto original = std::make_unique<Canvas>(pictureWidth, pictureHeight);
        const std::unique_ptr<Canvas> backdrop = drawBackdrop(scene);
        render(*original, *backdrop, plan.original);
        std::vector<uint8_t> a = original->rgbaPixels();
        bool fair = false;
        std::unique_ptr<Canvas> changed;
        std::vector<uint8_t> b;
        std::vector<checker::BlockFigures> figures;
        for (int round = 0; round < 6 && !fair; ++round) {
            std::vector<checker::PixelRect> blocks;
            for (const Change& ch : plan.changes) blocks.push_back(pixelRect(ch.block));
            changed = std::make_unique<Canvas>(pictureWidth, pictureHeight);
            // Each round starts from the untouched original, so a change that was replaced leaves
            // no trace in the new picture.
            paintFrom(*changed, *original);
            render(*changed, *backdrop, plan.changed, &blocks);
            b = changed->rgbaPixels();
            checker::Comparison cmp = checker::compare({pictureWidth, pictureHeight, a.data()},
                                                       {pictureWidth, pictureHeight, b.data()}, blocks);
            figures = cmp.blocks;
            // A change outside its block breaks the rule the tap areas rest on, so this ends the
            // whole generation instead of moving on to another scene.
            if (cmp.outside > 0)
                throw std::runtime_error("level " + std::to_string(order.chapter) + "/" +
                                         std::to_string(order.level) + ": a change leaks out of its block");
            fair = true;
            // replace() puts the new change at the same index, so the figures and blocks measured
            // for lower indices still hold. The new change itself is measured in the next round,
            // which the cleared flag brings about.
            for (size_t i = plan.changes.size(); i-- > 0;) {
                if (checker::visibleEnough(cmp.blocks[i], blocks[i], 1.6)) continue;
                fair = false;
                // The clue has to stay the removed clue object, so it is not replaced. Setting
                // round to 6 ends the outer loop as well, and the scene is dropped.
                if (plan.changes[i].clue || !planner.replace(plan, i, dreq)) {
                    lastError = "a change stays too faint";
                    round = 6;
                    break;
                }
            }
        }
        if (!fair) continue;
        g.changesOnUpper = random.chance(0.5);
        g.upper = g.changesOnUpper ? std::move(changed) : std::move(original);
        g.lower = g.changesOnUpper ? std::move(original) : std::move(changed);
        g.changes = plan.changes;
        g.attempts = attempt + 1;
        g.furnitureLayout = layout;
        g.things = static_cast<int>(plan.original.size());
        std::vector<Box> blocks;
        int clueBlock = -1;
        for (size_t i = 0; i < g.changes.size(); ++i) {
            blocks.push_back(g.changes[i].block);
            if (g.changes[i].clue) clueBlock = static_cast<int>(i);
        }
        g.layout = levelLayout(order.chapter, order.level, blocks, clueBlock, order.clueNumber);
        std::vector<checker::PixelRect> rects;
        for (const Box& block : blocks) rects.push_back(pixelRect(block));
        // a and b are separate pixel copies, so they can still be read after the canvases have
        // been moved into g.
        const std::vector<uint8_t>& upper = g.changesOnUpper ? b : a;
        g.difficulty =
            checker::difficulty({pictureWidth, pictureHeight, upper.data()}, rects, figures).figure;
        // A target of 0 or less asks for no particular difficulty: the first fair level is taken.
        if (order.targetDifficulty <= 0) return g;
        // How far a scene is from what is asked: its figure off the target, each thing the
        // last chapters fall short of a crowded scene, each thing the calm first one has
        // over a calm one.
        auto miss = [&](const GeneratedLevel& l) {
            // In the last three chapters, a level 0.5 off the target with 25 things scores 0.5 +
            // 0.3 * 2 = 1.1.
            return std::abs(l.difficulty - order.targetDifficulty) +
                   0.3 * std::max(0, fewestThings(order.chapter) - l.things) +
                   0.5 * std::max(0, l.things - mostThings(order.chapter));
        };
        if (miss(g) <= difficultyTolerance) return g;
        if (candidates == 0 || miss(g) < miss(best)) best = std::move(g);
        // After three fair scenes the best is returned if it scores 1 or less; otherwise the
        // search goes on to six.
        if (++candidates >= kCandidates && (miss(best) <= kNear || candidates >= kMoreCandidates))
            return best;
        // g may have been moved from, so the next attempt starts with a fresh one that carries the
        // order again.
        g = GeneratedLevel{};
        g.order = order;
    }
    // The attempts can run out before enough candidates are found; one fair level is still enough.
    if (candidates > 0) return best;
    throw std::runtime_error("level " + std::to_string(order.chapter) + "/" + std::to_string(order.level) +
                             ": no fair level after " + std::to_string(kAttempts) + " scenes (" + lastError +
                             ")");
}

// Draws the digits 0 to 9 in a row of cells 24 pixels wide, so digit 3 is centred on x = 84.
std::unique_ptr<Canvas> drawClueDigits()
{
    auto canvas = std::make_unique<Canvas>(240, 32);
    cairo_t* cr = canvas->cr();
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 26);
    for (int d = 0; d < 10; ++d) {
        char text[2] = {static_cast<char>('0' + d), 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, text, &e);
        // Subtracting the bearings centres the visible shape of the digit and not its drawing
        // origin, so narrow digits sit in the middle too.
        cairo_move_to(cr, d * 24 + 12 - e.width / 2 - e.x_bearing, 16 - e.height / 2 - e.y_bearing);
        cairo_set_source_rgb(cr, 0.95, 0.9, 0.8);
        cairo_show_text(cr, text);
    }
    return canvas;
}

} // namespace content::levels
