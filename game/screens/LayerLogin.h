#pragma once
// The seven-day login calendar.
// (Skeleton: the public entry points other screens use; the screen itself is being built.)
#include "game/app/LayerBase.h"

class LayerLogin : public LayerBase {
public:
    static engine::RefPtr<LayerLogin> create(int day) { return engine::makeRef<LayerLogin>(day); }

    // The daily reward: the main menu calls this once when it is created. On the
    // first visit of a new calendar day it adds the calendar for the next day of
    // the streak over the parent and returns it; otherwise null.
    static LayerLogin* openIfDue(engine::Node* parent);

    bool init(int day);

private:
    using LayerBase::init; // the screen is made only with its arguments
};
