// A fresh host database of one engine, with the host schema and the
// connection "Data_Base" through which the module's queries run attached to
// it.  The connection closes before the database is dropped.  For tests that
// link the host database (hostdb) as well as the support library.
#pragma once

#include "hostdb/ConnectionSetup.h"
#include "hostdb/Schema.h"
#include "platform/db/Connection.h"
#include "tests/support/TestDatabase.h"

#include <memory>

namespace testsupport {

class HostConnection {
public:
    explicit HostConnection(Engine engine) : database_(registered(engine)), handle_(database_.open())
    {
        hostdb::createSchema(handle_->driver());
        connection_.setHandle(handle_.get());
    }
    ~HostConnection() { connection_.close(); }
    HostConnection(const HostConnection &) = delete;
    HostConnection &operator=(const HostConnection &) = delete;

    db::Driver &driver() { return handle_->driver(); }
    const TestDatabase &database() const { return database_; }

private:
    // The host functions must be known before the first connection opens.
    static Engine registered(Engine engine)
    {
        hostdb::registerConnectionSetup();
        return engine;
    }

    TestDatabase database_;
    std::unique_ptr<db::Handle> handle_;
    db::Connection connection_{QStringLiteral("Data_Base")};
};

}  // namespace testsupport
