// The batch command's work apart from the process around it: the command
// line in, the exit code out, what it prints written to the two devices it
// is given.  main() hands it the process's standard output and error; a
// caller that runs many data sets in one process (the byte-for-byte tests
// of the data sets) hands it buffers and gets the very text the command
// writes, without a process start for each data set.
//
// Needs a QApplication (the layouts measure text with the platform's
// fonts); opens its own connection "Data_Base" from --db or --pg, so no
// other connection of that name may be open meanwhile.
#pragma once

#include <QStringList>

#include <memory>

class QIODevice;

namespace db {
class Connection;
}

namespace batch {

// The connection of one run kept open for the next, for a caller that runs
// the command many times over the same database: a new connection costs a
// new server process on PostgreSQL, more than a small data set's query.
// Nothing else of a run outlives it; every run writes the list table afresh
// before it opens a data set, as the form does between two runs.
class KeptConnection {
public:
    KeptConnection();
    ~KeptConnection();
    KeptConnection(const KeptConnection &) = delete;
    KeptConnection &operator=(const KeptConnection &) = delete;

    // The connection "Data_Base" with these parameters, open: the one kept
    // when it has the same parameters and is open, else a new one (the old
    // one closed first, since queries find the connection by its name).
    // Throws db::Error.
    db::Connection &open(const QStringList &params);

private:
    std::unique_ptr<db::Connection> connection_;
};

// Exit codes: 0 done, 1 a failure (database, file), 2 a bad option, 3 the
// report run refused the filter (its message on `standardError`), 130 a
// report interrupted.  `arguments` begins with the program name.  Without
// `kept` the run opens its connection and closes it at the end.
int runCommand(const QStringList &arguments, QIODevice &standardOutput, QIODevice &standardError,
               KeptConnection *kept = nullptr);

}  // namespace batch
