// Base of the host database tests: a fresh database of the engine under
// test with the host schema created, one open connection, and helpers that
// run SQL whose parameters are written :1, :2... on either engine.
#pragma once

#include "hostdb/ConnectionSetup.h"
#include "hostdb/Schema.h"
#include "tests/support/EngineName.h"
#include "tests/support/TestDatabase.h"

#include "platform/db/Driver.h"
#include "platform/db/Session.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <memory>
#include <vector>

class HostDbTest : public ::testing::TestWithParam<testsupport::Engine> {
protected:
    void SetUp() override
    {
        hostdb::registerConnectionSetup();
        database_ = std::make_unique<testsupport::TestDatabase>(GetParam());
        handle_ = database_->open();
        hostdb::createSchema(driver());
    }

    db::Driver &driver() { return handle_->driver(); }
    bool onPostgres() const { return GetParam() == testsupport::Engine::Postgres; }
    void exec(const QString &sql) { exec(driver(), sql); }
    static void exec(db::Driver &d, const QString &sql) { d.executeScript(sql); }

    // First column of the first row (null when there is no row).
    db::Variant value(const QString &sql, const std::vector<db::Variant> &params = {}) { return value(driver(), sql, params); }
    static db::Variant value(db::Driver &d, const QString &sql, const std::vector<db::Variant> &params = {})
    {
        QString text = sql;
        // Highest numbers first, so that :1 does not eat the start of :10.
        for (int i = static_cast<int>(params.size()); i >= 1; --i)
            text.replace(QStringLiteral(":%1").arg(i), d.placeholder(i - 1));
        auto st = d.prepare(text);
        for (size_t i = 0; i < params.size(); ++i)
            st->bind(static_cast<int>(i), params[i]);
        st->execute();
        std::vector<db::Variant> row;
        if (!st->fetch(row) || row.empty())
            return db::Variant::null();
        return row[0];
    }
    int64_t count(const QString &sql) { return value(sql).toInt64(); }

    // The row count the planner's statistics give for `table` (0 without any).
    static int64_t plannerRows(db::Driver &d, testsupport::Engine engine, const QString &table)
    {
        const QString sql = engine == testsupport::Engine::Postgres
            ? QStringLiteral("SELECT CAST(reltuples AS BIGINT) FROM pg_class WHERE relname = :1")
            : QStringLiteral("SELECT CAST(stat AS INTEGER) FROM sqlite_stat1 WHERE tbl = :1 LIMIT 1");
        return value(d, sql, {db::Variant::fromUString(table)}).toInt64();
    }

    std::unique_ptr<testsupport::TestDatabase> database_;
    std::unique_ptr<db::Handle> handle_;
};
