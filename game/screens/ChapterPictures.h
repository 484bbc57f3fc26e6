#pragma once
// The chapter pictures that the level entry screens put into their image
// views: the name of each, and loading one at its own size.
#include <string>

namespace engine {
class ImageView;
}

namespace chapter_pictures {

// "res/dfstory_<chapter>/storyname.png": the title on the loading screen.
std::string storyName(int chapter);
// "res/dfstory_<chapter>/task_storyname.png": the title on the task card.
std::string taskStoryName(int chapter);
// "res/dfstory_<chapter>/task_club_off_<k>.png": clue k (1..5) not yet found.
std::string clueNotFound(int chapter, int clueNumber);
// "res/dfstory_<chapter>/show_clue_<k>.png": clue k shown by the clue popup.
std::string clueShown(int chapter, int clueNumber);

// Loads the picture into the view at the picture's own size. False (logged
// by the texture cache, and here with the screen's name) when it cannot be
// loaded or there is no view.
bool load(engine::ImageView* view, const std::string& picture, const char* screen);

} // namespace chapter_pictures
