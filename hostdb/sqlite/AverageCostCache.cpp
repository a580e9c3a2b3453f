// Lazy per-key loading of custo_medio with invalidation on any change.
#include "hostdb/sqlite/AverageCostCache.h"

#include "hostdb/sqlite/NestedStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

namespace hostdb::sqlite {

void AverageCostCache::dropWhenChanged(sqlite3 *db)
{
    const int64_t changes = sqlite3_total_changes64(db);
    unsigned version = 0;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version);
    // The data version is only current inside a read transaction; a call
    // from a statement that reads no table has none, and then nothing
    // cached can be trusted.
    const bool reading = sqlite3_txn_state(db, "main") != SQLITE_TXN_NONE;
    if (!reading || changes != totalChanges_ || version != dataVersion_) {
        rows_.clear();
        totalChanges_ = changes;
        dataVersion_ = version;
    }
}

const AverageCostCache::Rows &AverageCostCache::rows(sqlite3 *db, const Key &key)
{
    const auto found = rows_.find(key);
    if (found != rows_.end())
        return found->second;
    NestedStatement st(db,
                       "SELECT data, custo_unitario FROM custo_medio WHERE sequencial_produto = ?1 "
                       "AND codigo_empresa = ?2 AND codigo_almoxarifado = ?3 ORDER BY data");
    st.bind(1, key[0]);
    st.bind(2, key[1]);
    st.bind(3, key[2]);
    Rows rows;
    while (st.step()) {
        const auto day = HostTimestamp::parse(std::string_view(st.columnText(0)));
        if (!day)
            throw std::runtime_error("Data inválida em custo_medio: '" + st.columnText(0) + "'");
        rows.emplace_back(*day, st.isNull(1) ? std::nullopt : std::optional<double>(st.columnDouble(1)));
    }
    return rows_.emplace(key, std::move(rows)).first->second;
}

std::optional<double> AverageCostCache::cost(sqlite3 *db, int64_t product, int64_t company, int64_t warehouse,
                                             const HostTimestamp &day)
{
    dropWhenChanged(db);
    const Rows &list = rows(db, {product, company, warehouse});
    // First row after the end of the day; the one before it is the latest
    // on or before the day.
    const HostTimestamp end = day.startOfDay().addSeconds(HostTimestamp::secondsPerDay);
    const auto after = std::lower_bound(list.begin(), list.end(), end,
                                        [](const auto &row, const HostTimestamp &t) { return row.first < t; });
    if (after == list.begin())
        return std::nullopt;
    return std::prev(after)->second;
}

}  // namespace hostdb::sqlite
