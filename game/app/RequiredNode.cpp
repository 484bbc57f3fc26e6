/*
 * Reports a failed layout lookup in one line, adding the node searched from when that has a name.
 */
#include "game/app/RequiredNode.h"

#include "engine/platform/Log.h"

#include <string>

namespace layout_nodes {

void logMissing(std::string_view layout, engine::Node* below, std::string_view name)
{
    // A string_view need not end in a null character, which %s relies on, so the text is copied
    // first.
    const std::string file(layout);
    const std::string node(name);
    const std::string parent = below ? below->getName() : std::string();
    if (parent.empty())
        engine::log("%s breaks the layout contract: no \"%s\" of the kind the game needs", file.c_str(),
                    node.c_str());
    else
        engine::log("%s breaks the layout contract: no \"%s\" of the kind the game needs below \"%s\"",
                    file.c_str(), node.c_str(), parent.c_str());
}

} // namespace layout_nodes
