// The form used with the keyboard alone, as a new user would: from a fresh
// form, Tab to the warehouse and type it, Tab on to the period and type
// both days, then Alt+V: the preview shows the analytic report of those
// days; Esc closes it, and Alt+I prints the report to a file through the
// print dialog.
#include "tests/sales_results/form/FormFixture.h"

#include <QTemporaryDir>

namespace salestest {
namespace {

class KeysOnlyTest : public FormFixture {
protected:
    // Keys go where the focus is, as the keyboard sends them.
    static void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(k), m);
    }
    static void type(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    // A button's mnemonic clicks it the way a key does: pressed at once,
    // released (and so clicked) a moment later, from the event loop.
    static void waitFor(const std::function<bool()> &done)
    {
        for (int i = 0; i < 100 && !done(); ++i)
            QTest::qWait(20);
    }
    static QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
};

TEST_P(KeysOnlyTest, PeriodAndWarehouseThenViewAndPrint)
{
    vendas();
    ASSERT_EQ(focused(), QStringLiteral("dbeEmpresa"));
    // Empresa, Agente, Matriz, Cliente, Pedido, Linha Produto, Produto.
    for (int i = 0; i < 7; ++i)
        key(Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("dbeAlmoxarifado"));
    type(QStringLiteral("1"));
    // Enter moves on like Tab; then Região, Categoria, Tipo Cliente.
    key(Qt::Key_Return);
    EXPECT_EQ(form->lblAlmoxarifado->text(), QStringLiteral("CENTRAL"));
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("cxDataInicial"));
    type(QStringLiteral("10012024"));
    key(Qt::Key_Tab);
    ASSERT_EQ(focused(), QStringLiteral("cxDataFinal"));
    type(QStringLiteral("11012024"));

    QString report, page;
    onPreview = [&](TF_Preview *preview) {
        report = preview->ppViewer1->report()->name();
        page = pageText(preview);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(preview->isVisible());
    };
    key(Qt::Key_V, Qt::AltModifier);
    waitFor([&] { return previews > 0; });
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(report, QStringLiteral("PPR_ResultadoVenda"));
    // The header with the period and warehouse typed, the first day's
    // agent and the item sold: 10 units for 100.00.
    const QStringList lines = page.split('\n');
    for (const char *expected : {"Demonstrativo de Resultado de Venda", "( 01) ALFA", "1 - CENTRAL", "10/01/2024",
                                 "11/01/2024", "R$ - REAL", "ANA", "PARAFUSO", "100,00"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected << " not in\n" << page.toStdString();

    QTemporaryDir dir;
    printTo(dir.filePath(QStringLiteral("relatorio.pdf")));
    QApplication::setActiveWindow(form.get());
    key(Qt::Key_I, Qt::AltModifier);
    waitFor([&] { return printDialogs > 0; });
    EXPECT_EQ(printDialogs, 1);
    const QString printed = pdfText(dir.filePath(QStringLiteral("relatorio.pdf")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Demonstrativo de Resultado de Venda"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("PARAFUSO"))) << printed.toStdString();
    EXPECT_TRUE(shown.empty()) << texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, KeysOnlyTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
}  // namespace salestest
