// How fresh the report's data is, as the run tells it: nothing where the
// data is current (a primary, SQLite), the time of the last transaction a
// standby replayed in the header, and a warning before the run when the
// standby is not receiving its primary's changes or replays them late.
#include "sales_results/run/DataFreshness.h"
#include "tests/sales_results/RecordedMessages.h"

#include <gtest/gtest.h>

namespace {

using sales_results::DataFreshness;

TEST(DataFreshness, TheHeaderAndTheWarningsSayHowFreshTheDataIs)
{
    const QDateTime replayed(QDate(2026, 12, 17), QTime(14, 5, 9));
    struct Case {
        const char *name;
        DataFreshness freshness;
        QString caption;
        QString warning;  // empty: none
    };
    const Case cases[] = {
        {"a primary", {std::nullopt, true, 0}, QString(), QString()},
        // A primary reports no lag; were one reported, it still says nothing.
        {"current data with a lag", {std::nullopt, false, 900}, QString(), QString()},
        {"a standby keeping up", {replayed, true, 0}, QStringLiteral("Dados até 17/12/2026 14:05:09"), QString()},
        {"five minutes behind, no more", {replayed, true, 300}, QStringLiteral("Dados até 17/12/2026 14:05:09"),
         QString()},
        // 301 s behind: ceil(301 / 60) = 6 minutes.
        {"just past five minutes", {replayed, true, 301}, QStringLiteral("Dados até 17/12/2026 14:05:09"),
         QStringLiteral("O servidor de leitura (réplica) está 6 minuto(s) atrasado em relação ao servidor principal. "
                        "O relatório mostrará os dados até 17/12/2026 14:05:09.")},
        // Not receiving says so whatever the lag.
        {"not receiving", {replayed, false, 0}, QStringLiteral("Dados até 17/12/2026 14:05:09"),
         QStringLiteral("O servidor de leitura (réplica) não está recebendo as alterações do servidor principal. "
                        "O relatório mostrará os dados até 17/12/2026 14:05:09.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sales_results::dadosAteCaption(c.freshness), c.caption);
        salestest::RecordedMessages messages;
        sales_results::warnAboutFreshness(c.freshness, messages);
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty()) << qPrintable(messages.texts().join(QLatin1Char('\n')));
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, c.warning);
            EXPECT_EQ(messages.shown[0].kind, sales_results::MessageKind::Warning);
        }
    }
}

}  // namespace
