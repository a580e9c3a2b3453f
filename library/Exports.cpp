// The three entry points the host calls, with C linkage, in this order:
// DBSync once after loading, Ex_F_RDemonstrativoResultadoVendaFaturamento
// any number of times, LibExit once before unloading.  The start-up routine
// runs when the library is loaded.
//
// What a host may rely on, whatever the order of its calls:
// - DBSync may be called again at any time; after LibExit it starts the
//   library afresh (a host that logs off and on).
// - The open entry point before a successful DBSync, or after LibExit,
//   returns 1 and opens nothing; before DBSync the error dialog says why.
// - LibExit closes and frees the report forms still open modeless, then the
//   long-lived objects; a second LibExit returns 0 and does nothing.
// - The library stays resident once loaded (linked with -z nodelete):
//   dlclose leaves it in place, and a later dlopen finds it in the state the
//   last call left.  Forms still open when the host destroys its
//   QApplication are freed then, while Qt can still free them; a host that
//   ends without destroying one (or has none of its own) leaves them to the
//   operating system.
//
// The database handle passed to DBSync is a `db::Handle *` of the shared
// database layer (libdrv_db), opened by the host in the default session and
// prepared by the host database (its functions and per-connection tables);
// the host keeps ownership and keeps it open while it uses the library.  A
// handle closed earlier is let go by the library's connection, whose next
// statement then opens a connection of its own from the session
// parameters, as a connection that was never attached does.  The first and third
// arguments of DBSync and the first of the open entry point are accepted
// and ignored.
//
// No exception crosses the C boundary: each entry returns 0 on success and 1
// on failure, after writing the failure's text to standard error.  The
// application's exception handler shows errors raised inside the forms.
#include "library/Biblioteca.h"

#include <cstdio>
#include <exception>

#define DRV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

template <typename F>
int callSafely(const char *entry, F &&f)
{
    try {
        f();
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", entry, e.what());
    } catch (...) {
        std::fprintf(stderr, "%s: unknown error\n", entry);
    }
    return 1;
}

__attribute__((constructor)) void libraryLoaded()
{
    callSafely("InicializaBiblioteca", [] { biblioteca::InicializaBiblioteca(); });
}

// No routine of ours runs when the process ends (the library stays resident,
// so that is the only time its finalisers would run): by then Qt's own
// globals have been destroyed, and freeing a widget, or the QApplication the
// library made for a host without one, would crash the exit.  What the
// library still holds then is left to the operating system.  A host that
// destroys its QApplication gets the library's objects freed at that moment
// (FinalizaBiblioteca), while Qt can still free them.

}  // namespace

DRV_EXPORT int DBSync(void * /*ignored*/, void *databaseHandle, void * /*ignored*/)
{
    return callSafely("DBSync", [&] {
        if (!databaseHandle)
            throw std::invalid_argument("DBSync: no database handle");
        biblioteca::DBSync(static_cast<db::Handle *>(databaseHandle));
    });
}

DRV_EXPORT int Ex_F_RDemonstrativoResultadoVendaFaturamento(void * /*ignored*/, bool modal)
{
    return callSafely("Ex_F_RDemonstrativoResultadoVendaFaturamento",
                      [&] { biblioteca::Ex_F_RDemonstrativoResultadoVendaFaturamento(modal); });
}

DRV_EXPORT int LibExit()
{
    return callSafely("LibExit", [] { biblioteca::LibExit(); });
}
