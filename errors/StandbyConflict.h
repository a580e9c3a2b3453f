// A report that a read-only standby cancelled.  A standby replaying its
// primary's changes cancels a statement (or ends the session) that holds up
// the replay; nothing is wrong with the report, and running it again usually
// works.  The user is told so in plain words, by the error dialog and by the
// batch command alike, whatever language the server speaks: the failure is
// known by its category, not by the server's text.
#pragma once

#include <QString>

#include <exception>

// True when `error` is a database failure of that kind.
bool canceladoPelaReplica(const std::exception &error);

// "O servidor de leitura (réplica) cancelou o relatório ..."
QString mensagemCanceladoPelaReplica();
