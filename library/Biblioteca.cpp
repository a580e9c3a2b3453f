#include "library/Biblioteca.h"

#include "errors/TF_Erro.h"
#include "library/DatabaseRoutines.h"
#include "library/TDataModule_Library.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridPack.h"
#include "platform/ui/MessageDialogs.h"
#include "sales_results/form/TF_RDemonstrativoResultadoVendaFaturamento.h"

#include <QDateTime>

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;
TF_Erro *F_Erro = nullptr;
TDataModule_Library *DataModule_Library = nullptr;
TF_RDemonstrativoResultadoVendaFaturamento *F_RDemonstrativoResultadoVendaFaturamento = nullptr;

namespace biblioteca {

namespace {

// The whole-number value of "LANGUAGE", 1 when missing, empty or not an integer.
int languageParameter(const db::Connection &connection)
{
    bool ok = false;
    const int language = connection.paramValue(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    return ok ? language : 1;
}

// The exception handler DBSync installs.  It looks the error dialog up at
// each call, so that after LibExit an error reaches the platform's box
// instead of a freed dialog.
void translateException(QObject *sender, const std::exception &error)
{
    if (F_Erro)
        F_Erro->Translate(sender, error);
    else
        ui::showPlatformError(QString::fromUtf8(error.what()));
}

template <typename T>
void release(T *&object)
{
    T *doomed = object;
    object = nullptr;
    delete doomed;
}

}  // namespace

void InicializaBiblioteca()
{
    ui::Application &app = ui::Application::instance();
    ui::GridPack::initialize();
    F_PesquisaGlobal = ui::Form::create<TF_PesquisaGlobal>(app.ownerWindow());
    F_PesquisaGlobal2 = ui::Form::create<TF_PesquisaGlobal2>(app.ownerWindow());
    F_PesquisaGlobal5 = ui::Form::create<TF_PesquisaGlobal5>(app.ownerWindow());
    F_PesquisaGlobal5Report = ui::Form::create<TF_PesquisaGlobal5Report>(app.ownerWindow());
    F_Erro = new TF_Erro(app.ownerWindow());
    DataModule_Library = new TDataModule_Library(app.ownerWindow());
    db::FormatSettings::global().shortDateFormat = QStringLiteral("dd/mm/yyyy");
}

void DBSync(db::Handle *handle)
{
    ui::Application::instance().createHandle();
    ui::Application::instance().setExceptionHandler(translateException);

    db::Connection &database = DataModule_Library->Database1;
    database.closeDataSets();
    database.close();
    database.setHandle(handle);
    const QString lines = DataModule_Library->ImportaParametrosSessao();
    database.setHandle(nullptr);
    database.setParams(lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    database.setHandle(handle);
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(languageParameter(database));
}

void Ex_F_RDemonstrativoResultadoVendaFaturamento(bool modal)
{
    F_RDemonstrativoResultadoVendaFaturamento =
        ui::Form::create<TF_RDemonstrativoResultadoVendaFaturamento>(ui::Application::instance().ownerWindow());
    MostraRelatorio(F_RDemonstrativoResultadoVendaFaturamento, modal);
}

bool RelogioMuitoDiferente(double servidor, double local)
{
    return servidor - 0.125 > local || servidor + 0.125 < local;
}

void MostraRelatorio(QDialog *form, bool modal)
{
    if (!modal) {
        form->show();
        return;
    }
    struct FreeForm {
        QDialog *form;
        ~FreeForm()
        {
            if (F_RDemonstrativoResultadoVendaFaturamento == form)
                F_RDemonstrativoResultadoVendaFaturamento = nullptr;
            delete form;
        }
    } freeForm{form};
    const double servidor = DataServidor();
    const double local = db::toDays(QDateTime::currentDateTime());
    if (RelogioMuitoDiferente(servidor, local)) {
        ui::messageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                       ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK});
        return;
    }
    ui::showModal(*form);
}

void LibExit()
{
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_PesquisaGlobal5Report);
    release(F_Erro);
    release(DataModule_Library);
    ui::GridPack::finalize();
}

void FinalizaBiblioteca()
{
    if (DataModule_Library || F_Erro || F_PesquisaGlobal5)
        LibExit();
    ui::Application::instance().clearExceptionHandler();
    ui::Application::instance().destroyOwnedObjects();
}

}  // namespace biblioteca
