// The Enter key in the library's forms: in an edit it moves to the next
// control in tab order (the key is swallowed); in a data grid it moves the
// current cell one column to the right, wrapping from the last column to
// the first (the key goes on to the grid); in a multi-line memo it is left
// alone and starts a new line.
#pragma once

#include <QChar>

class QWidget;

class EnterNavigation {
public:
    // form: the form whose controls take part; key: the typed character,
    // set to null when swallowed.
    static void handle(QWidget *form, QChar &key);
};
