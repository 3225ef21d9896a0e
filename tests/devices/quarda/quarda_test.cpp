// The Quarda50 time relay and the Quarda51 pulse counter as protocol
// classes: their tables, their two numberings, and their exchanges on both
// protocols with the simulated instruments.

#include "devices/quarda/QuardaFixture.h"
#include "devices/quarda/prQuarda.h"

#include <gtest/gtest.h>

namespace {

constexpr int kQuarda50 = TprQuarda50::kTypeCode;
constexpr int kQuarda51 = TprQuarda51::kTypeCode;

} // namespace

// TEST_F takes the suite name from the fixture class, so this empty subclass is what reports the
// tests as Quarda while the set-up stays in QuardaBusTest.
class Quarda : public QuardaBusTest {};

TEST_F(Quarda, TheFactoryMakesEachModelWithItsTableAndKeyLists)
{
    // One row per model: the expected class name, the size of its register table, and the length
    // and two ends of its parameter list. The list is shorter than the table, 107 of 121 for
    // kQuarda50, because some registers are deliberately not parameters.
    struct Case {
        int code;
        const char* className;
        int registers;
        int params;
        const char* firstParam;
        const char* lastParam;
    };
    const Case cases[] = {
        {kQuarda50, "TprQuarda50", 121, 107, "SETPOINT1", "COUNTDIRECTION"},
        {kQuarda51, "TprQuarda51", 43, 24, "PASSCONFIG", "RESETMODE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        auto model = make(c.code, 12);
        // A null model ends the whole test here, before the lines below dereference it.
        ASSERT_NE(model, nullptr);
        // className() gives the nearest class that has Q_OBJECT, so a model class without the
        // macro would report its base's name and fail.
        EXPECT_STREQ(model->metaObject()->className(), c.className);
        EXPECT_EQ(model->RegCount(), c.registers);
        EXPECT_EQ(model->WritePauseMs(), 200);
        EXPECT_TRUE(model->ConfigSupported());
        EXPECT_FALSE(model->ModbusOnly());
        EXPECT_EQ(model->IdNames, QStringList{QStringLiteral("KELVOID")});
        EXPECT_EQ(model->ParamNames.size(), c.params);
        EXPECT_EQ(model->ParamNames.front(), QString::fromLatin1(c.firstParam));
        EXPECT_EQ(model->ParamNames.back(), QString::fromLatin1(c.lastParam));
        for (const QString& key : model->ParamNames)
            EXPECT_NE(model->Reg(key), nullptr) << key.toStdString();
        // None of these keys may get into the parameter list, though several are real registers,
        // such as DEVICEADDRESS and INCONTROL. One list serves both models: a key that a model
        // lacks passes trivially.
        for (const char* never : {"DEVICEADDRESS", "DEVICEBAUDRATE", "MODBUSFORMAT", "KELVOID", "INRESET1", "INCONTROL",
                                  "ISBUSY", "DATACOMMUNICATIONPROTOCOL", "COUNTMAIN"})
            EXPECT_FALSE(model->ParamNames.contains(QString::fromLatin1(never))) << never;
        for (int i = 0; i < model->RegCount(); ++i) {
            // The address given to make() must be in byte 0 of every Modbus read frame, while byte
            // 1 of the Kelvo frame stays 0 even for address 12.
            EXPECT_EQ(model->RegAt(i)->ModbusReadFrame.Frame[0], 12);
            EXPECT_EQ(model->RegAt(i)->KelvoReadFrame.Frame[1], 0);
        }
    }
    auto relay = make(kQuarda50);
    // Positions count from zero: with SETPOINT1 at 0, SETPOINT99 is at 98 and the two PASS keys
    // follow at 99 and 100. The series therefore stops at 99, which the missing SETPOINT100
    // confirms.
    EXPECT_EQ(relay->ParamNames.mid(98, 3),
              (QStringList{QStringLiteral("SETPOINT99"), QStringLiteral("PASSCONFIG"), QStringLiteral("PASSCONTROL")}));
    EXPECT_EQ(relay->Reg(QStringLiteral("SETPOINT100")), nullptr);
}

// Literal addresses, so a slip in a table cannot hide behind the simulator
// reading the same table.
TEST_F(Quarda, RegistersSitWhereTheirMapsPutThem)
{
    // Modbus function 4 reads input registers and 3 holding registers, each numbered from 0, while
    // Kelvo has a single numbering. For kQuarda50 the holding rows sit 8 higher on Kelvo (98
    // becomes 106), and ISBUSY, input register 8, goes to the end at 120. For kQuarda51 both
    // numbers are equal in every row.
    struct Case {
        int code;
        const char* key;
        int function;
        int modbus;
        int kelvo;
    };
    // clang-format off
    const Case cases[] = {
        {kQuarda50, "KELVOID", 4, 0, 0},         {kQuarda50, "OUTSTATE", 4, 7, 7},
        {kQuarda50, "ISBUSY", 4, 8, 120},        {kQuarda50, "SETPOINT1", 3, 0, 8},
        {kQuarda50, "SETPOINT99", 3, 98, 106},   {kQuarda50, "PASSCONFIG", 3, 99, 107},
        {kQuarda50, "DEVICEADDRESS", 3, 110, 118}, {kQuarda50, "INCONTROL", 3, 111, 119},
        {kQuarda51, "KELVOID", 4, 0, 0},         {kQuarda51, "OUT2STATE", 4, 11, 11},
        {kQuarda51, "PASSCONFIG", 3, 12, 12},    {kQuarda51, "COMP2SOURCE", 3, 28, 28},
        {kQuarda51, "DEVICEADDRESS", 3, 37, 37}, {kQuarda51, "INRESET3", 3, 42, 42},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The code is part of the trace because keys such as PASSCONFIG occur for both models.
        SCOPED_TRACE(testing::Message() << c.code << " " << c.key);
        auto model = make(c.code, 5);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(c.key));
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(reg->ModbusReadFrame.Frame[1], c.function);
        // A Modbus frame carries the register number high byte first in bytes 2 and 3; the Kelvo
        // frame is checked for it in byte 2 alone.
        EXPECT_EQ((reg->ModbusReadFrame.Frame[2] << 8) | reg->ModbusReadFrame.Frame[3], c.modbus);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], c.kelvo);
    }
}

TEST_F(Quarda, BothModelsAreReadAndWrittenOnBothProtocols)
{
    for (const auto protocol : {sim::Protocol::Modbus, sim::Protocol::Kelvo}) {
        SCOPED_TRACE(protocol == sim::Protocol::Kelvo ? "Kelvo" : "Modbus");
        // The second pass starts with the counter of the first still plugged in, so the bus is
        // emptied before the relay goes on.
        bus.clear();
        sim::Instrument& relayDevice = plug(kQuarda50, protocol);
        auto relay = make(kQuarda50);
        for (int i = 0; i < relay->RegCount(); ++i)
            EXPECT_TRUE(relay->ReadReg(relay->RegAt(i))) << relay->RegAt(i)->objectName().toStdString();
        EXPECT_EQ(read(*relay, QStringLiteral("KELVOID")), QStringLiteral("10"));
        EXPECT_EQ(read(*relay, QStringLiteral("SETPOINT3")), QStringLiteral("125"));
        EXPECT_EQ(read(*relay, QStringLiteral("DEVICEADDRESS")), QStringLiteral("7"));
        // The running flag and the first set point trade places between the numberings.
        sim::setByKey(relayDevice, TprQuarda50::Registers(), "ISBUSY", 1);
        // Number 8 means ISBUSY among the Modbus input registers but SETPOINT1 on Kelvo. With the
        // flag at 1 and the set point at 10, a model that mixed up the numberings would read 10
        // here.
        EXPECT_EQ(read(*relay, QStringLiteral("ISBUSY")), QStringLiteral("1"));
        EXPECT_EQ(read(*relay, QStringLiteral("SETPOINT1")), QStringLiteral("10"));
        EXPECT_TRUE(relay->WriteParam(QStringLiteral("SETPOINT99"), QStringLiteral("9999")));
        EXPECT_TRUE(relay->CheckParam(QStringLiteral("SETPOINT99"), QStringLiteral("9999")));

        // relayDevice refers to the instrument plugged in before this clear, so don't use it
        // below.
        bus.clear();
        plug(kQuarda51, protocol);
        auto counter = make(kQuarda51);
        for (int i = 0; i < counter->RegCount(); ++i)
            EXPECT_TRUE(counter->ReadReg(counter->RegAt(i))) << counter->RegAt(i)->objectName().toStdString();
        EXPECT_EQ(read(*counter, QStringLiteral("KELVOID")), QStringLiteral("11"));
        // A negative value shows that the sign survives the exchange on either protocol, in
        // reading and, with -999, in writing.
        EXPECT_EQ(read(*counter, QStringLiteral("COUNTLOW")), QStringLiteral("-500"));
        EXPECT_TRUE(counter->WriteParam(QStringLiteral("COUNTLOW"), QStringLiteral("-999")));
        EXPECT_TRUE(counter->CheckParam(QStringLiteral("COUNTLOW"), QStringLiteral("-999")));
    }
}

TEST_F(Quarda, AWriteWaitsTwoHundredMilliseconds)
{
    plug(kQuarda51, sim::Protocol::Modbus);
    auto counter = make(kQuarda51);
    const qint64 start = test::clock().nowMs();
    counter->WriteReg(counter->Reg(QStringLiteral("PREDIV")), QStringLiteral("2"));
    // The exchange itself takes a few character times on top.
    EXPECT_GE(test::clock().nowMs() - start, 200);
    // The upper bound leaves 50 ms for the exchange, so a pause taken twice, 400 ms, would fail.
    EXPECT_LT(test::clock().nowMs() - start, 250);
}
