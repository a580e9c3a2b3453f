// The message for a report a standby cancelled; see StandbyConflict.h.
#include "errors/StandbyConflict.h"

#include "platform/db/Error.h"

bool canceladoPelaReplica(const std::exception &error)
{
    // dynamic_cast gives null for any exception that is not a db::Error, so every other failure,
    // standard library ones included, returns false.
    const auto *dbError = dynamic_cast<const db::Error *>(&error);
    return dbError && dbError->category() == db::ErrorCategory::StandbyConflict;
}

QString mensagemCanceladoPelaReplica()
{
    return QStringLiteral("O servidor de leitura (réplica) cancelou o relatório para aplicar as alterações do "
                          "servidor principal. O relatório pode ser repetido.");
}
