// Which input made while the window was blocked is stale once it answers
// again: exchanges and pauses started by the user's own action, not a poll's,
// and a long operation's only once it has ended.

#include "core/nodes/prPort.h"
#include "core/platform/InputTimes.h"
#include "sim/SimBus.h"
#include "sim/SimLine.h"
#include "support/TestEnv.h"

#include <functional>
#include <gtest/gtest.h>

class InputTimes : public test::Test {
public:
    sim::Bus bus;
    sim::SimLine line{bus};
    TprPort port;
    // The window system's clock, some way ahead of the program's.
    quint64 ahead = 7'000'000;
    // The stamp of input made one millisecond before the first pause ended.
    quint64 made = 0;

    quint64 screenNow() const { return ahead + quint64(test::clock().nowMs()); }

    void SetUp() override
    {
        test::Test::SetUp();
        port.SetComPort(&line);
        line.open();
        port.ApplySettings();
        // The window system's clock is learned from live input.
        ASSERT_FALSE(platform::StaleInput(screenNow()));
        test::clock().onSleep = [this](qint64 ms) {
            if (!made && ms > 0)
                made = screenNow() - 1;
        };
    }
    void silentExchange(bool kelvo)
    {
        if (kelvo) {
            TKelvoFrame request, reply;
            request.Length = 5;
            request.Expected = 7;
            port.KelvoTransact(request, reply);
        } else {
            TModbusFrame request, reply;
            request.Length = 8;
            request.Expected = 7;
            port.ModbusTransact(request, reply);
        }
    }
};

TEST_F(InputTimes, InputMadeWhileBlockedIsStaleUnlessAPollBlocked)
{
    const struct {
        const char* what;
        std::function<void(InputTimes&)> run;
        bool stale;
    } cases[] = {
        {"a pause", [](InputTimes&) { platform::sleepMs(500); }, true},
        {"a Modbus exchange", [](InputTimes& t) { t.silentExchange(false); }, true},
        {"a Kelvo exchange", [](InputTimes& t) { t.silentExchange(true); }, true},
        {"a poll's exchange",
         [](InputTimes& t) {
             const platform::Polling polling;
             t.silentExchange(false);
             platform::sleepMs(10);
         },
         false},
    };
    for (const auto& c : cases) {
        made = 0;
        c.run(*this);
        ASSERT_NE(made, 0u) << c.what;
        EXPECT_EQ(platform::StaleInput(made), c.stale) << c.what;
        // Input made once the window answers again acts, and so does input
        // the window system gave no time.
        EXPECT_FALSE(platform::StaleInput(screenNow())) << c.what;
        EXPECT_FALSE(platform::StaleInput(0)) << c.what;
    }
}

// A long operation takes input made during its steps at the next step; what
// is still queued when it has ended is stale.
TEST_F(InputTimes, ALongOperationTakesInputUntilItEnds)
{
    {
        const platform::Yielding operation;
        platform::sleepMs(30);
        EXPECT_FALSE(platform::StaleInput(made));
        made = 0;
        platform::sleepMs(30);
    }
    EXPECT_TRUE(platform::StaleInput(made));
    EXPECT_FALSE(platform::StaleInput(screenNow()));
}

// The window system's 32-bit milliseconds wrap: input after the wrap acts,
// and input made during a later pause is stale again.
TEST_F(InputTimes, TheWindowSystemClockMayWrap)
{
    constexpr quint64 kWrap = quint64(1) << 32;
    ahead = kWrap - 5000;
    platform::sleepMs(1000);
    EXPECT_FALSE(platform::StaleInput(screenNow()));
    platform::sleepMs(6000);
    ahead -= kWrap;
    EXPECT_FALSE(platform::StaleInput(screenNow()));
    made = 0;
    platform::sleepMs(1000);
    EXPECT_TRUE(platform::StaleInput(made));
}
