// The second-generation RMS converters' nodes: one map for the Ulvan-13X
// node and the Ulvan-14X group, the variants they read from the
// instrument, the group's model text, and the simulated converters' guards.

#include "core/registers/ChosenValues.h"
#include "devices/converters/prUlvan13X.h"
#include "devices/converters/prUlvan14X.h"
#include "sim/SimConverters.h"
#include "support/ModelBusFixture.h"

#include <QStringList>
#include <tuple>

using namespace converters;

namespace {

int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

const QStringList kOutputTypes = {
    QStringLiteral("Ток 0 ... 5 мА"),         QStringLiteral("Ток 0 ... 20 мА"),
    QStringLiteral("Ток 4 ... 20 мА"),        QStringLiteral("Напряжение 0 ... 1 В"),
    QStringLiteral("Напряжение 0 ... 2,5 В"), QStringLiteral("Напряжение 0 ... 5 В"),
    QStringLiteral("Напряжение 0 ... 10 В"),
};

} // namespace

class ConvertersUlvan13X : public ModelBusTest {
protected:
    sim::Instrument& plug(int code, int deviceCode = -1, sim::Protocol protocol = sim::Protocol::Modbus)
    {
        sim::Instrument& instrument = bus.add(7, protocol);
        EXPECT_TRUE(sim::populateConverter(instrument, code));
        if (deviceCode >= 0)
            instrument.setModbus(sim::Table::Holding, 1, rtUBYTE, deviceCode);
        return instrument;
    }

    // The node of the type code on the test's port, addressed as a search
    // would address it.
    template <class Node = TprUlvan13X>
    std::unique_ptr<Node> node(quint32 address = 7)
    {
        auto made = std::make_unique<Node>();
        made->SetPort(&port);
        made->SetAddress(address);
        return made;
    }

    // The instrument's replies to reads of the Modbus register vanish, the
    // first count of them.
    static void loseReads(sim::Instrument& instrument, int modbus, int count = 1)
    {
        instrument.onRequest = [modbus, count](sim::Instrument& in, const QByteArray& r) mutable {
            if (count > 0 && quint8(r[1]) == 3 && ((quint8(r[2]) << 8) | quint8(r[3])) == modbus) {
                --count;
                in.faults.loseReplies = 1;
            }
        };
    }
};

// A few rows against the addresses the instruments' documents give: the
// node's 37 registers sit where the group's do, and only the group has the
// filter, the unfiltered values and the test area.
TEST_F(ConvertersUlvan13X, BothKeepTheirRowsAtTheDocumentsAddresses)
{
    struct Spot {
        const char* key;
        int modbus;
        int kelvo;
        int words;
        TRegisterType type;
        bool groupOnly;
    };
    const Spot spots[] = {
        {"KELVOID", 0, 0, 1, rtUBYTE, false},         {"SERIALNUM", 11, 8, 7, rtASCIIZ, false},
        {"SCALEHIGH", 24, 13, 2, rtFLOAT, false},     {"FILTER", 26, 14, 1, rtUBYTE, true},
        {"DEVICEFUNCTION", 32, 18, 1, rtUINT, false}, {"CURRENTRMSNF", 41, 24, 2, rtFLOAT, true},
        {"IOUTVALUE", 49, 28, 2, rtFLOAT, false},     {"DAC10VSAMPLE", 66, 42, 1, rtUINT, false},
        {"OFFSETI", 68, 44, 1, rtINT, false},         {"UGAIN500", 69, 45, 2, rtFLOAT, false},
        {"IGAIN5", 79, 50, 2, rtFLOAT, false},        {"CHAR4", 84, 54, 1, rtUBYTE, true},
        {"LONG2", 95, 64, 2, rtLONG, true},           {"FLOAT4", 107, 70, 2, rtFLOAT, true},
    };
    for (const auto& [code, count] : {std::pair{161, 37}, {186, 60}}) {
        SCOPED_TRACE(code);
        std::unique_ptr<TprModel> model;
        if (code == 161)
            model = node(5);
        else
            model = node<TprUlvan14X>(5);
        EXPECT_EQ(model->RegCount(), count);
        EXPECT_EQ(model->WritePauseMs(), 500);
        EXPECT_FALSE(model->ModbusOnly());
        EXPECT_FALSE(model->ConfigSupported());
        for (const Spot& s : spots) {
            const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
            if (s.groupOnly && count == 37) {
                EXPECT_EQ(reg, nullptr) << s.key;
                continue;
            }
            ASSERT_NE(reg, nullptr) << s.key;
            EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus) << s.key;
            EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words) << s.key;
            EXPECT_EQ(reg->KelvoReadFrame.Frame[2], s.kelvo) << s.key;
            EXPECT_EQ(reg->type(), s.type) << s.key;
        }
    }
}

// The variant comes from the instrument every time it is asked: the LN
// type codes, and DEVICECODE 16 or 17 on the high-voltage codes only.
TEST_F(ConvertersUlvan13X, TheNodeReadsItsVariantFromTheInstrument)
{
    const struct {
        int code;
        int deviceCode;
        bool kelvoIdLost;
        bool ln;
        bool is500;
        int outputTypes;
    } cases[] = {
        {167, 15, false, true, false, 3},
        {161, 17, false, false, true, 7},
        {162, 16, false, false, true, 7},
        {161, 15, false, false, false, 7},
        {163, 16, false, false, false, 7},
        // An instrument that cannot be told is a plain one, its list untrimmed.
        {167, 15, true, false, false, 7},
        {161, 17, true, false, false, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << "/" << c.deviceCode << (c.kelvoIdLost ? " lost" : ""));
        bus.remove(7);
        sim::Instrument& device = plug(c.code, c.deviceCode);
        auto model = node();
        if (c.kelvoIdLost)
            loseReads(device, 0, 1000);
        EXPECT_EQ(model->IsLN(), c.ln);
        EXPECT_EQ(model->Is500(), c.is500);
        QStringList items = kOutputTypes;
        model->TrimOutTypeList(items);
        EXPECT_EQ(items.size(), c.outputTypes);
        EXPECT_EQ(items.value(2), QStringLiteral("Ток 4 ... 20 мА"));
    }
}

// Each node numbers its range variants its own way.
TEST_F(ConvertersUlvan13X, RangeCaptionsByEachNodesVariants)
{
    TprUlvan13X node;
    node.InitRangeTexts(int(Ulvan13XRanges::LowVoltage));
    EXPECT_EQ(node.RangeTexts.Text(rqVoltage, 2), QStringLiteral("0 ... 50 В"));
    EXPECT_TRUE(node.RangeTexts.Text(rqVoltage, 3).isEmpty());
    node.InitRangeTexts(int(Ulvan13XRanges::HighVoltage500));
    EXPECT_EQ(node.RangeTexts.Text(rqVoltage, 3), QStringLiteral("0 ... 500 В"));
    node.InitRangeTexts(7); // unknown: left as they were
    EXPECT_EQ(node.RangeTexts.Text(rqVoltage, 3), QStringLiteral("0 ... 500 В"));
    node.InitRangeTexts(int(Ulvan13XRanges::HighVoltage));
    EXPECT_TRUE(node.RangeTexts.Text(rqVoltage, 3).isEmpty());
    EXPECT_EQ(node.RangeTexts.Text(rqCurrent, 1), QStringLiteral("0 ... 2,5 А"));
    EXPECT_TRUE(node.RangeTexts.Text(rqCurrent, 3).isEmpty());

    TprUlvan14X group;
    group.InitRangeTexts(int(Ulvan14XRanges::HighVoltage));
    EXPECT_EQ(group.RangeTexts.Text(rqVoltage, 3), QStringLiteral("0 ... 500 В"));
    group.InitRangeTexts(int(Ulvan14XRanges::LowVoltage));
    EXPECT_TRUE(group.RangeTexts.Text(rqVoltage, 3).isEmpty());
    group.InitUnitTexts();
    EXPECT_EQ(group.UnitText(rqVoltage), QStringLiteral(", В:"));
    EXPECT_EQ(group.UnitText(rqCurrent), QStringLiteral(", А:"));
    EXPECT_EQ(group.UnitText(2), QStringLiteral(":"));
}

// The tree names the model the instrument reports, after two reads and one
// beep; a model code the group has no text for keeps the catalogue's text.
TEST_F(ConvertersUlvan13X, TheGroupIsCaptionedByTheModelItReports)
{
    const struct {
        int code;
        int deviceCode;
        bool readsLost;
        const char* caption;
    } cases[] = {
        {186, 1, false, "Ulvan-130 - преобразователь измерительный"},
        {186, 0, false, "Ulvan-131 - преобразователь измерительный"},
        {187, 0, false, "Ulvan-133 - преобразователь измерительный"},
        {187, 1, false, "Ulvan-132 - преобразователь измерительный"},
        {186, 2, false, "Ulvan-14X - преобразователь измерительный"},
        {186, 1, true, "Ulvan-133 - преобразователь измерительный"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << "/" << c.deviceCode << (c.readsLost ? " lost" : ""));
        bus.remove(7);
        sim::Instrument& device = plug(c.code, c.deviceCode);
        if (c.readsLost)
            device.faults.silent = true;
        const int beeps = test::beeper().beeps;
        bus.traffic.clear();
        auto model = node<TprUlvan14X>();
        QString caption;
        model->GetModelName(caption);
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(test::beeper().beeps - beeps, 1);
        if (!c.readsLost) {
            EXPECT_EQ(device.received.size(), 2);
        }
    }
}

// The simulated converters take a restart behind the restart guard, and the
// network control and the latch reset only behind the service guard, which
// is another value; bit 9 follows network control.
TEST_F(ConvertersUlvan13X, TheSimulatedConvertersKeepTheirGuards)
{
    for (const int code : {163, 187}) {
        SCOPED_TRACE(code);
        bus.remove(7);
        sim::Instrument& device = plug(code);
        std::unique_ptr<TprModel> model;
        if (code == 163)
            model = node(7);
        else
            model = node<TprUlvan14X>(7);
        const auto command = [&](int guard, int c) {
            ASSERT_TRUE(model->WriteParam(QStringLiteral("CALIBRATIONENABLE"), QString::number(guard)));
            ASSERT_TRUE(model->WriteParam(QStringLiteral("CALIBRATIONCOMMAND"), QString::number(c)));
        };
        const auto diagnostics = [&] {
            QString value;
            model->ReadParam(QStringLiteral("DIAGNOSTICS"), value);
            return value.toInt();
        };
        static_assert(chosen::kRmsServiceGuard != chosen::kRestartGuard);
        command(chosen::kRestartGuard, 30);
        EXPECT_EQ(diagnostics() & 0x200, 0);
        command(chosen::kRmsServiceGuard, 30);
        EXPECT_EQ(diagnostics() & 0x200, 0x200);
        command(chosen::kRmsServiceGuard, 31);
        EXPECT_EQ(diagnostics() & 0x200, 0);
        device.setModbus(sim::Table::Holding, 51, rtUINT, 0x0C);
        command(chosen::kRmsServiceGuard, 33);
        EXPECT_EQ(diagnostics(), 0x04);
        command(chosen::kRmsServiceGuard, 23);
        command(chosen::kRestartGuard, 23);
        EXPECT_EQ(sim::acceptedCommands(device), (QList<int>{30, 31, 33, 23}));
    }
}

// The factory asks the group for the tree's caption once the node has its
// port: two reads and one beep per instrument added.
TEST_F(ConvertersUlvan13X, TheFactoryCaptionsTheGroupAsItReports)
{
    for (const auto& [code, deviceCode, caption] : {std::tuple{186, 1, "Ulvan-130 - преобразователь измерительный"},
                                                    {187, 0, "Ulvan-133 - преобразователь измерительный"}}) {
        bus.remove(7);
        plug(code, deviceCode);
        const int beeps = test::beeper().beeps;
        auto model = make(code);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->Caption(), QString::fromUtf8(caption));
        EXPECT_EQ(test::beeper().beeps - beeps, 1);
    }
    // The node's codes keep the catalogue's caption.
    bus.remove(7);
    plug(167);
    EXPECT_EQ(make(167)->Caption(),
              QStringLiteral("Ulvan-130-LN - преобразователь измерительный действующих значений высокого напряжения и "
                             "тока DIN 22,5"));
}
