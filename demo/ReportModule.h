// The report module as a host holds it: the shared library opened with
// dlopen and its three entry points looked up by their exported names.
// The demo host and the test host that plays a host's call orders both
// load it through here.
#pragma once

#include <QString>

namespace demo {

class ReportModule {
public:
    // Throws std::runtime_error with dlopen's own text, or naming the entry
    // point the library lacks.
    explicit ReportModule(const QString &path);
    ~ReportModule();
    ReportModule(const ReportModule &) = delete;
    ReportModule &operator=(const ReportModule &) = delete;

    int dbSync(void *application, void *connection, void *reserved) const { return dbSync_(application, connection, reserved); }
    int openForm(void *owner, bool modal) const { return openForm_(owner, modal); }
    int libExit() const { return libExit_(); }

    // Closes the library now, as a host unloading it does; dlclose's result.
    int close();

private:
    using DBSyncFn = int (*)(void *, void *, void *);
    using OpenFormFn = int (*)(void *, bool);
    using LibExitFn = int (*)();

    void *handle_ = nullptr;
    DBSyncFn dbSync_ = nullptr;
    OpenFormFn openForm_ = nullptr;
    LibExitFn libExit_ = nullptr;
};

}  // namespace demo
