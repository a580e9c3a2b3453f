// Deferred initialisation of the grid controls.  Inside a loaded library
// the grid units cannot initialise while the loader runs, so each one
// registers an initialiser and a finaliser here; the library's start-up
// routine runs the initialisers in registration order and its exit routine
// runs the finalisers in reverse order.
#pragma once

#include <functional>

namespace ui {

class GridPack {
public:
    using Step = std::function<void()>;

    // Queues a unit's initialiser and finaliser (either may be empty).  A
    // unit registered after initialize() has run is initialised at once.
    static void registerUnit(Step init, Step fin);
    // Runs every queued initialiser in order, then marks the pack initialised.
    static void initialize();
    // Runs the finalisers of the initialised units in reverse order and
    // marks the pack uninitialised; the units stay registered.
    static void finalize();
    static bool initialized();
};

}  // namespace ui
