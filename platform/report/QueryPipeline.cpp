// Rows of a db::Query; see QueryPipeline.h.
#include "platform/report/QueryPipeline.h"

#include "platform/db/Query.h"

namespace report {

QStringList QueryPipeline::doColumns()
{
    if (!query_.active())
        query_.open();
    return query_.fieldNames();
}

bool QueryPipeline::doFirst()
{
    if (!query_.active()) {
        query_.open();
    } else if (query_.recNo() > 0) {
        // A unidirectional query cannot go back: run it again.
        if (query_.unidirectional()) {
            query_.close();
            query_.open();
        } else {
            query_.first();
        }
    }
    return !query_.eof();
}

bool QueryPipeline::doNext()
{
    query_.next();
    return !query_.eof();
}

void QueryPipeline::readRow(std::vector<db::Variant> &row)
{
    const int n = query_.fieldCount();
    row.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        row[size_t(i)] = query_.field(i).value();
}

}  // namespace report
