// What every new connection to the host database gets before anyone uses
// it: the host functions (SQLite registers them per connection; PostgreSQL
// has them in the database) and, on SQLite, the connection's own temporary
// tables, the list table clausula_in and the session rows vorda_session, so
// that the rows one session writes are never seen by another.  PostgreSQL
// keeps those rows in settings of the session behind views of the same
// names, so that a read-only standby serves reports too.
#pragma once

namespace db {
class Driver;
}

namespace hostdb {

// Prepares one connection; safe to run again on the same connection (the
// session state of the SQLite functions then starts afresh).
void prepareConnection(db::Driver &driver);

// Adds prepareConnection to the database layer's connection initializers,
// once per process.  Loading this library already does it; programs call it
// as well to make the dependency explicit.
void registerConnectionSetup();

}  // namespace hostdb
