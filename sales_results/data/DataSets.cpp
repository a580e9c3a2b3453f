// Looks the data sets' statements up in the text compiled in from
// sales_results/sql.
#include "sales_results/data/DataSets.h"

#include "platform/db/Query.h"

#include <stdexcept>

namespace sales_results {

QString dataSetSql(const QString &name)
{
    // Walks the embedded table up to its entry with a null name. The first name that matches
    // without regard to case gives its text, decoded as UTF-8.
    for (const detail::EmbeddedSql *e = detail::embeddedSql; e->name; ++e)
        if (name.compare(QLatin1String(e->name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(e->text);
    throw std::invalid_argument("Unknown data set: " + name.toStdString());
}

QStringList dataSetNames()
{
    QStringList names;
    // Names keep the table's own spelling. QStringList::sort compares with case by default.
    for (const detail::EmbeddedSql *e = detail::embeddedSql; e->name; ++e)
        names << QString::fromLatin1(e->name);
    names.sort();
    return names;
}

QStringList dataSetDateFields()
{
    return {QStringLiteral("DATA_FATURAMENTO"), QStringLiteral("P_DATA_INICIAL"), QStringLiteral("P_DATA_FINAL")};
}

QStringList dataSetDecimalFields()
{
    return {
        QStringLiteral("CUSTO"),                QStringLiteral("CUSTO_TOTAL"),          QStringLiteral("CUSTO_TOTAL_GERAL"),
        QStringLiteral("CUSTO_TOTAL_GERAL_DATA"), QStringLiteral("CUSTO_TOTAL_GERAL_AGENTE"),
        QStringLiteral("CUSTO_TOTAL_CLIENTE"),  QStringLiteral("CUSTO_TOTAL_GERAL_D"),
        QStringLiteral("CUSTO_TOTAL_GERAL_L"),  QStringLiteral("MARGEM_AGENTE"),
        QStringLiteral("MARGEM_CONTIBUICAO_D"), QStringLiteral("MARGEM_CONTIBUICAO_L"),
    };
}

void loadDataSet(db::Query &query, const QString &name)
{
    // Closing first means the statement and the field lists are never changed under an open
    // result. An unknown name throws in dataSetSql after the close but before anything else is
    // set.
    query.close();
    query.setSqlText(dataSetSql(name));
    query.setDateFields(dataSetDateFields());
    query.setDecimalFields(dataSetDecimalFields());
}

}  // namespace sales_results
