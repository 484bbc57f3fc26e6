#include "content/common/FileInput.h"
#include "content/screens/Generator.h"

#include <rapidjson/document.h>

#include <stdexcept>

namespace content {

Sources loadSources(const std::filesystem::path& folder) {
    Sources sources;
    sources.folder = folder;
    rapidjson::Document d;
    std::string text = readFile(folder / "chapters.json");
    d.Parse(text.c_str());
    if (d.HasParseError() || !d.IsObject() || !d.HasMember("chapters"))
        throw std::runtime_error("chapters.json does not parse");
    for (const auto& c : d["chapters"].GetArray()) {
        Chapter chapter;
        chapter.id = c["id"].GetInt();
        chapter.title = c["title"].GetString();
        chapter.scene = c["scene"].GetString();
        chapter.note = c["note"].GetString();
        for (const auto& clue : c["clues"].GetArray()) chapter.clues.push_back(clue.GetString());
        if (c.HasMember("story"))
            for (const auto& p : c["story"].GetArray())
                chapter.story.push_back({p["art"].GetString(), p["text"].GetString()});
        if (chapter.clues.size() != 5)
            throw std::runtime_error("chapter " + std::to_string(chapter.id) + " needs five clues");
        if (chapter.id != static_cast<int>(sources.chapters.size()))
            throw std::runtime_error("chapters must be numbered 0, 1, 2, ... in order");
        sources.chapters.push_back(std::move(chapter));
    }
    if (sources.chapters.size() != 20) throw std::runtime_error("the case has twenty chapters");
    return sources;
}

} // namespace content
