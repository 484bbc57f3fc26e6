/*
 * Nests the level's nodes: the root holds two panels, each panel one picture, and the upper
 * picture alone carries the difference blocks.
 */
#include "content/levels/LevelLayout.h"

#include "content/common/Layout.h"
#include "content/levels/Level.h"
#include "content/levels/LevelGeometry.h"
#include "game/play/LevelNodes.h"

namespace content::levels {

std::string levelLayout(int c, int l, const std::vector<objects::Box>& blocks, int clueBlock, int clueNumber)
{
    using namespace layout;
    Json root = screenRoot("Scene_Map_" + std::to_string(l));

    Json imageUp = image(level_nodes::kUpperPicture, upperPicturePath(c, l), 0, 0);
    imageUp.set("anchor", Json::pair(0, 0));
    AtlasFont digits{clueDigitsPath, 24, 32, '0'};
    for (size_t i = 0; i < blocks.size(); ++i) {
        // A box whose bottom() is 180 gets y = 532 - 180 = 352. Block names count from 1, though
        // `i` and `clueBlock` count from 0.
        const objects::Box& b = blocks[i];
        // Layout y grows upwards from the picture's lower edge.
        Json block =
            panel(level_nodes::kDifferenceAreas.name(int(i) + 1), b.x, pictureHeight - b.bottom(), b.w, b.h);
        block.set("visible", false);
        // With `clueBlock` at -1 this matches no block, so no label is made.
        if (static_cast<int>(i) == clueBlock) {
            Json label = atlas(level_nodes::kClueLabel, digits, std::to_string(clueNumber), b.w / 2, b.h / 2);
            label.set("visible", false);
            // The label sits at the centre of its block, in the block's own coordinates, and must
            // be added before the block is moved away below.
            add(block, std::move(label));
        }
        add(imageUp, std::move(block));
    }
    Json panelUp = panel(level_nodes::kUpperPanel, 0, upperPanelY, pictureWidth, pictureHeight);
    panelUp.set("clip", true);
    add(panelUp, std::move(imageUp));

    Json imageDown = image(level_nodes::kLowerPicture, lowerPicturePath(c, l), 0, 0);
    imageDown.set("anchor", Json::pair(0, 0));
    Json panelDown = panel(level_nodes::kLowerPanel, 0, lowerPanelY, pictureWidth, pictureHeight);
    panelDown.set("clip", true);
    add(panelDown, std::move(imageDown));

    add(root, std::move(panelUp));
    add(root, std::move(panelDown));
    return document(std::move(root));
}

} // namespace content::levels
