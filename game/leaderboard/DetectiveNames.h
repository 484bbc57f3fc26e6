#pragma once
// The nick names a player can take on the weekly case board: a rank and a
// surname from fixed lists, so that no free text is ever typed, sent or
// shown. Every name is plain ASCII and at most 24 characters.
#include <string>

namespace oak {

class DetectiveNames {
public:
    static int count();
    // Name `index` (taken modulo count()).
    static std::string name(int index);
    // Where a device's suggestions start: the same for the same id.
    static int firstFor(const std::string& deviceId);
    // The suggestion after `index`: a stride that visits every name before
    // repeating one and seldom repeats the rank or the surname.
    static int next(int index);
};

} // namespace oak
