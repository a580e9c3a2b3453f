// The library's lifetime: the start-up routine that creates the long-lived
// objects, the three operations behind the exported entry points, and the
// routine that shows a report form (with the server-clock check of the
// modal session).  Everything runs on the host's user-interface thread.
#pragma once

#include "platform/db/Session.h"

#include <QDialog>

#include <stdexcept>

// Library-lifetime objects, created by InicializaBiblioteca and freed in
// this order by LibExit: the shared lookup dialogs (lookup/SharedLookups.h),
// the error dialog F_Erro (errors/TF_Erro.h) and the data module.
#include "errors/TF_Erro.h"
#include "lookup/SharedLookups.h"

class TDataModule_Library;
class TF_RDemonstrativoResultadoVendaFaturamento;

extern TDataModule_Library *DataModule_Library;
// The report form most recently created by the open entry point.
extern TF_RDemonstrativoResultadoVendaFaturamento *F_RDemonstrativoResultadoVendaFaturamento;

namespace biblioteca {

// Where the library stands in its lifetime.  Carregada: the long-lived
// objects exist, no connection yet (after start-up, or after a DBSync that
// failed).  Sincronizada: DBSync succeeded; report forms may be opened.
// Encerrada: LibExit has freed everything (or start-up has not run yet); the
// next DBSync starts the library again.
enum class Estado { Carregada, Sincronizada, Encerrada };
Estado estado();

// Raised by an entry point called out of order (a report form asked for
// before DBSync or after LibExit).  Our own refusal: nothing reached the
// database.
class ChamadaForaDeOrdem : public std::runtime_error {
public:
    explicit ChamadaForaDeOrdem(const QString &message);
};

// Creates the long-lived objects (grid pack initialisation, shared dialogs,
// data module), sets the short date format "dd/mm/yyyy" and arranges for
// FinalizaBiblioteca to run when the host's application object is
// destroyed.  State: Carregada.
void InicializaBiblioteca();

// Takes over the host's open connection: installs the error dialog as the
// exception handler, attaches Database1 to the handle, replaces its
// parameters with the session rows the host left (consuming them) and sets
// the interface language from "LANGUAGE" (1 when missing or invalid).
// After LibExit it first starts the library again.  Failures propagate and
// leave the library unsynchronised (Carregada).
void DBSync(db::Handle *handle);

// Opens a new sales-results report form, modal (waits until it is closed)
// or modeless (returns at once).  Before a successful DBSync it shows the
// refusal in the error dialog and throws ChamadaForaDeOrdem; after LibExit
// it only throws.
void Ex_F_RDemonstrativoResultadoVendaFaturamento(bool modal);

// Closes and frees the report forms still open modeless (they work on the
// data module's connection, which goes next), frees the long-lived objects
// in order, finalises the grid pack and destroys the hidden owner window.
// A second call does nothing.  Exceptions raised afterwards reach the
// platform's error box instead of the freed error dialog.
void LibExit();

// LibExit, then the exception handler is removed.  Runs while the host's
// application object is destroyed; does nothing once Qt's application
// object is gone.
void FinalizaBiblioteca();

// Modal: refuses (warning, form freed unshown) when the server clock and the
// local clock differ by more than 0.125 day, otherwise shows the form
// modally; the form is freed in both cases.  Modeless: shows it and returns.
void MostraRelatorio(QDialog *form, bool modal);

// The server-clock check: strict comparisons with a tolerance of 0.125 day
// (three hours), so a difference of exactly 0.125 still passes.
bool RelogioMuitoDiferente(double servidor, double local);

}  // namespace biblioteca
