#include "library/Biblioteca.h"

#include "dbroutines/DatabaseRoutines.h"
#include "errors/TF_Erro.h"
#include "library/TDataModule_Library.h"
#include "lookup/SharedLookups.h"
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

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>

#include <vector>

TDataModule_Library *DataModule_Library = nullptr;
TF_RDemonstrativoResultadoVendaFaturamento *F_RDemonstrativoResultadoVendaFaturamento = nullptr;

namespace biblioteca {

namespace {

Estado estadoAtual = Estado::Encerrada;

// Report forms opened modeless and not freed yet.  They work on the data
// module's connection and dispatcher, so they go before it does.
std::vector<QPointer<QDialog>> formsModeless;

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

void freeModelessForms()
{
    std::vector<QPointer<QDialog>> forms;
    forms.swap(formsModeless);
    for (const QPointer<QDialog> &form : forms) {
        if (!form)
            continue;
        if (F_RDemonstrativoResultadoVendaFaturamento == form.data())
            F_RDemonstrativoResultadoVendaFaturamento = nullptr;
        delete form.data();
    }
}

// Runs while the host's application object is being destroyed, the last
// moment at which widgets can still be freed: a host that exits without
// LibExit (or with a form still open) gets them freed here.  Later, at the
// process's end, Qt has gone and nothing is freed any more.
void qtIsGoing() { FinalizaBiblioteca(); }

}  // namespace

Estado estado() { return estadoAtual; }

ChamadaForaDeOrdem::ChamadaForaDeOrdem(const QString &message) : std::runtime_error(message.toStdString()) {}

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
    estadoAtual = Estado::Carregada;
    // Registered once per application object: removing first keeps a
    // restarted library from running its teardown twice.
    qRemovePostRoutine(qtIsGoing);
    qAddPostRoutine(qtIsGoing);
}

void DBSync(db::Handle *handle)
{
    // A host that logged off (LibExit) and logs on again: the long-lived
    // objects are made afresh, as when the library was first loaded.
    if (estadoAtual == Estado::Encerrada)
        InicializaBiblioteca();
    // Not synchronised until every step has run: a failed DBSync leaves no
    // form to be opened on a half-attached connection.
    estadoAtual = Estado::Carregada;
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
    estadoAtual = Estado::Sincronizada;
}

void Ex_F_RDemonstrativoResultadoVendaFaturamento(bool modal)
{
    if (estadoAtual == Estado::Encerrada)
        throw ChamadaForaDeOrdem(
            QStringLiteral("A biblioteca foi encerrada por LibExit; chame DBSync antes de abrir o relatório."));
    if (estadoAtual != Estado::Sincronizada) {
        const ChamadaForaDeOrdem refusal(
            QStringLiteral("O relatório não pode ser aberto antes de DBSync entregar a conexão do banco de dados."));
        // The error dialog exists from start-up on: the user learns why no
        // form opens, the host gets the failure code.
        if (F_Erro)
            F_Erro->Translate(nullptr, refusal);
        throw refusal;
    }
    auto *form =
        ui::Form::create<TF_RDemonstrativoResultadoVendaFaturamento>(ui::Application::instance().ownerWindow());
    F_RDemonstrativoResultadoVendaFaturamento = form;
    if (!modal)
        formsModeless.emplace_back(form);
    MostraRelatorio(form, modal);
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
    if (estadoAtual == Estado::Encerrada)
        return;
    estadoAtual = Estado::Encerrada;
    freeModelessForms();
    release(F_PesquisaGlobal);
    release(F_PesquisaGlobal2);
    release(F_PesquisaGlobal5);
    release(F_PesquisaGlobal5Report);
    release(F_Erro);
    release(DataModule_Library);
    ui::GridPack::finalize();
    // Whatever else the owner window still holds goes with it; the next
    // DBSync makes a new one.
    ui::Application::instance().destroyOwnedObjects();
}

void FinalizaBiblioteca()
{
    // Without an application object no widget may be touched any more; the
    // teardown has already run from the application's destructor.
    if (!QCoreApplication::instance())
        return;
    LibExit();
    ui::Application::instance().clearExceptionHandler();
}

}  // namespace biblioteca
