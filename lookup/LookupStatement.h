// The statement of the marker-based lookup dialogs, shared by all of them.
//
// The caller's SELECT becomes a derived table followed by two comment lines,
// "/* Clausula WHERE */" and "/* Clausula ORDER BY */".  A search writes its
// condition line between the markers, a title click its order line after
// the second one; each finds the markers by text and rebuilds only its own
// part, so a search keeps the order and an order keeps the search.
//
// The typed value never becomes part of the statement's text: the
// condition names it as the parameter :Word_Search, and the dialog binds
// the value to it, so no character the user types can change the
// statement, however the server reads quotes and backslashes.  The
// condition runs unchanged on SQLite and PostgreSQL (see conditionLine).
#pragma once

#include "platform/db/Variant.h"

#include <QString>
#include <QStringList>

// How the search treats letter case: both sides in capitals, both in small
// letters, or compared exactly as typed.
enum class CaseOption { Maiusculas, Minusculas, Identico };

class LookupStatement {
public:
    static const QString whereMarker;    // "/* Clausula WHERE */"
    static const QString orderByMarker;  // "/* Clausula ORDER BY */"
    // The parameter of a condition line: "Word_Search".
    static const QString valueParameter;

    // A comparison: its SQL, which names the value only as the parameter,
    // and the text bound to the parameter.
    struct Comparison {
        QString sql;
        QString value;
    };
    // A condition line and what its parameter is bound to.
    struct Condition {
        QString line;
        db::Variant value;
    };

    // opening line, the caller's statement as one line, closing line, the
    // two markers.
    static QStringList wrap(const QString &opening, const QString &sql, const QString &closing);

    // Puts conditionLine between the markers, dropping the condition of an
    // earlier search; everything from the ORDER BY marker on is kept.
    static void setCondition(QStringList &lines, const QString &conditionLine);
    // Replaces everything from the last ORDER BY marker on with the marker
    // and an ascending order on fieldName.
    static void setOrder(QStringList &lines, const QString &fieldName);

    // "WHERE <column expression> <comparison>" for the column, one of the
    // comparisons "Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">",
    // ">=", "<>", the typed value and the case option.  kind is the column's
    // kind as the open query reports it: the case option applies to text
    // columns only, while a number or a date is compared as itself, with the
    // typed value bound as a number (regional decimal separator) or a date
    // (short date format) when it reads as one.
    static Condition conditionLine(const QString &column, db::VarType kind, const QString &comparison,
                                   const QString &value, CaseOption option);

    // The comparison part for a value already in the case it is compared
    // in: LIKE with the pattern of the three pattern entries, otherwise the
    // entry as operator; the value trimmed.
    static Comparison Predicado(const QString &operador, const QString &valor);

    // "name" with every double quote doubled.
    static QString quotedIdentifier(const QString &name);
    // Only the letters a to z turned into capitals (A to Z into small
    // letters); the database's own case functions decide about the others.
    static QString asciiUpper(const QString &value);
    static QString asciiLower(const QString &value);
    // Blanks and control characters removed at both ends.
    static QString trimmed(const QString &value);
};
