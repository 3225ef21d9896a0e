// telvane-sim as a user runs it: its help, its complaints about bad
// options, the bus file, the convenience link and a clean exit on SIGTERM.

#include "e2e/E2eLine.h"
#include "sim/SimProcess.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace e2e {
namespace {

// Runs the simulator binary as a child process in two ways. The SimProgram tests start it through
// runToEnd, which waits for the process to exit and hands back its exit code and both output
// streams for comparison with the expected text. The SimFromFile test keeps a simulator running
// instead and reads from it through the LineTest fixture's port and model, then stops it and
// checks what is left on disk. Tests that need a bus file write and close it in a temporary
// directory before the process starts.
const QString kSim = QStringLiteral(TELVANE_SIM_PATH);

struct Outcome {
    // -1 stands for a run that did not finish. The tests expect 0 or 2, so a hang cannot pass as a
    // result.
    int exitCode;
    QString output;
    QString errors;
};

Outcome runToEnd(const QStringList& arguments)
{
    QProcess p;
    p.start(kSim, arguments);
    if (!p.waitForFinished(10000)) {
        p.kill();
        // Waits again after the kill so that the child has ended before the QProcess goes out of
        // scope.
        p.waitForFinished();
        return {-1, {}, {}};
    }
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

TEST(SimProgram, HelpNamesEveryOption)
{
    const Outcome run = runToEnd({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    // Kept by hand: an option added to the program is checked here only once it is listed.
    for (const char* option :
         {"--device", "--holding", "--input", "--kelvo", "--delay", "--bus", "--link-file", "--verbose"})
        EXPECT_TRUE(run.output.contains(QLatin1String(option))) << option;
}

TEST(SimProgram, RefusesWhatItCannotBuild)
{
    // Each row must fail for its own reason, so rows about values and delays first declare a
    // device that is accepted; the "1:0:uint=5" row omits it, and that is its error. The row of
    // 100,000 nines expects two cuts: the quoted option spends part of its shown length on
    // "1:0:float=", so fewer nines fit there than in the quoted value.
    const struct {
        QStringList arguments;
        const char* complaint;
    } cases[] = {
        {{QStringLiteral("--device"), QStringLiteral("1:profibus:149")}, "neither modbus nor kelvo"},
        {{QStringLiteral("--device"), QStringLiteral("300:modbus:149")}, "address"},
        {{QStringLiteral("--device"), QStringLiteral("1:modbus:149:9600:8X1")}, "frame format"},
        {{QStringLiteral("--holding"), QStringLiteral("1:0:uint=5")}, "no Modbus device at address 1"},
        {{QStringLiteral("--device"), QStringLiteral("1:modbus:1"), QStringLiteral("--holding"),
          QStringLiteral("1:0:asciiz=x")},
         "needs its size"},
        {{QStringLiteral("--device"), QStringLiteral("1:kelvo:1"), QStringLiteral("--kelvo"),
          QStringLiteral("1:1:1:uint=1.5")},
         "not a number"},
        {{QStringLiteral("--bus"), QStringLiteral("/nonexistent/bus.txt")}, "/nonexistent/bus.txt"},
        {{QStringLiteral("--device"), QStringLiteral("1:modbus:1"), QStringLiteral("--delay"), QStringLiteral("9:100")},
         "no device at address 9"},
        {{QStringLiteral("--device"), QStringLiteral("1:modbus:1"), QStringLiteral("--delay"), QStringLiteral("1:-5")},
         "delay \"-5\""},
        {{QStringLiteral("--device"), QStringLiteral("1:modbus:1"), QStringLiteral("--delay"), QStringLiteral("1")},
         "ADDRESS:MILLISECONDS"},
        {{QStringLiteral("--frobnicate")}, "frobnicate"},
        {{QStringLiteral("--device"), QStringLiteral("1:modbus:1"), QStringLiteral("--holding"),
          QStringLiteral("1:0:ubyte=300")},
         "--holding \"1:0:ubyte=300\": ubyte value \"300\" is not a number from 0 to 255"},
        {{QStringLiteral("--device"), QStringLiteral("1:kelvo:1"), QStringLiteral("--kelvo"),
          QStringLiteral("1:1:1:bool=-7")},
         "--kelvo \"1:1:1:bool=-7\": bool value \"-7\" is not a number from 0 to 1"},
        {{QStringLiteral("--device"), QStringLiteral("1:modbus:1"), QStringLiteral("--holding"),
          QStringLiteral("1:0:float=") + QString(100'000, u'9') + QStringLiteral("x")},
         "--holding \"1:0:float=999999999999999999999999999999…\": float value "
         "\"9999999999999999999999999999999999999999…\" is not a number"},
        {{QStringLiteral("--") + QString(100'000, u'z')},
         "unknown option \"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz…\""},
    };
    for (const auto& c : cases) {
        const Outcome run = runToEnd(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.complaint;
        // Only the first 500 characters go into the failure text, in case the program does echo a
        // huge argument.
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.complaint))) << run.errors.left(500).toStdString();
        // One line, however long the input was.
        EXPECT_EQ(run.errors.count(QLatin1Char('\n')), 1) << c.complaint;
        EXPECT_LT(run.errors.size(), 300) << c.complaint;
        EXPECT_TRUE(run.output.isEmpty());
    }
}

// The message names the file and the line; what the line held is shown
// escaped, nothing after a NUL is lost, and a huge line is not echoed.
TEST(SimProgram, BusFileErrorsNameTheLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bus.txt"));
    const struct {
        QByteArray content;
        const char* complaint;
    } cases[] = {
        {"# comment\n1:modbus:149\n\nholding 1:0:float=abc\n", ":4: float value \"abc\" is not a number"},
        {QByteArray("1:modbus:149\nholding 1:0:float=ab\0cd\n", 37), ":2: float value \"ab\\0cd\" is not a number"},
        {"1:kelvo:149\nkelvo 1:1:1:bool=-7\n", ":2: bool value \"-7\" is not a number from 0 to 1"},
        {"1:modbus:149\nholding 1:0:float=" + QByteArray(10'000'000, '1') + "\n",
         ":2: the line is longer than 65536 bytes"},
    };
    for (const auto& c : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        // Closing flushes the content to disk before the simulator reads it.
        f.close();
        const Outcome run = runToEnd({QStringLiteral("--bus"), path});
        EXPECT_EQ(run.exitCode, 2) << c.complaint;
        const QString expected = QStringLiteral("telvane-sim: ") + path + QString::fromUtf8(c.complaint) + u'\n';
        // The whole text is compared, not a part of it, so a second complaint would fail too.
        EXPECT_EQ(run.errors.left(1000).toStdString(), expected.toStdString());
    }
}

// Starts no simulator, unlike SimOverPty: the process needs a bus file that the test has yet to
// write.
class SimFromFile : public LineTest {};

// The file declares the bus; the link points at the terminal while the
// simulator runs, and SIGTERM ends it cleanly, link and all.
TEST_F(SimFromFile, ServesTheFileBusAndLeavesNothingBehind)
{
    QTemporaryDir dir;
    const QString busFile = dir.filePath(QStringLiteral("bus.txt"));
    const QString link = dir.filePath(QStringLiteral("ttySIM"));
    QFile f(busFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Covers both ways to declare a device, with and without the word "device", and blanks around
    // an entry: the name is expected back without the outer ones but with those inside.
    f.write("# two instruments\n"
            "device 3:modbus:203\n"
            "holding 3:6:float=7.25\n"
            "  holding 3:12:asciiz16=Name with spaces  \n"
            "4:kelvo:110\n"
            "kelvo 4:1:4:float=-0.5\n");
    f.close();
    sim::SimProcess sim(kSim, {QStringLiteral("--bus"), busFile, QStringLiteral("--link-file"), link});
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), sim.portPath());

    openOn(link, spModbus, 3);
    EXPECT_EQ(read("DEVICETYPE"), QStringLiteral("200")); // 203 is told in the second read
    EXPECT_EQ(read("SETPOINT"), QStringLiteral("7,25"));
    EXPECT_EQ(read("NAME"), QStringLiteral("Name with spaces"));
    // The same open line moves to the second instrument. SETPOINT now comes from the Kelvo entry
    // 4:1:4, where Modbus took it from holding register 6.
    port.SetProtocol(spKelvo);
    model.SetAddress(4);
    EXPECT_EQ(read("DEVICETYPE"), QStringLiteral("110"));
    EXPECT_EQ(read("SETPOINT"), QStringLiteral("-0,5"));
    // Closed before the simulator stops, so that its exit does not meet an open line.
    line.close();

    EXPECT_EQ(sim.terminate(), 0);
    // Asks for the link itself: exists() follows a link, so it would also be false for one left
    // dangling.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

} // namespace
} // namespace e2e
