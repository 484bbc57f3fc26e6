#pragma once
// Builders for layout documents (*.csb): node objects and timelines in the layout
// format of docs/layout-format.md. Positions are design units, origin bottom-left.

#include "content/common/Json.h"

#include <string>
#include <vector>

namespace content::layout {

// An atlas font: a character-map picture and its cell layout.
struct AtlasFont {
    std::string picture;
    int itemWidth;
    int itemHeight;
    char firstChar;
};

// The three pictures of a button, named <stem>_normal.png, _pressed.png, _disabled.png.
struct ButtonLook {
    std::string stem;
};

Json node(const std::string& type, const std::string& name = "");
Json group(const std::string& name, double x, double y);
Json sprite(const std::string& name, const std::string& picture, double x, double y);
Json image(const std::string& name, const std::string& picture, double x, double y);
Json button(const std::string& name, const ButtonLook& look, double x, double y);
Json atlas(const std::string& name, const AtlasFont& font, const std::string& text, double x, double y);
Json panel(const std::string& name, double x, double y, double w, double h);
Json colorPanel(const std::string& name, double x, double y, double w, double h, int r, int g, int b,
                int opacity);
Json loadingBar(const std::string& name, const std::string& picture, double x, double y);
Json particles(const std::string& name, const std::string& file, double x, double y);
Json project(const std::string& name, const std::string& file, double x, double y);

// The dialog dimmer: a Panel (layout_nodes::kDimmer) that covers every screen height, also when
// it is moved onto the dialog's layer and the dialog is lifted on a tall screen.
Json dimmer(int opacity = 170);

// A screen root of the design size.
Json screenRoot(const std::string& name);

Json& add(Json& parent, Json child);
Json& at(Json& n, double x, double y);

class Timeline {
public:
    explicit Timeline(int length) : length_(length) {}
    struct Key {
        int frame;
        Json value;
        const char* ease = nullptr;
    };
    Timeline& track(const std::string& target, const std::string& property, std::initializer_list<Key> keys);
    Timeline& track(const std::string& target, const std::string& property, const std::vector<Key>& keys);
    Timeline& event(int frame, const std::string& name);
    int length() const { return length_; }
    Json toJson() const;

private:
    int length_;
    Json tracks_ = Json::array();
    Json events_ = Json::array();
};

std::string document(Json root);
std::string document(Json root, const Timeline& timeline);

} // namespace content::layout
