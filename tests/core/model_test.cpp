#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/registers/NumberText.h"
#include "sim/SimBus.h"
#include "sim/SimLine.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

constexpr RegDef kTestRegisters[] = {
    {"DEVICETYPE", 0, 0, 0, 0, rtUINT, 4},
    {"DEVICEADDRESS", 0, 1, 1, 0, rtUBYTE, 3},
    {"SETPOINT", 1, 2, 2, 0, rtFLOAT, 3},
    {"COUNTER", 1, 3, 4, 0, rtLONG, 3},
    {"NAME", 2, 0, 8, 8, rtASCIIZ, 3},
};
constexpr ModelSpec kTestModel{kTestRegisters, 200};

// The same map without Kelvo addresses: an instrument that speaks Modbus only.
constexpr RegDef kModbusOnlyRegisters[] = {
    {"DEVICETYPE", 0, 0, 0, 0, rtUINT, 4},
    {"SETPOINT", 0, 0, 2, 0, rtFLOAT, 3},
};
constexpr ModelSpec kModbusOnlyModel{kModbusOnlyRegisters, 500};

} // namespace

class ProtocolPattern : public test::Test {
protected:
    sim::Bus bus;
    sim::SimLine line{bus};
    TprPort port;
    TprModel model{kTestModel};
    sim::Instrument* modbus = nullptr;
    sim::Instrument* kelvo = nullptr;

    void SetUp() override
    {
        test::Test::SetUp();
        port.SetComPort(&line);
        line.open();
        port.ApplySettings();
        model.SetPort(&port);
        model.SetAddress(3);

        modbus = &bus.add(3, sim::Protocol::Modbus);
        modbus->setModbus(sim::Table::Input, 0, rtUINT, 110);
        modbus->setModbus(sim::Table::Holding, 1, rtUBYTE, 3);
        modbus->setModbus(sim::Table::Holding, 2, rtFLOAT, 20.5);
        modbus->setModbus(sim::Table::Holding, 4, rtLONG, -7);
        modbus->setModbusText(sim::Table::Holding, 8, "AB", 8);

        sim::LineFormat any;
        any.anyStopBits = true;
        kelvo = &bus.add(3, sim::Protocol::Kelvo, any);
        kelvo->setKelvo(0, 0, rtUINT, 110);
        kelvo->setKelvo(0, 1, rtUBYTE, 3);
        kelvo->setKelvo(1, 2, rtFLOAT, 20.5);
        kelvo->setKelvo(1, 3, rtLONG, -7);
        kelvo->setKelvo(2, 0, rtASCIIZ, QByteArray("AB"));
        test::clock().resetCounters();
    }

    void useKelvo() { port.SetProtocol(spKelvo); }
};

TEST_F(ProtocolPattern, TableDrivenCreation)
{
    EXPECT_EQ(model.RegCount(), 5);
    EXPECT_EQ(model.Reg(QStringLiteral("setPoint")), model.RegAt(2));
    EXPECT_EQ(model.RegAt(2)->objectName(), QStringLiteral("SETPOINT"));
    EXPECT_EQ(model.RegAt(2)->parent(), &model);
    EXPECT_EQ(model.Reg(QString()), nullptr);
    EXPECT_EQ(model.Reg(QStringLiteral("NOSUCH")), nullptr);
    EXPECT_EQ(model.RegAt(4)->ModbusReadFrame.Frame[0], 3);
    EXPECT_FALSE(model.ModbusOnly());
}

TEST_F(ProtocolPattern, ReadsAndWritesOnBothProtocols)
{
    for (quint8 protocol : {spModbus, spKelvo}) {
        SCOPED_TRACE(protocol);
        port.SetProtocol(protocol);
        QString text;
        EXPECT_TRUE(model.ReadParam(QStringLiteral("DEVICETYPE"), text));
        EXPECT_EQ(text, QStringLiteral("110"));
        EXPECT_TRUE(model.ReadParam(QStringLiteral("setpoint"), text));
        EXPECT_EQ(text, QStringLiteral("20,5"));
        EXPECT_TRUE(model.ReadParam(QStringLiteral("COUNTER"), text));
        EXPECT_EQ(text, QStringLiteral("-7"));
        EXPECT_TRUE(model.ReadParam(QStringLiteral("NAME"), text));
        EXPECT_EQ(text, QStringLiteral("AB"));

        EXPECT_TRUE(model.WriteParam(QStringLiteral("SETPOINT"), QStringLiteral("-1,25")));
        EXPECT_TRUE(model.WriteParam(QStringLiteral("COUNTER"), QStringLiteral("100000")));
        EXPECT_TRUE(model.WriteParam(QStringLiteral("NAME"), QStringLiteral("Печь")));
        EXPECT_TRUE(model.CheckParam(QStringLiteral("SETPOINT"), QStringLiteral("-1,25")));
        EXPECT_TRUE(model.CheckParam(QStringLiteral("COUNTER"), QStringLiteral("100000")));
        EXPECT_TRUE(model.CheckParam(QStringLiteral("NAME"), QStringLiteral("Печь")));
    }
    EXPECT_EQ(modbus->modbusReal(sim::Table::Holding, 2, rtFLOAT), -1.25);
    EXPECT_EQ(kelvo->kelvoEntry(1, 3)->data, QByteArray::fromHex("a0860100"));
    EXPECT_EQ(kelvo->kelvoText(2, 0), QByteArray("\xCF\xE5\xF7\xFC"));
}

// The line as an analyser on it sees it: when each request went out and
// when the host had taken the last bytes it read.
class TimedLine : public sim::SimLine {
public:
    using SimLine::SimLine;
    int write(const std::uint8_t* data, int count) override
    {
        sentAtMs.append(test::clock().nowMs());
        return SimLine::write(data, count);
    }
    int read(std::uint8_t* data, int count) override
    {
        const int n = SimLine::read(data, count);
        lastReadAtMs = test::clock().nowMs();
        return n;
    }
    QList<qint64> sentAtMs;
    qint64 lastReadAtMs = -1;
};

TEST_F(ProtocolPattern, TheLineRestsThePauseAfterAReply)
{
    TimedLine timed{bus};
    port.SetComPort(&timed);
    timed.open();
    port.ApplySettings();
    QString text;
    for (quint8 protocol : {spModbus, spKelvo}) {
        SCOPED_TRACE(protocol);
        port.SetProtocol(protocol);
        timed.sentAtMs.clear();
        EXPECT_TRUE(model.ReadParam(QStringLiteral("DEVICETYPE"), text));
        const qint64 replyTaken = timed.lastReadAtMs;
        EXPECT_TRUE(model.ReadParam(QStringLiteral("SETPOINT"), text));
        ASSERT_EQ(timed.sentAtMs.size(), 2);
        EXPECT_EQ(timed.sentAtMs[1] - replyTaken, kReadPauseMs);
    }
}

TEST_F(ProtocolPattern, PausesAreUnconditional)
{
    QString text;
    EXPECT_TRUE(model.ReadParam(QStringLiteral("DEVICETYPE"), text));

    // A silent instrument: three attempts, each waiting out the time-out and
    // then the 10 ms pause.
    modbus->faults.silent = true;
    test::clock().resetCounters();
    const qint64 start = test::clock().nowMs();
    text = QStringLiteral("keep");
    EXPECT_FALSE(model.ReadParam(QStringLiteral("DEVICETYPE"), text));
    EXPECT_EQ(text, QStringLiteral("keep"));
    EXPECT_EQ(test::clock().nowMs() - start, 3 * (line.readTimeoutMs(7) + kReadPauseMs));
    EXPECT_TRUE(model.Reg(QStringLiteral("DEVICETYPE"))->Value.isEmpty());

    const qint64 writeStart = test::clock().nowMs();
    EXPECT_FALSE(model.WriteParam(QStringLiteral("COUNTER"), QStringLiteral("1")));
    EXPECT_EQ(test::clock().nowMs() - writeStart, 3 * (line.readTimeoutMs(8) + 200));
    EXPECT_EQ(modbus->received.size(), 1 + 3 + 3);
}

TEST_F(ProtocolPattern, ARetryRescuesALostReply)
{
    modbus->faults.loseReplies = 1;
    QString text;
    EXPECT_TRUE(model.ReadParam(QStringLiteral("DEVICETYPE"), text));
    EXPECT_EQ(text, QStringLiteral("110"));
    EXPECT_EQ(modbus->received.size(), 2);
}

TEST_F(ProtocolPattern, ForeignKeysAndUnknownProtocolsSendNothing)
{
    QString text;
    EXPECT_FALSE(model.ReadParam(QStringLiteral("NOSUCH"), text));
    EXPECT_FALSE(model.ReadParam(QString(), text));
    EXPECT_FALSE(model.WriteParam(QStringLiteral("NOSUCH"), QStringLiteral("1")));
    EXPECT_EQ(test::clock().nowMs(), 0);
    EXPECT_TRUE(bus.traffic.isEmpty());

    port.SetProtocol(2);
    EXPECT_FALSE(model.ReadReg(model.Reg(QStringLiteral("DEVICETYPE"))));
    EXPECT_EQ(test::clock().nowMs(), kReadPauseMs);
    EXPECT_FALSE(model.WriteReg(model.Reg(QStringLiteral("COUNTER")), QStringLiteral("1")));
    EXPECT_EQ(test::clock().nowMs(), kReadPauseMs + 200);
    EXPECT_TRUE(bus.traffic.isEmpty());
}

TEST_F(ProtocolPattern, CheckParamComparesTheTextExactly)
{
    modbus->setModbus(sim::Table::Holding, 1, rtUBYTE, 5);
    EXPECT_TRUE(model.CheckParam(QStringLiteral("DEVICEADDRESS"), QStringLiteral("5")));
    EXPECT_FALSE(model.CheckParam(QStringLiteral("DEVICEADDRESS"), QStringLiteral("05")));
    EXPECT_FALSE(model.CheckParam(QStringLiteral("DEVICEADDRESS"), QStringLiteral(" 5")));
}

TEST_F(ProtocolPattern, AWriteTextThatIsNoNumberRaisesBeforeSending)
{
    for (quint8 protocol : {spModbus, spKelvo}) {
        port.SetProtocol(protocol);
        for (const char* bad : {"abc", "nan", "inf", "1.5", "1e39"})
            EXPECT_ANY_THROW(model.WriteParam(QStringLiteral("SETPOINT"), QString::fromUtf8(bad))) << bad;
        EXPECT_ANY_THROW(model.WriteParam(QStringLiteral("COUNTER"), QStringLiteral("1,5")));
    }
    EXPECT_TRUE(bus.traffic.isEmpty());
}

TEST_F(ProtocolPattern, SpecialRealValuesAreGoodReads)
{
    modbus->setModbus(sim::Table::Holding, 2, rtFLOAT, std::numeric_limits<double>::quiet_NaN());
    kelvo->setKelvo(1, 2, rtFLOAT, -std::numeric_limits<double>::infinity());
    QString text;
    EXPECT_TRUE(model.ReadParam(QStringLiteral("SETPOINT"), text));
    EXPECT_EQ(text, QStringLiteral("NAN"));
    useKelvo();
    EXPECT_TRUE(model.ReadParam(QStringLiteral("SETPOINT"), text));
    EXPECT_EQ(text, QStringLiteral("-INF"));
    // What reads as such can never be written back.
    EXPECT_ANY_THROW(model.WriteParam(QStringLiteral("SETPOINT"), text));
}

TEST_F(ProtocolPattern, AModbusOnlyModelSendsNothingOnAKelvoLine)
{
    TprModel only(kModbusOnlyModel);
    only.SetPort(&port);
    only.SetAddress(3);
    ASSERT_TRUE(only.ModbusOnly());
    useKelvo();
    TprDevReg* reg = only.Reg(QStringLiteral("SETPOINT"));
    reg->Value = QStringLiteral("stale");
    EXPECT_FALSE(only.ReadReg(reg));
    EXPECT_TRUE(reg->Value.isEmpty());
    EXPECT_EQ(test::clock().nowMs(), kReadPauseMs);
    EXPECT_FALSE(only.WriteParam(QStringLiteral("SETPOINT"), QStringLiteral("1")));
    EXPECT_EQ(test::clock().nowMs(), kReadPauseMs + 3 * 500);
    EXPECT_TRUE(bus.traffic.isEmpty());
}

TEST_F(ProtocolPattern, AReplyOfAShorterTypeIsDecodedByItsOwnType)
{
    // The register expects two data bytes; the instrument answers with one,
    // so the port waits out its read time-out and the reply still counts.
    useKelvo();
    kelvo->setKelvo(0, 0, rtUBYTE, 200);
    QString text;
    const qint64 start = test::clock().nowMs();
    EXPECT_TRUE(model.ReadParam(QStringLiteral("DEVICETYPE"), text));
    EXPECT_EQ(text, QStringLiteral("200"));
    EXPECT_EQ(test::clock().nowMs() - start, line.readTimeoutMs(8) + kReadPauseMs);
    // A longer type arrives cut short and is refused.
    kelvo->setKelvo(0, 0, rtULONG, 7);
    EXPECT_FALSE(model.ReadParam(QStringLiteral("DEVICETYPE"), text));
}
