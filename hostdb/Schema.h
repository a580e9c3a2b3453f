// Creation of the host database from the catalog, on either engine.
//
// PostgreSQL: one schema per host area (vorda, vorda_fis, ...), numeric
// amounts, integer codes, timestamp(0) dates, bytea pictures, and the host
// functions from hostdb/sql/postgres.  SQLite: plain tables of one file
// (REAL amounts, dates as 'YYYY-MM-DD HH:MM:SS' text in TIMESTAMP columns)
// whose functions are registered per connection instead.  Both get the view
// v_relacao_faturamento and the one-row view dual.
#pragma once

#include "hostdb/Catalog.h"

namespace db {
class Driver;
}

namespace hostdb {

// Creates what is missing (schemas, tables, keys, indexes, views) and
// (re)installs the PostgreSQL functions; existing rows are kept.  Runs in
// a transaction of its own.
void createSchema(db::Driver &driver);
// The same inside the caller's transaction, so that a load that fails
// later leaves no half-made schema either.
void installSchema(db::Driver &driver);

// Deletes every row of every catalog table.
void emptyTables(db::Driver &driver);

// Gathers the planner's statistics again, after a bulk load: without them
// PostgreSQL plans the report's statements as if the tables were empty and
// a month of items can take many minutes instead of seconds.
void refreshPlannerStatistics(db::Driver &driver);

// The connection-private list table, with the columns the report fills: a
// temporary table on SQLite; on PostgreSQL a view over a setting of the
// session (hostdb/sql/postgres), with these columns.
const Table &listTable();

// The connection-private session table: the rows a host writes for the
// library on its own connection before DBSync, which DBSync reads and
// deletes.  Private, so that one user's rows (or a stale row of a start
// that failed) never reach another session; kept as the list table is.
const Table &sessionTable();

// Name of the table in SQL: schema-qualified where the engine has schemas.
QString qualifiedName(const db::Driver &driver, const Table &table);

// CREATE TABLE statement of `table` (`temporary` for the list table).
QString createTableSql(const db::Driver &driver, const Table &table, bool temporary = false);

}  // namespace hostdb
