// TF_Single_Form5: a sizeable secondary window with an exit button, Escape
// to close (the form's popup menu carries the shortcut), and the Enter
// navigation of the report forms.
#pragma once

#include "forms/TF_Global_Form5.h"

#include <QAction>
#include <QMenu>

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);
    ~TF_Single_Form5() override;

    ui::SpeedButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;

protected:
    // Lets pending events run before the form goes on.
    void FormCreate() override;
    // Hooks that derived forms call first; nothing visible happens here.
    void FormShow() override {}
    virtual void FormDestroy() {}
    void FormKeyPress(QObject *sender, QChar &key) override;

    virtual void B_SairClick(QObject *Sender);
    virtual void Sair1Click(QObject *Sender);
};
