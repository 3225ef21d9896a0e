// The bus serving a pseudo-terminal, in-process: a host's request is
// answered after the instrument's delay, every frame is logged, and stop()
// from another thread ends the loop.

#include "sim/FrameText.h"
#include "sim/SimCrc.h"
#include "sim/SimServer.h"
#include "support/Frames.h"

#include <QElapsedTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace sim {
namespace {

using test::hex;

// The test thread plays the host on the slave end of the terminal while run() occupies a second
// thread. What both touch is guarded: the log by the mutex, the bus by bus.hold() in the tests
// that change it once serving has begun.
class ServerOnPty : public testing::Test {
protected:
    void SetUp() override
    {
        // Register 0 supplies the data bytes 00 95 in the reply the tests expect, 01 04 02 00 95
        // 79 5F.
        bus.add(1, Protocol::Modbus).input[0] = 0x0095;
        // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
        // process.
        host = ::open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        ASSERT_GE(host, 0);
        server = std::make_unique<PtyServer>(bus, pty, [this](const QString& line) {
            std::lock_guard lock(mutex);
            log << line;
        });
        thread = std::thread([this] { served = server->run(); });
    }

    void TearDown() override
    {
        // The order matters: join() waits for run() to return, so stop() has to come first. Tests
        // that have already stopped and joined pass here again, which is why the thread is checked
        // for being joinable.
        server->stop();
        if (thread.joinable())
            thread.join();
        ::close(host);
    }

    // What the host receives within the wait, and when the first byte came.
    QByteArray receive(int count, int waitMs, qint64* firstMs = nullptr)
    {
        QElapsedTimer timer;
        timer.start();
        QByteArray got;
        // A reply may arrive in pieces, so reading goes on until count bytes are there or the wait
        // is used up. Each read takes whatever is waiting, so the result can exceed count, and
        // surplus bytes then show up in the comparison.
        while (got.size() < count && timer.elapsed() < waitMs) {
            pollfd fd{host, POLLIN, 0};
            if (::poll(&fd, 1, int(waitMs - timer.elapsed())) <= 0)
                break;
            char buffer[64];
            const ssize_t n = ::read(host, buffer, sizeof buffer);
            if (n <= 0)
                break;
            if (got.isEmpty() && firstMs)
                *firstMs = timer.elapsed();
            got.append(buffer, n);
        }
        return got;
    }

    bool logged(const QString& line)
    {
        std::lock_guard lock(mutex);
        return log.contains(line);
    }

    void send(const QByteArray& bytes)
    {
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_EQ(::write(host, bytes.constData(), size_t(bytes.size())), bytes.size());
    }

    Bus bus;
    Pty pty;
    int host = -1;
    std::mutex mutex;
    QStringList log;
    // Declared after the bus and the terminal it is built on, so it is destroyed before them.
    std::unique_ptr<PtyServer> server;
    std::thread thread;
    // Written by the server thread without the mutex, so read it only after join().
    bool served = false;
};

TEST_F(ServerOnPty, AnswersAfterTheInstrumentsDelayAndLogs)
{
    {
        // The hold ends with this block, before the request is sent.
        const auto held = bus.hold();
        bus.find(1)->faults.delayMs = 60;
    }
    qint64 firstMs = -1;
    QElapsedTimer timer;
    timer.start();
    send(hex("01 04 00 00 00 01 31 CA"));
    EXPECT_EQ(shown(receive(7, 2000, &firstMs)), "01 04 02 00 95 79 5F");
    // The timer started before the request went out, so the delay of 60 ms lies wholly inside the
    // measured time. Only a lower bound is checked, so a slow machine does not fail the test.
    EXPECT_GE(timer.elapsed(), 60);
    std::lock_guard lock(mutex);
    EXPECT_EQ(log,
              (QStringList{QStringLiteral("-> 01 04 00 00 00 01 31 CA"), QStringLiteral("<- 01 04 02 00 95 79 5F")}));
}

TEST_F(ServerOnPty, GarbageEndsAtThePauseAndTheLineGoesOn)
{
    // The first three bytes of an eight-byte request, with nothing following.
    send(hex("01 04 00"));
    EXPECT_TRUE(receive(1, 3 * PtyServer::kShortestPauseMs).isEmpty());
    // The next request must not join the garbage: wait until the pause has ended it.
    QElapsedTimer timer;
    timer.start();
    // logged() takes and releases the mutex on every turn, so the server's log callback gets in
    // between. The limit of five seconds keeps a missing line from hanging the test.
    while (!logged(QStringLiteral("<- no reply")) && timer.elapsed() < 5000)
        ::usleep(1000);
    EXPECT_TRUE(logged(QStringLiteral("-> 01 04 00")));
    send(hex("01 04 00 00 00 01 31 CA"));
    EXPECT_EQ(shown(receive(7, 2000)), "01 04 02 00 95 79 5F");
}

// The served bus outlives a model that fails: the host gets the refusal,
// and the instruments answer on.
TEST_F(ServerOnPty, OutlivesAModelThatFails)
{
    QStringList told;
    {
        const auto held = bus.hold();
        // The sink is shared by all instruments and holds a reference to a local list, so it has
        // to be cleared before this test returns.
        Instrument::faultLog = [this, &told](const QString& line) {
            std::lock_guard lock(mutex);
            told << line;
        };
        Instrument& failing = bus.add(2, Protocol::Modbus);
        failing.input[0] = 0x00CF;
        failing.holding[277] = 0;
        // Register 277 is 0x0115, the 01 15 in the write request below, so that request reaches
        // this handler and throws.
        failing.onWrite = [](Instrument&, const WriteEvent&) { throw std::invalid_argument("OVERFLOW"); };
    }
    send(sealModbus(hex("02 10 01 15 00 01 02 00 01")));
    // The refusal carries the function code with its top bit set, 0x10 | 0x80 = 0x90, followed by
    // exception code 4.
    EXPECT_EQ(shown(receive(5, 2000)), shown(sealModbus(hex("02 90 04"))));
    send(hex("01 04 00 00 00 01 31 CA"));
    EXPECT_EQ(shown(receive(7, 2000)), "01 04 02 00 95 79 5F");
    // The instrument that failed is asked as well, and must still answer with its own register
    // value, 00 CF.
    send(sealModbus(hex("02 04 00 00 00 01")));
    EXPECT_EQ(shown(receive(7, 2000)), shown(sealModbus(hex("02 04 02 00 CF"))));
    // With the server thread joined, the sink can be cleared and the list read without the mutex.
    server->stop();
    thread.join();
    Instrument::faultLog = {};
    EXPECT_EQ(told, QStringList{
                        QStringLiteral("instrument 2 (no model on Modbus) refused a request it failed on: OVERFLOW")});
}

TEST_F(ServerOnPty, StopsWhenTold)
{
    server->stop();
    thread.join();
    EXPECT_TRUE(served);
}

} // namespace
} // namespace sim
