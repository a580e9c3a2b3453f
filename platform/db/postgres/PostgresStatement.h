// One PostgreSQL statement: parameters kept as text (or bytes for blobs)
// with their type OIDs, sent with the SQL in one round trip, and the result
// read one row at a time in single-row mode.  The statement runs to its end
// on the server in one go (never through a cursor, whose plan PostgreSQL
// never runs in parallel); when another command needs the connection before
// all rows are read, the rest goes to a spool file and is read from there.
#pragma once

#include "platform/db/Driver.h"
#include "platform/db/Error.h"
#include "platform/db/postgres/RowSpool.h"

#include <QByteArray>

#include <memory>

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

    // Reads the rest of the streaming result into the spool file, freeing
    // the connection for another command; memory stays as it was.
    void spoolRest();

private:
    struct BoundValue {
        unsigned int type = 0;  // OID; 0 lets the server infer it
        QByteArray data;
        bool isNull = true;
        bool binary = false;
    };

    PGresult *nextResult();
    void finishStream();  // reads and drops whatever the server still sends
    void describe(const PGresult *result);
    // The value of column `column` from the server's text (null: nullptr).
    Variant value(const char *text, int length, int column) const;

    PostgresDriver &driver_;
    QByteArray sql_;
    std::vector<BoundValue> params_;
    std::vector<ColumnInfo> columns_;
    std::vector<unsigned int> columnTypes_;
    PGresult *pending_ = nullptr;  // first row, read by execute()
    bool streaming_ = false;
    int64_t rowsAffected_ = 0;
    // The rows set aside by spoolRest(), and the error the server sent after
    // them, if any, which the reader gets after the last spooled row.
    std::unique_ptr<RowSpool> spool_;
    std::unique_ptr<Error> spoolError_;
    std::vector<QByteArray> spooledValues_;
    std::vector<bool> spooledNulls_;
};

}  // namespace db::postgres
