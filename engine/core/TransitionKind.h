#pragma once
// The looks of a scene transition. The scene graph names one; the backend
// that composes the two scenes knows what each looks like.
namespace engine {

enum class TransitionKind : int {
    JumpZoom = 0,
    ProgressRadialCCW,
    ProgressRadialCW,
    ProgressHorizontal,
    ProgressVertical,
    ProgressInOut,
    ProgressOutIn,
    CrossFade,
    PageTurnForward,
    PageTurnBackward,
    TurnOffTilesBLTR = 10,
    TurnOffTilesTRBL,
    FadeUp,
    FadeDown,
    TurnOffTiles,
    SplitRows,
    SplitCols,
    FadeBlack = 17,
    FadeWhite,
    FlipXLeft,
    FlipXRight,
    FlipYUp,
    FlipYDown,
    FlipAngularLeft,
    FlipAngularRight,
    ZoomFlipXLeft = 25,
    ZoomFlipXRight,
    ZoomFlipYUp,
    ZoomFlipYDown,
    ZoomFlipAngularLeft,
    ZoomFlipAngularRight,
    ShrinkGrow = 31,
    RotoZoom,
    MoveInL = 33,
    MoveInR,
    MoveInT,
    MoveInB,
    SlideInL = 37,
    SlideInR,
    SlideInT,
    SlideInB,
    Count = 41
};

} // namespace engine
