// Sessions of the database access layer and the handles they own.  A handle
// is one open engine connection; it belongs to the session that opened it.
// A library that shares the host's connection attaches its Connection to the
// host's handle, which must belong to the same session.
//
// The handle the host passes to the library's DBSync is a `db::Handle *`
// (cast to void * across the C boundary); the host keeps ownership.
#pragma once

#include "platform/db/Driver.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace db {

class Session {
public:
    explicit Session(QString name);
    QString name() const { return name_; }
    // The default session of the process ("Default").
    static Session &defaultSession();

private:
    QString name_;
};

// Connection settings, as name=value lines (the parameter list of a
// Connection):
//   DRIVER=SQLITE   with DATABASE=<file path> (":memory:" allowed) and
//                   optionally USER NAME (the session's user; SQLite has
//                   none, so the operating-system user by default)
//   DRIVER=POSTGRES with CONNINFO=<libpq conninfo> and/or the separate
//                   SERVER NAME, PORT, DATABASE NAME, USER NAME, PASSWORD
//                   (a separate setting overrides the same one in CONNINFO)
//   SEARCH PATH=<schemas> (PostgreSQL; default the host schemas)
// Unknown names are kept and ignored by the drivers.
class Handle {
public:
    // Takes ownership of a connected driver and runs the connection
    // initializers on it.
    Handle(std::unique_ptr<Driver> driver, Session &owner);
    ~Handle();
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    // Opens a connection from name=value settings in `owner`; throws db::Error.
    static std::unique_ptr<Handle> open(const QStringList &settings,
                                        Session &owner = Session::defaultSession());

    Driver &driver() { return *driver_; }
    Session &session() const { return *session_; }

private:
    std::unique_ptr<Driver> driver_;
    Session *session_;
};

// Work to do on every new engine connection before anyone uses it (the host
// database registers its SQLite functions and creates the connection's
// private list table this way).  Process-wide; run in the order added.
using ConnectionInitializer = std::function<void(Driver &)>;
void addConnectionInitializer(ConnectionInitializer initializer);
// Runs every registered initializer on `driver`.  Every Handle does this on
// construction; code that drives a Driver without a Handle calls it itself.
void runConnectionInitializers(Driver &driver);

// Value of the first line "NAME=value" whose name matches without regard to
// case; empty when none.
QString settingValue(const QStringList &settings, const QString &name);

}  // namespace db
