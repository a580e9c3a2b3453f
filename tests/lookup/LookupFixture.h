// The fixture of the lookup tests: the host database on one engine with six
// warehouses, the shared connection "Data_Base", an exception handler that
// records what reaches it, and a dialog seam that runs the test's user
// actions while a lookup is shown and records every message.
//
//   code  nome                    ativo
//   1     Central                 1
//   2     D'Ávila Norte           1
//   3     depósito sul            0
//   4     Centro Leste            1
//   5     (null)                  1
//   6     Almoxarifado CENTRAL    0
#pragma once

#include "tests/support/EngineName.h"
#include "tests/support/HostConnection.h"

#include "forms/DBGrid.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogSeam.h"

#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class LookupFixture : public ::testing::TestWithParam<testsupport::Engine> {
protected:
    void SetUp() override
    {
        ui::Application::instance();
        host_ = std::make_unique<testsupport::HostConnection>(GetParam());
        exec(QStringLiteral("INSERT INTO almoxarifado (codigo_almoxarifado, nome, ativo) VALUES "
                            "(1, 'Central', 1), (2, 'D''Ávila Norte', 1), (3, 'depósito sul', 0), "
                            "(4, 'Centro Leste', 1), (5, NULL, 1), (6, 'Almoxarifado CENTRAL', 0)"));
        ui::Application::instance().setExceptionHandler(
            [this](QObject *, const std::exception &e) { errors.push_back(QString::fromUtf8(e.what())); });
        ui::DialogSeam::setResponder([this](const ui::DialogRequest &r) {
            if (r.kind != ui::DialogRequest::Kind::Form) {
                messages.push_back(r.text);
                return ui::mrOk;
            }
            if (userActions)
                userActions();
            return ui::mrCancel;  // whatever the user left open is cancelled
        });
    }
    void TearDown() override
    {
        ui::DialogSeam::clearResponder();
        ui::Application::instance().clearExceptionHandler();
        EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
        host_.reset();
    }

    void exec(const QString &sql)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.setSqlText(sql);
        q.execSQL();
    }

    // Types text into the widget key by key; letters outside ASCII have no
    // key code of their own and arrive as text, as a keyboard layout sends them.
    static void typeText(QWidget *widget, const QString &text)
    {
        for (QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(widget, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // The texts of one grid column, top to bottom, as the grid shows them.
    static QStringList column(const DBGrid *grid, const QString &fieldName)
    {
        const QAbstractItemModel *model = grid->view()->model();
        int c = 0;
        while (c < model->columnCount() && grid->column(c).fieldName != fieldName)
            ++c;
        QStringList texts;
        for (int r = 0; r < model->rowCount(); ++r)
            texts << model->data(model->index(r, c)).toString();
        return texts;
    }
    // The titles of the grid columns the user sees.
    static QStringList visibleTitles(const DBGrid *grid)
    {
        const QAbstractItemModel *model = grid->view()->model();
        QStringList titles;
        for (int c = 0; c < model->columnCount(); ++c)
            if (!grid->view()->isColumnHidden(c))
                titles << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return titles;
    }

    std::function<void()> userActions;
    std::vector<QString> messages;
    std::vector<QString> errors;

private:
    std::unique_ptr<testsupport::HostConnection> host_;
};
