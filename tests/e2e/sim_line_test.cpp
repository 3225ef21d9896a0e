// The program against telvane-sim over a pseudo-terminal: the real Qt
// serial line, the port node and a model, reading and writing every kind
// of register on both protocols.

#include "e2e/E2eLine.h"
#include "sim/SimProcess.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// clang-format off
const QStringList kBus = {
    QStringLiteral("--device"), QStringLiteral("1:modbus:149"),
    QStringLiteral("--holding"), QStringLiteral("1:1:bool=1"),
    QStringLiteral("--holding"), QStringLiteral("1:2:int=-12"),
    QStringLiteral("--holding"), QStringLiteral("1:4:long=-70000"),
    QStringLiteral("--holding"), QStringLiteral("1:6:float=20.5"),
    QStringLiteral("--holding"), QStringLiteral("1:8:double=-1.25"),
    QStringLiteral("--holding"), QStringLiteral("1:12:asciiz16=Tank 3"),
    QStringLiteral("--device"), QStringLiteral("5:kelvo:60"),
    QStringLiteral("--kelvo"), QStringLiteral("5:1:1:bool=1"),
    QStringLiteral("--kelvo"), QStringLiteral("5:1:2:int=-12"),
    QStringLiteral("--kelvo"), QStringLiteral("5:1:3:long=-70000"),
    QStringLiteral("--kelvo"), QStringLiteral("5:1:4:float=20.5"),
    QStringLiteral("--kelvo"), QStringLiteral("5:1:5:double=-1.25"),
    QStringLiteral("--kelvo"), QStringLiteral("5:2:0:asciiz=Tank 3"),
    // Only on 19200 baud and one stop bit.
    QStringLiteral("--device"), QStringLiteral("7:modbus:153:19200:8N1"),
};
// clang-format on

class SimOverPty : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        sim = std::make_unique<sim::SimProcess>(QStringLiteral(TELVANE_SIM_PATH), kBus);
    }

    void TearDown() override
    {
        LineTest::TearDown();
        sim.reset();
    }

    std::unique_ptr<sim::SimProcess> sim;
};

struct Protocol {
    const char* name;
    quint8 protocol;
    quint32 address;
    const char* typeCode;
};

void PrintTo(const Protocol& p, std::ostream* os) { *os << p.name; }

class BothProtocols : public SimOverPty, public testing::WithParamInterface<Protocol> {};

TEST_P(BothProtocols, ReadsEveryKindOfRegister)
{
    openOn(sim->portPath(), GetParam().protocol, GetParam().address);
    EXPECT_EQ(read("DEVICETYPE"), QString::fromLatin1(GetParam().typeCode));
    EXPECT_EQ(read("FLAG"), QStringLiteral("1"));
    EXPECT_EQ(read("LEVEL"), QStringLiteral("-12"));
    EXPECT_EQ(read("COUNTER"), QStringLiteral("-70000"));
    EXPECT_EQ(read("SETPOINT"), QStringLiteral("20,5"));
    EXPECT_EQ(read("TOTAL"), QStringLiteral("-1,25"));
    EXPECT_EQ(read("NAME"), QStringLiteral("Tank 3"));
    // Modbus answers with an exception, Kelvo not at all: both are no reply.
    TprDevReg* missing = model.Reg(QStringLiteral("MISSING"));
    EXPECT_FALSE(model.ReadReg(missing));
    EXPECT_TRUE(missing->Value.isEmpty());
    EXPECT_TRUE(fatalFailures().isEmpty());
}

TEST_P(BothProtocols, WritesReadBack)
{
    openOn(sim->portPath(), GetParam().protocol, GetParam().address);
    const QList<std::pair<const char*, QString>> writes = {
        {"SETPOINT", QStringLiteral("-3,75")},
        {"COUNTER", QStringLiteral("123456")},
        {"TOTAL", QStringLiteral("0,001")},
        {"NAME", QStringLiteral("Pump")},
    };
    for (const auto& [key, text] : writes)
        EXPECT_TRUE(model.WriteParam(QString::fromLatin1(key), text)) << key;
    for (const auto& [key, text] : writes)
        EXPECT_EQ(read(key), text) << key;
    EXPECT_FALSE(model.WriteReg(model.Reg(QStringLiteral("MISSING")), QStringLiteral("1")));
    EXPECT_TRUE(fatalFailures().isEmpty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pty, BothProtocols,
                         testing::Values(Protocol{"Modbus", spModbus, 1, "149"}, Protocol{"Kelvo", spKelvo, 5, "60"}),
                         [](const auto& tested) { return std::string(tested.param.name); });
// clang-format on

// The simulator takes rate and stop bits from the terminal, so an
// instrument hears only a host whose settings match its own.
TEST_F(SimOverPty, InstrumentHearsOnlyItsOwnLineSettings)
{
    openOn(sim->portPath(), spModbus, 7);
    TprDevReg* type = model.Reg(QStringLiteral("DEVICETYPE"));
    EXPECT_FALSE(model.ReadReg(type)); // 9600 8-N-2
    port.SetBaud(QStringLiteral("19200"));
    port.SetParity(QStringLiteral("8-N-1"));
    port.ApplySettings();
    EXPECT_EQ(read("DEVICETYPE"), QStringLiteral("153"));
    port.SetParity(QStringLiteral("8-N-2 (Нет)"));
    port.ApplySettings();
    EXPECT_FALSE(model.ReadReg(type));
    EXPECT_TRUE(fatalFailures().isEmpty());
}

// A pseudo-terminal has no DTR or RTS: the line reports that as ignored,
// never as a lost port, and goes on working.
TEST_F(SimOverPty, ControlLinesThePtyLacksAreIgnored)
{
    openOn(sim->portPath(), spModbus, 1);
    line.setDtr(false);
    line.setRts(true);
    line.setDtr(true);
    EXPECT_TRUE(fatalFailures().isEmpty());
    EXPECT_FALSE(failures.isEmpty());
    EXPECT_EQ(read("DEVICETYPE"), QStringLiteral("149"));
}

TEST_F(SimOverPty, ClosedLineIsNoReply)
{
    openOn(sim->portPath(), spModbus, 1);
    line.close();
    failures.clear();
    const std::uint8_t byte = 0;
    EXPECT_EQ(line.write(&byte, 1), -1);
    TModbusFrame reply;
    EXPECT_EQ(port.ModbusTransact(model.Reg(QStringLiteral("DEVICETYPE"))->ModbusReadFrame, reply), 0);
    EXPECT_EQ(read("DEVICETYPE"), QStringLiteral("<no reply>"));
    EXPECT_TRUE(failures.isEmpty());
}

// The far end going away is a failure of the line, reported with its kind,
// and the exchange that was running gets nothing.
TEST_F(SimOverPty, VanishedPeerIsAFailureOfTheLine)
{
    openOn(sim->portPath(), spModbus, 1);
    ASSERT_EQ(read("DEVICETYPE"), QStringLiteral("149"));
    ASSERT_EQ(sim->terminate(), 0);
    TprDevReg* type = model.Reg(QStringLiteral("DEVICETYPE"));
    type->FinishModbusRead();
    TModbusFrame reply;
    EXPECT_EQ(port.ModbusTransact(type->ModbusReadFrame, reply), 0);
    EXPECT_FALSE(fatalFailures().isEmpty());
}

} // namespace
} // namespace e2e
