// A prepared statement that a host function runs on the connection that
// called it, finalized when it goes out of scope.  A scalar function may run
// other statements on its own connection while the calling statement is
// stepping; the functions only read tables the calling statement does not
// write, or write tables it does not read, so the nested statements never
// see a half-changed table.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace hostdb::sqlite {

class NestedStatement {
public:
    // Throws std::runtime_error with SQLite's message when the SQL is bad.
    NestedStatement(sqlite3 *db, const char *sql);
    ~NestedStatement();
    NestedStatement(const NestedStatement &) = delete;
    NestedStatement &operator=(const NestedStatement &) = delete;

    // 1-based parameter positions, as in SQLite.
    void bind(int pos, int64_t v);
    void bind(int pos, double v);
    void bind(int pos, const std::string &v);
    // A host function's argument as it came, of whatever kind.
    void bind(int pos, sqlite3_value *v);
    // True while a row is available; throws on an engine error.
    bool step();

    bool isNull(int col) const;
    double columnDouble(int col) const;
    int64_t columnInt64(int col) const;
    std::string columnText(int col) const;
    // Rows changed by the last step of an INSERT, UPDATE or DELETE.
    int changes() const;

private:
    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
};

}  // namespace hostdb::sqlite
