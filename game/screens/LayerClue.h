#pragma once
// A clue picture shown for 80 frames.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerClue : public LayerBase {
public:
    static engine::RefPtr<LayerClue> create(int clueNumber, int mode) { return engine::makeRef<LayerClue>(clueNumber, mode); }

    bool init(int clueNumber, int mode);

private:
    using LayerBase::init; // the screen is made only with its arguments
};
