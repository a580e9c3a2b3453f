// A pipeline over rows held in memory: small reports whose rows the caller
// builds itself, and the engine's own tests.
#pragma once

#include "platform/report/DataPipeline.h"

namespace report {

class MemoryPipeline : public DataPipeline {
public:
    MemoryPipeline() = default;
    explicit MemoryPipeline(QStringList columns) : columns_(std::move(columns)) {}

    void setColumns(const QStringList &columns) { columns_ = columns; }
    // One value per column, in column order.
    void addRow(std::vector<db::Variant> row);
    void clear() { rows_.clear(); }
    int rowCount() const { return int(rows_.size()); }

protected:
    QStringList doColumns() override { return columns_; }
    bool doFirst() override;
    bool doNext() override;
    void readRow(std::vector<db::Variant> &row) override;

private:
    QStringList columns_;
    std::vector<std::vector<db::Variant>> rows_;
    size_t position_ = 0;
};

}  // namespace report
