// The exception that ends a production its observer cancelled (see
// ProductionObserver.h).  A cancel is something the caller asked for, not a
// failure to report: it derives from std::exception only, so a handler of
// std::runtime_error does not take it for an error, and a caller that ends
// every exception in one place catches this one first.
#pragma once

#include <exception>

namespace report {

class ProductionCancelled : public std::exception {
public:
    const char *what() const noexcept override { return "Report production cancelled"; }
};

}  // namespace report
