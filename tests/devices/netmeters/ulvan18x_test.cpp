// The single-phase meters' protocol class against the simulated meters:
// where its registers sit, how it tells its variant, and its discrete-output
// function codes.

#include "devices/netmeters/prUlvan18X.h"
#include "sim/SimNetMeters.h"
#include "support/ModelBusFixture.h"

#include <gtest/gtest.h>

namespace {

// Joins two frame bytes high byte first, the order Modbus sends them in: 0x01, 0x32 gives 1 * 256
// + 50 = 306, the register of URMS.
int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

} // namespace

// Joins a simulated meter on the bus to the protocol class that talks to it. plug() and meter()
// share address 7 by default, so requests reach the instrument; tests that only look at tables and
// frames plug nothing in.
class NetMetersUlvan18X : public ModelBusTest {
protected:
    sim::Instrument& plug(int code, sim::Protocol protocol = sim::Protocol::Modbus)
    {
        sim::Instrument& instrument = bus.add(7, protocol);
        EXPECT_TRUE(sim::populateNetMeter(instrument, code));
        // The port has to speak the instrument's own protocol, so both are set from the one
        // argument.
        port.SetProtocol(protocol == sim::Protocol::Kelvo ? spKelvo : spModbus);
        return instrument;
    }
    std::unique_ptr<TprUlvan18X> meter(int code = TprUlvan18X::kUlvan181Alarm, quint32 address = 7)
    {
        // release() passes ownership from the base pointer to the typed one. The cast gives null
        // when the factory built another class, which the first test asserts against.
        return std::unique_ptr<TprUlvan18X>(qobject_cast<TprUlvan18X*>(make(code, address).release()));
    }
};

TEST_F(NetMetersUlvan18X, TheFactoryMakesEveryVariantWithOneTableAndItsKeyLists)
{
    for (const int code : TprUlvan18X::kTypeCodes) {
        SCOPED_TRACE(code);
        auto model = meter(code);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->RegCount(), 95);
        EXPECT_EQ(model->WritePauseMs(), 200);
        EXPECT_TRUE(model->ConfigSupported());
        EXPECT_TRUE(model->ModbusOnly());
        EXPECT_EQ(model->IdNames, QStringList{QStringLiteral("KELVOID")});
        // An assertion rather than an expectation: the lookups below, at(10) among them, need a
        // list of that length.
        ASSERT_EQ(model->ParamNames.size(), 33);
        EXPECT_EQ(model->ParamNames.front(), QStringLiteral("STARTDELAY"));
        EXPECT_EQ(model->ParamNames.at(10), QStringLiteral("PHASECORR"));
        EXPECT_EQ(model->ParamNames.back(), QStringLiteral("ENERGYMEASURETIME"));
    }
}

// SetAddress(5) rebuilds every frame: the rows against literal addresses,
// so a slip in the table cannot hide behind the simulator reading it too.
TEST_F(NetMetersUlvan18X, FramesFollowTheAddressAndTheMap)
{
    auto model = meter();
    model->SetAddress(5);
    // The words column counts 16-bit registers: one for a byte or an INT, two for a FLOAT, LONG or
    // ULONG, and the text's full length for a string, so SERIALNUM takes 11.
    const struct {
        const char* key;
        int modbus;
        int words;
        TRegisterType type;
    } spots[] = {
        {"KELVOID", 0, 1, rtUBYTE},       {"URMS", 306, 2, rtFLOAT},
        {"SERIALNUM", 31, 11, rtASCIIZ},  {"FIRMWARE", 27, 3, rtASCIIZ},
        {"PHASECORR", 22, 1, rtINT},      {"DOUTDELAY", 289, 2, rtULONG},
        {"ENERGYACTIVE", 320, 2, rtLONG}, {"ENERGYACTIVEKWTCH", 388, 2, rtFLOAT},
        {"CLBU", 378, 2, rtFLOAT},        {"CALIBRATIONCOMMAND", 382, 1, rtUBYTE},
        {"IGAIN", 398, 2, rtFLOAT},       {"DEVICEDIAG", 300, 2, rtULONG},
    };
    for (const auto& s : spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        // A Modbus read request: byte 0 is the device address, byte 1 the function (3 reads
        // holding registers), bytes 2 and 3 the first register, bytes 4 and 5 how many to read.
        EXPECT_EQ(reg->ModbusReadFrame.Frame[0], 5);
        EXPECT_EQ(reg->ModbusReadFrame.Frame[1], 3);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->type(), s.type);
        // No Kelvo address: every register is channel 0, register 0.
        EXPECT_EQ(reg->KelvoReadFrame.Frame[1], 0);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], 0);
    }
    // Registers 7 to 12 and the rest the map leaves out belong to no key.
    for (int i = 0; i < model->RegCount(); ++i)
        EXPECT_EQ(model->RegAt(i)->ModbusReadFrame.Frame[0], 5);
}

TEST_F(NetMetersUlvan18X, TheVariantIsAFreshReadOfTheTypeCode)
{
    const struct {
        int code;
        bool output;
        bool alarm;
    } cases[] = {{173, true, true}, {174, true, false}, {179, false, true}, {180, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Every round plugs its meter in at address 7, so the previous one has to go first.
        bus.clear();
        sim::Instrument& in = plug(c.code);
        auto model = meter(c.code);
        // Cleared after the model is built, so that only the two questions below are counted.
        in.received.clear();
        EXPECT_EQ(model->HasCurrentOutput(), c.output);
        EXPECT_EQ(model->HasAlarm(), c.alarm);
        // One request for each question: the second does not reuse the first one's answer,
        // although both depend on the same type code.
        EXPECT_EQ(in.received.size(), 2);
    }
    // A meter that cannot tell is the variant with neither.
    bus.clear();
    sim::Instrument& in = plug(173);
    auto model = meter();
    // Enough lost replies to use up every attempt of both questions. A 173 that answers says true
    // to both, so the two false results come from the silence.
    in.faults.loseReplies = 2 * kParamAttempts;
    EXPECT_FALSE(model->HasCurrentOutput());
    EXPECT_FALSE(model->HasAlarm());
    // On a Kelvo line nothing is sent at all.
    port.SetProtocol(spKelvo);
    in.received.clear();
    EXPECT_FALSE(model->HasCurrentOutput());
    EXPECT_TRUE(in.received.isEmpty());
}

TEST_F(NetMetersUlvan18X, FunctionCodesAndListPlaces)
{
    // The place in this array is the place in the list. The codes jump from 6 to 10, so place 5 is
    // code 6 but place 6 is code 10.
    const int codes[] = {1, 2, 3, 4, 5, 6, 10, 11, 12, 13};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(TprUlvan18X::IndexToCode(i), codes[i]);
        EXPECT_EQ(TprUlvan18X::CodeToIndex(codes[i]), i);
    }
    // Values inside the gap (7 to 9) and just outside either end have no place and give -1.
    for (const int none : {0, 7, 8, 9, 14, -1})
        EXPECT_EQ(TprUlvan18X::CodeToIndex(none), -1) << none;
    // Ten codes fill places 0 to 9, so 10 is the first place past the end.
    EXPECT_EQ(TprUlvan18X::IndexToCode(10), -1);
    EXPECT_EQ(TprUlvan18X::IndexToCode(-1), -1);
}

TEST_F(NetMetersUlvan18X, ParamsByKeyRetryAndCompareExactly)
{
    sim::Instrument& in = plug(174);
    auto model = meter(174);
    in.received.clear();
    // Three lost replies match the three requests counted below: the read gives up after the
    // third, leaves the caller's value untouched, and the meter answers again for the checks at
    // the end.
    in.faults.loseReplies = 3;
    QString value = QStringLiteral("kept");
    EXPECT_FALSE(model->ReadParam(QStringLiteral("DEVICECODE"), value));
    EXPECT_EQ(value, QStringLiteral("kept"));
    EXPECT_EQ(in.received.size(), 3);
    in.received.clear();
    // An unknown key fails before anything goes out on the line.
    EXPECT_FALSE(model->ReadParam(QStringLiteral("NOSUCHKEY"), value));
    EXPECT_TRUE(in.received.isEmpty());
    EXPECT_FALSE(model->CheckParam(QStringLiteral("KELVOID"), QStringLiteral("173")));
    // The same read now matches, which shows that the refusal above came from comparing 174 with
    // 173 and not from a failed read.
    EXPECT_TRUE(model->CheckParam(QStringLiteral("KELVOID"), QStringLiteral("174")));
}

// The simulated meter carries out what the page asks of it.
TEST_F(NetMetersUlvan18X, TheSimulatedMeterResetsAndTakesOver)
{
    sim::Instrument& in = plug(173);
    auto model = meter();
    // Reads through the model and not from the simulator's state. A failed read leaves the text
    // empty, which cannot pass for "0".
    const auto real = [&](const char* key) {
        QString v;
        model->ReadParam(QString::fromLatin1(key), v);
        return v;
    };
    // Code 16 brings both extremes of FULLPOWER to its present reading and leaves those of URMS
    // alone; the command register then reads 0 again.
    EXPECT_TRUE(model->WriteParam(QStringLiteral("RESETMINMAX"), QStringLiteral("16")));
    EXPECT_EQ(real("FULLPOWERMIN"), real("FULLPOWER"));
    EXPECT_EQ(real("FULLPOWERMAX"), real("FULLPOWER"));
    EXPECT_NE(real("URMSMIN"), real("URMS"));
    EXPECT_EQ(real("RESETMINMAX"), QStringLiteral("0"));
    // Code 17 clears the active and the reactive counter with one write.
    EXPECT_TRUE(model->WriteParam(QStringLiteral("RESETENERGY"), QStringLiteral("17")));
    EXPECT_EQ(real("ENERGYACTIVE"), QStringLiteral("0"));
    EXPECT_EQ(real("ENERGYREACTIVE"), QStringLiteral("0"));
    EXPECT_TRUE(model->WriteParam(QStringLiteral("RESTARTSTATUS"), QStringLiteral("0")));
    EXPECT_EQ(real("RESTARTSTATUS"), QStringLiteral("0"));

    EXPECT_EQ(sim::netMeterTakeOvers(in), 0);
    // Sent before any enable code is written, command 29 is not counted as a take-over. The same
    // command counts once 64 is in CALIBRATIONENABLE, so the enable has to be written first.
    model->WriteParam(QStringLiteral("CALIBRATIONCOMMAND"), QStringLiteral("29"));
    EXPECT_EQ(sim::netMeterTakeOvers(in), 0);
    model->WriteParam(QStringLiteral("CALIBRATIONENABLE"), QStringLiteral("64"));
    model->WriteParam(QStringLiteral("CALIBRATIONCOMMAND"), QStringLiteral("29"));
    EXPECT_EQ(sim::netMeterTakeOvers(in), 1);
}
