// The white toolbar strip at the top of the library's forms: a 5-pixel
// white strip, the button row and a 3-pixel bottom line, 37 pixels in all.
// Buttons are flat, with bold navy captions and no pictures.
#pragma once

#include "platform/ui/SpeedButton.h"

#include <QFrame>
#include <QHBoxLayout>

class FormToolBar : public QFrame {
    Q_OBJECT
public:
    // Named Panel_ToolBar, with Panel_TopToolBar, ToolBar1 and Bevel_Panel.
    explicit FormToolBar(QWidget *parent, int buttonWidth);

    // Appends a button to ToolBar1.
    ui::SpeedButton *addButton(const QString &name, const QString &caption, const QString &hint);
    // Appends a divider.
    QWidget *addDivider(const QString &name);
    // Appends a plain white panel of the given width.
    QWidget *addPanel(const QString &name, int width);

    QWidget *toolBar() const { return toolBar_; }

private:
    QWidget *toolBar_;
    QHBoxLayout *row_;
    int buttonWidth_;
};
