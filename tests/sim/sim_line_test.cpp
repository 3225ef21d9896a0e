// The in-process line: what a read returns and how much time it takes on
// the program's clock, and the failures it can be told to show.

#include "sim/FrameText.h"
#include "sim/SimLine.h"
#include "support/Frames.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using test::hex;

class SimLineTest : public test::Test {
protected:
    void SetUp() override
    {
        test::Test::SetUp();
        bus.add(1, Protocol::Modbus).input[0] = 0x006E; // answers 01 04 02 00 6E 38 DC
        line.setStopBits(LineStopBits::Two);
        line.setTimeouts({0, 10, 100, 0, 0}); // n bytes: n × 10 + 100 ms
        line.setFailureHandler([this](LineFailure kind, const QString&) { failures.append(kind); });
        line.open();
    }

    int send(const char* frame)
    {
        const QByteArray bytes = hex(frame);
        return line.write(reinterpret_cast<const std::uint8_t*>(bytes.constData()), int(bytes.size()));
    }

    // The bytes a read of count returned, and the time it took.
    struct Read {
        int result;
        std::string bytes;
        qint64 tookMs;
    };
    Read receive(int count)
    {
        std::uint8_t buffer[300] = {};
        const qint64 start = test::clock().nowMs();
        const int n = line.read(buffer, count);
        const QByteArray got(reinterpret_cast<const char*>(buffer), std::max(n, 0));
        return {n, got.isEmpty() ? std::string() : shown(got), test::clock().nowMs() - start};
    }

    Bus bus;
    SimLine line{bus};
    QList<LineFailure> failures;
};

constexpr const char* kRead = "01 04 00 00 00 01 31 CA";

TEST_F(SimLineTest, FullReplyTakesItsDelayAndItsCharacters)
{
    bus.find(1)->faults.delayMs = 20;
    ASSERT_EQ(send(kRead), 8);
    const Read r = receive(7);
    EXPECT_EQ(r.result, 7);
    EXPECT_EQ(r.bytes, "01 04 02 00 6E 38 DC");
    // 7 characters of 11 bits at 9600 baud: 8.02 ms, rounded up.
    EXPECT_EQ(r.tookMs, 20 + 9);
}

TEST_F(SimLineTest, ShortReplyWaitsTheWholeTimeOut)
{
    send(kRead);
    const Read r = receive(9);
    EXPECT_EQ(r.result, 7);
    EXPECT_EQ(r.bytes, "01 04 02 00 6E 38 DC");
    EXPECT_EQ(r.tookMs, 9 * 10 + 100);
}

TEST_F(SimLineTest, MissingOrLateReplyTimesOutEmpty)
{
    send("02 04 00 00 00 01 31 F9");
    EXPECT_EQ(receive(7).result, 0);

    bus.find(1)->faults.delayMs = 171;
    send(kRead);
    const Read late = receive(7);
    EXPECT_EQ(late.result, 0);
    EXPECT_EQ(late.tookMs, 7 * 10 + 100);
}

TEST_F(SimLineTest, UnreadBytesWaitForTheNextReadOrAPurge)
{
    send(kRead);
    EXPECT_EQ(receive(3).bytes, "01 04 02");
    EXPECT_EQ(receive(4).bytes, "00 6E 38 DC");

    send(kRead);
    receive(3);
    line.purge();
    EXPECT_EQ(receive(4).result, 0);
}

// A purge drops what has come in; a reply still on its way arrives after
// it and is read as if it answered the next request, as on a real line.
// Waiting for the line to stay quiet takes it in and drops it.
TEST_F(SimLineTest, ALateReplyOutlivesAPurgeButNotAQuietWait)
{
    bus.find(1)->faults.delayMs = 200;
    send(kRead);
    EXPECT_EQ(receive(7).result, 0); // gives up at 170 ms
    line.purge();
    EXPECT_EQ(receive(7).bytes, "01 04 02 00 6E 38 DC");

    send(kRead);
    EXPECT_EQ(receive(7).result, 0);
    const qint64 start = test::clock().nowMs();
    line.waitQuiet(50);
    // The reply comes in 30 ms later and takes 9 ms; then 50 quiet ones.
    EXPECT_EQ(test::clock().nowMs() - start, 30 + 9 + 50);
    EXPECT_EQ(receive(7).result, 0);

    // A quiet line costs exactly the window; one that never goes quiet is
    // given up on.
    const qint64 quiet = test::clock().nowMs();
    line.waitQuiet(50);
    EXPECT_EQ(test::clock().nowMs() - quiet, 50);
    bus.find(1)->faults.delayMs = 20;
    for (int i = 0; i < 30; ++i)
        send(kRead);
    const qint64 busy = test::clock().nowMs();
    line.waitQuiet(50);
    EXPECT_EQ(test::clock().nowMs() - busy, 50 * SerialLine::kQuietWindowsAtMost);
}

// A page switch closes the port and opens it again at once: a reply still
// on its way comes in after that, as on a real line; what had come in is
// gone with the port's buffer, and another port is another line.
TEST_F(SimLineTest, ALateReplyOutlivesClosingAndOpeningTheSamePort)
{
    line.setPortName(QStringLiteral("ttyS1"));
    bus.find(1)->faults.delayMs = 200;
    send(kRead);
    EXPECT_EQ(receive(7).result, 0);
    line.close();
    line.open();
    EXPECT_EQ(receive(7).bytes, "01 04 02 00 6E 38 DC");

    bus.find(1)->faults.delayMs = 0;
    send(kRead);
    test::clock().sleepMs(50);
    line.close();
    line.open();
    EXPECT_EQ(receive(7).result, 0);

    bus.find(1)->faults.delayMs = 200;
    send(kRead);
    line.close();
    line.setPortName(QStringLiteral("ttyS2"));
    line.open();
    EXPECT_EQ(receive(7).result, 0);
    test::clock().sleepMs(300);
    EXPECT_EQ(receive(7).result, 0);
}

TEST_F(SimLineTest, TheBusSeesTheLineSettings)
{
    line.setParity(LineParity::Even);
    send(kRead);
    EXPECT_EQ(receive(7).result, 0);
    EXPECT_EQ(bus.traffic.size(), 1);
}

TEST_F(SimLineTest, ClosedLineMovesNothingAndReportsNothing)
{
    line.close();
    EXPECT_EQ(send(kRead), -1);
    EXPECT_EQ(receive(7).result, -1);
    EXPECT_TRUE(bus.traffic.isEmpty());
    EXPECT_TRUE(failures.isEmpty());

    line.openFails = true;
    EXPECT_THROW(line.open(), ComPortError);
    EXPECT_FALSE(line.isOpen());
}

TEST_F(SimLineTest, BrokenLineReportsEveryCallAfterTheGoodOnes)
{
    line.failWriteAfter = 1;
    line.failReadAfter = 1;
    EXPECT_EQ(send(kRead), 8);
    EXPECT_EQ(receive(7).result, 7);

    EXPECT_EQ(send(kRead), 0);
    EXPECT_EQ(receive(7).result, 0);
    EXPECT_EQ(send(kRead), 0);
    EXPECT_EQ(failures, (QList<LineFailure>{LineFailure::Write, LineFailure::Read, LineFailure::Write}));
    EXPECT_EQ(bus.traffic.size(), 1);
    EXPECT_EQ(line.writes, 1);
    EXPECT_EQ(line.reads, 1);
}

TEST_F(SimLineTest, DtrSettingsAreLoggedWithTheirTime)
{
    test::clock().advance(50);
    line.setDtr(false);
    test::clock().advance(100);
    line.setDtr(true);
    ASSERT_EQ(line.dtrLog.size(), 2);
    EXPECT_EQ(line.dtrLog[0].atMs, 50);
    EXPECT_FALSE(line.dtrLog[0].on);
    EXPECT_EQ(line.dtrLog[1].atMs, 150);
    EXPECT_TRUE(line.dtrLog[1].on);
    EXPECT_TRUE(line.dtr());
}

} // namespace
} // namespace sim
