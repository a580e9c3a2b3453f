// A query on a named connection: SQL as a list of lines, named parameters
// (":name", matched without regard to case; a name used several times takes
// one value), open (rows) and execSQL (no rows), navigation, fields by name
// and by position, and cached edits that stay in memory.
//
// Rows are read from the driver as the caller moves forward.  A
// bidirectional query (the default) keeps the rows it has read so that the
// caller can go back to the first row, count them and edit them; a
// unidirectional one keeps only the current row, for reports that stream
// large results.
#pragma once

#include "platform/db/Driver.h"
#include "platform/db/Variant.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace db {

class Connection;
class Query;

class Param {
public:
    QString name() const { return name_; }
    void setInteger(int64_t v) { value_ = Variant::fromInt64(v); }
    void setFloat(double v) { value_ = Variant::fromDouble(v); }
    void setText(const QString &v) { value_ = Variant::fromUString(v); }
    void setDateTime(double days) { value_ = Variant::fromDate(days); }
    void setDateTime(const QDateTime &dt) { value_ = Variant::fromDateTime(dt); }
    // SQL null (the parameter keeps no type).
    void setNull() { value_ = Variant::null(); }
    void setValue(const Variant &v) { value_ = v; }
    const Variant &value() const { return value_; }

private:
    friend class Query;
    explicit Param(QString name) : name_(std::move(name)) {}
    QString name_;
    Variant value_ = Variant::null();
};

class Field {
public:
    QString fieldName() const { return info_.name; }
    // Heading shown for the field; the field name unless set.
    QString displayLabel() const { return label_.isEmpty() ? info_.name : label_; }
    void setDisplayLabel(const QString &l) { label_ = l; }
    VarType type() const { return info_.type; }
    int index() const { return index_; }

    const Variant &value() const;
    bool isNull() const { return value().isNullOrEmpty(); }
    QString asString() const;    // null gives ""
    double asFloat() const;      // null gives 0
    int64_t asInteger() const;   // null gives 0
    double asDateTime() const;   // serial; null gives 0
    // Text as a grid shows it: dates "dd/mm/yyyy[ hh:nn:ss]", numbers with
    // the regional decimal separator.
    QString displayText() const;
    // Only while the query is in edit mode; the value stays in memory.
    void setValue(const Variant &v);

private:
    friend class Query;
    Field(Query *q, ColumnInfo info, int index) : query_(q), info_(std::move(info)), index_(index) {}
    Query *query_;
    ColumnInfo info_;
    int index_;
    QString label_;
};

class Query {
public:
    explicit Query(const QString &databaseName = QStringLiteral("Data_Base"));
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    QString databaseName() const { return databaseName_; }
    void setDatabaseName(const QString &n);

    // SQL lines.  Every change closes the query, as the lookups expect.
    const QStringList &sql() const { return sql_; }
    void setSql(const QStringList &lines);
    void setSqlText(const QString &text);  // split on line breaks
    void clearSql();
    void addSqlLine(const QString &line);
    void insertSqlLine(int index, const QString &line);
    void removeSqlLine(int index);
    QString sqlText() const;  // lines joined with "\n"

    // Parameters found in the current SQL (outside literals and comments).
    int paramCount();
    Param &param(int index);
    // Throws db::Error "Parameter 'X' not found" when the SQL has no such name.
    Param &paramByName(const QString &name);
    Param *findParam(const QString &name);

    // Result fields the SQL computes as dates (trunc_dia(...) AS dia, a
    // min() of a date).  An engine that keeps dates as text types a field
    // only by its column's declared type, which an expression lacks; these
    // fields are read as dates on every engine.  Kept across SQL changes.
    void setDateFields(const QStringList &names) { dateFields_ = names; }
    const QStringList &dateFields() const { return dateFields_; }
    // Result fields that are exact figures: an engine whose numbers are
    // doubles may give one as decimal text where a double cannot hold its
    // digits, and these fields read that text as a number on every engine.
    // Kept across SQL changes.
    void setDecimalFields(const QStringList &names) { decimalFields_ = names; }
    const QStringList &decimalFields() const { return decimalFields_; }

    bool unidirectional() const { return unidirectional_; }
    // Only while closed.
    void setUnidirectional(bool u);

    void open();     // runs the SQL and positions on the first row
    void execSQL();  // runs the SQL, expects no rows; returns rows affected via rowsAffected()
    void close();
    bool active() const { return active_; }
    int64_t rowsAffected() const { return rowsAffected_; }

    void first();    // unidirectional: only before moving forward
    void next();
    void prior();    // bidirectional only
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return active_ && empty_; }
    // Reads every remaining row (bidirectional) and returns the count;
    // a unidirectional query cannot count and throws.
    int recordCount();
    int recNo() const { return current_; }  // 0-based row index
    void moveTo(int index);                  // bidirectional only

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field &field(int index);
    // Throws db::Error "Field 'X' not found".
    Field &fieldByName(const QString &name);
    Field *findField(const QString &name);
    QStringList fieldNames() const;

    // Cached edits: edit() on the current row, Field::setValue(), post().
    void edit();
    void post();
    void cancel();
    bool editing() const { return editing_; }

private:
    friend class Field;
    const Variant &currentValue(int index) const;
    void setCurrentValue(int index, const Variant &v);
    void parseParams();
    QString preparedSql(Driver &driver, std::vector<int> &order);
    bool fetchRow();
    void ensureRow(int index);
    Connection &connectionForUse();
    void checkActive() const;
    void checkBidirectional() const;
    std::vector<Variant> &currentRow();

    QString databaseName_;
    Connection *connection_ = nullptr;
    QStringList sql_;
    bool paramsParsed_ = false;
    std::vector<std::unique_ptr<Param>> params_;
    bool unidirectional_ = false;
    QStringList dateFields_;
    QStringList decimalFields_;

    std::unique_ptr<Statement> statement_;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<std::vector<Variant>> rows_;  // bidirectional buffer
    std::vector<Variant> row_;                // unidirectional current row
    std::vector<Variant> editBuffer_;
    bool allFetched_ = false;
    bool active_ = false;
    bool eof_ = true;
    bool bof_ = true;
    bool empty_ = true;
    bool editing_ = false;
    int current_ = -1;
    int64_t rowsAffected_ = 0;
};

// Quotes a value as an SQL string literal with every single quote doubled.
QString quoteLiteral(const QString &value);

}  // namespace db
