// The frame every lookup dialog shares: the tool bar with OK, Cancela, the
// search button and the hidden Tabela, the search panel (filled by the
// derived dialog) with the search box, the grid over the dialog's query,
// the pop-up menus with their keys, and confirming and cancelling.
//
// Keys: Enter in the grid confirms, Esc cancels, F3 searches while the menu
// item "&Localizar" is enabled, Enter in the search box searches and moves
// to the grid.  A double click on a row confirms.
//
// The grid reads cells by moving the query, so the row the user is on is
// the grid's current row; currentRow() names it and the result is read
// from there.
#pragma once

#include "forms/DBGrid.h"
#include "forms/TF_Global_Form5.h"
#include "platform/db/Query.h"

#include <QAction>
#include <QBoxLayout>
#include <QLineEdit>
#include <QMenu>

class LookupForm : public TF_Global_Form5 {
    Q_OBJECT
public:
    ui::SpeedButton *B_OK;
    ui::SpeedButton *B_Cancela;
    ui::SpeedButton *B_Tabela;  // always hidden, no action
    QWidget *Panel1;
    QLineEdit *Word_Search;
    DBGrid *DBGrid1;
    db::Query Query{QStringLiteral("Data_Base")};
    QMenu *PopupMenu1;  // the form's and the grid's
    QAction *OK1;
    QAction *Cancela1;
    QAction *Localizar1;
    QMenu *PopupMenu2;  // the search box's
    QAction *Localizar2;
    // 1 while the search panel is in use, 0 otherwise.
    int Tag = 0;

    // The grid's current row (0-based), 0 when it has none.
    int currentRow() const;
    void setCurrentRow(int row);

protected:
    // searchName/searchCaption: "B_Localiza"/"&Localizar" or
    // "B_Pesquisa"/"&Pesquisar"; the menu item takes the same caption.
    LookupForm(QWidget *parent, const QString &searchName, const QString &searchCaption,
               const QString &searchHint);

    ui::SpeedButton *searchButton() const { return searchButton_; }
    // Panel1's row of controls and the column that holds the panels.
    QHBoxLayout *panelRow() const { return panelRow_; }
    QVBoxLayout *clientColumn() const { return clientColumn_; }

    // The search (B_LocalizaClick / B_PesquisaClick).
    virtual void search() = 0;
    virtual void B_OKClick(QObject *Sender);
    virtual void B_CancelaClick(QObject *Sender);
    // A double click on a row; confirms.
    virtual void gridDoubleClick();
    // Runs after every open of Query, once the grid shows the rows.
    virtual void QueryAfterOpen() {}

    // Opens Query, shows its rows from the first one and runs
    // QueryAfterOpen; on failure the grid is left empty and the error goes
    // on.  bindColumns: first give the grid one column per field, titled by
    // the field's name.
    void openQuery(bool bindColumns = false);
    // Closes the dialog with OK.  Inside the show handler the close waits
    // for the dialog's event loop, which does not exist yet.
    void confirm();
    // Value of the field at a 0-based position in the current row; null when
    // the query is closed or empty.
    db::Variant valueAt(int position);

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void searchAndGoToGrid();

    ui::SpeedButton *searchButton_;
    QHBoxLayout *panelRow_;
    QVBoxLayout *clientColumn_;
    bool inShow_ = false;
};
