#pragma once
// The pictures that entering a level decodes besides the level's own two: the
// play scene's top bar, the digits of the level layouts' clue labels, and on the first level of chapters 0 to
// 6 the story screen built in the same step, the task card that follows it and, on map id 0, the tutorial's
// marker. The loading screen loads them one a frame while its bar fills and holds them until it goes, so that
// the play scene finds them in the texture cache; once the level's screens hold what they show, the next
// loading screen lets go of the rest.
#include "engine/core/Ref.h"
#include "engine/core/Texture.h"
#include "engine/ui/LayoutLoader.h"

#include <string>
#include <vector>

class LevelEntryPreloads {
public:
    struct Item {
        std::string file;
        bool isLayout; // a layout file, or else a single picture
    };
    // Shared by the level layouts that hide clues.
    static constexpr const char* kClueDigitsPicture = "res/levels/clue_digits.png";

    // What entering map id `mapId` loads, in the order it is preloaded.
    static std::vector<Item> itemsFor(int mapId);

    LevelEntryPreloads() = default;
    explicit LevelEntryPreloads(int mapId) : items(itemsFor(mapId)) {}
    size_t size() const { return items.size(); }
    // Loads the item `index`; false (and a log line) when it cannot be loaded.
    bool load(size_t index);
    void loadAll();

private:
    std::vector<Item> items;
    std::vector<engine::Layout> layouts;
    std::vector<engine::RefPtr<engine::Texture>> pictures;
};
