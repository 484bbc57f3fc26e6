#pragma once
// The story sources the levels need: the five clue objects of each chapter, read from
// content/sources/chapters.json, and on which levels they lie.

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace content::levels {

struct ChapterClues {
    std::array<std::string, 5> objects;   // drawn object names, clue 1..5
    std::array<int, 5> levels;            // level of clue 1..5, increasing
    // The clue number (1..5) on this level, or 0.
    int clueOnLevel(int level) const;
};

// Throws std::runtime_error naming the file and the problem.
std::vector<ChapterClues> loadChapterClues(const std::filesystem::path& chaptersJson);

// The drawn object that shows a clue named in the story ("photo frame", "the stolen jewel").
std::string clueObjectName(const std::string& clue);

} // namespace content::levels
