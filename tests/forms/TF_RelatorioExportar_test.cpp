// The export dialog and the export operations of the report form base,
// driven as a user drives them, with every workbook read back by a real
// reader: cells by field kind (dates as dates, codes as text, nulls empty)
// on each engine; Salvar without a path; the extension of the chosen format
// given once; the overwrite question declined; two exports through one
// dialog; a write that fails half-way or into a missing folder; the save
// dialog's name; showing the workbook with the desktop's programs; and the
// column rules of exportar_excel.
#include "forms/TF_Print_Form5.h"
#include "forms/TF_RelatorioExportar.h"
#include "tests/support/EngineName.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/XlsxDump.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/DesktopProgram.h"
#include "platform/ui/DialogSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>

using testsupport::readXlsx;

namespace {

// answer() matches message texts exactly. This one gets the overwrite answer, kConcluida gets the
// view answer, and any other message gets mrOk.
const QString kSobrescrever = QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");
const QString kConcluida = QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?");
const QString kSucesso = QStringLiteral("Relatório exportado com sucesso");
// Fixed first line of every export-failure message. The test expects a newline and the cause after
// it.
const QString kErroFixo =
    QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");

// Message-dialog requests kept in the order shown. Form requests go to onForm and are not recorded
// here.
struct Shown {
    ui::DialogRequest::Kind kind;
    QString caption;
    QString text;
    ui::MsgDlgType type;
    ui::BoxIcon icon;
    QList<ui::MsgDlgBtn> buttons;
};

QByteArray contents(const QString &path)
{
    QFile f(path);
    // An unreadable file yields "<missing>", so it compares unequal to any expected content,
    // including an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Each TEST_P runs once for every engine in testsupport::engines(), with its own database and
// dialog.
class ExportTest : public ::testing::TestWithParam<testsupport::Engine> {
protected:
    void SetUp() override
    {
        ui::Application::instance().setExceptionHandler(
            [this](QObject *, const std::exception &e) { errors << QString::fromUtf8(e.what()); });
        ui::DialogSeam::setResponder([this](const ui::DialogRequest &r) { return answer(r); });
        ui::DesktopProgram::setLauncher([this](const QString &program, const QStringList &arguments) {
            started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
            return installed.contains(program);
        });
        database = std::make_unique<testsupport::TestDatabase>(GetParam());
        handle = database->open();
        // The connection named Data_Base gets the test handle before the table, the inserts and
        // the query below use it.
        connection = std::make_unique<db::Connection>(QStringLiteral("Data_Base"));
        connection->setHandle(handle.get());
        handle->driver().executeScript(QStringLiteral(
            "CREATE TABLE exporta (codigo varchar(20), nome varchar(40), quantidade integer, valor numeric(12,2), "
            "dia date, momento timestamp)"));
        // Codes and tax numbers that look like numbers, a row of nulls, and
        // a text of accents and quotes.
        insert(QStringLiteral("007"), QStringLiteral("Parafuso"), 4, 25.5, QDateTime(QDate(2024, 1, 10), QTime(0, 0)),
               QDateTime(QDate(2024, 1, 10), QTime(13, 45, 30)));
        // Only the code is set here, so every other field of this row is NULL, including the
        // computed total.
        insert(QStringLiteral("12345678000199"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        // A negative quantity and 0.1 give a negative fractional total of -0.3 in the workbook.
        insert(QStringLiteral("0"), QStringLiteral("Ação \"ç\" longa descrição"), -3, 0.1,
               QDateTime(QDate(1999, 12, 31), QTime(0, 0)), QDateTime(QDate(2000, 2, 29), QTime(0, 0, 1)));
        query = std::make_unique<db::Query>();
        // total is computed: SQLite declares no type for it, and its first
        // row (nulls sort first there) is null.
        query->setSqlText(QStringLiteral(
            "SELECT codigo, nome, quantidade, valor, dia, momento, quantidade * valor AS total FROM exporta ORDER BY nome"));
        // ORDER BY nome puts the NULL name in a different place on different engines, so rows are
        // later found by code, not by position.
        query->open();

        report = std::make_unique<report::Report>(QStringLiteral("exporta"));
        report->summary = report::Band("resumo", 10);
        report->summary.add(report::Element::label("t", "Resumo exportado").at(0, 0).size(60, 5));

        // The dialog gets raw pointers to the query and report. TearDown destroys it before them.
        dialog.reset(ui::Form::create<TF_RelatorioExportar>());
        dialog->Q_Registro = query.get();
        dialog->ppRelatorio = report.get();
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        // Pending events are handled so the dialog is shown and active before any keystroke is
        // sent.
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The dialog goes first because it points at the report and query. The connection goes
        // after the query that used it.
        dialog.reset();
        report.reset();
        query.reset();
        connection.reset();
        ui::DesktopProgram::clearLauncher();
        ui::DialogSeam::clearResponder();
        ui::Application::instance().clearExceptionHandler();
        // Any exception that reached the application during a test fails that test here, even when
        // its own checks passed.
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }

    static void insert(const QString &codigo, std::optional<QString> nome, std::optional<int> quantidade,
                       std::optional<double> valor, std::optional<QDateTime> dia, std::optional<QDateTime> momento)
    {
        db::Query q;
        q.setSqlText(QStringLiteral("INSERT INTO exporta VALUES (:codigo, :nome, :quantidade, :valor, :dia, :momento)"));
        q.paramByName(QStringLiteral("codigo")).setText(codigo);
        // A disengaged optional binds SQL NULL, not a default value.
        nome ? q.paramByName(QStringLiteral("nome")).setText(*nome) : q.paramByName(QStringLiteral("nome")).setNull();
        quantidade ? q.paramByName(QStringLiteral("quantidade")).setInteger(*quantidade)
                   : q.paramByName(QStringLiteral("quantidade")).setNull();
        valor ? q.paramByName(QStringLiteral("valor")).setFloat(*valor) : q.paramByName(QStringLiteral("valor")).setNull();
        dia ? q.paramByName(QStringLiteral("dia")).setDateTime(*dia) : q.paramByName(QStringLiteral("dia")).setNull();
        momento ? q.paramByName(QStringLiteral("momento")).setDateTime(*momento)
                : q.paramByName(QStringLiteral("momento")).setNull();
        q.execSQL();
    }

    // Types the path and the format as a user does and presses Salvar.
    void salvar(const QString &path, const QString &formato = QStringLiteral("Excel"))
    {
        // The combo and the path field each get focus in turn, so their exit handling runs as it
        // does for a user.
        dialog->cxComboFormaExportar->setFocus(Qt::TabFocusReason);
        dialog->cxComboFormaExportar->setCurrentIndex(dialog->cxComboFormaExportar->findText(formato));
        dialog->caminho->setFocus(Qt::TabFocusReason);
        dialog->caminho->selectAll();
        // Delete after select-all clears the field through key events, so the path is typed into
        // an empty field.
        QTest::keyClick(dialog->caminho, Qt::Key_Delete);
        QTest::keyClicks(dialog->caminho, path);
        // B_Localiza is the Salvar button; every export in these tests starts from this click.
        QTest::mouseClick(dialog->B_Localiza, Qt::LeftButton);
    }

    QStringList texts() const
    {
        QStringList t;
        for (const Shown &s : shown)
            t << s.text;
        return t;
    }

    // Forms go to onForm. If none is set, the window is unexpected: the test fails and the window
    // gets mrCancel.
    int answer(const ui::DialogRequest &r)
    {
        if (r.kind == ui::DialogRequest::Kind::Form) {
            if (onForm)
                return onForm(r.form.data());
            ADD_FAILURE() << "an unexpected window: " << r.caption.toStdString();
            return ui::mrCancel;
        }
        shown.push_back({r.kind, r.caption, r.text, r.type, r.icon, r.buttons});
        if (r.text == kSobrescrever)
            return overwrite;
        if (r.text == kConcluida)
            return view;
        return ui::mrOk;
    }

    // All written files go here; the directory is removed with the fixture.
    QTemporaryDir dir;
    std::unique_ptr<testsupport::TestDatabase> database;
    std::unique_ptr<db::Handle> handle;
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<db::Query> query;
    std::unique_ptr<report::Report> report;
    std::unique_ptr<TF_RelatorioExportar> dialog;
    std::vector<Shown> shown;
    QStringList errors;
    QStringList started;              // programs started, with their arguments
    QStringList installed;            // programs that start
    int overwrite = ui::mrYes;        // the answer to the overwrite question
    int view = ui::mrNo;              // the answer to "Deseja visualizar a planilha?"
    // Answers a modal window with a result code. It is null unless a test expects a window.
    std::function<int(QWidget *)> onForm;
};

TEST_P(ExportTest, TheWorkbookHoldsEveryFieldByItsKind)
{
    salvar(dir.filePath(QStringLiteral("vendas")));
    // The completion question is the only message. Because view defaults to mrNo, no program is
    // started.
    ASSERT_EQ(texts(), QStringList{kConcluida});
    EXPECT_EQ(shown[0].caption, QStringLiteral(".:: Processo Concluído ::."));
    EXPECT_EQ(shown[0].icon, ui::BoxIcon::Question);
    EXPECT_EQ(shown[0].buttons, (QList<ui::MsgDlgBtn>{ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}));
    EXPECT_TRUE(started.isEmpty());

    // "vendas" was typed without an extension, so the file gets .xlsx.
    const testsupport::XlsxDump dump = readXlsx(dir.filePath(QStringLiteral("vendas.xlsx")));
    ASSERT_TRUE(dump.ok) << qPrintable(dump.error);
    ASSERT_EQ(dump.sheets.size(), 2u);
    EXPECT_EQ(dump.sheets[0].name, QStringLiteral("Relatório"));
    // The workbook holds a second sheet, and it has no cells.
    EXPECT_TRUE(dump.sheets[1].cells.empty());
    const testsupport::XlsxSheet &s = dump.sheets[0];

    // The engines sort the null name apart: rows are found by their code.
    const QStringList header = {"codigo", "nome", "quantidade", "valor", "dia", "momento", "total"};
    for (int c = 0; c < header.size(); ++c)
        EXPECT_EQ(s.cell(0, c)->value.toString().toLower(), header[c]);
    std::map<QString, int> row;
    for (int r = 1; r <= 3; ++r)
        row[s.cell(r, 0)->value.toString()] = r;
    // Three distinct keys show each code was read back as its own text, with "007" and "0" kept
    // apart.
    ASSERT_EQ(row.size(), 3u);

    struct Expected {
        const char *codigo;
        int col;
        const char *type;  // "" for an empty cell
        QString value;
        const char *format;
    };
    // Codes stay "s" text even when numeric, keeping leading zeros. Integers use format "0", dates
    // "d" with their date and time formats, and every column of the NULL row has no cell at all.
    const Expected expected[] = {
        {"007", 0, "s", "007", "General"},
        {"007", 1, "s", "Parafuso", "General"},
        {"007", 2, "n", "4", "0"},
        {"007", 3, "n", "25.5", "General"},
        {"007", 4, "d", "2024-01-10 00:00:00", "dd/mm/yyyy"},
        {"007", 5, "d", "2024-01-10 13:45:30", "dd/mm/yyyy hh:mm:ss"},
        {"007", 6, "n", "102", "General"},  // 4 x 25.5
        {"12345678000199", 0, "s", "12345678000199", "General"},
        {"12345678000199", 1, "", "", ""},
        {"12345678000199", 2, "", "", ""},
        {"12345678000199", 3, "", "", ""},
        {"12345678000199", 4, "", "", ""},
        {"12345678000199", 5, "", "", ""},
        {"12345678000199", 6, "", "", ""},
        {"0", 0, "s", "0", "General"},
        {"0", 1, "s", "Ação \"ç\" longa descrição", "General"},
        {"0", 2, "n", "-3", "0"},
        {"0", 3, "n", "0.1", "General"},
        {"0", 4, "d", "1999-12-31 00:00:00", "dd/mm/yyyy"},
        {"0", 5, "d", "2000-02-29 00:00:01", "dd/mm/yyyy hh:mm:ss"},
        {"0", 6, "n", "-0.3", "General"},  // -3 x 0.1
    };
    for (const Expected &e : expected) {
        SCOPED_TRACE(std::string(e.codigo) + " column " + std::to_string(e.col));
        const auto c = s.cell(row.at(QLatin1String(e.codigo)), e.col);
        // An empty type means no cell exists at that position, not an empty string cell.
        if (!*e.type) {
            EXPECT_FALSE(c);
            continue;
        }
        ASSERT_TRUE(c);
        EXPECT_EQ(c->type, QLatin1String(e.type));
        EXPECT_EQ(c->format, QLatin1String(e.format));
        // Numbers are compared as doubles, so 0.1 and -0.3 match despite how the reader prints
        // them.
        if (c->type == QLatin1String("n"))
            EXPECT_DOUBLE_EQ(c->value.toDouble(), e.value.toDouble());
        else
            EXPECT_EQ(c->value.toString(), e.value);
    }
    // Fitted: the longest text of each column and two more.
    EXPECT_NEAR(s.widths.at(0), 14 + 2, 1.0);  // "12345678000199"
    EXPECT_NEAR(s.widths.at(1), 24 + 2, 1.0);  // the accented text
    EXPECT_NEAR(s.widths.at(5), 19 + 2, 1.0);  // "dd/mm/yyyy hh:mm:ss"
}

TEST_P(ExportTest, SalvarWithoutAPathAsksForOneAndWritesNothing)
{
    // A path of only spaces counts as no path.
    salvar(QStringLiteral("   "));
    ASSERT_EQ(texts(), QStringList{"Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"});
    EXPECT_EQ(shown[0].kind, ui::DialogRequest::Kind::MessageDialog);
    EXPECT_EQ(shown[0].type, ui::MsgDlgType::Information);
    EXPECT_EQ(shown[0].buttons, QList<ui::MsgDlgBtn>{ui::MsgDlgBtn::OK});
    // Focus goes back to the path field, nothing is written, and the dialog stays open.
    EXPECT_TRUE(dialog->caminho->hasFocus());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    EXPECT_TRUE(dialog->isVisible());
}

// A known extension is replaced, case-insensitively: "x.PDF" gives "x.pdf". A bare trailing dot is
// dropped. Any other suffix, such as ".2024", is kept and the format's extension added. A dot in a
// folder name is left alone.
TEST_P(ExportTest, TheFileGetsTheExtensionOfItsFormatOnce)
{
    struct Case {
        const char *typed, *pdf, *xlsx;
    } cases[] = {
        {"x", "x.pdf", "x.xlsx"},
        {"x.xlsx", "x.pdf", "x.xlsx"},
        {"x.pdf", "x.pdf", "x.xlsx"},
        {"x.PDF", "x.pdf", "x.xlsx"},
        {"x.", "x.pdf", "x.xlsx"},
        {"vendas.2024", "vendas.2024.pdf", "vendas.2024.xlsx"},
        {"/a.b/x", "/a.b/x.pdf", "/a.b/x.xlsx"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TF_RelatorioExportar::comExtensao(QLatin1String(c.typed), QStringLiteral("pdf")), QLatin1String(c.pdf));
        EXPECT_EQ(TF_RelatorioExportar::comExtensao(QLatin1String(c.typed), QStringLiteral("xlsx")), QLatin1String(c.xlsx));
    }

    // A name ending in .xlsx, with PDF chosen: the report goes to x.pdf.
    salvar(dir.filePath(QStringLiteral("x.xlsx")), QStringLiteral("PDF"));
    // A PDF export ends with the plain success message, not the question about viewing the sheet.
    EXPECT_EQ(texts(), QStringList{kSucesso});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"x.pdf"});
    // The file has to begin with the PDF signature, not just exist under that name.
    EXPECT_TRUE(contents(dir.filePath(QStringLiteral("x.pdf"))).startsWith("%PDF"));
}

TEST_P(ExportTest, DecliningTheOverwriteLeavesTheFileAndShowsNothingMore)
{
    // Overwrite is declined here; answer() sends mrNo to the overwrite question.
    overwrite = ui::mrNo;
    for (const char *formato : {"Excel", "PDF"}) {
        SCOPED_TRACE(formato);
        shown.clear();
        const QString path = dir.filePath(QLatin1String(formato) == QLatin1String("PDF") ? "dados.pdf" : "dados.xlsx");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();
        salvar(path, QLatin1String(formato));
        // After a No, the overwrite question is the only message: no success, no error.
        ASSERT_EQ(texts(), QStringList{kSobrescrever});
        EXPECT_EQ(shown[0].type, ui::MsgDlgType::Warning);
        EXPECT_EQ(shown[0].buttons, (QList<ui::MsgDlgBtn>{ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}));
        EXPECT_EQ(contents(path), QByteArray("old"));
    }
    // Both old files remain and no other file was created.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"dados.pdf", "dados.xlsx"}));
}

TEST_P(ExportTest, TwoExportsThroughOneDialogHaveTheSameSheets)
{
    const QString path = dir.filePath(QStringLiteral("duas.xlsx"));
    salvar(path);
    const testsupport::XlsxDump first = readXlsx(path);
    // The second save meets the existing file and asks to overwrite, answered mrYes by default,
    // then finishes again.
    salvar(path);  // the overwrite question is answered Yes
    EXPECT_EQ(texts(), (QStringList{kConcluida, kSobrescrever, kConcluida}));
    const testsupport::XlsxDump second = readXlsx(path);
    ASSERT_TRUE(first.ok && second.ok) << qPrintable(first.error + second.error);
    ASSERT_EQ(second.sheets.size(), first.sheets.size());
    // Same sheet names and cell counts, so the second export neither adds sheets nor keeps cells
    // from the first.
    for (size_t i = 0; i < first.sheets.size(); ++i) {
        EXPECT_EQ(second.sheets[i].name, first.sheets[i].name);
        EXPECT_EQ(second.sheets[i].cells.size(), first.sheets[i].cells.size());
    }
}

// Files of this process cannot grow past `bytes` while it lives: writes
// beyond fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // SIGXFSZ is ignored, so a write past the limit fails with an error instead of killing the
        // test process.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The saved limit is restored, so only writes inside this object's scope are limited.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

TEST_P(ExportTest, AFailedWriteKeepsTheOldFileAndTellsTheCause)
{
    // 20000 rows of two numbers: megabytes of sheet, more than the limit.
    db::Query many;
    // About 20000 rows of two numbers far exceed the 100 KiB limit below, so the write fails
    // part-way.
    many.setSqlText(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                                   "SELECT i, i * 1.5 AS metade FROM n"));
    many.open();
    dialog->Q_Registro = &many;

    const QString full = dir.filePath(QStringLiteral("cheio.xlsx"));
    {
        QFile f(full);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("previous");
    }
    {
        // The limit applies only to the save. It is lifted before the checks read files back.
        FileSizeLimit limit(100 * 1024);
        salvar(full);
    }
    ASSERT_EQ(shown.size(), 2u) << texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shown[0].text, kSobrescrever);
    EXPECT_TRUE(shown[1].text.startsWith(kErroFixo + QLatin1Char('\n'))) << shown[1].text.toStdString();
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("cheio.xlsx"))) << shown[1].text.toStdString();
    EXPECT_EQ(shown[1].type, ui::MsgDlgType::Information);
    EXPECT_EQ(contents(full), QByteArray("previous"));
    // Hidden files are listed too, so a leftover partial or temporary file would fail this check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"cheio.xlsx"});

    shown.clear();
    const QString missing = dir.filePath(QStringLiteral("nao-existe/x.xlsx"));
    // Writing into a folder that does not exist gives the fixed message plus a line that names the
    // folder.
    salvar(missing);
    ASSERT_EQ(texts(), QStringList{kErroFixo + QStringLiteral("\nA pasta \"%1\" não existe.")
                                                   .arg(dir.filePath(QStringLiteral("nao-existe")))});
}

TEST_P(ExportTest, TheSaveDialogsNameGoesIntoThePathWithItsDefaultExtension)
{
    // Stands in for the user in the save dialog. It returns mrCancel if the dialog or its name
    // field is not found.
    onForm = [this](QWidget *w) {
        auto *save = qobject_cast<QFileDialog *>(w);
        EXPECT_TRUE(save);
        if (!save)
            return int(ui::mrCancel);
        EXPECT_EQ(save->defaultSuffix(), QStringLiteral("xlsx"));
        // The user types a name without extension and presses Enter.
        save->setDirectory(dir.path());
        // The name field is looked up by object name; the test then types into it and presses
        // Return.
        auto *name = save->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        EXPECT_TRUE(name);
        if (!name)
            return int(ui::mrCancel);
        QTest::keyClicks(name, QStringLiteral("saida"));
        QTest::keyClick(name, Qt::Key_Return);
        return save->result();
    };
    // The format is PDF, yet the chosen name takes the dialog's default suffix, xlsx.
    dialog->cxComboFormaExportar->setCurrentIndex(1);  // PDF: the name still takes the dialog's extension
    QTest::mouseClick(dialog->b_arquivo, Qt::LeftButton);
    EXPECT_EQ(dialog->caminho->text(), dir.filePath(QStringLiteral("saida.xlsx"))) << qPrintable(dialog->caminho->text());
    onForm = nullptr;
    QTest::mouseClick(dialog->B_Localiza, Qt::LeftButton);
    // Salvar with PDF swaps .xlsx for .pdf, so only saida.pdf is written.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"saida.pdf"});
}

TEST_P(ExportTest, TheWorkbookIsShownByTheDefaultProgramElseByLibreOffice)
{
    // A folder name with a space: LibreOffice gets a proper file address.
    const QString folder = dir.filePath(QStringLiteral("meus dados"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/v.xlsx");
    // The space becomes %20 in the address passed to soffice; the path given to xdg-open keeps it
    // as is.
    const QString address = QStringLiteral("file://") + QString(folder).replace(QLatin1Char(' '), QStringLiteral("%20"))
                            + QStringLiteral("/v.xlsx");
    const QString warning = QStringLiteral(
        "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\nVerifique se algum destes softwares estão instalado!");
    struct Case {
        QStringList installed;
        QStringList started;
        QStringList messages;
    } cases[] = {
        {{"xdg-open", "soffice"}, {"xdg-open " + path}, {kConcluida}},
        {{"soffice"}, {"xdg-open " + path, "soffice " + address}, {kConcluida}},
        {{}, {"xdg-open " + path, "soffice " + address}, {kConcluida, warning}},
    };
    // The view question is answered Yes here, so a program is launched after each export.
    view = ui::mrYes;
    overwrite = ui::mrYes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.installed.join(QLatin1Char(',')).toStdString());
        installed = c.installed;
        started.clear();
        shown.clear();
        // The file is removed first, so no overwrite question joins the expected messages.
        QFile::remove(path);
        salvar(path);
        // The launcher returns whether the program is in installed. soffice is tried only after
        // xdg-open fails, and the warning appears only when both fail.
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(texts(), c.messages);
        if (c.messages.size() == 2) {
            EXPECT_EQ(shown[1].caption, QStringLiteral(".:: Advertência ::."));
            EXPECT_EQ(shown[1].icon, ui::BoxIcon::Warning);
        }
    }
    // DocOpenOffice holds the file address built for soffice.
    EXPECT_EQ(dialog->F_Print_Form5->DocOpenOffice, QUrl(address));
}

TEST_P(ExportTest, ExportarExcelWritesTheFirstColumnsAndWidensThemAsValuesNeed)
{
    const QString path = dir.filePath(QStringLiteral("duas-colunas.xlsx"));
    // The last argument limits the export to the first two columns.
    dialog->F_Print_Form5->exportar_excel(*query, path, 2);
    EXPECT_EQ(texts(), QStringList{kSucesso});
    const testsupport::XlsxDump dump = readXlsx(path);
    ASSERT_TRUE(dump.ok) << qPrintable(dump.error);
    ASSERT_EQ(dump.sheets.size(), 1u);
    const testsupport::XlsxSheet &s = dump.sheets[0];
    // Four rows: the header plus three data rows.
    EXPECT_EQ(s.rowCount(), 4);
    for (const auto &[key, cell] : s.cells)
        EXPECT_LT(key.second, 2) << "column " << key.second;
    // "codigo" (6) fits the default width; "12345678000199" (14) gives
    // 14 + 5; "Ação \"ç\" longa descrição" (24) gives 24 + 5.
    EXPECT_NEAR(s.widths.at(0), 19, 1.0);
    // A column wider than the default gets its longest text plus 5, so 24 gives 29.
    EXPECT_NEAR(s.widths.at(1), 29, 1.0);
    // Row 1, column 0 is a code, and it is written as text.
    EXPECT_EQ(s.cells.at({1, 0}).type, QStringLiteral("s"));  // codes stay text

    // 0 columns: every field.
    shown.clear();
    // A count of 0 exports every field. The file exists from the call above, so the overwrite
    // question comes first.
    dialog->F_Print_Form5->exportar_excel(*query, path, 0);
    EXPECT_EQ(texts(), (QStringList{kSobrescrever, kSucesso}));
    // A cell in column 5 shows that more than two columns were written.
    EXPECT_TRUE(readXlsx(path).sheets.at(0).cell(0, 5));
}

// EngineName turns each engine into the test-name suffix.
INSTANTIATE_TEST_SUITE_P(Engines, ExportTest, ::testing::ValuesIn(testsupport::engines()), testsupport::EngineName{});

}  // namespace
