// The silent abort: an event handler that has already told the user what is
// wrong (or wants a click ignored) throws ui::Abort to end itself.  The
// application's guard drops it without a word; it never reaches the
// exception handler.
#pragma once

#include <exception>

namespace ui {

class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};

// Throws ui::Abort.
[[noreturn]] inline void abort() { throw Abort(); }

}  // namespace ui
