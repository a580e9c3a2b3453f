// A pipeline over a database query.  The query is opened by its owner (the
// report form sets its parameters first); first() reopens it only when it
// has been moved past its first row, so a unidirectional query streams its
// rows once and nothing here buffers more than the current and previous row.
// Does not take ownership of the query.
#pragma once

#include "platform/report/DataPipeline.h"

namespace db {
class Query;
}

namespace report {

class QueryPipeline : public DataPipeline {
public:
    explicit QueryPipeline(db::Query &query) : query_(query) {}
    db::Query &query() { return query_; }

protected:
    QStringList doColumns() override;
    bool doFirst() override;
    bool doNext() override;
    void readRow(std::vector<db::Variant> &row) override;

private:
    db::Query &query_;
};

}  // namespace report
