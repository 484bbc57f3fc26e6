#pragma once
// The coin and life counters that the menu, the map, the shops and the result screens show,
// by the names of their nodes, and the rewards that fly onto them.
#include "game/app/LayoutNodes.h"

namespace counter_nodes {

inline constexpr const char* kCoins = "AtlasLabel_Coin";
inline constexpr const char* kLives = "AtlasLabel_life";
inline constexpr const char* kLivesBig = "AtlasLabel_life_big";
inline constexpr const char* kLifeCountdown = "AtlasLabel_time";
inline constexpr const char* kLivesFull = "Sprite_Full";

inline constexpr layout_nodes::LayoutTable kFlyingCoins{"Node_fly_coin.csb", layout_nodes::Play::Loop};
inline constexpr layout_nodes::LayoutTable kFlyingLife{"Node_fly_life.csb", layout_nodes::Play::Loop};

} // namespace counter_nodes
