// Language dispatcher and translator: texts switch at once and on binding,
// data properties are refused, dialog texts follow.
#include "platform/ui/Application.h"
#include "platform/ui/DialogTexts.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/Translator.h"

#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Each addText gives one text per language, ordered as dispatcher.languages(): Portuguese,
// Spanish, English. An empty object name targets the form itself.
struct Fixture {
    Fixture()
    {
        form.setObjectName(QStringLiteral("F_Teste"));
        button = new QPushButton(QStringLiteral("&Sair"), &form);
        button->setObjectName(QStringLiteral("B_Sair"));
        translator.addText(QString(), "windowTitle", {"Relatorio", "Reporte", "Report"});
        translator.addText(QStringLiteral("B_Sair"), "text", {"&Sair", "&Salir", "E&xit"});
        translator.addText(QStringLiteral("B_Sair"), "toolTip", {"Fechar a janela", "Cierre la ventana", "Close the window"});
    }
    // Members initialise in declaration order, so app exists before form and the button are built.
    ui::Application &app = ui::Application::instance();  // before any widget
    QWidget form;
    QPushButton *button;
    ui::Translator translator{&form};
};

}  // namespace

// Language numbers start at 1, and a new dispatcher starts at 1. Binding a translator created
// while language 3 is active applies language 3 at once. Each later setActiveLanguage updates
// every bound text immediately.
TEST(Translator, FollowsTheDispatcherAtOnceAndOnBinding)
{
    ui::LangDispatcher dispatcher;
    EXPECT_EQ(dispatcher.activeLanguage(), 1);
    EXPECT_EQ(dispatcher.languages(), (QStringList{"Portuguese", "Spanish", "English"}));
    dispatcher.setActiveLanguage(3);

    Fixture f;  // created while language 3 is active
    f.translator.setDispatcher(&dispatcher);
    EXPECT_EQ(f.form.windowTitle(), QStringLiteral("Report"));
    EXPECT_EQ(f.button->text(), QStringLiteral("E&xit"));
    EXPECT_EQ(f.button->toolTip(), QStringLiteral("Close the window"));

    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(f.form.windowTitle(), QStringLiteral("Reporte"));
    EXPECT_EQ(f.button->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(f.button->toolTip(), QStringLiteral("Cierre la ventana"));

    dispatcher.setActiveLanguage(1);
    EXPECT_EQ(f.button->text(), QStringLiteral("&Sair"));
}

TEST(Translator, ALaterEntryReplacesTheEarlierOne)
{
    ui::LangDispatcher dispatcher;
    Fixture f;
    f.translator.setDispatcher(&dispatcher);
    // A second entry for the same object and property replaces the first and is applied at once in
    // the active language 1.
    f.translator.addText(QString(), "windowTitle", {"Demonstrativo", "Demostrativo", "Statement"});
    EXPECT_EQ(f.form.windowTitle(), QStringLiteral("Demonstrativo"));
    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(f.form.windowTitle(), QStringLiteral("Statement"));
}

TEST(Translator, PropertiesThatNameDataAreRefused)
{
    Fixture f;
    // Each listed property is refused with std::invalid_argument. The button's objectName is then
    // checked to confirm the refused text was not applied.
    for (const char *property : {"objectName", "sql", "fileName", "displayFormat", "inputMask"}) {
        SCOPED_TRACE(property);
        EXPECT_THROW(f.translator.addText(QStringLiteral("B_Sair"), property, {"a", "b", "c"}),
                     std::invalid_argument);
    }
    EXPECT_EQ(f.button->objectName(), QStringLiteral("B_Sair"));
}

TEST(Translator, DialogTextsFollowTheLanguage)
{
    ui::LangDispatcher dispatcher;
    Fixture f;
    ui::DialogTexts spanish = ui::DialogTexts::english();
    // The copy of the English texts differs only in the Warning caption, so the check tells which
    // language's set is current.
    spanish.captions[static_cast<size_t>(ui::MsgDlgType::Warning)] = QStringLiteral("Advertencia");
    f.translator.setDialogTexts(1, ui::DialogTexts::english());
    f.translator.setDialogTexts(2, spanish);
    f.translator.setDispatcher(&dispatcher);
    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(ui::DialogTexts::current().caption(ui::MsgDlgType::Warning), QStringLiteral("Advertencia"));
    dispatcher.setActiveLanguage(1);
    EXPECT_EQ(ui::DialogTexts::current().caption(ui::MsgDlgType::Warning), QStringLiteral("Warning"));
}

// Each value outside 1..3 (0, 4, -1) selects language 1. Setting 3 before each try shows that the
// 1 comes from the reset and not from an earlier value.
TEST(LangDispatcher, ANumberOutsideTheLanguagesSelectsLanguageOne)
{
    ui::LangDispatcher dispatcher;
    dispatcher.setActiveLanguage(3);
    for (int bad : {0, 4, -1}) {
        dispatcher.setActiveLanguage(3);
        dispatcher.setActiveLanguage(bad);
        EXPECT_EQ(dispatcher.activeLanguage(), 1) << bad;
    }
}
