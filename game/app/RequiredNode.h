#pragma once
// The lookup of a node that a layout must hold, for the screens and the parts
// of screens that bind their nodes by name: one search, one log line.
#include "engine/core/Node.h"
#include "engine/ui/NodeSearch.h"
#include "game/app/LayoutNodes.h"

#include <string_view>

namespace layout_nodes {

// Logs that the layout has no node of that name and the kind needed below `below`.
void logMissing(std::string_view layout, engine::Node* below, std::string_view name);

// The first node of that name below `below` (itself included) that is a T, or
// null with the log line above.
template <typename T>
T* require(engine::Node* below, std::string_view name, std::string_view layout)
{
    T* node = below ? engine::findNodeByName<T>(below, name) : nullptr;
    if (!node) logMissing(layout, below, name);
    return node;
}

// The same for a node of the layout's table.
template <typename T>
T* require(engine::Node* below, const NodeEntry& node, std::string_view layout)
{
    return require<T>(below, std::string_view(node.name), layout);
}

// The same for the node of a numbered series with that index.
template <typename T>
T* require(engine::Node* below, const NodeSeries& series, int index, std::string_view layout)
{
    return require<T>(below, std::string_view(series.name(index)), layout);
}

} // namespace layout_nodes
