// Base of the engine tests: a fresh database of the engine under test, one
// open handle to it, and the connection "Data_Base" attached to that handle,
// as the library finds it after the host has handed its connection over.
#pragma once

#include "platform/db/Connection.h"
#include "tests/platform/db/CommaDecimal.h"
#include "tests/support/EngineName.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

class DbEngineTest : public ::testing::TestWithParam<testsupport::Engine> {
protected:
    void SetUp() override
    {
        database_ = std::make_unique<testsupport::TestDatabase>(GetParam());
        handle_ = database_->open();
        connection_ = std::make_unique<db::Connection>(QStringLiteral("Data_Base"));
        connection_->setHandle(handle_.get());
    }

    void exec(const QString &sql) { handle_->driver().executeScript(sql); }
    bool onPostgres() const { return GetParam() == testsupport::Engine::Postgres; }
    QString blobType() const { return onPostgres() ? QStringLiteral("bytea") : QStringLiteral("blob"); }

    CommaDecimal formats_;
    std::unique_ptr<testsupport::TestDatabase> database_;
    std::unique_ptr<db::Handle> handle_;
    std::unique_ptr<db::Connection> connection_;
};
