// TF_PesquisaGlobal: the bound search parameter and the textual title
// ordering.
#include "lookup/TF_PesquisaGlobal.h"

#include "lookup/LookupStatement.h"
#include "platform/db/Error.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/MessageDialogs.h"

#include <QButtonGroup>

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent)
    : LookupForm(parent, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"), QString())
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setScreenCentered(true);
    // The button LookupForm created from the name and caption passed above, kept under its
    // designer name.
    B_Pesquisa = searchButton();
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    RadioConteudo = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioConteudo->setToolTip(QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioIniciado = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioIniciado->setToolTip(QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioFinalizado = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioFinalizado->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    // Grouping the three options makes checking one clear the others, so pattern sees at most one
    // of them checked.
    auto *group = new QButtonGroup(this);
    for (QRadioButton *r : {RadioConteudo, RadioIniciado, RadioFinalizado})
        group->addButton(r);
    // "Conteúdo" is the starting mode; pattern also falls back to "%text%" whenever neither of the
    // other two is checked.
    RadioConteudo->setChecked(true);
    panelRow()->addWidget(Label1);
    for (QRadioButton *r : {RadioConteudo, RadioIniciado, RadioFinalizado})
        panelRow()->addWidget(r);
    // Stretch factor 1 gives the search edit whatever width the label and options leave.
    panelRow()->addWidget(Word_Search, 1);
    connect(DBGrid1, &DBGrid::titleClicked, this, [this](const DBGridColumn &column) {
        ui::Application::guard(DBGrid1, [&]() { OrdenaPorTitulo(DBGrid1, column); });
    });
}

db::Variant TF_PesquisaGlobal::Open()
{
    // Closes Query on every way out of Open: a cancel, a confirmation, or an exception from the
    // dialog.
    struct CloseQuery {
        db::Query &query;
        ~CloseQuery() { query.close(); }
    } closeQuery{Query};
    if (ui::showModal(*this) != ui::mrOk)
        return db::Variant::null();
    // Results is rebuilt only when a row exists; after a confirm on an empty grid the values of
    // the earlier confirmed row stay.
    if (Query.active() && !Query.isEmpty()) {
        Results.clear();
        for (int i = 0; i < Query.fieldCount(); ++i)
            Results.push_back(valueAt(i));
    }
    // ResultField is 1-based while valueAt takes a 0-based position: ResultField 1 reads
    // valueAt(0).
    return valueAt(ResultField - 1);
}

db::Variant TF_PesquisaGlobal::GetResults(int index) const
{
    // Positions outside 1 to Results.size() give null: with three stored values, 0 and 4 are null
    // and 3 returns Results[2].
    if (index < 1 || index > static_cast<int>(Results.size()))
        return db::Variant::null();
    return Results[static_cast<size_t>(index - 1)];
}

void TF_PesquisaGlobal::FormShow()
{
    Localizar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        // The empty text binds "%%", "%" or "%%" by mode, so the first opening lists every row
        // whose searched text is not null.
        Query.paramByName(QStringLiteral("WordSearch")).setText(pattern(QString()));
    } else {
        DBGrid1->view()->setFocus();
    }
    // The query is closed first so that opening it again runs with the parameter just bound.
    Query.close();
    openQuery(true);
}

void TF_PesquisaGlobal::search()
{
    ui::HourglassCursor hourglass;
    // Capitals first, then the ends trimmed: "  ab " becomes "AB", which with "Conteúdo" binds
    // "%AB%".
    const QString text = LookupStatement::trimmed(LookupStatement::asciiUpper(Word_Search->text()));
    Query.paramByName(QStringLiteral("WordSearch")).setText(pattern(text));
    Query.close();
    openQuery();
}

QString TF_PesquisaGlobal::pattern(const QString &text) const
{
    const QString percent = QStringLiteral("%");
    if (RadioIniciado->isChecked())
        return text + percent;
    if (RadioFinalizado->isChecked())
        return percent + text;
    return percent + text + percent;
}

void TF_PesquisaGlobal::OrdenaPorTitulo(DBGrid *grid, const DBGridColumn &column)
{
    db::Query *query = grid ? grid->query() : nullptr;
    if (!query)
        return;
    ui::HourglassCursor hourglass;
    QString s;
    // The lines are joined with a newline after each, so s ends in '\n' whenever the statement has
    // any line.
    for (const QString &line : query->sql())
        s += line + QLatin1Char('\n');
    // The values bound to the parameters are saved by name, so that the search value survives the
    // statement being replaced.
    std::vector<std::pair<QString, db::Variant>> params;
    for (int i = 0; i < query->paramCount(); ++i)
        params.emplace_back(query->param(i).name(), query->param(i).value());

    // Both keywords are found in a lowercase copy, so "WHERE" and "Order By" count as well; each
    // search takes the first occurrence.
    const QString lower = s.toLower();
    const qsizetype w = lower.indexOf(QLatin1String("where"));
    const qsizetype o = lower.indexOf(QLatin1String("order by"));
    // The trailing newline is left out of the text kept from the statement.
    const qsizetype end = s.endsWith(QLatin1Char('\n')) ? s.size() - 1 : s.size();
    // The part kept is the text before "where"; failing that, the text before "order by"; failing
    // both, the whole statement.
    const QString head = w >= 0 ? s.left(w) : o >= 0 ? s.left(o) : s.left(end);
    // The condition starts past "where" and the character after it.
    // An ORDER BY before the WHERE leaves no condition.
    const qsizetype conditionLength = (o >= 0 ? o : end) - (w + 6);
    const QString condition = w >= 0 && conditionLength > 0 ? s.mid(w + 6, conditionLength).trimmed() : QString();
    const QString quoted = LookupStatement::quotedIdentifier(column.fieldName);
    const QString ascending = QStringLiteral(" ASC /* ORDER ASC */");
    // DESC only when the statement holds exactly the ASC line an earlier click wrote for this
    // column: the first click on "Nome" orders ascending, the second descending, the third
    // ascending again.
    const QString direction = s.contains(QStringLiteral(" order by ") + quoted + ascending)
                                  ? QStringLiteral(" DESC /* ORDER DESC */")
                                  : ascending;
    // Every click writes its order line, also when the statement was
    // already ordered by this column: the click must always order.
    const QString statement =
        head + (condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition) + QStringLiteral(" order by ") +
        quoted + direction;

    // Only names the new statement still declares are set; a saved parameter that no longer exists
    // is skipped.
    auto restoreParams = [&]() {
        for (const auto &[name, value] : params)
            if (db::Param *p = query->findParam(name))
                p->setValue(value);
    };
    query->setSqlText(statement);
    restoreParams();
    try {
        query->close();
        query->open();
    } catch (const db::Error &e) {
        // Only a statement the rewritten order spoils is a filter error; a
        // lost connection or anything else goes to the error dialog as it is.
        if (e.category() != db::ErrorCategory::Syntax && e.category() != db::ErrorCategory::Data)
            throw;
        ui::messageDlg(QStringLiteral("Erro no filtro!"), ui::MsgDlgType::Error, {ui::MsgDlgBtn::OK});
        // The earlier text and its parameter values come back and the earlier rows are shown
        // again, before ui::abort ends the click's handling.
        query->setSqlText(s);
        restoreParams();
        query->close();
        query->open();
        grid->refresh();
        ui::abort();
    }
    grid->refresh();
}
