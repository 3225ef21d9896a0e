// Every test program starts here: a headless application, virtual time and
// the Russian number format, so that pauses cost nothing and separators are
// the ones the users see.

#include "support/TestEnv.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new test::Environment);
    return RUN_ALL_TESTS();
}
