// The three entry points the host calls, with C linkage, in this order:
// DBSync once after loading, Ex_F_RDemonstrativoResultadoVendaFaturamento
// any number of times, LibExit once before unloading.  The start-up routine
// runs when the library is loaded.
//
// The database handle passed to DBSync is a `db::Handle *` of the shared
// database layer (libdrv_db), opened by the host in the default session; the
// host keeps ownership and keeps it open until after LibExit.  The first and
// third arguments of DBSync and the first of the open entry point are
// accepted and ignored.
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

// Forms left open modeless belong to the application object and go with it
// when the host unloads the library; none of the library's objects may
// outlive its code.
__attribute__((destructor)) void libraryUnloaded()
{
    callSafely("unload", [] { biblioteca::FinalizaBiblioteca(); });
}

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
