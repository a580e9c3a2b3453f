// Queries: named parameters found by scanning the SQL, rewritten into the
// driver's positional placeholders; rows pulled from the statement only as
// the caller moves forward; cached edits applied to the rows in memory.
#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QRegularExpression>

namespace db {

namespace {

// Message for operations that need stored rows when the query keeps only the current row;
// checkBidirectional and first() throw it.
const QString kUnidirectional = QStringLiteral("Operation not allowed on a unidirectional dataset");

// One parameter occurrence in the SQL text; start and length span the colon and the name, so
// preparedSql can splice a placeholder over exactly that span.
struct ParamToken {
    qsizetype start;   // position of the colon
    qsizetype length;  // colon included
    QString name;
};

// Characters that continue a parameter name after its colon; digits count, so ":1" is a parameter
// named "1", while a colon followed by a blank or punctuation gives no parameter.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Every ":name" of the SQL outside string literals, quoted identifiers and
// comments.  "::" is a PostgreSQL cast, never a parameter.
std::vector<ParamToken> scanParams(const QString &sql)
{
    std::vector<ParamToken> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote inside is an escaped quote; the scan simply
            // leaves and re-enters the literal.
            const qsizetype close = sql.indexOf(c, i + 1);
            // A closing quote of the same kind ends the literal; "'it''s'" is read as two adjacent
            // literals, and an unterminated literal hides the rest of the SQL.
            i = close < 0 ? n : close + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // A line comment ends at the next "\n", the separator sqlText joins lines with, so
            // "--" on one SQL line does not hide the following lines.
            const qsizetype eol = sql.indexOf(QLatin1Char('\n'), i);
            i = eol < 0 ? n : eol + 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char(':')) {
            // Both colons of "::" are skipped, so in "x::int" the type name is not read as a
            // parameter.
            if (i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            // A lone colon gives no token; scanning resumes right after the name either way.
            if (j > i + 1)
                tokens.push_back({i, j - i, sql.mid(i + 1, j - i - 1)});
            i = j;
        } else {
            ++i;
        }
    }
    return tokens;
}

}  // namespace

// ---- Field ----------------------------------------------------------------

const Variant &Field::value() const { return query_->currentValue(index_); }

// Field values come from the query's current value, the edit buffer while editing; a null or empty
// value gives the neutral result before any conversion.
QString Field::asString() const { return isNull() ? QString() : value().toText(); }
double Field::asFloat() const { return isNull() ? 0.0 : value().toDouble(); }
int64_t Field::asInteger() const { return isNull() ? 0 : value().toInt64(); }
double Field::asDateTime() const { return isNull() ? 0.0 : value().toDays(); }
QString Field::displayText() const { return asString(); }
// Throws unless the query is in edit mode; nothing is sent to the database.
void Field::setValue(const Variant &v) { query_->setCurrentValue(index_, v); }

// ---- Query: SQL and parameters --------------------------------------------

Query::Query(const QString &databaseName) : databaseName_(databaseName) {}

// Closing unregisters the query from its connection before it is destroyed.
Query::~Query() { close(); }

void Query::setDatabaseName(const QString &n)
{
    // The open statement belongs to the old connection, so the query is closed before the name
    // changes.
    close();
    databaseName_ = n;
}

void Query::setSql(const QStringList &lines)
{
    close();
    sql_ = lines;
    // Parameters are rescanned on next use; values carry over by name in parseParams.
    paramsParsed_ = false;
}

void Query::setSqlText(const QString &text)
{
    // "\r\n" is tried first so a Windows line break counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    setSql(text.split(lineBreak));
}

void Query::clearSql() { setSql({}); }

void Query::addSqlLine(const QString &line)
{
    // Each line edit goes through setSql, so it closes the query and forces a parameter rescan.
    QStringList lines = sql_;
    lines << line;
    setSql(lines);
}

void Query::insertSqlLine(int index, const QString &line)
{
    QStringList lines = sql_;
    // Out-of-range positions are clamped: -3 inserts at the front, 99 appends.
    lines.insert(std::clamp<qsizetype>(index, 0, lines.size()), line);
    setSql(lines);
}

void Query::removeSqlLine(int index)
{
    if (index < 0 || index >= sql_.size())
        return;
    QStringList lines = sql_;
    lines.removeAt(index);
    setSql(lines);
}

QString Query::sqlText() const { return sql_.join(QLatin1Char('\n')); }

void Query::parseParams()
{
    // Parsing is lazy and runs once per SQL text.
    if (paramsParsed_)
        return;
    std::vector<std::unique_ptr<Param>> fresh;
    for (const ParamToken &t : scanParams(sqlText())) {
        // Names repeat without regard to case: ":Id ... :ID" yields one Param named "Id", in order
        // of first appearance.
        const bool seen = std::any_of(fresh.begin(), fresh.end(), [&](const auto &p) {
            return p->name_.compare(t.name, Qt::CaseInsensitive) == 0;
        });
        if (seen)
            continue;
        // Param's constructor is private to Query, so the Param is built with new here.
        auto p = std::unique_ptr<Param>(new Param(t.name));
        // A value set before the SQL changed survives under the same name.
        for (const auto &old : params_)
            if (old->name_.compare(t.name, Qt::CaseInsensitive) == 0)
                p->value_ = old->value_;
        fresh.push_back(std::move(p));
    }
    // Params whose name left the SQL are destroyed here; references obtained from param() or
    // paramByName() are valid only until the SQL changes.
    params_ = std::move(fresh);
    paramsParsed_ = true;
}

int Query::paramCount()
{
    parseParams();
    return int(params_.size());
}

Param &Query::param(int index)
{
    parseParams();
    if (index < 0 || index >= int(params_.size()))
        throw Error(QStringLiteral("Parameter index %1 out of range").arg(index));
    return *params_[size_t(index)];
}

Param *Query::findParam(const QString &name)
{
    parseParams();
    for (auto &p : params_)
        if (p->name_.compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

Param &Query::paramByName(const QString &name)
{
    if (Param *p = findParam(name))
        return *p;
    throw Error(QStringLiteral("Parameter '%1' not found").arg(name));
}

// Rewrites every ":name" into the driver's numbered placeholder for its Param's index: ":x or :y
// or :X" becomes placeholders 0, 1, 0. The search loop relies on parseParams having a Param for
// every name scanned from the same text.
QString Query::preparedSql(Driver &driver, std::vector<int> &order)
{
    parseParams();
    const QString sql = sqlText();
    QString out;
    out.reserve(sql.size());
    qsizetype pos = 0;
    for (const ParamToken &t : scanParams(sql)) {
        // Copies the text between the previous token's end and this colon unchanged.
        out += QStringView(sql).mid(pos, t.start - pos);
        int index = 0;
        while (params_[size_t(index)]->name_.compare(t.name, Qt::CaseInsensitive) != 0)
            ++index;
        // Numbered placeholders: a name used twice is one positional value.
        out += driver.placeholder(index);
        pos = t.start + t.length;
    }
    out += QStringView(sql).mid(pos);
    // One bind slot per distinct parameter, slot i taking params_[i].
    order.resize(params_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    return out;
}

// ---- Query: running -------------------------------------------------------

Connection &Query::connectionForUse()
{
    // Connections are looked up by name and opened on first use.
    Connection *c = Connection::find(databaseName_);
    if (!c)
        throw Error(QStringLiteral("Unknown database: %1").arg(databaseName_));
    if (!c->connected())
        c->open();
    return *c;
}

void Query::setUnidirectional(bool u)
{
    if (active_)
        throw Error(QStringLiteral("Cannot perform this operation on an open dataset"));
    unidirectional_ = u;
}

void Query::open()
{
    // Any previous result, buffered rows and pending edit are dropped; Field objects survive
    // close.
    close();
    Connection &c = connectionForUse();
    Driver &driver = c.driver();
    std::vector<int> order;
    const QString sql = preparedSql(driver, order);
    // If prepare, bind or execute throws, the statement is discarded and the query stays closed.
    try {
        statement_ = driver.prepare(sql);
        statement_->setDateColumns(dateFields_);
        statement_->setDecimalColumns(decimalFields_);
        for (size_t i = 0; i < order.size(); ++i)
            statement_->bind(int(i), params_[size_t(order[i])]->value());
        statement_->execute();
    } catch (...) {
        statement_.reset();
        throw;
    }

    // Reopening the same SQL keeps the Field objects, so that a layout that
    // holds on to them survives a data set reopened for every group.
    const auto &columns = statement_->columns();
    // Columns match only when count and names agree in order, case-sensitively; then the existing
    // Field objects are updated in place.
    bool sameColumns = columns.size() == fields_.size();
    for (size_t i = 0; sameColumns && i < columns.size(); ++i)
        sameColumns = fields_[i]->info_.name == columns[i].name;
    if (sameColumns) {
        for (size_t i = 0; i < columns.size(); ++i)
            fields_[i]->info_ = columns[i];
    } else {
        std::vector<std::unique_ptr<Field>> fields;
        for (size_t i = 0; i < columns.size(); ++i) {
            auto f = std::unique_ptr<Field>(new Field(this, columns[i], int(i)));
            // Display labels carry over to new fields whose name matches without regard to case.
            if (Field *old = findField(columns[i].name))
                f->label_ = old->label_;
            fields.push_back(std::move(f));
        }
        fields_ = std::move(fields);
    }

    connection_ = &c;
    // Registration happens only after a successful execute, and close() undoes it.
    c.registerDataSet(this);
    active_ = true;
    allFetched_ = false;
    rowsAffected_ = statement_->rowsAffected();
    rows_.clear();
    row_.clear();
    try {
        // The first row is read at once to know whether the result is empty; if that read fails
        // the query is closed again.
        empty_ = !fetchRow();
    } catch (...) {
        close();
        throw;
    }
    current_ = empty_ ? -1 : 0;
    eof_ = empty_;
    bof_ = true;
}

void Query::execSQL()
{
    // Runs with its own statement, which is freed on return; no rows are read and no date or
    // decimal columns are set.
    close();
    Connection &c = connectionForUse();
    Driver &driver = c.driver();
    std::vector<int> order;
    const QString sql = preparedSql(driver, order);
    auto statement = driver.prepare(sql);
    for (size_t i = 0; i < order.size(); ++i)
        statement->bind(int(i), params_[size_t(order[i])]->value());
    statement->execute();
    rowsAffected_ = statement->rowsAffected();
}

void Query::close()
{
    statement_.reset();
    if (connection_) {
        connection_->unregisterDataSet(this);
        connection_ = nullptr;
    }
    rows_.clear();
    // Releases the buffer's memory too, which matters after a large bidirectional result.
    rows_.shrink_to_fit();
    row_.clear();
    editBuffer_.clear();
    editing_ = false;
    active_ = false;
    allFetched_ = false;
    eof_ = true;
    bof_ = true;
    empty_ = true;
    current_ = -1;
}

bool Query::fetchRow()
{
    if (allFetched_ || !statement_)
        return false;
    // Bidirectional: a new row is appended and filled; it is popped on failure or at the end, so
    // rows_ holds only complete rows. Unidirectional: row_ is overwritten.
    std::vector<Variant> &target = unidirectional_ ? row_ : rows_.emplace_back();
    bool got = false;
    try {
        got = statement_->fetch(target);
    } catch (...) {
        if (!unidirectional_)
            rows_.pop_back();
        throw;
    }
    if (!got) {
        if (!unidirectional_)
            rows_.pop_back();
        allFetched_ = true;
        // Frees the engine's side at once (a PostgreSQL connection can run
        // nothing else while a result is still streaming).
        statement_.reset();
    }
    return got;
}

void Query::ensureRow(int index)
{
    // Reads until row `index` exists or the result ends.
    while (int(rows_.size()) <= index && fetchRow()) {
    }
}

void Query::checkActive() const
{
    if (!active_)
        throw Error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Query::checkBidirectional() const
{
    if (unidirectional_)
        throw Error(kUnidirectional);
}

// ---- Query: navigation ----------------------------------------------------

void Query::first()
{
    checkActive();
    post();
    // A unidirectional query still on row 0 can go to the first row; once it has moved on, the row
    // is gone.
    if (unidirectional_ && current_ > 0)
        throw Error(kUnidirectional);
    current_ = empty_ ? -1 : 0;
    eof_ = empty_;
    bof_ = true;
}

void Query::next()
{
    checkActive();
    post();
    if (eof_)
        return;
    // After prior() or moveTo(), the next row may already be buffered and needs no fetch. At the
    // end current_ stays on the last row: with 3 rows and current_ 2, next() sets eof and leaves
    // current_ at 2.
    const bool buffered = !unidirectional_ && current_ + 1 < int(rows_.size());
    if (buffered || fetchRow()) {
        ++current_;
        bof_ = false;
    } else {
        eof_ = true;
    }
}

void Query::prior()
{
    checkActive();
    checkBidirectional();
    post();
    // On the first row only bof is set; the position does not change.
    if (current_ > 0) {
        --current_;
        eof_ = false;
        bof_ = false;
    } else {
        bof_ = true;
    }
}

int Query::recordCount()
{
    checkActive();
    checkBidirectional();
    // Reads every remaining row; the current position is unchanged.
    while (fetchRow()) {
    }
    return int(rows_.size());
}

void Query::moveTo(int index)
{
    checkActive();
    checkBidirectional();
    post();
    if (empty_)
        return;
    // Negative indexes go to row 0; past the end the last row is current with eof set: 3 rows and
    // moveTo(10) give current_ 2.
    index = std::max(index, 0);
    ensureRow(index);
    if (index < int(rows_.size())) {
        current_ = index;
        eof_ = false;
        bof_ = index == 0;
    } else {
        current_ = int(rows_.size()) - 1;
        eof_ = true;
        bof_ = false;
    }
}

// ---- Query: fields and cached edits ---------------------------------------

Field &Query::field(int index)
{
    if (index < 0 || index >= fieldCount())
        throw Error(QStringLiteral("Field index %1 out of range").arg(index));
    return *fields_[size_t(index)];
}

Field *Query::findField(const QString &name)
{
    for (auto &f : fields_)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field &Query::fieldByName(const QString &name)
{
    if (Field *f = findField(name))
        return *f;
    throw Error(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList Query::fieldNames() const
{
    QStringList names;
    for (const auto &f : fields_)
        names << f->fieldName();
    return names;
}

std::vector<Variant> &Query::currentRow()
{
    return unidirectional_ ? row_ : rows_[size_t(current_)];
}

const Variant &Query::currentValue(int index) const
{
    // A static null keeps the returned reference valid for an empty query.
    static const Variant nullValue = Variant::null();
    checkActive();
    if (editing_)
        return editBuffer_[size_t(index)];
    if (empty_)
        return nullValue;
    // Row and column indexes are not checked here; Field indexes come from the columns of the open
    // statement.
    return unidirectional_ ? row_[size_t(index)] : rows_[size_t(current_)][size_t(index)];
}

void Query::setCurrentValue(int index, const Variant &v)
{
    if (!editing_)
        throw Error(QStringLiteral("Dataset not in edit or insert mode"));
    editBuffer_[size_t(index)] = v;
}

void Query::edit()
{
    checkActive();
    // A second edit() keeps the pending buffer.
    if (editing_)
        return;
    if (empty_)
        throw Error(QStringLiteral("Cannot modify an empty dataset"));
    editBuffer_ = currentRow();
    editing_ = true;
}

void Query::post()
{
    if (!editing_)
        return;
    // Navigation calls post() first, so leaving a row keeps its edit. In unidirectional mode the
    // edited row_ is overwritten by the next fetch.
    currentRow() = std::move(editBuffer_);
    editBuffer_.clear();
    editing_ = false;
}

void Query::cancel()
{
    editBuffer_.clear();
    editing_ = false;
}

QString quoteLiteral(const QString &value)
{
    QString quoted = value;
    // Only single quotes are doubled: O'Brien becomes 'O''Brien'.
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace db
