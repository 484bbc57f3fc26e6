#pragma once
// Shape and type rules shared by every drawn picture: one corner radius family,
// one shadow, two type faces (serif for titles, sans for everything else).

namespace content::style {

inline constexpr int designWidth = 720;
inline constexpr int designHeight = 1280;
inline constexpr int tallHeight = 1520; // the tallest design height a screen is shown at
inline constexpr int tallLift = (tallHeight - designHeight) / 2;

inline constexpr double radiusSmall = 14;
inline constexpr double radiusPanel = 28;
inline constexpr double radiusButton = 24;

inline constexpr double shadowOffset = 6; // drop shadow, straight down
inline constexpr double shadowBlur = 10;  // width of the soft edge
inline constexpr double strokeFrame = 5;  // brass frame around dialogs

inline constexpr double textTitle = 54;
inline constexpr double textHeading = 40;
inline constexpr double textButton = 34;
inline constexpr double textBody = 28;
inline constexpr double textSmall = 22;

} // namespace content::style
