// What the demo host writes into the session table: never a password,
// whichever way the connection settings carry one.
#include "demo/SessionRows.h"

#include <gtest/gtest.h>

namespace {

QString rowsText(const QStringList &settings)
{
    QStringList lines;
    for (const auto &[name, value] : demo::sessionRows(settings, 3, 2))
        lines << name + QLatin1Char('=') + value;
    return lines.join(QLatin1Char('\n'));
}

TEST(DemoSessionRows, NoPasswordReachesTheSessionTable)
{
    struct Case {
        const char *name;
        QStringList settings;
        QString expected;
    };
    const std::vector<Case> cases{
        {"sqlite", {QStringLiteral("DRIVER=SQLITE"), QStringLiteral("DATABASE=/tmp/x.sqlite")},
         QStringLiteral("DRIVER=SQLITE\nDATABASE=/tmp/x.sqlite\nLANGUAGE=3\nDEFAULT COMPANY=2")},
        {"password setting", {QStringLiteral("DRIVER=SQLITE"), QStringLiteral("password=s3gredo")},
         QStringLiteral("DRIVER=SQLITE\nLANGUAGE=3\nDEFAULT COMPANY=2")},
        {"key=value conninfo",
         {QStringLiteral("DRIVER=POSTGRES"),
          QStringLiteral("CONNINFO=host=127.0.0.1 port=5432 user=erp password='s3 gredo' dbname=vorda")},
         QStringLiteral("DRIVER=POSTGRES\nCONNINFO=user='erp' dbname='vorda' host='127.0.0.1' port='5432'\n"
                        "LANGUAGE=3\nDEFAULT COMPANY=2")},
        {"URI conninfo",
         {QStringLiteral("DRIVER=POSTGRES"), QStringLiteral("CONNINFO=postgresql://erp:s3gredo@db.local:5433/vorda")},
         QStringLiteral("DRIVER=POSTGRES\nCONNINFO=user='erp' dbname='vorda' host='db.local' port='5433'\n"
                        "LANGUAGE=3\nDEFAULT COMPANY=2")},
        // Unreadable: it could hold a password anywhere, so it stays out.
        {"unreadable conninfo", {QStringLiteral("DRIVER=POSTGRES"), QStringLiteral("CONNINFO=password='s3gredo")},
         QStringLiteral("DRIVER=POSTGRES\nLANGUAGE=3\nDEFAULT COMPANY=2")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = rowsText(c.settings);
        EXPECT_EQ(text, c.expected);
        EXPECT_FALSE(text.contains(QStringLiteral("s3")));
    }
}

TEST(DemoSessionRows, AQuoteInAValueReadsBackAsItself)
{
    const QString rewritten = demo::conninfoWithoutPassword(QStringLiteral("dbname='it\\'s' password=x"));
    EXPECT_EQ(rewritten, QStringLiteral("dbname='it\\'s'"));
    EXPECT_EQ(demo::conninfoWithoutPassword(rewritten), rewritten);
}

}  // namespace
