/*
 * Plans the differences of a level on two copies of the scene's item list, of which only the
 * second is edited. plan() places the clue first, then cycles through shuffled kinds; itemFor()
 * picks an item and tryChange() tests the proposal by its bounds before it writes anything.
 * Indices below the original list's size mean the same item in both lists, and later entries exist
 * in the changed list only. A planner remembers the items it has used, so replace() must be called
 * on the planner that made the plan.
 */
#include "content/levels/Differences.h"

#include "content/checker/PictureDiff.h"
#include "content/levels/LevelGeometry.h"
#include "content/levels/Looks.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content::levels {

const char* kindName(ChangeKind kind)
{
    switch (kind) {
    case ChangeKind::Removed: return "removed";
    case ChangeKind::Added: return "added";
    case ChangeKind::Recoloured: return "recoloured";
    case ChangeKind::Resized: return "resized";
    case ChangeKind::Mirrored: return "mirrored";
    case ChangeKind::Moved: return "moved";
    case ChangeKind::Swapped: return "swapped";
    case ChangeKind::Detail: return "detail";
    case ChangeKind::Pattern: return "pattern";
    }
    return "?";
}

namespace {

constexpr double W = pictureWidth;
constexpr double H = pictureHeight;

double lightnessOf(Rgb c) { return checker::lightness(c.r, c.g, c.b); }

// Edges are inclusive: a box that just touches the border still counts as inside.
bool insidePicture(const Box& b) { return b.x >= 0 && b.y >= 0 && b.right() <= W && b.bottom() <= H; }

// Changes too big for a fair block, or too small to see, are left alone.
bool sensibleSize(const Box& area, double difficulty)
{
    // Falls from 26 pixels at difficulty 0 to 20 at difficulty 1.
    double smallest = 26 - 6 * difficulty;
    return area.w >= smallest && area.h >= smallest && area.w <= 300 && area.h <= 300;
}

} // namespace

// Scene and random source are held by reference and must outlive the planner. The flags in used_
// share their index with the scene's items.
DifferencePlanner::DifferencePlanner(const ComposedScene& scene, Random& random)
    : scene_(scene), random_(random), used_(scene.items.size(), false)
{
}

// Rounds the grown area outwards to whole pixels. The right edge is rounded from the area itself,
// not from the floored x: a grown box from 10.4 to 50.2 gets x = 10 and w = 51 - 10 = 41, so no
// part of the change falls outside.
Box DifferencePlanner::blockFor(const Box& area) const
{
    Box b = area.grown(blockMargin);
    b.x = std::floor(b.x);
    b.y = std::floor(b.y);
    b.w = std::ceil(area.right() + blockMargin) - b.x;
    b.h = std::ceil(area.bottom() + blockMargin) - b.y;
    // Half of the missing width goes to the left, rounded down, and the rest to the right: 5
    // pixels short means 2 on the left and 3 on the right.
    if (b.w < minBlockSize) {
        b.x -= std::floor((minBlockSize - b.w) / 2);
        b.w = minBlockSize;
    }
    if (b.h < minBlockSize) {
        b.y -= std::floor((minBlockSize - b.h) / 2);
        b.h = minBlockSize;
    }
    // Shifted back inside the picture; the margin around the change is kept by the caller
    // checking that the grown area itself lies inside.
    b.x = std::clamp(b.x, 0.0, W - b.w);
    b.y = std::clamp(b.y, 0.0, H - b.h);
    return b;
}

// Whether a change over `area` keeps its margin inside the picture and its block apart
// from the other changes' blocks.
bool DifferencePlanner::fits(const LevelPlan& plan, const Box& area) const
{
    if (!insidePicture(area.grown(blockMargin))) return false;
    Box block = blockFor(area);
    // Growing the earlier block by 2 asks for a gap between blocks, not merely for no overlap.
    for (const Change& c : plan.changes)
        if (c.block.grown(2).intersects(block)) return false;
    return true;
}

// Returns indices into plan.original of the items free to change: not fixed, not used before, not
// the clue, not overlapped by a later item and of a fair size. Sizes and overlaps are judged on
// the original picture.
std::vector<int> DifferencePlanner::candidates(const LevelPlan& plan, const DifferenceRequest& request) const
{
    std::vector<int> out;
    for (size_t i = 0; i < plan.original.size(); ++i) {
        const Item& it = plan.original[i];
        if (!it.changeable || used_[i] || static_cast<int>(i) == request.clueItem) continue;
        Box b = it.placement.bounds();
        bool covered = false;
        // Items are drawn in list order, so only entries after this one can cover it.
        for (size_t j = i + 1; j < plan.original.size(); ++j)
            if (plan.original[j].placement.bounds().intersects(b)) covered = true;
        if (!covered && sensibleSize(b, request.difficulty)) out.push_back(static_cast<int>(i));
    }
    return out;
}

// Narrows the candidates to those the kind can work on, then draws one at random from a share of
// them sorted by size. Returns -1 when none is left, which tryChange() turns into a failed try.
int DifferencePlanner::itemFor(const LevelPlan& plan, const DifferenceRequest& request, ChangeKind kind)
{
    std::vector<int> c = candidates(plan, request);
    // A symmetrical object would look the same after mirroring.
    if (kind == ChangeKind::Mirrored)
        c.erase(std::remove_if(c.begin(), c.end(),
                               [&](int i) { return !plan.original[i].placement.object->asymmetric; }),
                c.end());
    // tryChange() swaps in props only, so only props are offered for swapping out.
    if (kind == ChangeKind::Swapped)
        c.erase(std::remove_if(
                    c.begin(), c.end(),
                    [&](int i) { return plan.original[i].placement.object->kind != objects::Kind::Prop; }),
                c.end());
    // An animal's second colour is its eyes or collar: too small a detail to see.
    if (kind == ChangeKind::Detail)
        c.erase(std::remove_if(
                    c.begin(), c.end(),
                    [&](int i) { return plan.original[i].placement.object->kind == objects::Kind::Animal; }),
                c.end());
    // The span of the item's surface limits how far it can move, so an item without a surface
    // cannot take this kind.
    if (kind == ChangeKind::Moved)
        c.erase(std::remove_if(c.begin(), c.end(), [&](int i) { return plan.original[i].surface < 0; }),
                c.end());
    if (c.empty()) return -1;
    // Busy scenes change a thing among its like: a cup among cups.
    if (random_.chance(scene_.busy)) {
        // The count includes the item itself, so fewer than 2 means it has no twin in the scene.
        auto alone = [&](int i) {
            int same = 0;
            for (const Item& it : plan.original)
                same += it.placement.object == plan.original[i].placement.object ? 1 : 0;
            return same < 2;
        };
        std::vector<int> among = c;
        among.erase(std::remove_if(among.begin(), among.end(), alone), among.end());
        // With no twins among the candidates, the full list stays in use.
        if (!among.empty()) c = among;
    }
    // The first chapters change the biggest things, the middle ones anything, the last ones
    // the smallest.
    auto area = [&](int i) {
        Box b = plan.original[i].placement.bounds();
        return b.w * b.h;
    };
    const double d = request.difficulty;
    if (d < 0.5 || kind == ChangeKind::Detail)
        std::sort(c.begin(), c.end(), [&](int a, int b) { return area(a) > area(b); });
    else std::sort(c.begin(), c.end(), [&](int a, int b) { return area(a) < area(b); });
    // The share is 0.35 at difficulty 0, rises to 1 at 0.5 and falls back to 0.35 at 1. Of 10
    // candidates, the first chapter draws from the 3 biggest and a difficulty of 0.25 from the 6
    // biggest. A span of at least 1 keeps the modulo below from dividing by zero.
    double share = d < 0.5 ? 0.35 + 1.3 * d : 1.65 - 1.3 * d;
    size_t span = std::max<size_t>(1, static_cast<size_t>(c.size() * std::min(1.0, share)));
    return c[random_.next() % span];
}

// Tries one change of the given kind and records it at position `at` of `into`, or at its end if
// `at` is larger. The plan and used_ are written only after all tests pass, so a false return
// leaves both as they were and the caller can simply try again; random numbers are used up either
// way.
bool DifferencePlanner::tryChange(LevelPlan& plan, ChangeKind kind, int item,
                                  const DifferenceRequest& request, std::vector<Change>& into, size_t at)
{
    Change ch{kind, "", {}, {}, false};
    double d = request.difficulty;
    // `self` is the item's own index, which is not tested against itself. For an added object it
    // is the size of the original list, as if drawn last, so all fixed items count as lying
    // beneath it.
    auto clearOfOthers = [&](const Box& b, int self) {
        for (size_t j = 0; j < plan.original.size(); ++j) {
            if (static_cast<int>(j) == self) continue;
            const Item& o = plan.original[j];
            // Furniture under a prop is fine; anything else in the way is not.
            if (!o.changeable && static_cast<int>(j) < self) continue;
            if (o.placement.bounds().intersects(b)) return false;
        }
        return true;
    };

    if (kind == ChangeKind::Added) {
        if (scene_.surfaces.empty() || scene_.props.empty()) return false;
        for (int tries = 0; tries < 30; ++tries) {
            int s = static_cast<int>(random_.next() % scene_.surfaces.size());
            const Surface& sf = scene_.surfaces[s];
            const objects::ObjectInfo* o = objects::findObject(random_.pick(scene_.props));
            double h = underTheTop(heightForSize(*o, sf.size * random_.range(0.95, 1.15)), sf.y);
            double w = o->aspect * h;
            // The 8 spare pixels leave room for the inset of 2 at each end used below. With a
            // width of 60 on a span of 100, x lies between x0 + 32 and x1 - 32.
            if (sf.x1 - sf.x0 < w + 8) continue;
            Placement p;
            p.object = o;
            p.x = random_.range(sf.x0 + w / 2 + 2, sf.x1 - w / 2 - 2);
            p.base = sf.y;
            p.height = h;
            const std::vector<Rgb>* natural = naturalColours(*o);
            // An object with natural colours of its own takes one of those; the scene's colours
            // serve the rest.
            p.look.main = random_.pick(natural ? *natural : scene_.colours);
            p.look.accent = random_.pick(scene_.accents);
            Box b = p.bounds();
            if (!clearOfOthers(b, static_cast<int>(plan.original.size())) || !fits(plan, b)) continue;
            Item it;
            it.placement = p;
            it.surface = s;
            // Goes into the changed list only, behind the scene's items. An index at or past the
            // original size therefore marks an addition, which replace() relies on.
            plan.changed.push_back(it);
            ch.item = static_cast<int>(plan.changed.size()) - 1;
            ch.object = std::string(o->name);
            ch.area = b;
            ch.block = blockFor(b);
            into.insert(into.begin() + std::min(at, into.size()), ch);
            return true;
        }
        return false;
    }

    if (kind == ChangeKind::Pattern) return tryPattern(plan, ch, into, at);

    if (item < 0) return false;
    // Only the copy `after` is altered. It reaches the changed list at the end, once its bounds
    // have been tested.
    const Item& before = plan.original[item];
    Placement after = before.placement;
    ch.object = std::string(before.placement.object->name);
    bool removed = false;
    switch (kind) {
    case ChangeKind::Removed: removed = true; break;
    case ChangeKind::Recoloured: {
        double l0 = lightnessOf(after.look.main);
        // The lightness step asked for shrinks from 34 at difficulty 0 to 24 at difficulty 1.
        double need = 34 - 10 * d;
        const std::vector<Rgb>* natural = naturalColours(*after.object);
        std::vector<Rgb> options;
        for (Rgb c : natural ? *natural : scene_.colours)
            if (std::fabs(lightnessOf(c) - l0) >= need) options.push_back(c);
        // When no listed colour is far enough off, the item's own colour is altered instead, by
        // shade() above a lightness of 50 and by tint() otherwise, so a recolour does not fail for
        // want of a colour.
        if (options.empty())
            after.look.main =
                l0 > 50 ? objects::shade(after.look.main, 0.55) : objects::tint(after.look.main, 0.6);
        else after.look.main = random_.pick(options);
        break;
    }
    case ChangeKind::Resized: {
        // Before the limit at the top, a height of 100 becomes 145 or 62 at difficulty 0, and 130
        // or 72 at difficulty 1. The base stays, so the item keeps standing on its line.
        double f = random_.chance(0.5) ? 1.45 - 0.15 * d : 0.62 + 0.1 * d;
        after.height = underTheTop(after.height * f, after.base);
        break;
    }
    case ChangeKind::Mirrored: after.flipped = !after.flipped; break;
    case ChangeKind::Moved: {
        if (before.surface < 0) return false;
        const Surface& sf = scene_.surfaces[before.surface];
        double w = after.width();
        double shift = w * random_.range(0.9, 1.4);
        if (!random_.chance(0.5)) shift = -shift;
        double x = after.x + shift;
        // If the item would hang over an end of its surface, the other side is tried once. With a
        // span of 0 to 200, a width of 40, x = 50 and a shift of -40, the left edge would be at
        // -10, so x becomes 90.
        if (x - w / 2 < sf.x0 || x + w / 2 > sf.x1) x = after.x - shift;
        if (x - w / 2 < sf.x0 || x + w / 2 > sf.x1) return false;
        after.x = x;
        break;
    }
    // An old box of 40 by 90 has a size of sqrt(3600) = 60; with a natural size of 1.2 that leaves
    // 50 for heightForSize(). Place, colours and variant carry over to the new prop.
    case ChangeKind::Swapped: {
        // The same visual size, undoing the old object's own size before the new one's applies.
        double size = std::sqrt(before.placement.width() * before.placement.height) /
                      naturalSize(*before.placement.object);
        for (int tries = 0; tries < 12; ++tries) {
            const objects::ObjectInfo* o = objects::findObject(random_.pick(scene_.props));
            if (o == before.placement.object || o->kind != objects::Kind::Prop) continue;
            after.object = o;
            after.height = underTheTop(heightForSize(*o, size), after.base);
            break;
        }
        // An unchanged object means that none of the twelve draws gave a different prop.
        if (after.object == before.placement.object) return false;
        ch.object = std::string(after.object->name);
        break;
    }
    case ChangeKind::Detail: {
        // Objects that draw a detail by their variant change it; the others change the
        // colour of their second part to one of a clearly different lightness.
        static const std::vector<std::string_view> byVariant{"wall_clock", "book", "bookshelf"};
        if (std::find(byVariant.begin(), byVariant.end(), after.object->name) != byVariant.end()) {
            // A step smaller than 6 cannot come round to the same variant: 5 plus 2 gives 1.
            after.look.variant = (after.look.variant + random_.between(1, 2)) % 6;
            break;
        }
        double l0 = lightnessOf(after.look.accent);
        std::vector<Rgb> options;
        for (const auto* set : {&scene_.accents, &scene_.colours})
            for (Rgb c : *set)
                if (std::fabs(lightnessOf(c) - l0) >= 40) options.push_back(c);
        // Unlike a recolour, this has no fallback: without an accent at least 40 lighter or darker
        // the try fails.
        if (options.empty()) return false;
        after.look.accent = random_.pick(options);
        break;
    }
    // Both kinds have returned before the switch; they are listed so that it names each
    // enumerator.
    case ChangeKind::Added:
    case ChangeKind::Pattern: break;
    }
    // Pixels differ where the item was and where it is now, so the area spans both. An item moved
    // from 30..70 to 70..110 gets an area from 30 to 110. A removed item only has its old place.
    Box area = removed ? before.placement.bounds() : before.placement.bounds().united(after.bounds());
    if (!removed) {
        Box grown = after.bounds();
        // The three exempt kinds keep the item's outline, so an overlap with an earlier item was
        // there in the original too. The other kinds may reach new ground and have to find it
        // free.
        if (!clearOfOthers(grown, item) && kind != ChangeKind::Recoloured && kind != ChangeKind::Mirrored &&
            kind != ChangeKind::Detail)
            return false;
        // Nothing drawn later may cover the new shape either.
        for (size_t j = item + 1; j < plan.original.size(); ++j)
            if (plan.original[j].placement.bounds().intersects(grown)) return false;
    }
    if (!sensibleSize(area, d) || !fits(plan, area)) return false;
    // Added objects and motifs are not in plan.original, so the tests above have not seen them.
    for (size_t j = plan.original.size(); j < plan.changed.size(); ++j)
        if (plan.changed[j].placement.bounds().intersects(area)) return false;
    // The entry is not erased, because later indices in Change::item and used_ would then point at
    // the wrong items.
    if (removed) plan.changed[item].placement.height = 0; // marks it not drawn
    else plan.changed[item].placement = after;
    // Nothing clears this flag, not even replace(), so an item is changed at most once per
    // planner.
    used_[item] = true;
    ch.item = item;
    ch.area = area;
    ch.block = blockFor(area);
    into.insert(into.begin() + std::min(at, into.size()), ch);
    return true;
}

// Adds a changed copy of a wall motif on top of the printed one, at the same place. It is drawn
// after the scene's items, so it must be clear of them or it would paint over them.
bool DifferencePlanner::tryPattern(LevelPlan& plan, Change ch, std::vector<Change>& into, size_t at)
{
    if (scene_.motifs.empty()) return false;
    for (int tries = 0; tries < 30; ++tries) {
        Placement p = random_.pick(scene_.motifs);
        // Another shape, and the motif's two colours the other way round.
        p.look.variant = (p.look.variant + random_.between(1, 3)) % 4;
        std::swap(p.look.main, p.look.accent);
        Box b = p.bounds();
        bool clear = true;
        for (const Item& it : plan.changed)
            if (it.placement.height > 0 && it.placement.bounds().grown(2).intersects(b)) clear = false;
        // The original list is tested as well, since an item removed or moved away in one picture
        // still stands there in the other.
        for (const Item& it : plan.original)
            if (it.placement.bounds().grown(2).intersects(b)) clear = false;
        if (!clear || !fits(plan, b)) continue;
        Item it;
        it.placement = p;
        it.changeable = false;
        plan.changed.push_back(it);
        ch.item = static_cast<int>(plan.changed.size()) - 1;
        ch.object = "wall_motif";
        ch.area = b;
        ch.block = blockFor(b);
        into.insert(into.begin() + std::min(at, into.size()), ch);
        return true;
    }
    return false;
}

// Throws if the clue finds no place or if more than 600 tries fail over the whole plan. The clue
// goes first, while no other block can be in its way.
LevelPlan DifferencePlanner::plan(const DifferenceRequest& request)
{
    LevelPlan plan;
    plan.original = scene_.items;
    plan.changed = scene_.items;
    if (request.clueItem >= 0) {
        // The clue object lies in one picture only.
        used_[request.clueItem] = true;
        ChangeKind k = ChangeKind::Removed;
        if (!tryChange(plan, k, request.clueItem, request, plan.changes, plan.changes.size()))
            throw std::runtime_error("the clue object has no room for a fair block");
        plan.changes.back().clue = true;
    }
    std::vector<ChangeKind> kinds;
    if (request.difficulty < 0.1)
        kinds = {ChangeKind::Removed, ChangeKind::Added, ChangeKind::Recoloured, ChangeKind::Swapped,
                 ChangeKind::Resized};
    else
        kinds = {ChangeKind::Removed,  ChangeKind::Added, ChangeKind::Recoloured, ChangeKind::Resized,
                 ChangeKind::Mirrored, ChangeKind::Moved, ChangeKind::Swapped,    ChangeKind::Detail};
    // The subtle kinds grow common as scenes grow busy.
    if (scene_.busy > 0.45) kinds.push_back(ChangeKind::Detail);
    // Repeated entries give a kind more turns. With motifs, a busyness of 0.7 and the longer list
    // above, there are 11 entries, two each for Detail and Pattern.
    if (!scene_.motifs.empty()) kinds.push_back(ChangeKind::Pattern);
    if (!scene_.motifs.empty() && scene_.busy > 0.6) kinds.push_back(ChangeKind::Pattern);
    random_.shuffle(kinds);
    size_t k = 0;
    int failures = 0;
    while (static_cast<int>(plan.changes.size()) < request.count) {
        if (failures > 600)
            throw std::runtime_error("the scene cannot hold " + std::to_string(request.count) +
                                     " fair differences");
        // k moves on after a failure too, so a kind that finds no place hands its turn to the next
        // one.
        ChangeKind kind = kinds[k++ % kinds.size()];
        int item =
            kind == ChangeKind::Added || kind == ChangeKind::Pattern ? -1 : itemFor(plan, request, kind);
        if (!tryChange(plan, kind, item, request, plan.changes, plan.changes.size())) ++failures;
    }
    return plan;
}

// Takes the faint change out before looking for another, so its block no longer stands in the way.
// On false the plan is left one change short and should not be drawn as a level.
bool DifferencePlanner::replace(LevelPlan& plan, size_t index, const DifferenceRequest& request)
{
    // Undo the faint change, then find a stronger one.
    int item = plan.changes[index].item;
    // Scene items get their original entry back. An addition is only marked as not drawn, which
    // keeps the indices of later additions valid.
    if (item < static_cast<int>(plan.original.size())) plan.changed[item] = plan.original[item];
    else plan.changed[item].placement.height = 0;
    plan.changes.erase(plan.changes.begin() + index);
    static const ChangeKind strong[] = {ChangeKind::Removed, ChangeKind::Added, ChangeKind::Recoloured,
                                        ChangeKind::Swapped};
    for (int tries = 0; tries < 60; ++tries) {
        ChangeKind kind = strong[random_.next() % 4];
        int candidate = kind == ChangeKind::Added ? -1 : itemFor(plan, request, kind);
        // Inserting at the old index leaves the other changes in their places, so figures the
        // caller measured for them still match.
        if (tryChange(plan, kind, candidate, request, plan.changes, index)) return true;
    }
    return false;
}

} // namespace content::levels
