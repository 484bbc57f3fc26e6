#include "content/levels/ChapterClues.h"

#include "content/common/ChapterSources.h"
#include "content/levels/LevelGeometry.h"
#include "content/levels/Random.h"
#include "content/objects/Catalogue.h"

#include <algorithm>
#include <stdexcept>

namespace content::levels {

int ChapterClues::clueOnLevel(int level) const
{
    for (int k = 0; k < 5; ++k)
        if (levels[k] == level) return k + 1;
    return 0;
}

std::vector<ChapterClues> loadChapterClues(const std::filesystem::path& path)
{
    std::vector<Chapter> chapters = loadChapters(path);
    std::vector<ChapterClues> out(chapters.size());
    for (size_t c = 0; c < chapters.size(); ++c) {
        for (size_t k = 0; k < 5; ++k)
            out[c].objects[k] = std::string(objects::clueObject(chapters[c].clues[k]).name);
        // Five of the ten levels, spread over the chapter; never the very first level of
        // the game, whose first find opens the tutorial.
        Random random(0xC1E5ull * (c + 1));
        std::vector<int> levels;
        for (int l = c == 0 ? 1 : 0; l < levelsPerChapter; ++l) levels.push_back(l);
        random.shuffle(levels);
        levels.resize(5);
        std::sort(levels.begin(), levels.end());
        std::copy(levels.begin(), levels.end(), out[c].levels.begin());
    }
    return out;
}

} // namespace content::levels
