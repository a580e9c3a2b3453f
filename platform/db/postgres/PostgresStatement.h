// One PostgreSQL statement: parameters kept as text (or bytes for blobs)
// with their type OIDs, sent with the SQL in one round trip, and the result
// read one row at a time in single-row mode.
#pragma once

#include "platform/db/Driver.h"

#include <QByteArray>

#include <deque>

typedef struct pg_result PGresult;

namespace db::postgres {

class PostgresDriver;

class PostgresStatement : public Statement {
public:
    PostgresStatement(PostgresDriver &driver, const QString &sql);
    ~PostgresStatement() override;
    PostgresStatement(const PostgresStatement &) = delete;
    PostgresStatement &operator=(const PostgresStatement &) = delete;

    void bind(int index, const Variant &value) override;
    void execute() override;
    const std::vector<ColumnInfo> &columns() const override { return columns_; }
    bool fetch(std::vector<Variant> &row) override;
    int64_t rowsAffected() const override { return rowsAffected_; }
    void setInterleaved(bool on) override { interleaved_ = on; }

    // Reads the rest of the streaming result into memory, freeing the
    // connection for another command.
    void bufferRest();

private:
    struct BoundValue {
        unsigned int type = 0;  // OID; 0 lets the server infer it
        QByteArray data;
        bool isNull = true;
        bool binary = false;
    };

    PGresult *nextResult();
    void executeThroughCursor(const std::vector<unsigned int> &types, const std::vector<const char *> &values,
                              const std::vector<int> &lengths, const std::vector<int> &formats);
    void fetchBatch();
    bool fetchFromCursor(std::vector<Variant> &row);
    // Closes the cursor, if any (never throws: it runs from the destructor).
    void closeCursor() noexcept;
    void finishStream();  // reads and drops whatever the server still sends
    void describe(const PGresult *result);
    Variant value(const PGresult *result, int row, int column) const;

    PostgresDriver &driver_;
    QByteArray sql_;
    std::vector<BoundValue> params_;
    std::vector<ColumnInfo> columns_;
    std::vector<unsigned int> columnTypes_;
    PGresult *pending_ = nullptr;       // first row, read by execute()
    std::deque<PGresult *> buffered_;   // rows read ahead by bufferRest()
    bool streaming_ = false;
    int64_t rowsAffected_ = 0;
    // Interleaved statements that return rows read through a cursor.
    bool interleaved_ = false;
    QByteArray cursor_;           // open cursor, empty when none
    PGresult *batch_ = nullptr;   // the rows of the last FETCH
    int batchRow_ = 0;            // next row of batch_
};

}  // namespace db::postgres
