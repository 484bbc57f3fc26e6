/*
 * Builds layout documents as Json trees. Each node builder starts from node, which sets the type
 * and name, then adds its own keys; add hangs finished nodes under a parent. Timeline gathers
 * checked tracks and events beside the tree, and document wraps the root, with or without a
 * timeline, and returns the text. Keys print in the order they are set here, so moving a set call
 * changes the output bytes.
 */
#include "content/common/Layout.h"

#include "content/common/Style.h"
#include "game/app/LayoutNodes.h"

#include <stdexcept>

namespace content::layout {

Json node(const std::string& type, const std::string& name)
{
    Json n = Json::object();
    n.set("type", type);
    // An unnamed node gets no "name" key at all, not an empty one.
    if (!name.empty()) n.set("name", name);
    return n;
}

// Changes n in place and returns the same object; the builders that end in "return at(...)" hand
// back a copy of their local node.
Json& at(Json& n, double x, double y)
{
    n.set("position", Json::pair(x, y));
    return n;
}

Json group(const std::string& name, double x, double y)
{
    Json n = node("Node", name);
    return at(n, x, y);
}

Json sprite(const std::string& name, const std::string& picture, double x, double y)
{
    Json n = node("Sprite", name);
    at(n, x, y);
    n.set("picture", picture);
    return n;
}

Json image(const std::string& name, const std::string& picture, double x, double y)
{
    Json n = node("ImageView", name);
    at(n, x, y);
    n.set("picture", picture);
    return n;
}

Json button(const std::string& name, const ButtonLook& look, double x, double y)
{
    Json n = node("Button", name);
    at(n, x, y);
    n.set("normal", look.stem + "_normal.png");
    n.set("pressed", look.stem + "_pressed.png");
    n.set("disabled", look.stem + "_disabled.png");
    return n;
}

Json atlas(const std::string& name, const AtlasFont& font, const std::string& text, double x, double y)
{
    Json n = node("TextAtlas", name);
    at(n, x, y);
    n.set("charMap", font.picture);
    n.set("itemWidth", font.itemWidth);
    n.set("itemHeight", font.itemHeight);
    // Wrapped in a one-character string because a bare char would pick Json's int constructor: '0'
    // would be written as 48.
    n.set("firstChar", std::string(1, font.firstChar));
    n.set("text", text);
    return n;
}

Json panel(const std::string& name, double x, double y, double w, double h)
{
    Json n = node("Panel", name);
    at(n, x, y);
    n.set("size", Json::pair(w, h));
    return n;
}

Json colorPanel(const std::string& name, double x, double y, double w, double h, int r, int g, int b,
                int opacity)
{
    Json n = panel(name, x, y, w, h);
    n.set("backgroundColor", Json::rgb(r, g, b));
    n.set("backgroundOpacity", opacity);
    return n;
}

Json loadingBar(const std::string& name, const std::string& picture, double x, double y)
{
    Json n = node("LoadingBar", name);
    at(n, x, y);
    n.set("picture", picture);
    n.set("percent", 0);
    return n;
}

Json particles(const std::string& name, const std::string& file, double x, double y)
{
    Json n = node("ParticleSystem", name);
    at(n, x, y);
    n.set("file", file);
    return n;
}

Json project(const std::string& name, const std::string& file, double x, double y)
{
    Json n = node("ProjectNode", name);
    at(n, x, y);
    n.set("file", file);
    return n;
}

// tallLift is (1520 - 1280) / 2 = 120, so the panel starts at y = -240 and is 1280 + 480 = 1760
// high, which puts its top at 1520.
Json dimmer(int opacity)
{
    // 240 below and 240 above the design area: covers a lifted dialog on the tallest screen.
    Json n = colorPanel(layout_nodes::kDimmer, 0, -2 * style::tallLift, style::designWidth,
                        style::designHeight + 4 * style::tallLift, 8, 11, 20, opacity);
    n.set("touchEnabled", true);
    return n;
}

Json screenRoot(const std::string& name)
{
    Json n = node("Node", name);
    n.set("size", Json::pair(style::designWidth, style::designHeight));
    return n;
}

// Children are stored in the order of the calls. The "children" array is made on the first call,
// so a leaf node has no such key and find cannot return null here. The child is taken by value:
// changes to the caller's copy afterwards do not reach the tree.
Json& add(Json& parent, Json child)
{
    if (!parent.has("children")) parent.set("children", Json::array());
    parent.find("children")->push(std::move(child));
    return parent;
}

Timeline& Timeline::track(const std::string& target, const std::string& property,
                          std::initializer_list<Key> keys)
{
    // The explicit vector selects the other overload; passing keys on as it is would call this one
    // again without end.
    return track(target, property, std::vector<Key>(keys));
}

Timeline& Timeline::track(const std::string& target, const std::string& property,
                          const std::vector<Key>& keys)
{
    Json t = Json::object();
    t.set("target", target);
    t.set("property", property);
    Json list = Json::array();
    // Starting at -1 lets the first key sit on frame 0 and rejects negative frames.
    int last = -1;
    for (const Key& k : keys) {
        // Frames must rise strictly and may equal the length. With length 30, the frames 0, 10, 30
        // pass, while 0, 10, 10 and 0, 31 throw. The track is pushed after the loop, so a throw
        // leaves the timeline as it was.
        if (k.frame <= last || k.frame > length_)
            throw std::runtime_error("timeline keys of " + target + "/" + property +
                                     " are out of order or past the end");
        last = k.frame;
        Json key = Json::object();
        key.set("frame", k.frame);
        key.set("value", k.value);
        // A null ease leaves the key out.
        if (k.ease) key.set("ease", k.ease);
        list.push(std::move(key));
    }
    t.set("keys", std::move(list));
    tracks_.push(std::move(t));
    return *this;
}

Timeline& Timeline::event(int frame, const std::string& name)
{
    Json e = Json::object();
    e.set("frame", frame);
    e.set("name", name);
    events_.push(std::move(e));
    return *this;
}

// Copies the lists, so the timeline can be extended and written again. Empty lists are left out,
// while the length is always written.
Json Timeline::toJson() const
{
    Json t = Json::object();
    t.set("length", length_);
    if (tracks_.size()) t.set("tracks", tracks_);
    if (events_.size()) t.set("events", events_);
    return t;
}

std::string document(Json root)
{
    Json d = Json::object();
    d.set("version", 1);
    d.set("root", std::move(root));
    return d.dump();
}

// Same as the overload above plus a "timeline" key, which is present even when the timeline has no
// tracks or events.
std::string document(Json root, const Timeline& timeline)
{
    Json d = Json::object();
    d.set("version", 1);
    d.set("root", std::move(root));
    d.set("timeline", timeline.toJson());
    return d.dump();
}

} // namespace content::layout
