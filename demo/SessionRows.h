// The session rows the demo host writes on its connection before DBSync:
// the module's language and company, and the connection settings the
// module would need to open a connection by itself.  No password ever goes
// into them: the module works on the host's connection and needs none, and
// the session table is no place for a secret.
#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace demo {

// (name without the "*BDE*" prefix, value) in the order they are written.
// A PASSWORD setting is left out; a PostgreSQL connection string (key=value
// or URI) is rewritten without its password, and left out whole when it
// cannot be read.
std::vector<std::pair<QString, QString>> sessionRows(const QStringList &settings, int language, int company);

// The connection string without its password, as key=value pairs; an empty
// text when libpq cannot read it.
QString conninfoWithoutPassword(const QString &conninfo);

}  // namespace demo
