// The error dialog as the application's exception handler, on each engine
// with the host database: the translated message of a real database error,
// the copied technical information, Enter, the accounting path with and
// without inconsistencies, and the raw error when the translation itself
// cannot run.
#include "errors/TF_Erro.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "forms/TF_Print_Form5.h"
#include "tests/support/EngineName.h"
#include "tests/support/TestDatabase.h"

#include "hostdb/ConnectionSetup.h"
#include "hostdb/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DialogSeam.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

const QString duplicateMessage = QStringLiteral("Registro duplicado: já existe um registro com esta chave.");

class ErrorDialogTest : public ::testing::TestWithParam<testsupport::Engine> {
protected:
    void SetUp() override
    {
        ui::Application::instance();
        hostdb::registerConnectionSetup();
        database = std::make_unique<testsupport::TestDatabase>(GetParam());
        handle = database->open();
        hostdb::createSchema(handle->driver());
        connection = std::make_unique<db::Connection>(QStringLiteral("Data_Base"));
        connection->setHandle(handle.get());
        exec(QStringLiteral("INSERT INTO empresa (codigo_empresa, razao_social, uf) VALUES (7, 'Vorda Teste Ltda', 'SP')"));
        rows(QStringLiteral("SELECT set_empresa(7) FROM dual"));

        erro.reset(ui::Form::create<TF_Erro>());
        ui::Application::instance().setExceptionHandler(
            [this](QObject *sender, const std::exception &e) { erro->Translate(sender, e); });
        ui::DialogSeam::setResponder([this](const ui::DialogRequest &r) {
            requests.push_back(r);
            if (onForm && r.form)
                onForm(r.form);
            return ui::mrCancel;
        });
    }
    void TearDown() override
    {
        ui::DialogSeam::clearResponder();
        ui::Application::instance().clearExceptionHandler();
        erro.reset();
        connection.reset();
    }

    void exec(const QString &sql)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.setSqlText(sql);
        q.execSQL();
    }
    int rows(const QString &sql)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.setSqlText(sql);
        q.open();
        return q.recordCount();
    }
    int count(const QString &table)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.setSqlText(QStringLiteral("SELECT count(*) n FROM ") + table);
        q.open();
        return static_cast<int>(q.fieldByName(QStringLiteral("n")).asInteger());
    }
    void addPending(const QString &day, int chave, const QString &especie, const QString &descricao)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.setSqlText(QStringLiteral("INSERT INTO inconsistencia_pendente "
                                    "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                                    "VALUES (7, :data, :chave, :especie, 'NF 123', :descricao)"));
        q.paramByName(QStringLiteral("data")).setDateTime(QDateTime::fromString(day, Qt::ISODate));
        q.paramByName(QStringLiteral("chave")).setInteger(chave);
        q.paramByName(QStringLiteral("especie")).setText(especie);
        q.paramByName(QStringLiteral("descricao")).setText(descricao);
        q.execSQL();
    }

    std::unique_ptr<testsupport::TestDatabase> database;
    std::unique_ptr<db::Handle> handle;
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<TF_Erro> erro;
    std::vector<ui::DialogRequest> requests;
    std::function<void(QWidget *)> onForm;
};

}  // namespace

TEST_P(ErrorDialogTest, ADatabaseErrorIsShownTranslatedWhileTheEnglishReportFormKeepsWorking)
{
    ui::LangDispatcher dispatcher;
    dispatcher.setActiveLanguage(3);
    std::unique_ptr<TF_Print_Form5> form(ui::Form::create<TF_Print_Form5>(nullptr, &dispatcher));
    QString raw;
    int runs = 0;
    form->EventoVisualizaFilho = [&](QObject *) {
        ++runs;
        try {
            exec(QStringLiteral("INSERT INTO empresa (codigo_empresa, razao_social) VALUES (7, 'Outra')"));
        } catch (const std::exception &e) {
            raw = QString::fromUtf8(e.what());
            throw;
        }
    };
    form->show();

    QString shown, clipboard, dialogCaption, okCaption, copyCaption, formCaption;
    bool closedByEnter = false;
    onForm = [&](QWidget *w) {
        ASSERT_EQ(w, erro.get());
        shown = erro->Memo1->toPlainText();
        dialogCaption = erro->windowTitle();
        okCaption = erro->SpeedButton1->text();
        copyCaption = erro->Copiarinformaestcnicas1->text();
        formCaption = form->windowTitle();
        erro->Copiarinformaestcnicas1->trigger();
        clipboard = ui::Clipboard::text();
        QTest::keyClick(erro->Memo1, Qt::Key_Return);
        closedByEnter = !erro->isVisible();
    };
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(raw.isEmpty());
    EXPECT_EQ(shown, duplicateMessage);
    EXPECT_EQ(erro->sMensagemTecnica, raw);
    // PostgreSQL's raw text has several lines (DETAIL: ...); on the
    // clipboard every line ends with CR LF.
    QString rawLines = raw;
    rawLines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    EXPECT_EQ(clipboard, QStringLiteral("****** Mensagem Exibida ******\r\n") + duplicateMessage +
                             QStringLiteral("\r\n\r\n****** Mensagem Técnica ******\r\n") + rawLines +
                             QStringLiteral("\r\n"));
    EXPECT_TRUE(closedByEnter);
    EXPECT_EQ(erro->result(), ui::mrOk);
    // The report form follows the language; the error dialog stays Portuguese.
    EXPECT_EQ(formCaption, QStringLiteral("Report"));
    EXPECT_EQ(dialogCaption, QStringLiteral("Mensagem"));
    EXPECT_EQ(okCaption, QStringLiteral("&OK"));
    EXPECT_EQ(copyCaption, QStringLiteral("Copiar informações técnicas"));
    // The form stays open and the next run works.
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->BotaoClicado);
    form->EventoVisualizaFilho = [&](QObject *) { ++runs; };
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
}

TEST_P(ErrorDialogTest, AccountingErrorListsTheInconsistenciesAndResetsThem)
{
    addPending(QStringLiteral("2024-03-05T00:00:00"), 10, QStringLiteral("NF"), QString(300, QLatin1Char('x')));
    addPending(QStringLiteral("2024-03-04T00:00:00"), 11, QStringLiteral("NFE"), QStringLiteral("Conta não cadastrada"));
    erro->sMensagemTecnica = QStringLiteral("anterior");

    int listedRows = -1;
    QStringList firstRow, headings;
    QString footer, company, period, caption;
    onForm = [&](QWidget *w) {
        auto *listing = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(w);
        ASSERT_NE(listing, nullptr);
        caption = listing->windowTitle();
        QAbstractItemModel *m = listing->cxGrid1->model();
        listedRows = m->rowCount();
        for (int c = 0; c < m->columnCount(); ++c) {
            firstRow << m->index(0, c).data().toString();
            headings << m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            EXPECT_EQ(m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
        }
        footer = listing->cxGrid1->footerText();
        company = listing->sEmpresaContabil;
        period = listing->sPeriodoContabil;
        QTest::keyClick(listing->cxGrid1->view(), Qt::Key_Escape);
        EXPECT_FALSE(listing->isVisible());
    };
    ui::Application::guard(nullptr, []() { throw std::runtime_error("ORA-20000: CTB_ONLINE falha na contabilização"); });

    ASSERT_EQ(requests.size(), 1u);  // the listing only, no error dialog
    EXPECT_EQ(caption, QStringLiteral("Inconsistências Contábeis"));
    EXPECT_EQ(listedRows, 2);
    // Ordered by day: the 4th comes first.
    EXPECT_EQ(firstRow, (QStringList{"7", "04/03/2024", "11", "NFE", "NF 123", "Conta não cadastrada"}));
    EXPECT_EQ(headings, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    EXPECT_EQ(footer, QStringLiteral("Total:2"));
    EXPECT_EQ(company, QStringLiteral("VORDA TESTE LTDA"));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(period, today + QStringLiteral(" a ") + today);
    EXPECT_EQ(erro->sMensagemTecnica, QStringLiteral("anterior"));
    EXPECT_EQ(count(QStringLiteral("inconsistencia_contabilizacao")), 0);
    EXPECT_EQ(count(QStringLiteral("inconsistencia_pendente")), 0);
}

TEST_P(ErrorDialogTest, TheListingCutsTheDescriptionAt250Characters)
{
    addPending(QStringLiteral("2024-03-05T00:00:00"), 10, QStringLiteral("NF"),
               QString(250, QLatin1Char('a')) + QStringLiteral("bbbb"));
    QString description;
    onForm = [&](QWidget *w) {
        auto *listing = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(w);
        ASSERT_NE(listing, nullptr);
        description = listing->cxGrid1->model()->index(0, 5).data().toString();
    };
    ui::Application::guard(nullptr, []() { throw std::runtime_error("CTB_ONLINE"); });
    EXPECT_EQ(description, QString(250, QLatin1Char('a')));
}

TEST_P(ErrorDialogTest, AccountingErrorWithoutInconsistenciesShowsNothing)
{
    ui::Application::guard(nullptr, []() { throw std::runtime_error("ORA-20000: CTB_ONLINE sem pendências"); });
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(count(QStringLiteral("inconsistencia_contabilizacao")), 0);
}

TEST_P(ErrorDialogTest, TheMarkerInSmallLettersIsAnOrdinaryError)
{
    addPending(QStringLiteral("2024-03-05T00:00:00"), 10, QStringLiteral("NF"), QStringLiteral("x"));
    QString shown;
    onForm = [&](QWidget *) { shown = erro->Memo1->toPlainText(); };
    ui::Application::guard(nullptr, []() { throw std::runtime_error("ORA-20000: ctb_online falhou"); });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].form, erro.get());
    EXPECT_EQ(shown, QStringLiteral("ctb_online falhou"));  // the host strips the error-code prefix
    EXPECT_EQ(count(QStringLiteral("inconsistencia_contabilizacao")), 0);
    EXPECT_EQ(count(QStringLiteral("inconsistencia_pendente")), 1);  // nothing was recorded or reset
}

TEST_P(ErrorDialogTest, WhenTheTranslationCannotRunTheRawErrorIsShown)
{
    connection->setHandle(nullptr);  // the connection is gone
    QString shown;
    onForm = [&](QWidget *) { shown = erro->Memo1->toPlainText(); };

    ui::Application::guard(nullptr, []() { throw std::runtime_error("ORA-03113: end-of-file on communication channel"); });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(shown, QStringLiteral("ORA-03113: end-of-file on communication channel"));
    EXPECT_TRUE(erro->sMensagemTecnica.startsWith(QStringLiteral("ORA-03113: end-of-file on communication channel\r\n\r\n")));
    EXPECT_GT(erro->sMensagemTecnica.size(), QStringLiteral("ORA-03113: end-of-file on communication channel\r\n\r\n").size());

    ui::Application::guard(nullptr, []() { throw std::runtime_error("CTB_ONLINE: falha"); });
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(shown, QStringLiteral("CTB_ONLINE: falha"));
}

// A standby that cancelled the report (or ended the session) is named in
// plain words whatever language the server wrote its text in, and without
// asking the database, whose session may be gone with it; the server's
// text stays in the technical information.
TEST_P(ErrorDialogTest, AReportCancelledByTheStandbySaysItCanBeRepeated)
{
    connection->setHandle(nullptr);
    QString shown;
    onForm = [&](QWidget *) { shown = erro->Memo1->toPlainText(); };
    const QString serverText = QStringLiteral("ERRO:  cancelando comando por causa de conflito com recuperação");

    ui::Application::guard(nullptr, [&]() {
        throw db::Error(db::ErrorCategory::StandbyConflict, serverText, QStringLiteral("40001"));
    });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(shown, QStringLiteral("O servidor de leitura (réplica) cancelou o relatório para aplicar as alterações "
                                    "do servidor principal. O relatório pode ser repetido."));
    EXPECT_EQ(erro->sMensagemTecnica, serverText);
}

INSTANTIATE_TEST_SUITE_P(Engines, ErrorDialogTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});
