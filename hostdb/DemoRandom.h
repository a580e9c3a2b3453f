// The demo generator's random numbers: a small seeded generator
// (splitmix64) whose sequence is the same on every platform and library
// version, so one seed always gives the same demo database.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hostdb {

class DemoRandom {
public:
    explicit DemoRandom(uint64_t seed) : state_(seed) {}

    uint64_t next();
    // Whole number in [lo, hi].
    int between(int lo, int hi);
    // Real number in [lo, hi).
    double real(double lo, double hi);
    // True with probability p.
    bool chance(double p);
    template <typename T>
    const T &pick(const std::vector<T> &v) { return v[static_cast<size_t>(between(0, static_cast<int>(v.size()) - 1))]; }

private:
    uint64_t state_;
};

}  // namespace hostdb
