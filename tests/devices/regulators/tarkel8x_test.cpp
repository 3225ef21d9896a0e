// The Tarkel-80 regulators' protocol class against the simulated
// regulators: where the map puts each register, the captions the search
// gives them, the texts of device codes and output types, and by-key access.

#include "core/nodes/DeviceFactory.h"
#include "core/registers/NumberText.h"
#include "devices/regulators/prTarkel8X.h"
#include "sim/SimTarkel80.h"
#include "support/ModelBusFixture.h"

#include <gtest/gtest.h>

namespace {

// Joins two bytes high byte first, the order Modbus uses for register numbers and counts: bytes 1
// and 198 give 1 * 256 + 198 = 454. The bytes are promoted to int before the shift, so no high
// bits are lost.
int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

} // namespace

class RegulatorsTarkel8X : public ModelBusTest {
protected:
    // Address 7 is the one the request frames and CreateDevice use below. The port is set to
    // Modbus here, so a test that wants another protocol must switch after calling this. The
    // returned reference lets a test silence the instrument later.
    sim::Instrument& plug(int code = TprTarkel8X::kTarkel80_2AT_2T, int deviceCode = 0)
    {
        sim::Instrument& instrument = bus.add(7, sim::Protocol::Modbus);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(sim::populateTarkel80(instrument, code, deviceCode));
        port.SetProtocol(spModbus);
        return instrument;
    }
    std::unique_ptr<TprTarkel8X> regulator(int code = TprTarkel8X::kTarkel80_2AT_2T)
    {
        auto model = make(code);
        auto* r = qobject_cast<TprTarkel8X*>(model.get());
        // Ownership moves only when the cast succeeds. Otherwise model still deletes the object
        // and the caller gets null, which a test can check.
        if (r)
            model.release();
        return std::unique_ptr<TprTarkel8X>(r);
    }
    // Drops ReadParam's result: if the call leaves value alone, as it does for a key the map
    // lacks, the placeholder comes back and the caller's text comparison fails visibly.
    static QString read(TprModel& model, const char* key)
    {
        QString value = QStringLiteral("<no reply>");
        model.ReadParam(QString::fromLatin1(key), value);
        return value;
    }
};

TEST_F(RegulatorsTarkel8X, BothCodesMakeOneClassWithItsTableAndKeyLists)
{
    for (int code : {TprTarkel8X::kTarkel80_2R_2R, TprTarkel8X::kTarkel80_2AT_2T}) {
        SCOPED_TRACE(code);
        // Both passes plug in at address 7, so the previous instrument has to go first.
        bus.clear();
        plug(code);
        auto model = regulator(code);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->RegCount(), 261);
        EXPECT_EQ(model->WritePauseMs(), 500);
        EXPECT_TRUE(model->ConfigSupported());
        EXPECT_TRUE(model->ModbusOnly());
        EXPECT_EQ(model->IdNames, (QStringList{QStringLiteral("DEVICEID"), QStringLiteral("DEVICECODE")}));
        // Stops the test on a wrong size, because the positional checks below would index past the
        // end of a shorter list.
        ASSERT_EQ(model->ParamNames.size(), 123);
        EXPECT_EQ(model->ParamNames.front(), QStringLiteral("CONFIGPASS"));
        EXPECT_EQ(model->ParamNames.at(10), QStringLiteral("INPUTFUNC1"));
        EXPECT_EQ(model->ParamNames.at(54), QStringLiteral("PIDATTRIB3"));
        EXPECT_EQ(model->ParamNames.back(), QStringLiteral("CORRFACTOR2"));
        // Being left out of ParamNames does not mean having no register: FIRMWARE and CLBU are
        // mapped at 2 and 450 in the next test.
        for (const char* never : {"FIRMWARE", "DEVICEADDRESS", "INPUTFUNC3", "CURSETPOINT1", "PIDSPHH1", "OUTTYPE1",
                                  "HOSTDOUTFUNC1", "HOSTDOUTFUNC3", "HOSTPOWER2", "CLBU"})
            EXPECT_FALSE(model->ParamNames.contains(QString::fromLatin1(never))) << never;
    }
}

// Rows against the literal addresses of the instrument's map: the requests
// the program builds (function 3, the register, its words) and where the
// simulated regulator keeps each value.
TEST_F(RegulatorsTarkel8X, RegistersSitAtTheirLiteralAddresses)
{
    struct Spot {
        const char* key;
        int modbus;
        int words;
        TRegisterType type;
    };
    // clang-format off
    const Spot spots[] = {
        {"DEVICEID", 0, 1, rtUBYTE},           {"FIRMWARE", 2, 3, rtASCIIZ},        {"DEVICENAME", 26, 7, rtASCIIZ},
        {"STARTDELAY", 36, 1, rtUBYTE},        {"SHIFT1", 53, 2, rtFLOAT},          {"SHIFT4", 89, 2, rtFLOAT},
        {"CORRFACTOR2", 132, 2, rtFLOAT},      {"PIDATTRIB4", 214, 1, rtUINT},      {"COMPATTRIB4", 296, 1, rtUINT},
        {"ALARMATTRIB", 304, 1, rtUINT},       {"HOSTDOUTPWM5", 349, 2, rtULONG},   {"HOSTDOUTS", 392, 2, rtULONG},
        {"PIDPOWER4", 408, 2, rtFLOAT},        {"ADCGAIN4800OHM", 442, 2, rtFLOAT}, {"CLBU", 450, 2, rtFLOAT},
        {"CALIBRATIONCOMMAND", 454, 1, rtUBYTE},
    };
    // clang-format on
    auto model = regulator();
    // The frames are checked before any instrument is plugged in, so they must be ready once the
    // model is built. SHIFT4, for example, must start with the bytes 7, 3, 0, 89, 0, 2: address,
    // function, first register, register count.
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
        // A missing key yields null, so the test must stop here before the pointer is used.
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(reg->ModbusReadFrame.Frame[0], 7);
        EXPECT_EQ(reg->ModbusReadFrame.Frame[1], 3);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->type(), s.type);
    }
    EXPECT_EQ(model->Reg(QStringLiteral("CORRFACTOR3")), nullptr);
    // Besides adding the instrument, this puts the port on Modbus, which the by-key reads below
    // depend on.
    sim::Instrument& device = plug();
    EXPECT_EQ(device.modbusInt(sim::Table::Holding, 1, rtUBYTE), 96);
    // The same value is checked from both ends: 80.0 stored at register 93 must come back through
    // the model as SETPOINT1, written "80" without decimals.
    EXPECT_EQ(device.modbusReal(sim::Table::Holding, 93, rtFLOAT), 80.0);
    EXPECT_EQ(read(*model, "SETPOINT1"), QStringLiteral("80"));
    EXPECT_EQ(read(*model, "DEVICENAME"), QStringLiteral("Печь 1"));
}

// A key the map lacks sends nothing; a silent regulator costs three tries,
// each with its pause.
TEST_F(RegulatorsTarkel8X, ByKeyAccessTriesThreeTimes)
{
    sim::Instrument& device = plug();
    auto model = regulator();
    // Cleared so that the later emptiness check covers this one read alone.
    bus.traffic.clear();
    QString value = QStringLiteral("kept");
    EXPECT_FALSE(model->ReadParam(QStringLiteral("CORRFACTOR3"), value));
    EXPECT_EQ(value, QStringLiteral("kept"));
    EXPECT_TRUE(bus.traffic.isEmpty());
    device.received.clear();
    // Values are written and read back with a decimal comma. 12.75 is exact in binary, so the
    // float round trip cannot change the text.
    EXPECT_TRUE(model->WriteParam(QStringLiteral("SETPOINT2"), QStringLiteral("-12,75")));
    EXPECT_EQ(read(*model, "SETPOINT2"), QStringLiteral("-12,75"));
    device.faults.silent = true;
    bus.traffic.clear();
    const qint64 start = test::clock().nowMs();
    EXPECT_FALSE(model->WriteParam(QStringLiteral("STARTDELAY"), QStringLiteral("7")));
    EXPECT_EQ(bus.traffic.size(), 3);
    // Three tries at the 500 ms write pause make 1500 ms, so the pause must follow the last failed
    // try too.
    EXPECT_GE(test::clock().nowMs() - start, 1500);
}

// On a Kelvo line the regulator, which has no Kelvo addresses, is sent
// nothing; each exchange still takes its pause and fails.
TEST_F(RegulatorsTarkel8X, OnAKelvoLineNothingIsSent)
{
    plug();
    auto model = regulator();
    // Has to come after plug(), which sets the port to Modbus.
    port.SetProtocol(spKelvo);
    bus.traffic.clear();
    const qint64 start = test::clock().nowMs();
    TprDevReg* reg = model->Reg(QStringLiteral("DEVICECODE"));
    EXPECT_FALSE(model->ReadReg(reg));
    EXPECT_TRUE(reg->Value.isEmpty());
    EXPECT_FALSE(model->WriteReg(model->Reg(QStringLiteral("STARTDELAY")), QStringLiteral("3")));
    EXPECT_TRUE(bus.traffic.isEmpty());
    // The lower bound is one 10 ms read pause plus one 500 ms write pause: ReadReg and WriteReg
    // make a single attempt here, unlike the by-key calls.
    EXPECT_GE(test::clock().nowMs() - start, 10 + 500);
    // Zero stands for a code that could not be read. It is asked for after the time check, so its
    // own pause cannot help meet that bound.
    EXPECT_EQ(model->GetDeviceCode(), 0);
}

// The search names a Tarkel-80 by the variant its device code says, read
// once; an unreadable code gives the variant's open caption.
TEST_F(RegulatorsTarkel8X, TheSearchCaptionsEachVariantByItsDeviceCode)
{
    // A code that is readable but does not belong to the type gets the same open caption as
    // silence: 97 names a variant under 110, yet under 111 it leaves the second group open.
    struct Case {
        int typeCode;
        int deviceCode; // 0: silent
        const char* caption;
    };
    // clang-format off
    const Case cases[] = {
        {110, 97, "Tarkel-80-2T/2Р/1Р"},  {110, 100, "Tarkel-80-2Р/2Р/1Р"}, {110, 0, "Tarkel-80-2Х/2Р/1Р"},
        {110, 96, "Tarkel-80-2Х/2Р/1Р"},
        {111, 96, "Tarkel-80-2AT/2Р/1Р"}, {111, 102, "Tarkel-80-2AT/2T/1Р"}, {111, 97, "Tarkel-80-2AT/2Х/1Р"},
        {111, 0, "Tarkel-80-2AT/2Х/1Р"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typeCode << "/" << c.deviceCode);
        bus.clear();
        // Passing 0 would select the simulator's default code, so silent cases pass 1, which is
        // never read because the instrument does not answer.
        sim::Instrument& device = plug(c.typeCode, c.deviceCode ? c.deviceCode : 1);
        device.faults.silent = c.deviceCode == 0;
        // The factory queries the instrument while creating the device, so the instrument and its
        // silence must be set up first.
        const NewDevice made = deviceFactory().CreateDevice(c.typeCode, 7, &port, nullptr);
        const QString caption =
            QString::fromUtf8(c.caption) + QStringLiteral(" - регулятор микропроцессорный измерительный");
        // Latin and Cyrillic look-alike letters compare as different, so copy these texts rather
        // than retype them.
        EXPECT_EQ(made.caption, caption);
        EXPECT_EQ(made.node->Caption(), caption);
    }
}

TEST_F(RegulatorsTarkel8X, DeviceCodeAndOutputTypeTexts)
{
    struct Case {
        const char* code;
        const char* text;
    };
    // The decimal text becomes at least two hex digits: 97 = 6 * 16 + 1 gives 61h, and 5 is padded
    // to 05h. An unlisted number still shows its hex value, followed by question marks.
    const Case codes[] = {
        {"96", "60h: Tarkel-80-2АТ/2Р/1Р"},
        {"97", "61h: Tarkel-80-2Т/2Р/1Р"},
        {"100", "64h: Tarkel-80-2Р/2Р/1Р"},
        {"102", "66h: Tarkel-80-2АТ/2Т/1Р"},
        {"101", "65h: ???"},
        {"5", "05h: ???"},
    };
    for (const Case& c : codes)
        EXPECT_EQ(TprTarkel8X::DeviceCodeText(QString::fromLatin1(c.code)), QString::fromUtf8(c.text)) << c.code;
    // The second character is the letter O, not a zero. Text that is not a number throws instead
    // of giving the question marks.
    EXPECT_THROW(TprTarkel8X::DeviceCodeText(QStringLiteral("6O")), EConvertError);
    // Only 1 to 5 have a letter; numbers on either side give an empty string. The leading space is
    // part of the suffix, so it can be appended directly to a name.
    const Case types[] = {{"0", ""},     {"1", " (А)"}, {"2", " (Р)"}, {"3", " (С)"},
                          {"4", " (Т)"}, {"5", " (К)"}, {"6", ""},     {"-1", ""}};
    for (const Case& c : types)
        EXPECT_EQ(TprTarkel8X::OutTypeSuffix(QString::fromLatin1(c.code)), QString::fromUtf8(c.text)) << c.code;
    // Only whole numbers are accepted here, even though the comma is the decimal separator for
    // register values.
    EXPECT_THROW(TprTarkel8X::OutTypeSuffix(QStringLiteral("2,0")), EConvertError);
}
