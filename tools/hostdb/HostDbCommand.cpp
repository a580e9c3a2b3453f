// Argument parsing of drv-hostdb.
#include "HostDbCommand.h"

#include <map>
#include <set>

namespace {

// Returns the option's value as an int, or throws naming the option; text that toInt rejects
// (including out-of-range numbers) fails first, then the floor is checked, e.g. ("--days", "0", 1)
// throws "--days: must be at least 1, not 0".
int wholeNumber(const QString &option, const QString &text, int minimum)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok)
        throw UsageError(QStringLiteral("%1: '%2' is not a whole number").arg(option, text));
    if (v < minimum)
        throw UsageError(QStringLiteral("%1: must be at least %2, not %3").arg(option).arg(minimum).arg(v));
    return v;
}

}  // namespace

QString HostDbCommand::usage()
{
    return QStringLiteral(
        "usage:\n"
        "  drv-hostdb demo    (--out FILE.sqlite | --pg CONNINFO) [--items N] [--days N] [--companies N]\n"
        "                     [--seed S] [--first-day YYYY-MM-DD] [--country5860]\n"
        "  drv-hostdb export  (--db FILE.sqlite | --pg CONNINFO) --dir DIR\n"
        "  drv-hostdb import  --dir DIR (--out FILE.sqlite | --pg CONNINFO) [--allow-missing]\n"
        "  drv-hostdb summary (--db FILE.sqlite | --pg CONNINFO)\n"
        "  drv-hostdb upgrade (--db FILE.sqlite | --pg CONNINFO)\n");
}

HostDbCommand HostDbCommand::parse(const QStringList &args)
{
    if (args.isEmpty())
        throw UsageError(QStringLiteral("no command given"));
    // The first argument must be the command word; callers pass the list without the program name.
    static const std::map<QString, Kind> kinds = {{QStringLiteral("demo"), Kind::Demo},
                                                  {QStringLiteral("export"), Kind::Export},
                                                  {QStringLiteral("import"), Kind::Import},
                                                  {QStringLiteral("summary"), Kind::Summary},
                                                  {QStringLiteral("upgrade"), Kind::Upgrade}};
    const auto kind = kinds.find(args.first());
    if (kind == kinds.end())
        throw UsageError(QStringLiteral("unknown command '%1'").arg(args.first()));

    HostDbCommand cmd;
    cmd.kind = kind->second;
    // demo and import name the database they write with --out; export, summary and upgrade name
    // theirs with --db.
    const QString fileOption = cmd.kind == Kind::Demo || cmd.kind == Kind::Import ? QStringLiteral("--out")
                                                                                  : QStringLiteral("--db");
    // Only the options in this set are accepted for the chosen command, so an option valid for
    // another command is still refused as unknown.
    std::set<QString> allowed = {fileOption, QStringLiteral("--pg")};
    if (cmd.kind == Kind::Export || cmd.kind == Kind::Import)
        allowed.insert(QStringLiteral("--dir"));
    if (cmd.kind == Kind::Import)
        allowed.insert(QStringLiteral("--allow-missing"));
    if (cmd.kind == Kind::Demo)
        allowed.insert({QStringLiteral("--items"), QStringLiteral("--days"), QStringLiteral("--companies"),
                        QStringLiteral("--seed"), QStringLiteral("--first-day"), QStringLiteral("--country5860")});

    for (int i = 1; i < args.size(); ++i) {
        const QString option = args[i];
        if (!allowed.count(option))
            throw UsageError(QStringLiteral("%1: unknown option '%2'").arg(args.first(), option));
        // These two are flags: they take no value, so the loop does not consume the next argument.
        if (option == QLatin1String("--country5860")) {
            cmd.demo.country5860 = true;
            continue;
        }
        if (option == QLatin1String("--allow-missing")) {
            cmd.allowMissing = true;
            continue;
        }
        // A missing or empty next argument is an error, but a next argument that is itself an
        // option is taken as the value, e.g. "--db --pg" sets sqliteFile to "--pg".
        if (i + 1 >= args.size() || args[i + 1].isEmpty())
            throw UsageError(QStringLiteral("%1 needs a value").arg(option));
        const QString value = args[++i];
        // A repeated option overwrites the earlier value, so the last one given wins.
        if (option == fileOption)
            cmd.sqliteFile = value;
        else if (option == QLatin1String("--pg"))
            cmd.pgConninfo = value;
        else if (option == QLatin1String("--dir"))
            cmd.directory = value;
        else if (option == QLatin1String("--items"))
            cmd.demo.items = wholeNumber(option, value, 0);
        else if (option == QLatin1String("--days"))
            cmd.demo.days = wholeNumber(option, value, 1);
        else if (option == QLatin1String("--companies"))
            cmd.demo.companies = wholeNumber(option, value, 1);
        else if (option == QLatin1String("--seed")) {
            // The seed is read with toULongLong rather than wholeNumber, so it takes the unsigned
            // 64-bit range and has no minimum.
            bool ok = false;
            cmd.demo.seed = value.toULongLong(&ok);
            if (!ok)
                throw UsageError(QStringLiteral("--seed: '%1' is not a whole number").arg(value));
        } else if (option == QLatin1String("--first-day")) {
            // Only the ISO form is accepted; a text that does not form a real date gives an
            // invalid QDate and is refused.
            cmd.demo.firstDay = QDate::fromString(value, Qt::ISODate);
            if (!cmd.demo.firstDay.isValid())
                throw UsageError(QStringLiteral("--first-day: '%1' is not a date YYYY-MM-DD").arg(value));
        }
    }

    // Both empty or both given are refused alike: exactly one database must be named.
    if (cmd.sqliteFile.isEmpty() == cmd.pgConninfo.isEmpty())
        throw UsageError(QStringLiteral("%1: give exactly one of %2 and --pg").arg(args.first(), fileOption));
    // Membership of --dir in the allowed set marks export and import, the two commands that need a
    // directory.
    if (allowed.count(QStringLiteral("--dir")) && cmd.directory.isEmpty())
        throw UsageError(QStringLiteral("%1: --dir is required").arg(args.first()));
    return cmd;
}

QStringList HostDbCommand::settings() const
{
    // parse guarantees only one of the two is set, so a conninfo here means PostgreSQL and
    // otherwise the SQLite path is used.
    if (!pgConninfo.isEmpty())
        return {QStringLiteral("DRIVER=POSTGRES"), QStringLiteral("CONNINFO=") + pgConninfo};
    return {QStringLiteral("DRIVER=SQLITE"), QStringLiteral("DATABASE=") + sqliteFile};
}
