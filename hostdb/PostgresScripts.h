// The SQL scripts of hostdb/sql/postgres, compiled into the library so the
// tools need no installed data files.  Generated at configure time.
#pragma once

#include <QString>

#include <vector>

namespace hostdb {

struct SqlScript {
    const char *fileName;
    const char *text;  // UTF-8
};

// In file-name order.
const std::vector<SqlScript> &postgresScripts();

}  // namespace hostdb
