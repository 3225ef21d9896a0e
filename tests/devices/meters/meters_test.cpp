/*
 * Checks the Tarkel-6X meter models: the register tables and key lists the factory gives each type
 * code, the Modbus read frames, the input type list, and how exchanges behave and how long they
 * take. The tests that exchange data plug a simulated instrument into the bus, make a model for
 * the same code and address, then compare the values, the recorded traffic or the simulated clock.
 * The instrument has to be on the bus before the first exchange, or nothing answers. The remaining
 * tests look only at the tables in the model or the simulator and need no instrument on the line.
 */
#include "core/nodes/DeviceFactory.h"
#include "core/nodes/prPort.h"
#include "devices/Families.h"
#include "devices/meters/prTarkel6X.h"
#include "sim/SimBus.h"
#include "sim/SimLine.h"
#include "sim/SimMeters.h"
#include "sim/SimModels.h"
#include "support/ModelBusFixture.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace meters;

namespace {

constexpr int kTarkel63C = 102;
constexpr int kTarkel60 = 103;
constexpr int kTarkel61 = 104;
constexpr int kTarkel62 = 105;
constexpr int kTarkel64 = 106;
constexpr int kMeterCodes[] = {kTarkel63C, kTarkel60, kTarkel61, kTarkel62, kTarkel64};

// Modbus sends the high byte first, so bytes 0x00 0x2E give 46.
int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

} // namespace

class Meters : public ModelBusTest {
protected:
    // The default address 7 matches the one make() uses when given only a code; the tests rely on
    // the two agreeing.
    sim::Instrument& plug(int code, std::uint8_t address = 7, sim::Protocol protocol = sim::Protocol::Modbus)
    {
        sim::Instrument& instrument = bus.add(address, protocol);
        EXPECT_TRUE(sim::populateMeter(instrument, code));
        return instrument;
    }

    // The result of ReadParam is dropped on purpose: a failed read leaves the value as it was, so
    // the marker comes back and shows up in the comparison.
    static QString read(TprModel& model, const char* key)
    {
        QString value = QStringLiteral("<no reply>");
        model.ReadParam(QString::fromLatin1(key), value);
        return value;
    }
};

TEST_F(Meters, TheFactoryMakesEachMeterWithItsTableAndKeyLists)
{
    struct Case {
        int code;
        const char* className;
        int registers;
        int params;
        const char* lastParam;
    };
    // clang-format off
    const Case cases[] = {
        {kTarkel60, "TprTarkel60", 39, 14, "OPERPARAM4"},    {kTarkel61, "TprTarkel61", 50, 23, "OPERPARAM5"},
        {kTarkel62, "TprTarkel62", 58, 30, "OPERPARAM5"},    {kTarkel63C, "TprTarkel63C", 66, 36, "OPERPARAM5"},
        {kTarkel64, "TprTarkel64", 135, 103, "LOOPDIAGRANGE"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        auto model = make(c.code, 12);
        ASSERT_NE(model, nullptr);
        EXPECT_STREQ(model->metaObject()->className(), c.className);
        EXPECT_EQ(model->RegCount(), c.registers);
        EXPECT_EQ(model->WritePauseMs(), 200);
        EXPECT_TRUE(model->ConfigSupported());
        EXPECT_TRUE(model->ModbusOnly());
        EXPECT_EQ(model->IdNames, QStringList{QStringLiteral("KELVOID")});
        EXPECT_EQ(model->ParamNames.size(), c.params);
        EXPECT_EQ(model->ParamNames.front(), QStringLiteral("INPUTTYPE"));
        EXPECT_EQ(model->ParamNames.back(), QString::fromLatin1(c.lastParam));
        for (const QString& key : model->ParamNames)
            EXPECT_NE(model->Reg(key), nullptr) << key.toStdString();
        // These keys must stay out of the parameter list even where the model has the register:
        // INPUTVALUE and CALVALUE are both in the Tarkel-60 table checked below.
        for (const char* never :
             {"DEVICEADDRESS", "DEVICEBAUDRATE", "DEVICEPARITY", "INPUTVALUE", "LOGGERMAX", "CALVALUE", "CALCOMMAND"})
            EXPECT_FALSE(model->ParamNames.contains(QString::fromLatin1(never))) << never;
        // Address 12 differs from the usual 7, which shows that each read frame was built with the
        // address given to make().
        for (int i = 0; i < model->RegCount(); ++i)
            EXPECT_EQ(model->RegAt(i)->ModbusReadFrame.Frame[0], 12);
    }
}

TEST_F(Meters, RegistersSitWhereTheMapsPutThem)
{
    // Function 4 reads input registers and 3 reads holding registers. The same key may differ in
    // place and type between models: INPUTTYPE is a signed word at 0 on the Tarkel-60 and an
    // unsigned one at 25 on the Tarkel-64.
    struct Spot {
        int code;
        const char* key;
        int function;
        int modbus;
        int words;
        TRegisterType type;
    };
    // clang-format off
    const Spot spots[] = {
        {kTarkel60, "KELVOID", 4, 0, 1, rtUBYTE},
        {kTarkel60, "INPUTVALUE", 4, 5, 2, rtFLOAT},
        {kTarkel62, "DOUTSTATE", 4, 4, 1, rtUINT},
        {kTarkel63C, "CALSTATEO22MA", 4, 24, 1, rtUINT},
        {kTarkel61, "inputma", 4, 11, 2, rtFLOAT},
        {kTarkel60, "INPUTTYPE", 3, 0, 1, rtINT},
        {kTarkel61, "STARTBLOCKTIME", 3, 5, 1, rtUINT},
        {kTarkel62, "DOUTFUNC", 3, 30, 1, rtINT},
        {kTarkel63C, "OPERPARAM5", 3, 34, 1, rtINT},
        {kTarkel60, "CALVALUE", 3, 44, 2, rtFLOAT},
        {kTarkel60, "ENABLECJC", 3, 45, 1, rtINT},
        {kTarkel64, "DINPUTS", 4, 14, 1, rtUINT},
        {kTarkel64, "ACTIVETIMERS", 4, 47, 2, rtFLOAT},
        {kTarkel64, "SETPOINT", 3, 1, 2, rtFLOAT},
        {kTarkel64, "POWERPAUSEVALUE", 3, 22, 1, rtINT},
        {kTarkel64, "INPUTTYPE", 3, 25, 1, rtUINT},
        {kTarkel64, "SCALEBEGIN", 3, 27, 2, rtFLOAT},
        {kTarkel64, "COMPHH4", 3, 87, 2, rtFLOAT},
        {kTarkel64, "DOUTERRSTATE4", 3, 111, 1, rtUINT},
        {kTarkel64, "ENABLECJC", 3, 142, 1, rtUINT},
        {kTarkel64, "CALVALUE", 3, 143, 2, rtFLOAT},
        {kTarkel64, "DENYFRONTPANEL", 3, 147, 1, rtUINT},
    };
    // clang-format on
    for (const Spot& s : spots) {
        SCOPED_TRACE(testing::Message() << s.code << ' ' << s.key);
        auto model = make(s.code);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        // In a read frame byte 0 is the address, byte 1 the function, bytes 2 and 3 the first
        // register, and bytes 4 and 5 the number of words.
        EXPECT_EQ(reg->ModbusReadFrame.Frame[1], s.function);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->type(), s.type);
    }
    // Keys of one model are not another's.
    EXPECT_EQ(make(kTarkel60)->Reg(QStringLiteral("IOUT")), nullptr);
    EXPECT_EQ(make(kTarkel61)->Reg(QStringLiteral("COMPHH")), nullptr);
    EXPECT_EQ(make(kTarkel64)->Reg(QStringLiteral("CALSTATE80MV")), nullptr);
}

TEST_F(Meters, TheBusDisableRegisterHasNoKey)
{
    for (int code : {kTarkel60, kTarkel61, kTarkel62, kTarkel63C}) {
        SCOPED_TRACE(code);
        auto model = make(code);
        // The cast is unchecked, so a code may join this list only if its model derives from
        // TprMeter.
        const TprDevReg* kill = static_cast<TprMeter*>(model.get())->KillRS485Reg;
        ASSERT_NE(kill, nullptr);
        EXPECT_TRUE(kill->objectName().isEmpty());
        EXPECT_EQ(word(kill->ModbusReadFrame.Frame + 2), 46);
        EXPECT_EQ(kill->ModbusReadFrame.Frame[1], 3);
        // The register's name is empty, so a lookup that simply compared names would find it under
        // an empty key. Both Reg and ReadParam must turn such a key down.
        EXPECT_EQ(model->Reg(QString()), nullptr);
        QString value = QStringLiteral("untouched");
        EXPECT_FALSE(model->ReadParam(QString(), value));
        EXPECT_EQ(value, QStringLiteral("untouched"));
    }
    // The refused reads must fail before anything reaches the line.
    EXPECT_TRUE(bus.traffic.isEmpty());
}

// Positions 0 to 4 are codes 1 to 5, and positions 5 to 26 are codes 8 to 29, that is position
// plus 3. That makes 5 + 22 = 27 entries.
TEST_F(Meters, InputTypeListLeavesOutCodesSixAndSeven)
{
    EXPECT_EQ(TprMeter::InputTypeCount(), 27);
    EXPECT_EQ(TprMeter::IndexToCode(0), 1);
    EXPECT_EQ(TprMeter::IndexToCode(4), 5);
    EXPECT_EQ(TprMeter::IndexToCode(5), 8);
    EXPECT_EQ(TprMeter::IndexToCode(26), 29);
    EXPECT_EQ(TprMeter::CodeToIndex(29), 26);
    EXPECT_EQ(TprMeter::CodeToIndex(8), 5);
    for (int outside : {-1, 27, 1000})
        EXPECT_EQ(TprMeter::IndexToCode(outside), -1) << outside;
    for (int missing : {6, 7, 0, -1, 30, 255})
        EXPECT_EQ(TprMeter::CodeToIndex(missing), -1) << missing;
    // The round trip over all positions shows that no two of them share a code.
    for (int i = 0; i < TprMeter::InputTypeCount(); ++i)
        EXPECT_EQ(TprMeter::CodeToIndex(TprMeter::IndexToCode(i)), i);
}

TEST_F(Meters, ExchangesWithTheSimulatedMeters)
{
    plug(kTarkel60, 7);
    auto t60 = make(kTarkel60);
    bus.traffic.clear();
    EXPECT_EQ(read(*t60, "INPUTVALUE"), QStringLiteral("23,5"));
    ASSERT_EQ(bus.traffic.size(), 1);
    // Address 07, function 04, register 0005, two words. Only the first six bytes are compared,
    // which leaves out the checksum.
    EXPECT_EQ(bus.traffic[0].left(6), QByteArray::fromHex("070400050002"));
    EXPECT_EQ(read(*t60, "KELVOID"), QStringLiteral("103"));
    EXPECT_EQ(read(*t60, "CORRECTIONVALUE"), QStringLiteral("-5"));

    plug(kTarkel64, 8);
    auto t64 = make(kTarkel64, 8);
    // The register is a signed word, so a negative setting must not come back as a large positive
    // number.
    EXPECT_EQ(read(*t64, "POWERPAUSEVALUE"), QStringLiteral("-10"));
    EXPECT_EQ(read(*t64, "SCALEBEGIN"), QStringLiteral("-50,5"));
    bus.traffic.clear();
    EXPECT_TRUE(t64->WriteParam(QStringLiteral("SETPOINT"), QStringLiteral("99,75")));
    ASSERT_EQ(bus.traffic.size(), 1);
    // Function 0x10 writes several registers: start 0001, two words, four data bytes. The value
    // 99.75 is exact in single precision, so it reads back unchanged.
    EXPECT_EQ(bus.traffic[0].left(7), QByteArray::fromHex("08100001000204"));
    EXPECT_EQ(read(*t64, "SETPOINT"), QStringLiteral("99,75"));
    bus.traffic.clear();
    EXPECT_EQ(read(*t64, "DINPUTS"), QStringLiteral("0"));
    EXPECT_EQ(bus.traffic[0].left(6), QByteArray::fromHex("0804000e0001"));
}

TEST_F(Meters, TheCalibrationValueOverlapsTheColdJunctionSwitch)
{
    plug(kTarkel61, 7);
    auto model = make(kTarkel61);
    EXPECT_EQ(read(*model, "ENABLECJC"), QStringLiteral("1"));
    // 2.0 as a single is 0x40000000: its low-order word lands in 45.
    ASSERT_TRUE(model->WriteParam(QStringLiteral("CALVALUE"), QStringLiteral("2")));
    QString cjc;
    // Uses ReadParam directly, because the marker returned by read() would also differ from "1"
    // and hide a failed read.
    ASSERT_TRUE(model->ReadParam(QStringLiteral("ENABLECJC"), cjc));
    EXPECT_NE(cjc, QStringLiteral("1"));
    // Writing 1 to register 45 turns the stored single into 0x40000001, slightly more than 2.
    ASSERT_TRUE(model->WriteParam(QStringLiteral("ENABLECJC"), QStringLiteral("1")));
    QString value;
    ASSERT_TRUE(model->ReadParam(QStringLiteral("CALVALUE"), value));
    EXPECT_NE(value, QStringLiteral("2"));
}

TEST_F(Meters, EveryWriteCostsTheMetersPause)
{
    plug(kTarkel62, 7);
    auto model = make(kTarkel62);
    qint64 start = test::clock().nowMs();
    EXPECT_TRUE(model->WriteParam(QStringLiteral("FILTER"), QStringLiteral("3")));
    // The lower bound is one write pause of 200 ms; the upper bound rules out a second one.
    EXPECT_GE(test::clock().nowMs() - start, 200);
    EXPECT_LT(test::clock().nowMs() - start, 300);
    bus.clear();
    start = test::clock().nowMs();
    EXPECT_FALSE(model->WriteParam(QStringLiteral("FILTER"), QStringLiteral("3")));
    // With the bus cleared nothing answers, and the failing write costs at least three pauses.
    EXPECT_GE(test::clock().nowMs() - start, 3 * 200);
}

TEST_F(Meters, OnAKelvoLineAMeterSendsNothing)
{
    plug(kTarkel63C, 7, sim::Protocol::Kelvo);
    port.SetProtocol(spKelvo);
    auto model = make(kTarkel63C);
    bus.traffic.clear();
    const qint64 start = test::clock().nowMs();
    QString value = QStringLiteral("untouched");
    EXPECT_FALSE(model->ReadParam(QStringLiteral("KELVOID"), value));
    EXPECT_EQ(value, QStringLiteral("untouched"));
    EXPECT_FALSE(model->WriteParam(QStringLiteral("FILTER"), QStringLiteral("1")));
    // An exact sum, as no frame takes up line time: 30 ms for the read and 600 ms for the write,
    // 630 in all.
    EXPECT_EQ(test::clock().nowMs() - start, 3 * 10 + 3 * 200);
    EXPECT_TRUE(bus.traffic.isEmpty());
}

TEST_F(Meters, TheSimulatorRegistersEveryMeter)
{
    sim::registerModels();
    for (int code : kMeterCodes) {
        SCOPED_TRACE(code);
        sim::Instrument instrument(3, sim::Protocol::Modbus);
        ASSERT_TRUE(sim::populateModel(instrument, code));
        // Input register 0 holds the type code, the same register the models read as KELVOID.
        EXPECT_EQ(instrument.modbusInt(sim::Table::Input, 0, rtUINT), code);
        // The simulator and the model must list equally many registers, so one added on one side
        // only fails here.
        EXPECT_EQ(sim::meterRegisters(code).size(), std::size_t(make(code)->RegCount()));
    }
    sim::Instrument other(3, sim::Protocol::Modbus);
    // A code that is not a meter's is refused and leaves the holding registers empty.
    EXPECT_FALSE(sim::populateMeter(other, 149));
    EXPECT_TRUE(other.holding.empty());
}
