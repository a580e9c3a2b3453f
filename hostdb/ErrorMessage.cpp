// Pattern table of known engine errors (Oracle, PostgreSQL and SQLite
// wordings) and the prefix stripping for everything else.
#include "hostdb/ErrorMessage.h"

#include <QRegularExpression>

#include <utility>
#include <vector>

namespace hostdb {

namespace {

// Pairs a case-insensitive pattern with the fixed sentence shown for it; the first entry that
// matches wins, so the table's order sets which sentence a text with several matches gets.
struct KnownError {
    const char *pattern;  // case-insensitive regular expression
    const char *message;
};

// Connection loss first: a lost connection can surface in the middle of any
// other statement's text.
const KnownError knownErrors[] = {
    {"server closed the connection|no connection to the server|could not connect|terminating connection"
     "|connection to server|ORA-0311[34]|ORA-03135|ORA-12541",
     "A conexão com o banco de dados foi perdida."},
    {"unique constraint|duplicate key|ORA-00001", "Registro duplicado: já existe um registro com esta chave."},
    {"foreign key|ORA-0229[12]", "Registro relacionado a outros dados: a operação não é permitida."},
    {"not[ -]null constraint|ORA-0140[07]", "Campo obrigatório não preenchido."},
    {"division by zero|divisor is equal to zero|ORA-01476", "Divisão por zero."},
};

}  // namespace

QString userErrorMessage(const QString &rawText)
{
    // The missing-quotation sentence is kept from where it starts to the end of its line, so
    // engine prefixes before it and context lines after it are dropped: "ERROR:  Não há cotação
    // ...\nCONTEXT: ..." gives "Não há cotação ...".
    const QString rate = QString::fromUtf8(missingRatePrefix);
    const qsizetype ratePos = rawText.indexOf(rate);
    if (ratePos >= 0)
        return rawText.mid(ratePos).section(QLatin1Char('\n'), 0, 0).trimmed();

    // The patterns are compiled once, on the first call, and reused by every later call.
    static const std::vector<std::pair<QRegularExpression, QString>> compiled = [] {
        std::vector<std::pair<QRegularExpression, QString>> list;
        for (const auto &known : knownErrors)
            list.emplace_back(QRegularExpression(QString::fromUtf8(known.pattern), QRegularExpression::CaseInsensitiveOption),
                              QString::fromUtf8(known.message));
        return list;
    }();
    // A pattern may match anywhere in the raw text, not just at its start.
    for (const auto &[pattern, message] : compiled)
        if (pattern.match(rawText).hasMatch())
            return message;

    // Anchored at the start of a line; the stripping loop below removes it repeatedly, so "ERROR:
    // ORA-01403: no data found" becomes "no data found".
    static const QRegularExpression prefix(
        QStringLiteral("^\\s*(ERROR|ERRO|FATAL|PANIC|ORA-\\d{5}|PLS-\\d{5}|SQLite error( \\d+)?)\\s*:\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList lines = rawText.split(QLatin1Char('\n'));
    for (QString line : lines) {
        while (true) {
            const auto m = prefix.match(line);
            if (!m.hasMatch())
                break;
            line = line.mid(m.capturedLength());
        }
        line = line.trimmed();
        // Lines that are empty after stripping are skipped, and the first line with text is the
        // message.
        if (!line.isEmpty())
            return line;
    }
    // An empty or all-blank raw text gives an empty message.
    return QString();
}

}  // namespace hostdb
