// ColumnSearchForm: the search panel and its statement edits.
#include "lookup/ColumnSearchForm.h"

#include "platform/ui/Abort.h"
#include "platform/ui/Application.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/MessageDialogs.h"

#include <QButtonGroup>

// Builds the search panel on top of LookupForm's frame; the controls are added to Panel1's row in
// the order of the loop below.
ColumnSearchForm::ColumnSearchForm(QWidget *parent, const QString &searchName, const QString &searchCaption,
                                   const QStringList &comparisons, bool searchNeedsText)
    : LookupForm(parent, searchName, searchCaption, QStringLiteral("Localiza um registro"))
{
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Entries keep the given order, because openLookup picks the comparison by position
    // (DefaultOperator 1 is the first entry).
    ComboBox2->addItems(comparisons);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    auto *group = new QButtonGroup(this);
    for (QRadioButton *r : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        group->addButton(r);
    // The three radios are exclusive through the group, and Maiúsculas starts checked, which is
    // also caseOption's fallback.
    RadioMaiuscula->setChecked(true);
    // Only the search box gets stretch factor 1, so it takes all the row's spare width while the
    // others keep their natural size.
    for (QWidget *w : {static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(ComboBox2),
                       static_cast<QWidget *>(Word_Search), static_cast<QWidget *>(RadioMaiuscula),
                       static_cast<QWidget *>(RadioMinuscula), static_cast<QWidget *>(RadioIdentico)})
        panelRow()->addWidget(w, w == Word_Search ? 1 : 0);

    if (searchNeedsText) {
        searchButton()->setEnabled(false);
        // Re-evaluated on every edit, so clearing the box disables the button again.
        connect(Word_Search, &QLineEdit::textChanged, this,
                [this](const QString &text) { searchButton()->setEnabled(!text.isEmpty()); });
    }
    connect(DBGrid1, &DBGrid::titleClicked, this, [this](const DBGridColumn &column) {
        // Reordering runs inside the guard with the grid, so a failing reopen does not leave the
        // title click unhandled.
        ui::Application::guard(DBGrid1, [&]() { orderByTitle(column); });
    });
}

db::Variant ColumnSearchForm::openLookup(const QStringList &lines, int ResultField, int DefaultField,
                                         int DefaultOperator, pgStyle Style, bool dropRowid)
{
    // The destructor closes Query on every exit: after the return value has been read, after a
    // cancel, and when opening or showing throws.
    struct CloseQuery {
        db::Query &query;
        ~CloseQuery() { query.close(); }
    } closeQuery{Query};

    Query.close();
    Query.setSql(lines);
    openQuery(true);

    const bool wordSearch = Style == pgWordSearch;
    searchButton()->setVisible(wordSearch);
    Panel1->setVisible(wordSearch);
    Localizar1->setEnabled(wordSearch);
    if (wordSearch) {
        listColumns();
        // Positions count all columns before ROWID is removed; DefaultField 0 gives index -1,
        // which leaves no column selected.
        ComboBox1->setCurrentIndex(DefaultField - 1);
        if (dropRowid)
            removeColumnEntry(QStringLiteral("ROWID"));
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    Tag = wordSearch ? 1 : 0;

    if (ui::showModal(*this) != ui::mrOk)
        return db::Variant::null();
    // ResultField is 1-based: 2 reads field 1, and 0 gives position -1, which valueAt turns into
    // null.
    return valueAt(ResultField - 1);
}

CaseOption ColumnSearchForm::caseOption() const
{
    // Minúsculas is tested before Idêntico; with neither checked the result is Maiúsculas.
    if (RadioMinuscula->isChecked())
        return CaseOption::Minusculas;
    if (RadioIdentico->isChecked())
        return CaseOption::Identico;
    return CaseOption::Maiusculas;
}

void ColumnSearchForm::listColumns()
{
    ComboBox1->clear();
    ComboBox1->addItems(Query.fieldNames());
    // Kinds are rebuilt on each open, while the statement still has no search condition.
    columnKinds_.clear();
    for (int i = 0; i < Query.fieldCount(); ++i)
        columnKinds_.insert(Query.field(i).fieldName(), Query.field(i).type());
}

void ColumnSearchForm::removeColumnEntry(const QString &name)
{
    // Walks backwards so that removing an entry does not skip the next one; only the entry text is
    // uppercased, so `name` must already be in capitals.
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (ComboBox1->itemText(i).toUpper() == name)
            ComboBox1->removeItem(i);
}

void ColumnSearchForm::writeCondition()
{
    const QString column = ComboBox1->currentText();
    // A column missing from the saved kinds is treated as text.
    const LookupStatement::Condition condition =
        LookupStatement::conditionLine(column, columnKinds_.value(column, db::VarType::UString),
                                       ComboBox2->currentText(), Word_Search->text(), caseOption());
    QStringList lines = Query.sql();
    LookupStatement::setCondition(lines, condition.line);
    Query.setSql(lines);
    // The value is bound only after the new lines are in place, to the parameter the condition
    // line refers to.
    Query.paramByName(LookupStatement::valueParameter).setValue(condition.value);
}

void ColumnSearchForm::confirmSingleRow()
{
    if (!Query.active() || Query.isEmpty())
        return;
    // first() then next() reaching eof means exactly one row: with one row the dialog confirms;
    // with three, the query and the grid go back to the first row.
    Query.first();
    Query.next();
    if (Query.eof()) {
        confirm();
        return;
    }
    Query.first();
    setCurrentRow(0);
    // Ends the running handler without an error message.
    ui::abort();
}

void ColumnSearchForm::orderByTitle(const DBGridColumn &column)
{
    // The cursor changes only while the statement is reordered and reopened.
    ui::HourglassCursor hourglass;
    QStringList lines = Query.sql();
    LookupStatement::setOrder(lines, column.fieldName);
    Query.setSql(lines);
    // Reopened without rebinding, so the grid keeps its columns.
    openQuery();
}
