// A small set of filter controls placed in a form's client area, shared by
// the form tests: a code field, a name field, a grid and a memo, in that tab
// order.
#pragma once

#include "forms/TNumEdit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

struct FormControls {
    TNumEdit *code;
    QLineEdit *name;
    QTableWidget *grid;
    QPlainTextEdit *memo;

    explicit FormControls(QWidget *area)
    {
        auto *layout = new QVBoxLayout(area);
        code = new TNumEdit(area);
        code->setObjectName(QStringLiteral("edtCodigo"));
        code->setDecimals(0);
        name = new QLineEdit(area);
        name->setObjectName(QStringLiteral("edtNome"));
        grid = new QTableWidget(2, 3, area);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        memo = new QPlainTextEdit(area);
        for (QWidget *w : {static_cast<QWidget *>(code), static_cast<QWidget *>(name),
                           static_cast<QWidget *>(grid), static_cast<QWidget *>(memo)})
            layout->addWidget(w);
    }
};
