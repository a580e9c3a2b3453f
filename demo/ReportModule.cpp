/*
 * Loads the module with dlopen and resolves all three entry points in the constructor, so an
 * object exists only with every pointer set. close releases the library and nulls each pointer, so
 * the destructor's later call returns 0 without a second dlclose.
 */
#include "demo/ReportModule.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace demo {

namespace {

template <typename Fn>
Fn entryPoint(void *handle, const char *name)
{
    auto fn = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!fn)
        throw std::runtime_error(std::string("the report module lacks its entry point ") + name);
    return fn;
}

}  // namespace

ReportModule::ReportModule(const QString &path)
{
    // RTLD_NOW resolves the library's own undefined symbols at load, so a missing dependency fails
    // here rather than on the first call.
    handle_ = dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        throw std::runtime_error(std::string("cannot load the report module: ") + dlerror());
    try {
        dbSync_ = entryPoint<DBSyncFn>(handle_, "DBSync");
        openForm_ = entryPoint<OpenFormFn>(handle_, "Ex_F_RDemonstrativoResultadoVendaFaturamento");
        libExit_ = entryPoint<LibExitFn>(handle_, "LibExit");
    } catch (...) {
        // A throwing constructor never runs the destructor, so the library opened above is closed
        // here before the error goes on.
        close();
        throw;
    }
}

ReportModule::~ReportModule()
{
    close();
}

int ReportModule::close()
{
    if (!handle_)
        return 0;
    const int rc = dlclose(handle_);
    handle_ = nullptr;
    dbSync_ = nullptr;
    openForm_ = nullptr;
    libExit_ = nullptr;
    return rc;
}

}  // namespace demo
