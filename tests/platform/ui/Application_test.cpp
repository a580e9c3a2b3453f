// The application object's guard, the dialog seam and the cursor helper,
// driven through real widgets on the offscreen platform.
#include "platform/ui/Application.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/Form.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Each test runs with the dialog seam answered by a recorder: every request is pushed onto
// requests and answered with answer, so no dialog is shown. TearDown removes the responder and any
// exception handler so that neither leaks into the next test.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::Application::instance();
        ui::DialogSeam::setResponder([this](const ui::DialogRequest &r) {
            requests.push_back(r);
            return answer;
        });
    }
    void TearDown() override
    {
        ui::DialogSeam::clearResponder();
        ui::Application::instance().clearExceptionHandler();
    }

    std::vector<ui::DialogRequest> requests;
    int answer = ui::mrOk;
};

}  // namespace

// The first click throws. The handler must get the button as sender and the exception's text. A
// second click still reaching onClick shows the failure left the button working. No dialog request
// is made because the handler took the error.
TEST_F(ApplicationTest, ClickHandlerErrorsReachTheHandlerAndTheButtonStaysUsable)
{
    QObject *seenSender = nullptr;
    QString seenText;
    ui::Application::instance().setExceptionHandler([&](QObject *sender, const std::exception &e) {
        seenSender = sender;
        seenText = QString::fromUtf8(e.what());
    });
    ui::SpeedButton button;
    int clicks = 0;
    button.onClick = [&](QObject *) {
        ++clicks;
        if (clicks == 1)
            throw std::runtime_error("tabela inexistente");
    };
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(seenSender, &button);
    EXPECT_EQ(seenText, QStringLiteral("tabela inexistente"));
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(requests.empty());
}

TEST_F(ApplicationTest, SilentAbortIsDroppedWithoutAWord)
{
    int handled = 0;
    ui::Application::instance().setExceptionHandler([&](QObject *, const std::exception &) { ++handled; });
    // ui::abort() is dropped both with a handler (handled stays 0) and without one (no platform
    // box is asked for).
    ui::Application::guard(nullptr, []() { ui::abort(); });
    EXPECT_EQ(handled, 0);
    ui::Application::instance().clearExceptionHandler();
    ui::Application::guard(nullptr, []() { ui::abort(); });
    EXPECT_TRUE(requests.empty());
}

TEST_F(ApplicationTest, WithoutAHandlerThePlatformBoxShowsTheError)
{
    // With no handler, guard sends the error to the seam as a single PlatformError request
    // carrying its text and the Error icon.
    ui::Application::guard(nullptr, []() { throw std::runtime_error("falha de teste"); });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, ui::DialogRequest::Kind::PlatformError);
    EXPECT_EQ(requests[0].text, QStringLiteral("falha de teste"));
    EXPECT_EQ(requests[0].icon, ui::BoxIcon::Error);
}

TEST_F(ApplicationTest, AFailingHandlerStillLetsTheUserSeeTheOriginalError)
{
    ui::Application::instance().setExceptionHandler(
        [](QObject *, const std::exception &) { throw std::runtime_error("conexão perdida"); });
    // The handler's own exception must not replace what the user sees: the one request carries
    // "erro original".
    ui::Application::guard(nullptr, []() { throw std::runtime_error("erro original"); });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, QStringLiteral("erro original"));
}

TEST_F(ApplicationTest, SomethingThatIsNoExceptionIsShownByThePlatform)
{
    int handled = 0;
    ui::Application::instance().setExceptionHandler([&](QObject *, const std::exception &) { ++handled; });
    // 42 is no std::exception, so the handler, which takes only std::exception, is not called. The
    // platform box still shows it.
    ui::Application::guard(nullptr, []() { throw 42; });
    EXPECT_EQ(handled, 0);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, ui::DialogRequest::Kind::PlatformError);
}

TEST_F(ApplicationTest, ClosingTheLastFormNeverEndsTheHostLoop)
{
    // The owner window exists but stays hidden. So the form becomes the only visible window.
    QWidget *owner = ui::Application::instance().ownerWindow();
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(owner->isVisible());
    ui::Form form;
    form.show();
    // The form is the only visible window; closing it must leave the loop
    // running until the host itself ends it (with 7 here, not 0).
    QTimer::singleShot(0, &form, [&form]() { form.close(); });
    // The 0 ms timer closes the form first. exec returning 7 shows the loop was still running at
    // 50 ms, when the host itself ended it.
    QTimer::singleShot(50, []() { QCoreApplication::exit(7); });
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ApplicationTest, HourglassIsRestoredWhenAnErrorLeavesTheScope)
{
    bool hourglassDuring = false;
    ui::Application::instance().setExceptionHandler([](QObject *, const std::exception &) {});
    ui::Application::guard(nullptr, [&]() {
        // The hourglass's destructor runs as the exception unwinds out of the lambda. After guard,
        // no override cursor is left and active() is false.
        ui::HourglassCursor hourglass;
        hourglassDuring = QApplication::overrideCursor() &&
                          QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        throw std::runtime_error("falha");
    });
    EXPECT_TRUE(hourglassDuring);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(ui::HourglassCursor::active());
}

TEST_F(ApplicationTest, MessageDialogsAndBoxesGoThroughTheSeam)
{
    // The recorder returns whatever answer holds at the call, so each call's result is the value
    // set just before it. The captions and button texts checked below come from the dialog type
    // and the buttons asked for: "Confirm" with "&Yes"/"&No", and "OK" for the box.
    answer = ui::mrNo;
    EXPECT_EQ(ui::messageDlg(QStringLiteral("Confirma?"), ui::MsgDlgType::Confirmation,
                             {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}),
              ui::mrNo);
    answer = ui::mrOk;
    EXPECT_EQ(ui::messageBox(QStringLiteral("Código inválido"), QStringLiteral("Atenção"), ui::BoxIcon::Warning),
              ui::mrOk);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, ui::DialogRequest::Kind::MessageDialog);
    EXPECT_EQ(requests[0].caption, QStringLiteral("Confirm"));
    EXPECT_EQ(requests[0].buttonTexts, (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));
    EXPECT_EQ(requests[1].kind, ui::DialogRequest::Kind::MessageBox);
    EXPECT_EQ(requests[1].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(requests[1].text, QStringLiteral("Código inválido"));
    EXPECT_EQ(requests[1].icon, ui::BoxIcon::Warning);
    EXPECT_EQ(requests[1].buttonTexts, QStringList{QStringLiteral("OK")});
}

namespace {
// FormShow counts each call and then throws, so the test can see that it ran once and where its
// error went.
class ShowCountingForm : public ui::Form {
public:
    int shows = 0;

protected:
    void FormShow() override
    {
        ++shows;
        throw std::runtime_error("erro no show");
    }
};
}  // namespace

TEST_F(ApplicationTest, ModalFormIsShownToTheResponderAndItsShowHandlerIsGuarded)
{
    QStringList errors;
    ui::Application::instance().setExceptionHandler(
        [&](QObject *, const std::exception &e) { errors << QString::fromUtf8(e.what()); });
    ShowCountingForm form;
    form.setWindowTitle(QStringLiteral("Formulário"));
    bool visibleWhileAnswering = false;
    // This responder replaces the fixture's, so requests stays empty in this test. It records
    // whether the form was visible while the modal request was being answered.
    ui::DialogSeam::setResponder([&](const ui::DialogRequest &r) {
        visibleWhileAnswering = r.form && r.form->isVisible();
        EXPECT_EQ(r.kind, ui::DialogRequest::Kind::Form);
        EXPECT_EQ(r.caption, QStringLiteral("Formulário"));
        return ui::mrCancel;
    });
    // showModal returns the responder's answer. The FormShow error went to the handler once,
    // without ending the modal call.
    EXPECT_EQ(ui::showModal(form), ui::mrCancel);
    EXPECT_TRUE(visibleWhileAnswering);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.shows, 1);
    EXPECT_EQ(errors, QStringList{QStringLiteral("erro no show")});
}
