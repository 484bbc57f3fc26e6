// Builds one node of a layout file, and its subtree, from its JSON object.
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProjectNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/detail/LayoutReader.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace engine {

namespace {

// A picture that must exist; null (and an error) otherwise.
Texture* requirePicture(JsonObjectReader& r, const char* key, bool required, std::string* pathOut = nullptr)
{
    // With `required` false, a missing or empty key gives null without an error being added here.
    // pathOut is written once a nonempty path was read, even if the picture then fails to load.
    std::string path;
    if (!r.getString(key, path, required) || path.empty()) {
        if (r.ok() && required) r.fail(std::string("\"") + key + "\" must not be empty");
        return nullptr;
    }
    Texture* t = TextureCache::shared().addImage(path);
    if (!t) r.fail("picture \"" + path + "\" not found or not a PNG");
    if (pathOut) *pathOut = path;
    return t;
}

// Builds the sprite only after its keys proved good. If creation itself fails, null goes back with
// no error recorded, and readNodeTree then reports "cannot create the Sprite".
RefPtr<Node> readSprite(JsonObjectReader& r)
{
    Texture* t = requirePicture(r, "picture", true);
    bool flipX = false, flipY = false;
    std::string blend = "normal";
    r.getBool("flipX", flipX);
    r.getBool("flipY", flipY);
    r.getEnum("blend", blend, {"normal", "additive"});
    if (!r.ok()) return nullptr;
    RefPtr<Sprite> s = Sprite::createWithTexture(t);
    if (!s) return nullptr;
    s->setFlippedX(flipX);
    s->setFlippedY(flipY);
    s->setBlendMode(blend == "additive" ? BlendMode::Additive : BlendMode::Normal);
    s->setAnchorPoint({0.5f, 0.5f});
    return s;
}

RefPtr<Node> readPanel(JsonObjectReader& r)
{
    RefPtr<Panel> p = Panel::create();
    if (r.has("backgroundColor")) {
        Color3B c;
        int opacity = 255;
        r.getColor3("backgroundColor", c);
        r.getInt("backgroundOpacity", opacity, 0, 255);
        p->setBackgroundColor(c, uint8_t(opacity));
    } else if (r.has("backgroundOpacity")) {
        // Panel::draw uses the opacity only when a colour is set, so an opacity alone would have
        // no effect and counts as an error.
        r.fail("\"backgroundOpacity\" needs \"backgroundColor\"");
    }
    // A failed picture sets null here and the panel is still returned; the error recorded in the
    // reader makes readNodeTree drop it.
    if (r.has("picture")) p->setBackgroundTexture(requirePicture(r, "picture", true));
    bool clip = false;
    r.getBool("clip", clip);
    p->setClippingEnabled(clip);
    p->setAnchorPoint({0, 0});
    return p;
}

RefPtr<Node> readImageView(JsonObjectReader& r)
{
    std::string path;
    requirePicture(r, "picture", true, &path);
    bool stretch = false;
    r.getBool("stretch", stretch);
    if (!r.ok()) return nullptr;
    RefPtr<ImageView> v = ImageView::create();
    v->setStretchEnabled(stretch);
    v->loadTexture(path);
    return v;
}

RefPtr<Node> readButton(JsonObjectReader& r)
{
    Texture* normal = requirePicture(r, "normal", true);
    // The optional pictures may be left out, which gives null, but a key that is present has to
    // name a loadable picture.
    Texture* pressed = r.has("pressed") ? requirePicture(r, "pressed", true) : nullptr;
    Texture* disabled = r.has("disabled") ? requirePicture(r, "disabled", true) : nullptr;
    bool stretch = false, scaleChildren = false;
    r.getBool("stretch", stretch);
    r.getBool("scaleChildrenOnPress", scaleChildren);
    if (!r.ok()) return nullptr;
    RefPtr<Button> b = Button::create();
    b->setStretchEnabled(stretch);
    b->setTextures(normal, pressed, disabled);
    b->setScaleChildrenOnPress(scaleChildren);
    return b;
}

RefPtr<Node> readTextAtlas(JsonObjectReader& r)
{
    Texture* map = requirePicture(r, "charMap", true);
    int w = 0, h = 0;
    std::string first, text;
    r.getInt("itemWidth", w, 1, 4096, true);
    r.getInt("itemHeight", h, 1, 4096, true);
    r.getString("firstChar", first, true);
    r.getString("text", text);
    // size() counts bytes, so a character such as "é", two bytes in UTF-8, is refused; first[0]
    // below relies on there being exactly one.
    if (r.ok() && first.size() != 1) r.fail("\"firstChar\" must be one character");
    if (!r.ok()) return nullptr;
    RefPtr<TextAtlas> a = TextAtlas::create();
    a->setCharMap(map, w, h, first[0]);
    a->setString(text);
    return a;
}

RefPtr<Node> readLoadingBar(JsonObjectReader& r)
{
    Texture* t = requirePicture(r, "picture", true);
    float percent = 100;
    std::string direction = "leftToRight";
    bool stretch = false;
    r.getNumber("percent", percent, 0, 100);
    r.getEnum("direction", direction, {"leftToRight", "rightToLeft"});
    r.getBool("stretch", stretch);
    if (!r.ok()) return nullptr;
    RefPtr<LoadingBar> bar = LoadingBar::create();
    // Stretch is set before the texture: setTexture would otherwise size the bar to the picture,
    // and readNodeTree would take that as the size of a stretched bar without "size".
    bar->setStretchEnabled(stretch);
    bar->setTexture(t);
    bar->setPercent(percent);
    bar->setDirection(direction == "rightToLeft" ? LoadingBar::Direction::RightToLeft
                                                 : LoadingBar::Direction::LeftToRight);
    return bar;
}

RefPtr<Node> readParticles(JsonObjectReader& r, LayoutReadContext& ctx)
{
    std::string file;
    bool autoStart = true;
    r.getString("file", file, true);
    r.getBool("autoStart", autoStart);
    if (!r.ok()) return nullptr;
    std::string error;
    RefPtr<ParticleSystem> ps = ParticleSystem::load(file, error);
    if (!ps) {
        r.fail("particle file \"" + file + "\": " + error);
        return nullptr;
    }
    // Adds up each system's capacity, not its live particles, over the whole document: five
    // systems of 2000 reach 10000 and pass, one particle more fails.
    ctx.particles += ps->getConfig().maxParticles;
    if (ctx.particles > LayoutLoader::kMaxParticles) {
        r.fail("the document's particle systems hold more than " +
               std::to_string(LayoutLoader::kMaxParticles) + " particles together");
        return nullptr;
    }
    if (!autoStart) ps->stopSystem();
    return ps;
}

// Loads the named file through readLayoutFile and moves its root's children under a new
// ProjectNode. Of the root itself just the content size is taken over; the keys of the instancing
// object supply the rest in readNodeTree.
RefPtr<Node> readProjectNode(JsonObjectReader& r, LayoutReadContext& ctx)
{
    std::string file;
    bool autoPlay = false, loop = true;
    r.getString("file", file, true);
    r.getBool("autoPlay", autoPlay);
    r.getBool("loop", loop);
    if (r.has("children")) r.fail("a ProjectNode takes its children from its file");
    if (!r.ok()) return nullptr;
    // Stops a file from instancing one that is already in ctx.files, which would recurse until the
    // depth limit; names are compared as spelt in the layout.
    if (std::find(ctx.files.begin(), ctx.files.end(), file) != ctx.files.end()) {
        r.fail("\"" + file + "\" instances itself");
        return nullptr;
    }
    if (int(ctx.files.size()) >= LayoutLoader::kMaxFileDepth) {
        r.fail("layout files nested too deeply");
        return nullptr;
    }
    // The inner read gets errors of its own, so that its message can be prefixed with the file,
    // and a copy of the file list that is not taken back, so that two siblings may instance the
    // same file. The counts go in and come back out, even on failure, so the limits hold over the
    // whole document.
    LayoutReadContext inner;
    inner.files = ctx.files;
    inner.nodes = ctx.nodes;
    inner.particles = ctx.particles;
    Layout sub = readLayoutFile(file, inner);
    ctx.nodes = inner.nodes;
    ctx.particles = inner.particles;
    if (!inner.errors.ok()) {
        r.fail("in " + file + ": " + inner.errors.message());
        return nullptr;
    }
    RefPtr<ProjectNode> node = ProjectNode::create();
    node->setFileName(file);
    node->setContentSize(sub.root->getContentSize());
    // A copy, because removing a child changes the list being walked; its references also keep
    // each child alive between leaving the old parent and joining the new one.
    std::vector<RefPtr<Node>> children(sub.root->getChildren().begin(), sub.root->getChildren().end());
    for (auto& child : children) {
        child->removeFromParentAndCleanup(false);
        node->addChild(child.get(), child->getLocalZOrder());
    }
    if (sub.timeline) {
        node->setTimeline(sub.timeline.get());
        if (autoPlay) {
            node->runAction(sub.timeline.get());
            sub.timeline->play(0, loop);
        }
    }
    return node;
}

// Settings applied once the children are in place.
struct AfterChildren {
    // Kept for later because PageView clamps the index to its pages: set on a view still empty, 2
    // would become 0.
    int currentPage = 0;
    std::optional<Size> innerSize;
};

// Picks the reader by type name. A returned node is no proof of success, as some branches record
// an error and still return it, so the caller has to check r.ok() as well. Settings that need the
// children go to `after`.
RefPtr<Node> readTyped(const std::string& type, JsonObjectReader& r, LayoutReadContext& ctx,
                       AfterChildren& after)
{
    if (type == "Node") return Node::create();
    if (type == "Sprite") return readSprite(r);
    if (type == "Panel") return readPanel(r);
    if (type == "ImageView") return readImageView(r);
    if (type == "Button") return readButton(r);
    if (type == "TextAtlas") return readTextAtlas(r);
    if (type == "LoadingBar") return readLoadingBar(r);
    if (type == "PageView") {
        RefPtr<PageView> p = PageView::create();
        float threshold = p->getSwipeThreshold();
        bool clip = true;
        r.getNumber("swipeThreshold", threshold, 0, kJsonNumberLimit);
        r.getBool("clip", clip);
        r.getInt("currentPage", after.currentPage, 0, INT32_MAX);
        p->setSwipeThreshold(threshold);
        p->setClippingEnabled(clip);
        // The size itself is read in readNodeTree; its presence is checked here because the page
        // spacing comes from the width.
        if (!r.has("size")) r.fail("a PageView needs \"size\"");
        return p;
    }
    if (type == "ScrollView") {
        RefPtr<ScrollView> s = ScrollView::create();
        std::string direction = "vertical";
        bool clip = true;
        r.getEnum("direction", direction, {"vertical", "horizontal", "both"});
        r.getBool("clip", clip);
        if (r.has("innerSize")) {
            Size inner;
            r.getSize("innerSize", inner);
            after.innerSize = inner;
        }
        s->setDirection(direction == "horizontal" ? ScrollView::Direction::Horizontal
                        : direction == "both"     ? ScrollView::Direction::Both
                                                  : ScrollView::Direction::Vertical);
        s->setClippingEnabled(clip);
        if (!r.has("size")) r.fail("a ScrollView needs \"size\"");
        return s;
    }
    if (type == "ParticleSystem") return readParticles(r, ctx);
    if (type == "ProjectNode") return readProjectNode(r, ctx);
    r.fail("unknown node type \"" + type + "\"");
    return nullptr;
}

// Whether a type names its class exactly: a ProjectNode's root may be of any
// class. The type then spares the casts that fail (the costly ones) below.
bool namesItsClass(const std::string& type) { return type != "ProjectNode"; }

// Whether the node's content size comes from "size" (else from its picture, text or file).
bool takesSize(const std::string& type, const Node* node)
{
    // Types with a fixed rule are settled by name. ImageView, Button and LoadingBar go on to the
    // casts, where stretching decides: a LoadingBar without it keeps its picture's size and "size"
    // is not applied.
    if (namesItsClass(type) && type != "ImageView" && type != "Button" && type != "LoadingBar")
        return type != "Sprite" && type != "TextAtlas" && type != "ParticleSystem";
    if (auto* v = dynamic_cast<const ImageView*>(node)) return v->isStretchEnabled();
    if (auto* b = dynamic_cast<const Button*>(node)) return b->isStretchEnabled();
    if (auto* l = dynamic_cast<const LoadingBar*>(node)) return l->isStretchEnabled();
    return !dynamic_cast<const Sprite*>(node) && !dynamic_cast<const TextAtlas*>(node) &&
           !dynamic_cast<const ParticleSystem*>(node);
}

// Names the child for error messages. Under "root", a child named "ok" becomes "root/ok"; the one
// at index 2 becomes "root/#2" when its name is missing, empty or not a string.
std::string childPath(const std::string& parent, const rapidjson::Value& child, size_t index)
{
    if (child.IsObject()) {
        auto it = child.FindMember("name");
        if (it != child.MemberEnd() && it->value.IsString() && it->value.GetStringLength() > 0) {
            return parent + "/" + it->value.GetString();
        }
    }
    return parent + "/#" + std::to_string(index);
}

} // namespace

// Works in a fixed order: limits, the type's own keys, the common keys, the setters, the children
// by recursion, and last the settings that need them. A failure anywhere returns null, which
// passes up through each level and discards the whole tree, while the message stays in ctx.errors.
RefPtr<Node> readNodeTree(const rapidjson::Value& value, const std::string& path, int depth,
                          LayoutReadContext& ctx)
{
    JsonObjectReader r(value, path, ctx.errors);
    if (!r.ok()) return nullptr;
    if (depth > LayoutLoader::kMaxNodeDepth) {
        r.fail("nodes nested too deeply");
        return nullptr;
    }
    // Counted before the node is built, so the limit also bounds the work: node 10000 passes, node
    // 10001 fails.
    if (++ctx.nodes > LayoutLoader::kMaxNodes) {
        r.fail("the document expands to more than " + std::to_string(LayoutLoader::kMaxNodes) +
               " nodes (instanced files included)");
        return nullptr;
    }
    std::string type;
    if (!r.getString("type", type, true)) return nullptr;
    AfterChildren after;
    RefPtr<Node> node = readTyped(type, r, ctx, after);
    // Both are checked, since a reader may return a node after an error, or null without one.
    if (!r.ok() || !node) {
        if (r.ok()) r.fail("cannot create the " + type);
        return nullptr;
    }

    std::string name;
    int tag = -1, z = 0, opacity = 255;
    // Anchor and size default to what the node has now, because its reader may have set them: a
    // Sprite starts at the centre, a Panel at (0, 0).
    Vec2 position, anchor = node->getAnchorPoint();
    Size size = node->getContentSize();
    float sx = 1, sy = 1, rotation = 0;
    bool visible = true;
    Color3B color;
    r.getString("name", name);
    r.getInt("tag", tag, INT32_MIN, INT32_MAX);
    r.getVec2("position", position);
    r.getVec2("anchor", anchor);
    r.getSize("size", size);
    r.getScale("scale", sx, sy);
    r.getNumber("rotation", rotation, -kJsonNumberLimit, kJsonNumberLimit);
    r.getBool("visible", visible);
    r.getInt("z", z, INT32_MIN, INT32_MAX);
    r.getColor3("color", color);
    r.getInt("opacity", opacity, 0, 255);
    auto* widget = dynamic_cast<Widget*>(node.get());
    bool bright = true, touchEnabled = widget ? widget->isTouchEnabled() : false;
    if (widget) {
        r.getBool("bright", bright);
        r.getBool("touchEnabled", touchEnabled);
    }
    const rapidjson::Value* children = r.raw("children");
    // The common keys are all read before the first setter below, so a bad value returns before
    // any of them is applied.
    if (!r.finish()) return nullptr;

    node->setName(name);
    node->setTag(tag);
    node->setPosition(position);
    node->setAnchorPoint(anchor);
    if (takesSize(type, node.get())) node->setContentSize(size);
    node->setScale(sx, sy);
    node->setRotation(rotation);
    node->setVisible(visible);
    node->setLocalZOrder(z);
    node->setColor(color);
    node->setOpacity(uint8_t(opacity));
    if (widget) {
        widget->setBright(bright);
        widget->setTouchEnabled(touchEnabled);
    }

    if (children) {
        if (!children->IsArray()) {
            r.fail("\"children\" must be an array");
            return nullptr;
        }
        for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
            const rapidjson::Value& c = (*children)[i];
            RefPtr<Node> child = readNodeTree(c, childPath(path, c, i), depth + 1, ctx);
            if (!child) return nullptr;
            node->addChild(child.get(), child->getLocalZOrder());
        }
    }
    if (auto* pageView =
            namesItsClass(type) && type != "PageView" ? nullptr : dynamic_cast<PageView*>(node.get())) {
        // Needs the final size and the pages in place. With width 300 and page 2, three pages are
        // put at x 0, 300 and 600, replacing the x of their "position", then shifted to -600, -300
        // and 0.
        pageView->layoutPages();
        pageView->setCurrentPageIndex(after.currentPage);
    }
    if (auto* scroll =
            namesItsClass(type) && type != "ScrollView" ? nullptr : dynamic_cast<ScrollView*>(node.get())) {
        // Without "innerSize" the inner container gets the view's content size, which is why this
        // waits until the size has been set.
        scroll->setInnerContainerSize(after.innerSize.value_or(scroll->getContentSize()));
        scroll->jumpToTop();
    }
    return node;
}

} // namespace engine
