#pragma once
// A built-in 5x7 pixel font for the labels of the simulated ad screens, so that
// they need no asset file. Upper-case letters, digits and . , : ! - ( ) / ' ?;
// lower case is drawn as upper case, anything else as a space.
#include "engine/core/Sprite.h"

#include <string_view>

namespace diffcase::services {

// A sprite showing the text in white, each font pixel `scale` design units wide.
engine::RefPtr<engine::Sprite> makeTextSprite(std::string_view text, int scale);
// Replaces the text of a sprite made by makeTextSprite.
void setSpriteText(engine::Sprite& sprite, std::string_view text, int scale);

} // namespace diffcase::services
