// LookupStatement: marker lines found by text, conditions that read the
// same on SQLite and PostgreSQL.
#include "lookup/LookupStatement.h"

#include "platform/db/FormatSettings.h"

const QString LookupStatement::whereMarker = QStringLiteral("/* Clausula WHERE */");
const QString LookupStatement::orderByMarker = QStringLiteral("/* Clausula ORDER BY */");
const QString LookupStatement::valueParameter = QStringLiteral("Word_Search");

namespace {

const QString parameter = QLatin1Char(':') + LookupStatement::valueParameter;

// Index of the last line holding marker, -1 when none does.
qsizetype lastLineWith(const QStringList &lines, const QString &marker)
{
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (lines.at(i).contains(marker))
            return i;
    return -1;
}

bool isPatternEntry(const QString &comparison)
{
    return comparison == QLatin1String("Iniciado") || comparison == QLatin1String("Finalizado") ||
           comparison == QLatin1String("Contendo");
}

// The typed value as the column's kind, so that a number or a date is
// compared as one on both engines: as text, "10" sorts before "3", and
// SQLite would compare a date with "01/02/2024" letter by letter.  A value
// that does not read as the column's kind goes as text, and the engine
// judges it as it would a literal.
db::Variant typedValue(db::VarType kind, const QString &value)
{
    if (db::isNumericKind(kind)) {
        if (const auto number = db::parseFloat(value))
            return db::Variant::fromDouble(*number);
    } else if (kind == db::VarType::Date) {
        if (const auto days = db::parseDateTime(value))
            return db::Variant::fromDate(*days);
    }
    return db::Variant::fromUString(value);
}

// PostgreSQL reads a backslash in a LIKE pattern as an escape unless the
// statement names another one, SQLite as an ordinary character.  Naming
// "!" on both (written without a backslash, which a server that reads
// backslashes in literals would take for an escape of the closing quote)
// and doubling it in the value makes every typed character match itself,
// while "%" and "_" stay wildcards as users of the search expect.
LookupStatement::Comparison likePattern(const QString &pattern)
{
    QString p = pattern;
    p.replace(QLatin1Char('!'), QStringLiteral("!!"));
    return {QStringLiteral("LIKE ") + parameter + QStringLiteral(" ESCAPE '!'"), p};
}

// Exact-case pattern comparisons.  LIKE ignores the case of ASCII letters on
// SQLite and respects it on PostgreSQL, so "Idêntico" compares with
// functions both engines share and both evaluate case-sensitively: a prefix
// or suffix of the same length through substr/length, containment through
// replace (the text changes exactly when the value occurs in it).  A suffix
// start below 1 means the value is longer than the text; substr then
// differs between the engines but returns at most the whole text, which
// cannot equal the longer value, so both answer false.
QString exactPattern(const QString &column, const QString &comparison, const QString &value)
{
    if (comparison == QLatin1String("Finalizado"))
        return QStringLiteral("substr(%1, length(%1) - length(%2) + 1) = %2").arg(column, parameter);
    if (comparison == QLatin1String("Contendo") && !value.isEmpty())
        return QStringLiteral("replace(%1, %2, '') <> %1").arg(column, parameter);
    // "Iniciado", and "Contendo" with nothing typed: every non-null text.
    return QStringLiteral("substr(%1, 1, length(%2)) = %2").arg(column, parameter);
}

}  // namespace

QStringList LookupStatement::wrap(const QString &opening, const QString &sql, const QString &closing)
{
    return {opening, sql, closing, whereMarker, orderByMarker};
}

void LookupStatement::setCondition(QStringList &lines, const QString &conditionLine)
{
    qsizetype w = lastLineWith(lines, whereMarker);
    const qsizetype o = lastLineWith(lines, orderByMarker);
    if (w < 0)
        w = o < 0 ? lines.size() : o;
    else if (o > w)
        lines.remove(w, o - w);
    lines.insert(w, whereMarker);
    lines.insert(w + 1, conditionLine);
}

void LookupStatement::setOrder(QStringList &lines, const QString &fieldName)
{
    const qsizetype o = lastLineWith(lines, orderByMarker);
    if (o >= 0)
        lines.remove(o, lines.size() - o);
    lines << orderByMarker << QStringLiteral("ORDER BY ") + quotedIdentifier(fieldName);
}

LookupStatement::Condition LookupStatement::conditionLine(const QString &column, db::VarType kind,
                                                          const QString &comparison, const QString &value,
                                                          CaseOption option)
{
    const QString bare = quotedIdentifier(column);
    // Case functions and pattern comparisons take text; PostgreSQL refuses
    // them on numbers and dates, so the column is converted first.
    const QString asText = QStringLiteral("CAST(%1 AS VARCHAR)").arg(bare);
    const bool textColumn = !db::isNumericKind(kind) && kind != db::VarType::Date;
    const auto line = [](const QString &expression, const db::Variant &bound) {
        return Condition{QStringLiteral("WHERE ") + expression, bound};
    };

    if (option == CaseOption::Identico && isPatternEntry(comparison)) {
        const QString v = trimmed(value);
        return line(exactPattern(asText, comparison, v), db::Variant::fromUString(v));
    }
    if (!textColumn) {
        // Digits and dates have no case: patterns read the column's text,
        // the other comparisons the number or date itself.
        const Comparison c = Predicado(comparison, value);
        if (isPatternEntry(comparison))
            return line(asText + QLatin1Char(' ') + c.sql, db::Variant::fromUString(c.value));
        return line(bare + QLatin1Char(' ') + c.sql, typedValue(kind, c.value));
    }
    Comparison c;
    QString expression;
    switch (option) {
    case CaseOption::Maiusculas:
        c = Predicado(comparison, asciiUpper(value));
        expression = QStringLiteral("UPPER(%1) ").arg(asText);
        break;
    case CaseOption::Minusculas:
        c = Predicado(comparison, asciiLower(value));
        expression = QStringLiteral("LOWER(%1) ").arg(asText);
        break;
    case CaseOption::Identico:
        c = Predicado(comparison, value);
        expression = bare + QLatin1Char(' ');
        break;
    }
    return line(expression + c.sql, db::Variant::fromUString(c.value));
}

LookupStatement::Comparison LookupStatement::Predicado(const QString &operador, const QString &valor)
{
    const QString v = trimmed(valor);
    const QString percent = QStringLiteral("%");
    if (operador == QLatin1String("Contendo"))
        return likePattern(percent + v + percent);
    if (operador == QLatin1String("Iniciado"))
        return likePattern(v + percent);
    if (operador == QLatin1String("Finalizado"))
        return likePattern(percent + v);
    return {operador + QLatin1Char(' ') + parameter, v};
}

QString LookupStatement::quotedIdentifier(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Only ASCII letters change: the database's case functions also convert
// accented letters, which is why a value typed in small accented letters
// does not match under "Maiúsculas" and does under "Minúsculas".
QString LookupStatement::asciiUpper(const QString &value)
{
    QString s = value;
    for (QChar &c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return s;
}

QString LookupStatement::asciiLower(const QString &value)
{
    QString s = value;
    for (QChar &c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return s;
}

QString LookupStatement::trimmed(const QString &value)
{
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && value.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && value.at(end - 1).unicode() <= 32)
        --end;
    return value.mid(begin, end - begin);
}
