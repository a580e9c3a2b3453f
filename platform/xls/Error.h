// The spreadsheet writer's error: why a workbook could not be written, as a
// sentence the user can act on (the folder is missing, there is no
// permission, the disk is full), naming the file.  what() is that sentence.
#pragma once

#include <QString>

#include <stdexcept>

namespace xls {

class Error : public std::runtime_error {
public:
    explicit Error(const QString &cause);

    // The sentence for a failed file operation on `path`, from the system's
    // error number (errno); the system's own text for numbers without one.
    static Error fromErrno(int errorNumber, const QString &path);

    QString cause() const { return cause_; }

private:
    QString cause_;
};

}  // namespace xls
