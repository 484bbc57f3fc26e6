/*
 * Reads the story's chapters from JSON, turns the five clue names of a chapter into names of drawn
 * objects, and picks the five levels that hold them. Checks come before the access they guard, and
 * the first problem ends the load with an exception. The level choice is seeded by the chapter
 * index alone, so it is the same on each run.
 */
#include "content/levels/Chapters.h"

#include "content/common/FileInput.h"
#include "content/levels/LevelGeometry.h"
#include "content/levels/Random.h"
#include "content/objects/Catalogue.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <stdexcept>

namespace content::levels {

int ChapterClues::clueOnLevel(int level) const
{
    for (int k = 0; k < 5; ++k)
        if (levels[k] == level)
            return k + 1;
    return 0;
}

// Tries the whole name first, then its last word: "the stolen jewel" becomes stolen_jewel and, if
// no object has that name, jewel.
std::string clueObjectName(const std::string& clue)
{
    std::string name = clue;
    if (name.rfind("the ", 0) == 0)
        name = name.substr(4);
    std::replace(name.begin(), name.end(), ' ', '_');
    if (objects::findObject(name))
        return name;
    size_t last = name.rfind('_');
    if (last != std::string::npos && objects::findObject(name.substr(last + 1)))
        return name.substr(last + 1);
    throw std::runtime_error("no drawn object shows the clue \"" + clue + "\"");
}

std::vector<ChapterClues> loadChapterClues(const std::filesystem::path& path)
{
    // Throws every time, so the code after a check may rely on it.
    auto fail = [&](const std::string& what) { throw std::runtime_error(path.string() + ": " + what); };
    rapidjson::Document d;
    d.Parse(readFile(path).c_str());
    if (d.HasParseError() || !d.IsObject() || !d.HasMember("chapters") || !d["chapters"].IsArray())
        fail("expected an object with a \"chapters\" list");
    const auto& list = d["chapters"];
    if (list.Size() != chapterCount)
        fail("expected " + std::to_string(chapterCount) + " chapters");
    std::vector<ChapterClues> out(chapterCount);
    for (unsigned c = 0; c < list.Size(); ++c) {
        const auto& ch = list[c];
        if (!ch.IsObject() || !ch.HasMember("clues") || !ch["clues"].IsArray() || ch["clues"].Size() != 5)
            fail("chapter " + std::to_string(c) + " needs five clues");
        for (unsigned k = 0; k < 5; ++k) {
            if (!ch["clues"][k].IsString())
                fail("chapter " + std::to_string(c) + ": a clue is a name");
            out[c].objects[k] = clueObjectName(ch["clues"][k].GetString());
        }
        // Five of the ten levels, spread over the chapter; never the very first level of
        // the game, whose first find opens the tutorial.
        Random random(0xC1E5ull * (c + 1));
        std::vector<int> levels;
        for (int l = c == 0 ? 1 : 0; l < levelsPerChapter; ++l)
            levels.push_back(l);
        random.shuffle(levels);
        levels.resize(5);
        // Sorting after the cut puts clue 1 on the earliest chosen level and keeps the levels
        // increasing.
        std::sort(levels.begin(), levels.end());
        std::copy(levels.begin(), levels.end(), out[c].levels.begin());
    }
    return out;
}

} // namespace content::levels
