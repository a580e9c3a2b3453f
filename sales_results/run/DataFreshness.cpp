// The data's freshness; see DataFreshness.h.
#include "sales_results/run/DataFreshness.h"

#include "platform/db/Query.h"
#include "sales_results/run/RunMessages.h"

#include <cmath>

namespace sales_results {

namespace {

// Formats the day first with a 24-hour clock and seconds, so the page caption and both warnings
// show the same instant in the same form.
QString dataHora(const QDateTime &t) { return t.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

}  // namespace

DataFreshness readDataFreshness()
{
    db::Query q(QStringLiteral("Data_Base"));
    q.setSql({QStringLiteral("SELECT replica_dados_ate() AS DADOS_ATE, replica_recebendo() AS RECEBENDO,"),
              QStringLiteral("       replica_atraso_segundos() AS ATRASO FROM DUAL")});
    // DADOS_ATE is declared a date field so that its value can be read back as a date-time below.
    q.setDateFields({QStringLiteral("DADOS_ATE")});
    q.open();
    DataFreshness freshness;
    const db::Field &dadosAte = q.fieldByName(QStringLiteral("DADOS_ATE"));
    // A null DADOS_ATE leaves dadosAte empty, which the two functions below take as current data
    // and answer with no caption and no warning.
    if (!dadosAte.isNull())
        freshness.dadosAte = dadosAte.value().toDateTime();
    // Any nonzero integer counts as receiving.
    freshness.recebendo = q.fieldByName(QStringLiteral("RECEBENDO")).asInteger() != 0;
    freshness.atrasoSegundos = q.fieldByName(QStringLiteral("ATRASO")).asFloat();
    return freshness;
}

QString dadosAteCaption(const DataFreshness &freshness)
{
    if (!freshness.dadosAte)
        return QString();
    return QStringLiteral("Dados até %1").arg(dataHora(*freshness.dadosAte));
}

void warnAboutFreshness(const DataFreshness &freshness, RunMessages &messages)
{
    if (!freshness.dadosAte)
        return;
    const QString ate = dataHora(*freshness.dadosAte);
    // A standby that is not receiving gets only that warning; the lag is checked only while it
    // receives.
    if (!freshness.recebendo) {
        messages.show({MessageKind::Warning,
                       QStringLiteral("O servidor de leitura (réplica) não está recebendo as alterações do servidor "
                                      "principal. O relatório mostrará os dados até %1.")
                           .arg(ate)});
    } else if (freshness.atrasoSegundos > kAtrasoTolerado) {
        // Rounds up, so 301 seconds of lag gives 301 / 60 ≈ 5.02 and prints 6 minute(s); any lag
        // over the tolerance prints at least 6.
        const auto minutos = static_cast<long long>(std::ceil(freshness.atrasoSegundos / 60));
        messages.show({MessageKind::Warning,
                       QStringLiteral("O servidor de leitura (réplica) está %1 minuto(s) atrasado em relação ao "
                                      "servidor principal. O relatório mostrará os dados até %2.")
                           .arg(minutos)
                           .arg(ate)});
    }
}

}  // namespace sales_results
