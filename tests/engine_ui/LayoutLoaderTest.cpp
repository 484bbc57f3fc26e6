/*
 * Layout documents are loaded from inline JSON and from files on disk, and the node trees,
 * timelines and error texts that come back are checked. A good document is examined by searching
 * its tree by name or tag and reading the properties back. A bad one must give no tree at all, and
 * its error must name the file and the path to the node at fault; that error is both kept in
 * lastError() and logged. Further tests bound the work one document can cause, through loops
 * between files, deep nesting and multiplying instances. The final test covers instanced files and
 * their timelines.
 */
#include "UiFixture.h"

#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodeSearch.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProjectNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAtlas.h"

using namespace engine;

TEST_F(UiTest, SearchFindsANodeThreeLevelsDownAndTheFirstOfTwoEqualNames)
{
    RefPtr<Node> root = LayoutLoader::loadNode("ui_test/Scene_Search.csb");
    ASSERT_TRUE(root) << LayoutLoader::lastError();

    Node* deep = findNodeByName(root, "Sprite_deep");
    ASSERT_NE(deep, nullptr);
    // The tag and the parent's name show that this is the intended node and not just another one
    // with the same name.
    EXPECT_EQ(deep->getTag(), 31);
    EXPECT_EQ(deep->getParent()->getName(), "Node_B");
    EXPECT_EQ(deep->getPosition(), Vec2(5, 6));

    // Depth-first: the twin inside Node_A comes before the root's own twin.
    Node* twin = findNodeByName(root, "Sprite_twin");
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->getTag(), 1);

    // The search includes the node it starts from, so a root can be found by its own name.
    EXPECT_EQ(findNodeByName(root, "Scene_Search"), root.get());
    // The second twin is hidden from a search by name but can still be reached by its tag.
    EXPECT_EQ(findNodeByTag(root, 2)->getName(), "Sprite_twin");
    EXPECT_EQ(findNodeByName(root, "Nothing"), nullptr);
    EXPECT_NE(findNodeByName<Button>(root, "Button_0"), nullptr);
    // The typed search gives null when the name exists but the node is of another type, so callers
    // must check the result even for names they know are there.
    EXPECT_EQ(findNodeByName<Button>(root, "Sprite_deep"), nullptr);
}

TEST_F(UiTest, CommonPropertiesAndPerTypeDefaultsAreApplied)
{
    Layout layout = LayoutLoader::loadFromString(R"({
      "version": 1,
      "root": { "type": "Node", "children": [
        { "type": "Node", "name": "n", "tag": 4, "position": [10, 20], "anchor": [0.25, 0.75],
          "size": [30, 40], "scale": [2, 3], "rotation": 45, "visible": false, "z": 7,
          "color": [10, 20, 30], "opacity": 128 },
        { "type": "Sprite", "name": "s", "picture": "res/ui/pic_a.png", "scale": 0.5, "size": [999, 999] },
        { "type": "Panel", "name": "p", "size": [100, 50], "backgroundColor": [0, 0, 0],
          "backgroundOpacity": 160, "clip": true, "touchEnabled": true },
        { "type": "ImageView", "name": "i", "picture": "res/ui/pic_a.png", "size": [5, 5] },
        { "type": "ImageView", "name": "i2", "picture": "res/ui/pic_a.png", "size": [5, 6], "stretch": true },
        { "type": "Button", "name": "b", "normal": "res/ui/button_normal.png", "bright": false,
          "scaleChildrenOnPress": true },
        { "type": "TextAtlas", "name": "t", "charMap": "res/ui/digits.png", "itemWidth": 10,
          "itemHeight": 16, "firstChar": "/", "text": "12/200" },
        { "type": "LoadingBar", "name": "l", "picture": "res/ui/bar.png", "percent": 40,
          "direction": "rightToLeft" },
        { "type": "ScrollView", "name": "sv", "size": [100, 100], "innerSize": [100, 300],
          "children": [ { "type": "Node", "name": "item", "position": [0, 250] } ] }
      ] } })",
                                                 "inline.csb");
    // Fatal, because the checks below follow the found nodes without testing for null.
    ASSERT_TRUE(layout) << LayoutLoader::lastError();
    Node* root = layout.root;

    Node* n = findNodeByName(root, "n");
    EXPECT_EQ(n->getTag(), 4);
    EXPECT_EQ(n->getPosition(), Vec2(10, 20));
    EXPECT_EQ(n->getAnchorPoint(), Vec2(0.25f, 0.75f));
    EXPECT_EQ(n->getContentSize(), Size(30, 40));
    EXPECT_EQ(n->getScaleX(), 2);
    EXPECT_EQ(n->getScaleY(), 3);
    EXPECT_EQ(n->getRotation(), 45);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getLocalZOrder(), 7);
    EXPECT_EQ(n->getColor(), (Color3B{10, 20, 30}));
    EXPECT_EQ(n->getOpacity(), 128);

    Node* s = findNodeByName(root, "s");
    // The document gives no anchor for the sprite or the panel, so these are the defaults of their
    // types: the centre for a sprite, the lower-left corner for a panel.
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The document asks for 999 x 999, which is accepted without an error but has no effect on a
    // sprite.
    EXPECT_EQ(s->getContentSize(), Size(50, 30)) << "a sprite keeps its picture's size";
    // A single number for "scale" sets both axes, where node "n" gives them as a pair.
    EXPECT_EQ(s->getScaleY(), 0.5f);

    auto* p = findNodeByName<Panel>(root, "p");
    EXPECT_EQ(p->getAnchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(p->isClippingEnabled());
    EXPECT_EQ(p->getBackgroundOpacity(), 160);
    EXPECT_TRUE(p->isTouchEnabled());

    // "size" counts for an ImageView only together with "stretch". Without it the picture's 50 x
    // 30 stays, though the document says 5 x 5.
    EXPECT_EQ(findNodeByName(root, "i")->getContentSize(), Size(50, 30));
    EXPECT_EQ(findNodeByName(root, "i2")->getContentSize(), Size(5, 6));

    auto* b = findNodeByName<Button>(root, "b");
    EXPECT_FALSE(b->isBright());
    // "bright": false leaves the touch flag as it was; the two are stored separately.
    EXPECT_TRUE(b->isTouchEnabled());
    EXPECT_TRUE(b->isScaleChildrenOnPress());
    // With no "size" given, the button takes that of its normal picture.
    EXPECT_EQ(b->getContentSize(), Size(100, 40));

    auto* t = findNodeByName<TextAtlas>(root, "t");
    EXPECT_EQ(t->getString(), "12/200");
    // Six characters at 10 units each, one cell high.
    EXPECT_EQ(t->getContentSize(), Size(60, 16));

    auto* l = findNodeByName<LoadingBar>(root, "l");
    EXPECT_EQ(l->getPercent(), 40);
    EXPECT_EQ(l->getDirection(), LoadingBar::Direction::RightToLeft);
    EXPECT_EQ(l->getContentSize(), Size(200, 20));

    // The content's top edge starts at the window's top edge.
    auto* sv = findNodeByName<ScrollView>(root, "sv");
    // Offsets count from the lower-left corner, so showing the top of a 300 high content in a 100
    // high window needs 100 - 300 = -200.
    EXPECT_EQ(sv->getContentOffset(), Vec2(0, -200));
    // The scroll offset is part of the child's position: 250 from the document plus -200 gives 50.
    // Code that reads an item's position gets the scrolled value.
    EXPECT_EQ(findNodeByName(root, "item")->getPosition(), Vec2(0, 50));
}

// One document that must be refused, with the part of the error that tells its cause. The label
// also becomes the name of the test, so it has to be unique and made of letters and digits.
struct BrokenCase {
    const char* label;
    const char* text;
    const char* expected; // part of the error, after the file name
};

// Joins the engine fixture with a parameter, so each broken document runs as its own test with a
// fresh SetUp.
class BrokenLayout : public UiTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenLayout, LoadsNothingAndNamesTheFileAndTheNode)
{
    const BrokenCase& c = GetParam();
    Layout layout = LayoutLoader::loadFromString(c.text, "Scene_Bad.csb");
    // Neither half may survive a failure: a fault in the timeline also discards the node tree that
    // goes with it.
    EXPECT_FALSE(layout.root);
    EXPECT_FALSE(layout.timeline);
    const std::string& error = LayoutLoader::lastError();
    // rfind with start position 0 can match only at the very beginning, so this tests for a
    // prefix.
    EXPECT_EQ(error.rfind("layout Scene_Bad.csb: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // Compares the whole error text, so the log and lastError() cannot drift apart.
    EXPECT_TRUE(logged(error)) << "the error is logged";
}

// In the expected paths a node goes by its name, or by "#" and its index among its siblings when
// it has none, as in "root/#0". The top node is called "root" even if it has a name, which is why
// the ProjectNode named "P" is reported as "root". Some cases sit right on a limit: 256 is one
// above the highest colour channel, frame 11 is one past a length of 10, and two keys on frame 5
// fail because equal frames do not increase. 1e300 is valid JSON but too large for a float.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLayout,
    ::testing::Values(
        BrokenCase{"BadJson", R"({"version": 1, "root": {"type": "Node",)", "bad JSON at line 1"},
        BrokenCase{"NotAnObject", "[1, 2]", "expected an object"},
        BrokenCase{"WrongVersion", R"({"version": 2, "root": {"type": "Node"}})", "\"version\" is 2"},
        BrokenCase{"NoRoot", R"({"version": 1})", "missing \"root\""},
        BrokenCase{"UnknownType",
                   R"({"version": 1, "root": {"type": "Node", "children": [
                        {"type": "Node", "name": "Node_top", "children": [
                          {"type": "Label", "name": "Label_x"}]}]}})",
                   "root/Node_top/Label_x: unknown node type \"Label\""},
        BrokenCase{"MissingPicture",
                   R"({"version": 1, "root": {"type": "Node", "children": [
                        {"type": "Sprite", "picture": "res/ui/none.png"}]}})",
                   "root/#0: picture \"res/ui/none.png\" not found"},
        BrokenCase{"NotAPicture",
                   R"({"version": 1, "root": {"type": "ImageView", "picture": "res/ui/not_a_picture.png"}})",
                   "root: picture \"res/ui/not_a_picture.png\" not found or not a PNG"},
        BrokenCase{"UnknownKey", R"({"version": 1, "root": {"type": "Node", "positon": [1, 2]}})",
                   "root: unknown key \"positon\""},
        BrokenCase{"WrongValueType", R"({"version": 1, "root": {"type": "Node", "visible": 1}})",
                   "\"visible\" must be true or false"},
        BrokenCase{"OpacityOutOfRange", R"({"version": 1, "root": {"type": "Node", "opacity": 300}})",
                   "\"opacity\" is 300, outside 0..255"},
        BrokenCase{"ColorNeedsThree", R"({"version": 1, "root": {"type": "Node", "color": [1, 2]}})",
                   "\"color\" must be [r, g, b]"},
        BrokenCase{"ColorChannelOutOfRange",
                   R"({"version": 1, "root": {"type": "Node", "color": [1, 2, 256]}})",
                   "\"color\" must be [r, g, b] with integers 0..255"},
        BrokenCase{"HugeNumber", R"({"version": 1, "root": {"type": "Node", "position": [1e300, 0]}})",
                   "\"position\" must be an array of 2 numbers"},
        BrokenCase{"PageViewWithoutSize", R"({"version": 1, "root": {"type": "PageView"}})",
                   "a PageView needs \"size\""},
        BrokenCase{"FirstCharTooLong",
                   R"({"version": 1, "root": {"type": "TextAtlas", "charMap": "res/ui/digits.png",
                       "itemWidth": 10, "itemHeight": 16, "firstChar": "01"}})",
                   "\"firstChar\" must be one character"},
        BrokenCase{"MissingParticleFile",
                   R"({"version": 1, "root": {"type": "ParticleSystem", "file": "res/lizi/none.plist"}})",
                   "root: particle file \"res/lizi/none.plist\": file not found"},
        BrokenCase{"BrokenParticleFile",
                   R"({"version": 1, "root": {"type": "Node", "children": [
                        {"type": "ParticleSystem", "name": "Particle_x", "file": "res/lizi/broken.plist"}]}})",
                   "root/Particle_x: particle file \"res/lizi/broken.plist\": unknown key \"sped\""},
        BrokenCase{"MissingProjectFile",
                   R"({"version": 1, "root": {"type": "ProjectNode", "name": "P", "file": "none.csb"}})",
                   "root: in none.csb: file not found"},
        BrokenCase{"TrackWithUnknownProperty",
                   R"({"version": 1, "root": {"type": "Node"}, "timeline": {"length": 10, "tracks": [
                        {"target": "", "property": "skew", "keys": [{"frame": 0, "value": 1}]}]}})",
                   "timeline/tracks[0]: unknown track property \"skew\""},
        BrokenCase{"KeysOutOfOrder",
                   R"({"version": 1, "root": {"type": "Node"}, "timeline": {"length": 10, "tracks": [
                        {"target": "", "property": "rotation",
                         "keys": [{"frame": 5, "value": 1}, {"frame": 5, "value": 2}]}]}})",
                   "timeline/tracks[0]/keys[1]: key frames must increase strictly"},
        BrokenCase{"KeyBeyondLength",
                   R"({"version": 1, "root": {"type": "Node"}, "timeline": {"length": 10, "tracks": [
                        {"target": "", "property": "rotation", "keys": [{"frame": 11, "value": 1}]}]}})",
                   "\"frame\" is 11, outside 0..10"},
        BrokenCase{"UnknownEasing",
                   R"({"version": 1, "root": {"type": "Node"}, "timeline": {"length": 10, "tracks": [
                        {"target": "", "property": "rotation",
                         "keys": [{"frame": 0, "value": 1, "ease": "wobble"}]}]}})",
                   "unknown easing \"wobble\""},
        BrokenCase{"MissingTimelinePicture",
                   R"({"version": 1, "root": {"type": "Node"}, "timeline": {"length": 10, "tracks": [
                        {"target": "", "property": "picture", "keys": [{"frame": 0, "value": "res/x.png"}]}]}})",
                   "picture \"res/x.png\" not found"}),
    [](const ::testing::TestParamInfo<BrokenCase>& testInfo) { return std::string(testInfo.param.label); });

TEST_F(UiTest, ABrokenFileOnDiskNamesTheFileAndTheNodePath)
{
    // The path has the same form as for inline text, with the file name as it was passed to
    // loadNode().
    EXPECT_FALSE(LayoutLoader::loadNode("ui_test/Broken_MissingPicture.csb"));
    EXPECT_TRUE(logged("layout ui_test/Broken_MissingPicture.csb: root/Node_Ui_Top/Button_2: picture "
                       "\"res/ui/no_such_button.png\" not found"));

    EXPECT_FALSE(LayoutLoader::loadNode("ui_test/No_Such_File.csb"));
    EXPECT_TRUE(logged("layout ui_test/No_Such_File.csb: file not found"));

    // A good file loads after a bad one, and the error is cleared.
    EXPECT_TRUE(LayoutLoader::loadNode("ui_test/Scene_Search.csb"));
    // A successful load empties the error, so the text describes the latest load and not an
    // earlier failure.
    EXPECT_EQ(LayoutLoader::lastError(), "");
}

TEST_F(UiTest, FilesThatInstanceEachOtherAreRejected)
{
    // Files that lead back to each other would be expanded without end, so the loader has to
    // notice that a file is already being loaded further up. The error names the file that closes
    // the loop.
    EXPECT_FALSE(LayoutLoader::loadNode("ui_test/Loop_A.csb"));
    EXPECT_NE(LayoutLoader::lastError().find("\"ui_test/Loop_A.csb\" instances itself"), std::string::npos)
        << LayoutLoader::lastError();
}

TEST_F(UiTest, DeeplyNestedInputIsAnErrorNotACrash)
{
    std::string nodes;
    // Each round opens one node inside the last. The second loop closes all 200 again, so the text
    // is valid JSON and only its depth can be the reason for refusing it.
    for (int i = 0; i < 200; ++i) nodes += R"({"type": "Node", "children": [)";
    nodes += R"({"type": "Node"})";
    for (int i = 0; i < 200; ++i) nodes += "]}";
    EXPECT_FALSE(LayoutLoader::loadFromString(R"({"version": 1, "root": )" + nodes + "}", "deep.csb"));
    EXPECT_NE(LayoutLoader::lastError().find("nodes nested too deeply"), std::string::npos);

    // These brackets are never closed and go far deeper than the nodes above, so this input tries
    // the JSON parser before any node is built. The result must be an ordinary failure and not an
    // exhausted stack.
    std::string arrays(100000, '[');
    EXPECT_FALSE(LayoutLoader::loadFromString(arrays, "arrays.csb"));
}

namespace {

// Counts the given node and everything below it, so a leaf gives 1. The argument must not be null.
size_t countNodes(const Node* node)
{
    size_t n = 1;
    for (const auto& child : node->getChildren()) n += countNodes(child.get());
    return n;
}

// A root holding `children` plain nodes: `children + 1` nodes in all.
std::string flatDocument(int children)
{
    std::string text = R"({"version": 1, "root": {"type": "Node", "children": [)";
    // The comma goes in front of each child but the first, since JSON allows none at the end of a
    // list.
    for (int i = 0; i < children; ++i) text += i ? R"(,{"type": "Node"})" : R"({"type": "Node"})";
    return text + "]}}";
}

} // namespace

TEST_F(UiTest, InstancesThatMultiplyAreCappedAtTheDocumentsNodeBound)
{
    // Multiply_N instances Multiply_N+1 forty times; Multiply_5 is a root and one leaf.
    // Each instance counts its ProjectNode and the instanced file's nodes again.
    struct Case {
        const char* file;
        bool loads;
    };
    // Counted with the instanced roots, Multiply_5 has 2 nodes, Multiply_4 has 1 + 40 * (1 + 2) =
    // 121 and Multiply_3 has 1 + 40 * (1 + 121) = 4881, all within the bound. Multiply_2 would
    // need 1 + 40 * (1 + 4881) = 195281 and is refused.
    for (const Case& c : {Case{"ui_test/Multiply_4.csb", true}, Case{"ui_test/Multiply_3.csb", true},
                          Case{"ui_test/Multiply_2.csb", false}, Case{"ui_test/Multiply_1.csb", false}}) {
        SCOPED_TRACE(c.file);
        // Cleared for each file, so the count of log lines below belongs to this load alone.
        logLines.clear();
        RefPtr<Node> root = LayoutLoader::loadNode(c.file);
        EXPECT_EQ(bool(root), c.loads) << LayoutLoader::lastError();
        if (c.loads) {
            // The finished tree can be smaller than the number counted against the bound, because
            // a ProjectNode takes over the children of an instanced root but not the root itself.
            EXPECT_LE(countNodes(root.get()), size_t(LayoutLoader::kMaxNodes));
            continue;
        }
        // The bound is passed inside nested files, yet the failure must be logged once and under
        // the name of the outermost file, not once per level. The check is fatal because the next
        // lines read the first entry.
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_EQ(logLines[0].rfind(std::string("layout ") + c.file + ": ", 0), 0u) << logLines[0];
        EXPECT_NE(logLines[0].find("the document expands to more than 10000 nodes"), std::string::npos)
            << logLines[0];
    }
    // In the built tree the instanced roots are gone, so an instance of Multiply_5 adds its
    // ProjectNode and one leaf, which is 2. Multiply_4 then has 81 nodes and Multiply_3 has 1 + 40
    // * 81 = 3241.
    EXPECT_EQ(countNodes(LayoutLoader::loadNode("ui_test/Multiply_3.csb").get()), 1u + 40 * (1 + 40 * 2));

    // The bound itself is allowed; one node more is not.
    EXPECT_TRUE(LayoutLoader::loadFromString(flatDocument(LayoutLoader::kMaxNodes - 1), "flat.csb"))
        << LayoutLoader::lastError();
    // The root is counted first, so child #9998 is node 10000 and still fits. Child #9999 is the
    // first one too many, and the error points at it.
    EXPECT_FALSE(LayoutLoader::loadFromString(flatDocument(LayoutLoader::kMaxNodes), "flat.csb"));
    EXPECT_EQ(LayoutLoader::lastError(), "layout flat.csb: root/#9999: the document expands to more than "
                                         "10000 nodes (instanced files included)");
}

TEST_F(UiTest, ProjectNodeTakesTheInstancedRootsChildrenAndTimeline)
{
    RefPtr<Node> root = LayoutLoader::loadNode("ui_test/Scene_WithProject.csb");
    ASSERT_TRUE(root) << LayoutLoader::lastError();
    auto* eff = findNodeByName<ProjectNode>(root, "ProjectNode_eff");
    ASSERT_NE(eff, nullptr);
    // Position and scale come from the ProjectNode's entry in the scene, while the size and the
    // children come from the instanced file.
    EXPECT_EQ(eff->getPosition(), Vec2(300, 400)) << "its own properties win";
    EXPECT_EQ(eff->getScale(), 2);
    EXPECT_EQ(eff->getContentSize(), Size(120, 80)) << "the instanced root's size";
    ASSERT_EQ(eff->getChildrenCount(), 2u);
    // The fatal count check above makes it valid to read index 0 here.
    EXPECT_EQ(eff->getChildren()[0]->getName(), "Sprite_back") << "z-orders kept";
    ASSERT_NE(eff->getTimeline(), nullptr);
    EXPECT_EQ(eff->getTimeline()->getEndFrame(), 30);
    // The timeline is attached but not running. It moves nothing until it is played or the
    // document asks for autoPlay.
    EXPECT_EQ(eff->getNumberOfRunningActions(), 0u) << "not played unless asked";

    // The game plays the effect file's own timeline on the ProjectNode.
    RefPtr<Timeline> timeline = LayoutLoader::loadTimeline("ui_test/Node_Effect.csb");
    ASSERT_TRUE(timeline);
    scene->addChild(root);
    // The tracks look for their targets below the node that the action runs on, so the timeline
    // has to be attached before a frame is set and the bound tracks are counted.
    eff->runAction(timeline);
    // Jumping to a frame applies its values at once, without a step of the clock. Frame 15 is
    // halfway through the 30, and the ring's scale there is 1.5.
    timeline->gotoFrameAndPause(15);
    EXPECT_EQ(timeline->boundTrackCount(), 2u);
    EXPECT_FLOAT_EQ(eff->getChildByName("Sprite_ring")->getScale(), 1.5f);

    auto* autoPlayed = findNodeByName<ProjectNode>(root, "ProjectNode_auto");
    ASSERT_NE(autoPlayed->getTimeline(), nullptr);
    EXPECT_TRUE(autoPlayed->getTimeline()->isPlaying());
    // More steps than the 30 frames need, so a timeline that looped would have started again. This
    // one stops on its last frame and keeps the values it reached there, with the ring faded out.
    steps(40);
    EXPECT_EQ(autoPlayed->getTimeline()->getCurrentFrame(), 30);
    EXPECT_FALSE(autoPlayed->getTimeline()->isPlaying()) << "played once";
    EXPECT_EQ(autoPlayed->getChildByName("Sprite_ring")->getOpacity(), 0);
}
