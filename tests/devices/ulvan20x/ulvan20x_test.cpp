// The converters' protocol class against the simulated converters: where
// the map puts each register, the range tables, the configuration list each
// instrument saves, and the registers that have no Kelvo address.

#include "devices/ulvan20x/prUlvan20X.h"
#include "sim/SimUlvan20X.h"
#include "support/ModelBusFixture.h"

#include <gtest/gtest.h>

namespace {

int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

const QString kNoLink = QStringLiteral("Нет связи с прибором.");
const QString kUnsupported = QStringLiteral("Сохранение конфигурации не поддерживается в данной модификации прибора.");

} // namespace

class Ulvan20XProtocol : public ModelBusTest {
protected:
    sim::Instrument& plug(int code, int deviceCode = 1, sim::Protocol protocol = sim::Protocol::Modbus)
    {
        sim::Instrument& instrument = bus.add(7, protocol);
        EXPECT_TRUE(sim::populateUlvan20X(instrument, code, deviceCode));
        port.SetProtocol(protocol == sim::Protocol::Modbus ? spModbus : spKelvo);
        return instrument;
    }
    std::unique_ptr<TprUlvan20X> converter(int code)
    {
        auto model = make(code);
        auto* c = qobject_cast<TprUlvan20X*>(model.get());
        if (c)
            model.release();
        return std::unique_ptr<TprUlvan20X>(c);
    }
    static QString read(TprModel& model, const char* key)
    {
        QString value = QStringLiteral("<no reply>");
        model.ReadParam(QString::fromLatin1(key), value);
        return value;
    }
};

// Rows against the literal addresses of the instrument's map, on both
// protocols; the simulated converter answers them from the same places.
TEST_F(Ulvan20XProtocol, RegistersSitAtTheirLiteralAddresses)
{
    struct Spot {
        const char* key;
        int modbus;
        int words;
        int kelvo; // -1: none
        TRegisterType type;
    };
    // clang-format off
    const Spot spots[] = {
        {"KELVOID", 0, 1, 0, rtUBYTE},            {"FIRMWARE", 7, 3, 7, rtASCIIZ},
        {"SERIALNUM", 11, 11, 8, rtASCIIZ},       {"STARTDELAY", 23, 1, 9, rtUBYTE},
        {"DEVICEFUNC", 24, 1, -1, rtUINT},        {"CORRECTIONVALUE", 35, 2, 19, rtFLOAT},
        {"DOUTDELAY", 56, 2, 32, rtULONG},        {"OUTATTR", 60, 2, 34, rtULONG},
        {"DIAGNOSTICS", 102, 2, 59, rtULONG},     {"HOSTDO", 120, 1, 68, rtUINT},
        {"CALIBRATIONENABLE", 144, 2, 82, rtULONG}, {"OFFSETU", 151, 1, 88, rtINT},
        {"CJCTEMPERATURECALIBRATION", 161, 2, 94, rtFLOAT},
        {"FLOAT219", 219, 2, -1, rtFLOAT},        {"FLOAT221", 221, 2, -1, rtFLOAT},
    };
    // clang-format on
    plug(TprUlvan20X::kUlvan202);
    auto model = converter(TprUlvan20X::kUlvan202);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->RegCount(), 53);
    EXPECT_EQ(model->WritePauseMs(), 200);
    EXPECT_TRUE(model->ConfigSupported());
    EXPECT_FALSE(model->ModbusOnly());
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.key);
        const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(reg->ModbusReadFrame.Frame[1], 3);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus);
        EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words);
        EXPECT_EQ(reg->type(), s.type);
        EXPECT_EQ(model->HasKelvoAddress(reg), s.kelvo >= 0);
        if (s.kelvo >= 0) {
            EXPECT_EQ(reg->KelvoReadFrame.Frame[1], 0);
            EXPECT_EQ(reg->KelvoReadFrame.Frame[2], s.kelvo);
        }
    }
    EXPECT_EQ(read(*model, "SERIALNUM"), QStringLiteral("Печь 2, зона 1"));
    EXPECT_EQ(read(*model, "DOUTDELAY"), QStringLiteral("125"));
    EXPECT_EQ(read(*model, "KELVOID"), QStringLiteral("183"));
}

// The range tables against the instruments' lists: each sensor type's count
// of ranges, and labels and limits at both ends of the tables.
TEST_F(Ulvan20XProtocol, RangeTablesHoldTheListsLabelsAndLimits)
{
    TprUlvan20X node;
    EXPECT_TRUE(node.ThermocoupleRangeNames.empty());
    node.InitThermocoupleRangeNames();
    node.InitThermocoupleRangeLimits();
    node.InitRtdRangeNames();
    node.InitRtdRangeLimits();
    const auto counts = [](const TprUlvan20X::RangeNames& names) {
        QList<int> out;
        for (const auto& sensor : names)
            out << int(std::count_if(sensor.begin(), sensor.end(), [](const QString& l) { return !l.isEmpty(); }));
        return out;
    };
    EXPECT_EQ(counts(node.ThermocoupleRangeNames), (QList<int>{6, 8, 5, 7, 6, 3, 3, 4, 6, 6, 3, 3, 3, 1}));
    EXPECT_EQ(counts(node.RtdRangeNames), (QList<int>{6, 8, 8, 13, 13, 13, 13, 13, 7, 7, 7}));
    EXPECT_EQ(node.ThermocoupleRangeNames.at(0).size(), 8U);
    EXPECT_EQ(node.RtdRangeNames.at(0).size(), 13U);
    struct Case {
        bool rtd;
        int sensor; // MEASURETYPE
        int range;  // INPUTRANGE
        const char* label;
        float low;
        float high;
    };
    // clang-format off
    const Case cases[] = {
        {false, 1, 1, "(-75…+75) мВ", -75, 75},      {false, 1, 6, "(0…20) мВ", 0, 20},
        {false, 2, 8, "(0…300) °С", 0, 300},          {false, 4, 7, "(300…1300) °С", 300, 1300},
        {false, 14, 1, "(900…2000) °С", 900, 2000},   {false, 14, 2, "", 0, 0},
        {true, 1, 1, "(0…4800) Ом", 0, 4800},         {true, 2, 1, "(-180…+100) °С", -180, 100},
        {true, 8, 13, "(0…850) °С", 0, 850},          {true, 11, 1, "(-50…+50) °С", -50, 50},
        {true, 11, 8, "", 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2.%3").arg(c.rtd).arg(c.sensor).arg(c.range).toStdString());
        const auto& names = c.rtd ? node.RtdRangeNames : node.ThermocoupleRangeNames;
        const auto& limits = c.rtd ? node.RtdRangeLimits : node.ThermocoupleRangeLimits;
        const auto s = std::size_t(c.sensor - 1);
        const auto r = std::size_t(c.range - 1);
        EXPECT_EQ(names.at(s).at(r), QString::fromUtf8(c.label));
        if (*c.label) {
            EXPECT_EQ(limits.at(s).at(r), std::make_pair(c.low, c.high));
        }
    }
    const QStringList thermocouples = TprUlvan20X::ThermocoupleSensors();
    const QStringList rtds = TprUlvan20X::RtdSensors();
    ASSERT_EQ(thermocouples.size(), 14);
    ASSERT_EQ(rtds.size(), 11);
    EXPECT_EQ(thermocouples.at(5), QStringLiteral("6: Платина-10 %  Родий/Платина ПП(S)"));
    EXPECT_EQ(thermocouples.at(13), QStringLiteral("14: РС-20"));
    EXPECT_EQ(rtds.at(5), QStringLiteral("6: Pt100 (0,00385) (МЭК 60751)"));
}

// What a save carries, by the instrument: the 110 series saves nothing; the
// 150 series its list by the modification. A modification that does not
// answer refuses the save rather than saving the shorter list.
TEST_F(Ulvan20XProtocol, EachInstrumentSavesTheListOfItsVariant)
{
    struct Case {
        int code;
        int deviceCode; // -1: DEVICECODE does not answer
        int keys;       // 0: refused
        const QString* refusal;
    };
    const Case cases[] = {
        {TprUlvan20X::kUlvan200, 1, 0, &kUnsupported}, {TprUlvan20X::kUlvan201, 0, 0, &kUnsupported},
        {TprUlvan20X::kUlvan202, 1, 18, nullptr},      {TprUlvan20X::kUlvan202, 0, 12, nullptr},
        {TprUlvan20X::kUlvan202, 7, 12, nullptr},      {TprUlvan20X::kUlvan202, -1, 0, &kNoLink},
        {TprUlvan20X::kUlvan203, 1, 17, nullptr},      {TprUlvan20X::kUlvan203, 0, 11, nullptr},
        {TprUlvan20X::kUlvan203, -1, 0, &kNoLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(c.code).arg(c.deviceCode).toStdString());
        bus.clear();
        sim::Instrument& device = plug(c.code, std::max(c.deviceCode, 0));
        if (c.deviceCode < 0)
            device.holding.erase(TprUlvan20X::Registers()[1].modbusRegister);
        auto model = converter(c.code);
        ASSERT_NE(model, nullptr);
        device.received.clear();
        const TprModel::SaveList list = model->ConfigToSave();
        EXPECT_EQ(int(list.keys.size()), c.keys);
        EXPECT_EQ(list.refusal, c.refusal ? *c.refusal : QString());
        if (c.keys == 18) {
            EXPECT_EQ(list.keys.at(2), QStringLiteral("DEVICEFUNC"));
        }
        if (c.keys == 17 || c.keys == 11) {
            EXPECT_FALSE(list.keys.contains(QStringLiteral("DEVICEFUNC")));
        }
        // The modification is asked as a parameter is: up to three times.
        if (c.deviceCode < 0) {
            EXPECT_EQ(device.received.size(), 1 + 3);
        }
    }
}

// On a Kelvo line the registers without a Kelvo address send nothing and
// fail after their pause; the rest answer, the start delay from its own
// address.
TEST_F(Ulvan20XProtocol, OnKelvoTheRegistersWithoutAddressFailUnsent)
{
    plug(TprUlvan20X::kUlvan202, 1, sim::Protocol::Kelvo);
    auto model = converter(TprUlvan20X::kUlvan202);
    EXPECT_EQ(read(*model, "STARTDELAY"), QStringLiteral("5"));
    EXPECT_EQ(read(*model, "KELVOID"), QStringLiteral("183"));
    for (const char* key : {"DEVICEFUNC", "FLOAT219", "FLOAT221"}) {
        SCOPED_TRACE(key);
        TprDevReg* reg = model->Reg(QString::fromLatin1(key));
        ASSERT_NE(reg, nullptr);
        bus.traffic.clear();
        qint64 start = test::clock().nowMs();
        EXPECT_FALSE(model->ReadReg(reg));
        EXPECT_TRUE(reg->Value.isEmpty());
        EXPECT_EQ(test::clock().nowMs() - start, 10);
        start = test::clock().nowMs();
        EXPECT_FALSE(model->WriteReg(reg, QStringLiteral("1")));
        EXPECT_EQ(test::clock().nowMs() - start, 200);
        EXPECT_TRUE(bus.traffic.isEmpty());
    }
    // A configuration load stops there: the write is tried three times, unsent.
    EXPECT_FALSE(model->WriteParam(QStringLiteral("DEVICEFUNC"), QStringLiteral("0")));
    EXPECT_TRUE(bus.traffic.isEmpty());
}
