// The frequency converters' protocol class against the simulated converters:
// where its registers sit on both protocols, its write pause, its unit texts
// and the guards the simulated firmware wants before its commands.

#include "core/registers/ChosenValues.h"
#include "devices/freqpower/prUlvan16X.h"
#include "sim/SimFreqPower.h"
#include "support/ModelBusFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks one converter class without real hardware, partly by looking into the request frames it
// builds and partly by exchanging them with a simulated instrument. Tests of frames, unit texts
// and construction need the model alone; the others first put an instrument on the bus, then let
// the model talk to it and judge by the replies, the requests received or the commands taken.
// Frame numbers are joined from two bytes, high byte first, so 0 and 11 give 11.
int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

} // namespace

// Instrument and model are made separately and meet only through the shared bus and port, so both
// default to address 7. A test that changes one address must change the other.
class FreqPowerUlvan16X : public ModelBusTest {
protected:
    sim::Instrument& plug(int code, sim::Protocol protocol = sim::Protocol::Modbus)
    {
        sim::Instrument& instrument = bus.add(7, protocol);
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(sim::populateFreqPower(instrument, code));
        // The port has to speak the instrument's protocol, so both are set from the same argument.
        port.SetProtocol(protocol == sim::Protocol::Kelvo ? spKelvo : spModbus);
        return instrument;
    }
    std::unique_ptr<TprUlvan16X> converter(int code = TprUlvan16X::kUlvan160, quint32 address = 7)
    {
        return std::unique_ptr<TprUlvan16X>(qobject_cast<TprUlvan16X*>(make(code, address).release()));
    }
};

TEST_F(FreqPowerUlvan16X, EveryCodeMakesTheOneClassWithoutConfigurationFiles)
{
    for (const int code : TprUlvan16X::kTypeCodes) {
        SCOPED_TRACE(code);
        auto model = converter(code);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->RegCount(), 30);
        EXPECT_EQ(model->WritePauseMs(), 500);
        EXPECT_FALSE(model->ConfigSupported());
        EXPECT_FALSE(model->ModbusOnly());
    }
}

// The rows against literal addresses, so a slip in the table cannot hide
// behind the simulator reading it too.
TEST_F(FreqPowerUlvan16X, FramesFollowTheAddressAndTheMap)
{
    auto model = converter();
    model->SetAddress(7);
    // Modbus counts words while Kelvo counts registers, so the two numberings drift apart:
    // SCALEHIGH fills Modbus words 24 and 25 but takes the single Kelvo number 13.
    const struct {
        const char* key;
        int modbus;
        int words;
        int kelvo;
    } spots[] = {
        {"KELVOID", 0, 1, 0},        {"PAROLE", 6, 1, 6},           {"FIRMWARE", 7, 3, 7},
        {"SERIALNUM", 11, 7, 8},     {"MEASURETYPE", 21, 1, 11},    {"SCALEHIGH", 24, 2, 13},
        {"ALERTFUNC", 27, 1, 15},    {"DEVICEFUNCTION", 32, 1, 18}, {"INPUTVALUEPW", 39, 2, 23},
        {"DIAGNOSTICS", 43, 1, 25},  {"HOSTDO", 47, 1, 28},         {"CALIBRATIONENABLE", 50, 1, 30},
        {"DAC4MASAMPLE", 52, 1, 32}, {"DAC20MASAMPLE", 54, 1, 34},  {"DAC1VSAMPLE", 55, 1, 35},
        {"DAC10VSAMPLE", 58, 1, 38},
    };
    for (const auto& s : spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        // A Modbus read request holds the device address and function code first, then the start
        // register in bytes 2 and 3 and the word count in bytes 4 and 5.
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[1], 0);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], s.kelvo);
    }
    // Covers the read and write frames of both protocols for every register, stopping at the first
    // one with another address.
    const auto everyFrameAt = [&](int address) {
        for (int i = 0; i < model->RegCount(); ++i) {
            const TprDevReg* reg = model->RegAt(i);
            if (reg->ModbusReadFrame.Frame[0] != address || reg->ModbusWriteFrame.Frame[0] != address
                || reg->KelvoReadFrame.Frame[0] != address || reg->KelvoWriteFrame.Frame[0] != address)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(everyFrameAt(7));
    // A second address shows that frames already built are rewritten; one left at 7 would fail
    // here.
    model->SetAddress(12);
    EXPECT_TRUE(everyFrameAt(12));
}

TEST_F(FreqPowerUlvan16X, TextsReadInOneGoOnEitherProtocol)
{
    for (const auto protocol : {sim::Protocol::Modbus, sim::Protocol::Kelvo}) {
        SCOPED_TRACE(protocol == sim::Protocol::Modbus ? "Modbus" : "Kelvo");
        // Takes the previous pass's instrument off the bus before another is added at address 7.
        bus.clear();
        sim::Instrument& in = plug(TprUlvan16X::kUlvan160, protocol);
        auto model = converter();
        // Emptied after the model is made, so the count below covers just the two reads.
        in.received.clear();
        QString firmware;
        QString name;
        ASSERT_TRUE(model->ReadParam(QStringLiteral("FIRMWARE"), firmware));
        ASSERT_TRUE(model->ReadParam(QStringLiteral("SERIALNUM"), name));
        EXPECT_EQ(firmware, QStringLiteral("1.02"));
        EXPECT_EQ(name, QStringLiteral("Ulvan160"));
        // Two requests for two texts mean that neither was split, and the assertion guards the
        // index 1 used below.
        ASSERT_EQ(in.received.size(), 2);
        if (protocol == sim::Protocol::Modbus) {
            EXPECT_EQ(word(reinterpret_cast<const quint8*>(in.received[1].constData()) + 2), 11);
            EXPECT_EQ(word(reinterpret_cast<const quint8*>(in.received[1].constData()) + 4), 7);
        } else {
            EXPECT_EQ(quint8(in.received[1].at(2)), 8);
        }
    }
}

// A write that no one echoes still takes the converter's pause; a read that
// fails after a good one leaves no old text behind.
TEST_F(FreqPowerUlvan16X, AWriteWithoutAnEchoStillPausesAndAFailedReadLeavesNothing)
{
    sim::Instrument& in = plug(TprUlvan16X::kUlvan160);
    auto model = converter();
    TprDevReg* reg = model->Reg(QStringLiteral("ALERTVALUE"));
    ASSERT_TRUE(model->ReadReg(reg));
    in.faults.silent = true;
    EXPECT_FALSE(model->ReadReg(reg));
    EXPECT_TRUE(reg->Value.isEmpty());
    // Taken after the failed read, so that its waiting cannot count towards the write's 500 ms.
    const qint64 start = test::clock().nowMs();
    EXPECT_FALSE(model->WriteReg(reg, QStringLiteral("12")));
    EXPECT_GE(test::clock().nowMs() - start, 500);
}

TEST_F(FreqPowerUlvan16X, UnitTextsFollowTheMeasureTypeWithAColonForNone)
{
    auto model = converter();
    model->InitUnitTexts();
    // Eleven texts make 0 to 10 the valid types; -1 and 12 below test both sides of that range.
    ASSERT_EQ(model->UnitTexts.size(), 11);
    EXPECT_EQ(model->UnitText(-1), QStringLiteral(":"));
    EXPECT_EQ(model->UnitText(0), QStringLiteral(", Гц:"));
    EXPECT_EQ(model->UnitText(1), QStringLiteral(", х0,1 мс:"));
    EXPECT_EQ(model->UnitText(9), QStringLiteral(", с:"));
    EXPECT_EQ(model->UnitText(12), QStringLiteral(":"));
}

// The network guard needs 16 bits: Modbus carries it whole, Kelvo's one-byte
// register its low byte, and the simulated firmware takes each. Without the
// guard, or with the restart guard in its place, nothing happens.
TEST_F(FreqPowerUlvan16X, TheFirmwareTakesACommandOnlyAfterItsGuard)
{
    for (const auto protocol : {sim::Protocol::Modbus, sim::Protocol::Kelvo}) {
        SCOPED_TRACE(protocol == sim::Protocol::Modbus ? "Modbus" : "Kelvo");
        bus.clear();
        sim::Instrument& in = plug(TprUlvan16X::kUlvan160, protocol);
        auto model = converter();
        // Write results are ignored on purpose: the simulator's list of accepted commands decides.
        const auto command = [&](int guard, int code) {
            model->WriteParam(QStringLiteral("CALIBRATIONENABLE"), QString::number(guard));
            model->WriteParam(QStringLiteral("CALIBRATIONCOMMAND"), QString::number(code));
        };
        // Both pairs are crossed first: 30 belongs to the network guard and 23 to the restart
        // guard.
        command(chosen::kRestartGuard, 30);
        command(chosen::kNetworkGuard, 23);
        EXPECT_TRUE(sim::freqPowerCommands(in).isEmpty());
        command(chosen::kNetworkGuard, 30);
        command(chosen::kRestartGuard, 23);
        // The exact list also shows that the crossed attempts were not carried out later.
        EXPECT_EQ(sim::freqPowerCommands(in), (QList<int>{30, 23}));
        QString host;
        ASSERT_TRUE(model->ReadParam(QStringLiteral("IOUTHOSTCONTROL"), host));
        EXPECT_EQ(host, QStringLiteral("1"));
    }
}
