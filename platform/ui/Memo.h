// A multi-line edit of plain text lines, as the forms use it for filters
// that take several values (one code per line).  Tab leaves the memo like
// any other control; Enter starts a new line.
//
// Lines() reads the text as a list of lines the way the forms count them:
// a final line break does not start an empty last line.  Besides the text,
// the memo offers the hooks the forms bind: OnKeyDown sees every key before
// the memo does (a form presses a lookup button on F3), OnExit runs when
// the user leaves the memo.  Both run under Application::guard.  Focus that
// moves only because another window became active (a dialog, a popup) is
// not leaving the memo.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

#include <functional>

namespace ui {

class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    using NotifyEvent = std::function<void(QObject *sender)>;
    // key: the platform's key code; setting it to 0 ends the key's handling.
    using KeyDownEvent = std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers shift)>;

    explicit Memo(QWidget *parent = nullptr);

    // The lines of the text; no text gives no lines.
    QStringList Lines() const;
    // Appends a line after the last one (the only one when the memo is empty).
    void addLine(const QString &line);
    void setLines(const QStringList &lines);
    // The whole text, lines joined by "\n".
    QString Text() const { return toPlainText(); }

    KeyDownEvent OnKeyDown;
    NotifyEvent OnExit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool entered_ = false;  // between a focus-in and the focus-out that leaves
};

}  // namespace ui
