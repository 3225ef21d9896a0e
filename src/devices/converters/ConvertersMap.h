#pragma once
// The register map of the Ulvan-110 ... Ulvan-114 converters. The five
// models share most of their registers, and a key sits at the same address
// with the same type in every model that has it, so the family keeps one map
// with a membership column; each model's table is cut from it at compile
// time, in map order (ascending Modbus register). The Ossimo converters and
// the first-generation RMS converters (Ulvan-120, Ulvan-121) keep maps of
// their own beside it.

#include "core/nodes/MapChecks.h"

namespace converters {

// Membership bits of the map's rows, one per model.
enum TConverterModel : quint16 {
    cm110 = 1 << 0,
    cm111 = 1 << 1,
    cm112 = 1 << 2,
    cm113 = 1 << 3,
    cm114 = 1 << 4,
    cmAll = cm110 | cm111 | cm112 | cm113 | cm114,
    // The Ossimo converters keep a map of their own (kOssimoMap).
    cmOssimo1 = 1 << 5,
    cmOssimo2 = 1 << 6,
    cmOssimo = cmOssimo1 | cmOssimo2,
    // The first-generation RMS converters keep a map of their own (kUlvan12XMap).
    cm120 = 1 << 7,
    cm121 = 1 << 8,
    cm12X = cm120 | cm121,
    // Ulvan-125 keeps a table of its own (kUlvan125).
    cm125 = 1 << 9,
    // The second-generation RMS converters keep a map of their own (kRmsMap):
    // Ulvan-130 ... Ulvan-133 and their variants, and the Ulvan-14X group.
    cm13X = 1 << 11,
    cm14X = 1 << 12,
    cmRms = cm13X | cm14X,
};

// Every converter waits this long after a write, whether it succeeded or not.
inline constexpr int kConverterWritePauseMs = 500;

namespace map {

// Every register of the family is a holding register (read with function 3)
// and sits in Kelvo channel 0.
constexpr mapcheck::MemberRow row(quint16 modbus, quint8 kelvo, const char* key, TRegisterType type, int models,
                                  quint32 stringSize = 0)
{
    return {{key, 0, kelvo, modbus, stringSize, type, 3}, static_cast<quint32>(models)};
}

// Modbus register | Kelvo register | key | type | models.
// clang-format off
inline constexpr mapcheck::MemberRow kMap[] = {
    row( 1,  1, "DEVICECODE", rtUBYTE, cmAll),
    row( 2,  2, "DEVICEADDRESS", rtUBYTE, cmAll),
    row( 3,  3, "DEVICEBAUDRATE", rtUBYTE, cmAll),
    row( 4,  4, "MODBUSFORMAT", rtUBYTE, cmAll),
    row( 5,  5, "DATACOMMUNICATIONPROTOCOL", rtUBYTE, cmAll),
    row( 6,  6, "PAROLE", rtUBYTE, cmAll),
    row( 7,  7, "FIRMWARE", rtASCIIZ, cmAll, 6),
    row(11,  8, "SERIALNUM", rtASCIIZ, cmAll, 14),
    row(19,  9, "OUTTYPE", rtUBYTE, cm112 | cm113),
    row(19,  9, "SENSORS", rtUBYTE, cm110 | cm111),
    row(20, 10, "DEVICEFUNCTION", rtUINT, cmAll),
    row(21, 11, "SUBRANGE", rtUBYTE, cm110 | cm111 | cm112 | cm113),
    row(22, 12, "SCALETYPE", rtUBYTE, cm114),
    row(22, 12, "SENSORTYPE", rtUBYTE, cm110 | cm111 | cm112 | cm113),
    row(23, 13, "FILTER", rtUBYTE, cmAll),
    row(24, 14, "ALERTFUNC", rtUBYTE, cm112 | cm113),
    row(24, 14, "DACCAP", rtUBYTE, cm110 | cm111 | cm114),
    row(25, 15, "ALERTTHRESHOLD1", rtUBYTE, cm112 | cm113),
    row(27, 16, "ALERTTHRESHOLD2", rtUBYTE, cm112 | cm113),
    row(31, 18, "LOWBORDER", rtFLOAT, cm114),
    row(33, 19, "IOUTHOST", rtFLOAT, cmAll),
    row(35, 20, "HIGHBORDER", rtFLOAT, cm114),
    row(37, 21, "COMPRESISTANCE", rtFLOAT, cm110),
    row(37, 21, "SHIFTOFPOS", rtFLOAT, cm114),
    row(39, 22, "CJCTEMPERATURE", rtFLOAT, cm111),
    row(39, 22, "CONNRESISTANCE", rtFLOAT, cm110),
    row(41, 23, "INPUTMV", rtFLOAT, cm111),
    row(41, 23, "INPUTOHM", rtFLOAT, cm110),
    row(41, 23, "INPUTVALUE", rtFLOAT, cm112 | cm113),
    row(41, 23, "LOCALPOS", rtFLOAT, cm114),
    row(43, 24, "ABSPOS", rtFLOAT, cm114),
    row(43, 24, "INPUTT", rtFLOAT, cm110 | cm111),
    row(45, 25, "DIAGNOSTICS", rtUINT, cmAll),
    row(46, 26, "IOUT", rtFLOAT, cmAll),
    row(48, 27, "CLBU", rtFLOAT, cmAll),
    row(50, 28, "CALIBRATIONENABLE", rtUBYTE, cmAll),
    row(51, 29, "CALIBRATIONCOMMAND", rtUBYTE, cmAll),
    row(52, 30, "EBLOCK", rtUBYTE, cm110 | cm111),
    row(53, 31, "EPAGE", rtUBYTE, cm110 | cm111),
    row(54, 32, "EDATA1", rtUBYTE, cm110 | cm111),
    row(55, 33, "EDATA2", rtUBYTE, cm110 | cm111),
    row(56, 34, "EDATA3", rtUBYTE, cm110 | cm111),
    row(57, 35, "EDATA4", rtUBYTE, cm110 | cm111),
    row(58, 36, "ECMD", rtUBYTE, cm110 | cm111),
    row(59, 37, "ADC0OFFSET", rtINT, cm111),
    row(59, 37, "ADCOFFSET", rtINT, cm112 | cm113),
    row(59, 37, "DAC12MASAMPLE", rtUINT, cm110),
    row(60, 38, "DAC4MASAMPLE", rtUINT, cmAll),
    row(61, 39, "DAC20MASAMPLE", rtUINT, cmAll),
    row(62, 40, "DACXVSAMPLE", rtFLOAT, cm112 | cm113),
    row(64, 41, "DAC10VSAMPLE", rtFLOAT, cm112 | cm113),
    row(66, 42, "ADCGAIN1V", rtFLOAT, cm112 | cm113),
    row(68, 43, "ADCGAIN10V", rtFLOAT, cm112 | cm113),
    row(68, 43, "CJCDIODE", rtFLOAT, cm111),
    row(68, 43, "DIODEVOLTAGE", rtFLOAT, cm110),
    row(70, 44, "ADCGAIN5mA", rtFLOAT, cm112 | cm113),
    row(70, 44, "EXCURCOEFF", rtFLOAT, cm110),
    row(72, 45, "ALERTHYST", rtFLOAT, cm113),
    row(72, 45, "CJCTEMPERATURECALIBRATION", rtFLOAT, cm111),
    row(72, 45, "CURRENTPOSSAMPLE", rtFLOAT, cm114),
    row(72, 45, "IEXC", rtFLOAT, cm110),
    row(74, 46, "CJCVOLTAGECALIBRATION", rtFLOAT, cm111),
    row(74, 46, "MINPOSSAMPLE", rtFLOAT, cm114),
    row(74, 46, "VREF", rtFLOAT, cm110),
    row(76, 47, "ADCGAIN", rtFLOAT, cm111),
    row(76, 47, "ADCGAIN20mA", rtFLOAT, cm112 | cm113),
    row(76, 47, "MAXPOSSAMPLE", rtFLOAT, cm114),
    row(76, 47, "RGAIN", rtFLOAT, cm110),
};
// clang-format on

// The family's Kelvo numbering: the Modbus registers in use counted in
// order, a two-word slot once in the float blocks; -1 for a Modbus register
// that has no Kelvo number.
constexpr int kelvoOf(int modbus)
{
    if (modbus >= 1 && modbus <= 7)
        return modbus;
    if (modbus == 11)
        return 8;
    if (modbus >= 19 && modbus <= 25)
        return modbus - 10;
    if (modbus >= 27 && modbus <= 45 && modbus % 2 == 1)
        return 16 + (modbus - 27) / 2;
    if (modbus == 46)
        return 26;
    if (modbus == 48)
        return 27;
    if (modbus >= 50 && modbus <= 61)
        return modbus - 22;
    if (modbus >= 62 && modbus <= 76 && modbus % 2 == 0)
        return 40 + (modbus - 62) / 2;
    return -1;
}

// A map of the family keeps the family's Kelvo numbering and runs in
// ascending Modbus order.
constexpr bool numbered(std::span<const mapcheck::MemberRow> map)
{
    return std::ranges::all_of(map, [](const auto& r) { return r.reg.kelvoRegister == kelvoOf(r.reg.modbusRegister); })
           && std::ranges::is_sorted(map, {}, [](const auto& r) { return r.reg.modbusRegister; });
}

// The Ossimo-1 and Ossimo-2 follow the family's address plan, but some keys
// sit elsewhere than on the Ulvan models (CJCTEMPERATURE, ADCGAIN), so the
// two keep a map of their own.
// Modbus register | Kelvo register | key | type | models.
// clang-format off
inline constexpr mapcheck::MemberRow kOssimoMap[] = {
    row( 1,  1, "DEVICECODE", rtUBYTE, cmOssimo),
    row( 2,  2, "DEVICEADDRESS", rtUBYTE, cmOssimo),
    row( 3,  3, "DEVICEBAUDRATE", rtUBYTE, cmOssimo),
    row( 4,  4, "MODBUSFORMAT", rtUBYTE, cmOssimo),
    row( 5,  5, "DATACOMMUNICATIONPROTOCOL", rtUBYTE, cmOssimo),
    row( 6,  6, "DEVICESTATUS", rtUBYTE, cmOssimo),
    row( 7,  7, "FIRMWARE", rtASCIIZ, cmOssimo, 6),
    row(11,  8, "SERIALNUM", rtASCIIZ, cmOssimo, 14),
    row(19,  9, "SENSORS", rtUBYTE, cmOssimo),
    row(20, 10, "DEVICEFUNCTION", rtUINT, cmOssimo),
    row(21, 11, "SUBRANGE", rtUBYTE, cmOssimo),
    row(22, 12, "SENSORTYPE", rtUBYTE, cmOssimo),
    row(23, 13, "FILTER", rtUBYTE, cmOssimo),
    row(24, 14, "DACCAP", rtUBYTE, cmOssimo),
    row(25, 15, "IOUTBURN", rtFLOAT, cmOssimo),
    row(27, 16, "IOUTLOW", rtFLOAT, cmOssimo),
    row(29, 17, "IOUTHIGH", rtFLOAT, cmOssimo),
    row(31, 18, "IOUTSMART", rtFLOAT, cmOssimo),
    row(33, 19, "IOUTHOST", rtFLOAT, cmOssimo),
    row(35, 20, "SMARTSENSETHRESHOLD", rtFLOAT, cmOssimo),
    row(37, 21, "CJCTEMPERATURE", rtFLOAT, cmOssimo2),
    row(37, 21, "WIRERESISTANCE2W", rtFLOAT, cmOssimo1),
    row(39, 22, "SMARTSENSE", rtFLOAT, cmOssimo),
    row(41, 23, "INPUTMV", rtFLOAT, cmOssimo2),
    row(41, 23, "INPUTOHM", rtFLOAT, cmOssimo1),
    row(43, 24, "INPUTT", rtFLOAT, cmOssimo),
    row(45, 25, "DIAGNOSTICS", rtUINT, cmOssimo),
    row(46, 26, "IOUT", rtFLOAT, cmOssimo),
    row(48, 27, "CLBU", rtFLOAT, cmOssimo),
    row(50, 28, "CALIBRATIONENABLE", rtUBYTE, cmOssimo),
    row(51, 29, "CALIBRATIONCOMMAND", rtUBYTE, cmOssimo),
    row(52, 30, "EBLOCK", rtUBYTE, cmOssimo),
    row(53, 31, "EPAGE", rtUBYTE, cmOssimo),
    row(54, 32, "EDATA1", rtUBYTE, cmOssimo),
    row(55, 33, "EDATA2", rtUBYTE, cmOssimo),
    row(56, 34, "EDATA3", rtUBYTE, cmOssimo),
    row(57, 35, "EDATA4", rtUBYTE, cmOssimo),
    row(58, 36, "ECMD", rtUBYTE, cmOssimo),
    row(59, 37, "ADC0OFFSET", rtINT, cmOssimo2),
    row(59, 37, "R0OFFSET", rtINT, cmOssimo1),
    row(60, 38, "DAC4MASAMPLE", rtUINT, cmOssimo),
    row(61, 39, "DAC20MASAMPLE", rtUINT, cmOssimo),
    row(62, 40, "ADCGAIN", rtFLOAT, cmOssimo2),
    row(64, 41, "CJCTEMPERATURECALIBRATION", rtFLOAT, cmOssimo2),
    row(66, 42, "CJCVOLTAGECALIBRATION", rtFLOAT, cmOssimo2),
    row(72, 45, "IEXC", rtFLOAT, cmOssimo1),
    row(74, 46, "VREF", rtFLOAT, cmOssimo1),
    row(76, 47, "RGAIN", rtFLOAT, cmOssimo1),
};
// clang-format on

// The first-generation RMS converters: one map for both models, every
// register at Kelvo channel 0, register 0, so they speak Modbus only. The
// DAC codes are floats here, and the numbering skips 26 and 74.
constexpr mapcheck::MemberRow modbusRow(quint16 modbus, const char* key, TRegisterType type, quint32 stringSize = 0)
{
    return {{key, 0, 0, modbus, stringSize, type, 3}, cm12X};
}

// Modbus register | key | type.
// clang-format off
inline constexpr mapcheck::MemberRow kUlvan12XMap[] = {
    modbusRow( 1, "DEVICECODE", rtUBYTE),
    modbusRow( 2, "DEVICEADDRESS", rtUBYTE),
    modbusRow( 3, "DEVICEBAUDRATE", rtUBYTE),
    modbusRow( 4, "MODBUSFORMAT", rtUBYTE),
    modbusRow( 5, "DATACOMMUNICATIONPROTOCOL", rtUBYTE),
    modbusRow( 6, "PAROLE", rtUBYTE),
    modbusRow( 7, "FIRMWARE", rtASCIIZ, 6),
    modbusRow(11, "SERIALNUM", rtASCIIZ, 14),
    modbusRow(19, "OUTTYPE", rtUBYTE),
    modbusRow(20, "DEVICEFUNCTION", rtUINT),
    modbusRow(21, "SUBRANGE", rtUBYTE),
    modbusRow(22, "SENSORTYPE", rtUBYTE),
    modbusRow(23, "WINFUNC", rtUBYTE),
    modbusRow(24, "ALERTFUNC", rtUBYTE),
    modbusRow(25, "ALERTTHRESHOLD1", rtUBYTE),
    modbusRow(27, "ALERTTHRESHOLD2", rtUBYTE),
    modbusRow(33, "IOUTHOST", rtFLOAT),
    modbusRow(41, "INPUTVALUEADC", rtFLOAT),
    modbusRow(43, "INPUTVALUE", rtFLOAT),
    modbusRow(45, "DIAGNOSTICS", rtUINT),
    modbusRow(46, "IOUT", rtFLOAT),
    modbusRow(48, "CLBU", rtFLOAT),
    modbusRow(50, "CALIBRATIONENABLE", rtUBYTE),
    modbusRow(51, "CALIBRATIONCOMMAND", rtUBYTE),
    modbusRow(59, "ADCOFFSETVOL", rtUINT),
    modbusRow(60, "DAC4MASAMPLE", rtFLOAT),
    modbusRow(62, "DAC20MASAMPLE", rtFLOAT),
    modbusRow(64, "DAC1VSAMPLE", rtFLOAT),
    modbusRow(66, "DAC10VSAMPLE", rtFLOAT),
    modbusRow(68, "ADCRAMPCOEFFVOL", rtFLOAT),
    modbusRow(70, "ADCOFFSETCOEFFVOL", rtFLOAT),
    modbusRow(72, "ADCRAMPCOEFFCUR", rtFLOAT),
    modbusRow(76, "ADCOFFSETCOEFFCUR", rtFLOAT),
    modbusRow(78, "ADCOFFSETCUR", rtUINT),
};
// clang-format on

// Ulvan-125: one type code for seven sub-models that the instrument tells
// in DEVICECODE. Every register is a holding register of Kelvo channel 0;
// SUBRANGE precedes SENSORTYPE in both numberings, yet the table keeps the
// instrument's documented order, SENSORTYPE first.
constexpr RegDef rms125(quint16 modbus, quint8 kelvo, const char* key, TRegisterType type, quint32 stringSize = 0)
{
    return {key, 0, kelvo, modbus, stringSize, type, 3};
}

// Modbus register | Kelvo register | key | type.
// clang-format off
inline constexpr RegDef kUlvan125[] = {
    rms125( 1,  1, "DEVICECODE", rtUBYTE),
    rms125( 2,  2, "DEVICEADDRESS", rtUBYTE),
    rms125( 3,  3, "DEVICEBAUDRATE", rtUBYTE),
    rms125( 4,  4, "MODBUSFORMAT", rtUBYTE),
    rms125( 5,  5, "DATACOMMUNICATIONPROTOCOL", rtUBYTE),
    rms125( 7,  7, "FIRMWARE", rtASCIIZ, 6),
    rms125(11,  8, "SERIALNUM", rtASCIIZ, 14),
    rms125(21, 11, "SENSORTYPE", rtUBYTE),
    rms125(20, 10, "SUBRANGE", rtUBYTE),
    rms125(22, 12, "LOWSUBRANGEBORDER", rtFLOAT),
    rms125(24, 13, "HIGHSUBRANGEBORDER", rtFLOAT),
    rms125(34, 20, "OUTTYPE", rtUBYTE),
    rms125(35, 21, "URMS", rtFLOAT),
    rms125(37, 22, "IRMS", rtFLOAT),
    rms125(49, 28, "IOUT", rtFLOAT),
    rms125(51, 29, "DIAGNOSTICS", rtUINT),
    rms125(53, 31, "IOUTHOST", rtFLOAT),
    rms125(56, 33, "CLBU", rtFLOAT),
    rms125(58, 34, "CALIBRATIONENABLE", rtUINT),
    rms125(59, 35, "CALIBRATIONCOMMAND", rtUINT),
    rms125(60, 36, "DAC4MASAMPLE", rtUINT),
    rms125(62, 38, "DAC20MASAMPLE", rtUINT),
    rms125(67, 43, "OFFSETU", rtINT),
    rms125(68, 44, "OFFSETI", rtINT),
    rms125(73, 47, "UGAIN", rtFLOAT),
    rms125(77, 49, "IGAIN", rtFLOAT),
};
// clang-format on

// The second-generation RMS converters: the Ulvan-14X group has every
// register of the Ulvan-13X node, in the same order and at the same
// addresses, and a filter, the unfiltered values and a register-test area
// besides. The rows keep the instruments' order, which is not the Modbus
// order (UGAIN500 lies before UGAIN150); both protocols agree on it.
constexpr mapcheck::MemberRow rmsRow(quint16 modbus, quint8 kelvo, const char* key, TRegisterType type,
                                     int models = cmRms, quint32 stringSize = 0)
{
    return row(modbus, kelvo, key, type, models, stringSize);
}

// Modbus register | Kelvo register | key | type | models.
// clang-format off
inline constexpr mapcheck::MemberRow kRmsMap[] = {
    rmsRow(  0,  0, "KELVOID", rtUBYTE),
    rmsRow(  1,  1, "DEVICECODE", rtUBYTE),
    rmsRow(  2,  2, "DEVICEADDRESS", rtUBYTE),
    rmsRow(  3,  3, "DEVICEBAUDRATE", rtUBYTE),
    rmsRow(  4,  4, "MODBUSFORMAT", rtUBYTE),
    rmsRow(  5,  5, "DATACOMMUNICATIONPROTOCOL", rtUBYTE),
    rmsRow(  6,  6, "PAROLE", rtUBYTE),
    rmsRow(  7,  7, "FIRMWARE", rtASCIIZ, cmRms, 6),
    rmsRow( 11,  8, "SERIALNUM", rtASCIIZ, cmRms, 14),
    rmsRow( 20, 10, "INPUTRANGE", rtUBYTE),
    rmsRow( 21, 11, "MEASURETYPE", rtUBYTE),
    rmsRow( 22, 12, "SCALELOW", rtFLOAT),
    rmsRow( 24, 13, "SCALEHIGH", rtFLOAT),
    rmsRow( 26, 14, "FILTER", rtUBYTE, cm14X),
    rmsRow( 27, 15, "ALERTFUNC", rtUBYTE),
    rmsRow( 28, 16, "ALERTVALUE", rtFLOAT),
    rmsRow( 32, 18, "DEVICEFUNCTION", rtUINT),
    rmsRow( 34, 20, "OUTTYPE", rtUBYTE),
    rmsRow( 35, 21, "VOLTAGERMS", rtFLOAT),
    rmsRow( 37, 22, "CURRENTRMS", rtFLOAT),
    rmsRow( 39, 23, "VOLTAGERMSNF", rtFLOAT, cm14X),
    rmsRow( 41, 24, "CURRENTRMSNF", rtFLOAT, cm14X),
    rmsRow( 49, 28, "IOUTVALUE", rtFLOAT),
    rmsRow( 51, 29, "DIAGNOSTICS", rtUINT),
    rmsRow( 53, 31, "IOUTHOSTVALUE", rtFLOAT),
    rmsRow( 55, 32, "HOSTDO", rtUINT),
    rmsRow( 56, 33, "CLBU", rtFLOAT),
    rmsRow( 58, 34, "CALIBRATIONENABLE", rtUBYTE),
    rmsRow( 59, 35, "CALIBRATIONCOMMAND", rtUBYTE),
    rmsRow( 60, 36, "DAC4MASAMPLE", rtUINT),
    rmsRow( 62, 38, "DAC20MASAMPLE", rtUINT),
    rmsRow( 63, 39, "DAC1VSAMPLE", rtUINT),
    rmsRow( 66, 42, "DAC10VSAMPLE", rtUINT),
    rmsRow( 67, 43, "OFFSETU", rtINT),
    rmsRow( 68, 44, "OFFSETI", rtINT),
    rmsRow( 73, 47, "UGAIN150", rtFLOAT),
    rmsRow( 75, 48, "UGAIN400", rtFLOAT),
    rmsRow( 69, 45, "UGAIN500", rtFLOAT),
    rmsRow( 77, 49, "IGAIN1", rtFLOAT),
    rmsRow( 79, 50, "IGAIN5", rtFLOAT),
    // The register-test area: four of each type.
    rmsRow( 81, 51, "CHAR1", rtUBYTE, cm14X),
    rmsRow( 82, 52, "CHAR2", rtUBYTE, cm14X),
    rmsRow( 83, 53, "CHAR3", rtUBYTE, cm14X),
    rmsRow( 84, 54, "CHAR4", rtUBYTE, cm14X),
    rmsRow( 85, 55, "INT1", rtINT, cm14X),
    rmsRow( 86, 56, "INT2", rtINT, cm14X),
    rmsRow( 87, 57, "INT3", rtINT, cm14X),
    rmsRow( 88, 58, "INT4", rtINT, cm14X),
    rmsRow( 89, 59, "UINT1", rtUINT, cm14X),
    rmsRow( 90, 60, "UINT2", rtUINT, cm14X),
    rmsRow( 91, 61, "UINT3", rtUINT, cm14X),
    rmsRow( 92, 62, "UINT4", rtUINT, cm14X),
    rmsRow( 93, 63, "LONG1", rtLONG, cm14X),
    rmsRow( 95, 64, "LONG2", rtLONG, cm14X),
    rmsRow( 97, 65, "LONG3", rtLONG, cm14X),
    rmsRow( 99, 66, "LONG4", rtLONG, cm14X),
    rmsRow(101, 67, "FLOAT1", rtFLOAT, cm14X),
    rmsRow(103, 68, "FLOAT2", rtFLOAT, cm14X),
    rmsRow(105, 69, "FLOAT3", rtFLOAT, cm14X),
    rmsRow(107, 70, "FLOAT4", rtFLOAT, cm14X),
};
// clang-format on

// The Ulvan-13X node's rows are the first forty of the Ulvan-14X group's
// less the three only the group has, in the same order.
constexpr bool sameRow(const RegDef& a, const RegDef& b)
{
    return std::string_view(a.key) == b.key && a.modbusRegister == b.modbusRegister
           && a.kelvoRegister == b.kelvoRegister && a.type == b.type && a.stringSize == b.stringSize;
}

constexpr bool groupOnly(const RegDef& r)
{
    const std::string_view key = r.key;
    return key == "FILTER" || key == "VOLTAGERMSNF" || key == "CURRENTRMSNF";
}

constexpr bool nodeWithinGroup(std::span<const RegDef> node, std::span<const RegDef> group)
{
    constexpr std::size_t kShared = 40;
    std::size_t n = 0;
    for (std::size_t i = 0; i < kShared && i < group.size(); ++i) {
        if (groupOnly(group[i]))
            continue;
        if (n >= node.size() || !sameRow(node[n], group[i]))
            return false;
        ++n;
    }
    return n == node.size();
}

// Each model's table, cut from its map.
inline constexpr auto kUlvan110 = mapcheck::cut<cm110, kMap>();
inline constexpr auto kUlvan111 = mapcheck::cut<cm111, kMap>();
inline constexpr auto kUlvan112 = mapcheck::cut<cm112, kMap>();
inline constexpr auto kUlvan113 = mapcheck::cut<cm113, kMap>();
inline constexpr auto kUlvan114 = mapcheck::cut<cm114, kMap>();
inline constexpr auto kOssimo1 = mapcheck::cut<cmOssimo1, kOssimoMap>();
inline constexpr auto kOssimo2 = mapcheck::cut<cmOssimo2, kOssimoMap>();
inline constexpr auto kUlvan120 = mapcheck::cut<cm120, kUlvan12XMap>();
inline constexpr auto kUlvan121 = mapcheck::cut<cm121, kUlvan12XMap>();
inline constexpr auto kUlvan13X = mapcheck::cut<cm13X, kRmsMap>();
inline constexpr auto kUlvan14X = mapcheck::cut<cm14X, kRmsMap>();

} // namespace map

} // namespace converters
