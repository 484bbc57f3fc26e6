#pragma once
// The seven-day login calendar.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerLogin : public LayerBase {
public:
    static engine::RefPtr<LayerLogin> create(int day) { return engine::makeRef<LayerLogin>(day); }

    bool init(int day);

private:
    using LayerBase::init; // the screen is made only with its arguments
};
