#pragma once
// Depth-first, pre-order search of a node tree in child order: the root
// itself first, then each child's subtree. The first match, or null.
#include "engine/core/Node.h"

#include <string_view>

namespace engine {

Node* findNodeByName(Node* root, std::string_view name);
Node* findNodeByTag(Node* root, int tag);

// The same, cast to a node type; null when the node found is of another type.
template <typename T>
T* findNodeByName(Node* root, std::string_view name)
{
    return dynamic_cast<T*>(findNodeByName(root, name));
}

} // namespace engine
