// The accounting-inconsistency report printed from B_Imprime of the
// inconsistency listing, on each engine with the host database: the print
// dialog answered with a PDF file, and the text a PDF reader extracts from
// it checked line by line.
#include "errors/InconsistenciaReport.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "tests/support/EngineName.h"
#include "tests/support/TestDatabase.h"

#include "hostdb/ConnectionSetup.h"
#include "hostdb/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/report/PrintDialogSeam.h"
#include "platform/ui/Application.h"
#include "platform/ui/SpeedButton.h"

#include <QDate>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class InconsistenciaReportTest : public ::testing::TestWithParam<testsupport::Engine> {
protected:
    void SetUp() override
    {
        ui::Application::instance();
        db::FormatSettings::global().decimalSeparator = QLatin1Char(',');
        db::FormatSettings::global().thousandSeparator = QLatin1Char('.');
        hostdb::registerConnectionSetup();
        database = std::make_unique<testsupport::TestDatabase>(GetParam());
        handle = database->open();
        hostdb::createSchema(handle->driver());
        connection = std::make_unique<db::Connection>(QStringLiteral("Data_Base"));
        connection->setHandle(handle.get());
        exec(QStringLiteral("INSERT INTO empresa (codigo_empresa, razao_social, uf) VALUES (7, 'Vorda Teste Ltda', 'SP')"));
        db::Query q(QStringLiteral("Data_Base"));
        q.setSqlText(QStringLiteral("SELECT set_empresa(7) FROM dual"));
        q.open();
    }
    void TearDown() override
    {
        report::PrintDialogSeam::setHandler({});
        connection.reset();
    }
    void exec(const QString &sql)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.setSqlText(sql);
        q.execSQL();
    }
    void add(const QString &day, int chave, const QString &especie, const QString &descricao)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.setSqlText(QStringLiteral("INSERT INTO inconsistencia_contabilizacao "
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
};

QStringList pdfLines(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    QStringList lines;
    for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (!l.trimmed().isEmpty())
            lines << l.simplified();
    return lines;
}

TEST_P(InconsistenciaReportTest, PrintsHeaderRowsWithWrappedDescriptionAndFooter)
{
    // The long description needs more than one line in the 88 mm column.
    const QString longText = QStringLiteral(
        "Conta contábil de receita não encontrada para a natureza de operação 5102 na empresa 7, "
        "verifique o plano de contas");
    add(QStringLiteral("2025-03-06T00:00:00"), 1002, QStringLiteral("NFS"), QStringLiteral("Histórico padrão ausente"));
    add(QStringLiteral("2025-03-05T00:00:00"), 1001, QStringLiteral("NFE"), longText);

    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> form(
        ui::Form::create<TF_ProcessarContabilizacaoInconsistencia>());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("inconsistencias.pdf"));
    int dialogs = 0;
    report::PrintDialogSeam::setHandler([&](QPrinter &printer, int, QWidget *) {
        ++dialogs;
        EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    form->B_Imprime->click();
    ASSERT_EQ(dialogs, 1);

    const QStringList lines = pdfLines(pdf);
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("Relação Inconsistências Contabilização"));
    EXPECT_EQ(lines[1], QStringLiteral("Empresa: VORDA TESTE LTDA"));
    EXPECT_EQ(lines[2], QStringLiteral("Período: ") + form->sPeriodoContabil);
    EXPECT_EQ(lines[3], QStringLiteral("Empresa Data Chave Espécie Documento Descrição"));
    // Ordered by date: the 5th first, its description wrapped under itself.
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("7 05/03/2025 1001 NFE NF 123 Conta contábil de receita")))
        << lines[4].toStdString();
    int row2 = 5;
    QString description = lines[4].mid(QStringLiteral("7 05/03/2025 1001 NFE NF 123 ").size());
    while (row2 < lines.size() && !lines[row2].startsWith(QStringLiteral("7 06/03/2025")))
        description += u' ' + lines[row2++];
    EXPECT_GT(row2, 5) << "the description did not wrap";
    EXPECT_EQ(description, longText);
    ASSERT_LT(row2, lines.size());
    EXPECT_EQ(lines[row2], QStringLiteral("7 06/03/2025 1002 NFS NF 123 Histórico padrão ausente"));
    EXPECT_EQ(lines.last(), QStringLiteral("Vorda - Sistemas Corporativos - RB Emissão: %1 Pag.: 1")
                                .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
}

INSTANTIATE_TEST_SUITE_P(Engines, InconsistenciaReportTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName());

}  // namespace
