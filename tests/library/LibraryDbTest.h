// Base of the library's database tests: a fresh host database of the engine
// under test, one open handle, and the shared connection "Data_Base"
// attached to it, as the library works after DBSync.
#pragma once

#include "hostdb/ConnectionSetup.h"
#include "hostdb/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "tests/support/EngineName.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

class LibraryDbTest : public ::testing::TestWithParam<testsupport::Engine> {
protected:
    void SetUp() override
    {
        auto &formats = db::FormatSettings::global();
        formats.decimalSeparator = QLatin1Char(',');
        formats.thousandSeparator = QLatin1Char('.');
        formats.shortDateFormat = QStringLiteral("dd/mm/yyyy");
        hostdb::registerConnectionSetup();
        database_ = std::make_unique<testsupport::TestDatabase>(GetParam());
        handle_ = database_->open();
        hostdb::createSchema(handle_->driver());
        connection_ = std::make_unique<db::Connection>(QStringLiteral("Data_Base"));
        connection_->setHandle(handle_.get());
    }
    void TearDown() override
    {
        connection_.reset();
        handle_.reset();
        database_.reset();
    }

    // Runs SQL on the shared connection; `bind` sets its parameters.
    void exec(const QString &sql, const std::function<void(db::Query &)> &bind = {})
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.setSqlText(sql);
        if (bind)
            bind(q);
        q.execSQL();
    }
    // First column of the first row.
    db::Variant value(const QString &sql)
    {
        db::Query q(QStringLiteral("Data_Base"));
        q.setSqlText(sql);
        q.open();
        return q.eof() ? db::Variant::null() : q.field(0).value();
    }

    std::unique_ptr<testsupport::TestDatabase> database_;
    std::unique_ptr<db::Handle> handle_;
    std::unique_ptr<db::Connection> connection_;
};
