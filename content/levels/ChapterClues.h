#pragma once
// What the levels need of the story: the object of each chapter's five clues (read with
// content/common/ChapterSources.h) and on which levels they lie.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace content::levels {

struct ChapterClues {
    std::array<std::string, 5> objects; // drawn object names, clue 1..5
    std::array<int, 5> levels;          // level of clue 1..5, increasing
    // The clue number (1..5) on this level, or 0.
    int clueOnLevel(int level) const;
};

// Throws std::runtime_error naming the file and the problem, or the clue no object shows.
std::vector<ChapterClues> loadChapterClues(const std::filesystem::path& chaptersJson);

} // namespace content::levels
