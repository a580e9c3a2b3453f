// Watches a production page by page and may stop it.  The engine calls
// pageFinished once for every page, right after the page has reached the
// sink, on the thread that runs the production: the engine starts no
// threads (band handlers read the caller's database queries), so a window
// that wants to stay responsive processes its events from pageFinished.
//
// After every page the engine asks cancelRequested(); on true it stops at
// that page boundary, gives the sink no end() and throws
// ProductionCancelled, so a sink never receives half a page and a caller
// can tell a cancel from a failure.
#pragma once

namespace report {

class ProductionObserver {
public:
    virtual ~ProductionObserver() = default;

    // pagesDone: pages laid out so far, counting from 1.  May throw: the
    // production then ends with that exception.
    virtual void pageFinished(int pagesDone) = 0;
    // Asked after each pageFinished; true stops the production there.
    virtual bool cancelRequested() const { return false; }
};

}  // namespace report
