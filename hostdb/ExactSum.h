// Exact summation of doubles for the money sums of the report on SQLite.
//
// SQLite's own SUM adds doubles one by one, and every addition rounds: a
// period's billion in sales comes out some units in the last place off,
// enough to turn a total that is exactly on half a cent into one just below
// it.  ExactSum keeps the running sum as a short list of non-overlapping
// doubles whose exact sum is the exact sum of the values added (Shewchuk's
// algorithm, as Python's math.fsum), and gives it correctly rounded.
// Removing a value is adding its negative, so a sliding window frame keeps
// no drift.
//
// The struct is plain data whose all-zero state is an empty sum, so it can
// live in the zeroed memory SQLite hands an aggregate.
#pragma once

#include <cmath>
#include <cstdint>

namespace hostdb {

struct ExactSum {
    // Non-overlapping doubles span the exponent range in at most 40
    // partials; 64 leaves room.
    static constexpr int kMaxPartials = 64;

    double partials[kMaxPartials];
    int count;             // partials in use
    double special;        // the sum of infinities and NaNs added, which have no partials
    bool hasSpecial;

    void add(double x)
    {
        if (!std::isfinite(x)) {
            special = hasSpecial ? special + x : x;
            hasSpecial = true;
            return;
        }
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            double y = partials[i];
            if (std::fabs(x) < std::fabs(y)) {
                const double t = x;
                x = y;
                y = t;
            }
            const double hi = x + y;
            const double lo = y - (hi - x);
            if (lo != 0.0)
                partials[kept++] = lo;
            x = hi;
        }
        partials[kept++] = x;
        count = kept;
    }

    void remove(double x) { add(-x); }

    // The exact sum rounded to the nearest double (ties to even).
    double value() const
    {
        if (hasSpecial)
            return special;
        int n = count;
        if (n == 0)
            return 0.0;
        double hi = partials[--n];
        double lo = 0.0;
        while (n > 0) {
            const double x = hi;
            const double y = partials[--n];
            hi = x + y;
            lo = y - (hi - x);
            if (lo != 0.0)
                break;
        }
        // hi + lo was rounded half to even; when the partials below agree
        // in sign with lo the true sum lies beyond the half, so round away.
        if (n > 0 && ((lo < 0.0 && partials[n - 1] < 0.0) || (lo > 0.0 && partials[n - 1] > 0.0))) {
            const double y = lo * 2.0;
            const double x = hi + y;
            if (y == x - hi)
                hi = x;
        }
        return hi;
    }
};

}  // namespace hostdb
