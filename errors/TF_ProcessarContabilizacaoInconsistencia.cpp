// TF_ProcessarContabilizacaoInconsistencia: query, grid and headings.
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"

#include "errors/InconsistenciaReport.h"

#include "dbroutines/DatabaseRoutines.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"

#include <QHeaderView>
#include <QVBoxLayout>

#include <stdexcept>

namespace {
// A function-local static holds the one handler shared by every instance. It starts as
// InconsistenciaReport::imprimir, and setPrintHandler replaces it for every later click.
TF_ProcessarContabilizacaoInconsistencia::PrintHandler &printHandler()
{
    static TF_ProcessarContabilizacaoInconsistencia::PrintHandler h = &InconsistenciaReport::imprimir;
    return h;
}
}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(885, 560);

    // The toolbar appends in call order, so the divider sits left of Imprime.
    ToolButton1 = Panel_ToolBar->addDivider(QStringLiteral("ToolButton1"));
    B_Imprime = Panel_ToolBar->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                         QStringLiteral("Imprimir o relatório"));
    B_Imprime->onClick = [this](QObject *sender) { B_ImprimeClick(sender); };

    // The form owns the query; the grid only keeps a raw pointer to it, which is why the
    // destructor detaches it.
    Q_Inconsistencia = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
    Q_Inconsistencia->setSql({
        QStringLiteral("SELECT codigo_empresa, data, chave, especie, documento, descricao_erro,"),
        QStringLiteral("       substr(descricao_erro, 1, 250) descricao"),
        QStringLiteral("  FROM inconsistencia_contabilizacao"),
        QStringLiteral(" ORDER BY data, especie"),
    });

    cxGrid1 = new DBGrid(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGrid1);
    cxGrid1->setColumns({
        {QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("Empresa")},
        {QStringLiteral("DATA"), QStringLiteral("Data")},
        {QStringLiteral("CHAVE"), QStringLiteral("Chave")},
        {QStringLiteral("ESPECIE"), QStringLiteral("Espécie")},
        {QStringLiteral("DOCUMENTO"), QStringLiteral("Documento")},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
    });
    // Columns 0 to 4 get fixed widths; the last one, Descrição, takes the rest through the stretch
    // below.
    cxGrid1->view()->setColumnWidth(0, 70);
    cxGrid1->view()->setColumnWidth(1, 90);
    cxGrid1->view()->setColumnWidth(2, 80);
    cxGrid1->view()->setColumnWidth(3, 70);
    cxGrid1->view()->setColumnWidth(4, 110);
    cxGrid1->view()->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->setFooterFormat(&footerText);

    // Opened before setQuery, because the model counts rows only from an active query; a closed
    // one would count zero.
    Q_Inconsistencia->open();
    cxGrid1->setQuery(Q_Inconsistencia.get());
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia()
{
    // The grid reads the query: detach it before the query goes.
    cxGrid1->setQuery(nullptr);
}

void TF_ProcessarContabilizacaoInconsistencia::setPrintHandler(PrintHandler handler)
{
    printHandler() = std::move(handler);
}

QString TF_ProcessarContabilizacaoInconsistencia::footerText(int rows)
{
    // Inserts the separator every three digits from the right. With a dot as separator, 1234567
    // gives 1234.567 at i 4, then 1.234.567 at i 1, and the result is "Total:1.234.567" with no
    // space. Three digits or fewer get no separator.
    QString digits = QString::number(rows);
    for (auto i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, db::FormatSettings::global().thousandSeparator);
    return QStringLiteral("Total:") + digits;
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    TF_Single_Form5::FormCreate();
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toDouble());
    // The period is one day, the server's date at both ends.
    const QString today = db::formatDate(DataServidor());
    sPeriodoContabil = today + QStringLiteral(" a ") + today;
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() { TF_Single_Form5::FormShow(); }

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject *)
{
    // If the handler was set to an empty function, the click throws instead of doing nothing.
    PrintHandler handler = printHandler();
    if (!handler)
        throw std::logic_error("the inconsistency report is not available in this build");
    handler(*this);
}
