/*
 * Parses the chapters file and checks it along the way, so that a returned list already has the
 * right count, order and member types. stringMember reads the required texts. Problems inside a
 * chapter are thrown with the chapter's number, caught once and thrown again with the path in
 * front.
 */
#include "content/common/ChapterSources.h"

#include "content/common/FileInput.h"

#include <rapidjson/document.h>

#include <stdexcept>

namespace content {
namespace {

constexpr unsigned chaptersInTheStory = 20;
constexpr unsigned cluesPerChapter = 5;

std::string stringMember(const rapidjson::Value& object, const char* key, const std::string& where)
{
    // HasMember comes first because rapidjson's operator[] asserts on a missing key.
    if (!object.HasMember(key) || !object[key].IsString())
        throw std::runtime_error(where + " needs the text \"" + key + "\"");
    return object[key].GetString();
}

} // namespace

std::vector<Chapter> loadChapters(const std::filesystem::path& path)
{
    // Throws whenever it is called, so the code after a check can rely on the condition tested
    // there.
    auto fail = [&](const std::string& what) { throw std::runtime_error(path.string() + ": " + what); };
    rapidjson::Document d;
    d.Parse(readFile(path).c_str());
    if (d.HasParseError() || !d.IsObject() || !d.HasMember("chapters") || !d["chapters"].IsArray())
        fail("expected an object with a \"chapters\" list");
    const auto& list = d["chapters"];
    if (list.Size() != chaptersInTheStory)
        fail("expected " + std::to_string(chaptersInTheStory) + " chapters");
    std::vector<Chapter> chapters;
    // The checks above call fail outside this block, so their messages get the path once, not
    // twice.
    try {
        for (unsigned c = 0; c < list.Size(); ++c) {
            const auto& ch = list[c];
            std::string where = "chapter " + std::to_string(c);
            if (!ch.IsObject()) throw std::runtime_error(where + " is not an object");
            // The id must equal the position, so chapters[7].id is 7, and a gap, a duplicate or a
            // swap is rejected.
            if (!ch.HasMember("id") || !ch["id"].IsInt() || ch["id"].GetInt() != static_cast<int>(c))
                throw std::runtime_error(where + ": chapters are numbered 0, 1, 2, ... in order");
            Chapter chapter;
            chapter.id = static_cast<int>(c);
            chapter.title = stringMember(ch, "title", where);
            chapter.scene = stringMember(ch, "scene", where);
            chapter.note = stringMember(ch, "note", where);
            if (!ch.HasMember("clues") || !ch["clues"].IsArray() || ch["clues"].Size() != cluesPerChapter)
                throw std::runtime_error(where + " needs five clues");
            for (unsigned k = 0; k < cluesPerChapter; ++k) {
                if (!ch["clues"][k].IsString()) throw std::runtime_error(where + ": a clue is a name");
                chapter.clues[k] = ch["clues"][k].GetString();
            }
            // A missing story is accepted and leaves the vector empty; one that is present must be
            // well formed throughout.
            if (ch.HasMember("story")) {
                if (!ch["story"].IsArray())
                    throw std::runtime_error(where + ": the story is a list of panels");
                for (const auto& panel : ch["story"].GetArray()) {
                    if (!panel.IsObject()) throw std::runtime_error(where + ": a story panel is an object");
                    chapter.story.push_back({stringMember(panel, "art", where + "'s story panel"),
                                             stringMember(panel, "text", where + "'s story panel")});
                }
            }
            chapters.push_back(std::move(chapter));
        }
    } catch (const std::runtime_error& e) {
        fail(e.what());
    }
    return chapters;
}

} // namespace content
