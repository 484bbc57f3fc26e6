// Every picture a generated layout, particle file or the game names exists and decodes;
// atlas labels only use characters their character map holds; particle files load.
#include "AssetRoot.h"
#include "FilesNamedByTheGame.h"

#include "engine/platform/Image.h"
#include "engine/ui/ParticleSystem.h"

#include <rapidjson/document.h>

#include <map>
#include <set>

namespace diffcase::content_test {
namespace {

// Collects picture paths and atlas labels from a layout document.
struct LayoutScan {
    // A set, so a picture that many layouts share is decoded once.
    std::set<std::string> pictures;
    struct Label {
        std::string charMap, text;
        int itemWidth, itemHeight;
        char firstChar;
    };
    // A list, so each use of a map is kept with its own text and cell size.
    std::vector<Label> labels;

    // Walks the tree from a node down through its children. The keys cover the picture of an
    // image, the three states of a button and the map of an atlas label.
    void node(const rapidjson::Value& n)
    {
        for (const char* key : {"picture", "normal", "pressed", "disabled", "charMap"})
            if (n.HasMember(key) && n[key].IsString()) pictures.insert(n[key].GetString());
        // A node with a charMap must also have itemWidth, itemHeight and a firstChar that is not
        // empty, as these are read without a test; the text may be absent and then counts as
        // empty.
        if (n.HasMember("charMap"))
            labels.push_back({n["charMap"].GetString(), n.HasMember("text") ? n["text"].GetString() : "",
                              n["itemWidth"].GetInt(), n["itemHeight"].GetInt(),
                              n["firstChar"].GetString()[0]});
        if (n.HasMember("children"))
            for (const auto& c : n["children"].GetArray()) node(c);
    }
    void document(const rapidjson::Document& d)
    {
        node(d["root"]);
        // A timeline can swap pictures while it plays, and those paths stand in its keys, not in
        // the nodes. A layout without tracks has nothing more to collect.
        if (!d.HasMember("timeline") || !d["timeline"].HasMember("tracks")) return;
        for (const auto& t : d["timeline"]["tracks"].GetArray())
            if (std::string(t["property"].GetString()) == "picture")
                for (const auto& k : t["keys"].GetArray()) pictures.insert(k["value"].GetString());
    }
};

class AssetFilesTest : public GeneratedAssets {
protected:
    LayoutScan scanAllLayouts()
    {
        LayoutScan scan;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root() / "res")) {
            if (entry.path().extension() != ".csb") continue;
            // rfind with position 0 can match only at the start, so this skips file names that
            // begin with Scene_Map_.
            if (entry.path().filename().string().rfind("Scene_Map_", 0) == 0) continue;
            rapidjson::Document d;
            d.Parse(readFile(entry.path()).c_str());
            // An EXPECT with a separate test, because ASSERT cannot be used in a function that
            // returns a value. A layout that does not parse fails the test but the scan goes on
            // with the others.
            EXPECT_FALSE(d.HasParseError()) << entry.path();
            if (!d.HasParseError()) scan.document(d);
        }
        return scan;
    }
};

TEST_F(AssetFilesTest, EveryPictureOfTheLayoutsAndTheGameDecodes)
{
    // Brings together three sources of names, the layouts, the game's own list and the particle
    // files, before anything is decoded.
    LayoutScan scan = scanAllLayouts();
    std::set<std::string> all = scan.pictures;
    for (const std::string& p : picturesNamedByTheGame()) all.insert(p);
    for (const std::string& file : particleFiles()) {
        rapidjson::Document d;
        d.Parse(readFile(root() / file).c_str());
        ASSERT_FALSE(d.HasParseError()) << file;
        if (d.HasMember("texture")) all.insert(d["texture"].GetString());
    }
    // Guards against a scan that finds little or nothing, with which the loop below would pass
    // without testing much.
    EXPECT_GT(all.size(), 150u);
    for (const std::string& picture : all) {
        SCOPED_TRACE(picture);
        engine::Image image;
        ASSERT_TRUE(image.loadFile(picture));
        EXPECT_GT(image.width(), 0);
        EXPECT_GT(image.height(), 0);
    }
}

TEST_F(AssetFilesTest, AtlasLabelsUseOnlyCharactersOfTheirMap)
{
    // A label whose text falls outside its map draws blank cells: the game's formats
    // ("12/200", "01.45", "05/00") must all be covered by the map of the label.
    LayoutScan scan = scanAllLayouts();
    ASSERT_FALSE(scan.labels.empty());
    for (const auto& label : scan.labels) {
        SCOPED_TRACE(label.charMap + " \"" + label.text + "\"");
        engine::Image map;
        ASSERT_TRUE(map.loadFile(label.charMap));
        // The number of whole cells, columns times rows. The remainder check below makes sure that
        // the columns divide the width exactly.
        int cells = (map.width() / label.itemWidth) * (map.height() / label.itemHeight);
        EXPECT_EQ(map.width() % label.itemWidth, 0);
        // Every label holds digits, and its formats use '/', ':' or '.' as separators.
        for (char ch : std::string("0123456789/.") + label.text) {
            // A character's cell is its distance from the map's first character. With '.' first,
            // '.' is cell 0, '/' is 1, '0' is 2 and '9' is 11, so such a map needs at least twelve
            // cells. The casts keep characters above 127 from turning negative.
            int cell = static_cast<unsigned char>(ch) - static_cast<unsigned char>(label.firstChar);
            EXPECT_TRUE(cell >= 0 && cell < cells) << "'" << ch << "' is not in the map";
        }
    }
}

// The pixels of one character's cell in a character map.
std::vector<uint8_t> cellOf(const engine::Image& map, int itemWidth, char firstChar, char ch)
{
    // Takes the map as a single row of cells, each as high as the picture. The character must lie
    // within the map, since the column is not checked here.
    const int column = static_cast<unsigned char>(ch) - static_cast<unsigned char>(firstChar);
    std::vector<uint8_t> out;
    for (int y = 0; y < map.height(); ++y)
        for (int x = column * itemWidth; x < (column + 1) * itemWidth; ++x)
            for (int k = 0; k < 4; ++k) out.push_back(map.pixels()[(size_t(y) * map.width() + x) * 4 + k]);
    return out;
}

// Every atlas label of the generated layouts, by node name.
void collectLabels(const rapidjson::Value& n, std::multimap<std::string, const rapidjson::Value*>& out)
{
    // Stores pointers into the document, so the documents must outlive the collected labels.
    if (n.HasMember("charMap") && n.HasMember("name")) out.emplace(n["name"].GetString(), &n);
    if (n.HasMember("children"))
        for (const auto& c : n["children"].GetArray()) collectLabels(c, out);
}

TEST_F(AssetFilesTest, CountdownsShowAColonAndTheFoundCounterItsSlash)
{
    // The level clock writes "02.00" and the life countdown "05/00"; their maps
    // draw that separator as a colon. The found counter's "0/5" keeps a slash.
    struct Want {
        std::string label;
        char separator;
        bool colon;
        size_t atLeast; // layouts holding the label
    };
    // AtlasLabel_Time and AtlasLabel_time differ only in their capital letter but are separate
    // labels: the first writes its separator as '.', the second as '/'. Both '/' rows use the same
    // character, yet one map must draw it as a colon and the other must not.
    const std::vector<Want> wants = {{"AtlasLabel_Time", '.', true, 1},
                                     {"AtlasLabel_Time_Red", '.', true, 1},
                                     {"AtlasLabel_Time_Red_Up", '.', true, 1},
                                     {"AtlasLabel_time", '/', true, 5},
                                     {"AtlasLabel_task_num", '/', false, 1}};
    std::vector<rapidjson::Document> documents;
    std::multimap<std::string, const rapidjson::Value*> labels;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root() / "res")) {
        if (entry.path().extension() != ".csb") continue;
        documents.emplace_back();
        documents.back().Parse(readFile(entry.path()).c_str());
        ASSERT_FALSE(documents.back().HasParseError()) << entry.path();
    }
    // Done only after all files are parsed, because the vector moves its documents when it grows
    // and the labels point into them.
    for (const auto& d : documents) collectLabels(d["root"], labels);
    for (const Want& want : wants) {
        SCOPED_TRACE(want.label);
        // Needed because the loop below does nothing for a name that no layout holds, and a
        // renamed label would then pass.
        EXPECT_GE(labels.count(want.label), want.atLeast);
        auto [from, to] = labels.equal_range(want.label);
        for (auto it = from; it != to; ++it) {
            const rapidjson::Value& label = *it->second;
            SCOPED_TRACE(label["charMap"].GetString());
            engine::Image map;
            ASSERT_TRUE(map.loadFile(label["charMap"].GetString()));
            const int width = label["itemWidth"].GetInt();
            const char first = label["firstChar"].GetString()[0];
            const auto separator = cellOf(map, width, first, want.separator);
            // Compares the separator's cell with the map's own ':' cell pixel by pixel: equal
            // means that the label shows a colon. For the found counter the two must differ.
            EXPECT_EQ(separator == cellOf(map, width, first, ':'), want.colon);
            EXPECT_NE(separator, cellOf(map, width, first, '0')) << "the cell is drawn";
        }
    }
}

TEST_F(AssetFilesTest, SoundSwitchPicturesHaveTheSameSize)
{
    // The settings buttons swap between them at run time.
    engine::Image on, off;
    ASSERT_TRUE(on.loadFile("res/df_common/btsoundon.png"));
    ASSERT_TRUE(off.loadFile("res/df_common/btsoundoff.png"));
    EXPECT_EQ(on.width(), off.width());
    EXPECT_EQ(on.height(), off.height());
}

TEST_F(AssetFilesTest, ParticleFilesLoadAndTheOneShotBurstsFinish)
{
    for (const std::string& file : particleFiles()) {
        SCOPED_TRACE(file);
        // Loading is tried for every particle file, and the last log line is shown when one fails.
        // The finite duration is asked only of the two bursts below.
        auto system = engine::ParticleSystem::create(file);
        ASSERT_TRUE(system) << lastLog();
    }
    // The landing burst and the claim confetti are placed once and must end by themselves.
    for (const char* file : {"res/lizi_find/getgood.plist", "res/lizi/linquwancheng.plist"}) {
        SCOPED_TRACE(file);
        auto system = engine::ParticleSystem::create(file);
        ASSERT_TRUE(system);
        EXPECT_GT(system->getConfig().duration, 0);
    }
}

TEST_F(AssetFilesTest, PromotionSampleDocumentHasTheCatalogueShape)
{
    rapidjson::Document d;
    d.Parse(readFile(root() / "promo/config_1001.json").c_str());
    ASSERT_FALSE(d.HasParseError());
    ASSERT_TRUE(d.IsArray());
    // The first four entries come before the apps, so five is the least that still holds one app
    // to test.
    ASSERT_GE(d.Size(), 5u);
    ASSERT_EQ(d[1].Size(), 6u); // version and five switches
    ASSERT_EQ(d[2].Size(), 6u);
    ASSERT_EQ(d[3].Size(), 6u);
    for (rapidjson::SizeType i = 4; i < d.Size(); ++i) {
        const auto& app = d[i];
        ASSERT_TRUE(app.IsArray() && app.Size() == 6) << i;
        // The app's number names its two pictures: 7 would need icon_7.png and full_7.png.
        std::string id = std::to_string(app[0].GetInt());
        for (const char* stem : {"icon_", "full_"}) {
            std::string bytes = readFile(root() / "promo" / (stem + id + ".png"));
            engine::Image image;
            EXPECT_TRUE(image.decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
                << stem << id;
        }
    }
}

} // namespace
} // namespace diffcase::content_test
