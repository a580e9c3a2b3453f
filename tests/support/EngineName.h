// Names engine-parameterized tests after the engine, e.g.
// "Engines/QueryTest.OpensRows/PostgreSQL":
//   INSTANTIATE_TEST_SUITE_P(Engines, QueryTest,
//                            ::testing::ValuesIn(testsupport::engines()),
//                            testsupport::EngineName{});
#pragma once

#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace testsupport {

struct EngineName {
    std::string operator()(const ::testing::TestParamInfo<Engine> &info) const
    {
        return engineName(info.param).toStdString();
    }
};

// Lets failure messages say "GetParam() = PostgreSQL".
inline void PrintTo(Engine engine, std::ostream *os) { *os << engineName(engine).toStdString(); }

}  // namespace testsupport
