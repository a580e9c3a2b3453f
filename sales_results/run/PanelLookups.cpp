// The panel's look-ups; see PanelLookups.h.
#include "sales_results/run/PanelLookups.h"

#include "dbroutines/DatabaseRoutines.h"
#include "platform/db/Query.h"

namespace sales_results {

std::optional<QString> descricaoMoeda(int64_t codigoIndice)
{
    // Reads indice.descricao by codigo_indice; a null answer gives none, which HeaderTexts turns
    // into an empty text with value_or.
    const db::Variant v = BuscaCampo(QStringLiteral("indice"), QStringLiteral("descricao"), QStringLiteral("codigo_indice"),
                                     QString(), db::Variant::fromInt64(codigoIndice));
    if (v.isNull())
        return std::nullopt;
    return v.toText();
}

std::optional<double> valorIndice(int64_t codigoIndice, const QDate &dia)
{
    db::Query q;
    q.setSql({QStringLiteral("SELECT valor_indice(:indice, :dia) AS VALOR")});
    q.paramByName(QStringLiteral("indice")).setInteger(codigoIndice);
    // The day goes to valor_indice as a dd/MM/yyyy text.
    q.paramByName(QStringLiteral("dia")).setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
    q.open();
    // No row or a null rate gives none, which moedaValor prints as 0.00.
    if (q.eof() || q.field(0).isNull())
        return std::nullopt;
    return q.field(0).asFloat();
}

std::optional<Matriz> matrizDoCliente(double codigoCliente)
{
    db::Query q;
    // Only a customer whose cgc equals its cgc_matriz, so a head office itself, matches; only the
    // first row returned is read.
    q.setSql({QStringLiteral("SELECT DISTINCT c.cgc_matriz AS CNPJ, e.nome AS MATRIZ, e.id_entidade AS ID_ENTIDADE"),
              QStringLiteral("FROM cliente c JOIN entidade e ON e.id_entidade = c.id_entidade"),
              QStringLiteral("WHERE c.codigo_cliente = :CODIGO_CLIENTE AND c.cgc = c.cgc_matriz")});
    q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setFloat(codigoCliente);
    q.open();
    if (q.eof())
        return std::nullopt;
    return Matriz{q.fieldByName(QStringLiteral("CNPJ")).asString(), q.fieldByName(QStringLiteral("MATRIZ")).asString(),
                  q.fieldByName(QStringLiteral("ID_ENTIDADE")).asString()};
}

QString nomenclaturaRegistroExterior()
{
    const db::Variant termo = BuscaConfiguracao(QStringLiteral("NOMENCLATURA_REGISTRO_EXTERIOR"));
    // An empty or absent configuration value falls back to the term "CNPJ".
    return termo.toText().isEmpty() ? QStringLiteral("CNPJ") : termo.toText();
}

QString naoPertenceAMatriz(const QString &nomenclatura)
{
    // The term goes inside double quotes, so the fallback yields: Este "CNPJ" não pertence a uma
    // matriz!
    return QStringLiteral("Este \"%1\" não pertence a uma matriz!").arg(nomenclatura);
}

}  // namespace sales_results
