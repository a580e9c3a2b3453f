// The wrapper every SQLite host function runs its body in: whatever the body
// throws ends here as the statement's error, so that no exception ever
// unwinds through SQLite's C frames (which would leave the statement and
// its locks half done, or end the process).
#pragma once

#include <sqlite3.h>

#include <exception>
#include <new>

namespace hostdb::sqlite {

template <typename Body>
void guarded(sqlite3_context *ctx, Body body)
{
    try {
        body();
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception &e) {
        sqlite3_result_error(ctx, e.what(), -1);
    } catch (...) {
        // Not ours to throw, but a library called from a body might: the
        // statement fails with a message rather than the process.
        sqlite3_result_error(ctx, "erro inesperado em uma função do banco de dados", -1);
    }
}

}  // namespace hostdb::sqlite
