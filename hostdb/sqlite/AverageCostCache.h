// The average-cost rows of one connection, kept in memory per product,
// company and warehouse.  custo_medio_composto runs once per invoice item,
// and a nested statement per call costs far more than the report's own
// work on SQLite; the rows of a product, company and warehouse are read
// once and then searched.
//
// The cache is dropped whenever the database may have changed: a change on
// this connection (total changes), a commit by any connection (the pager's
// data version), or a call outside a read transaction, where the data
// version is not yet current.
#pragma once

#include "hostdb/HostTimestamp.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3;

namespace hostdb::sqlite {

class AverageCostCache {
public:
    // custo_unitario of the latest row whose day is on or before `day`;
    // nothing when there is none (or its cost is null).
    std::optional<double> cost(sqlite3 *db, int64_t product, int64_t company, int64_t warehouse,
                               const HostTimestamp &day);

private:
    using Key = std::array<int64_t, 3>;
    using Rows = std::vector<std::pair<HostTimestamp, std::optional<double>>>;  // by date

    const Rows &rows(sqlite3 *db, const Key &key);
    void dropWhenChanged(sqlite3 *db);

    std::map<Key, Rows> rows_;
    int64_t totalChanges_ = -1;
    unsigned dataVersion_ = 0;
};

}  // namespace hostdb::sqlite
