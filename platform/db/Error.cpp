// The layer's error value: our own message, or an engine's raw text with its
// native code and category, kept apart so that callers can tell them from
// each other.
#include "platform/db/Error.h"

namespace db {

namespace {

std::string whatOf(const QString &message, const QString &databaseText)
{
    if (message.isEmpty())
        return databaseText.toStdString();
    if (databaseText.isEmpty())
        return message.toStdString();
    return (message + QStringLiteral(": ") + databaseText).toStdString();
}

}  // namespace

const char *categoryName(ErrorCategory category)
{
    switch (category) {
    case ErrorCategory::Refusal:
        return "refusal";
    case ErrorCategory::Connection:
        return "connection";
    case ErrorCategory::Constraint:
        return "constraint";
    case ErrorCategory::Syntax:
        return "syntax";
    case ErrorCategory::Data:
        return "data";
    case ErrorCategory::StandbyConflict:
        return "standby conflict";
    case ErrorCategory::Other:
        break;
    }
    return "other";
}

ErrorCategory categoryOfSqlState(const QString &sqlState, bool onHotStandby)
{
    // A standby cancels a query (serialization failure, or a deadlock with
    // the replay of a buffer) or ends the session (the same codes, with the
    // severity FATAL) when its primary's changes cannot wait; nothing else
    // raises them there, as a standby runs no serializable transaction.
    if (onHotStandby && (sqlState == QLatin1String("40001") || sqlState == QLatin1String("40P01")))
        return ErrorCategory::StandbyConflict;
    const QString cls = sqlState.left(2);
    // 57P01..57P03: the server is shutting the session down (administrator
    // command, crash, server not accepting connections).
    if (cls == QLatin1String("08") || sqlState.startsWith(QLatin1String("57P0")))
        return ErrorCategory::Connection;
    if (cls == QLatin1String("23"))
        return ErrorCategory::Constraint;
    if (cls == QLatin1String("42"))
        return ErrorCategory::Syntax;
    if (cls == QLatin1String("22"))
        return ErrorCategory::Data;
    return ErrorCategory::Other;
}

Error::Error(const QString &message, ErrorCategory category)
    : std::runtime_error(message.toStdString()), category_(category), message_(message)
{
}

Error::Error(ErrorCategory category, const QString &databaseText, const QString &nativeCode)
    : std::runtime_error(databaseText.toStdString()),
      category_(category),
      databaseText_(databaseText),
      nativeCode_(nativeCode)
{
}

Error::Error(const QString &message, const Error &cause)
    : std::runtime_error(whatOf(message, cause.databaseText_.isEmpty() ? QString::fromUtf8(cause.what())
                                                                        : cause.databaseText_)),
      category_(cause.category_),
      message_(message),
      databaseText_(cause.databaseText_),
      nativeCode_(cause.nativeCode_)
{
}

}  // namespace db
