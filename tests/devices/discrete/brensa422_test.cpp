// The self-return module's protocol class against the simulated module:
// where its own registers sit on both protocols, the rows it shares with
// the sixteen-channel module, and how a self-return time is typed.

#include "support/ModelBusFixture.h"

#include "devices/discrete/prDiscrete.h"
#include "sim/SimDiscrete.h"

namespace {

// High byte first, as in a Modbus frame: 0x01, 0x5B gives 347.
int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

} // namespace

class DiscreteBrensa422Bus : public ModelBusTest {
protected:
    std::unique_ptr<TprBrensa422> model;

    // Puts a simulated module at address 7 and connects the model to it through the port. Returns
    // the instrument so that a test can look at the requests it received.
    sim::Instrument& addModule(sim::Protocol protocol)
    {
        sim::Instrument& in = bus.add(7, protocol);
        // EXPECT and not ASSERT, because ASSERT leaves with a bare return and this function has to
        // return a reference.
        EXPECT_TRUE(sim::populateDiscrete(in, TprBrensa422::kTypeCode));
        // The port has to speak the same protocol as the instrument, or the two would not
        // understand each other.
        port.SetProtocol(protocol == sim::Protocol::Kelvo ? spKelvo : spModbus);
        model = std::make_unique<TprBrensa422>();
        model->SetPort(&port);
        model->SetAddress(7);
        return in;
    }
};

TEST(DiscreteBrensa422, ItsOwnRowsSitWhereTheirNumbersPutThemAndTheRestAreTheSixteenChannelOnes)
{
    const std::span<const RegDef> table = TprBrensa422::Registers();
    // 61 shared rows, 16 functions and 16 times make 93.
    ASSERT_EQ(table.size(), 93U);
    // The first 61 rows are the sixteen-channel module's, as they stand there.
    const std::span<const RegDef> b421 = TprBrensa421::Registers();
    // Compared row by row up to index 60, so the order counts as well as the contents. The keys
    // are compared as text, not as pointers.
    for (std::size_t i = 0; i < 61; ++i) {
        SCOPED_TRACE(table[i].key);
        EXPECT_STREQ(table[i].key, b421[i].key);
        EXPECT_EQ(table[i].modbusRegister, b421[i].modbusRegister);
        EXPECT_EQ(table[i].kelvoRegister, b421[i].kelvoRegister);
        EXPECT_EQ(table[i].type, b421[i].type);
    }
    struct Spot {
        std::size_t row;
        const char* key;
        int modbus;
        int kelvo;
        TRegisterType type;
    };
    // Every row here is one word wide, so both protocols advance by one: OUTDIGFUNC16 is at 316 +
    // 15 = 331 on Modbus and 41 + 15 = 56 on Kelvo. The times follow directly, at 332 and 57. In
    // the sixteen-channel module the times are 32-bit rows with other numbers.
    const Spot spots[] = {
        {60, "COUNTDIRECTION", 274, 18, rtUINT}, {61, "OUTDIGFUNC1", 316, 41, rtUBYTE},
        {76, "OUTDIGFUNC16", 331, 56, rtUBYTE},  {77, "SRTIME1", 332, 57, rtUINT},
        {92, "SRTIME16", 347, 72, rtUINT},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.key);
        EXPECT_STREQ(table[s.row].key, s.key);
        EXPECT_EQ(table[s.row].kelvoChannel, 1);
        EXPECT_EQ(table[s.row].modbusRegister, s.modbus);
        EXPECT_EQ(table[s.row].kelvoRegister, s.kelvo);
        EXPECT_EQ(table[s.row].type, s.type);
    }
    // Rows of the sixteen-channel module that must not turn up anywhere in this table.
    for (const RegDef& r : table)
        for (const char* gone : {"REVID", "COUNTERB1", "OVERFLOW", "OPERATINGTIME", "TPWM1", "SETPOWER1"})
            EXPECT_STRNE(r.key, gone);
}

TEST_F(DiscreteBrensa422Bus, KelvoReadsTheOutputsRowsAtChannelOne)
{
    sim::Instrument& in = addModule(sim::Protocol::Kelvo);
    EXPECT_EQ(model->RegCount(), 93);
    EXPECT_EQ(model->IdNames, (QStringList{QStringLiteral("KELVOID"), QStringLiteral("KELVOID2")}));
    // The 23 keys up to DIRECTION come first, then sixteen functions from 23 and sixteen times
    // from 39, which gives 55.
    ASSERT_EQ(model->ConfigKeys.size(), 55);
    EXPECT_EQ(model->ConfigKeys.at(22), QStringLiteral("DIRECTION"));
    EXPECT_EQ(model->ConfigKeys.at(23), QStringLiteral("OUTDIGFUNC1"));
    EXPECT_EQ(model->ConfigKeys.at(39), QStringLiteral("SRTIME1"));
    EXPECT_EQ(model->ConfigKeys.back(), QStringLiteral("SRTIME16"));
    // The values are those populateDiscrete left, as nothing is set here. SRTIME5 is register 57 +
    // 4 = 61 and OUTDIGFUNC5 is 41 + 4 = 45.
    const struct {
        const char* key;
        const char* value;
        int kelvo;
    } cases[] = {{"KELVOID2", "207", 0}, {"SRTIME5", "0", 61}, {"OUTDIGFUNC5", "2", 45}, {"SRTIME3", "65535", 59}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        in.received.clear();
        QString value;
        ASSERT_TRUE(model->ReadParam(QString::fromLatin1(c.key), value));
        EXPECT_EQ(value, QString::fromLatin1(c.value));
        ASSERT_EQ(in.received.size(), 1);
        // Byte 1 of the Kelvo request is the channel and byte 2 the register.
        EXPECT_EQ(quint8(in.received[0][1]), 1);
        EXPECT_EQ(quint8(in.received[0][2]), c.kelvo);
    }
}

// Identity right after the factory's steps, so that a save can read it.
TEST_F(DiscreteBrensa422Bus, TheIdentityAnswersOnModbusOnceAddressed)
{
    sim::Instrument& in = addModule(sim::Protocol::Modbus);
    in.received.clear();
    QString family;
    QString model422;
    ASSERT_TRUE(model->ReadParam(QStringLiteral("KELVOID"), family));
    ASSERT_TRUE(model->ReadParam(QStringLiteral("KELVOID2"), model422));
    EXPECT_EQ(family + QLatin1Char('/') + model422, QStringLiteral("200/207"));
    EXPECT_EQ(word(model->Reg(QStringLiteral("SRTIME16"))->ModbusReadFrame.Frame + 2), 347);
}

// Whole seconds or a time of day, in the locale's separators; what each
// text leaves in seconds, refused or not.
TEST(DiscreteBrensa422, ASelfReturnTimeIsTypedAsSecondsOrATimeOfDay)
{
    // A refused text still leaves a number: 65536 or 70000 when it is only too large, 0 for a
    // malformed text with colons, -1 for one without. Fractions go to the nearest second and
    // halves to the even one, so 30,5 gives 90 in all, 31,5 gives 92 and 30,501 gives 91. The
    // comma is the decimal separator here, so a point is refused.
    const struct {
        const char* text;
        bool taken;
        int seconds;
    } cases[] = {
        {"90", true, 90},           {"00:01:30", true, 90},   {"18:12:15", true, 65535},
        {"18:12:16", false, 65536}, {"70000", false, 70000},  {"1:30", false, 0},
        {"1:2:3:4", false, 0},      {"abc", false, -1},       {"", false, -1},
        {"24:00:00", false, 0},     {"0", true, 0},           {"-1", false, -1},
        {"0:1:30", true, 90},       {"00:01:30,5", true, 90}, {"00:01:31,5", true, 92},
        {"00:01:30,501", true, 91}, {"00:01:30.5", false, 0}, {"00:01:3x", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A start value that no case expects, so a call that left the number untouched would fail
        // the comparison.
        int seconds = 12345;
        EXPECT_EQ(TprBrensa422::ParseSRTime(QString::fromUtf8(c.text), seconds), c.taken);
        EXPECT_EQ(seconds, c.seconds);
    }
}
