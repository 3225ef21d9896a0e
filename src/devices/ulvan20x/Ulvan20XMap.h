#pragma once
// The register map of the normalising converters Ulvan-200 to Ulvan-203:
// one map for all four models. Every register is a holding register in
// Kelvo channel 0, the type code first at Kelvo 0, where the search reads
// it. The device function and the two service floats have no Kelvo address
// the program can rely on, so on a Kelvo line they are not asked for.

#include "core/nodes/MapChecks.h"

#include <array>

namespace ulvan20x {

// The converters wait this long after every write, whatever its result.
inline constexpr int kWritePauseMs = 200;

namespace map {

struct Row {
    quint16 modbus;
    // Kelvo register in channel 0; kNone: the register has no Kelvo address.
    int kelvo;
    const char* key;
    TRegisterType type;
    quint32 stringSize = 0;
};

inline constexpr int kNone = -1;

constexpr Row row(quint16 modbus, int kelvo, const char* key, TRegisterType type, quint32 stringSize = 0)
{
    return {modbus, kelvo, key, type, stringSize};
}

// Modbus register | Kelvo register | key | type | string size, in the
// instrument's order. The two service floats have no names of the
// instrument's; the program's keys for them are its own, and no key list
// names them.
// clang-format off
inline constexpr Row kRows[] = {
    row(  0,     0, "KELVOID", rtUBYTE),
    row(  1,     1, "DEVICECODE", rtUBYTE),
    row(  2,     2, "DEVICEADDRESS", rtUBYTE),
    row(  3,     3, "DEVICEBAUDRATE", rtUBYTE),
    row(  4,     4, "MODBUSFORMAT", rtUBYTE),
    row(  5,     5, "DATACOMMUNICATIONPROTOCOL", rtUBYTE),
    row(  7,     7, "FIRMWARE", rtASCIIZ, 6),
    row( 11,     8, "SERIALNUM", rtASCIIZ, 22),
    row( 23,     9, "STARTDELAY", rtUBYTE),
    row( 24, kNone, "DEVICEFUNC", rtUINT),
    row( 25,    11, "SENSORS", rtUBYTE),
    row( 26,    12, "SCHEMATIC", rtUINT),
    row( 27,    13, "MEASURETYPE", rtUBYTE),
    row( 28,    14, "INPUTRANGE", rtUBYTE),
    row( 29,    15, "INPUTFUNC", rtUINT),
    row( 35,    19, "CORRECTIONVALUE", rtFLOAT),
    row( 37,    20, "SCALELOW", rtFLOAT),
    row( 39,    21, "SCALEHIGH", rtFLOAT),
    row( 41,    22, "FILTER", rtUBYTE),
    row( 42,    23, "AOUTFUNC", rtUINT),
    row( 49,    28, "DOUTFUNC", rtUINT),
    row( 50,    29, "DOUTSS", rtFLOAT),
    row( 52,    30, "DOUTS", rtFLOAT),
    row( 54,    31, "DOUTHYST", rtFLOAT),
    row( 56,    32, "DOUTDELAY", rtULONG),
    row( 60,    34, "OUTATTR", rtULONG),
    row( 66,    37, "ALERTVALUE1", rtFLOAT),
    row( 68,    38, "ALERTVALUE2", rtFLOAT),
    row( 70,    39, "VERIFYCRC", rtUINT),
    row(102,    59, "DIAGNOSTICS", rtULONG),
    row(104,    60, "CJCTEMPERATURE", rtFLOAT),
    row(106,    61, "INPUTVALUEFUNC", rtFLOAT),
    row(108,    62, "INPUTT", rtFLOAT),
    row(110,    63, "INPUTMV", rtFLOAT),
    row(114,    65, "IOUTVALUE", rtFLOAT),
    row(116,    66, "IOUTPOWER", rtFLOAT),
    row(118,    67, "IOUTHOSTVALUE", rtFLOAT),
    row(120,    68, "HOSTDO", rtUINT),
    row(121,    69, "OUTTYPE", rtUBYTE),
    row(138,    79, "OPERATINGTIME", rtULONG),
    row(140,    80, "CRYSTALTEMP", rtFLOAT),
    row(142,    81, "CLBU", rtFLOAT),
    row(144,    82, "CALIBRATIONENABLE", rtULONG),
    row(146,    83, "CALIBRATIONCOMMAND", rtUBYTE),
    row(147,    84, "DAC4MASAMPLE", rtUINT),
    row(148,    85, "DAC20MASAMPLE", rtUINT),
    row(151,    88, "OFFSETU", rtINT),
    row(153,    90, "UGAIN", rtFLOAT),
    row(157,    92, "CJCDIODE", rtFLOAT),
    row(159,    93, "CJCDIODECALIBRATION", rtFLOAT),
    row(161,    94, "CJCTEMPERATURECALIBRATION", rtFLOAT),
    row(219, kNone, "FLOAT219", rtFLOAT),
    row(221, kNone, "FLOAT221", rtFLOAT),
};
// clang-format on

constexpr std::array<RegDef, std::size(kRows)> defs()
{
    std::array<RegDef, std::size(kRows)> regs{};
    for (std::size_t i = 0; i < regs.size(); ++i) {
        const Row& r = kRows[i];
        const bool none = r.kelvo == kNone;
        regs[i] = {r.key, 0, static_cast<quint8>(none ? 0 : r.kelvo), r.modbus, r.stringSize, r.type, 3, false, none};
    }
    return regs;
}

inline constexpr std::array<RegDef, std::size(kRows)> kMap = defs();

// What identifies the instrument in a configuration file.
inline constexpr const char* kIdNames[] = {"KELVOID", "DEVICECODE"};

// What a configuration file carries, by the instrument's variant (see
// TprUlvan20X::GetConfigVariant), in the order read and written: a Ulvan-202
// with and without its discrete output, a Ulvan-203 with and without. The
// resistance-thermometer models carry no DEVICEFUNC.
// clang-format off
inline constexpr const char* kThermocoupleAlarmKeys[] = {
    "SERIALNUM", "STARTDELAY", "DEVICEFUNC", "MEASURETYPE", "INPUTRANGE", "CORRECTIONVALUE", "SCALELOW", "SCALEHIGH",
    "FILTER", "AOUTFUNC", "DOUTFUNC", "DOUTSS", "DOUTS", "DOUTHYST", "DOUTDELAY", "OUTATTR", "ALERTVALUE1",
    "ALERTVALUE2",
};
inline constexpr const char* kThermocoupleKeys[] = {
    "SERIALNUM", "STARTDELAY", "DEVICEFUNC", "MEASURETYPE", "INPUTRANGE", "CORRECTIONVALUE", "SCALELOW", "SCALEHIGH",
    "FILTER", "AOUTFUNC", "ALERTVALUE1", "ALERTVALUE2",
};
inline constexpr const char* kRtdAlarmKeys[] = {
    "SERIALNUM", "STARTDELAY", "MEASURETYPE", "INPUTRANGE", "CORRECTIONVALUE", "SCALELOW", "SCALEHIGH", "FILTER",
    "AOUTFUNC", "DOUTFUNC", "DOUTSS", "DOUTS", "DOUTHYST", "DOUTDELAY", "OUTATTR", "ALERTVALUE1", "ALERTVALUE2",
};
inline constexpr const char* kRtdKeys[] = {
    "SERIALNUM", "STARTDELAY", "MEASURETYPE", "INPUTRANGE", "CORRECTIONVALUE", "SCALELOW", "SCALEHIGH", "FILTER",
    "AOUTFUNC", "ALERTVALUE1", "ALERTVALUE2",
};
// clang-format on

} // namespace map

} // namespace ulvan20x
