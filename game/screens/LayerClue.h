#pragma once
// A clue picture shown for 80 frames, then gone by itself. It claims every
// touch and ignores it, so it always stays its full time; several can stand at
// once, each with its own count. The picture is clue `clueNumber` of the
// chapter of uiData::curMapID.
#include "game/app/LayerBase.h"
#include "game/screens/LayerClueNodes.h"

#include <cstdint>

class LayerClue : public LayerBase {
public:
    static constexpr const char* kLayoutFile = clue_nodes::kLayout.file;
    static constexpr int kFramesShown = 80;

    // A new popup, or null when its layout or picture cannot be loaded.
    static engine::RefPtr<LayerClue> create(int clueNumber, int mode)
    {
        return engine::makeRef<LayerClue>(clueNumber, mode);
    }

    bool init(int clueNumber, int mode);
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    int32_t framesLeft = kFramesShown;
    int32_t clueNumber = 0;
    int32_t mode = 0; // kept as given; the popup looks the same in every mode

private:
    using LayerBase::init; // the screen is made only with its arguments
};
