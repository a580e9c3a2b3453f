// The rows a report reads.  A pipeline moves forward only (first, next,
// eof) and gives values by column name.  It keeps a copy of the row before
// the current one, because a group ends when its break column differs from
// the previous row's and a group footer prints the values of the group that
// ended; once the rows are exhausted the previous row is the last one, which
// is what summary bands print.
//
// Subclasses only fetch rows; the copying of the previous row lives here so
// that a streaming query and an in-memory table behave alike.
#pragma once

#include "platform/db/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace report {

class DataPipeline {
public:
    virtual ~DataPipeline() = default;

    // Positions on the first row (opening the source when needed).
    void first();
    void next();
    bool eof() const { return eof_; }
    bool isEmpty() const { return empty_; }
    // True once a row has been left behind by next().
    bool hasPrevious() const { return hasPrevious_; }

    // Values of the current row; at eof, of the last row.  A column the
    // source does not have throws std::out_of_range naming it.
    db::Variant value(const QString &column) const;
    // Values of the row before the current one (at eof: the last row).
    // Null before any next().
    db::Variant previousValue(const QString &column) const;
    int columnIndex(const QString &column) const;
    // By position, for callers that resolved the column once.
    const db::Variant &value(int index) const;
    const db::Variant &previousValue(int index) const;
    // Changes at every first(): column positions resolved before are stale.
    int generation() const { return generation_; }

protected:
    virtual QStringList doColumns() = 0;
    // Moves the source to its first row; false when it has none.
    virtual bool doFirst() = 0;
    // Moves the source one row on; false past the last row.
    virtual bool doNext() = 0;
    // The source's current row, one value per column of doColumns().
    virtual void readRow(std::vector<db::Variant> &row) = 0;

private:
    void loadColumns();
    QHash<QString, int> index_;  // upper-case column name -> position
    std::vector<db::Variant> current_;
    std::vector<db::Variant> previous_;
    bool eof_ = true;
    bool empty_ = true;
    bool hasPrevious_ = false;
    int generation_ = 0;
    db::Variant null_ = db::Variant::null();
};

}  // namespace report
