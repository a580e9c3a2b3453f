// TF_Preview: the preview window.  It shows a generated report page by
// page in the report engine's viewer and wires the viewer to a toolbar
// (Sair, Imprime, the pagination group with the page field, the zoom
// combo), to the keys of the page field and to a status line.
//
// The caller creates the window, runs Execute with a report (modal) and
// releases it.  The report is generated the first time the focus enters
// the page field, which is the first control in tab order and so gets the
// focus as the window opens.  The window has no translator: its texts are
// always the Portuguese ones, and the zoom choice is recognised by them.
//
// The viewer shows the first page while the rest are laid out and keeps the
// window working meanwhile.  Closing the window then (Esc, Sair, the close
// box) cancels the production and closes once it has unwound, from the
// event loop: the modal loop must not end, nor the caller release the
// window, while the production still runs inside the page field's focus
// handler (which the dialog calls from inside show()).
//
// Beyond the original window, two aids to find things in a long report,
// which leave every key and command above as they were: Ctrl+F opens a
// find bar under the pages (Enter or F3 finds the next occurrence,
// Shift+Enter or Shift+F3 the previous one, Esc in its field closes it),
// and a panel at the left lists the report's outline (the sales report's
// days, each with its agents) to jump to; it shows only for a report that
// has one.
#pragma once

#include "platform/ui/Form.h"

#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QLineEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TNumEdit;

namespace report {
class Report;
class ReportViewer;
}  // namespace report

namespace ui {
class SpeedButton;
}

class TF_Preview : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget *parent = nullptr);

    // Attaches the report to the viewer and shows the window modally;
    // returns when the window is closed.  Does not take ownership.
    void Execute(report::Report &report);
    // Attaches the report without showing the window.
    void attachReport(report::Report &report);

    bool Executed = false;

    report::ReportViewer *ppViewer1;
    QWidget *Panel1;
    QLabel *L_Status;
    QToolBar *ToolBar1;
    ui::SpeedButton *B_Sair;
    ui::SpeedButton *B_Imprime;
    QGroupBox *Panel2;
    ui::SpeedButton *SpeedButton3;
    ui::SpeedButton *SpeedButton4;
    TNumEdit *NumEdit1;
    ui::SpeedButton *SpeedButton5;
    ui::SpeedButton *SpeedButton6;
    QGroupBox *Panel3;
    QComboBox *AdrockComboBox1;
    QMenu *PopupMenu1;
    QAction *Imprime1;
    QAction *Irparapgina1;
    QAction *Zoom1;
    QAction *Sair1;

    QTreeWidget *TV_Grupos;
    QWidget *PanelLocalizar;
    QLabel *L_Localizar;
    QLineEdit *E_Localizar;
    ui::SpeedButton *B_LocalizarAnterior;
    ui::SpeedButton *B_LocalizarProxima;
    QAction *Localizar1;          // Ctrl+F
    QAction *LocalizarProxima1;   // F3
    QAction *LocalizarAnterior1;  // Shift+F3

    void NumEdit1Enter(QObject *Sender);
    void NumEdit1Exit(QObject *Sender);
    // Returns true when the key is one of the page field's own keys and was
    // handled here; every other key is left to the field.
    bool NumEdit1KeyDown(QObject *Sender, int key, Qt::KeyboardModifiers shift);
    void ppViewer1PageChange(QObject *Sender);
    void ppViewer1StatusChange(QObject *Sender);
    void AdrockComboBox1Change(QObject *Sender);
    void SpeedButton3Click(QObject *Sender);
    void SpeedButton4Click(QObject *Sender);
    void SpeedButton5Click(QObject *Sender);
    void SpeedButton6Click(QObject *Sender);
    void B_ImprimeClick(QObject *Sender);
    void B_SairClick(QObject *Sender);
    void Imprime1Click(QObject *Sender);
    void Sair1Click(QObject *Sender);
    void Irparapgina1Click(QObject *Sender);
    void Zoom1Click(QObject *Sender);
    // Shows the find bar with its text selected and the focus in it.
    void Localizar1Click(QObject *Sender);
    void LocalizarProxima1Click(QObject *Sender);
    void LocalizarAnterior1Click(QObject *Sender);
    void FecharLocalizar(QObject *Sender);
    // The outline grew (or a new production emptied it).
    void ppViewer1OutlineChange(QObject *Sender);
    // Goes to the group of the item.
    void TV_GruposClick(QTreeWidgetItem *item);
    // Published but bound to no control.
    void SpeedButton1Click(QObject *Sender);
    void SpeedButton2Click(QObject *Sender);

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool closeWhenGenerated_ = false;
    size_t gruposListed_ = 0;                // outline entries in TV_Grupos
    std::vector<QTreeWidgetItem *> lastAtLevel_;
};
