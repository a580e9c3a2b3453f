// TNumEdit: the single-line edit in which the forms take numbers (codes,
// rates, page numbers).
//
// The value is never stored apart from the text: Value() parses the text
// each time.  While focused the control shows the raw text being typed;
// unfocused it paints the value formatted (thousands grouped when
// ShowSeparator is on).  Typed characters pass a filter (digits, signs,
// separators, Backspace and the clipboard keys), the minus key toggles the
// sign wherever the caret is, the decimal key jumps to the existing
// separator, and a full decimal part keeps its width while digits are typed
// into it.  The edit does not scroll sideways: typing stops once the text
// fills the visible width.  With a range set (MinValue/MaxValue not both 0) the control
// refuses to lose the focus while its value lies outside it.
//
// Separators come from the process-wide number format (db::FormatSettings).
// Backspace and the clipboard keys are never subject to the decimal-width
// rule: Backspace in a full decimal part deletes the digit before the caret,
// as a user expects.
#pragma once

#include <QLineEdit>

#include <cstdint>
#include <functional>

enum class TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    using NotifyEvent = std::function<void(QObject *sender)>;
    using KeyPressEvent = std::function<void(QObject *sender, QChar &key)>;
    // key: the platform's key code (Qt::Key_F3, ...); setting it to 0 ends
    // the key's handling, so the control does nothing with it.
    using KeyDownEvent = std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers shift)>;

    explicit TNumEdit(QWidget *parent = nullptr);

    TAlignment Alignment() const { return FAlignment; }
    void setAlignment(TAlignment a);
    uint8_t Decimals() const { return FDecimals; }
    void setDecimals(uint8_t d);
    double MaxValue() const { return FMaxValue; }
    void setMaxValue(double v) { FMaxValue = v; }
    double MinValue() const { return FMinValue; }
    void setMinValue(double v) { FMinValue = v; }
    bool ShowSeparator() const { return FShowSeparator; }
    void setShowSeparator(bool on);

    // 0 when the text is the component name, else ParseText(text()).
    double Value() const;
    // Fixed-point text with Decimals decimals, no grouping; selects all
    // when focused.
    void setValue(double v);

    // The digits and the first decimal separator of the text, in order; a
    // leading minus makes the result negative.  Anything else is ignored.
    static double ParseText(const QString &text);

    // True when the range is off (both ends 0) or holds the value; otherwise
    // OnOutOfRange (or a beep), select all, focus back, false.
    bool ValidateRange();

    // What the control paints while it is not focused.
    QString paintedText() const;

    NotifyEvent OnOutOfRange;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    // Sees every key pressed in the control first, also keys that type
    // nothing (F3, arrows) and keys pressed while the control is read-only.
    KeyDownEvent OnKeyDown;
    // Sees each typed character first; may change it or set it to null.
    KeyPressEvent OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void FilterKey(QChar &key);
    void ToggleSign(QChar &key);
    void HandleDecimalKey(QChar &key);
    void LimitDecimals(QChar &key);
    void reject(QChar &key);
    bool wholeTextSelected() const;
    QString fixedText(double v) const;
    // The edit does not scroll sideways: typing stops once the text fills
    // the visible width.
    bool fitsAfterTyping(QChar key) const;
    QRect textArea() const;

    TAlignment FAlignment = TAlignment::taRightJustify;
    uint8_t FDecimals = 2;
    double FMaxValue = 0;
    double FMinValue = 0;
    bool FShowSeparator = true;
    bool focusedByClick_ = false;
    bool entered_ = false;  // between a focus-in and the focus-out that leaves
};
