// A lookup whose search compares one chosen column with the typed value:
// the column list (ComboBox1), the comparison list (ComboBox2), the case
// options, and the statement edits of LookupStatement.  Base of
// TF_PesquisaGlobal5, TF_PesquisaGlobal2 and TF_PesquisaGlobal5Report.
#pragma once

#include "lookup/LookupForm.h"
#include "lookup/LookupStatement.h"
#include "lookup/pgStyle.h"

#include <QComboBox>
#include <QHash>
#include <QRadioButton>

class ColumnSearchForm : public LookupForm {
    Q_OBJECT
public:
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;

    // The comparison part of the search condition; see LookupStatement.
    LookupStatement::Comparison Predicado(const QString &operador, const QString &valor) const
    {
        return LookupStatement::Predicado(operador, valor);
    }

protected:
    // comparisons: the entries of ComboBox2 in order.  searchNeedsText: the
    // search button is enabled only while the search box holds text.
    ColumnSearchForm(QWidget *parent, const QString &searchName, const QString &searchCaption,
                     const QStringList &comparisons, bool searchNeedsText);

    // Opens the statement lines, prepares the search panel for the style
    // (the column list preselected by position among all columns; a ROWID
    // entry then dropped when dropRowid), shows the dialog modally and
    // returns the value at 1-based ResultField of the confirmed row, or
    // null.  The query is closed afterwards; a statement that fails to open
    // throws before the dialog shows.
    db::Variant openLookup(const QStringList &lines, int ResultField, int DefaultField, int DefaultOperator,
                           pgStyle Style, bool dropRowid);
    CaseOption caseOption() const;
    // ComboBox1 filled with the open query's field names, in order; their
    // kinds are kept for the searches of this use.
    void listColumns();
    // Removes the entries whose name, in capitals, is `name`.
    void removeColumnEntry(const QString &name);
    // Writes the condition line of the search controls between the markers
    // and binds the typed value to its parameter.
    void writeCondition();
    // After a search: one row confirms the dialog, several put the grid on
    // the first and end the handler silently, none does nothing.
    void confirmSingleRow();
    // Ascending order on the clicked column, keeping the search.
    void orderByTitle(const DBGridColumn &column);

private:
    // Field kinds of the unfiltered statement, by name: a search that finds
    // no row may leave SQLite unable to tell a column's kind.
    QHash<QString, db::VarType> columnKinds_;
};
