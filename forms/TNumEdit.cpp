// TNumEdit: key pipeline, focus handling and the unfocused painting.
#include "forms/TNumEdit.h"

#include "platform/db/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Beep.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <optional>

namespace {

QChar decimalSeparator() { return db::FormatSettings::global().decimalSeparator; }

// The character a key press types, as the edit sees it: Backspace is 8,
// Ctrl+letter is the control code (Ctrl+C 3, Ctrl+V 22, Ctrl+X 24).  Keys
// that type nothing (arrows, Delete, Enter, Tab, Escape) give nothing and
// keep their native meaning.
std::optional<QChar> typedCharacter(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace)
        return QChar(8);
    const auto mods = event->modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        if (event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
            return QChar(event->key() - Qt::Key_A + 1);
        return std::nullopt;
    }
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7f)
        return text.at(0);
    return std::nullopt;
}

// Inserts the thousands separator into the integer part of a fixed text.
QString groupThousands(const QString &fixed)
{
    const QChar sep = db::FormatSettings::global().thousandSeparator;
    qsizetype end = fixed.indexOf(decimalSeparator());
    if (end < 0)
        end = fixed.size();
    const qsizetype begin = fixed.startsWith(QLatin1Char('-')) ? 1 : 0;
    QString out = fixed;
    for (qsizetype i = end - 3; i > begin; i -= 3)
        out.insert(i, sep);
    return out;
}

Qt::Alignment qtAlignment(TAlignment a)
{
    switch (a) {
    case TAlignment::taLeftJustify: return Qt::AlignLeft | Qt::AlignVCenter;
    case TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    }
    return Qt::AlignRight | Qt::AlignVCenter;
}

// Focus that moves because another window became active (a dialog, a
// popup) is not the user leaving or entering the control.
bool isWindowSwitch(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(qtAlignment(FAlignment));
}

void TNumEdit::setAlignment(TAlignment a)
{
    FAlignment = a;
    QLineEdit::setAlignment(qtAlignment(a));
    if (hasFocus())
        selectAll();
}

void TNumEdit::setDecimals(uint8_t d)
{
    const double v = Value();
    FDecimals = d;
    setValue(v);
}

void TNumEdit::setShowSeparator(bool on)
{
    FShowSeparator = on;
    update();
}

double TNumEdit::Value() const
{
    if (!objectName().isEmpty() && text() == objectName())
        return 0;
    return ParseText(text());
}

void TNumEdit::setValue(double v)
{
    setText(fixedText(v));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::fixedText(double v) const { return db::formatFixed(v, FDecimals); }

double TNumEdit::ParseText(const QString &text)
{
    const QChar sep = decimalSeparator();
    QString acc = QStringLiteral("0");
    bool hasSeparator = false;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            acc += c;
        } else if (c == sep && !hasSeparator) {
            acc += c;
            hasSeparator = true;
        }
    }
    double v = db::parseFloat(acc).value_or(0);
    if (acc != QLatin1String("0") && text.indexOf(QLatin1Char('-')) == 0)
        v = -v;
    return v == 0 ? 0.0 : v;  // never "-0"
}

bool TNumEdit::ValidateRange()
{
    if (FMaxValue == 0 && FMinValue == 0)
        return true;
    const double v = Value();
    if (FMinValue <= v && v <= FMaxValue)
        return true;
    if (OnOutOfRange) {
        NotifyEvent handler = OnOutOfRange;
        ui::Application::guard(this, [&]() { handler(this); });
    } else {
        ui::beep();
    }
    selectAll();
    setFocus();
    return false;
}

QString TNumEdit::paintedText() const
{
    const QString fixed = fixedText(Value());
    return FShowSeparator ? groupThousands(fixed) : fixed;
}

bool TNumEdit::wholeTextSelected() const { return selectedText().size() == text().size(); }

void TNumEdit::reject(QChar &key)
{
    ui::beep();
    key = QChar();
}

void TNumEdit::FilterKey(QChar &key)
{
    if (key == QLatin1Char(',') || key == QLatin1Char('.'))
        key = decimalSeparator();
    const char16_t c = key.unicode();
    const bool accepted = c == 3 || c == 8 || c == 22 || c == 24 || c == u',' || c == u'-' || c == u'.' ||
                          (c >= u'0' && c <= u'9');
    if (!accepted) {
        reject(key);
        return;
    }
    // Nothing may be typed in front of the minus sign.
    if (Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != QLatin1Char('-')) {
        reject(key);
        return;
    }
    if (key == decimalSeparator() && FDecimals == 0)
        reject(key);
}

void TNumEdit::ToggleSign(QChar &key)
{
    if (wholeTextSelected())
        return;  // the minus replaces the selection like any character
    const int caret = cursorPosition();
    const QString before = text();
    const double v = Value();
    QString after = before;
    if (v > 0)
        after.prepend(QLatin1Char('-'));
    else if (v < 0)
        after.remove(0, 1);
    if (after != before) {
        setText(after);
        setCursorPosition(std::max<int>(0, caret + static_cast<int>(after.size() - before.size())));
    }
    key = QChar();
}

void TNumEdit::HandleDecimalKey(QChar &key)
{
    const QString t = text();
    const bool whole = wholeTextSelected();
    const auto sep = t.indexOf(decimalSeparator());
    if (sep >= 0 && !whole) {
        setCursorPosition(static_cast<int>(sep) + 1);
        key = QChar();
        return;
    }
    const int caret = cursorPosition();
    if (!whole && caret + FDecimals < t.size()) {
        // Only Decimals digits may end up behind the new separator.
        setText(t.left(caret + FDecimals));
        setCursorPosition(caret);
    }
}

void TNumEdit::LimitDecimals(QChar &key)
{
    const char16_t c = key.unicode();
    if (c == 8 || c == 3 || c == 22 || c == 24)
        return;  // Backspace deletes, the clipboard keys act as they say
    const QString t = text();
    const auto sepPos = t.indexOf(decimalSeparator()) + 1;  // 1-based, 0 = none
    const auto len = t.size();
    const int caret = cursorPosition();
    if (sepPos == 0 || caret < sepPos || len - sepPos < FDecimals || hasSelectedText())
        return;
    if (caret < len) {
        // The typed digit takes the place of the last decimal.
        setText(t.left(len - 1));
        setCursorPosition(caret);
    } else {
        reject(key);
    }
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyDown) {
        // A handler that raised has ended the key's handling, as one that
        // set the key to 0 has.
        KeyDownEvent handler = OnKeyDown;
        int key = event->key();
        bool completed = false;
        ui::Application::guard(this, [&]() {
            handler(this, key, event->modifiers());
            completed = true;
        });
        if (!completed || key == 0) {
            event->accept();
            return;
        }
    }
    const std::optional<QChar> typed = isReadOnly() ? std::nullopt : typedCharacter(event);
    if (!typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    QChar key = *typed;
    if (OnKeyPress) {
        // A handler that raised has ended the key's handling: the key is
        // dropped, as it would be had the handler cancelled it.
        KeyPressEvent handler = OnKeyPress;
        bool completed = false;
        ui::Application::guard(this, [&]() {
            handler(this, key);
            completed = true;
        });
        if (!completed)
            return;
    }
    if (!key.isNull())
        FilterKey(key);
    if (key == QLatin1Char('-'))
        ToggleSign(key);
    if (!key.isNull() && key == decimalSeparator())
        HandleDecimalKey(key);
    if (!key.isNull())
        LimitDecimals(key);

    switch (key.unicode()) {
    case 0: break;
    case 3: copy(); break;
    case 8: backspace(); break;
    case 22: paste(); break;
    case 24: cut(); break;
    default:
        if (fitsAfterTyping(key))
            insert(QString(key));
        break;
    }
}

QRect TNumEdit::textArea() const
{
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this).marginsRemoved(textMargins());
    return r.adjusted(2, 0, -2, 0);  // QLineEdit's own horizontal text margin
}

bool TNumEdit::fitsAfterTyping(QChar key) const
{
    QString after = text();
    if (hasSelectedText())
        after.replace(selectionStart(), selectedText().size(), key);
    else
        after.insert(cursorPosition(), key);
    return fontMetrics().horizontalAdvance(after) <= textArea().width();
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    entered_ = true;
    if (isWindowSwitch(event->reason()))
        return;
    focusedByClick_ = event->reason() == Qt::MouseFocusReason;
    setText(fixedText(Value()));
    if (OnEnter) {
        NotifyEvent handler = OnEnter;
        ui::Application::guard(this, [&]() { handler(this); });
    }
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (isWindowSwitch(event->reason()))
        return;
    // When a control that is being left takes the focus back, the control
    // the focus was moving to is told it lost a focus it never received;
    // it was not entered, so it is not left either.
    if (!entered_)
        return;
    entered_ = false;
    if (!ValidateRange())
        return;
    update();
    if (OnExit) {
        NotifyEvent handler = OnExit;
        ui::Application::guard(this, [&]() { handler(this); });
    }
}

void TNumEdit::mousePressEvent(QMouseEvent *event)
{
    // Qt focuses the control before delivering the press; the click that
    // brought the focus selects everything, later clicks place the caret.
    const bool firstClick = focusedByClick_;
    focusedByClick_ = false;
    QLineEdit::mousePressEvent(event);
    if (firstClick)
        selectAll();
}

void TNumEdit::paintEvent(QPaintEvent *event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    const QRect r = textArea();
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setFont(font());
    p.setClipRect(r);
    p.drawText(r, static_cast<int>(qtAlignment(FAlignment)), paintedText());
}
