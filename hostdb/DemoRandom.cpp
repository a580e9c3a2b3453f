// splitmix64 (Steele, Lea and Flood): one addition and three mixing steps
// per number, good enough for demo data and fully reproducible.
#include "hostdb/DemoRandom.h"

namespace hostdb {

uint64_t DemoRandom::next()
{
    uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int DemoRandom::between(int lo, int hi)
{
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo + 1);
    return lo + static_cast<int>(next() % span);
}

double DemoRandom::real(double lo, double hi)
{
    return lo + (hi - lo) * (static_cast<double>(next() >> 11) / 9007199254740992.0);
}

bool DemoRandom::chance(double p)
{
    return real(0.0, 1.0) < p;
}

}  // namespace hostdb
