// drv_screenshots OUTDIR: renders each form of the module into a PNG in
// OUTDIR, on an in-memory SQLite host database:
//   erro.png                   the error dialog showing a translated database error
//   inconsistencias.png        the accounting-inconsistency listing with two rows
//   relatorio_<language>.png   the sales-results report form in each language,
//                              filtering on the national currency
//   relatorio_<language>_conversao.png
//                              the same form converting into dollars (the
//                              conversion panel shown, the form taller)
//   numedit.png                a numeric edit focused (raw text) above one unfocused (grouped)
//   consulta.png               the consultation base form with its toolbar
// The offscreen platform draws no window frame, so a title strip with the
// window's caption is painted above each grab of a framed window.
//
// Run with QT_QPA_PLATFORM=offscreen.
#include "errors/TF_Erro.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "forms/TF_Consult_Form5.h"
#include "forms/TNumEdit.h"
#include "hostdb/ConnectionSetup.h"
#include "hostdb/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/RadioGroup.h"
#include "sales_results/form/TF_RDemonstrativoResultadoVendaFaturamento.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

QString outDir;

void save(QWidget *w, const QString &name)
{
    QApplication::processEvents();
    const QPixmap body = w->grab();
    // A borderless window shows no caption on screen either.
    const int strip = w->windowFlags().testFlag(Qt::FramelessWindowHint) ? 0 : 24;
    QImage image(body.width(), body.height() + strip, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 128));
    QPainter p(&image);
    p.setPen(Qt::white);
    QFont f = QApplication::font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(8, 0, body.width() - 16, strip), Qt::AlignVCenter | Qt::AlignLeft, w->windowTitle());
    p.drawPixmap(0, strip, body);
    p.end();
    const QString path = QDir(outDir).filePath(name);
    if (!image.save(path))
        throw std::runtime_error("cannot write " + path.toStdString());
    std::printf("%s\n", qPrintable(path));
}

void exec(const QString &sql)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.setSqlText(sql);
    q.execSQL();
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drv_screenshots OUTDIR\n");
        return 2;
    }
    outDir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outDir);
    ui::Application::instance();
    db::FormatSettings::global().decimalSeparator = QLatin1Char(',');
    db::FormatSettings::global().thousandSeparator = QLatin1Char('.');

    hostdb::registerConnectionSetup();
    auto handle = db::Handle::open({QStringLiteral("DRIVER=SQLITE"), QStringLiteral("DATABASE=:memory:")});
    hostdb::createSchema(handle->driver());
    db::Connection connection(QStringLiteral("Data_Base"));
    connection.setHandle(handle.get());
    exec(QStringLiteral("INSERT INTO empresa (codigo_empresa, razao_social, uf) VALUES (1, 'Vorda Demonstração Ltda', 'SP')"));
    exec(QStringLiteral("INSERT INTO empresas_permitidas (codigo_empresa) VALUES (1)"));
    exec(QStringLiteral("INSERT INTO config_vorda (codigo_pais_empresa, moeda_nacional) VALUES (1058, 1)"));
    exec(QStringLiteral("INSERT INTO indice (codigo_indice, cifra, descricao) VALUES (1, 'R$', 'REAL'), "
                        "(2, 'US$', 'DÓLAR AMERICANO')"));
    exec(QStringLiteral("INSERT INTO cotacao (codigo_indice, data, valor) VALUES (2, '2000-01-03 00:00:00', 4.9731)"));
    exec(QStringLiteral("INSERT INTO inconsistencia_pendente VALUES "
                        "(1, '2024-03-04 00:00:00', 1021, 'NFE', '000123', 'Conta contábil não cadastrada para o produto 88')"));
    exec(QStringLiteral("INSERT INTO inconsistencia_pendente VALUES "
                        "(1, '2024-03-05 00:00:00', 1022, 'NFS', '000124', 'Centro de custo inativo')"));

    std::unique_ptr<TF_Erro> erro(ui::Form::create<TF_Erro>());
    ui::DialogSeam::setResponder([](const ui::DialogRequest &r) {
        if (auto *listing = qobject_cast<TF_ProcessarContabilizacaoInconsistencia *>(r.form.data()))
            save(listing, QStringLiteral("inconsistencias.png"));
        else if (r.form)
            save(r.form, QStringLiteral("erro.png"));
        return ui::mrOk;
    });
    try {
        exec(QStringLiteral("INSERT INTO empresa (codigo_empresa, razao_social) VALUES (1, 'Outra')"));
    } catch (const std::exception &e) {
        erro->Translate(nullptr, e);
    }
    erro->Translate(nullptr, std::runtime_error("ORA-20000: CTB_ONLINE erro na contabilização"));

    // The report form answers its own messages (none are expected here).
    ui::DialogSeam::setResponder([](const ui::DialogRequest &r) {
        std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
        return ui::mrOk;
    });
    const char *languages[] = {"portugues", "espanhol", "ingles"};
    for (int language = 1; language <= 3; ++language) {
        ui::LangDispatcher dispatcher;
        dispatcher.setActiveLanguage(language);
        std::unique_ptr<TF_RDemonstrativoResultadoVendaFaturamento> form(
            ui::Form::create<TF_RDemonstrativoResultadoVendaFaturamento>(nullptr, &dispatcher));
        form->show();
        QApplication::setActiveWindow(form.get());
        const QString name = QStringLiteral("relatorio_%1").arg(QLatin1String(languages[language - 1]));
        save(form.get(), name + QStringLiteral(".png"));
        form->rgMoeda->setItemIndex(1);
        form->edtConverterPara->setValue(2);
        form->edtConverterParaExit(form->edtConverterPara);
        save(form.get(), name + QStringLiteral("_conversao.png"));
    }

    {
        QWidget panel;
        panel.setWindowTitle(QStringLiteral("TNumEdit"));
        auto *layout = new QVBoxLayout(&panel);
        auto *focused = new TNumEdit(&panel);
        auto *unfocused = new TNumEdit(&panel);
        layout->addWidget(new QLabel(QStringLiteral("Em edição:"), &panel));
        layout->addWidget(focused);
        layout->addWidget(new QLabel(QStringLiteral("Sem foco:"), &panel));
        layout->addWidget(unfocused);
        panel.resize(240, 120);
        focused->setValue(1234567.5);
        unfocused->setValue(1234567.5);
        panel.show();
        QApplication::setActiveWindow(&panel);
        focused->setFocus();
        focused->setCursorPosition(focused->text().size());
        save(&panel, QStringLiteral("numedit.png"));
    }

    {
        std::unique_ptr<TF_Consult_Form5> consult(ui::Form::create<TF_Consult_Form5>());
        consult->resize(520, 200);
        consult->show();
        save(consult.get(), QStringLiteral("consulta.png"));
    }
    ui::DialogSeam::clearResponder();
    return 0;
}
