// The Qt serial line on a pseudo-terminal whose other end the test drives
// by hand: a read waits for what it asked for within the total time-out and
// no longer, hands over a short reply when time is up, and a purge drops
// what came before the request.

#include "core/link/QtSerialLine.h"
#include "core/platform/Platform.h"
#include "sim/SimPty.h"
#include "support/Frames.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

using test::hex;

class QtLineOnPty : public testing::Test {
protected:
    void SetUp() override
    {
        line.setPortName(pty.slavePath());
        line.setTimeouts({0, 0, kTimeoutMs, 0, 200});
        line.setFailureHandler([this](LineFailure kind, const QString&) {
            if (kind != LineFailure::Ignored)
                fatal.append(kind);
        });
        line.open();
    }

    void peerWrites(const QByteArray& bytes)
    {
        ASSERT_EQ(::write(pty.master(), bytes.constData(), size_t(bytes.size())), bytes.size());
    }

    QByteArray peerReads()
    {
        char buffer[64];
        const ssize_t n = ::read(pty.master(), buffer, sizeof buffer);
        return n > 0 ? QByteArray(buffer, n) : QByteArray();
    }

    struct Read {
        int count;
        QByteArray bytes;
        qint64 tookMs;
    };
    Read read(int count)
    {
        std::uint8_t buffer[64] = {};
        QElapsedTimer timer;
        timer.start();
        const int n = line.read(buffer, count);
        return {n, QByteArray(reinterpret_cast<const char*>(buffer), std::max(n, 0)), timer.elapsed()};
    }

    static constexpr int kTimeoutMs = 150;
    sim::Pty pty;
    QtSerialLine line;
    QList<LineFailure> fatal;
};

TEST_F(QtLineOnPty, WriteReachesThePeer)
{
    const std::uint8_t request[] = {0x01, 0x04, 0x00, 0x00, 0x00, 0x01, 0x31, 0xCA};
    EXPECT_EQ(line.write(request, 8), 8);
    EXPECT_EQ(peerReads(), hex("01 04 00 00 00 01 31 CA"));
    EXPECT_TRUE(fatal.isEmpty());
}

// The reply comes in two pieces; the read returns as soon as both are in.
TEST_F(QtLineOnPty, ReadCollectsPiecesUntilItHasAll)
{
    std::thread peer([this] {
        peerWrites(hex("01 04 02"));
        ::usleep(20000);
        peerWrites(hex("00 95 79 5F"));
    });
    const Read r = read(7);
    peer.join();
    EXPECT_EQ(r.count, 7);
    EXPECT_EQ(r.bytes, hex("01 04 02 00 95 79 5F"));
    EXPECT_LT(r.tookMs, kTimeoutMs);
    EXPECT_TRUE(fatal.isEmpty());
}

TEST_F(QtLineOnPty, ShortReplyEndsAtTheTimeout)
{
    peerWrites(hex("01 84 02"));
    const Read r = read(7);
    EXPECT_EQ(r.count, 3);
    EXPECT_GE(r.tookMs, kTimeoutMs - 5);
    EXPECT_LT(r.tookMs, kTimeoutMs + 1000);
    const Read none = read(7);
    EXPECT_EQ(none.count, 0);
    EXPECT_TRUE(fatal.isEmpty());
}

// A program the scheduler wakes late finds the read's time-out already past
// on its clock, while the reply came in time and waits in the system's
// buffer (a blocking port takes it in only when asked): it is the answer,
// not a missing one, whether it came whole or in part.
TEST_F(QtLineOnPty, AReplyAlreadyThereIsTakenByAProgramWokenLate)
{
    // Every look at the clock finds a second gone.
    class WokenLate : public platform::Clock {
    public:
        qint64 nowMs() const override { return ++looks_ * 1000; }
        void sleepMs(qint64) override {}

    private:
        mutable qint64 looks_ = 0;
    };
    platform::setClock(std::make_unique<WokenLate>());
    peerWrites(hex("01 04 02 00 95 79 5F"));
    ::usleep(20000);
    const Read whole = read(7);
    EXPECT_EQ(whole.count, 7);
    EXPECT_EQ(whole.bytes, hex("01 04 02 00 95 79 5F"));
    peerWrites(hex("01 84 02"));
    ::usleep(20000);
    EXPECT_EQ(read(7).bytes, hex("01 84 02"));
    EXPECT_TRUE(fatal.isEmpty());
}

// A read leaves bytes beyond what it asked for; the purge before the next
// request drops them, wherever they wait.
TEST_F(QtLineOnPty, PurgeDropsWhatCameBefore)
{
    peerWrites(hex("AA BB CC DD"));
    EXPECT_EQ(read(2).bytes, hex("AA BB"));
    peerWrites(hex("EE"));
    ::usleep(20000);
    line.purge();
    peerWrites(hex("11"));
    EXPECT_EQ(read(1).bytes, hex("11"));
    EXPECT_TRUE(fatal.isEmpty());
}

TEST_F(QtLineOnPty, RateAndStopBitsReachTheTerminal)
{
    line.setBaudRate(19200);
    line.setStopBits(LineStopBits::One);
    line.setParity(LineParity::Even); // a pseudo-terminal has none to give
    const sim::LineState state = pty.lineState();
    EXPECT_EQ(state.baud, 19200);
    EXPECT_EQ(state.stopBits, LineStopBits::One);
    EXPECT_EQ(state.parity, LineParity::None);
    EXPECT_TRUE(fatal.isEmpty());
}

} // namespace
