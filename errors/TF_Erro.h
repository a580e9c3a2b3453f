// TF_Erro: the error dialog and the application's exception handler.
//
// Translate receives every exception that escapes an event handler of the
// library's forms.  An error whose text carries "CTB_ONLINE" comes from the
// accounting integration: the database records the inconsistencies, the
// listing shows them (when there are any) and the database resets them.
// Any other error is shown in this small borderless dialog as the message
// the database function mensagem_erro makes of the raw text; the user can
// copy both texts to the clipboard.
//
// When a database call of Translate itself fails (the connection is gone,
// the host function is missing), the user still sees the raw error: the
// dialog shows the untranslated text, and the technical message keeps the
// raw text followed by the failure of the translation.  Translate never
// raises.
#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>

#include <exception>

class TF_Erro;

// The one error dialog, from the library's start-up to LibExit (null
// outside that time).
extern TF_Erro *F_Erro;

class TF_Erro : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    void Translate(QObject *Sender, const std::exception &E);

    QLabel *Image2;
    ui::SpeedButton *SpeedButton1;
    QPlainTextEdit *Memo1;
    QMenu *PopupMenu1;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;

    // The raw text of the last error shown.
    QString sMensagemTecnica;

    void SpeedButton1Click(QObject *Sender);
    void Copiarinformaestcnicas1Click(QObject *Sender);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showAccountingInconsistencies(const QString &message);
    void showMessage(const QString &message);
    // Shows `shown`, with the raw `message` as the technical information.
    void showTranslated(const QString &message, const QString &shown);
    void showUntranslated(const QString &message, const QString &failure);
};
