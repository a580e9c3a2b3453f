// The shared lookup dialogs live as long as the library: start-up creates
// them hidden under the application object, LibExit frees them and clears
// their variables.
#include "library/Biblioteca.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "platform/ui/Application.h"

#include <QPointer>

#include <gtest/gtest.h>

TEST(LookupLifetime, StartUpCreatesTheDialogsHiddenAndLibExitFreesThem)
{
    // InicializaBiblioteca creates all four dialogs, so the globals read on the next line only
    // hold widgets after this call.
    biblioteca::InicializaBiblioteca();
    // The QPointer copies outlive the globals: a QPointer turns null when its widget is deleted,
    // so the later loop can tell that LibExit destroyed each dialog and did not only clear the
    // variable.
    const QList<QPointer<QWidget>> dialogs{F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                                           F_PesquisaGlobal5Report};
    QWidget *owner = ui::Application::instance().ownerWindow();
    for (const QPointer<QWidget> &d : dialogs) {
        ASSERT_FALSE(d.isNull());
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->parent(), owner);
    }
    // The title ends with a blank, and the report dialog starts with DefaultOperator 3, the
    // default its parameters return to after each use.
    EXPECT_EQ(F_PesquisaGlobal5->windowTitle(), QStringLiteral("Pesquisa "));
    EXPECT_EQ(F_PesquisaGlobal5Report->parametrosPesquisa.DefaultOperator.toInt(), 3);

    biblioteca::LibExit();
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5Report, nullptr);
    for (const QPointer<QWidget> &d : dialogs)
        EXPECT_TRUE(d.isNull());
    // FinalizaBiblioteca runs after LibExit, with every dialog already gone.
    biblioteca::FinalizaBiblioteca();
}
