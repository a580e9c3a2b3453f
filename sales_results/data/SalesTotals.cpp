// The period sales totals of Q_Total; see SalesTotals.h.
#include "sales_results/data/SalesTotals.h"

#include "platform/db/Query.h"

namespace sales_results {

const std::array<const char *, 11> &SalesTotals::columns()
{
    static const std::array<const char *, 11> names = {
        "CUSTO_TOTAL_GERAL", "QUANTIDADE_GERAL", "PESO_GERAL", "VENDA_BRUTA_GERAL",
        "COMISSAO_GERAL", "ICMS_GERAL", "STIPI_GERAL", "PIS_COFINS_GERAL",
        "DESCONTO_GERAL", "DESPESAS_ACESSORIAS_GERAL", "TOTAL_VENDA_LIQUIDA_GERAL",
    };
    return names;
}

QStringList SalesTotals::parameterNames()
{
    QStringList names;
    for (const char *c : columns())
        names << QLatin1String(c) + QStringLiteral("_V");
    return names;
}

SalesTotals SalesTotals::read(const std::function<db::Variant(const QString &)> &column)
{
    SalesTotals t;
    for (size_t i = 0; i < columns().size(); ++i) {
        const db::Variant v = column(QLatin1String(columns()[i]));
        // The value goes through as the data set gave it: a conversion to a
        // binary float would lose the exactness of a decimal total.
        t.values[i] = v.isNullOrEmpty() ? db::Variant::null() : v;
    }
    return t;
}

SalesTotals SalesTotals::readLastRow(db::Query &vendas)
{
    SalesTotals t;
    for (; !vendas.eof(); vendas.next())
        t = read([&](const QString &c) { return vendas.fieldByName(c).value(); });
    return t;
}

void SalesTotals::setOn(db::Query &total) const
{
    const QStringList names = parameterNames();
    for (size_t i = 0; i < values.size(); ++i)
        total.paramByName(names[int(i)]).setValue(values[i]);
}

}  // namespace sales_results
