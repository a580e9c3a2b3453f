// TF_RelatorioExportar: controls, the save dialog and Salvar.
#include "forms/TF_RelatorioExportar.h"

#include "forms/TF_Print_Form5.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageDialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <stdexcept>

// The inherited B_Localiza button is reused as Salvar. The detail and print buttons are hidden
// because this dialog does not use them.
TF_RelatorioExportar::TF_RelatorioExportar(QWidget *parent) : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    setFormSize(QSize(489, 168));

    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    b_detalhe->hide();
    b_imprime->hide();

    // Row 0 holds the format and row 1 the path, which spans columns 1 and 2 with the browse
    // button in column 3. Column 2 stretches to widen the path, and row 2 stretches to keep both
    // rows at the top.
    auto *grid = new QGridLayout(clientArea());
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(6);
    Label1 = new QLabel(QStringLiteral("Formato"), clientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    cxComboFormaExportar = new QComboBox(clientArea());
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    Label11 = new QLabel(QStringLiteral("Caminho"), clientArea());
    Label11->setObjectName(QStringLiteral("Label11"));
    caminho = new QLineEdit(clientArea());
    caminho->setObjectName(QStringLiteral("caminho"));
    b_arquivo = new ui::SpeedButton(clientArea());
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setText(QStringLiteral("..."));
    b_arquivo->setFixedSize(22, 21);
    b_arquivo->onClick = [this](QObject *sender) { b_arquivoClick(sender); };
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cxComboFormaExportar, 0, 1);
    grid->addWidget(Label11, 1, 0);
    grid->addWidget(caminho, 1, 1, 1, 2);
    grid->addWidget(b_arquivo, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
    QWidget::setTabOrder(cxComboFormaExportar, caminho);

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    // The "xlsx" suffix is applied even when PDF is chosen. Salvar then passes the path through
    // comExtensao, so "a.xlsx" becomes "a.pdf".
    SaveDialog1->setDefaultSuffix(QStringLiteral("xlsx"));
    // The overwrite question belongs to the export, which asks it once.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, true);
}

// The hidden print form is parented to the owner window, not to this dialog, so it must be deleted
// here. If FormCreate never ran, the pointer is still null.
TF_RelatorioExportar::~TF_RelatorioExportar() { delete F_Print_Form5; }

void TF_RelatorioExportar::FormCreate()
{
    TF_Consult_Form5::FormCreate();
    F_Print_Form5 = ui::Form::create<TF_Print_Form5>(ui::Application::instance().ownerWindow());
    F_Print_Form5->hide();
}

// Each time the dialog is shown, the format returns to Excel.
void TF_RelatorioExportar::FormShow()
{
    TF_Consult_Form5::FormShow();
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick(QObject *)
{
    // A cancelled save dialog leaves the typed path unchanged.
    if (ui::showModal(*SaveDialog1) != QDialog::Accepted)
        return;
    const QStringList escolhidos = SaveDialog1->selectedFiles();
    if (!escolhidos.isEmpty())
        caminho->setText(escolhidos.first());
}

// Example: " vendas.XLS " is trimmed to "vendas.XLS". The suffix "XLS" matches case-insensitively,
// so four characters are chopped and "pdf" gives "vendas.pdf". For "vendas.", the suffix is empty,
// and the loop drops the trailing dot before the new extension is added.
QString TF_RelatorioExportar::comExtensao(const QString &caminho, const QString &extensao)
{
    // Only the extensions of the formats are replaced: "vendas.2024" is a
    // name of its own and keeps its dot.
    static const QStringList formatos = {QStringLiteral("xlsx"), QStringLiteral("xls"), QStringLiteral("pdf")};
    QString base = caminho.trimmed();
    const QString sufixo = QFileInfo(base).suffix();
    if (formatos.contains(sufixo, Qt::CaseInsensitive))
        base.chop(sufixo.size() + 1);
    while (base.endsWith(QLatin1Char('.')))
        base.chop(1);
    return base + QLatin1Char('.') + extensao;
}

// The base handler runs first. An empty path stops the export with a message and puts the focus
// back on the path field. Index 1 means PDF and any other index means Excel. A missing query or
// report throws instead of exporting. Errors from exportar_pdf propagate out of this handler,
// while exportar_excel2 shows its own.
void TF_RelatorioExportar::B_LocalizaClick(QObject *Sender)
{
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (caminho->text().trimmed().isEmpty()) {
        ui::messageDlg(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                       ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
        caminho->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (cxComboFormaExportar->currentIndex() == 1) {
        if (!ppRelatorio)
            throw std::logic_error("the export dialog has no report to export");
        F_Print_Form5->exportar_pdf(*ppRelatorio, comExtensao(caminho->text(), QStringLiteral("pdf")));
    } else {
        if (!Q_Registro)
            throw std::logic_error("the export dialog has no query to export");
        F_Print_Form5->exportar_excel2(*Q_Registro, comExtensao(caminho->text(), QStringLiteral("xlsx")));
    }
}
