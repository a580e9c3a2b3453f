// LookupStatement: marker lines found by text, conditions that read the
// same on SQLite and PostgreSQL.
#include "lookup/LookupStatement.h"

#include "platform/db/Query.h"

const QString LookupStatement::whereMarker = QStringLiteral("/* Clausula WHERE */");
const QString LookupStatement::orderByMarker = QStringLiteral("/* Clausula ORDER BY */");

namespace {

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

// A backslash is LIKE's default escape on PostgreSQL and an ordinary
// character on SQLite; naming it as the escape on both and doubling it in
// the value makes a typed backslash match itself everywhere, while "%" and
// "_" stay wildcards as users of the search expect.
QString likePattern(const QString &pattern)
{
    QString p = pattern;
    p.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QStringLiteral("LIKE ") + db::quoteLiteral(p) + QStringLiteral(" ESCAPE '\\'");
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
    const QString v = db::quoteLiteral(value);
    if (comparison == QLatin1String("Finalizado"))
        return QStringLiteral("substr(%1, length(%1) - length(%2) + 1) = %2").arg(column, v);
    if (comparison == QLatin1String("Contendo") && !value.isEmpty())
        return QStringLiteral("replace(%1, %2, '') <> %1").arg(column, v);
    // "Iniciado", and "Contendo" with nothing typed: every non-null text.
    return QStringLiteral("substr(%1, 1, length(%2)) = %2").arg(column, v);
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

QString LookupStatement::conditionLine(const QString &column, const QString &comparison, const QString &value,
                                       CaseOption option)
{
    // Case functions and pattern comparisons take text; PostgreSQL refuses
    // them on numbers and dates, so the column is converted first.
    const QString asText = QStringLiteral("CAST(%1 AS VARCHAR)").arg(quotedIdentifier(column));
    QString expression;
    switch (option) {
    case CaseOption::Maiusculas:
        expression = QStringLiteral("UPPER(%1) ").arg(asText) + Predicado(comparison, asciiUpper(value));
        break;
    case CaseOption::Minusculas:
        expression = QStringLiteral("LOWER(%1) ").arg(asText) + Predicado(comparison, asciiLower(value));
        break;
    case CaseOption::Identico:
        expression = isPatternEntry(comparison) ? exactPattern(asText, comparison, trimmed(value))
                                                : quotedIdentifier(column) + QLatin1Char(' ') + Predicado(comparison, value);
        break;
    }
    return QStringLiteral("WHERE ") + expression;
}

QString LookupStatement::Predicado(const QString &operador, const QString &valor)
{
    const QString v = trimmed(valor);
    const QString percent = QStringLiteral("%");
    if (operador == QLatin1String("Contendo"))
        return likePattern(percent + v + percent);
    if (operador == QLatin1String("Iniciado"))
        return likePattern(v + percent);
    if (operador == QLatin1String("Finalizado"))
        return likePattern(percent + v);
    return operador + QLatin1Char(' ') + db::quoteLiteral(v);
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
