#pragma once
// The chapters of the story, read from content/sources/chapters.json: the one reader of
// that file, shared by the level and the screens generators.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace content {

struct StoryPanel {
    std::string art; // which vignette: city, inspector, feather, sign, footprints, sea
    std::string text;
};

struct Chapter {
    int id = 0;
    std::string title;
    std::string scene;
    std::string note;
    std::array<std::string, 5> clues; // as the story names them, clue 1..5
    std::vector<StoryPanel> story;    // empty for chapters without a story animation
};

// Twenty chapters numbered 0, 1, 2, ... in order, each with a title, a scene, a note, five
// clues and an optional story. Throws std::runtime_error naming the file and the problem.
std::vector<Chapter> loadChapters(const std::filesystem::path& chaptersJson);

} // namespace content
