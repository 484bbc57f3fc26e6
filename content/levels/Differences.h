#pragma once
// Turning a scene into the two pictures of a level: which items change and how, and the
// block around each change. A change only ever touches the pixels inside the bounds of the
// items it concerns, so the block (those bounds plus a margin) holds all of it.

#include "content/levels/ComposedScene.h"

#include <string>
#include <vector>

namespace content::levels {

// Detail: a part of an object changes (a clock's hands, a book's bands, a label, a lining).
// Pattern: one motif of a patterned wallpaper changes shape and colour.
enum class ChangeKind { Removed, Added, Recoloured, Resized, Mirrored, Moved, Swapped, Detail, Pattern };
const char* kindName(ChangeKind kind);

struct Change {
    ChangeKind kind;
    std::string object; // the drawn object concerned (the new one for a swap)
    Box area;           // every pixel the change can touch
    Box block;          // the tap area, picture pixels, y down
    bool clue = false;
    int item = -1; // the entry of LevelPlan::changed it concerns
};

struct DifferenceRequest {
    int count = 3;
    double difficulty = 0; // 0 for the first chapter, 1 for the last
    int clueItem = -1;     // the item that carries the clue difference, or -1
};

struct LevelPlan {
    std::vector<Item> original;
    std::vector<Item> changed;
    std::vector<Change> changes; // in block order
};

class DifferencePlanner {
public:
    DifferencePlanner(const ComposedScene& scene, Random& random);

    // Plans `count` changes; throws std::runtime_error when the scene cannot hold them.
    LevelPlan plan(const DifferenceRequest& request);
    // Plans one more change in place of change `index` that was found too faint.
    bool replace(LevelPlan& plan, size_t index, const DifferenceRequest& request);

private:
    bool tryPattern(LevelPlan& plan, Change ch, std::vector<Change>& into, size_t at);
    bool tryChange(LevelPlan& plan, ChangeKind kind, int item, const DifferenceRequest& request,
                   std::vector<Change>& into, size_t at);
    bool fits(const LevelPlan& plan, const Box& area) const;
    Box blockFor(const Box& area) const;
    std::vector<int> candidates(const LevelPlan& plan, const DifferenceRequest& request) const;
    int itemFor(const LevelPlan& plan, const DifferenceRequest& request, ChangeKind kind);

    const ComposedScene& scene_;
    Random& random_;
    std::vector<bool> used_;
};

} // namespace content::levels
