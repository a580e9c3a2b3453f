// The layer's error value, and the error policy every part of the system
// follows:
//
// - A failure that ends an operation is an exception: db::Error for the
//   database (the engine's or this layer's), the library's own refusals as
//   their own classes.  An expected outcome is a return value, never an
//   exception: a code that matches no row is null or empty, a cancelled
//   lookup returns nothing, a clock or a filter that is refused shows its
//   message and ends the run silently.
// - db::Error says which kind of failure it is (category()), and keeps our
//   own message (message()) apart from the engine's raw text and native
//   code (databaseText(), nativeCode()).  what() is the engine's raw text
//   when there is one, since the host's message translation works on it, and
//   our message otherwise.
// - A handler catches only the failure it knows how to answer, chosen by
//   class or category; anything else goes on to the error dialog unchanged.
//   No catch-all turns one failure into a message about another (a lost
//   connection is never reported as a bad filter value).
// - Asserts are for programmer errors only.
#pragma once

#include <QString>

#include <stdexcept>

namespace db {

enum class ErrorCategory {
    Refusal,     // our own: this layer or the library refused; no engine involved
    Connection,  // the database cannot be reached: connection lost, refused, file unusable
    Constraint,  // a key, a reference, a required value or a check was violated
    Syntax,      // the statement cannot be compiled: syntax, unknown table, column or function
    Data,        // a value does not fit: conversion, range, division by zero, type mismatch
    // A read-only standby cancelled the statement, or ended the session, to
    // replay its primary's changes; the same statement may well succeed
    // when run again (the driver connects again where the session ended).
    StandbyConflict,
    Other,       // any other failure reported by an engine (raised by a host function, ...)
};

// "connection", "constraint", ... for messages and tests.
const char *categoryName(ErrorCategory category);

// The category of a PostgreSQL SQLSTATE (class 08 and 57P0x: connection,
// 23: constraint, 42: syntax, 22: data; 40001 and 40P01 on a hot standby,
// where they only come from recovery conflicts: standby conflict); Other
// for the rest.
ErrorCategory categoryOfSqlState(const QString &sqlState, bool onHotStandby = false);

class Error : public std::runtime_error {
public:
    // An error of our own (no engine involved).
    explicit Error(const QString &message, ErrorCategory category = ErrorCategory::Refusal);
    // An error reported by an engine: its raw text and native code.
    Error(ErrorCategory category, const QString &databaseText, const QString &nativeCode);
    // An engine's error seen through our own message (which names, e.g., the
    // file being loaded); the engine's text and category are kept.
    Error(const QString &message, const Error &cause);

    ErrorCategory category() const { return category_; }
    // Our own message; empty for an engine error reported as it is.
    QString message() const { return message_; }
    QString databaseText() const { return databaseText_; }
    QString nativeCode() const { return nativeCode_; }
    bool fromEngine() const { return category_ != ErrorCategory::Refusal; }

private:
    ErrorCategory category_;
    QString message_;
    QString databaseText_;
    QString nativeCode_;
};

}  // namespace db
