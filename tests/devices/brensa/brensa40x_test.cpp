// The I/O modules' protocol class against the simulated modules, on both
// protocols.

#include "core/registers/NumberText.h"
#include "devices/brensa/prBrensa40X.h"
#include "sim/SimBrensa40X.h"
#include "sim/SimModels.h"
#include "support/ModelBusFixture.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace brensa;

namespace {

constexpr int kCodes[] = {TprBrensa40X::kBrensa402Code, TprBrensa40X::kBrensa401Code, TprBrensa40X::kBrensa400Code};

// Register addresses and counts lie high byte first in a Modbus frame: bytes 1 and 50 make 1 * 256
// + 50 = 306.
int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved_); }

private:
    // A default-constructed QLocale copies the current default. Members are initialised before the
    // constructor body runs, so this holds the locale from before setDefault().
    QLocale saved_;
};

} // namespace

class Brensa40X : public ModelBusTest {
protected:
    // Puts a simulated module of the given code on the bus; the reference is to the bus's own
    // instrument and is not for use after bus.clear(). Only Kelvo changes the port: a test that
    // goes back to Modbus must set it itself.
    sim::Instrument& plug(int code = TprBrensa40X::kBrensa400Code, std::uint8_t address = 7,
                          sim::Protocol protocol = sim::Protocol::Modbus)
    {
        sim::Instrument& instrument = bus.add(address, protocol);
        EXPECT_TRUE(sim::populateBrensa40X(instrument, code));
        if (protocol == sim::Protocol::Kelvo)
            port.SetProtocol(spKelvo);
        return instrument;
    }

    // Drops ReadParam's result: a read that fails leaves value untouched, so the caller sees "<no
    // reply>" and one comparison covers both success and content.
    static QString read(TprModel& model, const char* key)
    {
        QString value = QStringLiteral("<no reply>");
        model.ReadParam(QString::fromLatin1(key), value);
        return value;
    }
};

TEST_F(Brensa40X, TheThreeCodesMakeOneClassWithItsTableAndKeyLists)
{
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        auto model = make(code, 12);
        ASSERT_NE(model, nullptr);
        EXPECT_STREQ(model->metaObject()->className(), "TprBrensa40X");
        EXPECT_EQ(model->RegCount(), 166);
        EXPECT_EQ(model->WritePauseMs(), 200);
        EXPECT_TRUE(model->ConfigSupported());
        EXPECT_FALSE(model->ModbusOnly());
        EXPECT_EQ(model->IdNames, QStringList{QStringLiteral("DEVICEID")});
        // Asserted, because the positions checked below mean nothing in a list of another length.
        // The list is a choice from the table, 94 names against 166 registers, and its order
        // counts.
        ASSERT_EQ(model->ParamNames.size(), 94);
        EXPECT_EQ(model->ParamNames.front(), QStringLiteral("DEVICEFUNCTION"));
        EXPECT_EQ(model->ParamNames.at(5), QStringLiteral("INPUTFUNC1"));
        EXPECT_EQ(model->ParamNames.at(37), QStringLiteral("OUTDIGFUNC1"));
        EXPECT_EQ(model->ParamNames.back(), QStringLiteral("HOSTOUTPOWER4"));
        for (const char* never : {"DEVICECODE", "FIRMWARE", "DEVICEADDRESS", "DEVICEBAUDRATE",
                                  "DATACOMMUNICATIONPROTOCOL", "MODBUSFORMAT", "OUTTYPE1", "DEVICEDIAG", "CLBU"})
            EXPECT_FALSE(model->ParamNames.contains(QString::fromLatin1(never))) << never;
        // Every register of the node, the dialogs' own included, goes to its address.
        for (int i = 0; i < model->RegCount(); ++i) {
            // Byte 0 is the address in the frames of both protocols. Each register keeps its own
            // prepared frames, so one left out would call another device.
            EXPECT_EQ(model->RegAt(i)->ModbusReadFrame.Frame[0], 12);
            EXPECT_EQ(model->RegAt(i)->KelvoReadFrame.Frame[0], 12);
        }
    }
    EXPECT_STREQ(make(TprBrensa40X::kBrensa400Code)->RegAt(0)->objectName().toLatin1().constData(), "DEVICEID");
}

TEST_F(Brensa40X, RegistersSitWhereTheMapPutsThem)
{
    // A register's place in each map: modbus is the first holding register and words the number it
    // spans, kelvo is its number in the other protocol. The two numberings differ, as FILTER2
    // shows with 55 and 33.
    struct Spot {
        const char* key;
        int modbus;
        int words;
        int kelvo;
        TRegisterType type;
    };
    const Spot spots[] = {
        {"DEVICEID", 0, 1, 0, rtUBYTE},
        {"FIRMWARE", 2, 5, 2, rtASCIIZ},
        {"DOUTSAFEPOWERON", 12, 2, 8, rtULONG},
        {"DEVICENAME", 18, 16, 13, rtASCIIZ},
        {"STARTDELAY", 36, 1, 15, rtUBYTE},
        {"INPUTFUNC1", 43, 1, 22, rtUINT},
        {"FILTER2", 55, 1, 33, rtUBYTE},
        {"LBT2", 57, 2, 34, rtFLOAT},
        {"FILTER3", 64, 1, 39, rtUBYTE},
        {"HBT4", 77, 2, 49, rtFLOAT},
        {"FILTERS", 84, 1, 40, rtUINT},
        {"COUNTERSDIRECTION", 85, 1, 56, rtUINT},
        {"OUTDIGFUNC1", 90, 1, 60, rtUINT},
        {"OUTSAFEPOWERON4", 177, 2, 113, rtFLOAT},
        {"DEVICEDIAG", 181, 2, 115, rtULONG},
        {"OUTVALUE1", 241, 2, 149, rtFLOAT},
        {"ADC0OFFSET50MV", 284, 1, 171, rtINT},
        {"CLBU", 306, 2, 186, rtFLOAT},
        {"CALIBRATIONCOMMAND", 310, 1, 188, rtUBYTE},
    };
    auto model = make(TprBrensa40X::kBrensa400Code);
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        // Function 3 reads holding registers; bytes 2 and 3 are the start, 4 and 5 the count. HBT4
        // must give 0, 77, 0, 2. CLBU, at 306, checks that the high byte is filled as well.
        EXPECT_EQ(reg->ModbusReadFrame.Frame[1], 3);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[1], 0);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], s.kelvo);
        EXPECT_EQ(reg->type(), s.type);
    }
}

TEST_F(Brensa40X, ReadsAndWritesOnBothProtocols)
{
    for (sim::Protocol protocol : {sim::Protocol::Modbus, sim::Protocol::Kelvo}) {
        const bool kelvo = protocol == sim::Protocol::Kelvo;
        SCOPED_TRACE(kelvo ? "Kelvo" : "Modbus");
        // The module of the previous round sits at the same address 7 and would still be there.
        bus.clear();
        port.SetProtocol(kelvo ? spKelvo : spModbus);
        sim::Instrument& module = plug(TprBrensa40X::kBrensa401Code, 7, protocol);
        auto model = make(TprBrensa40X::kBrensa401Code);
        EXPECT_EQ(read(*model, "DEVICEID"), QStringLiteral("52"));
        EXPECT_EQ(read(*model, "DEVICECODE"), QStringLiteral("97"));
        EXPECT_EQ(read(*model, "FIRMWARE"), QStringLiteral("2.04"));
        EXPECT_EQ(read(*model, "LBT1"), QStringLiteral("-50"));
        EXPECT_EQ(read(*model, "HBT1"), QStringLiteral("150,5"));
        EXPECT_EQ(read(*model, "FILTERS"), QStringLiteral("33"));
        EXPECT_EQ(read(*model, "FILTER2"), QStringLiteral("1"));
        EXPECT_EQ(read(*model, "DATACOMMUNICATIONPROTOCOL"), kelvo ? QStringLiteral("1") : QStringLiteral("0"));

        // Emptied so that indexes count from the first write: 0 is P21, 1 is FILTER2.
        module.received.clear();
        EXPECT_TRUE(model->WriteParam(QStringLiteral("P21"), QStringLiteral("-12,75")));
        EXPECT_TRUE(model->WriteParam(QStringLiteral("FILTER2"), QStringLiteral("4")));
        EXPECT_TRUE(model->WriteParam(QStringLiteral("DEVICENAME"), QStringLiteral("Cabinet 3")));
        EXPECT_EQ(read(*model, "P21"), QStringLiteral("-12,75"));
        EXPECT_EQ(read(*model, "DEVICENAME"), QStringLiteral("Cabinet 3"));
        // The filter of input 2 went where each protocol keeps it, and nothing went by the other.
        if (kelvo) {
            EXPECT_EQ(module.kelvoInt(0, 33), 4);
            EXPECT_EQ(module.kelvoInt(0, 55), std::nullopt);
        } else {
            EXPECT_EQ(module.modbusInt(sim::Table::Holding, 55, rtUBYTE), 4);
        }
        ASSERT_GE(module.received.size(), 2);
        // Byte 2 carries the Kelvo number, byte 3 the low byte of the Modbus address, whose high
        // byte is 0 for 55.
        EXPECT_EQ(quint8(module.received[1][kelvo ? 2 : 3]), kelvo ? 33 : 55);
    }
}

TEST_F(Brensa40X, SetAddressMovesEveryRegisterToTheNewAddress)
{
    // The module is at 9 and the model starts at 7, so the first read finds nobody; the same model
    // must get its answer once moved.
    plug(TprBrensa40X::kBrensa402Code, 9);
    auto model = make(TprBrensa40X::kBrensa402Code, 7);
    EXPECT_EQ(read(*model, "DEVICEID"), QStringLiteral("<no reply>"));
    model->SetAddress(9);
    EXPECT_EQ(model->Address, 9u);
    bus.traffic.clear();
    EXPECT_EQ(read(*model, "DEVICEID"), QStringLiteral("51"));
    ASSERT_EQ(bus.traffic.size(), 1);
    EXPECT_EQ(quint8(bus.traffic[0][0]), 9);
    for (int i = 0; i < model->RegCount(); ++i)
        EXPECT_EQ(model->RegAt(i)->ModbusWriteFrame.Frame[0], 9) << model->RegAt(i)->objectName().toStdString();
}

TEST_F(Brensa40X, ByKeyAccessTriesThreeTimes)
{
    sim::Instrument& module = plug();
    auto model = make(TprBrensa40X::kBrensa400Code);
    module.faults.loseReplies = 2;
    bus.traffic.clear();
    QString value;
    EXPECT_TRUE(model->ReadParam(QStringLiteral("startdelay"), value));
    EXPECT_EQ(value, QStringLiteral("3"));
    // The reply after the lost ones counts once asked again.
    EXPECT_EQ(bus.traffic.size(), 4);

    // Texts, not numbers, are compared.
    EXPECT_TRUE(model->CheckParam(QStringLiteral("STARTDELAY"), QStringLiteral("3")));
    EXPECT_FALSE(model->CheckParam(QStringLiteral("STARTDELAY"), QStringLiteral("03")));
    // Changed behind the model's back: CheckParam has to ask the module again, as a remembered 3
    // would fail here.
    module.holding[36] = 5;
    EXPECT_TRUE(model->CheckParam(QStringLiteral("STARTDELAY"), QStringLiteral("5")));
    EXPECT_FALSE(model->CheckParam(QStringLiteral("STARTDELAY"), QStringLiteral("05")));
    module.faults.silent = true;
    // A failed read is a mismatch even when the expected text is empty.
    EXPECT_FALSE(model->CheckParam(QStringLiteral("STARTDELAY"), QString()));

    // Three failed writes cost three pauses of the module's 200 ms.
    bus.traffic.clear();
    // The pauses advance the test clock, so the 600 ms are measured on it.
    const qint64 start = test::clock().nowMs();
    EXPECT_FALSE(model->WriteParam(QStringLiteral("STARTDELAY"), QStringLiteral("7")));
    EXPECT_EQ(bus.traffic.size(), 3);
    EXPECT_GE(test::clock().nowMs() - start, 3 * 200);
    // Text that is no number is rejected before a frame is sent: it throws at once, and the
    // traffic stays at the three writes above.
    EXPECT_THROW(model->WriteParam(QStringLiteral("STARTDELAY"), QStringLiteral("abc")), EConvertError);
    EXPECT_EQ(bus.traffic.size(), 3);
}

TEST_F(Brensa40X, DeviceCodeTexts)
{
    struct Case {
        const char* code;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {"96", "60h: Brensa-400"}, {"97", "61h: Brensa-401"}, {"98", "62h: Brensa-402"},
        {"99", "63h: Brensa-403"}, {"100", "64h: Brensa-404"}, {"101", "65h: ???"},
        {"0", "00h: ???"},         {"16", "10h: ???"},         {"255", "FFh: ???"},
        {"256", "100h: ???"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(TprBrensa40X::DeviceCodeText(QString::fromLatin1(c.code)), QString::fromLatin1(c.text)) << c.code;
    EXPECT_THROW(TprBrensa40X::DeviceCodeText(QStringLiteral("6O")), EConvertError);
    EXPECT_THROW(TprBrensa40X::DeviceCodeText(QString()), EConvertError);
}

TEST_F(Brensa40X, CodeTextToReferenceFollowsTheLocale)
{
    // The hex digits at the front become a decimal number with one place: 62h is 6 * 16 + 2 = 98,
    // written 98,0 or 98.0. Zero, a lone digit, a sign, a leading space and non-hex text give an
    // empty string.
    struct Case {
        const char* text;
        const char* comma;
        const char* dot;
    };
    // clang-format off
    const Case cases[] = {
        {"60h: Brensa-400", "96,0", "96.0"}, {"62h: Brensa-402", "98,0", "98.0"},
        {"64h: Brensa-404", "100,0", "100.0"}, {"FFh: ???", "255,0", "255.0"},
        {"00h: ???", "", ""}, {"", "", ""}, {"6", "", ""}, {"-1h", "", ""}, {" 6h", "", ""}, {"zz", "", ""},
    };
    // clang-format on
    for (const QLocale& locale : {QLocale(QLocale::Russian), QLocale::c()}) {
        LocaleScope scope(locale);
        const bool comma = locale.decimalPoint() == QStringLiteral(",");
        for (const Case& c : cases)
            EXPECT_EQ(TprBrensa40X::CodeTextToCLBU(QString::fromLatin1(c.text)),
                      QString::fromLatin1(comma ? c.comma : c.dot))
                << c.text;
        // What it makes is a reference the module's floating register takes under the same locale.
        EXPECT_EQ(numtext::toDouble(TprBrensa40X::CodeTextToCLBU(QStringLiteral("61h: Brensa-401"))), 97.0);
    }
}

TEST_F(Brensa40X, StatusWordsAreUnsigned)
{
    // A diagnostic word with bit 31 set is a word, not a negative number.
    sim::Instrument& module = plug();
    // 0x80010010 is 2147483648 + 65536 + 16 = 2147549200. Passed as 64 bits it stays positive; a
    // signed 32-bit reading would print a minus.
    module.setModbus(sim::Table::Holding, 181, rtULONG, std::int64_t(0x80010010));
    auto model = make(TprBrensa40X::kBrensa400Code);
    const QString text = read(*model, "DEVICEDIAG");
    EXPECT_EQ(text, QStringLiteral("2147549200"));
    quint32 word = 0;
    ASSERT_TRUE(numtext::tryStatusWord(text, word));
    EXPECT_EQ(word, 0x80010010u);
    EXPECT_TRUE((word >> 16) & 1);
    EXPECT_EQ(numtext::toStatusWord(QStringLiteral("4294967295")), 0xFFFFFFFFu);
    EXPECT_EQ(numtext::toStatusWord(QStringLiteral("0")), 0u);
    // One below and one above the 32-bit range, then empty text, a fraction, a hex prefix and NAN.
    // The try form answers false, the other throws.
    for (const char* bad : {"-1", "4294967296", "", "1,5", "0x10", "NAN"}) {
        EXPECT_FALSE(numtext::tryStatusWord(QString::fromLatin1(bad), word)) << bad;
        EXPECT_THROW(numtext::toStatusWord(QString::fromLatin1(bad)), EConvertError) << bad;
    }
}

TEST_F(Brensa40X, TheSimulatorRegistersTheThreeModules)
{
    sim::registerModels();
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        // The type code is looked up in register 0 of the Modbus input table and under Kelvo
        // number 0; holding register 0 is DEVICEID, another value.
        for (sim::Protocol protocol : {sim::Protocol::Modbus, sim::Protocol::Kelvo}) {
            sim::Instrument instrument(3, protocol);
            ASSERT_TRUE(sim::populateModel(instrument, code));
            if (protocol == sim::Protocol::Modbus)
                EXPECT_EQ(instrument.modbusInt(sim::Table::Input, 0, rtUINT), code);
            else
                EXPECT_EQ(instrument.kelvoInt(0, 0), code);
        }
    }
    sim::Instrument other(3, sim::Protocol::Modbus);
    // 54 is not one of the module codes: the call must refuse it without having stored a holding
    // register.
    EXPECT_FALSE(sim::populateBrensa40X(other, 54));
    EXPECT_TRUE(other.holding.empty());
}
