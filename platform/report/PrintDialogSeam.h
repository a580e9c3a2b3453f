// The print dialog of the "Printer" device behind one replaceable function,
// so that a test can answer it (choose a page range, print to a file) or
// cancel it without a window.  The default shows QPrintDialog with the page
// range and print-to-file options.
#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace report {

class PrintDialogSeam {
public:
    // Returns true when the user confirmed; the printer carries the choices.
    using Handler = std::function<bool(QPrinter &printer, int pageCount, QWidget *parent)>;
    static bool exec(QPrinter &printer, int pageCount, QWidget *parent = nullptr);
    // An empty handler restores the real dialog.
    static void setHandler(Handler h);
};

}  // namespace report
