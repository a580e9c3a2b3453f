// The command line of drv-hostdb: which command, which database, which
// options.  Parsing is kept apart from running so that every mistake in the
// arguments is reported, naming the option, before anything is opened.
#pragma once

#include "hostdb/DemoGenerator.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

struct HostDbCommand {
    enum class Kind { Demo, Export, Import, Summary, Upgrade };
    Kind kind = Kind::Summary;
    QString sqliteFile;      // --out (demo, import) or --db (export, summary, upgrade)
    QString pgConninfo;      // --pg
    QString directory;       // --dir
    bool allowMissing = false;  // --allow-missing (import)
    hostdb::DemoOptions demo;

    // Throws UsageError naming the bad argument.
    static HostDbCommand parse(const QStringList &args);
    static QString usage();

    // Connection settings for db::Handle::open.
    QStringList settings() const;
};
