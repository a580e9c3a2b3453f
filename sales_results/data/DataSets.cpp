// Looks the data sets' statements up in the text compiled in from
// sales_results/sql.
#include "sales_results/data/DataSets.h"

#include "platform/db/Query.h"

#include <stdexcept>

namespace sales_results {

QString dataSetSql(const QString &name)
{
    for (const detail::EmbeddedSql *e = detail::embeddedSql; e->name; ++e)
        if (name.compare(QLatin1String(e->name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(e->text);
    throw std::invalid_argument("Unknown data set: " + name.toStdString());
}

QStringList dataSetNames()
{
    QStringList names;
    for (const detail::EmbeddedSql *e = detail::embeddedSql; e->name; ++e)
        names << QString::fromLatin1(e->name);
    names.sort();
    return names;
}

QStringList dataSetDateFields()
{
    return {QStringLiteral("DATA_FATURAMENTO"), QStringLiteral("P_DATA_INICIAL"), QStringLiteral("P_DATA_FINAL")};
}

void loadDataSet(db::Query &query, const QString &name)
{
    query.close();
    query.setSqlText(dataSetSql(name));
    query.setDateFields(dataSetDateFields());
}

}  // namespace sales_results
