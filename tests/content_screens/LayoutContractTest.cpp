// Every layout the game names loads with the engine's loader and holds the nodes its screen
// looks up, of the right kind under the right parent, with the timeline the screen plays.
#include "AssetRoot.h"
#include "GameLayouts.h"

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

#include <algorithm>
#include <cmath>

namespace diffcase::content_test {
namespace {

using namespace engine;

// The casts accept derived classes too, so a node passes when it can be used as the wanted kind,
// not only when it is exactly that type. A null pointer fails every kind but Node, so callers
// check for null first.
bool isKind(Node* n, Kind k)
{
    switch (k) {
    case Kind::Node: return true; // a group: any node will do
    case Kind::Sprite: return dynamic_cast<Sprite*>(n) != nullptr;
    case Kind::Panel: return dynamic_cast<Panel*>(n) != nullptr;
    case Kind::ImageView: return dynamic_cast<ImageView*>(n) != nullptr;
    case Kind::Button: return dynamic_cast<Button*>(n) != nullptr;
    case Kind::TextAtlas: return dynamic_cast<TextAtlas*>(n) != nullptr;
    case Kind::LoadingBar: return dynamic_cast<LoadingBar*>(n) != nullptr;
    case Kind::PageView: return dynamic_cast<PageView*>(n) != nullptr;
    case Kind::ScrollView: return dynamic_cast<ScrollView*>(n) != nullptr;
    case Kind::ProjectNode: return dynamic_cast<ProjectNode*>(n) != nullptr;
    }
    // A kind without a case above ends here and fails the check instead of passing unseen.
    return false;
}

// The value a track shows at a key, as text, to compare the two ends of a loop.
std::string keyValue(const TimelineTrack& track, const TimelineKey& k)
{
    switch (track.property) {
    case TrackProperty::Visible: return k.visible ? "shown" : "hidden";
    case TrackProperty::Picture: return k.picture;
    default: {
        // Numbers are compared in hundredths, so tiny float differences do not count: 0.499 and
        // 0.501 both become 50. All components of the value are joined into the text.
        std::string s;
        for (float v : k.value) s += std::to_string(std::lround(v * 100)) + " ";
        return s;
    }
    }
}

// A looping track ends where it starts; a turn ends a whole number of turns on.
bool loopsSmoothly(const TimelineTrack& track)
{
    // The track must have at least one key. With a single key, first and last are the same and the
    // loop passes.
    const TimelineKey& first = track.keys.front();
    const TimelineKey& last = track.keys.back();
    // Angles that differ by full turns look the same, so 0 to 720 passes as two turns, while 0 to
    // 350 is 0.97 turns and fails. The tolerance of 1e-4 turns is about 0.04 degrees.
    if (track.property == TrackProperty::Rotation) {
        double turns = (last.value[0] - first.value[0]) / 360.0;
        return std::abs(turns - std::round(turns)) < 1e-4;
    }
    return keyValue(track, first) == keyValue(track, last);
}

// Adds nothing to the fixture but gives these tests a suite name of their own. Each test gets
// freshly set up assets and a new scene from it.
class LayoutContractTest : public GeneratedAssets {};

// The ASSERT checks guard what the next lines use and end the whole test, so layouts later in the
// list are then not looked at. The EXPECT checks only record a failure and go on.
TEST_F(LayoutContractTest, EveryNamedLayoutLoadsAndHoldsWhatItsScreenLooksUp)
{
    for (const GameLayout& c : gameLayouts()) {
        SCOPED_TRACE(c.file);
        Layout layout = LayoutLoader::load(c.file);
        ASSERT_TRUE(layout) << LayoutLoader::lastError();
        Node* root = layout.root.get();
        for (const RequiredNode& want : c.nodes) {
            SCOPED_TRACE(want.name + " under " + (want.parent.empty() ? "the root" : want.parent));
            // The parent may sit at any depth and is searched for through the tree, but the node
            // itself is then asked for on that parent, as the table states it.
            Node* parent = want.parent.empty() ? root : findNodeByName(root, want.parent);
            ASSERT_NE(parent, nullptr) << "parent missing";
            Node* n = parent->getChildByName(want.name);
            ASSERT_NE(n, nullptr) << "node missing";
            EXPECT_TRUE(isKind(n, want.kind)) << "node of the wrong kind";
        }

        if (c.play != Play::None) {
            ASSERT_TRUE(layout.timeline) << "the screen plays this file's timeline";
            const TimelineData& data = layout.timeline->data();
            EXPECT_GT(data.length, 0);
            // Running the timeline binds its tracks to nodes, so the count of bound tracks means
            // something only after this line. A smaller count than the file's tracks points to a
            // target that is not there.
            root->runAction(layout.timeline.get());
            EXPECT_EQ(layout.timeline->boundTrackCount(), data.tracks.size())
                << "a track names a node the file does not have";
            // Only a loop jumps from its last key back to its first, so only there would a
            // difference show as a jerk.
            if (c.play == Play::Loop) {
                for (const TimelineTrack& track : data.tracks) {
                    EXPECT_TRUE(loopsSmoothly(track))
                        << "track " << track.target << " must end where it starts";
                }
            }
            for (const std::string& event : c.events) {
                bool found = false;
                for (const FrameEvent& e : data.events) found = found || e.name == event;
                EXPECT_TRUE(found) << "frame event " << event << " missing";
            }
        }
        // These are checked whatever the layout's own play mode is, and always as loops.
        for (const std::string& other : c.foreignTimelines) {
            auto timeline = LayoutLoader::loadTimeline(other);
            ASSERT_TRUE(timeline) << other;
            root->runAction(timeline.get());
            EXPECT_EQ(timeline->boundTrackCount(), timeline->data().tracks.size()) << other;
            for (const TimelineTrack& track : timeline->data().tracks) {
                EXPECT_TRUE(loopsSmoothly(track)) << other << " track " << track.target;
            }
        }
    }
}

TEST_F(LayoutContractTest, DialogDimmersCoverATallScreen)
{
    // The dimmer is moved onto the dialog's layer, at the origin, while the root is lifted.
    for (const GameLayout& c : gameLayouts()) {
        bool hasDimmer = false;
        // Only layouts whose table lists the dimmer are tested; the others are skipped without a
        // failure.
        for (const RequiredNode& n : c.nodes) hasDimmer = hasDimmer || n.name == layout_nodes::kDimmer;
        if (!hasDimmer) continue;
        SCOPED_TRACE(c.file);
        auto root = LayoutLoader::loadNode(c.file);
        ASSERT_TRUE(root);
        Node* bg = root->getChildByName(layout_nodes::kDimmer);
        ASSERT_NE(bg, nullptr);
        Vec2 p = bg->getPosition();
        Size s = bg->getContentSize();
        EXPECT_LE(p.x, 0);
        // The position is taken as the lower left corner, and the rectangle must span the whole
        // 720x1520 frame. A dimmer of 720x1280 at the origin would fail on its height.
        EXPECT_GE(p.x + s.width, 720);
        EXPECT_LE(p.y, 0);
        EXPECT_GE(p.y + s.height, 1520);
        EXPECT_TRUE(static_cast<Widget*>(bg)->isTouchEnabled()) << "the dimmer swallows touches";
    }
}

TEST_F(LayoutContractTest, LevelMapHasTenNumberedButtonsOnEachOfTwentyPages)
{
    using namespace big_map_nodes;
    auto root = LayoutLoader::loadNode(kLayout.file);
    ASSERT_TRUE(root);
    auto* pages = findNodeByName<PageView>(root.get(), kPages);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getChildrenCount(), 20u);
    // Pages are numbered from 1 and buttons from 0, which the formula for the label below has to
    // balance.
    for (int p = 1; p <= 20; ++p) {
        Node* page = pages->getChildByName(kChapterPages.name(p));
        ASSERT_NE(page, nullptr) << p;
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE("page " + std::to_string(p) + " button " + std::to_string(i));
            auto* b = dynamic_cast<Button*>(page->getChildByName(kLevelButtons.name(i)));
            ASSERT_NE(b, nullptr);
            auto* label = dynamic_cast<TextAtlas*>(b->getChildByName(kLevelNumber));
            ASSERT_NE(label, nullptr);
            // Levels run on across the pages: button 4 on page 3 must read 2 * 10 + 4 + 1 = 25.
            EXPECT_EQ(label->getString(), std::to_string((p - 1) * 10 + i + 1));
            EXPECT_NE(b->getChildByName(kLevelWon), nullptr);
        }
    }
}

TEST_F(LayoutContractTest, InstancedEffectsAreTheFilesTheScreensPlay)
{
    // Pairs a layout and the name of an instance node in it with the file that node must have been
    // made from.
    struct Case {
        const char* file;
        const char* node;
        const char* instanced;
    };
    const Case cases[] = {
        {fail_nodes::kLayout.file, fail_nodes::kEffect.name, fail_nodes::kEffectLayout.file},
        {task_pass_nodes::kLayout.file, task_pass_nodes::kPassEffect.name,
         task_pass_nodes::kPassEffectLayout.file},
        {login_nodes::kLayout.file, login_nodes::kClaimEffect.name, login_nodes::kClaimAnimation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        auto root = LayoutLoader::loadNode(c.file);
        ASSERT_TRUE(root);
        auto* p = findNodeByName<ProjectNode>(root.get(), c.node);
        ASSERT_NE(p, nullptr);
        // The screen plays the animation by file name on this node, so an instance of another file
        // would receive tracks meant for different nodes.
        EXPECT_EQ(p->getFileName(), c.instanced);
        ASSERT_NE(p->getTimeline(), nullptr);
        // The effect's own tracks must find their nodes on the instance.
        auto timeline = LayoutLoader::loadTimeline(c.instanced);
        ASSERT_TRUE(timeline);
        p->runAction(timeline.get());
        EXPECT_EQ(timeline->boundTrackCount(), timeline->data().tracks.size());
    }
}

TEST_F(LayoutContractTest, StoryAnimationsPlayForSixToTenSecondsAndEndOnTheDimmer)
{
    const layout_nodes::LayoutTable& story = story_ani_nodes::kLayout;
    for (int chapter = story.firstFile; chapter <= story.lastFile; ++chapter) {
        std::string file = story.fileName(chapter);
        SCOPED_TRACE(file);
        Layout layout = LayoutLoader::load(file);
        ASSERT_TRUE(layout) << LayoutLoader::lastError();
        ASSERT_TRUE(layout.timeline);
        // Timelines count 60 frames to the second, so the limits below stand for lengths of 360 to
        // 600 frames.
        double seconds = layout.timeline->data().length / 60.0;
        EXPECT_GE(seconds, 6.0);
        EXPECT_LE(seconds, 10.0);
        int panels = 0;
        // Panels are recognised by the start of their name among the root's direct children, so
        // their number may vary from chapter to chapter.
        for (const auto& child : layout.root->getChildren())
            if (child->getName().rfind("Sprite_panel_", 0) == 0) ++panels;
        EXPECT_GE(panels, 2) << "several illustrated panels";
        // At the last frame every panel has faded out.
        layout.root->runAction(layout.timeline.get());
        // Jumping straight to the last frame shows the end state without playing the animation.
        layout.timeline->gotoFrameAndPause(layout.timeline->data().length);
        for (const auto& child : layout.root->getChildren()) {
            if (child->getName().rfind("Sprite_panel_", 0) == 0) {
                EXPECT_EQ(child->getOpacity(), 0) << child->getName();
            }
        }
    }
}

TEST_F(LayoutContractTest, EveryGeneratedLayoutLoads)
{
    // Also the files no screen names directly (the shared effects instanced by others).
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root() / "res")) {
        if (entry.path().extension() != ".csb") continue;
        // The name is made relative to the asset root, with forward slashes on every platform. It
        // therefore starts with "res/", and the search for "/Scene_Map_" works everywhere.
        std::string name = std::filesystem::relative(entry.path(), root()).generic_string();
        if (name.find("/Scene_Map_") != std::string::npos) continue; // level files have their own check
        SCOPED_TRACE(name);
        EXPECT_TRUE(LayoutLoader::load(name)) << LayoutLoader::lastError();
        ++count;
    }
    // Without this, a folder with no layouts in it would pass, as the loop would have nothing to
    // check.
    EXPECT_GT(count, 0);
}

// The rectangle in which the button takes touches, in design units of the layout.
Rect worldTouchRect(const Button& b)
{
    const Transform toWorld = b.getNodeToWorldTransform();
    const Rect local = b.touchRect();
    // The bounds start inside out so that the first corner replaces all four of them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // All four corners are needed because a turned or mirrored button moves its extremes to other
    // corners. The result is the upright box around them: a square of 100 turned by 45 degrees
    // gives about 141 by 141.
    for (Vec2 corner : {Vec2(local.minX(), local.minY()), Vec2(local.maxX(), local.minY()),
                        Vec2(local.minX(), local.maxY()), Vec2(local.maxX(), local.maxY())}) {
        const Vec2 w = toWorld.apply(corner);
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Walks the whole tree, the given node included, and adds each button before those below it. The
// pointers own nothing, so the layout's root must outlive the list.
void collectButtons(Node* node, std::vector<Button*>& out)
{
    if (auto* b = dynamic_cast<Button*>(node)) out.push_back(b);
    for (const auto& child : node->getChildren()) collectButtons(child.get(), out);
}

TEST_F(LayoutContractTest, EveryButtonTakesTouchesOverAFingertipAndNoneOverAnothersCentre)
{
    int buttons = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root() / "res")) {
        if (entry.path().extension() != ".csb") continue;
        std::string name = std::filesystem::relative(entry.path(), root()).generic_string();
        if (name.find("/Scene_Map_") != std::string::npos) continue;
        SCOPED_TRACE(name);
        auto layoutRoot = LayoutLoader::loadNode(name);
        ASSERT_TRUE(layoutRoot);
        std::vector<Button*> found;
        collectButtons(layoutRoot.get(), found);
        for (Button* b : found) {
            ++buttons;
            const Rect area = worldTouchRect(*b);
            // The shorter side decides, so a long but thin button fails. The small allowance
            // absorbs float rounding in the transform.
            EXPECT_GE(std::min(area.size.width, area.size.height), Button::kMinimumTouchSize - 0.01f)
                << b->getName();
            for (Button* other : found) {
                // Only buttons that share a parent are compared; those in different groups are
                // left out.
                if (other == b || other->getParent() != b->getParent()) continue;
                const Rect box = other->getBoundingBox();
                // The bounding box is given in the parent's coordinates, so its centre is
                // converted through the parent to be comparable with the world area.
                const Vec2 centre = other->getParent()->convertToWorldSpace({box.midX(), box.midY()});
                // Touch areas may overlap at their edges. What must not happen is that one
                // button's area reaches the middle of another.
                EXPECT_FALSE(area.containsPoint(centre))
                    << b->getName() << " takes the touches meant for " << other->getName();
            }
        }
    }
    EXPECT_GT(buttons, 0);
}

} // namespace
} // namespace diffcase::content_test
