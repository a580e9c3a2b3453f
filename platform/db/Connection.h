// The database connection object: a name by which queries find it (matched
// without regard to case), a parameter list, and a handle that is either
// attached (the host's, shared) or opened by the connection itself from its
// parameters.  Attaching is not a connect: the after-connect handler runs
// only when the connection opens a handle of its own.
#pragma once

#include "platform/db/Session.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace db {

class Query;

class Connection {
public:
    explicit Connection(const QString &databaseName, Session &session = Session::defaultSession());
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // The registered connection with that database name (any case), or nullptr.
    static Connection *find(const QString &databaseName);
    // Detaches every connection attached to `handle`, closing its data sets
    // first; run by the handle's destructor.
    static void detachAll(Handle *handle);

    QString databaseName() const { return name_; }
    Session &session() const { return *session_; }

    // The parameter list.  Replacing it while a handle is attached or open
    // throws "Cannot perform this operation on an open database".
    const QStringList &params() const { return params_; }
    void setParams(const QStringList &lines);
    // Value of the first parameter line with that name (any case).
    QString paramValue(const QString &name) const;

    // Attaches the host's handle (nullptr detaches).  A handle of another
    // session throws "Database handle owned by a different session".
    void setHandle(Handle *handle);
    Handle *handle() const { return handle_; }
    bool connected() const { return handle_ != nullptr; }

    // Opens a handle of its own from the parameters when not connected, then
    // runs the after-connect handler.  Throws db::Error.
    void open();
    // Closes every data set on this connection and drops the handle (a
    // handle of its own is closed, an attached one only detached).
    void close();
    void closeDataSets();

    std::function<void(Connection &)> afterConnect;

    // Queries register themselves while open so that close() can close them.
    void registerDataSet(Query *q);
    void unregisterDataSet(Query *q);

    // The connection's driver; throws "Database not connected" when detached.
    Driver &driver();

private:
    QString name_;
    Session *session_;
    QStringList params_;
    Handle *handle_ = nullptr;
    std::unique_ptr<Handle> ownHandle_;
    std::vector<Query *> dataSets_;
};

}  // namespace db
