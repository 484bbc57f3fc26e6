#pragma once
// Where the two pictures of a level stand in the 720 x 1280 design area: the top bar keeps
// everything above y = 1080, the two pictures share the rest, upper above lower, with a
// thin seam between them. Pictures are drawn one pixel per design unit.

namespace content::levels {

inline constexpr int playAreaTop = 1080; // the top bar stands above this line
inline constexpr int seam = 16;
inline constexpr int pictureWidth = 720;
inline constexpr int pictureHeight = (playAreaTop - seam) / 2; // 532
inline constexpr int lowerPanelY = 0;
inline constexpr int upperPanelY = pictureHeight + seam; // 548

// Blocks: the change's bounds plus at least this margin on every side, and never smaller
// than a comfortable tap target.
inline constexpr int blockMargin = 12;
inline constexpr int minBlockSize = 72;

inline constexpr int chapterCount = 20;
inline constexpr int levelsPerChapter = 10;
inline constexpr int maxDifferences = 5;

} // namespace content::levels
