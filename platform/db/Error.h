// The layer's error value.  An error raised by an engine keeps the engine's
// raw text unchanged in databaseText(), which is also what what() returns:
// the host's message translation works on the raw text, so nothing may be
// reworded or swallowed on the way up.
#pragma once

#include <QString>

#include <stdexcept>

namespace db {

class Error : public std::runtime_error {
public:
    // An error of the layer itself (no engine involved).
    explicit Error(const QString &message);
    // An error reported by an engine: the message is the raw text.
    Error(const QString &databaseText, const QString &nativeCode, bool fromEngine);

    QString message() const { return message_; }
    QString databaseText() const { return databaseText_; }
    QString nativeCode() const { return nativeCode_; }
    bool fromEngine() const { return fromEngine_; }

private:
    QString message_;
    QString databaseText_;
    QString nativeCode_;
    bool fromEngine_ = false;
};

}  // namespace db
