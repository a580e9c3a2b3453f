// The demo host's session rows, with passwords kept out.
#include "demo/SessionRows.h"

#include <libpq-fe.h>

namespace demo {

namespace {

// libpq's quoting of a key=value value: in single quotes, with quotes and
// backslashes escaped.
QString quoted(const QString &value)
{
    // Backslashes are doubled before quotes are escaped; the other order would double the
    // backslash just put before each quote. Example: a'b\c becomes 'a\'b\\c'.
    QString out = value;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

}  // namespace

QString conninfoWithoutPassword(const QString &conninfo)
{
    char *error = nullptr;
    // PQconninfoParse reads both key=value and URI forms; on failure it returns null and may set
    // an error text that must be freed with PQfreemem.
    PQconninfoOption *options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    if (!options) {
        PQfreemem(error);
        return QString();
    }
    QStringList pairs;
    // The option array ends at an entry with a null keyword; options the string did not set have a
    // null val and are skipped.
    for (PQconninfoOption *o = options; o->keyword; ++o) {
        if (!o->val || QByteArray(o->keyword) == "password")
            continue;
        pairs << QString::fromUtf8(o->keyword) + QLatin1Char('=') + quoted(QString::fromUtf8(o->val));
    }
    PQconninfoFree(options);
    return pairs.join(QLatin1Char(' '));
}

std::vector<std::pair<QString, QString>> sessionRows(const QStringList &settings, int language, int company)
{
    std::vector<std::pair<QString, QString>> rows;
    for (const QString &line : settings) {
        // A line without '=' gives eq = -1, so left(-1) makes the whole line the name and mid(0)
        // the whole line the value.
        const int eq = line.indexOf(QLatin1Char('='));
        const QString name = line.left(eq).trimmed();
        QString value = line.mid(eq + 1);
        if (name.compare(QStringLiteral("PASSWORD"), Qt::CaseInsensitive) == 0)
            continue;
        if (name.compare(QStringLiteral("CONNINFO"), Qt::CaseInsensitive) == 0) {
            value = conninfoWithoutPassword(value);
            if (value.isEmpty())
                continue;
        }
        rows.emplace_back(name, value);
    }
    // Language and company follow the settings, so they are written last and get the highest order
    // numbers.
    rows.emplace_back(QStringLiteral("LANGUAGE"), QString::number(language));
    rows.emplace_back(QStringLiteral("DEFAULT COMPANY"), QString::number(company));
    return rows;
}

}  // namespace demo
