// Every test program starts here: a headless application, virtual time and
// the Russian number format, so that pauses cost nothing and separators are
// the ones the users see.

#include "app/InputGate.h"
#include "sim/FrameText.h"
#include "sim/SimBus.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// With TELVANE_TRACES set, every bus a test made leaves its traffic there,
// a file per test, so that two builds' wire traces can be compared.
void keepTraces()
{
    const QString dir = qEnvironmentVariable("TELVANE_TRACES");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    sim::Bus::traceSink = [dir](const QList<QByteArray>& traffic) {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        const QString name = test ? QString::fromStdString(std::string(test->test_suite_name()) + "." + test->name())
                                  : QStringLiteral("outside-tests");
        QString file = name;
        file.replace(QLatin1Char('/'), QLatin1Char('_'));
        QFile out(QDir(dir).filePath(file + QStringLiteral(".trace")));
        if (!out.open(QIODevice::Append))
            return;
        for (const QByteArray& request : traffic)
            out.write(QByteArray::fromStdString(sim::shown(request)) + '\n');
        out.write("--\n");
    };
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As in the program: input made while the window was blocked is dropped.
    InstallInputGate(app);
    testing::InitGoogleTest(&argc, argv);
    keepTraces();
    testing::AddGlobalTestEnvironment(new test::Environment);
    testing::UnitTest::GetInstance()->listeners().Append(new test::FreshStart);
    return RUN_ALL_TESTS();
}
