// Rows held in memory; see MemoryPipeline.h.
#include "platform/report/MemoryPipeline.h"

#include <stdexcept>

namespace report {

void MemoryPipeline::addRow(std::vector<db::Variant> row)
{
    // A row must hold exactly one value per column, otherwise this throws and the row is not
    // stored.
    if (row.size() != size_t(columns_.size()))
        throw std::invalid_argument("MemoryPipeline: row width differs from the column count");
    rows_.push_back(std::move(row));
}

bool MemoryPipeline::doFirst()
{
    position_ = 0;
    return !rows_.empty();
}

bool MemoryPipeline::doNext()
{
    ++position_;
    return position_ < rows_.size();
}

void MemoryPipeline::readRow(std::vector<db::Variant> &row)
{
    // Copies the whole row; the position is valid only after doFirst() or doNext() returned true.
    row = rows_[position_];
}

}  // namespace report
