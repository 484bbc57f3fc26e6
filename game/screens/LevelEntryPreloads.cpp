/*
 * Works out what entering a level will need and loads it ahead, keeping references to what was
 * loaded for as long as the object lives. The list is fixed at construction; load then takes it
 * item by item, or loadAll in one go.
 */
#include "game/screens/LevelEntryPreloads.h"

#include "engine/platform/Log.h"
#include "game/app/ObjEffectExp.h"
#include "game/play/LayerFind.h"
#include "game/screens/ChapterPictures.h"
#include "game/screens/LayerStoryAni.h"
#include "game/screens/LayerTask.h"

std::vector<LevelEntryPreloads::Item> LevelEntryPreloads::itemsFor(int mapId)
{
    std::vector<Item> items{{LayerFind::kTopBarFile, true}, {kClueDigitsPicture, false}};
    if (mapId == 0) items.push_back({ObjEffectExp::layoutFileOf(ObjEffectExp::kTeachMarker), true});
    // Map id 30 gives five items, 31 only the first two, and 0 six, with the marker. The lower
    // bound matters because -10 % 10 is 0 as well.
    if (mapId >= 0 && mapId % 10 == 0 && mapId <= 60) {
        const int chapter = mapId / 10;
        items.push_back({LayerStoryAni::layoutFile(chapter), true});
        items.push_back({LayerTask::kLayoutFile, true});
        items.push_back({chapter_pictures::taskStoryName(chapter), false});
    }
    return items;
}

bool LevelEntryPreloads::load(size_t index)
{
    if (index >= items.size()) return false;
    const Item& item = items[index];
    if (item.isLayout) {
        engine::Layout layout = engine::LayoutLoader::load(item.file);
        if (!layout) {
            engine::log("LevelEntryPreloads: cannot preload %s", item.file.c_str());
            return false;
        }
        layouts.push_back(std::move(layout));
        return true;
    }
    engine::RefPtr<engine::Texture> picture(engine::TextureCache::shared().addImage(item.file));
    if (!picture) return false; // logged by the cache
    pictures.push_back(picture);
    return true;
}

void LevelEntryPreloads::loadAll()
{
    // A failed item does not stop the ones after it.
    for (size_t i = 0; i < items.size(); ++i) load(i);
}
