// The workbook and its file: the temporary file beside the target, the
// sheets opened in it at the first cell, and the save that checks the
// package and renames it onto the target; see Workbook.h.
#include "platform/xls/Workbook.h"

#include "platform/xls/Error.h"
#include "platform/xls/PackageCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace xls {

namespace {

QString defaultSheetName(int n) { return QStringLiteral("Sheet%1").arg(n); }

}  // namespace

Workbook::Workbook() { clear(); }

Workbook::~Workbook() { discard(); }

void Workbook::setFileName(const QString &fileName)
{
    if (book_)
        throw std::logic_error("the file of a workbook cannot change once cells are written");
    fileName_ = fileName;
}

Worksheet &Workbook::sheet(int index)
{
    if (index < 0 || index >= sheetCount())
        throw std::out_of_range("no such worksheet");
    return *sheets_[size_t(index)];
}

Worksheet &Workbook::addSheet()
{
    if (book_)
        throw std::logic_error("a worksheet cannot be added once cells are written");
    int n = sheetCount() + 1;
    auto taken = [this](const QString &name) {
        for (const auto &s : sheets_)
            if (s->name().compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    while (taken(defaultSheetName(n)))
        ++n;
    sheets_.push_back(std::unique_ptr<Worksheet>(new Worksheet(*this, defaultSheetName(n))));
    return *sheets_.back();
}

void Workbook::clear()
{
    discard();
    sheets_.clear();
    sheets_.push_back(std::unique_ptr<Worksheet>(new Worksheet(*this, defaultSheetName(1))));
}

void Workbook::begin()
{
    if (book_)
        return;
    if (fileName_.isEmpty())
        throw std::logic_error("a workbook without a file name");
    const QFileInfo target(fileName_);

    // Created here, not by libxlsxwriter, so that a missing folder or a
    // missing permission is reported before any cell is written, with the
    // system's own reason.  The mode lets the umask decide, as for any new
    // file of the user's.
    QString temp;
    for (int attempt = 0;; ++attempt) {
        temp = target.absoluteFilePath() + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                          QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            break;
        }
        if (errno != EEXIST || attempt == 100)
            throw Error::fromErrno(errno, fileName_);
    }
    tempPath_ = temp;

    // Rows of every sheet go to temporary files as they are written; they
    // are kept in the target's folder, so that one disk holds everything
    // the save needs.
    tempDir_ = QFile::encodeName(target.absolutePath()).toStdString();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = tempDir_.data();
    errno = 0;
    book_ = workbook_new_opt(QFile::encodeName(temp).constData(), &options);
    if (!book_) {
        const int error = errno ? errno : ENOMEM;
        ::unlink(QFile::encodeName(temp).constData());
        tempPath_.clear();
        throw Error::fromErrno(error, fileName_);
    }
    for (const auto &s : sheets_) {
        errno = 0;
        s->sheet_ = workbook_add_worksheet(book_, s->name_.toUtf8().constData());
        if (!s->sheet_) {
            const int error = errno;
            discard();
            if (error)
                throw Error::fromErrno(error, fileName_);
            throw Error(QStringLiteral("\"%1\" não é um nome válido de planilha.").arg(s->name_));
        }
    }
}

lxw_format *Workbook::numberFormat(const QString &code)
{
    if (code.isEmpty())
        return nullptr;
    auto it = formats_.find(code);
    if (it != formats_.end())
        return it->second;
    lxw_format *format = workbook_add_format(book_);
    if (!format)
        throw std::bad_alloc();
    format_set_num_format(format, code.toUtf8().constData());
    formats_.emplace(code, format);
    return format;
}

void Workbook::discard()
{
    if (book_)
        lxw_workbook_free(book_);
    book_ = nullptr;
    formats_.clear();
    for (const auto &s : sheets_) {
        s->sheet_ = nullptr;
        s->lastRow_ = -1;
    }
    if (!tempPath_.isEmpty())
        ::unlink(QFile::encodeName(tempPath_).constData());
    tempPath_.clear();
}

void Workbook::save()
{
    if (fileName_.isEmpty())
        throw std::logic_error("a workbook without a file name");
    try {
        begin();
        for (const auto &s : sheets_)
            for (const auto &[col, width] : s->widths_)
                if (worksheet_set_column(s->sheet_, lxw_col_t(col), lxw_col_t(col), width, nullptr) != LXW_NO_ERROR)
                    throw Error(QStringLiteral("Largura inválida na coluna %1 da planilha \"%2\".").arg(col + 1).arg(s->name_));

        errno = 0;
        const lxw_error result = workbook_close(book_);
        const int error = errno;
        book_ = nullptr;  // freed by workbook_close, whatever its result
        formats_.clear();
        if (result != LXW_NO_ERROR) {
            if (error)
                throw Error::fromErrno(error, fileName_);
            throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                            .arg(fileName_, QString::fromUtf8(lxw_strerror(result))));
        }
        PackageCheck::verify(tempPath_, fileName_);
        if (std::rename(QFile::encodeName(tempPath_).constData(), QFile::encodeName(fileName_).constData()) != 0)
            throw Error::fromErrno(errno, fileName_);
        tempPath_.clear();
    } catch (...) {
        clear();
        throw;
    }
    clear();
}

}  // namespace xls
