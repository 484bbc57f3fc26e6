#include "content/common/ChapterSources.h"
#include "content/objects/Catalogue.h"
#include "content/screens/Generator.h"

namespace content {

Sources loadSources(const std::filesystem::path& folder)
{
    Sources sources;
    sources.folder = folder;
    sources.chapters = loadChapters(folder / "chapters.json");
    // Every clue is drawn as the object the levels hide; a clue no object shows stops here.
    for (const Chapter& chapter : sources.chapters)
        for (const std::string& clue : chapter.clues) objects::clueObject(clue);
    return sources;
}

} // namespace content
