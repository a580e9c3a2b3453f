// The library's lifetime: the start-up routine that creates the long-lived
// objects, the three operations behind the exported entry points, and the
// routine that shows a report form (with the server-clock check of the
// modal session).  Everything runs on the host's user-interface thread.
#pragma once

#include "platform/db/Session.h"

#include <QDialog>

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;
class TF_Erro;
class TDataModule_Library;
class TF_RDemonstrativoResultadoVendaFaturamento;

// Library-lifetime objects, created by InicializaBiblioteca and freed in
// this order by LibExit.
extern TF_PesquisaGlobal *F_PesquisaGlobal;
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
extern TF_Erro *F_Erro;
extern TDataModule_Library *DataModule_Library;
// The report form most recently created by the open entry point.
extern TF_RDemonstrativoResultadoVendaFaturamento *F_RDemonstrativoResultadoVendaFaturamento;

namespace biblioteca {

// Creates the long-lived objects (grid pack initialisation, shared dialogs,
// data module) and sets the short date format "dd/mm/yyyy".
void InicializaBiblioteca();

// Takes over the host's open connection: installs the error dialog as the
// exception handler, attaches Database1 to the handle, replaces its
// parameters with the session rows the host left (consuming them) and sets
// the interface language from "LANGUAGE" (1 when missing or invalid).
// Failures propagate.
void DBSync(db::Handle *handle);

// Opens a new sales-results report form, modal (waits until it is closed)
// or modeless (returns at once).
void Ex_F_RDemonstrativoResultadoVendaFaturamento(bool modal);

// Frees the long-lived objects in order and finalises the grid pack.  Report
// forms left open modeless are left alone; exceptions raised afterwards
// reach the platform's error box instead of the freed error dialog.
void LibExit();

// Destroys what the application object still owns (report forms left open
// modeless, the hidden owner window); runs when the library is unloaded.
void FinalizaBiblioteca();

// Modal: refuses (warning, form freed unshown) when the server clock and the
// local clock differ by more than 0.125 day, otherwise shows the form
// modally; the form is freed in both cases.  Modeless: shows it and returns.
void MostraRelatorio(QDialog *form, bool modal);

// The server-clock check: strict comparisons with a tolerance of 0.125 day
// (three hours), so a difference of exactly 0.125 still passes.
bool RelogioMuitoDiferente(double servidor, double local);

}  // namespace biblioteca
