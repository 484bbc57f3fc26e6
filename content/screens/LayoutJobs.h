#pragma once
// Shorthands for the layout jobs: a job that writes one document, and the pieces
// several screens share (the coin and life bar, a dialog card with its ribbon).

#include "content/common/Layout.h"
#include "content/screens/Assets.h"
#include "content/screens/Generator.h"

#include <functional>

namespace content {

using layout::add;
using layout::at;

inline void layoutJob(Jobs& jobs, const Output& out, const std::string& path,
                      std::function<std::string()> make)
{
    jobs.push_back({path, [out, path, make] { out.bytes(path, make()); }});
}

// A layout file that the game's tables name without its folder, in the asset root's "res/".
inline std::string inResFolder(const std::string& file) { return "res/" + file; }

inline Json withScale(Json n, double s)
{
    n.set("scale", s);
    return n;
}
inline Json hidden(Json n)
{
    n.set("visible", false);
    return n;
}
inline Json additive(Json n)
{
    n.set("blend", "additive");
    return n;
}

inline std::string ribbonPicture(const std::string& key)
{
    return std::string(assets::ribbon) + key + ".png";
}
inline std::string textPicture(const std::string& key)
{
    return std::string(assets::textLine) + key + ".png";
}

// The full-screen backdrop, centred on the design area and tall enough for any screen.
inline Json backdrop(const char* picture) { return layout::sprite("Sprite_bg", picture, 360, 640); }

} // namespace content
