// Connections and their process-wide registry by database name.  A query
// finds its connection by name at open time, so the registry is what ties
// the two together; names compare without regard to case.
#include "platform/db/Connection.h"

#include "platform/db/Error.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace db {

namespace {

std::vector<Connection *> &registry()
{
    static std::vector<Connection *> list;
    return list;
}

}  // namespace

Connection::Connection(const QString &databaseName, Session &session) : name_(databaseName), session_(&session)
{
    registry().push_back(this);
}

Connection::~Connection()
{
    close();
    auto &list = registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Connection *Connection::find(const QString &databaseName)
{
    for (Connection *c : registry())
        if (c->name_.compare(databaseName, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void Connection::detachAll(Handle *handle)
{
    const std::vector<Connection *> all = registry();
    for (Connection *c : all)
        if (c->handle_ == handle)
            c->close();
}

void Connection::setParams(const QStringList &lines)
{
    if (connected())
        throw Error(QStringLiteral("Cannot perform this operation on an open database"));
    params_ = lines;
}

QString Connection::paramValue(const QString &name) const { return settingValue(params_, name); }

void Connection::setHandle(Handle *handle)
{
    if (handle && &handle->session() != session_)
        throw Error(QStringLiteral("Database handle owned by a different session"));
    if (handle == handle_)
        return;
    close();
    handle_ = handle;
}

void Connection::open()
{
    if (connected())
        return;
    ownHandle_ = Handle::open(params_, *session_);
    handle_ = ownHandle_.get();
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            // A connection whose set-up failed must not stay open half set
            // up: the next open runs the handler again and meets the error.
            close();
            throw;
        }
    }
}

void Connection::close()
{
    closeDataSets();
    handle_ = nullptr;
    ownHandle_.reset();
}

void Connection::closeDataSets()
{
    // Closing a query unregisters it, so work on a copy.
    const std::vector<Query *> open = dataSets_;
    for (Query *q : open)
        q->close();
    dataSets_.clear();
}

void Connection::registerDataSet(Query *q)
{
    if (std::find(dataSets_.begin(), dataSets_.end(), q) == dataSets_.end())
        dataSets_.push_back(q);
}

void Connection::unregisterDataSet(Query *q)
{
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), q), dataSets_.end());
}

Driver &Connection::driver()
{
    if (!handle_)
        throw Error(QStringLiteral("Database not connected"));
    return handle_->driver();
}

}  // namespace db
