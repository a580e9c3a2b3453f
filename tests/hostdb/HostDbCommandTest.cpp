// drv-hostdb's command line: what a good one sets, and that every mistake
// names the bad argument.
#include "tools/hostdb/HostDbCommand.h"

#include <gtest/gtest.h>

namespace {

// Splits on single spaces and drops empty parts, so the empty line becomes an empty list. That is
// the input of the "no command given" case.
QStringList split(const char *line) { return QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

TEST(HostDbCommandTest, DemoOptions)
{
    const auto cmd = HostDbCommand::parse(
        split("demo --out var/demo.sqlite --items 1000 --days 30 --companies 4 --seed 9 --first-day 2024-02-01 "
              "--country5860"));
    EXPECT_EQ(cmd.kind, HostDbCommand::Kind::Demo);
    // --out turns into the two settings lines of a SQLite connection, with the path given after
    // DATABASE=.
    EXPECT_EQ(cmd.settings(), QStringList({QStringLiteral("DRIVER=SQLITE"), QStringLiteral("DATABASE=var/demo.sqlite")}));
    EXPECT_EQ(cmd.demo.items, 1000);
    EXPECT_EQ(cmd.demo.days, 30);
    EXPECT_EQ(cmd.demo.companies, 4);
    EXPECT_EQ(cmd.demo.seed, 9u);
    EXPECT_EQ(cmd.demo.firstDay, QDate(2024, 2, 1));
    EXPECT_TRUE(cmd.demo.country5860);

    // The list is built by hand rather than with split because the --pg value itself contains a
    // space.
    const auto pg = HostDbCommand::parse({QStringLiteral("import"), QStringLiteral("--dir"), QStringLiteral("csv"),
                                          QStringLiteral("--pg"), QStringLiteral("host=db dbname=erp")});
    EXPECT_EQ(pg.kind, HostDbCommand::Kind::Import);
    EXPECT_EQ(pg.directory, QStringLiteral("csv"));
    // --pg turns into a PostgreSQL connection whose CONNINFO is the whole value, spaces included.
    EXPECT_EQ(pg.settings(), QStringList({QStringLiteral("DRIVER=POSTGRES"), QStringLiteral("CONNINFO=host=db dbname=erp")}));
    EXPECT_FALSE(pg.allowMissing) << "an import takes every table unless told otherwise";
    // --allow-missing is accepted by import. The last case in the next test shows demo rejects it.
    EXPECT_TRUE(HostDbCommand::parse(split("import --dir csv --out x.sqlite --allow-missing")).allowMissing);

    const auto upgrade = HostDbCommand::parse(split("upgrade --db var/demo.sqlite"));
    EXPECT_EQ(upgrade.kind, HostDbCommand::Kind::Upgrade);
    // upgrade --db produces the same settings that demo --out gives for the same path.
    EXPECT_EQ(upgrade.settings(), QStringList({QStringLiteral("DRIVER=SQLITE"), QStringLiteral("DATABASE=var/demo.sqlite")}));
}

TEST(HostDbCommandTest, MistakesNameTheBadArgument)
{
    // Each line must make parse throw UsageError with exactly this text. The cases cover unknown
    // commands, options that belong to another command, values that are not numbers or dates, a
    // value below 1, a missing value, and the rule of exactly one target.
    const std::pair<const char *, const char *> cases[] = {
        {"", "no command given"},
        {"load --out x", "unknown command 'load'"},
        {"demo --out x --rows 5", "demo: unknown option '--rows'"},
        {"summary --out x", "summary: unknown option '--out'"},
        {"upgrade --out x", "upgrade: unknown option '--out'"},
        {"demo --out x --items many", "--items: 'many' is not a whole number"},
        {"demo --out x --days 0", "--days: must be at least 1, not 0"},
        {"demo --out x --first-day 2024-02-30", "--first-day: '2024-02-30' is not a date YYYY-MM-DD"},
        {"demo --out x --items", "--items needs a value"},
        {"demo --items 5", "demo: give exactly one of --out and --pg"},
        {"export --db x --pg y --dir d", "export: give exactly one of --db and --pg"},
        {"export --db x", "export: --dir is required"},
        {"demo --out x --allow-missing", "demo: unknown option '--allow-missing'"},
    };
    // ADD_FAILURE rather than FAIL, so one accepted line does not stop the remaining cases from
    // being checked.
    for (const auto &[line, message] : cases) {
        try {
            HostDbCommand::parse(split(line));
            ADD_FAILURE() << "accepted: " << line;
        } catch (const UsageError &e) {
            EXPECT_STREQ(e.what(), message) << line;
        }
    }
}

}  // namespace
