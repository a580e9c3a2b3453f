// Sessions, handles and the process-wide connection initializers.  A handle
// is made by the driver that matches the DRIVER setting; from then on the
// layer above sees only the Driver interface.
#include "platform/db/Session.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/postgres/PostgresDriver.h"
#include "platform/db/sqlite/SqliteDriver.h"

#include <vector>

namespace db {

namespace {

std::vector<ConnectionInitializer> &initializers()
{
    static std::vector<ConnectionInitializer> list;
    return list;
}

}  // namespace

Session::Session(QString name) : name_(std::move(name)) {}

Session &Session::defaultSession()
{
    static Session session(QStringLiteral("Default"));
    return session;
}

void addConnectionInitializer(ConnectionInitializer initializer)
{
    initializers().push_back(std::move(initializer));
}

void runConnectionInitializers(Driver &driver)
{
    for (const auto &init : initializers())
        init(driver);
}

Handle::Handle(std::unique_ptr<Driver> driver, Session &owner)
    : driver_(std::move(driver)), session_(&owner)
{
    runConnectionInitializers(*driver_);
}

Handle::~Handle()
{
    // A connection left attached would keep a dangling handle (a host that
    // closes its connection before the library has let go of it): detach
    // them all while the driver can still close their data sets.
    Connection::detachAll(this);
}

std::unique_ptr<Handle> Handle::open(const QStringList &settings, Session &owner)
{
    const QString driverName = settingValue(settings, QStringLiteral("DRIVER")).trimmed().toUpper();
    std::unique_ptr<Driver> driver;
    if (driverName == QLatin1String("SQLITE")) {
        const QString path = settingValue(settings, QStringLiteral("DATABASE"));
        if (path.isEmpty())
            throw Error(QStringLiteral("Missing DATABASE setting for the SQLite driver"));
        driver = sqlite::SqliteDriver::open(path, settingValue(settings, QStringLiteral("USER NAME")));
    } else if (driverName == QLatin1String("POSTGRES") || driverName == QLatin1String("POSTGRESQL")) {
        driver = postgres::PostgresDriver::connect(settings);
    } else if (driverName.isEmpty()) {
        throw Error(QStringLiteral("Missing DRIVER setting"));
    } else {
        throw Error(QStringLiteral("Unknown database driver '%1'").arg(driverName));
    }
    return std::make_unique<Handle>(std::move(driver), owner);
}

QString settingValue(const QStringList &settings, const QString &name)
{
    for (const QString &line : settings) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

}  // namespace db
