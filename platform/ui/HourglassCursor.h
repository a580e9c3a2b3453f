// The hourglass cursor for the length of a scope: shown by the constructor,
// restored by the destructor, so an exception leaving the scope restores the
// default cursor as well.
#pragma once

namespace ui {

class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor &) = delete;
    HourglassCursor &operator=(const HourglassCursor &) = delete;

    // True while at least one hourglass scope is open.
    static bool active();
};

}  // namespace ui
