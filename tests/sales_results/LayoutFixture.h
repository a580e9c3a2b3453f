// Base of the layout tests: the report run as the form makes it (the
// form's data sets, its layouts, the run and a recording message seam) over
// the host database of SalesFixture, writing the chosen report as a PDF
// file and reading back the text a PDF reader extracts from it
// (`pdftotext -layout`, blanks squeezed to one).
#pragma once

#include "platform/ui/Application.h"
#include "sales_results/data/ReportDataSets.h"
#include "sales_results/layouts/ReportLayouts.h"
#include "sales_results/run/ReportOutput.h"
#include "sales_results/run/ReportRun.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "tests/sales_results/RecordedMessages.h"
#include "tests/sales_results/SalesFixture.h"

#include <QTemporaryDir>

#include <ostream>

// Lines and pages print as text when an expectation fails.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    for (const QString &s : l)
        *os << "\n  \"" << s.toStdString() << '"';
}

namespace salestest {

// The text of a produced report, page by page.
struct PdfText {
    std::vector<QStringList> pages;

    // Every line that starts with `start`, in order.
    QStringList linesStartingWith(const QString &start) const
    {
        QStringList out;
        for (const QStringList &p : pages)
            for (const QString &l : p)
                if (l.startsWith(start))
                    out << l;
        return out;
    }
    // The first such line; empty when there is none.
    QString line(const QString &start) const
    {
        const QStringList l = linesStartingWith(start);
        return l.isEmpty() ? QString() : l.first();
    }
    // The page (1-based) of the first line that starts with `start`; 0 when none.
    int pageOf(const QString &start) const
    {
        for (size_t i = 0; i < pages.size(); ++i)
            for (const QString &l : pages[i])
                if (l.startsWith(start))
                    return int(i) + 1;
        return 0;
    }
    // Every line, all pages.
    QStringList all() const
    {
        QStringList out;
        for (const QStringList &p : pages)
            out << p;
        return out;
    }
};

class LayoutFixture : public SalesFixture {
protected:
    void SetUp() override
    {
        // Measuring and drawing text needs the GUI application.
        ui::Application::instance();
        SalesFixture::SetUp();
        ASSERT_TRUE(dir_.isValid());
    }

    // The period of every test: 10 and 11 January 2024.
    static sales_results::ReportFilter filtroDe(sales_results::OpcaoRelatorio opcao)
    {
        sales_results::ReportFilter f = filtro();
        f.opcao = opcao;
        f.dataInicialTexto = QStringLiteral("10/01/2024");
        f.dataFinalTexto = QStringLiteral("11/01/2024");
        f.moedaDescricao = QStringLiteral("REAL");
        f.matrizDescricao = QStringLiteral("<Todos>");
        return f;
    }

    // Sales of 10 January 2024 in currency 1, price table 1:
    //  NF 1  PARAFUSO (unit, line FERRAGENS) to CLI A (500): qty 10, wt 20, value 100,
    //        comm 2, ICMS 12.  gross 100; net 100 - (2 + 12) = 86; cost 2.00 x 10 = 20.
    //  NF 2  FARINHA (KG, line ALIMENTOS) to CLI B (600): qty 2, wt 50, value 250,
    //        freight 10, ICMS 30.  gross 250 + 10 = 260; net 260 - 10 - 30 = 220;
    //        cost 1.50 x 50 kg = 75.
    //  Period: qty 12, wt 70, gross 360, comm 2, ICMS 42, freight 10, net 306, cost 95.
    static void vendas()
    {
        item({{"numero_nota_fiscal", I(1)}, {"sequencial_nota_saida", I(1)}, {"quantidade_unitaria", N(10)},
              {"quantidade_peso", N(20)}, {"valor_produto_item", N(100)}, {"comissao", N(2)}, {"valor_icms", N(12)}});
        item(with(farinhaParaBeto(), {{"numero_nota_fiscal", I(2)}, {"sequencial_nota_saida", I(2)},
                                      {"quantidade_unitaria", N(2)}, {"quantidade_peso", N(50)},
                                      {"valor_produto_item", N(250)}, {"valor_frete", N(10)}, {"valor_icms", N(30)}}));
    }

    // Returns and bonus items of the period:
    //  NF 11 day 11 return of PARAFUSO by CLI A, reason AVARIA: qty 2, wt 4, value 20,
    //        comm 0.40, ICMS 2.40.  gross 20; net 20 - 2.80 = 17.20; cost 2.00 x 2 = 4.
    //  NF 12 day 11 return of FARINHA by CLI B without reason: qty 1, wt 6, value 12,
    //        comm 0, ICMS 1.20.  gross 12; net 10.80; cost 1.50 x 6 kg = 9.
    //  NF 13 day 10 bonus PARAFUSO to CLI A ("BONIFICACAO VENDA"): qty 1, value 10,
    //        ICMS 1.  gross 10; net 9; cost 2.
    //  Period: qty 4, wt 10, gross 42, comm 0.40, ICMS 4.60, net 37, cost 15.
    static void devolucoes()
    {
        const Values devolucao = {{"operacao_categoria", T("D")}, {"descricao_categoria", T("DEVOLUCAO")},
                                  {"data_faturamento", D("2024-01-11 08:00:00")}};
        item(with(devolucao, {{"numero_nota_fiscal", I(11)}, {"sequencial_nota_saida", I(11)},
                              {"codigo_motivo_devolucao_venda", I(1)}, {"quantidade_devolvida", N(2)},
                              {"peso_devolvido", N(4)}, {"valor_produto_item", N(20)}, {"comissao", N(0.4)},
                              {"valor_icms", N(2.4)}}));
        item(with(with(devolucao, farinhaParaBeto()),
                  {{"numero_nota_fiscal", I(12)}, {"sequencial_nota_saida", I(12)}, {"quantidade_devolvida", N(1)},
                   {"peso_devolvido", N(6)}, {"valor_produto_item", N(12)}, {"comissao", N(0)},
                   {"valor_icms", N(1.2)}}));
        item({{"numero_nota_fiscal", I(13)}, {"sequencial_nota_saida", I(13)}, {"operacao_categoria", T("B")},
              {"descricao_categoria", T("BONIFICACAO VENDA")}, {"quantidade_unitaria", N(1)},
              {"valor_produto_item", N(10)}, {"valor_icms", N(1)}});
    }

    // Runs the report and returns its text; the run must show no message.
    PdfText produce(const sales_results::ReportFilter &f, const sales_results::ReportLists &lists = {})
    {
        sales_results::ReportDataSets dataSets;
        sales_results::ReportLayouts layouts(dataSets);
        RecordedMessages messages;
        sales_results::ReportRun run(dataSets, layouts, messages);
        const QString pdf = dir_.filePath(QStringLiteral("relatorio.pdf"));
        sales_results::PdfFileOutput out(pdf);
        run.execute(f, lists, out);
        EXPECT_TRUE(messages.shown.empty()) << qPrintable(messages.texts().join(QLatin1Char('|')));
        return PdfText{reporttest::pdfTextPages(pdf)};
    }

    QTemporaryDir dir_;
};

}  // namespace salestest
