// Every test program starts here: a headless application, virtual time and
// the Russian number format, so that pauses cost nothing and separators are
// the ones the users see.

#include "app/InputGate.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As in the program: input made while the window was blocked is dropped.
    InstallInputGate(app);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new test::Environment);
    testing::UnitTest::GetInstance()->listeners().Append(new test::FreshStart);
    return RUN_ALL_TESTS();
}
