/*
 * Both lookups hand a predicate to one recursive template, which returns at the first hit, so
 * among nodes with the same name or tag the earliest in search order wins. A null root gives null.
 */
#include "engine/ui/NodeSearch.h"

namespace engine {

namespace {

template <typename Match>
Node* search(Node* node, const Match& match)
{
    if (!node) return nullptr;
    if (match(*node)) return node;
    for (const auto& child : node->getChildren()) {
        if (Node* found = search(child.get(), match)) return found;
    }
    return nullptr;
}

} // namespace

Node* findNodeByName(Node* root, std::string_view name)
{
    return search(root, [name](const Node& n) { return n.getName() == name; });
}

Node* findNodeByTag(Node* root, int tag)
{
    return search(root, [tag](const Node& n) { return n.getTag() == tag; });
}

} // namespace engine
