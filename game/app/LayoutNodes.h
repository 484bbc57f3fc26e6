#pragma once
// What a screen finds by name in its layout: each node's name, its kind and the node it is a
// direct child of, with the layout's file and how the screen plays its timeline. Every screen
// declares its table once, beside itself (<Screen>Nodes.h); the screen's lookups, the layout
// generator (content/screens) and the layout checks read that table. Plain data with no engine
// header, so that the generator can include it.
#include <cstdio>
#include <span>
#include <string>

namespace layout_nodes {

enum class Kind {
    Node, // a group: any node will do
    Sprite,
    Panel,
    ImageView,
    Button,
    TextAtlas,
    LoadingBar,
    PageView,
    ScrollView,
    ProjectNode
};

// How the game plays the layout's timeline.
enum class Play {
    None,       // no timeline needed
    Loop,       // looped forever: the last frame must lead smoothly back to the first
    LoopEnding, // looped with a last-frame handler that ends it (story, lead-in, claim)
    Once,       // played once and held, or removed at its end
};

struct NodeEntry {
    const char* name;
    Kind kind;
    const char* parent = ""; // "" for a direct child of the root, else the parent's name
};

// The nodes named stem + index, for every index from first to last.
struct NodeSeries {
    const char* stem;
    int first;
    int last;
    Kind kind;
    const char* parent = "";

    std::string name(int index) const { return stem + std::to_string(index); }
    constexpr int count() const { return last - first + 1; }
};

struct LayoutTable {
    // A file name, or a format with one %d for a numbered family of files (firstFile to lastFile).
    const char* file;
    Play play;
    std::span<const NodeEntry> nodes = {};
    std::span<const NodeSeries> series = {};
    std::span<const char* const> events = {}; // frame events the game waits for
    // Timelines of other files that the game plays, looping, on this layout's root; their
    // tracks must find their nodes there.
    std::span<const char* const> foreignTimelines = {};
    int firstFile = 0;
    int lastFile = 0;

    // The file of a numbered family (the file itself when it is no format).
    std::string fileName(int index) const
    {
        char name[128];
        std::snprintf(name, sizeof name, file, index);
        return name;
    }
};

// The dialog dimmer that most dialogs' layouts have below everything else.
inline constexpr const char* kDimmer = "Panel_bg";
inline constexpr NodeEntry kDimmerNode{kDimmer, Kind::Panel};
// The stem of numbered buttons ("Button_0", "Button_1", ...).
inline constexpr const char* kButtonStem = "Button_";

} // namespace layout_nodes
