#include "sim/SimConverters.h"

#include "core/registers/ChosenValues.h"
#include "devices/converters/prRangedConverter.h"
#include "devices/converters/prUlvan125.h"
#include "devices/converters/prUlvan13X.h"
#include "devices/converters/prUlvan14X.h"
#include "sim/SimModels.h"
#include "sim/SimValues.h"

#include <string_view>

using namespace converters;

namespace sim {

namespace {

// What a register holds when the instrument comes on the bus: a number, or
// a text for a string register.
struct Value {
    const char* key;
    double number = 0;
    const char* text = nullptr;
};

constexpr quint16 kColdJunctionOff = 1 << 4;
constexpr quint16 kRestarted = 1 << 9;
constexpr quint16 kFourWireInUse = 3 << 14;
constexpr quint16 kWiringBits = 3 << 14;
constexpr int kWiringShift = 14;
constexpr quint16 kCale = 1 << 13;
// The second-generation RMS converters: the alarm relay's latch and the
// output under network control.
constexpr quint16 kAlarmLatch = 1 << 3;
constexpr quint16 kRmsCale = 1 << 15;
constexpr quint16 kNetworkControl = 1 << 9;
constexpr int kRestartCommand = 23;
// Ulvan-125: its calibration error.
constexpr quint16 kCale125 = 1 << 15;

// clang-format off
constexpr Value kCommonValues[] = {
    {"DEVICEBAUDRATE", 10}, {"MODBUSFORMAT", 0}, {"FILTER", 1}, {"IOUTHOST", 0},
    {"DIAGNOSTICS", 0}, {"DAC4MASAMPLE", 13107}, {"DAC20MASAMPLE", 65535},
};
// clang-format on

// A Pt100 at 23,5 °C on the 0 ... +100 °C range, wired four-wire.
// clang-format off
constexpr Value kUlvan110Values[] = {
    {"PAROLE", 0}, {"FIRMWARE", 0, "1.07"}, {"SERIALNUM", 0, "1100000417"}, {"SENSORS", 11},
    {"DEVICEFUNCTION", 0xC200}, {"SENSORTYPE", 5}, {"SUBRANGE", 5}, {"DACCAP", 4},
    {"CONNRESISTANCE", 0.842}, {"INPUTOHM", 109.152}, {"INPUTT", 23.5}, {"IOUT", 7.76},
    {"DIAGNOSTICS", kFourWireInUse}, {"DIODEVOLTAGE", 612.4}, {"EXCURCOEFF", 1.0021},
    {"IEXC", 250}, {"VREF", 1250}, {"RGAIN", 0.98765},
};
// clang-format on

// A type K thermocouple at 250 °C on the 0 ... +1300 °C range.
// clang-format off
constexpr Value kUlvan111Values[] = {
    {"PAROLE", 0}, {"FIRMWARE", 0, "1.12"}, {"SERIALNUM", 0, "1110002381"}, {"SENSORS", 14},
    {"DEVICEFUNCTION", 0x200}, {"SENSORTYPE", 1}, {"SUBRANGE", 3}, {"DACCAP", 4},
    {"CJCTEMPERATURE", 22.5}, {"INPUTMV", 9.254}, {"INPUTT", 250}, {"IOUT", 7.077},
    {"ADC0OFFSET", -12}, {"CJCDIODE", 598.2}, {"CJCTEMPERATURECALIBRATION", 25},
    {"CJCVOLTAGECALIBRATION", 600}, {"ADCGAIN", 1.00213},
};
// clang-format on

// 12 mA on the 4 ... 20 mA input, mirrored on a 4 ... 20 mA output.
// clang-format off
constexpr Value kUlvan112Values[] = {
    {"PAROLE", 0}, {"FIRMWARE", 0, "2.03"}, {"SERIALNUM", 0, "1120000755"}, {"OUTTYPE", 2},
    {"DEVICEFUNCTION", 2}, {"SENSORTYPE", 1}, {"SUBRANGE", 2}, {"ALERTFUNC", 0},
    {"ALERTTHRESHOLD1", 75}, {"ALERTTHRESHOLD2", 0}, {"INPUTVALUE", 12}, {"IOUT", 12},
    {"ADCOFFSET", 3}, {"DACXVSAMPLE", 52428}, {"DAC10VSAMPLE", 65535}, {"ADCGAIN1V", 1.0012},
    {"ADCGAIN10V", 0.9987}, {"ADCGAIN5mA", 1.0003}, {"ADCGAIN20mA", 0.9995},
};
// clang-format on

// 500 mV on the 0 ... 1000 mV input, on a 4 ... 20 mA output.
// clang-format off
constexpr Value kUlvan113Values[] = {
    {"PAROLE", 0}, {"FIRMWARE", 0, "2.10"}, {"SERIALNUM", 0, "1130000102"}, {"OUTTYPE", 2},
    {"DEVICEFUNCTION", 2}, {"SENSORTYPE", 0}, {"SUBRANGE", 2}, {"ALERTFUNC", 0},
    {"ALERTTHRESHOLD1", 75}, {"ALERTTHRESHOLD2", 0}, {"ALERTHYST", 1.5}, {"INPUTVALUE", 500},
    {"IOUT", 12}, {"ADCOFFSET", -4}, {"DACXVSAMPLE", 52428}, {"DAC10VSAMPLE", 65535},
    {"ADCGAIN1V", 1.0008}, {"ADCGAIN10V", 0.9991}, {"ADCGAIN5mA", 1.0001}, {"ADCGAIN20mA", 0.9997},
};
// clang-format on

// A sensor halfway between the limits it was taught.
// clang-format off
constexpr Value kUlvan114Values[] = {
    {"PAROLE", 0}, {"FIRMWARE", 0, "1.04"}, {"SERIALNUM", 0, "1140000063"}, {"DEVICEFUNCTION", 0x200},
    {"SCALETYPE", 0}, {"FILTER", 0}, {"DACCAP", 4}, {"SHIFTOFPOS", 0}, {"LOWBORDER", 112},
    {"HIGHBORDER", 3968}, {"MINPOSSAMPLE", 112}, {"MAXPOSSAMPLE", 3968},
    {"CURRENTPOSSAMPLE", 2040}, {"LOCALPOS", 50}, {"ABSPOS", 49.82}, {"IOUT", 12},
};
// clang-format on

// An Ossimo-1 with a Pt100 at 23,5 °C on the 0 ... +100 °C range, wired
// four-wire, its insulation sound.
// clang-format off
constexpr Value kOssimo1Values[] = {
    {"FIRMWARE", 0, "3.02"}, {"SERIALNUM", 0, "1460000211"}, {"SENSORS", 11},
    {"DEVICEBAUDRATE", 6}, {"DEVICEFUNCTION", 0xC000}, {"SENSORTYPE", 5}, {"SUBRANGE", 5}, {"DACCAP", 4},
    {"IOUTBURN", 22}, {"IOUTLOW", 3.6}, {"IOUTHIGH", 21}, {"IOUTSMART", 3.8}, {"SMARTSENSETHRESHOLD", 100},
    {"WIRERESISTANCE2W", 0.5}, {"SMARTSENSE", 2500}, {"INPUTOHM", 109.152}, {"INPUTT", 23.5}, {"IOUT", 7.76},
    {"DIAGNOSTICS", kFourWireInUse}, {"R0OFFSET", -7}, {"IEXC", 250}, {"VREF", 1250}, {"RGAIN", 0.98765},
};
// clang-format on

// An Ossimo-2 with a type K thermocouple at 250 °C on the 0 ... +1300 °C range.
// clang-format off
constexpr Value kOssimo2Values[] = {
    {"FIRMWARE", 0, "3.05"}, {"SERIALNUM", 0, "1440000078"}, {"SENSORS", 14},
    {"DEVICEBAUDRATE", 6}, {"DEVICEFUNCTION", 0}, {"SENSORTYPE", 1}, {"SUBRANGE", 3}, {"DACCAP", 4},
    {"IOUTBURN", 22}, {"IOUTLOW", 3.6}, {"IOUTHIGH", 21}, {"IOUTSMART", 3.8}, {"SMARTSENSETHRESHOLD", 100},
    {"CJCTEMPERATURE", 22.5}, {"SMARTSENSE", 2500}, {"INPUTMV", 9.254}, {"INPUTT", 250}, {"IOUT", 7.077},
    {"ADC0OFFSET", -12}, {"ADCGAIN", 1.00213}, {"CJCTEMPERATURECALIBRATION", 25}, {"CJCVOLTAGECALIBRATION", 600},
};
// clang-format on

// 230 V on the 0 ... 400 V input, on a 4 ... 20 mA output.
// clang-format off
constexpr Value kUlvan120Values[] = {
    {"PAROLE", 12}, {"FIRMWARE", 0, "1.05"}, {"SERIALNUM", 0, "1200000318"}, {"OUTTYPE", 2},
    {"DEVICEFUNCTION", 2}, {"SENSORTYPE", 0}, {"SUBRANGE", 2}, {"WINFUNC", 1}, {"ALERTFUNC", 0},
    {"ALERTTHRESHOLD1", 75}, {"ALERTTHRESHOLD2", 0}, {"INPUTVALUEADC", 0.575}, {"INPUTVALUE", 230},
    {"IOUT", 13.2}, {"ADCOFFSETVOL", 2048}, {"DAC1VSAMPLE", 6554}, {"DAC10VSAMPLE", 65535},
    {"ADCRAMPCOEFFVOL", 1.000412}, {"ADCOFFSETCOEFFVOL", -0.000215}, {"ADCRAMPCOEFFCUR", 0.999871},
    {"ADCOFFSETCOEFFCUR", 0.000132}, {"ADCOFFSETCUR", 2051},
};
// clang-format on

// 2,5 A on the 0 ... 5 A input, on a 4 ... 20 mA output.
// clang-format off
constexpr Value kUlvan121Values[] = {
    {"PAROLE", 12}, {"FIRMWARE", 0, "1.05"}, {"SERIALNUM", 0, "1210000094"}, {"OUTTYPE", 2},
    {"DEVICEFUNCTION", 2}, {"SENSORTYPE", 1}, {"SUBRANGE", 2}, {"WINFUNC", 1}, {"ALERTFUNC", 0},
    {"ALERTTHRESHOLD1", 75}, {"ALERTTHRESHOLD2", 0}, {"INPUTVALUEADC", 0.5}, {"INPUTVALUE", 2.5},
    {"IOUT", 12}, {"ADCOFFSETVOL", 2046}, {"DAC1VSAMPLE", 6554}, {"DAC10VSAMPLE", 65535},
    {"ADCRAMPCOEFFVOL", 1.000207}, {"ADCOFFSETCOEFFVOL", 0.000118}, {"ADCRAMPCOEFFCUR", 1.000093},
    {"ADCOFFSETCOEFFCUR", -0.000054}, {"ADCOFFSETCUR", 2049},
};
// clang-format on

// A 400 V sub-model measuring 230 V on its 0 ... 400 V sub-range, on a 4 ... 20 mA output.
constexpr Value kUlvan125Values[] = {
    {"FIRMWARE", 0, "1.02"},
    {"SERIALNUM", 0, "1250000127"},
    {"SENSORTYPE", 0},
    {"SUBRANGE", 2},
    {"LOWSUBRANGEBORDER", 0},
    {"HIGHSUBRANGEBORDER", 400},
    {"OUTTYPE", 2},
    {"URMS", 230},
    {"IRMS", 0},
    {"IOUT", 13.2},
    {"IOUTHOST", 4},
    {"OFFSETU", -14},
    {"OFFSETI", 9},
    {"UGAIN", 1.000318},
    {"IGAIN", 0.999742},
};
// 230 V on the 0 ... 400 V input, on a 4 ... 20 mA output, alarm F1 at 75 %.
// clang-format off
constexpr Value kRmsValues[] = {
    {"DEVICEBAUDRATE", 10}, {"MODBUSFORMAT", 0}, {"PAROLE", 12}, {"FIRMWARE", 0, "2.03"},
    {"SERIALNUM", 0, "1300000512"}, {"INPUTRANGE", 2}, {"MEASURETYPE", 0}, {"SCALELOW", 0},
    {"SCALEHIGH", 400}, {"ALERTFUNC", 0}, {"ALERTVALUE", 75}, {"DEVICEFUNCTION", 1}, {"OUTTYPE", 2},
    {"VOLTAGERMS", 230.4}, {"CURRENTRMS", 0}, {"IOUTVALUE", 13.216}, {"DIAGNOSTICS", 0},
    {"IOUTHOSTVALUE", 12}, {"HOSTDO", 0}, {"DAC4MASAMPLE", 13107}, {"DAC20MASAMPLE", 65535},
    {"DAC1VSAMPLE", 6554}, {"DAC10VSAMPLE", 65535}, {"OFFSETU", -3}, {"OFFSETI", 2},
    {"UGAIN150", 1.00021}, {"UGAIN400", 0.99987}, {"UGAIN500", 1.00004}, {"IGAIN1", 1.00112},
    {"IGAIN5", 0.99931},
};
// The group's own: a 2 s filter, the unfiltered values, and a test area of
// recognisable values.
constexpr Value kUlvan14XValues[] = {
    {"FILTER", 2}, {"VOLTAGERMSNF", 230.9}, {"CURRENTRMSNF", 0}, {"SERIALNUM", 0, "1400000207"},
    {"CHAR1", 1}, {"CHAR2", 2}, {"CHAR3", 3}, {"CHAR4", 4}, {"INT1", -1}, {"INT2", -2}, {"INT3", -3},
    {"INT4", -4}, {"UINT1", 65535}, {"UINT2", 2}, {"UINT3", 3}, {"UINT4", 4}, {"LONG1", -100000},
    {"LONG2", 2}, {"LONG3", 3}, {"LONG4", 4}, {"FLOAT1", 0.5}, {"FLOAT2", 2.25}, {"FLOAT3", 3},
    {"FLOAT4", 4},
};
// clang-format on

// A value list names only registers of its model, texts only for string
// registers, and texts that leave room for the terminating zero.
constexpr bool fits(std::span<const Value> values, std::span<const RegDef> table)
{
    for (const Value& v : values) {
        bool found = false;
        for (const RegDef& r : table) {
            if (std::string_view(r.key) != v.key)
                continue;
            const bool isText = r.type == rtASCIIZ;
            found = isText == (v.text != nullptr) && (!isText || std::string_view(v.text).size() < r.stringSize);
        }
        if (!found)
            return false;
    }
    return true;
}

namespace map = converters::map;
static_assert(fits(kCommonValues, map::kUlvan110) && fits(kCommonValues, map::kUlvan111)
              && fits(kCommonValues, map::kUlvan112) && fits(kCommonValues, map::kUlvan113)
              && fits(kCommonValues, map::kUlvan114));
static_assert(fits(kCommonValues, map::kOssimo1) && fits(kOssimo1Values, map::kOssimo1)
              && fits(kOssimo2Values, map::kOssimo2));
static_assert(fits(kUlvan110Values, map::kUlvan110) && fits(kUlvan111Values, map::kUlvan111)
              && fits(kUlvan112Values, map::kUlvan112) && fits(kUlvan113Values, map::kUlvan113)
              && fits(kUlvan114Values, map::kUlvan114));
static_assert(fits(kUlvan120Values, map::kUlvan120) && fits(kUlvan121Values, map::kUlvan121));
static_assert(fits(kUlvan125Values, map::kUlvan125));
static_assert(fits(kRmsValues, map::kUlvan13X) && fits(kUlvan14XValues, map::kUlvan14X));

struct ConverterKind {
    int typeCode;
    quint16 model;
    std::span<const RegDef> (*registers)();
    std::span<const Value> values;
    // The second-generation RMS converters keep the type code in KELVOID
    // and their variant in DEVICECODE; Ulvan-125 keeps its sub-model there.
    std::span<const Value> more = {};
    int deviceCode = -1;
};

// An Ulvan-13X of the type code: a plain (not 500 V) variant.
constexpr ConverterKind ulvan13X(int code)
{
    return {code, TprUlvan13X::kModel, &TprUlvan13X::Registers, kRmsValues, {}, 15};
}

// An Ulvan-14X of the type code: the model with alarm.
constexpr ConverterKind ulvan14X(int code)
{
    return {code, TprUlvan14X::kModel, &TprUlvan14X::Registers, kRmsValues, kUlvan14XValues, 1};
}

constexpr ConverterKind kKinds[] = {
    {TprOssimo1::kTypeCode, TprOssimo1::kModel, &TprOssimo1::Registers, kOssimo1Values},
    {TprOssimo2::kTypeCode, TprOssimo2::kModel, &TprOssimo2::Registers, kOssimo2Values},
    {TprUlvan110::kTypeCode, TprUlvan110::kModel, &TprUlvan110::Registers, kUlvan110Values},
    {TprUlvan111::kTypeCode, TprUlvan111::kModel, &TprUlvan111::Registers, kUlvan111Values},
    {TprUlvan112::kTypeCode, TprUlvan112::kModel, &TprUlvan112::Registers, kUlvan112Values},
    {TprUlvan113::kTypeCode, TprUlvan113::kModel, &TprUlvan113::Registers, kUlvan113Values},
    {TprUlvan114::kTypeCode, TprUlvan114::kModel, &TprUlvan114::Registers, kUlvan114Values},
    {TprUlvan120::kTypeCode, TprUlvan120::kModel, &TprUlvan120::Registers, kUlvan120Values},
    {TprUlvan121::kTypeCode, TprUlvan121::kModel, &TprUlvan121::Registers, kUlvan121Values},
    ulvan13X(161),
    ulvan13X(162),
    ulvan13X(163),
    ulvan13X(164),
    ulvan13X(167),
    ulvan13X(168),
    ulvan13X(169),
    ulvan13X(170),
    ulvan14X(TprUlvan14X::kTypeCode),
    ulvan14X(TprUlvan14X::kLowVoltageCode),
    {TprUlvan125::kTypeCode, cm125, &TprUlvan125::Registers, kUlvan125Values, {}, 6},
};

// A command the firmware carries out when CALIBRATIONENABLE holds its
// enable value, and what it does to the registers beyond being recorded.
struct Command {
    quint8 code;
    quint16 enable;
    quint16 models;
    quint16 setDiagnostics = 0;
    quint16 clearDiagnostics = 0;
    const char* copyFrom = nullptr;
    const char* copyTo = nullptr;
    // A store or a point taken: the instrument reports its success in CALE.
    bool calibrates = false;
    // A trim: the output moves by CLBU thousandths of its unit, up (1) or down (-1).
    int trim = 0;
};

// Every converter with a current output, the Ossimo ones included.
constexpr int cmCurrent = cmAll | cmOssimo;

constexpr Command kCommands[] = {
    {2, chosen::kInputEnable, cm111 | cm113 | cmOssimo2, 0, 0, nullptr, nullptr, true},
    {3, chosen::kInputEnable, cm110 | cm111 | cm112 | cm113 | cmOssimo, 0, 0, nullptr, nullptr, true},
    {4, chosen::kColdJunctionEnable, cm111 | cmOssimo2, 0, 0, nullptr, nullptr, true},
    {5, chosen::kOutput4mAEnable, cmCurrent},
    {6, chosen::kOutput4mAEnable, cmCurrent},
    {7, chosen::kOutput20mAEnable, cmCurrent},
    {8, chosen::kOutput20mAEnable, cmCurrent},
    {9, chosen::kOutput4mAEnable, cmCurrent, 0, 0, nullptr, nullptr, true},
    {10, chosen::kOutput20mAEnable, cmCurrent, 0, 0, nullptr, nullptr, true},
    {11, chosen::kVoltageOutputEnable, cm112 | cm113},
    {12, chosen::kVoltageOutputEnable, cm112 | cm113},
    {13, chosen::kVoltageOutputEnable, cm112 | cm113, 0, 0, nullptr, nullptr, true},
    {14, chosen::kInputEnable, cm110, 0, 0, nullptr, nullptr, true},
    {20, chosen::kServiceEnable, cm111 | cmOssimo2, 0, kColdJunctionOff},
    {21, chosen::kServiceEnable, cm111 | cmOssimo2, kColdJunctionOff, 0},
    {22, chosen::kRestartGuard, cmCurrent | cm12X, 0, kRestarted},
    {23, chosen::kRestartGuard, cmCurrent | cm12X, kRestarted, 0},
    {25, chosen::kInputEnable, cm114, 0, 0, nullptr, nullptr, true},
    {26, chosen::kInputEnable, cm114, 0, 0, nullptr, nullptr, true},
    {27, chosen::kServiceEnable, cm114, 0, 0, "CURRENTPOSSAMPLE", "LOWBORDER"},
    {28, chosen::kServiceEnable, cm114, 0, 0, "CURRENTPOSSAMPLE", "HIGHBORDER"},
    // The RMS converters take the enable codes their documents state: one
    // per output point, one per input (voltage 16, current 32).
    {2, 16, cm12X, 0, 0, nullptr, nullptr, true},
    {2, 32, cm12X, 0, 0, nullptr, nullptr, true},
    {3, 16, cm12X, 0, 0, nullptr, nullptr, true},
    {3, 32, cm12X, 0, 0, nullptr, nullptr, true},
    {4, 16, cm12X, 0, 0, nullptr, nullptr, true},
    {4, 32, cm12X, 0, 0, nullptr, nullptr, true},
    {5, 8, cm12X, 0, 0, nullptr, nullptr, false, 1},
    {6, 8, cm12X, 0, 0, nullptr, nullptr, false, -1},
    {7, 12, cm12X, 0, 0, nullptr, nullptr, false, 1},
    {8, 12, cm12X, 0, 0, nullptr, nullptr, false, -1},
    {9, 8, cm12X, 0, 0, nullptr, nullptr, true},
    {10, 12, cm12X, 0, 0, nullptr, nullptr, true},
    {11, 128, cm12X, 0, 0, nullptr, nullptr, false, 1},
    {12, 128, cm12X, 0, 0, nullptr, nullptr, false, -1},
    {13, 128, cm12X, 0, 0, nullptr, nullptr, true},
    {15, 132, cm12X, 0, 0, nullptr, nullptr, false, 1},
    {16, 132, cm12X, 0, 0, nullptr, nullptr, false, -1},
    {17, 132, cm12X, 0, 0, nullptr, nullptr, true},
    // Ulvan-125: the output points by their modes 0x10 and 0x20, the inputs
    // by 1 (voltage) and 2 (current) with the zero and the sub-models' gain
    // commands, and network control of the output behind the service guard.
    {5, 0x10, cm125, 0, 0, nullptr, nullptr, false, 1},
    {6, 0x10, cm125, 0, 0, nullptr, nullptr, false, -1},
    {7, 0x10, cm125, 0, 0, nullptr, nullptr, true},
    {8, 0x20, cm125, 0, 0, nullptr, nullptr, false, 1},
    {9, 0x20, cm125, 0, 0, nullptr, nullptr, false, -1},
    {10, 0x20, cm125, 0, 0, nullptr, nullptr, true},
    {2, 1, cm125, 0, 0, nullptr, nullptr, true},
    {2, 2, cm125, 0, 0, nullptr, nullptr, true},
    {3, 1, cm125, 0, 0, nullptr, nullptr, true},
    {3, 2, cm125, 0, 0, nullptr, nullptr, true},
    {53, 1, cm125, 0, 0, nullptr, nullptr, true},
    {53, 2, cm125, 0, 0, nullptr, nullptr, true},
    {54, 1, cm125, 0, 0, nullptr, nullptr, true},
    {30, chosen::kUlvan125ServiceGuard, cm125, kNetworkControl},
    {31, chosen::kUlvan125ServiceGuard, cm125, 0, kNetworkControl},
    // The second-generation RMS converters: a restart behind the restart
    // guard; network control of the output and the latch reset behind the
    // service guard.
    {23, chosen::kRestartGuard, cmRms},
    {30, chosen::kRmsServiceGuard, cmRms, kNetworkControl, 0},
    {31, chosen::kRmsServiceGuard, cmRms, 0, kNetworkControl},
    {33, chosen::kRmsServiceGuard, cmRms, 0, kAlarmLatch},
    // Their output points behind 16, 32, 64 and 128, their inputs behind 1
    // (voltage) and 2 (current); they report CALE in bit 15.
    {5, 16, cmRms, 0, 0, nullptr, nullptr, false, 1},
    {6, 16, cmRms, 0, 0, nullptr, nullptr, false, -1},
    {7, 16, cmRms, 0, 0, nullptr, nullptr, true},
    {8, 32, cmRms, 0, 0, nullptr, nullptr, false, 1},
    {9, 32, cmRms, 0, 0, nullptr, nullptr, false, -1},
    {10, 32, cmRms, 0, 0, nullptr, nullptr, true},
    {11, 64, cmRms, 0, 0, nullptr, nullptr, false, 1},
    {12, 64, cmRms, 0, 0, nullptr, nullptr, false, -1},
    {13, 64, cmRms, 0, 0, nullptr, nullptr, true},
    {14, 128, cmRms, 0, 0, nullptr, nullptr, false, 1},
    {15, 128, cmRms, 0, 0, nullptr, nullptr, false, -1},
    {16, 128, cmRms, 0, 0, nullptr, nullptr, true},
    {2, 1, cmRms, 0, 0, nullptr, nullptr, true},
    {53, 1, cmRms, 0, 0, nullptr, nullptr, true},
    {3, 1, cmRms, 0, 0, nullptr, nullptr, true},
    {54, 1, cmRms, 0, 0, nullptr, nullptr, true},
    {2, 2, cmRms, 0, 0, nullptr, nullptr, true},
    {53, 2, cmRms, 0, 0, nullptr, nullptr, true},
    {3, 2, cmRms, 0, 0, nullptr, nullptr, true},
};

constexpr quint8 kFirstAddress = 1;
constexpr quint8 kLastAddress = 247;

Table bankOf(const RegDef& row) { return row.modbusFunction == 4 ? Table::Input : Table::Holding; }

// The instrument's registers by key, on whichever protocol it speaks.
class ByKey {
public:
    ByKey(Instrument& instrument, std::span<const RegDef> rows) : in_(instrument), rows_(rows) {}

    const RegDef* row(std::string_view key) const
    {
        for (const RegDef& r : rows_)
            if (key == r.key)
                return &r;
        return nullptr;
    }

    // The row a write went to.
    const RegDef* written(const WriteEvent& e) const
    {
        for (const RegDef& r : rows_) {
            const bool hit = e.protocol == Protocol::Modbus ? r.modbusRegister == e.firstRegister
                                                            : r.kelvoChannel == e.channel && r.kelvoRegister == e.reg;
            if (hit)
                return &r;
        }
        return nullptr;
    }

    std::optional<double> number(std::string_view key) const
    {
        const RegDef* r = row(key);
        if (!r)
            return std::nullopt;
        return in_.protocol == Protocol::Modbus ? in_.modbusReal(bankOf(*r), r->modbusRegister, r->type)
                                                : in_.kelvoReal(r->kelvoChannel, r->kelvoRegister);
    }

    void setNumber(std::string_view key, double value)
    {
        const RegDef* r = row(key);
        if (!r)
            return;
        if (isRealType(r->type))
            set(*r, value);
        else
            set(*r, static_cast<std::int64_t>(value));
    }

    void setText(std::string_view key, const QByteArray& text)
    {
        const RegDef* r = row(key);
        if (!r)
            return;
        if (in_.protocol == Protocol::Modbus)
            in_.setModbusText(bankOf(*r), r->modbusRegister, text, int(r->stringSize), r->swapped);
        else
            in_.setKelvo(r->kelvoChannel, r->kelvoRegister, rtASCIIZ, text);
    }

private:
    template <class T>
    void set(const RegDef& r, T value)
    {
        if (in_.protocol == Protocol::Modbus)
            in_.setModbus(bankOf(r), r.modbusRegister, r.type, value);
        else
            in_.setKelvo(r.kelvoChannel, r.kelvoRegister, r.type, value);
    }

    Instrument& in_;
    std::span<const RegDef> rows_;
};

// The converter's firmware as far as the program can see it. It lives in the
// instrument's write hook, so it keeps its record there too.
class ConverterFirmware {
public:
    ConverterFirmware(std::span<const RegDef> rows, quint16 model) : rows_(rows), model_(model) {}

    void operator()(Instrument& instrument, const WriteEvent& event)
    {
        ByKey regs(instrument, rows_);
        const RegDef* row = regs.written(event);
        if (!row)
            return;
        const std::string_view key = row->key;
        if (key == "DEVICEADDRESS")
            moveTo(instrument, regs);
        else if (key == "CALIBRATIONCOMMAND")
            execute(regs);
        else if (key == "SERIALNUM" && (model_ & (cm12X | cm125)) != 0)
            guardSerial(instrument, regs, *row);
    }

    QList<int> accepted;
    CalibrationKnobs knobs;
    // The serial number the RMS converters hold; a write without the restart guard before it leaves it.
    QByteArray serial;

private:
    // The echo has the old address already; the next request needs the new one.
    static void moveTo(Instrument& instrument, ByKey& regs)
    {
        const double address = regs.number("DEVICEADDRESS").value_or(0);
        if (address >= kFirstAddress && address <= kLastAddress)
            instrument.address = static_cast<std::uint8_t>(address);
        else
            regs.setNumber("DEVICEADDRESS", instrument.address);
    }

    void guardSerial(Instrument& instrument, ByKey& regs, const RegDef& row)
    {
        const double guard = model_ == cm125 ? chosen::kUlvan125SerialGuard : chosen::kRestartGuard;
        if (regs.number("CALIBRATIONENABLE").value_or(0) == guard)
            serial = instrument.modbusText(Table::Holding, row.modbusRegister, int(row.stringSize)).value_or(serial);
        else
            regs.setText("SERIALNUM", serial);
    }

    // A command carried out reads back as 0; one refused stays as written.
    void execute(ByKey& regs)
    {
        const int code = static_cast<int>(regs.number("CALIBRATIONCOMMAND").value_or(0));
        const double enable = regs.number("CALIBRATIONENABLE").value_or(0);
        for (const Command& c : kCommands) {
            if (c.code != code || (c.models & model_) == 0 || c.enable != enable)
                continue;
            const quint16 status = statusAfter(c, static_cast<quint16>(regs.number("DIAGNOSTICS").value_or(0)));
            regs.setNumber("DIAGNOSTICS", status);
            // The Ossimo converters also tell the compensation in their status byte.
            if (regs.row("DEVICESTATUS"))
                regs.setNumber("DEVICESTATUS",
                               (static_cast<quint16>(regs.number("DEVICESTATUS").value_or(0)) & ~kColdJunctionOff)
                                   | (status & kColdJunctionOff));
            if (c.copyFrom)
                regs.setNumber(c.copyTo, regs.number(c.copyFrom).value_or(0));
            if (c.trim != 0) {
                const char* output = (model_ & cmRms) != 0 ? "IOUTVALUE" : "IOUT";
                regs.setNumber(output,
                               regs.number(output).value_or(0) + c.trim * regs.number("CLBU").value_or(0) / 1000);
            }
            if (!knobs.keepCommand.contains(code))
                regs.setNumber("CALIBRATIONCOMMAND", 0);
            accepted << code;
            return;
        }
    }

    // A restart finds the sensor as it is wired now (on the models that
    // tell); a store or a point taken sets or clears CALE.
    quint16 statusAfter(const Command& c, quint16 status) const
    {
        status = (status | c.setDiagnostics) & ~c.clearDiagnostics;
        if (c.code == kRestartCommand && (model_ == cm110 || model_ == cmOssimo1))
            status = quint16((status & ~kWiringBits) | ((knobs.wiring << kWiringShift) & kWiringBits));
        const quint16 cale = model_ == cm125 ? kCale125 : (model_ & cmRms) != 0 ? kRmsCale : kCale;
        if (c.calibrates)
            status = knobs.caleAfter.contains(c.code) ? quint16(status | cale) : quint16(status & ~cale);
        return status;
    }

    std::span<const RegDef> rows_;
    quint16 model_;
};

const ConverterKind* kindOf(int typeCode)
{
    for (const ConverterKind& kind : kKinds)
        if (kind.typeCode == typeCode)
            return &kind;
    return nullptr;
}

void apply(ByKey& regs, std::span<const Value> values)
{
    for (const Value& v : values) {
        if (v.text)
            regs.setText(v.key, QByteArray(v.text));
        else
            regs.setNumber(v.key, v.number);
    }
}

} // namespace

bool populateConverter(Instrument& instrument, int typeCode)
{
    const ConverterKind* kind = kindOf(typeCode);
    if (!kind)
        return false;
    const std::span<const RegDef> rows = kind->registers();
    populateFromTable(instrument, rows);
    ByKey regs(instrument, rows);
    apply(regs, kCommonValues);
    apply(regs, kind->values);
    apply(regs, kind->more);
    if (kind->deviceCode >= 0) {
        regs.setNumber("KELVOID", typeCode);
        regs.setNumber("DEVICECODE", kind->deviceCode);
    } else {
        regs.setNumber("DEVICECODE", typeCode);
    }
    regs.setNumber("DEVICEADDRESS", instrument.address);
    regs.setNumber("DATACOMMUNICATIONPROTOCOL", instrument.protocol == Protocol::Kelvo ? 1 : 0);
    ConverterFirmware firmware(rows, kind->model);
    for (const Value& v : kind->values)
        if (v.text && std::string_view(v.key) == "SERIALNUM")
            firmware.serial = v.text;
    instrument.onWrite = std::move(firmware);
    return true;
}

QList<int> acceptedCommands(const Instrument& instrument)
{
    const auto* firmware = instrument.onWrite.target<ConverterFirmware>();
    return firmware ? firmware->accepted : QList<int>();
}

CalibrationKnobs* calibrationKnobs(Instrument& instrument)
{
    auto* firmware = instrument.onWrite.target<ConverterFirmware>();
    return firmware ? &firmware->knobs : nullptr;
}

void registerConverterModels()
{
    for (const ConverterKind& kind : kKinds)
        registerModel(kind.typeCode,
                      [code = kind.typeCode](Instrument& instrument) { populateConverter(instrument, code); });
}

} // namespace sim
