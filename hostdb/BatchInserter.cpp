// Multi-row INSERT batches.  The batch size keeps the parameter count far
// below both engines' limits (SQLite 32766, PostgreSQL 65535).
#include "hostdb/BatchInserter.h"

#include "hostdb/Schema.h"

#include "platform/db/Error.h"

#include <algorithm>

namespace hostdb {

namespace {
constexpr int kMaxRows = 250;

// Parameters per statement.  A server engine pays a round trip per
// statement, so it gets big batches.  SQLite runs in-process but looks its
// numbered parameters up linearly while preparing, which makes a statement
// with thousands of them quadratic to prepare: it gets small ones.
int parameterBudget(const db::Driver &driver)
{
    return driver.hasCapability(db::Capability::Schemas) ? 8000 : 400;
}
}  // namespace

BatchInserter::BatchInserter(db::Driver &driver, const Table &table)
    : driver_(driver),
      table_(table),
      rowsPerBatch_(std::clamp(parameterBudget(driver) / static_cast<int>(table.columns.size()), 1, kMaxRows))
{
    pending_.reserve(static_cast<size_t>(rowsPerBatch_));
}

BatchInserter::~BatchInserter() = default;

QString BatchInserter::insertSql(int rows) const
{
    const int columns = static_cast<int>(table_.columns.size());
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ")
                      .arg(qualifiedName(driver_, table_), table_.columnNames().join(QStringLiteral(", ")));
    int param = 0;
    for (int r = 0; r < rows; ++r) {
        sql += r == 0 ? QStringLiteral("(") : QStringLiteral(", (");
        for (int c = 0; c < columns; ++c) {
            if (c > 0)
                sql += QStringLiteral(", ");
            sql += driver_.placeholder(param++);
        }
        sql += QLatin1Char(')');
    }
    return sql;
}

void BatchInserter::add(std::vector<db::Variant> row)
{
    if (row.size() != table_.columns.size())
        throw db::Error(QStringLiteral("%1: row of %2 values for %3 columns")
                            .arg(table_.name)
                            .arg(row.size())
                            .arg(table_.columns.size()));
    pending_.push_back(std::move(row));
    if (static_cast<int>(pending_.size()) == rowsPerBatch_)
        write();
}

void BatchInserter::finish()
{
    if (!pending_.empty())
        write();
}

void BatchInserter::write()
{
    const int rows = static_cast<int>(pending_.size());
    if (rows == rowsPerBatch_ && fullSql_.isEmpty())
        fullSql_ = insertSql(rows);
    // Prepared per batch: the SQLite statement of the layer cannot be bound
    // again once it has run, and a prepare costs little next to a batch.
    auto statement = driver_.prepare(rows == rowsPerBatch_ ? fullSql_ : insertSql(rows));
    int param = 0;
    for (const auto &row : pending_)
        for (const auto &value : row)
            statement->bind(param++, value);
    statement->execute();
    written_ += rows;
    pending_.clear();
}

}  // namespace hostdb
