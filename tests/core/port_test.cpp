/*
 * Drives a port node wired to a simulated line and bus, and checks what its settings do to the
 * line and what a Modbus exchange brings back. Settings go through the port's setters and are read
 * back from the line, since that is where baud rate, frame format and timeouts take effect.
 * Exchanges need the line opened first, and the tests that make them call ApplySettings after
 * opening it.
 */
#include "core/nodes/prPort.h"
#include "sim/SimBus.h"
#include "sim/SimLine.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

class PortNode : public test::Test {
protected:
    // The order of these members matters: the line is built on the bus, and the port is given a
    // pointer to the line. Members are destroyed in reverse, so the port goes first.
    sim::Bus bus;
    sim::SimLine line{bus};
    TprPort port;

    void SetUp() override
    {
        test::Test::SetUp();
        // The line is attached but left closed; a test that wants an answer opens it itself.
        port.SetComPort(&line);
        port.SetPortName(QStringLiteral("/dev/ttyS0"));
    }
};

TEST_F(PortNode, CharacterTime)
{
    // A character is a start bit, the data bits, the parity bit if there is one, and the stop
    // bits. 8-N-2 and 8-E-1 both make 11 bits, and 11 / 9600 s is 1.1458 ms. One and a half stop
    // bits count as two here. 8-N-1 makes 10 bits, so 10 / 115200 s is 0.0868 ms.
    EXPECT_NEAR(CharTimeMs(9600, 8, LineParity::None, LineStopBits::Two), 1.1458, 1e-4);
    EXPECT_NEAR(CharTimeMs(9600, 8, LineParity::Even, LineStopBits::One), 1.1458, 1e-4);
    EXPECT_NEAR(CharTimeMs(9600, 8, LineParity::None, LineStopBits::OneAndHalf), 1.1458, 1e-4);
    EXPECT_NEAR(CharTimeMs(115200, 8, LineParity::None, LineStopBits::One), 0.0868, 1e-4);
}

TEST_F(PortNode, TimeoutsAutomaticAndFixed)
{
    // clang-format off
    const struct { const char* baud; const char* parity; int timeout; LineTimeouts expected; } cases[] = {
        {"9600", "8-N-2 (Нет)", 0, {0, 2, 68, 2, 200}},
        {"1200", "8-N-2 (Нет)", 0, {0, 10, 196, 10, 200}},
        {"115200", "8-N-1", 0, {0, 1, 51, 1, 200}},
        {"9600", "8-E-1 (Четность)", 65000, {0, 0, 65000, 2, 200}},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The baud rate goes first because SetBaud alone leaves the timeouts as they were; the
        // setters after it bring them up to date. With a fixed timeout of 65000 the per-byte part
        // of the read is 0, so the wait does not grow with the length of the reply.
        port.SetBaud(QString::fromUtf8(c.baud));
        port.SetParity(QString::fromUtf8(c.parity));
        port.SetTimeout(c.timeout);
        EXPECT_EQ(line.timeouts(), c.expected) << c.baud << " " << c.parity;
    }
    // At 1200 baud, 8-N-2, a 7-byte read waits at most 7 × 10 + 196 ms.
    port.SetBaud(QStringLiteral("1200"));
    port.SetParity(QStringLiteral("8-N-2 (Нет)"));
    port.SetTimeout(0);
    EXPECT_EQ(line.readTimeoutMs(7), 266);
}

TEST_F(PortNode, BaudAloneDoesNotRecomputeTimeouts)
{
    port.ApplySettings();
    const LineTimeouts before = line.timeouts();
    port.SetBaud(QStringLiteral("1200"));
    // The new rate reaches the line at once, while the timeouts still belong to the old one until
    // ApplySettings runs.
    EXPECT_EQ(line.baudRate(), 1200);
    EXPECT_EQ(line.timeouts(), before);
    port.ApplySettings();
    EXPECT_EQ(line.timeouts().ReadTotalConstant, 196);
}

TEST_F(PortNode, FrameFormats)
{
    // clang-format off
    const struct { quint8 protocol; const char* parity; LineParity p; LineStopBits s; } cases[] = {
        {spModbus, "8-O-1 (Нечетность)", LineParity::Odd, LineStopBits::One},
        {spModbus, "8-E-1 (Четность)", LineParity::Even, LineStopBits::One},
        {spModbus, "8-N-1", LineParity::None, LineStopBits::One},
        {spModbus, "8-N-2 (Нет)", LineParity::None, LineStopBits::Two},
        {spModbus, "что-то иное", LineParity::None, LineStopBits::Two},
    };
    // clang-format on
    for (const auto& c : cases) {
        port.SetProtocol(c.protocol);
        port.SetParity(QString::fromUtf8(c.parity));
        // A text that matches no known format falls back to no parity and two stop bits, as the
        // last row shows.
        EXPECT_EQ(line.parity(), c.p) << c.parity;
        EXPECT_EQ(line.stopBits(), c.s) << c.parity;
        EXPECT_EQ(line.dataBits(), 8);
        EXPECT_TRUE(line.parityCheck());
    }
}

TEST_F(PortNode, KelvoKeepsTheStopBitsTheLineLastHad)
{
    // A fresh line has one stop bit until a Modbus setting says otherwise.
    port.SetProtocol(spKelvo);
    port.SetParity(QStringLiteral("8-N-2 (Нет)"));
    EXPECT_EQ(line.stopBits(), LineStopBits::One);

    port.SetProtocol(spModbus);
    port.ApplySettings();
    // The 8-N-2 given while the other protocol was set is remembered, and takes effect once Modbus
    // is back and the settings are applied.
    EXPECT_EQ(line.stopBits(), LineStopBits::Two);
    port.SetProtocol(spKelvo);
    port.SetParity(QStringLiteral("8-N-1"));
    EXPECT_EQ(line.stopBits(), LineStopBits::Two);

    // Back to Modbus with 8-N-2: two stop bits again.
    port.SetProtocol(spModbus);
    port.SetParity(QStringLiteral("8-N-1"));
    EXPECT_EQ(line.stopBits(), LineStopBits::One);
    port.SetParity(QStringLiteral("8-N-2 (Нет)"));
    EXPECT_EQ(line.stopBits(), LineStopBits::Two);
}

TEST_F(PortNode, AClosedPortReceivesNothingAndFailsNothing)
{
    int failures = 0;
    line.setFailureHandler([&](LineFailure, const QString&) { ++failures; });
    bus.add(1, sim::Protocol::Modbus).setModbus(sim::Table::Input, 0, rtUINT, 0x6E);
    TModbusFrame request;
    const std::uint8_t bytes[] = {1, 4, 0, 0, 0, 1, 0x31, 0xCA};
    std::copy(std::begin(bytes), std::end(bytes), request.Frame);
    request.Length = 8;
    request.Expected = 7;
    TModbusFrame reply;
    // A stale length, to show that a failed exchange resets it to 0.
    reply.Length = 99;
    EXPECT_EQ(port.ModbusTransact(request, reply), 0);
    EXPECT_EQ(reply.Length, 0);
    EXPECT_TRUE(bus.traffic.isEmpty());
    EXPECT_EQ(failures, 0);

    line.open();
    port.ApplySettings();
    EXPECT_EQ(port.ModbusTransact(request, reply), 7);
    // Address 1, function 4, two data bytes, value 0x006E. The reply's last two bytes are its
    // checksum and are not compared.
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(reply.Frame), 5), QByteArray::fromHex("010402006E"));
}

TEST_F(PortNode, TransactReadsNoMoreThanExpected)
{
    line.open();
    port.ApplySettings();
    bus.add(1, sim::Protocol::Modbus).setModbus(sim::Table::Input, 0, rtUINT, 0x6E);
    TModbusFrame request;
    const std::uint8_t bytes[] = {1, 4, 0, 0, 0, 1, 0x31, 0xCA};
    std::copy(std::begin(bytes), std::end(bytes), request.Frame);
    request.Length = 8;
    request.Expected = 4;
    TModbusFrame reply;
    EXPECT_EQ(port.ModbusTransact(request, reply), 4);
    // The fifth byte of the full reply would be 0x6E, so a zero here shows that reading stopped
    // after four.
    EXPECT_EQ(reply.Frame[4], 0);
    request.Expected = 100000; // a hostile record never overruns the reply
    EXPECT_EQ(port.ModbusTransact(request, reply), 7);
}
