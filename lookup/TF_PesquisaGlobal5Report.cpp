// TF_PesquisaGlobal5Report: parameters, the active filter, multiple
// selection through cached edits of "SEL", and the result list.
#include "lookup/TF_PesquisaGlobal5Report.h"

#include "lookup/ReportLookupModel.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/MessageDialogs.h"

#include <QHeaderView>

namespace {
// Fixed grid layout: column 0 holds the selection box, columns 1 to 9 the data, and column 10 the
// active flag.
constexpr int gridColumns = 11;  // check column, nine data columns, active column
// The active flag sits in a hidden column whose value the model reads to draw inactive rows red.
constexpr int activeGridColumn = 10;
const QString selectionField = QStringLiteral("SEL");
}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent)
    : ColumnSearchForm(parent, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                       {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                        QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                        QStringLiteral(">="), QStringLiteral("<>")},
                       true)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    B_Localiza = searchButton();
    // The rows are ordered by the statement; a title click must not drop the
    // active-filter line that follows the ORDER BY marker.
    disconnect(DBGrid1, &DBGrid::titleClicked, this, nullptr);

    pnlAtivo = new QWidget(clientArea());
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto *activeRow = new QHBoxLayout(pnlAtivo);
    activeRow->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    activeRow->addWidget(chkAtivos);
    activeRow->addWidget(chkInativos);
    activeRow->addStretch(1);
    clientColumn()->insertWidget(1, pnlAtivo);
    // Clicking either box searches again with the new choice; with both boxes clear, search shows
    // its message instead.
    for (QCheckBox *box : {chkAtivos, chkInativos})
        ui::connectGuarded(box, &QCheckBox::clicked, this, [this]() { search(); });

    pnlMultiplasSelecao = new QWidget(clientArea());
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto *selectionRow = new QHBoxLayout(pnlMultiplasSelecao);
    selectionRow->setContentsMargins(0, 0, 0, 0);
    // newValue maps a row's current "SEL" to its new one; each button applies its own mapping to
    // every row.
    auto addButton = [&](const QString &name, const QString &hint, int (*newValue)(int64_t)) {
        auto *b = new ui::SpeedButton(pnlMultiplasSelecao);
        b->setObjectName(name);
        b->setText(hint);
        b->setToolTip(hint);
        b->onClick = [this, newValue](QObject *) { setEverySelection(newValue); };
        selectionRow->addWidget(b);
        return b;
    };
    b_SelecionarTodos = addButton(QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"),
                                  [](int64_t) { return 1; });
    b_DesmarcarTodos = addButton(QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"),
                                 [](int64_t) { return 0; });
    // Invert: 0 becomes 1, and any non-zero value, such as 1 or 2, becomes 0.
    b_InverterSelecao = addButton(QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"),
                                  [](int64_t old) { return old != 0 ? 0 : 1; });
    selectionRow->addStretch(1);
    clientColumn()->addWidget(pnlMultiplasSelecao);

    // The grid shows the query through the proxy, which adds the check boxes and the red text of
    // inactive rows.
    model_ = new ReportLookupModel(DBGrid1->model(), this);
    QTableView *view = DBGrid1->view();
    view->setModel(model_);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QPalette pal = view->palette();
    // The same highlight colours for the active and inactive groups keep the chosen row marked
    // while the grid has no focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Highlight, QColor(10, 36, 106));
        pal.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    view->setPalette(pal);

    ReiniciaParametros();
}

QStringList TF_PesquisaGlobal5Report::baseStatement() const
{
    // Every search starts again from this statement, the caller's Sql wrapped as T and followed by
    // the two markers.
    return LookupStatement::wrap(QStringLiteral("SELECT T.*  FROM ("), parametrosPesquisa.Sql, QStringLiteral(") T "));
}

void TF_PesquisaGlobal5Report::MontaConsulta()
{
    Query.close();
    Query.setSql(baseStatement());
    openQuery();
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::unique_ptr<QStringList> result;
    try {
        TParametrosPesquisa &p = parametrosPesquisa;
        const bool multi = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multi);
        model_->setCheckColumn(multi);

        // The statement is opened first so that its fields can be looked up for the active flag
        // below.
        MontaConsulta();
        // The active flag is a column of the statement: the letters "ativo"
        // in a condition or a table name do not make one.
        if (p.nomeCampoAtivo.isEmpty() && Query.findField(QStringLiteral("ATIVO")))
            p.nomeCampoAtivo = QStringLiteral("ATIVO");
        activeFilter_ = !p.nomeCampoAtivo.isEmpty();
        // The filter line names the column as the statement spells it, so
        // that a quoted "Ativo" matches as well as a plain ativo on either
        // engine.  A name the caller gave that no column has stays as given,
        // and the statement's error says so.
        const db::Field *activeField = activeFilter_ ? Query.findField(p.nomeCampoAtivo) : nullptr;
        activeColumnSql_ =
            activeField ? LookupStatement::quotedIdentifier(activeField->fieldName()) : p.nomeCampoAtivo;
        pnlAtivo->setVisible(activeFilter_);
        // Without an active flag, -1 makes the model draw every row black.
        model_->setActiveColumn(activeFilter_ ? activeGridColumn : -1);

        B_Localiza->show();
        Panel1->show();
        Localizar1->setEnabled(true);
        // The columns come first, because the two combo boxes get their entries there;
        // DefaultField and DefaultOperator are 1-based, so 1 selects entry 0.
        prepareColumns(multi);
        ComboBox1->setCurrentIndex(p.DefaultField.toInt() - 1);
        ComboBox2->setCurrentIndex(p.DefaultOperator.toInt() - 1);
        Tag = 1;

        // Parameters are reset only after collect has read ResultField and the selection mode; a
        // cancel resets them in done.
        if (ui::showModal(*this) == ui::mrOk) {
            result = std::make_unique<QStringList>();
            collect(*result);
            ReiniciaParametros();
        }
    } catch (const ui::Abort &) {
        ReiniciaParametros();
    } catch (const std::exception &e) {
        // Nothing is chosen, as after a cancel, but the user learns why.
        ReiniciaParametros();
        ui::Application::instance().handleException(this, e);
    }
    // The query is closed on every path out of the try; the returned pointer is null unless OK was
    // chosen.
    Query.close();
    return result;
}

void TF_PesquisaGlobal5Report::prepareColumns(bool multi)
{
    // After listColumns, ComboBox1's entries are taken as the statement's column names, in
    // statement order.
    listColumns();
    const QString active = parametrosPesquisa.nomeCampoAtivo;
    QList<QueryTableModel::Column> columns;
    for (int i = 0; i < gridColumns; ++i)
        columns.append({QString(), QString(), Qt::AlignCenter});
    // In selection mode the first entry goes to column 0, the check column; otherwise the data
    // start at column 1 and column 0 stays empty and hidden.
    const int shift = multi ? 0 : 1;
    // The loop stops before column 10, so at most 9 entries are shown (10 in selection mode) and
    // the rest are left out of the grid.
    for (int i = 0; i < ComboBox1->count() && i + shift < activeGridColumn; ++i)
        columns[i + shift].fieldName = columns[i + shift].caption = ComboBox1->itemText(i);
    columns[activeGridColumn].fieldName = active;
    if (multi)
        columns[0].caption.clear();
    DBGrid1->setColumns(columns);

    removeColumnEntry(active);
    // Counted after the active column has left the list. Example: without selection and with 4
    // entries left, shown is 5, so columns 5 to 10 and column 0 are hidden.
    const int shown = ComboBox1->count() + shift;
    hidden_.fill(false);
    hidden_[0] = !multi;
    for (int i = shown; i < gridColumns; ++i)
        hidden_[static_cast<size_t>(i)] = true;
    hidden_[activeGridColumn] = true;
    // Counted with "SEL" still listed.
    fitToContents_ = ComboBox1->count() > 3;
    if (multi)
        removeColumnEntry(selectionField);
    DBGrid1->refresh();
    // The query is already open, so the hiding and widths are applied now rather than waiting for
    // the next opening.
    QueryAfterOpen();
}

void TF_PesquisaGlobal5Report::QueryAfterOpen()
{
    QTableView *view = DBGrid1->view();
    for (int i = 0; i < gridColumns && i < view->model()->columnCount(); ++i)
        view->setColumnHidden(i, hidden_[static_cast<size_t>(i)]);
    // More than three columns keep their content widths, which the user can change; fewer are
    // stretched to fill the grid.
    if (fitToContents_) {
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        view->resizeColumnsToContents();
    } else {
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    }
    if (!hidden_[1])
        view->setColumnWidth(1, std::max(view->columnWidth(1), 50));
}

void TF_PesquisaGlobal5Report::FormShow()
{
    Word_Search->setFocus();
    Word_Search->selectAll();
    // Each showing starts with active rows only and searches at once, so the first list is already
    // filtered.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    search();
}

void TF_PesquisaGlobal5Report::search()
{
    if (activeFilter_ && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::messageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                       ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK});
        // The abort leaves the statement and rows of the earlier search untouched.
        ui::abort();
    }
    {
        // The statement starts again from the caller's: ticks go with the
        // rows of the earlier search.
        Query.close();
        Query.setSql(baseStatement());
        ui::HourglassCursor hourglass;
        writeCondition();
        if (activeFilter_) {
            // After the ORDER BY marker, a comment, so the line extends the
            // condition.
            const bool both = chkAtivos->isChecked() && chkInativos->isChecked();
            // Example: with only "Ativos" checked the line is AND "ATIVO" = 1; with both checked
            // an empty line, so no rows are filtered out.
            Query.addSqlLine(both ? QString()
                                  : QStringLiteral("AND %1 = %2")
                                        .arg(activeColumnSql_,
                                             chkAtivos->isChecked() ? QStringLiteral("1") : QStringLiteral("0")));
        }
        openQuery();
    }
    // Outside the block, so the hourglass is gone when the single-row confirmation runs.
    confirmSingleRow();
}

void TF_PesquisaGlobal5Report::gridDoubleClick()
{
    if (!Query.active() || Query.isEmpty())
        return;
    // In selection mode the double-clicked row is ticked first, so the list collected on OK holds
    // at least that row.
    if (parametrosPesquisa.utilizaMultiplasSelecao)
        model_->setData(model_->index(currentRow(), 0), Qt::Checked, Qt::CheckStateRole);
    B_OK->click();
}

void TF_PesquisaGlobal5Report::setEverySelection(int (*newValue)(int64_t))
{
    if (!Query.active() || Query.isEmpty())
        return;
    // Each row is made current, edited and posted in turn, so the query's current record ends on
    // the last row.
    const int rows = Query.recordCount();
    for (int row = 0; row < rows; ++row) {
        Query.moveTo(row);
        Query.edit();
        db::Field &sel = Query.fieldByName(selectionField);
        sel.setValue(db::Variant::fromInteger(newValue(sel.asInteger())));
        Query.post();
    }
    // The edits went around the model, so the whole grid is repainted from the query.
    model_->rowsChanged();
}

void TF_PesquisaGlobal5Report::collect(QStringList &result)
{
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    // In selection mode ResultField is used as a 0-based position, otherwise reduced by one:
    // ResultField 2 reads field 2 in selection mode and field 1 without it.
    const int position = parametrosPesquisa.ResultField.toInt() - (multi ? 0 : 1);
    // One value only: without selection, without an open query, or when exactly one row is listed,
    // whether or not that row is ticked.
    if (!multi || !Query.active() || Query.recordCount() == 1) {
        result << valueAt(position).toText();
        return;
    }
    const int rows = Query.recordCount();
    for (int row = 0; row < rows; ++row) {
        Query.moveTo(row);
        // Only rows whose "SEL" is non-zero are collected, in row order; with no row ticked the
        // list stays empty.
        if (Query.fieldByName(selectionField).asInteger() != 0)
            result << Query.field(position).asString();
    }
}

void TF_PesquisaGlobal5Report::done(int result)
{
    // OK does not reset here, because Open's collect still needs ResultField and the selection
    // mode after the dialog closes.
    if (result != ui::mrOk)
        ReiniciaParametros();
    ColumnSearchForm::done(result);
}
