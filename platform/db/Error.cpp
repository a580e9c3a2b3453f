// The layer's error value: our own message, or an engine's raw text with its
// native code, kept apart so that callers can tell them from each other.
#include "platform/db/Error.h"

namespace db {

Error::Error(const QString &message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

Error::Error(const QString &databaseText, const QString &nativeCode, bool fromEngine)
    : std::runtime_error(databaseText.toStdString()),
      message_(databaseText),
      databaseText_(databaseText),
      nativeCode_(nativeCode),
      fromEngine_(fromEngine)
{
}

}  // namespace db
