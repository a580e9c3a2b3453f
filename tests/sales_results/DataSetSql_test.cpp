// The data sets' statements as the build puts them together: every
// "--@include NAME" line of a statement under sales_results/sql, or of a
// fragment it includes, gives one copy of that fragment in the compiled-in
// text, no fragment is pasted in by
// hand beside its includes, and the expanded text written to the build tree
// (where an engine's error position is looked up) is the text that runs.
#include "sales_results/data/DataSets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <map>

namespace {

QString readFile(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
    return QString::fromUtf8(f.readAll());
}

// Lines without their indentation, as the build indents an included
// fragment like its directive.
QString unindented(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &l : lines)
        l = l.trimmed();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

// Whole-line occurrences of the block in the text.
int countBlock(const QString &text, const QString &block)
{
    const QString haystack = QLatin1Char('\n') + text + QLatin1Char('\n');
    const QString needle = QLatin1Char('\n') + block + QLatin1Char('\n');
    int n = 0;
    for (qsizetype at = haystack.indexOf(needle); at >= 0; at = haystack.indexOf(needle, at + 1))
        ++n;
    return n;
}

// Counts the fragments a text includes, and those they include in turn.
void addIncludes(const QString &text, const QDir &fragments, std::map<QString, int> &wanted, int depth = 0)
{
    static const QRegularExpression directive(QStringLiteral("^[ ]*--@include ([A-Za-z0-9_.]+)$"),
                                              QRegularExpression::MultilineOption);
    ASSERT_LT(depth, 8) << "fragments include each other in a loop";
    for (auto it = directive.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        ++wanted[name];
        if (fragments.exists(name))
            addIncludes(readFile(fragments.filePath(name)), fragments, wanted, depth + 1);
    }
}

// A fragment's text with the fragments it includes put in, without
// indentation.
QString expandedFragment(const QDir &fragments, const QString &name, int depth = 0)
{
    QStringList out;
    for (const QString &line : unindented(readFile(fragments.filePath(name))).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("--@include ")) && depth < 8)
            out << expandedFragment(fragments, line.mid(11), depth + 1);
        else
            out << line;
    }
    return out.join(QLatin1Char('\n'));
}

TEST(DataSetSqlTest, EachIncludeGivesOneCopyOfItsFragment)
{
    const QDir fragments(QStringLiteral(DRV_SQL_SOURCE_DIR "/fragments"));
    const QStringList fragmentFiles = fragments.entryList({QStringLiteral("*.sql")}, QDir::Files);
    ASSERT_FALSE(fragmentFiles.isEmpty());
    int includes = 0;
    for (const QString &name : sales_results::dataSetNames()) {
        const QString source = readFile(QStringLiteral(DRV_SQL_SOURCE_DIR "/%1.sql").arg(name));
        std::map<QString, int> wanted;
        addIncludes(source, fragments, wanted);
        const QString expanded = sales_results::dataSetSql(name);
        EXPECT_FALSE(expanded.contains(QStringLiteral("--@include"))) << qPrintable(name);
        const QString text = unindented(expanded);
        for (const QString &fragment : fragmentFiles) {
            const int copies = countBlock(text, expandedFragment(fragments, fragment));
            EXPECT_EQ(copies, wanted[fragment]) << qPrintable(name) << " and " << qPrintable(fragment);
            includes += wanted[fragment];
        }
        for (const auto &[fragment, count] : wanted)
            EXPECT_TRUE(fragmentFiles.contains(fragment)) << qPrintable(name) << " includes a missing " << qPrintable(fragment);
        EXPECT_EQ(readFile(QStringLiteral(DRV_SQL_BUILD_DIR "/%1.sql").arg(name)), expanded) << qPrintable(name);
    }
    EXPECT_GT(includes, 0);
}

// The currency entries join without a condition; the item filters match
// the item's currency to its entry.  A select that takes the entries without
// the filters would count each item once per currency.
TEST(DataSetSqlTest, EveryCurrencyEntryJoinHasTheItemFilters)
{
    const QDir fragments(QStringLiteral(DRV_SQL_SOURCE_DIR "/fragments"));
    const QString entries = QStringLiteral("currency_entries.sql");
    const QString filters = QStringLiteral("item_filters.sql");
    ASSERT_TRUE(readFile(fragments.filePath(filters)).contains(QStringLiteral("AND m.codigo_indice = v.codigo_indice")));
    int joins = 0;
    for (const QString &name : sales_results::dataSetNames()) {
        std::map<QString, int> wanted;
        addIncludes(readFile(QStringLiteral(DRV_SQL_SOURCE_DIR "/%1.sql").arg(name)), fragments, wanted);
        EXPECT_EQ(wanted[entries], wanted[filters]) << qPrintable(name);
        joins += wanted[entries];
    }
    EXPECT_GT(joins, 0);
}

}  // namespace
