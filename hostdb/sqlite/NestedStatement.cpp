// Thin RAII wrapper over sqlite3_stmt for the host functions.
#include "hostdb/sqlite/NestedStatement.h"

#include <stdexcept>

namespace hostdb::sqlite {

NestedStatement::NestedStatement(sqlite3 *db, const char *sql) : db_(db)
{
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
        // The message is copied before finalizing, since finalizing can replace the connection's
        // error text; a failed prepare may leave stmt_ null, which sqlite3_finalize accepts.
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_finalize(stmt_);
        throw std::runtime_error(message);
    }
}

NestedStatement::~NestedStatement()
{
    sqlite3_finalize(stmt_);
}

void NestedStatement::bind(int pos, int64_t v) { sqlite3_bind_int64(stmt_, pos, v); }
void NestedStatement::bind(int pos, double v) { sqlite3_bind_double(stmt_, pos, v); }
void NestedStatement::bind(int pos, const std::string &v)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may be destroyed before
    // step().
    sqlite3_bind_text(stmt_, pos, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

void NestedStatement::bind(int pos, sqlite3_value *v) { sqlite3_bind_value(stmt_, pos, v); }

bool NestedStatement::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Any code other than a row or the end, such as a busy or constraint error, becomes an
    // exception that guarded() turns into the statement's error.
    throw std::runtime_error(sqlite3_errmsg(db_));
}

bool NestedStatement::isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
double NestedStatement::columnDouble(int col) const { return sqlite3_column_double(stmt_, col); }
int64_t NestedStatement::columnInt64(int col) const { return sqlite3_column_int64(stmt_, col); }

std::string NestedStatement::columnText(int col) const
{
    // A SQL NULL gives a null pointer and so an empty string; the byte count, read after the text,
    // keeps embedded zero bytes.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, col));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, col))) : std::string();
}

int NestedStatement::changes() const { return sqlite3_changes(db_); }

}  // namespace hostdb::sqlite
