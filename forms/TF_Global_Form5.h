// TF_Global_Form5: the white toolbar strip over a client area, the look
// every secondary window of the library shares.  No behaviour of its own.
#pragma once

#include "forms/FormToolBar.h"
#include "platform/ui/Form.h"

class TF_Global_Form5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    FormToolBar *Panel_ToolBar;
    QWidget *Panel_Separator_1;

    // The area under the toolbar that derived forms fill.
    QWidget *clientArea() const { return clientArea_; }

private:
    QWidget *clientArea_;
};
