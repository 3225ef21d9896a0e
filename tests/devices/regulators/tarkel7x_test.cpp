// The regulators' protocol class against the simulated regulators, on both
// protocols: where the map puts each register, the device codes, the
// sensor lists, and the by-key access of configuration files.

#include "core/nodes/DeviceFactory.h"
#include "core/registers/NumberText.h"
#include "devices/regulators/prTarkel7X.h"
#include "sim/SimRegulators.h"
#include "support/ModelBusFixture.h"

#include <QComboBox>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// One entry for each model code, both Tarkel-70 and Tarkel-71. The table test loops over it and
// expects the same register table and key lists from every one.
constexpr int kCodes[] = {TprTarkel7X::kTarkel70_2R_2R, TprTarkel7X::kTarkel70_2AT_2R, TprTarkel7X::kTarkel70_2AT_2AT,
                          TprTarkel7X::kTarkel71_4R,    TprTarkel7X::kTarkel71_2AT_2R, TprTarkel7X::kTarkel71_4AT};

// Joins two bytes with the high byte first, as Modbus sends its 16-bit fields: 0x00, 0x5E gives
// 94. The bytes are unsigned, so a low byte above 127 cannot spill sign bits into the result.
int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

// Changes the process-wide default locale for one block and puts the former one back at its end,
// so a failed check or an early return cannot leak the locale into later tests.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved_); }

private:
    // A default-constructed QLocale is a copy of the current default. Members are initialised
    // before the constructor body runs, so this holds the old locale although the constructor
    // never assigns it.
    QLocale saved_;
};

} // namespace

class RegulatorsTarkel7X : public ModelBusTest {
protected:
    // Puts a filled instrument at address 7 and switches the port to the same protocol; the two
    // must agree for requests to be understood. A deviceCode of 0 leaves the code that belongs to
    // the model, for example 0x24 for the 2AT_2R. Tests that plug more than once call bus.clear()
    // first, because the address is fixed.
    sim::Instrument& plug(int code = TprTarkel7X::kTarkel70_2AT_2R, int deviceCode = 0,
                          sim::Protocol protocol = sim::Protocol::Modbus)
    {
        sim::Instrument& instrument = bus.add(7, protocol);
        // EXPECT rather than ASSERT, because gtest's fatal checks return without a value and this
        // method must return a reference.
        EXPECT_TRUE(sim::populateRegulator(instrument, code, deviceCode));
        port.SetProtocol(protocol == sim::Protocol::Kelvo ? spKelvo : spModbus);
        return instrument;
    }
    // Narrows the made model to the regulator class and hands its ownership over. Ownership is
    // released only after the cast succeeds; otherwise the first pointer still deletes the object
    // and the caller gets null.
    std::unique_ptr<TprTarkel7X> regulator(int code = TprTarkel7X::kTarkel70_2AT_2R)
    {
        auto model = make(code);
        auto* r = qobject_cast<TprTarkel7X*>(model.get());
        if (r)
            model.release();
        return std::unique_ptr<TprTarkel7X>(r);
    }
    // A failed read leaves the value as it was, so the marker comes back and a comparison shows
    // "<no reply>" instead of an empty string that could pass for a real value.
    static QString read(TprModel& model, const char* key)
    {
        QString value = QStringLiteral("<no reply>");
        model.ReadParam(QString::fromLatin1(key), value);
        return value;
    }
};

TEST_F(RegulatorsTarkel7X, TheSixCodesMakeOneClassWithItsTableAndKeyLists)
{
    for (int code : kCodes) {
        SCOPED_TRACE(code);
        auto model = regulator(code);
        ASSERT_NE(model, nullptr);
        // Agrees with the address test below, where the CALIBRATIONCOMMAND row has Kelvo index
        // 143, counting from 0.
        EXPECT_EQ(model->RegCount(), 144);
        EXPECT_EQ(model->WritePauseMs(), 500);
        EXPECT_TRUE(model->ConfigSupported());
        EXPECT_EQ(model->IdNames, (QStringList{QStringLiteral("DEVICEID"), QStringLiteral("DEVICECODE")}));
        // Fatal, because the lines below index into the list up to position 42 and take its first
        // and last elements.
        ASSERT_EQ(model->ParamNames.size(), 78);
        EXPECT_EQ(model->ParamNames.front(), QStringLiteral("CONFIGPASS"));
        EXPECT_EQ(model->ParamNames.at(14), QStringLiteral("DEVICENAME"));
        EXPECT_EQ(model->ParamNames.at(42), QStringLiteral("OUTFUNCHH1"));
        EXPECT_EQ(model->ParamNames.back(), QStringLiteral("OUTATTRIB4"));
        // Keys that must stay out of the list, since what it names is saved to a configuration
        // file and written back on loading: the firmware text, the instrument's own address, the
        // clock and the like.
        for (const char* never : {"FIRMWARE", "DEVICEADDRESS", "RTCSEC", "OUTTYPEHH1", "LOCKINTERFACE", "CLBU"})
            EXPECT_FALSE(model->ParamNames.contains(QString::fromLatin1(never))) << never;
    }
}

// Rows against the addresses the instrument's map gives, on both protocols:
// the requests the program builds, and where the simulated regulator keeps
// each value.
TEST_F(RegulatorsTarkel7X, RegistersSitWhereTheMapPutsThem)
{
    // One row of the map: the first Modbus register and how many 16-bit words it spans, then the
    // Kelvo index. Modbus addresses advance by the width while Kelvo counts rows: DOUTS takes two
    // words, so OUTDIAG follows at 163 after 161, but at 111 after 110.
    struct Spot {
        const char* key;
        int modbus;
        int words;
        int kelvo;
        TRegisterType type;
    };
    // clang-format off
    const Spot spots[] = {
        {"DEVICEID", 0, 1, 0, rtUBYTE},          {"FIRMWARE", 2, 3, 2, rtASCIIZ},
        {"OUTHOSTCONTROL", 12, 2, 8, rtULONG},   {"DEVICENAME", 26, 7, 21, rtASCIIZ},
        {"RTCYEAR", 42, 1, 30, rtUINT},          {"DECIMALPOINT1", 46, 1, 34, rtUBYTE},
        {"LBT1", 47, 2, 35, rtFLOAT},            {"HBT4", 73, 2, 54, rtFLOAT},
        {"SPH2", 94, 2, 69, rtFLOAT},            {"OUTATTRIB4", 130, 1, 94, rtUINT},
        {"INPUTDIAG", 135, 2, 97, rtULONG},      {"DOUTS", 161, 2, 110, rtULONG},
        {"OUTDIAG", 163, 1, 111, rtUINT},        {"ADC0OFFSET50MV", 191, 1, 126, rtINT},
        {"CALIBRATIONENABLE", 215, 2, 142, rtULONG}, {"CALIBRATIONCOMMAND", 217, 1, 143, rtUBYTE},
    };
    // clang-format on
    auto model = regulator();
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        // Function 3 reads holding registers; bytes 2–3 of the request carry the start address and
        // bytes 4–5 the number of words. For LBT1 these are 47 and 2.
        EXPECT_EQ(reg->ModbusReadFrame.Frame[1], 3);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[1], 0);
        EXPECT_EQ(reg->KelvoReadFrame.Frame[2], s.kelvo);
        EXPECT_EQ(reg->type(), s.type);
    }
    // The simulated regulator keeps its values at the same literal places.
    sim::Instrument& modbus = plug();
    // Register 1 holds DEVICECODE, 0x24 for the default variant. The addresses are written out
    // here on purpose: going through the model's table would only compare that table with itself.
    EXPECT_EQ(modbus.modbusInt(sim::Table::Holding, 1, rtUBYTE), 0x24);
    EXPECT_EQ(modbus.modbusInt(sim::Table::Holding, 46, rtUBYTE), 1);
    EXPECT_EQ(modbus.modbusReal(sim::Table::Holding, 47, rtFLOAT), -50.0);
    EXPECT_EQ(modbus.modbusInt(sim::Table::Holding, 161, rtULONG), 0x110);
    // The second instrument takes the same address 7, so the Modbus one has to leave the bus
    // first.
    bus.clear();
    sim::Instrument& kelvo = plug(TprTarkel7X::kTarkel70_2AT_2R, 0, sim::Protocol::Kelvo);
    EXPECT_EQ(kelvo.kelvoInt(0, 1), 0x24);
    EXPECT_EQ(kelvo.kelvoInt(0, 34), 1);
    EXPECT_EQ(kelvo.kelvoReal(0, 35), -50.0);
    EXPECT_EQ(kelvo.kelvoInt(0, 110), 0x110);
}

TEST_F(RegulatorsTarkel7X, ReadsAndWritesOnBothProtocols)
{
    for (sim::Protocol protocol : {sim::Protocol::Modbus, sim::Protocol::Kelvo}) {
        const bool kelvo = protocol == sim::Protocol::Kelvo;
        SCOPED_TRACE(kelvo ? "Kelvo" : "Modbus");
        bus.clear();
        sim::Instrument& device = plug(TprTarkel7X::kTarkel71_4R, 0, protocol);
        auto model = regulator(TprTarkel7X::kTarkel71_4R);
        EXPECT_EQ(read(*model, "DEVICECODE"), QStringLiteral("64"));
        EXPECT_EQ(read(*model, "FIRMWARE"), QStringLiteral("1.07"));
        EXPECT_EQ(read(*model, "LBT1"), QStringLiteral("-50"));
        EXPECT_EQ(read(*model, "DOUTS"), QStringLiteral("272"));
        // Drops the requests of the reads above, so that received[0] below is the SPH2 write.
        device.received.clear();
        const qint64 start = test::clock().nowMs();
        EXPECT_TRUE(model->WriteParam(QStringLiteral("SPH2"), QStringLiteral("-12,75")));
        // The write pause of 500 ms is part of the call and is measured on the test clock.
        EXPECT_GE(test::clock().nowMs() - start, 500);
        EXPECT_TRUE(model->WriteParam(QStringLiteral("DEVICENAME"), QStringLiteral("Печь 3")));
        EXPECT_EQ(read(*model, "SPH2"), QStringLiteral("-12,75"));
        EXPECT_EQ(read(*model, "DEVICENAME"), QStringLiteral("Печь 3"));
        ASSERT_GE(device.received.size(), 1);
        // The place of the register differs by protocol: byte 2 is the Kelvo index, 69 for SPH2,
        // while byte 3 is the low byte of the Modbus address, 94.
        EXPECT_EQ(quint8(device.received[0][kelvo ? 2 : 3]), kelvo ? 69 : 94);
    }
}

TEST_F(RegulatorsTarkel7X, ByKeyAccessTriesThreeTimes)
{
    sim::Instrument& device = plug();
    auto model = regulator();
    QString value;
    // Keys are found whatever their case: the table spells this one DEVICECODE.
    EXPECT_TRUE(model->ReadParam(QStringLiteral("devicecode"), value));
    EXPECT_EQ(value, QStringLiteral("36"));
    EXPECT_FALSE(model->ReadParam(QStringLiteral("NOSUCHKEY"), value));
    EXPECT_FALSE(model->WriteParam(QStringLiteral("NOSUCHKEY"), QStringLiteral("1")));

    device.faults.silent = true;
    bus.traffic.clear();
    qint64 start = test::clock().nowMs();
    // A known text beforehand shows that a read which fails after its last attempt does not touch
    // the caller's value.
    value = QStringLiteral("kept");
    EXPECT_FALSE(model->ReadParam(QStringLiteral("DEVICECODE"), value));
    EXPECT_EQ(value, QStringLiteral("kept"));
    EXPECT_EQ(bus.traffic.size(), 3);
    EXPECT_GE(test::clock().nowMs() - start, 3 * 10);
    bus.traffic.clear();
    start = test::clock().nowMs();
    EXPECT_FALSE(model->WriteParam(QStringLiteral("STARTDELAY"), QStringLiteral("7")));
    EXPECT_EQ(bus.traffic.size(), 3);
    // Failed attempts cost the write pause too: 3 × 500 ms.
    EXPECT_GE(test::clock().nowMs() - start, 1500);
}

TEST_F(RegulatorsTarkel7X, DeviceCodeTexts)
{
    struct Case {
        const char* code;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {"32", "20h: Tarkel-70-2Р/2Р"},       {"35", "23h: Tarkel-70-2С/2Р"},
        {"36", "24h: Tarkel-70-2АТ/2Р"},      {"37", "25h: Tarkel-70-2АТ/2АТ"},
        {"38", "26h: Tarkel-70-2АТ/2Р (НАКАЛ)"}, {"39", "27h: ???"},
        {"64", "40h: Tarkel-71-4Р"},          {"68", "44h: Tarkel-71-2АТ/2Р"},
        {"69", "45h: Tarkel-71-4АТ"},         {"70", "46h: ???"},
        {"5", "05h: ???"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(TprTarkel7X::DeviceCodeText(QString::fromLatin1(c.code)), QString::fromUtf8(c.text)) << c.code;
    // Text that is not a number is an error, unlike an unknown number, which has a text of its
    // own.
    EXPECT_THROW(TprTarkel7X::DeviceCodeText(QStringLiteral("2x")), EConvertError);
}

TEST_F(RegulatorsTarkel7X, CodeTextToCLBUFollowsTheLocale)
{
    // The hexadecimal digits at the start of the caption are turned back into a decimal number
    // with one fractional digit: "24h" is 36, shown as "36,0" or "36.0". An empty caption,
    // unreadable digits and a code of zero all give an empty string.
    struct Case {
        const char* text;
        const char* comma;
        const char* dot;
    };
    // clang-format off
    const Case cases[] = {
        {"24h: Tarkel-70-2АТ/2Р", "36,0", "36.0"}, {"26h: Tarkel-70-2АТ/2Р (НАКАЛ)", "38,0", "38.0"},
        {"45h: Tarkel-71-4АТ", "69,0", "69.0"},    {"", "", ""},
        {"zz: ???", "", ""},                       {"00h: ???", "", ""},
    };
    // clang-format on
    for (const QLocale& locale : {QLocale(QLocale::Russian), QLocale::c()}) {
        // Declared inside the loop, so each pass restores the default before the next locale is
        // set.
        LocaleScope scope(locale);
        const bool comma = locale.decimalPoint() == QStringLiteral(",");
        for (const Case& c : cases)
            EXPECT_EQ(TprTarkel7X::CodeTextToCLBU(QString::fromUtf8(c.text)),
                      QString::fromLatin1(comma ? c.comma : c.dot))
                << c.text;
    }
}

TEST_F(RegulatorsTarkel7X, TheSensorListFollowsTheVariant)
{
    // The ninth entry tells the two lists apart, because sensor code 8 means a thermocouple on an
    // ordinary instrument and a resistance on a heater one.
    struct Case {
        int deviceCode;
        bool silent;
        int items;
        const char* ninth;
    };
    const Case cases[] = {
        {0x24, false, 29, "ХА(K)-Хромель-алюмель"},
        {0x26, false, 38, "Сопротивление 0…1200 Ом"},
        // An instrument whose variant cannot be read gets the ordinary list.
        {0x26, true, 29, "ХА(K)-Хромель-алюмель"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceCode);
        bus.clear();
        sim::Instrument& device = plug(TprTarkel7X::kTarkel70_2AT_2R, c.deviceCode);
        // Silenced only after it was filled: the instrument does hold 0x26, but the model cannot
        // learn it.
        device.faults.silent = c.silent;
        auto model = regulator();
        QComboBox list;
        // An entry left from before must be gone afterwards; were the list only appended to, the
        // count below would be one too high.
        list.addItem(QStringLiteral("старый"));
        bus.traffic.clear();
        model->FillSensorList(&list);
        EXPECT_EQ(bus.traffic.size(), c.silent ? kParamAttempts : 1) << "DEVICECODE with its retries";
        ASSERT_EQ(list.count(), c.items);
        EXPECT_EQ(list.itemText(8), QString::fromUtf8(c.ninth));
        EXPECT_EQ(model->IsNakal(), !c.silent && c.deviceCode == 0x26);
        // A code that could not be read is reported as 0, which also makes IsNakal() false.
        EXPECT_EQ(model->GetDeviceCode(), c.silent ? 0 : c.deviceCode);
    }
}

// The search names a Tarkel-70-2АТ/2Р by what the instrument says it is.
TEST_F(RegulatorsTarkel7X, TheFactoryCaptionsA226ByItsVariant)
{
    struct Case {
        int deviceCode;
        const char* caption;
    };
    const Case cases[] = {
        {0x24, "Tarkel-70-2АТ/2Р - регулятор микропроцессорный измерительный"},
        {0x26, "Tarkel-70-2АТ/2Р (НАКАЛ) - регулятор микропроцессорный измерительный"},
    };
    for (const Case& c : cases) {
        bus.clear();
        plug(TprTarkel7X::kTarkel70_2AT_2R, c.deviceCode);
        // The caption depends on the DEVICECODE read from the instrument, so the instrument has to
        // be plugged in before the factory is called.
        const NewDevice made = deviceFactory().CreateDevice(TprTarkel7X::kTarkel70_2AT_2R, 7, &port, nullptr);
        EXPECT_EQ(made.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(made.node->Caption(), QString::fromUtf8(c.caption));
    }
    // The other variants keep their catalogue captions and ask nothing.
    bus.traffic.clear();
    // The heater instrument from the last pass is still at address 7 and would answer; the empty
    // traffic shows that it was not asked.
    const NewDevice relay = deviceFactory().CreateDevice(TprTarkel7X::kTarkel70_2R_2R, 7, &port, nullptr);
    EXPECT_TRUE(bus.traffic.isEmpty());
    EXPECT_FALSE(relay.caption.isEmpty());
}
