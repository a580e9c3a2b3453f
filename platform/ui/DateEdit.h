// A date edit with masked input: the text is always "dd/mm/yyyy", with a
// blank in every position not typed yet, so the empty edit reads
// "  /  /    ".  Typing digits overwrites the mask from the caret on and
// steps over the slashes (entering by Tab puts the caret at the start);
// nothing but digits can be typed.
//
// Text() is what the forms read and check (a typed date, a partly typed
// one, or the empty mask); date() is the day the text stands for, none
// when it is not a valid date.  Optional buttons inside the edit clear it
// or put today's date in it; "today" is the clock the form names (the
// database server's, for the report forms), the local date by default.
// OnExit runs when the user leaves the edit; OnChange when the user has
// changed the text: on leaving it after typing, or by a button.  Setting
// the date from the program runs neither.  Both run under
// Application::guard.
#pragma once

#include <QDate>
#include <QLineEdit>

#include <functional>
#include <optional>

class QAction;

namespace ui {

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    using NotifyEvent = std::function<void(QObject *sender)>;

    enum Button { NoButtons = 0, ClearButton = 1, TodayButton = 2 };
    Q_DECLARE_FLAGS(Buttons, Button)

    // The text of an edit with nothing typed in it.
    static const QString &emptyText();

    explicit DateEdit(QWidget *parent = nullptr);

    QString Text() const { return displayText(); }
    // The day the text stands for; none for the empty mask, a partly typed
    // date or one that does not exist (31/02/2024).
    std::optional<QDate> date() const;
    // An invalid date empties the edit.
    void setDate(const QDate &date);
    void clearDate() { setDate(QDate()); }

    void setButtons(Buttons buttons);
    Buttons buttons() const { return buttons_; }
    // The buttons, as actions inside the edit; null when not shown.
    QAction *clearAction() const { return clearAction_; }
    QAction *todayAction() const { return todayAction_; }

    // The clock of the today button.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    NotifyEvent OnExit;
    NotifyEvent OnChange;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void run(const NotifyEvent &event);

    bool entered_ = false;  // between a focus-in and the focus-out that leaves
    QString textOnEntry_;
    Buttons buttons_ = NoButtons;
    QAction *clearAction_ = nullptr;
    QAction *todayAction_ = nullptr;
};

}  // namespace ui

Q_DECLARE_OPERATORS_FOR_FLAGS(ui::DateEdit::Buttons)
