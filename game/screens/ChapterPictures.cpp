/*
 * Builds the picture paths of a chapter from its number and loads a picture into an image view,
 * reporting failure to the log and to the caller.
 */
#include "game/screens/ChapterPictures.h"

#include "engine/platform/Log.h"
#include "engine/ui/ImageView.h"

#include <cstdio>

namespace chapter_pictures {

namespace {

// Formats with a single %d simply ignore b. A result longer than 95 characters would be cut off,
// which the short paths used here do not reach.
std::string formatted(const char* format, int a, int b = 0)
{
    char name[96];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

} // namespace

std::string storyName(int chapter) { return formatted("res/dfstory_%d/storyname.png", chapter); }

std::string taskStoryName(int chapter) { return formatted("res/dfstory_%d/task_storyname.png", chapter); }

std::string clueNotFound(int chapter, int clueNumber)
{
    return formatted("res/dfstory_%d/task_club_off_%d.png", chapter, clueNumber);
}

std::string clueShown(int chapter, int clueNumber)
{
    return formatted("res/dfstory_%d/show_clue_%d.png", chapter, clueNumber);
}

bool load(engine::ImageView* view, const std::string& picture, const char* screen)
{
    if (!view) {
        engine::log("%s: no image view for \"%s\"", screen, picture.c_str());
        return false;
    }
    // Stretching is turned off before the load so that the picture keeps its own size.
    view->setStretchEnabled(false);
    if (view->loadTexture(picture)) return true;
    engine::log("%s: the picture \"%s\" cannot be loaded", screen, picture.c_str());
    return false;
}

} // namespace chapter_pictures
