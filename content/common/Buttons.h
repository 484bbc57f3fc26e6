#pragma once
// Button pictures: a raised rounded body with a soft shadow (normal), the same body
// pressed down with the shadow gone (pressed) and a greyed body (disabled).

#include "content/common/Canvas.h"
#include "content/common/Palette.h"

#include <array>
#include <functional>
#include <string>

namespace content {

enum class ButtonState { Normal, Pressed, Disabled };

struct ButtonColors {
    Rgb top, bottom, edge;
};

ButtonColors signalButton(); // the action colour: play, next, claim
ButtonColors brassButton();  // secondary: shop, retry, map
ButtonColors navyButton();   // quiet: top-bar and close buttons
ButtonColors skyButton();    // rewarded videos

// Draws the body in a picture of w x h; round makes a circle of the picture's height.
// Returns the vertical offset at which the caller draws the label (pressed sinks it).
double drawButtonBody(cairo_t* cr, double w, double h, ButtonColors colors, ButtonState state, bool round);

// Greys a colour for the disabled look.
Rgb disabledTone(Rgb c);

using ButtonLabel = std::function<void(cairo_t*, ButtonState, double dy)>;

// PNG bytes of the three states, in the order normal, pressed, disabled.
std::array<std::string, 3> renderButton(int w, int h, ButtonColors colors, bool round,
                                        const ButtonLabel& label);

} // namespace content
