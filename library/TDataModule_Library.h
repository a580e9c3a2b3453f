// The library's one non-visual container: the shared database connection
// `Database1` (database name "Data_Base", which every query of the library
// names), the language dispatcher the report forms follow, and the grid
// controls' localizer.  Created at start-up, freed by LibExit.
#pragma once

#include "platform/db/Connection.h"
#include "platform/ui/GridLocalizer.h"
#include "platform/ui/LangDispatcher.h"

#include <QObject>
#include <QString>

#include <memory>

class TDataModule_Library : public QObject {
public:
    // Runs the creation handler with the translation file next to the host
    // executable.  A file that exists but cannot be read is reported by the
    // platform's error box (the library's own handler is not installed at
    // start-up) and leaves the localizer inactive; the module is still made.
    explicit TDataModule_Library(QObject *owner = nullptr,
                                 const QString &translationFile = ui::GridLocalizer::defaultFilePath());
    ~TDataModule_Library() override;

    ui::LangDispatcher *siLangDispatcher_Main;
    db::Connection Database1;
    ui::GridLocalizer cxLocalizer;

    // Loads the localizer from the file when it exists; throws when it
    // exists but cannot be read.
    void DataModuleCreate(const QString &translationFile);

    // Connect handler: runs only when the library opens Database1 itself,
    // never when DBSync attaches the host's handle.  Enables the application
    // role (password from the parameter "ROLE PASSWORD" or the environment
    // variable DRV_ROLE_PASSWORD; never in the source), sets the session's
    // language settings and makes "DEFAULT COMPANY" (1 when missing or not a
    // number) the current company.
    void Database1AfterConnect(db::Connection &connection);

    void SetEmpresa(double codigo);

    // The session rows the host left for the library ("*BDE*" names), as
    // name=value lines in n_value order; the rows are deleted afterwards on
    // the same connection (no commit of its own).
    QString ImportaParametrosSessao();
};
