// Forward-only row access with the previous row kept; see DataPipeline.h.
#include "platform/report/DataPipeline.h"

#include <stdexcept>

namespace report {

void DataPipeline::loadColumns()
{
    index_.clear();
    const QStringList columns = doColumns();
    for (int i = 0; i < columns.size(); ++i)
        index_.insert(columns[i].toUpper(), i);
}

void DataPipeline::first()
{
    ++generation_;
    loadColumns();
    current_.clear();
    previous_.clear();
    hasPrevious_ = false;
    eof_ = !doFirst();
    empty_ = eof_;
    if (!eof_)
        readRow(current_);
}

void DataPipeline::next()
{
    if (eof_)
        return;
    std::swap(previous_, current_);
    hasPrevious_ = true;
    if (doNext()) {
        readRow(current_);
    } else {
        // Past the end both rows are the last one: footers and the summary
        // read "previous", handlers that look at the data set read "current".
        current_ = previous_;
        eof_ = true;
    }
}

int DataPipeline::columnIndex(const QString &column) const
{
    // Layouts name columns as the data sets do, in capitals: try that first
    // and spare the upper-casing, which a dense report would pay per value.
    auto it = index_.constFind(column);
    if (it == index_.constEnd())
        it = index_.constFind(column.toUpper());
    if (it == index_.constEnd())
        throw std::out_of_range("Field '" + column.toStdString() + "' not found");
    return it.value();
}

db::Variant DataPipeline::value(const QString &column) const
{
    const int i = columnIndex(column);
    if (current_.empty())
        return db::Variant::null();
    return current_[size_t(i)];
}

db::Variant DataPipeline::previousValue(const QString &column) const
{
    const int i = columnIndex(column);
    if (!hasPrevious_)
        return db::Variant::null();
    return previous_[size_t(i)];
}

}  // namespace report

namespace report {

const db::Variant &DataPipeline::value(int index) const
{
    return current_.empty() ? null_ : current_[size_t(index)];
}

const db::Variant &DataPipeline::previousValue(int index) const
{
    return hasPrevious_ ? previous_[size_t(index)] : null_;
}

}  // namespace report
