// Print dialog behind a seam; see PrintDialogSeam.h.
#include "platform/report/PrintDialogSeam.h"

#include <QPrintDialog>
#include <QPrinter>

namespace report {

namespace {
PrintDialogSeam::Handler &handler()
{
    static PrintDialogSeam::Handler h;
    return h;
}
}  // namespace

void PrintDialogSeam::setHandler(Handler h) { handler() = std::move(h); }

bool PrintDialogSeam::exec(QPrinter &printer, int pageCount, QWidget *parent)
{
    if (handler())
        return handler()(printer, pageCount, parent);
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // Before a production the page count is not known yet.
    dialog.setMinMax(1, pageCount > 0 ? pageCount : 9999);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace report
