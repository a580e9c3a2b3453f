// Registration of the per-connection setup with the database layer.
#include "hostdb/ConnectionSetup.h"

#include "hostdb/Schema.h"
#include "hostdb/sqlite/SqliteHostFunctions.h"

#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/sqlite/SqliteDriver.h"

#include <mutex>
#include <stdexcept>

namespace hostdb {

void prepareConnection(db::Driver &driver)
{
    if (auto *lite = dynamic_cast<db::sqlite::SqliteDriver *>(&driver)) {
        try {
            sqlite::registerHostFunctions(lite->native(), driver.userName());
        } catch (const std::runtime_error &e) {
            throw db::Error(QString::fromUtf8(e.what()));
        }
    }
    // Dates the library writes as text ("dd/mm/yyyy", e.g. into the list
    // table) are read day first, as the host's users write them; output
    // stays ISO, which is what the layer parses.
    if (driver.hasCapability(db::Capability::Schemas)) {
        driver.executeScript(QStringLiteral("SET DateStyle = 'ISO, DMY'"));
        // Report statements are planned afresh at every open and run once;
        // compiling their expressions costs more than it saves.
        driver.executeScript(QStringLiteral("SET jit = off"));
    }
    // PostgreSQL keeps both in settings of the session, behind views in the
    // database: a standby writes no table, not even a temporary one.
    if (!driver.hasCapability(db::Capability::Schemas)) {
        driver.executeScript(createTableSql(driver, listTable(), true));
        driver.executeScript(createTableSql(driver, sessionTable(), true));
    }
}

void registerConnectionSetup()
{
    static std::once_flag once;
    std::call_once(once, [] { db::addConnectionInitializer(prepareConnection); });
}

namespace {
// Every connection opened in a process that loaded the host database
// library is set up, whichever part of the program opens it.
const bool registeredAtLoad = (registerConnectionSetup(), true);
}  // namespace

}  // namespace hostdb
