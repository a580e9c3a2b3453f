// The host ERP's tables as this project's stand-in defines them: one
// description from which the schema of both engines, the CSV import and
// export and the demo generator work.  Schema names matter on PostgreSQL
// only (the connection's search_path lists them); on SQLite every table is a
// plain table of the one database file.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace hostdb {

enum class ColumnType {
    Integer,    // whole numbers (codes, keys, flags)
    Numeric,    // amounts and quantities: numeric on PostgreSQL, REAL on SQLite
    Text,
    Timestamp,  // date and time; text "YYYY-MM-DD HH:MM:SS" on SQLite
    Blob,       // bytea / BLOB
};

struct Column {
    QString name;
    ColumnType type;
};

struct Table {
    QString schema;  // vorda, vorda_fis, vorda_fin, vorda_ven, vorda_mat
    QString name;
    std::vector<Column> columns;
    QStringList primaryKey;
    QStringList indexes;  // each an index column list, e.g. "codigo_empresa, data"

    QStringList columnNames() const;
};

// Every persistent table, in an order in which they can be loaded.  The
// connection-private tables (the list table clausula_in and the session
// rows vorda_session) are not among them: they are created per connection.
const std::vector<Table> &tables();
const Table *findTable(const QString &name);

}  // namespace hostdb
