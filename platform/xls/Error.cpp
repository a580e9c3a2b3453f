// The spreadsheet writer's error; see Error.h.
#include "platform/xls/Error.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace xls {

// The cause is kept as a QString beside the std::string that what() returns.
Error::Error(const QString &cause) : std::runtime_error(cause.toStdString()), cause_(cause) {}

Error Error::fromErrno(int errorNumber, const QString &path)
{
    // Native separators, so the message shows the path the way the platform writes it.
    const QString file = QDir::toNativeSeparators(path);
    // The folder is made absolute, so a relative path is shown resolved against the current
    // directory.
    const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    switch (errorNumber) {
    // A missing path component is reported by naming the folder rather than the file.
    case ENOENT:
    case ENOTDIR:
        return Error(QStringLiteral("A pasta \"%1\" não existe.").arg(folder));
    case EACCES:
    case EPERM:
        return Error(QStringLiteral("Sem permissão para gravar o arquivo \"%1\".").arg(file));
    case EROFS:
        return Error(QStringLiteral("A pasta \"%1\" é somente leitura.").arg(folder));
    // A full disk and an exhausted quota get the same message.
    case ENOSPC:
    case EDQUOT:
        return Error(QStringLiteral("Não há espaço livre no disco para gravar o arquivo \"%1\".").arg(file));
    case EFBIG:
        return Error(QStringLiteral("O arquivo \"%1\" excede o tamanho permitido.").arg(file));
    case EISDIR:
        return Error(QStringLiteral("\"%1\" é uma pasta, não um arquivo.").arg(file));
    // Any other error number gets the system's strerror text, decoded from the local 8-bit
    // encoding, after the file name.
    default:
        return Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                         .arg(file, QString::fromLocal8Bit(std::strerror(errorNumber))));
    }
}

}  // namespace xls
