// The platform's form: a QDialog with creation, show and key-press
// handlers in the places the forms expect them.
//
// - FormCreate runs once the whole object is constructed: create forms
//   through Form::create<T>(...), which calls it (a constructor cannot
//   reach the most derived class's handlers).
// - FormShow runs whenever the form is shown, under the guard.
// - With key preview on, FormKeyPress sees every key typed into any control
//   of the form before the control does; setting the key to null swallows it.
// - Enter and Escape have no meaning of their own in a form (QDialog's
//   default button and reject are off); forms bind them explicitly.
// - A form with a fixed border cannot be resized by the user, yet the
//   program still sets its size (setFormSize, setFormHeight): a form that
//   shows or hides a panel grows or shrinks by the panel's height.
#pragma once

#include <QDialog>

#include <utility>

namespace ui {

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget *parent = nullptr);

    template <typename T, typename... A>
    static T *create(A &&...args)
    {
        T *form = new T(std::forward<A>(args)...);
        form->afterConstruction();
        return form;
    }

    void afterConstruction();

    // Centre the form on the screen each time it is shown.
    void setScreenCentered(bool on) { screenCentered_ = on; }

    // Single fixed border: the user cannot resize the form.  Off by default.
    void setFixedBorder(bool on);
    bool fixedBorder() const { return fixedBorder_; }
    // The form's size in pixels (the client area; the platform draws the
    // frame around it).  With a fixed border this is the size the user
    // cannot change; QWidget::resize would be held at the old one.
    void setFormSize(const QSize &size);
    void setFormHeight(int height) { setFormSize(QSize(width(), height)); }

    void setKeyPreview(bool on);
    bool keyPreview() const { return keyPreview_; }

    // The control that has the focus inside this form, or nullptr.
    QWidget *activeControl() const;
    // Takes the focus away from every control (the active control becomes
    // none), so that the control that had it runs its exit handling now.
    void clearActiveControl();

protected:
    virtual void FormCreate() {}
    virtual void FormShow() {}
    // key: the character typed (13 for Enter); set it to QChar() to swallow.
    virtual void FormKeyPress(QObject *sender, QChar &key);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPreview_ = false;
    bool screenCentered_ = false;
    bool fixedBorder_ = false;
};

}  // namespace ui
