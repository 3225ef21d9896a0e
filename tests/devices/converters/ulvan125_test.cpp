// The Ulvan-125 protocol class against the simulated instrument, on both
// protocols: where its registers sit, the sub-model read anew on every
// question, and the caption the tree gives each sub-model.

#include "support/ModelBusFixture.h"

#include "core/registers/ChosenValues.h"
#include "devices/converters/prUlvan125.h"
#include "sim/SimConverters.h"
#include "sim/SimModels.h"

#include <gtest/gtest.h>

using namespace converters;

namespace {

// Joins two bytes high byte first, the order Modbus sends them in: 0x00 and 0x14 give 20.
quint16 word(const quint8* bytes) { return quint16(bytes[0] << 8 | bytes[1]); }

// The captions hold Cyrillic letters, so they are decoded as UTF-8; the Latin-1 conversion used
// for the register keys would garble them.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

// Each test calls plug() first, which puts one instrument on the bus and sets the port's protocol,
// and then model() for the class that talks to it. command() and read() go through that class,
// while device reaches the simulated instrument directly.
class ConvertersUlvan125 : public ModelBusTest {
protected:
    // Null until plug() runs, and set afresh by each call; it refers to an instrument added to the
    // bus and is not deleted here.
    sim::Instrument* device = nullptr;

    // An Ulvan-125 of the sub-model at address 7.
    void plug(int deviceCode, sim::Protocol protocol = sim::Protocol::Modbus)
    {
        // The case loop plugs an instrument in again and again at the same address 7, so the
        // previous one has to go first.
        bus.clear();
        device = &bus.add(7, protocol);
        sim::setTypeCode(*device, TprUlvan125::kTypeCode);
        // A failed ASSERT leaves only plug(), not the calling test.
        ASSERT_TRUE(sim::populateConverter(*device, TprUlvan125::kTypeCode));
        // Set after the registers are populated, so that the sub-model asked for is the one that
        // stays.
        sim::setByKey(*device, TprUlvan125::Registers(), "DEVICECODE", deviceCode);
        // The port has to speak the protocol the instrument was added with.
        port.SetProtocol(protocol == sim::Protocol::Kelvo ? spKelvo : spModbus);
    }
    // Gives null when the factory's object is not a TprUlvan125.
    std::unique_ptr<TprUlvan125> model()
    {
        auto made = make(TprUlvan125::kTypeCode);
        auto* u = qobject_cast<TprUlvan125*>(made.get());
        // Ownership moves only after a successful cast. On a failed one, made still holds the
        // object and deletes it; without the release, two owners would delete the same object.
        if (u)
            made.release();
        return std::unique_ptr<TprUlvan125>(u);
    }
    // The enable value goes first because the instrument judges a command by the mode in force
    // when it arrives. A true result means only that the write went through: a command refused by
    // its guard passes here too and shows in DIAGNOSTICS or acceptedCommands().
    void command(TprModel& m, int enable, int code)
    {
        ASSERT_TRUE(m.WriteParam(QStringLiteral("CALIBRATIONENABLE"), QString::number(enable)));
        ASSERT_TRUE(m.WriteParam(QStringLiteral("CALIBRATIONCOMMAND"), QString::number(code)));
    }
    static QString read(TprModel& m, const char* key)
    {
        // Stays as the result if ReadParam leaves the value untouched, so a failed comparison
        // shows it.
        QString value = QStringLiteral("<no reply>");
        m.ReadParam(QString::fromLatin1(key), value);
        return value;
    }
};

TEST_F(ConvertersUlvan125, RegistersSitWhereTheMapPutsThem)
{
    plug(6);
    auto u = model();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->RegCount(), 26);
    EXPECT_EQ(u->WritePauseMs(), 500);
    EXPECT_FALSE(u->ConfigSupported());
    EXPECT_FALSE(u->ModbusOnly());
    // SENSORTYPE comes first in the table although SUBRANGE sits before it.
    EXPECT_EQ(u->RegAt(7)->objectName(), QStringLiteral("SENSORTYPE"));
    EXPECT_EQ(u->RegAt(8)->objectName(), QStringLiteral("SUBRANGE"));
    // A value takes one Kelvo number however many Modbus words it fills, so the two maps drift
    // apart: CLBU at 56 fills two words and CALIBRATIONENABLE follows at 58, while their Kelvo
    // numbers are 33 and 34.
    struct Spot {
        const char* key;
        int modbus;
        int words;
        int kelvo;
        TRegisterType type;
    };
    // clang-format off
    const Spot spots[] = {
        {"DEVICECODE", 1, 1, 1, rtUBYTE},        {"DEVICEADDRESS", 2, 1, 2, rtUBYTE},
        {"FIRMWARE", 7, 3, 7, rtASCIIZ},         {"SERIALNUM", 11, 7, 8, rtASCIIZ},
        {"SUBRANGE", 20, 1, 10, rtUBYTE},        {"SENSORTYPE", 21, 1, 11, rtUBYTE},
        {"HIGHSUBRANGEBORDER", 24, 2, 13, rtFLOAT}, {"OUTTYPE", 34, 1, 20, rtUBYTE},
        {"IRMS", 37, 2, 22, rtFLOAT},            {"DIAGNOSTICS", 51, 1, 29, rtUINT},
        {"CLBU", 56, 2, 33, rtFLOAT},            {"CALIBRATIONENABLE", 58, 1, 34, rtUINT},
        {"DAC20MASAMPLE", 62, 1, 38, rtUINT},    {"OFFSETI", 68, 1, 44, rtINT},
        {"IGAIN", 77, 2, 49, rtFLOAT},
    };
    // clang-format on
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = u->Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        // A Modbus read request holds the address and function in bytes 0 and 1, the first
        // register in bytes 2 and 3 and the word count in bytes 4 and 5. SUBRANGE thus gives 20
        // and 1.
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[1], 0);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], s.kelvo);
        EXPECT_EQ(reg->type(), s.type);
    }
}

// Every question about the sub-model reads DEVICECODE again; the tree
// names the sub-model found, on either protocol alike.
TEST_F(ConvertersUlvan125, TheSubModelIsReadAnewAndNamesTheNode)
{
    struct Case {
        int code;
        bool current;
        const char* caption;
    };
    // clang-format off
    const Case cases[] = {
        {1, false, "Ulvan-125 - преобразователь измерительный"},
        {2, true,  "Ulvan-125-I(1А) - преобразователь измерительный действующего значения тока"},
        {3, true,  "Ulvan-125-I(5А) - преобразователь измерительный действующего значения тока"},
        {4, false, "Ulvan-125-U(150В) - преобразователь измерительный действующего значения напряжения"},
        {5, false, "Ulvan-125-U(300В) - преобразователь измерительный действующего значения напряжения"},
        {6, false, "Ulvan-125-U(400В) - преобразователь измерительный действующего значения напряжения"},
        {7, false, "Ulvan-125-U(500В) - преобразователь измерительный действующего значения напряжения"},
        // Codes the table has no entry for are told as the generic sub-model.
        {0, false, "Ulvan-125 - преобразователь измерительный"},
        {8, false, "Ulvan-125 - преобразователь измерительный"},
    };
    // clang-format on
    for (const sim::Protocol protocol : {sim::Protocol::Modbus, sim::Protocol::Kelvo})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.code << (protocol == sim::Protocol::Kelvo ? " Kelvo" : " Modbus"));
            // The code must be in place before CreateDevice, whose caption depends on it.
            plug(c.code, protocol);
            const NewDevice made = deviceFactory().CreateDevice(TprUlvan125::kTypeCode, 7, &port, nullptr);
            EXPECT_EQ(made.caption, text(c.caption));
            EXPECT_EQ(made.node->Caption(), text(c.caption));
            auto u = model();
            // Drops the requests made while creating the device, so that only the two questions
            // below are counted.
            bus.traffic.clear();
            EXPECT_EQ(u->GetDeviceCode(), c.code);
            EXPECT_EQ(u->IsCurrentModel(), c.current);
            // One entry for each question; a code remembered from the first would leave just one.
            EXPECT_EQ(bus.traffic.size(), 2) << "each question reads DEVICECODE";
            if (protocol == sim::Protocol::Kelvo) {
                EXPECT_EQ(quint8(bus.traffic.back()[2]), 1) << "Kelvo register 1";
            }
        }
}

TEST_F(ConvertersUlvan125, AnUnreadableCodeIsTheGenericSubModel)
{
    // Sub-model 3 is a current one, so the generic code and the false below can't come from the
    // value the instrument holds.
    plug(3);
    device->faults.silent = true;
    const NewDevice made = deviceFactory().CreateDevice(TprUlvan125::kTypeCode, 7, &port, nullptr);
    EXPECT_EQ(made.caption, text("Ulvan-125 - преобразователь измерительный"));
    auto u = model();
    const qint64 before = test::clock().nowMs();
    EXPECT_EQ(u->GetDeviceCode(), kUlvan125Generic);
    EXPECT_FALSE(u->IsCurrentModel());
    // Two questions mean two failed reads, each with its own pause on the test clock.
    EXPECT_GE(test::clock().nowMs() - before, 2 * kReadPauseMs) << "the read's pause is taken all the same";
}

TEST_F(ConvertersUlvan125, RangeTextsHaveNoCaptionForTheFourthCurrentRange)
{
    TprUlvan125 u;
    u.InitRangeTexts();
    // The first index picks voltage (0) or current (1), the second the range counted from 0, so
    // (1, 3) is the fourth current range.
    EXPECT_EQ(u.RangeTexts.Text(0, 3), text("0 ... 500 В"));
    EXPECT_EQ(u.RangeTexts.Text(1, 1), text("0 ... 2,5 А"));
    EXPECT_TRUE(u.RangeTexts.Text(1, 3).isEmpty());
}

// The simulated instrument: network control and the name behind their
// guards, each command behind its mode, CALE in bit 15.
TEST_F(ConvertersUlvan125, TheSimulatedInstrumentKeepsItsGuards)
{
    plug(2);
    auto u = model();
    command(*u, 0, 30);
    // Bit 9 (0x200) shows network control: command 30 sets it and 31 clears it.
    EXPECT_EQ(read(*u, "DIAGNOSTICS").toInt() & 0x200, 0) << "no guard, no network control";
    command(*u, chosen::kUlvan125ServiceGuard, 30);
    EXPECT_EQ(read(*u, "DIAGNOSTICS").toInt() & 0x200, 0x200);
    command(*u, chosen::kUlvan125ServiceGuard, 31);
    EXPECT_EQ(read(*u, "DIAGNOSTICS").toInt() & 0x200, 0);

    // CALIBRATIONENABLE still holds the service guard from the last command, which does not open
    // the serial number: the write is answered, yet the old text stays.
    ASSERT_TRUE(u->WriteParam(QStringLiteral("SERIALNUM"), QStringLiteral("X1")));
    EXPECT_EQ(read(*u, "SERIALNUM"), QStringLiteral("1250000127"));
    ASSERT_TRUE(u->WriteParam(QStringLiteral("CALIBRATIONENABLE"), QString::number(chosen::kUlvan125SerialGuard)));
    ASSERT_TRUE(u->WriteParam(QStringLiteral("SERIALNUM"), QStringLiteral("X1")));
    EXPECT_EQ(read(*u, "SERIALNUM"), QStringLiteral("X1"));

    // Makes the instrument raise CALE after command 53, which is therefore sent last.
    sim::calibrationKnobs(*device)->caleAfter = {53};
    command(*u, 1, 7); // the 4 mA store wants mode 0x10
    command(*u, 0x10, 7);
    command(*u, 2, 53);
    // The first 30, sent with enable 0, and the first 7, sent in mode 1, are absent: just the
    // commands that met their mode are listed, in order.
    EXPECT_EQ(sim::acceptedCommands(*device), (QList<int>{30, 31, 7, 53}));
    EXPECT_EQ(read(*u, "DIAGNOSTICS").toInt() & 0x8000, 0x8000);
}
