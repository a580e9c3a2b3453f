// Runs the report engine tests inside a QApplication: measuring text and
// painting pages need one.  The separators are set to the Brazilian ones the
// expected texts are written with.
#include "platform/db/FormatSettings.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    db::FormatSettings::global().decimalSeparator = QLatin1Char(',');
    db::FormatSettings::global().thousandSeparator = QLatin1Char('.');
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
