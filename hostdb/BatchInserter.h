// Fast loading of many rows into one table: rows are buffered and written
// with multi-row INSERTs, so PostgreSQL gets a few hundred rows per round
// trip and SQLite one statement step per batch.  The caller owns the
// transaction.
#pragma once

#include "hostdb/Catalog.h"

#include "platform/db/Driver.h"

#include <vector>

namespace hostdb {

class BatchInserter {
public:
    // Rows carry the values of `table`'s columns, in catalog order.
    BatchInserter(db::Driver &driver, const Table &table);
    ~BatchInserter();
    BatchInserter(const BatchInserter &) = delete;
    BatchInserter &operator=(const BatchInserter &) = delete;

    // Throws db::Error from the engine when a batch fails.
    void add(std::vector<db::Variant> row);
    // Writes the rows still buffered; call before commit.
    void finish();
    int64_t rowsWritten() const { return written_; }

private:
    QString insertSql(int rows) const;
    void write();

    db::Driver &driver_;
    const Table &table_;
    int rowsPerBatch_;
    std::vector<std::vector<db::Variant>> pending_;
    QString fullSql_;  // the statement text of a full batch, built once
    int64_t written_ = 0;
};

}  // namespace hostdb
