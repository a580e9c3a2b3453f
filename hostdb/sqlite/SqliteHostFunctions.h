// The host database's functions on SQLite, written in C++ and registered on
// each connection (the PostgreSQL ones are SQL files installed with the
// schema).  Same names, arguments and results on both engines; see
// hostdb/README.md for the list.
#pragma once

#include <QString>

struct sqlite3;

namespace hostdb::sqlite {

// Registers every host function on `db`, and upper() and lower() in place
// of SQLite's own so that they change accented letters as PostgreSQL's do.
// `userName` is what usuario() returns.  The session state (current
// company) starts at company 1 and lives as long as the connection.
void registerHostFunctions(sqlite3 *db, const QString &userName);

}  // namespace hostdb::sqlite
