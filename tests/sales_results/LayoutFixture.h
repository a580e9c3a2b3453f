// Base of the synthetic and summary layout tests: a small set of sales,
// returns and bonus items whose figures are worked out here once, the
// period of every test, and the report run producing into a PDF read back
// as text (ProducedReport.h).
#pragma once

#include "tests/sales_results/ProducedReport.h"
#include "tests/sales_results/SalesFixture.h"

#include <ostream>

// Lines print as text when an expectation fails.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    for (const QString &s : l)
        *os << "\n  \"" << s.toStdString() << '"';
}

namespace salestest {

// The squeezed lines of the report that start with `start`, in order.
inline QStringList startingWith(const Produced &p, const QString &start)
{
    QStringList out;
    for (const QString &l : p.squeezed())
        if (l.startsWith(start))
            out << l;
    return out;
}

// The first of them; empty when there is none.
inline QString firstStartingWith(const Produced &p, const QString &start) { return startingWith(p, start).value(0); }

// The squeezed lines of one page (1-based).
inline QStringList pageLines(const Produced &p, int page)
{
    QStringList out;
    for (const QString &l : p.text.split(QLatin1Char('\f')).value(page - 1).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            out << l.simplified();
    return out;
}

class LayoutFixture : public SalesFixture {
protected:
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

    // The option over 10 and 11 January 2024.
    static sales_results::ReportFilter filtroDe(sales_results::OpcaoRelatorio opcao)
    {
        sales_results::ReportFilter f = filtro();
        f.opcao = opcao;
        f.dataInicialTexto = QStringLiteral("10/01/2024");
        f.dataFinalTexto = QStringLiteral("11/01/2024");
        return f;
    }

    // Produces the report; the run must show no message.
    Produced produce(const sales_results::ReportFilter &f)
    {
        const Produced p = producer.produce(f);
        EXPECT_FALSE(p.refused);
        EXPECT_TRUE(producer.messages().shown.empty()) << qPrintable(producer.messages().texts().join(QLatin1Char('|')));
        return p;
    }

    ReportProducer producer;
};

}  // namespace salestest
