// The complete example of docs/layout-format.md is what content generators
// copy from, so it must load as documented.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeSearch.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProjectNode.h"
#include "engine/ui/TextAtlas.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string and no error, so callers have to check for
// that.
std::string readText(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first ```json block after the first line that contains `marker`.
std::string jsonBlockAfter(const std::string& doc, const std::string& marker)
{
    size_t at = doc.find(marker);
    if (at == std::string::npos) return {};
    // The search starts at the marker, so JSON blocks earlier in the document are passed over. A
    // missing marker or block gives an empty string.
    size_t open = doc.find("```json\n", at);
    if (open == std::string::npos) return {};
    // Skips the 8 characters of the opening fence, its line break included, so the text starts at
    // the JSON itself.
    open += 8;
    size_t close = doc.find("\n```", open);
    return doc.substr(open, close - open);
}

void writeText(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before anything reads it.
    std::ofstream(path) << text;
}

} // namespace

// Writes the document's effect and particle examples into a temporary directory and adds it to the
// search path, so the files that the scene example refers to can be found by name. The scene
// itself stays in memory.
class DocumentedExample : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/diffcase-ui-doc-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        std::string doc = readText(fs::path(DIFFCASE_TEST_DATA) / ".." / ".." / "docs" / "layout-format.md");
        // Stops here if the document was not read; the three checks below then point at a marker
        // or JSON block that is missing.
        ASSERT_FALSE(doc.empty());
        scene_ = jsonBlockAfter(doc, "`res/Scene_Example.csb`");
        std::string effect = jsonBlockAfter(doc, "`Node_fail_eff.csb`, the instanced effect");
        std::string particles = jsonBlockAfter(doc, "## Particle files");
        ASSERT_FALSE(scene_.empty());
        ASSERT_FALSE(effect.empty());
        ASSERT_FALSE(particles.empty());
        writeText(dir / "Node_fail_eff.csb", effect);
        writeText(dir / "res" / "lizi" / "stars.plist", particles);
        FileUtils::getInstance().addSearchPath(dir.string() + "/", true);
    }
    void TearDown() override
    {
        // The fixture is taken down first, while the directory with its files still exists.
        UiTest::TearDown();
        fs::remove_all(dir);
    }

    fs::path dir;
    std::string scene_;
};

TEST_F(DocumentedExample, LoadsWithEveryNodeTypeAndItsTimeline)
{
    Layout layout = LayoutLoader::loadFromString(scene_, "Scene_Example.csb");
    ASSERT_TRUE(layout) << LayoutLoader::lastError();
    Node* root = layout.root;

    auto* label = findNodeByName<TextAtlas>(root, "AtlasLabel_Lv");
    ASSERT_NE(label, nullptr);
    // The width is six characters of 28 units each, so the size depends on the text as well as on
    // the cell.
    EXPECT_EQ(label->getContentSize(), Size(6 * 28, 40));
    EXPECT_FALSE(findNodeByName<Button>(root, "Button_0")->isBright());
    auto* pages = findNodeByName<PageView>(root, "PageView_map");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getPageCount(), 2u);
    EXPECT_EQ(findNodeByName(root, "Panel_2")->getPositionX(), 720);
    EXPECT_NE(findNodeByName<ParticleSystem>(root, "Particle_star"), nullptr);
    auto* eff = findNodeByName<ProjectNode>(root, "ProjectNode_eff");
    ASSERT_NE(eff, nullptr);
    EXPECT_NE(eff->getChildByName("Sprite_ring"), nullptr);
    EXPECT_TRUE(eff->getTimeline()->isPlaying()) << "autoPlay";

    ASSERT_TRUE(layout.timeline);
    std::vector<std::string> events;
    // Set before play(), so an event on an early frame is not missed. The list is captured by
    // reference and outlives the steps below.
    layout.timeline->setFrameEventCallback([&](const FrameEvent& e) { events.push_back(e.name); });
    scene->addChild(root);
    root->runAction(layout.timeline);
    layout.timeline->play(0, false);
    // A track whose target name matches no node would lower this count, which catches a misspelt
    // target in the document.
    EXPECT_EQ(layout.timeline->boundTrackCount(), 6u) << "every track finds its node";
    // Enough steps to pass the picture key at frame 30, so the checks below see the state that the
    // timeline left behind and not the loaded one.
    steps(45);
    EXPECT_EQ(events, std::vector<std::string>{"particeopen"});
    EXPECT_TRUE(findNodeByName(root, "Sprite_red")->isVisible());
    EXPECT_EQ(findNodeByName(root, "Image_pic")->getContentSize(), Size(180, 140))
        << "picture key at frame 30";
    EXPECT_EQ(root->getPosition(), Vec2(0, 10));
}
