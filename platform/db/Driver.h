// One driver interface, one folder per engine (sqlite/, postgres/).  The
// layer above branches on capabilities, never on an engine's name.
//
// A statement is prepared from SQL whose parameters are already positional
// (the query rewrites ":name" into the driver's placeholder), bound with
// variants, executed, and then fetched row by row: rows stream from the
// engine, the driver never collects a whole result in memory.  Statements
// on one connection may be read alongside each other (a report reopening a
// small data set for every group of a large one); an engine that runs one
// command at a time per connection sets the rest of a result aside on disk.
#pragma once

#include "platform/db/Variant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace db {

struct ColumnInfo {
    QString name;
    VarType type = VarType::UString;  // kind of the values the column yields
};

class Statement {
public:
    virtual ~Statement() = default;
    // 0-based positional index.
    virtual void bind(int index, const Variant &value) = 0;
    // Runs the statement; rows (if any) are then read with fetch().
    virtual void execute() = 0;
    // Columns of the result, valid after execute().
    virtual const std::vector<ColumnInfo> &columns() const = 0;
    // Next row into `row` (resized to the column count); false at the end.
    virtual bool fetch(std::vector<Variant> &row) = 0;
    // Rows changed by an INSERT, UPDATE or DELETE.
    virtual int64_t rowsAffected() const = 0;
    // Before execute(): result columns (by name, without regard to case)
    // that hold dates computed by the statement (a function's result, an
    // aggregate).  An engine that stores dates as text knows a date only by
    // a column's declared type, and an expression has none; it reads these
    // columns' text as dates.  Engines with a date type need nothing.
    virtual void setDateColumns(const QStringList &) {}
    // Before execute(): result columns that hold exact figures.  An engine
    // whose numbers are doubles gives a figure with more digits than a
    // double holds as its decimal text; it reads these columns' decimal
    // text as numbers that keep their digits (Variant::fromDecimalText).
    // Engines with a decimal type need nothing.
    virtual void setDecimalColumns(const QStringList &) {}
};

enum class Capability {
    NativeNumeric,  // exact decimal arithmetic (PostgreSQL numeric)
    Schemas,        // objects live in named schemas on a search path
};

class Driver {
public:
    virtual ~Driver() = default;
    virtual QString engineName() const = 0;      // for messages and logs only
    virtual bool hasCapability(Capability c) const = 0;
    // The placeholder text of the 0-based positional parameter `index`.
    virtual QString placeholder(int index) const = 0;
    virtual std::unique_ptr<Statement> prepare(const QString &sql) = 0;
    // Runs one or more statements without parameters or rows.
    virtual void executeScript(const QString &sql) = 0;
    // The database user of the session.
    virtual QString userName() const = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

}  // namespace db
