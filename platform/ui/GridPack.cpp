// GridPack: one process-wide registry of unit steps.
#include "platform/ui/GridPack.h"

#include <vector>

namespace ui {

namespace {
// initialised records whether this unit's init step has run; finalize() uses it to run fin only
// for those units.
struct Unit {
    GridPack::Step init;
    GridPack::Step fin;
    bool initialised = false;
};

struct Registry {
    std::vector<Unit> units;
    bool initialised = false;
};

// A function-local static is built on first use, so registerUnit works even when called from other
// static initialisers.
Registry &registry()
{
    static Registry r;
    return r;
}

void initUnit(Unit &u)
{
    if (u.init)
        u.init();
    // Set even when init is empty, so the unit's fin still runs at finalize().
    u.initialised = true;
}
}  // namespace

void GridPack::registerUnit(Step init, Step fin)
{
    Registry &r = registry();
    r.units.push_back({std::move(init), std::move(fin)});
    if (r.initialised)
        initUnit(r.units.back());
}

void GridPack::initialize()
{
    Registry &r = registry();
    // Index loop: an initialiser may register further units.
    for (size_t i = 0; i < r.units.size(); ++i)
        if (!r.units[i].initialised)
            initUnit(r.units[i]);
    // Set only after the loop; if an initialiser throws, the flag stays false and a later
    // initialize() resumes with the units not yet marked.
    r.initialised = true;
}

void GridPack::finalize()
{
    Registry &r = registry();
    for (auto it = r.units.rbegin(); it != r.units.rend(); ++it) {
        if (!it->initialised)
            continue;
        it->initialised = false;
        if (it->fin)
            it->fin();
    }
    r.initialised = false;
}

bool GridPack::initialized() { return registry().initialised; }

}  // namespace ui
