// TF_Erro: the two paths of Translate, the dialog and its clipboard text.
#include "errors/TF_Erro.h"

#include "errors/StandbyConflict.h"
#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/MessageDialogs.h"

#include <QPainter>
#include <QStyle>

#include <memory>

// Global pointer to the one dialog; no code in this file reads or assigns it.
TF_Erro *F_Erro = nullptr;

namespace {

const QString crlf = QStringLiteral("\r\n");
const QColor navy(0, 0, 128);

// Runs a SELECT only for what the called database function does: the result set is opened and
// closed without reading a row. An error from open reaches the caller, which is how the callers
// below tell a failed call.
void runHostCall(const QString &sql)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.setSqlText(sql);
    q.open();
    q.close();
}

// For statements that return no rows, such as the DELETE below, so execSQL is used instead of
// open.
void execute(const QString &sql)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.setSqlText(sql);
    q.execSQL();
}

// Turns a captured exception back into text for the technical message: a std::exception gives its
// what() read as UTF-8, and anything else gives a fixed placeholder. The pointer must be non-null,
// because rethrowing a null exception_ptr is undefined; the one caller checks this first.
QString textOf(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Exceção de tipo desconhecido");
    }
}

}  // namespace

TF_Erro::TF_Erro(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The child geometries below are absolute pixels inside this fixed size: the OK button ends at
    // x 459, 20 pixels short of the 479 width.
    setFixedSize(479, 208);
    setScreenCentered(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(24, 36, 53, 57);
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Image2->setAlignment(Qt::AlignCenter);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(100, 36, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette memoPal = Memo1->palette();
    memoPal.setColor(QPalette::Text, navy);
    memoPal.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memoPal);
    // A custom policy turns off the edit's own context menu, so the request connected below can
    // pop up PopupMenu1 in its place.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = new ui::SpeedButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setGeometry(379, 162, 80, 28);
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    QPalette buttonPal = SpeedButton1->palette();
    buttonPal.setColor(QPalette::ButtonText, navy);
    SpeedButton1->setPalette(buttonPal);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->onClick = [this](QObject *sender) { SpeedButton1Click(sender); };

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Fechar1 is also added to the form with a window-wide shortcut, so Return or Enter closes the
    // dialog from any child, the memo included, without the menu being open.
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    Fechar1->setShortcutContext(Qt::WindowShortcut);
    addAction(Fechar1);
    ui::connectGuarded(Copiarinformaestcnicas1, &QAction::triggered, this,
                       [this]() { Copiarinformaestcnicas1Click(Copiarinformaestcnicas1); });
    // Fechar1 reuses the OK handler; the sender it passes is ignored there.
    ui::connectGuarded(Fechar1, &QAction::triggered, this, [this]() { SpeedButton1Click(Fechar1); });
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });
    Memo1->setFocus();
}

void TF_Erro::paintEvent(QPaintEvent *event)
{
    // The dialog has no frame of its own: a navy border and a title strip
    // stand in for the background artwork.
    ui::Form::paintEvent(event);
    // The painter draws after the base paint, so the strip and border sit on top of the white
    // background. A 2-pixel pen on a rectangle inset by 1 keeps the whole border inside the
    // widget.
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), 24), QColor(0, 0, 128));
    p.setPen(QPen(navy, 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

void TF_Erro::Translate(QObject *, const std::exception &E)
{
    // The branches are tried in order, so an error matched by canceladoPelaReplica is never
    // checked for CTB_ONLINE. The CTB_ONLINE test is case-sensitive.
    const QString message = QString::fromUtf8(E.what());
    if (canceladoPelaReplica(E))
        showTranslated(message, mensagemCanceladoPelaReplica());
    else if (message.contains(QStringLiteral("CTB_ONLINE")))
        showAccountingInconsistencies(message);
    else
        showMessage(message);
}

void TF_Erro::showAccountingInconsistencies(const QString &message)
{
    // If recording fails, the listing is not created and no reset runs; the raw message is shown
    // with the database error.
    try {
        runHostCall(QStringLiteral("SELECT grava_inconsistencia() FROM dual"));
    } catch (const std::exception &e) {
        showUntranslated(message, QString::fromUtf8(e.what()));
        return;
    }

    // Keeps only the first error: one from the listing wins over one from the reset. The reset
    // still runs after a listing error.
    std::exception_ptr failure;
    try {
        // The unique_ptr releases the listing when this block ends, whether showModal returns or
        // something throws. The close and open pair runs the query again so it sees the rows just
        // recorded, and refresh makes the grid count them again.
        std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> listing(
            ui::Form::create<TF_ProcessarContabilizacaoInconsistencia>(ui::Application::instance().ownerWindow()));
        listing->Q_Inconsistencia->close();
        listing->Q_Inconsistencia->open();
        listing->cxGrid1->refresh();
        // With no rows nothing is shown at all for this error, neither the listing nor the dialog,
        // unless the reset fails.
        if (!listing->Q_Inconsistencia->isEmpty())
            ui::showModal(*listing);
    } catch (...) {
        failure = std::current_exception();
    }
    // Each listing shows only the inconsistencies of the error at hand, so
    // the reset runs whatever happened to the listing.
    try {
        runHostCall(QStringLiteral("SELECT zera_inconsistencia() FROM dual"));
        // If the host call throws, the DELETE is skipped.
        execute(QStringLiteral("DELETE FROM inconsistencia_contabilizacao"));
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    // On success the listing is all the user sees; this dialog is shown only when something here
    // failed.
    if (failure)
        showUntranslated(message, textOf(failure));
}

void TF_Erro::showMessage(const QString &message)
{
    QString shown;
    try {
        db::Query q(QStringLiteral("Data_Base"));
        // The raw text is bound as parameter 1, and the shown text is the mensagem column of the
        // first row.
        q.setSqlText(QStringLiteral("select mensagem_erro(:1) mensagem from dual"));
        q.paramByName(QStringLiteral("1")).setText(message);
        q.open();
        shown = q.fieldByName(QStringLiteral("mensagem")).asString();
    } catch (const std::exception &e) {
        showUntranslated(message, QString::fromUtf8(e.what()));
        return;
    }
    showTranslated(message, shown);
}

void TF_Erro::showTranslated(const QString &message, const QString &shown)
{
    // Stored before anything is shown, so the copy action has it on either path.
    sMensagemTecnica = message;
    Memo1->setPlainText(shown);
    // Visible means this dialog is already running modally, so it is not opened a second time. Its
    // memo now holds the new text anyway.
    if (isVisible()) {
        // An error raised while this dialog is open: the platform's box.
        ui::showPlatformError(shown);
        return;
    }
    ui::showModal(*this);
}

void TF_Erro::showUntranslated(const QString &message, const QString &failure)
{
    // For raw text M and failure F the result is M, CR LF, CR LF, F, so a blank line separates
    // them when copied.
    sMensagemTecnica = message + crlf + crlf + failure;
    Memo1->setPlainText(message);
    if (isVisible()) {
        ui::showPlatformError(message);
        return;
    }
    ui::showModal(*this);
}

// Ends the modal loop with mrOk; this is also how Fechar1 closes.
void TF_Erro::SpeedButton1Click(QObject *) { done(ui::mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(QObject *)
{
    QStringList lines;
    lines << QStringLiteral("****** Mensagem Exibida ******") << Memo1->toPlainText() << QString()
          << QStringLiteral("****** Mensagem Técnica ******") << sMensagemTecnica;
    // Every line ends with CR LF, the last one included.
    QString text;
    for (const QString &line : lines) {
        QString l = line;
        // CR LF is first collapsed to a bare newline so the second replace does not double it. For
        // example, "a\r\nb\nc" becomes "a\r\nb\r\nc".
        l.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), crlf);
        text += l + crlf;
    }
    ui::Clipboard::setText(text);
}
