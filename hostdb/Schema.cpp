// DDL from the catalog.  The engine is chosen by capability: schemas and
// exact numerics mean PostgreSQL's types and qualified names.
#include "hostdb/Schema.h"

#include "hostdb/PostgresScripts.h"

#include "platform/db/Driver.h"

#include <QCryptographicHash>

#include <set>

namespace hostdb {

namespace {

// The longest name PostgreSQL keeps (NAMEDATALEN - 1 bytes).
constexpr qsizetype kMaxIdentifierLength = 63;

// table_column1_column2_idx.  PostgreSQL would cut a longer name (with a
// notice), and two long names that begin alike would then be one, the second
// index never made: a long name keeps its beginning and a digest of the whole.
QString indexName(const Table &table, const QString &columns)
{
    QString name = table.name + QLatin1Char('_') + columns + QStringLiteral("_idx");
    name.remove(QLatin1Char(' '));
    name.replace(QLatin1Char(','), QLatin1Char('_'));
    if (name.size() <= kMaxIdentifierLength)
        return name;
    const QByteArray digest = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    return name.left(kMaxIdentifierLength - digest.size() - 1) + QLatin1Char('_') + QString::fromLatin1(digest);
}

QString columnType(const db::Driver &driver, ColumnType type)
{
    const bool exact = driver.hasCapability(db::Capability::NativeNumeric);
    switch (type) {
    case ColumnType::Integer:
        return exact ? QStringLiteral("integer") : QStringLiteral("INTEGER");
    case ColumnType::Numeric:
        return exact ? QStringLiteral("numeric") : QStringLiteral("REAL");
    case ColumnType::Text:
        return exact ? QStringLiteral("text") : QStringLiteral("TEXT");
    case ColumnType::Timestamp:
        // Whole seconds on both engines, as SQLite keeps them as text.
        return exact ? QStringLiteral("timestamp(0)") : QStringLiteral("TIMESTAMP");
    case ColumnType::Blob:
        return exact ? QStringLiteral("bytea") : QStringLiteral("BLOB");
    }
    return QString();
}

bool hasSchemas(const db::Driver &driver)
{
    return driver.hasCapability(db::Capability::Schemas);
}

const Table &billingTable()
{
    return *findTable(QStringLiteral("relacao_faturamento"));
}

}  // namespace

const Table &listTable()
{
    static const Table table{QStringLiteral("vorda"),
                             QStringLiteral("clausula_in"),
                             {{QStringLiteral("chave"), ColumnType::Integer},
                              {QStringLiteral("numero"), ColumnType::Numeric},
                              {QStringLiteral("data"), ColumnType::Timestamp},
                              {QStringLiteral("caracter"), ColumnType::Text}},
                             {},
                             {}};
    return table;
}

const Table &sessionTable()
{
    static const Table table{QStringLiteral("vorda"),
                             QStringLiteral("vorda_session"),
                             {{QStringLiteral("name"), ColumnType::Text},
                              {QStringLiteral("c_value"), ColumnType::Text},
                              {QStringLiteral("n_value"), ColumnType::Numeric}},
                             {},
                             {}};
    return table;
}

QString qualifiedName(const db::Driver &driver, const Table &table)
{
    return hasSchemas(driver) ? table.schema + QLatin1Char('.') + table.name : table.name;
}

QString createTableSql(const db::Driver &driver, const Table &table, bool temporary)
{
    QStringList parts;
    for (const auto &c : table.columns)
        parts << c.name + QLatin1Char(' ') + columnType(driver, c.type);
    if (!table.primaryKey.isEmpty())
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey.join(QStringLiteral(", ")));
    // A temporary table lives in the connection's own schema on PostgreSQL,
    // which the search path consults first, so it takes the plain name.
    const QString name = temporary ? table.name : qualifiedName(driver, table);
    return QStringLiteral("CREATE %1TABLE IF NOT EXISTS %2 (%3)")
        .arg(temporary ? QStringLiteral("TEMPORARY ") : QString(), name, parts.join(QStringLiteral(", ")));
}

void installSchema(db::Driver &driver)
{
    QStringList sql;
    if (hasSchemas(driver)) {
        std::set<QString> schemas;
        for (const auto &t : tables())
            schemas.insert(t.schema);
        for (const auto &s : schemas)
            sql << QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(s);
    }
    for (const auto &t : tables()) {
        sql << createTableSql(driver, t);
        for (const auto &columns : t.indexes) {
            sql << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                       .arg(indexName(t, columns), qualifiedName(driver, t), columns);
        }
    }

    const QString columns = billingTable().columnNames().join(QStringLiteral(", "));
    if (hasSchemas(driver)) {
        sql << QStringLiteral("CREATE OR REPLACE VIEW vorda_ven.v_relacao_faturamento AS SELECT %1 FROM %2")
                   .arg(columns, qualifiedName(driver, billingTable()));
        sql << QStringLiteral("CREATE OR REPLACE VIEW vorda.dual AS SELECT 'X'::text AS dummy");
    } else {
        sql << QStringLiteral("CREATE VIEW IF NOT EXISTS v_relacao_faturamento AS SELECT %1 FROM relacao_faturamento")
                   .arg(columns);
        sql << QStringLiteral("CREATE VIEW IF NOT EXISTS dual AS SELECT 'X' AS dummy");
    }
    driver.executeScript(sql.join(QStringLiteral(";\n")));
    if (hasSchemas(driver))
        for (const auto &script : postgresScripts())
            driver.executeScript(QString::fromUtf8(script.text));
}

void createSchema(db::Driver &driver)
{
    // One transaction: SQLite would otherwise sync the file once per
    // statement, and PostgreSQL never shows a half-made schema.
    driver.begin();
    try {
        installSchema(driver);
        driver.commit();
    } catch (...) {
        driver.rollback();
        throw;
    }
}

void emptyTables(db::Driver &driver)
{
    QStringList sql;
    for (const auto &t : tables())
        sql << QStringLiteral("DELETE FROM %1").arg(qualifiedName(driver, t));
    driver.executeScript(sql.join(QStringLiteral(";\n")));
}

void refreshPlannerStatistics(db::Driver &driver)
{
    driver.executeScript(QStringLiteral("ANALYZE"));
}

}  // namespace hostdb
