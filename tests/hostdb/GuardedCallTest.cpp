// A host function's body may throw anything: the statement fails with a
// message SQLite reports, and the connection goes on serving statements.
#include "hostdb/sqlite/GuardedCall.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <new>
#include <stdexcept>
#include <string>

namespace {

// A thrown type outside the std::exception hierarchy, so the "other" case checks what guarded
// reports when there is no what() to read.
struct NotAStandardException {};

// lanca(kind): throws what `kind` names, or returns 1.
void lanca(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Each throw happens inside the lambda handed to guarded. The callback is entered from
    // SQLite's C code, so no exception may leave it; guarded turns it into the statement's error
    // instead.
    hostdb::sqlite::guarded(ctx, [&] {
        // Every case binds text to ?1, so the pointer is read straight into a std::string.
        const std::string kind = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
        if (kind == "runtime_error")
            throw std::runtime_error("valor inválido");
        if (kind == "bad_alloc")
            throw std::bad_alloc();
        if (kind == "other")
            throw NotAStandardException{};
        // Reached only when kind names none of the three throws. The 1 set here is what the
        // "nothing" cases read back from column 0.
        sqlite3_result_int(ctx, 1);
    });
}

TEST(GuardedCallTest, WhateverTheBodyThrowsFailsTheStatementOnly)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // Registered for exactly one argument, with no user data and no destructor, so the callback
    // only ever reads argv[0].
    ASSERT_EQ(sqlite3_create_function_v2(db, "lanca", 1, SQLITE_UTF8, nullptr, lanca, nullptr, nullptr, nullptr),
              SQLITE_OK);
    struct Case {
        const char *kind;
        int rc;
        const char *message;
    } cases[] = {
        {"nothing", SQLITE_ROW, nullptr},
        {"runtime_error", SQLITE_ERROR, "valor inválido"},
        {"bad_alloc", SQLITE_NOMEM, "out of memory"},
        {"other", SQLITE_ERROR, "erro inesperado em uma função do banco de dados"},
        // After every failure the connection still answers.
        {"nothing", SQLITE_ROW, nullptr},
    };
    // The cases run in order on the same connection. The closing "nothing" case therefore shows
    // that three failed statements in a row left the connection able to answer.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        sqlite3_stmt *st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT lanca(?1)", -1, &st, nullptr), SQLITE_OK);
        // SQLITE_STATIC is enough because c.kind points at a string literal that outlives the
        // statement.
        sqlite3_bind_text(st, 1, c.kind, -1, SQLITE_STATIC);
        // bad_alloc is expected as SQLITE_NOMEM with SQLite's own out-of-memory text. Other throws
        // give SQLITE_ERROR with their message, or a fixed sentence for the non-standard type.
        EXPECT_EQ(sqlite3_step(st), c.rc);
        if (c.message)
            EXPECT_STREQ(sqlite3_errmsg(db), c.message);
        else
            EXPECT_EQ(sqlite3_column_int(st, 0), 1);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

}  // namespace
