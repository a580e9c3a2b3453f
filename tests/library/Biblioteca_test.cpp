// The library's lifetime through its operations: start-up, DBSync with the
// session rows and the language, the modal server-clock check, modeless
// forms, and LibExit.
#include "errors/TF_Erro.h"
#include "library/Biblioteca.h"
#include "library/TDataModule_Library.h"
#include "platform/db/Error.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogSeam.h"
#include "sales_results/form/TF_RDemonstrativoResultadoVendaFaturamento.h"
#include "tests/library/LibraryDbTest.h"

#include <QApplication>

namespace {

class BibliotecaTest : public LibraryDbTest {
protected:
    void SetUp() override
    {
        ui::Application::instance();
        LibraryDbTest::SetUp();
        // The library's own connection is the data module's; the test keeps
        // a second name for its own statements.
        connection_->setHandle(nullptr);
        connection_.reset();
        host_ = std::make_unique<db::Connection>(QStringLiteral("Host"));
        host_->setHandle(handle_.get());
        biblioteca::InicializaBiblioteca();
        // The report form proposes the national currency when it opens and
        // says so when none is configured; a host has one.
        hostExec(QStringLiteral("insert into config_vorda (moeda_nacional) values (1)"));
        hostExec(QStringLiteral("insert into indice (codigo_indice, cifra, descricao) values (1, 'R$', 'REAL')"));
        ui::DialogSeam::setResponder([this](const ui::DialogRequest &r) {
            requests_.push_back(r);
            return 1;
        });
    }
    void TearDown() override
    {
        ui::DialogSeam::clearResponder();
        if (DataModule_Library)
            biblioteca::LibExit();
        ui::Application::instance().clearExceptionHandler();
        host_.reset();
        LibraryDbTest::TearDown();
    }
    void hostExec(const QString &sql)
    {
        db::Query q(QStringLiteral("Host"));
        q.setSqlText(sql);
        q.execSQL();
    }
    void addSessionRow(const QString &name, const QString &value, int order)
    {
        hostExec(QStringLiteral("select insere_vorda_session('%1', '%2', %3) from dual")
                     .arg(name, value)
                     .arg(order));
    }
    int language() const { return DataModule_Library->siLangDispatcher_Main->activeLanguage(); }

    std::unique_ptr<db::Connection> host_;
    std::vector<ui::DialogRequest> requests_;
};

TEST_P(BibliotecaTest, StartUpCreatesTheLongLivedObjectsInPortuguese)
{
    ASSERT_NE(F_Erro, nullptr);
    ASSERT_NE(DataModule_Library, nullptr);
    EXPECT_EQ(db::FormatSettings::global().shortDateFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(language(), 1);
    EXPECT_FALSE(DataModule_Library->Database1.connected());
}

TEST_P(BibliotecaTest, DBSyncTakesTheLanguageFromTheSessionRows)
{
    const std::vector<std::pair<QString, int>> cases{
        {QStringLiteral("2"), 2}, {QStringLiteral("3"), 3}, {QString(), 1}, {QStringLiteral("dois"), 1}};
    for (const auto &[value, expected] : cases) {
        addSessionRow(QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("4"), 1);
        addSessionRow(QStringLiteral("*BDE*LANGUAGE"), value, 2);
        biblioteca::DBSync(handle_.get());
        EXPECT_EQ(language(), expected) << value.toStdString();
        EXPECT_EQ(DataModule_Library->Database1.params(),
                  QStringList({QStringLiteral("DEFAULT COMPANY=4"), QStringLiteral("LANGUAGE=") + value}));
        EXPECT_EQ(DataModule_Library->Database1.handle(), handle_.get());
    }
    // The rows were consumed: a second DBSync finds none.
    biblioteca::DBSync(handle_.get());
    EXPECT_TRUE(DataModule_Library->Database1.params().isEmpty());
    EXPECT_EQ(language(), 1);
}

TEST_P(BibliotecaTest, DBSyncRefusesAHandleOfAnotherSession)
{
    db::Session other(QStringLiteral("Other"));
    auto foreign = database_->open(other);
    try {
        biblioteca::DBSync(foreign.get());
        FAIL() << "a handle of another session was attached";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Database handle owned by a different session"));
    }
}

TEST(ServerClockCheck, ToleratesExactlyThreeHoursEitherWay)
{
    const double local = 46000.5;  // exact in binary, as is 0.125
    const double second = 1.0 / 86400.0;
    EXPECT_FALSE(biblioteca::RelogioMuitoDiferente(local + 0.125, local));
    EXPECT_FALSE(biblioteca::RelogioMuitoDiferente(local - 0.125, local));
    EXPECT_TRUE(biblioteca::RelogioMuitoDiferente(local + 0.125 + second, local));
    EXPECT_TRUE(biblioteca::RelogioMuitoDiferente(local - 0.125 - second, local));
    EXPECT_FALSE(biblioteca::RelogioMuitoDiferente(local, local));
}

TEST_P(BibliotecaTest, ModalFormRefusedWhenTheServerClockIsOffAndShownOtherwise)
{
    biblioteca::DBSync(handle_.get());
    hostExec(QStringLiteral("insert into host_config (nome, valor) values ('SYSDATE_SHIFT_DAYS', '0.2')"));
    biblioteca::Ex_F_RDemonstrativoResultadoVendaFaturamento(true);
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].kind, ui::DialogRequest::Kind::MessageDialog);
    EXPECT_EQ(requests_[0].type, ui::MsgDlgType::Warning);
    EXPECT_EQ(requests_[0].text, QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    EXPECT_EQ(F_RDemonstrativoResultadoVendaFaturamento, nullptr);  // freed

    requests_.clear();
    hostExec(QStringLiteral("update host_config set valor = '0' where nome = 'SYSDATE_SHIFT_DAYS'"));
    biblioteca::Ex_F_RDemonstrativoResultadoVendaFaturamento(true);
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].kind, ui::DialogRequest::Kind::Form);
    EXPECT_EQ(F_RDemonstrativoResultadoVendaFaturamento, nullptr);
}

TEST_P(BibliotecaTest, ModelessFormsStayOpenSideBySideUntilLibExitFreesThem)
{
    biblioteca::DBSync(handle_.get());
    // No clock check in modeless mode, even with the server clock far off.
    hostExec(QStringLiteral("insert into host_config (nome, valor) values ('SYSDATE_SHIFT_DAYS', '2')"));
    biblioteca::Ex_F_RDemonstrativoResultadoVendaFaturamento(false);
    QPointer<QDialog> first = F_RDemonstrativoResultadoVendaFaturamento;
    biblioteca::Ex_F_RDemonstrativoResultadoVendaFaturamento(false);
    QPointer<QDialog> second = F_RDemonstrativoResultadoVendaFaturamento;
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(requests_.empty());

    // The forms work on the data module's connection and dispatcher: they
    // go first, then the long-lived objects.
    biblioteca::LibExit();
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(F_RDemonstrativoResultadoVendaFaturamento, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(biblioteca::estado(), biblioteca::Estado::Encerrada);
    // An error raised afterwards reaches the platform's box, not the freed dialog.
    ui::Application::instance().handleException(nullptr, std::runtime_error("depois do fim"));
    ASSERT_FALSE(requests_.empty());
    EXPECT_EQ(requests_.back().kind, ui::DialogRequest::Kind::PlatformError);
    EXPECT_TRUE(requests_.back().text.contains(QStringLiteral("depois do fim")));
}

TEST_P(BibliotecaTest, CallsOutOfOrderAreRefusedAndTheLibraryStartsAgainAfterLibExit)
{
    // Before DBSync: refused, and the error dialog says why.
    EXPECT_THROW(biblioteca::Ex_F_RDemonstrativoResultadoVendaFaturamento(false), biblioteca::ChamadaForaDeOrdem);
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].kind, ui::DialogRequest::Kind::Form);
    EXPECT_TRUE(F_Erro->Memo1->toPlainText().contains(QStringLiteral("antes de DBSync")));
    EXPECT_EQ(F_RDemonstrativoResultadoVendaFaturamento, nullptr);

    // A DBSync that fails leaves the library unsynchronised.
    db::Session other(QStringLiteral("Other"));
    auto foreign = database_->open(other);
    EXPECT_THROW(biblioteca::DBSync(foreign.get()), db::Error);
    EXPECT_EQ(biblioteca::estado(), biblioteca::Estado::Carregada);

    biblioteca::LibExit();
    biblioteca::LibExit();  // nothing left to do
    EXPECT_EQ(biblioteca::estado(), biblioteca::Estado::Encerrada);
    requests_.clear();
    // After LibExit there is no dialog to show the refusal in.
    EXPECT_THROW(biblioteca::Ex_F_RDemonstrativoResultadoVendaFaturamento(false), biblioteca::ChamadaForaDeOrdem);
    EXPECT_TRUE(requests_.empty());

    // A host that logs on again: DBSync makes the objects afresh and reads
    // the rows written for this log-on.
    addSessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1);
    biblioteca::DBSync(handle_.get());
    ASSERT_NE(DataModule_Library, nullptr);
    ASSERT_NE(F_Erro, nullptr);
    EXPECT_EQ(language(), 2);
    EXPECT_EQ(biblioteca::estado(), biblioteca::Estado::Sincronizada);
    biblioteca::Ex_F_RDemonstrativoResultadoVendaFaturamento(false);
    EXPECT_TRUE(F_RDemonstrativoResultadoVendaFaturamento && F_RDemonstrativoResultadoVendaFaturamento->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Engines, BibliotecaTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
