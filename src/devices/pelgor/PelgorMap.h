#pragma once
// The register map of the steam-steriliser controllers Pelgor-1 and
// Pelgor-2: one map for both units (the Pelgor-2 uses fewer of them). The
// type code is an input register at 0, where the search reads it; every
// other register is a holding register. Every register has a Kelvo address
// in channel 0, numbered on its own: neither numbering runs without gaps,
// and the Kelvo one does not follow from the Modbus one.

#include "core/nodes/MapChecks.h"

#include <array>

namespace pelgor {

// The controllers wait this long after every write, whatever its result.
inline constexpr int kWritePauseMs = 200;

namespace map {

struct Row {
    quint16 modbus;
    quint8 kelvo;
    const char* key;
    TRegisterType type;
    quint8 function;
    quint32 stringSize;
};

constexpr Row row(quint16 modbus, quint8 kelvo, const char* key, TRegisterType type, quint32 stringSize = 0)
{
    return {modbus, kelvo, key, type, 3, stringSize};
}

// Read with function 4; written, as every register, with function 16.
constexpr Row inputRow(quint16 modbus, quint8 kelvo, const char* key, TRegisterType type)
{
    return {modbus, kelvo, key, type, 4, 0};
}

// Modbus register | Kelvo register | key | type | string size, in the
// instrument's order.
// clang-format off
inline constexpr Row kRows[] = {
    inputRow(  0,   0, "KELVOID", rtUBYTE),
    row(  1,   1, "DEVICECODE", rtUBYTE),
    row(  2,   2, "FIRMWARE", rtASCIIZ, 6),
    row(  7,   3, "CURRENTPROGRAMTYPE", rtUBYTE),
    row(  8,   4, "AUDIOVOLUME", rtUBYTE),
    row(  9,   5, "HISTORYPROTOCOLPOINTER", rtUBYTE),
    row( 10,   6, "DEVICEFUNCTION", rtUINT),
    row( 11,   7, "MAXPROTOCOLNUMBER", rtUBYTE),
    row( 12,   8, "CHARGECOUNTER", rtULONG),
    row( 18,  13, "VERSIONOFPARS", rtUINT),
    row( 19,  14, "DEADLINEOFPOWEROFFS", rtUINT),
    row( 21,  16, "LANGUAGE", rtUINT),
    row( 24,  19, "MANFACTORNUMBER", rtULONG),
    row( 35,  22, "TIMEOUTHMI", rtUINT),
    row( 36,  23, "TIMECORRECTION", rtINT),
    row( 37,  24, "RTCSECONDS", rtUBYTE),
    row( 38,  25, "RTCMINUTES", rtUBYTE),
    row( 39,  26, "RTCHOURS", rtUBYTE),
    row( 40,  27, "RTCDAYS", rtUBYTE),
    row( 41,  28, "RTCMONTH", rtUBYTE),
    row( 42,  29, "RTCYEARS", rtUINT),
    row( 44,  31, "SENSOR1", rtUBYTE),
    row( 47,  34, "SHIFTVALUE1", rtFLOAT),
    row( 52,  37, "SENSOR2", rtUBYTE),
    row( 55,  40, "SHIFTVALUE2", rtFLOAT),
    row( 60,  43, "SENSOR3", rtUBYTE),
    row( 63,  46, "SHIFTVALUE3", rtFLOAT),
    row( 68,  49, "SENSOR4", rtUBYTE),
    row( 71,  52, "SHIFTVALUE4", rtFLOAT),
    row( 76,  55, "SENSOR5", rtUBYTE),
    row( 79,  58, "SHIFTVALUE5", rtFLOAT),
    row( 94,  69, "SP", rtFLOAT),
    row( 96,  70, "PB", rtFLOAT),
    row( 98,  71, "TI", rtFLOAT),
    row(100,  72, "TD", rtFLOAT),
    row(102,  73, "EMAX", rtFLOAT),
    row(104,  74, "EMIN", rtFLOAT),
    row(106,  75, "MAXRATE", rtFLOAT),
    row(114,  79, "INDAYCYCLECOUNTER", rtUINT),
    row(115,  80, "DEVICEDIAGNOSTICS", rtULONG),
    row(117,  81, "BAROCYCLESCOUNTER", rtUBYTE),
    row(118,  82, "STATEMACHINE", rtULONG),
    row(120,  83, "TYPEOFPROGRAM", rtUBYTE),
    row(121,  84, "TYPEOFSTAGE", rtUBYTE),
    row(122,  85, "SECONDSSTARTTIMEOUTCYCLE", rtUBYTE),
    row(123,  86, "MINUTESSTARTTIMEOUTCYCLE", rtUBYTE),
    row(124,  87, "HOURSSTARTTIMEOUTCYCLE", rtUBYTE),
    row(125,  88, "SECONDSESTIMATEDTIMEOUTCYCLE", rtUBYTE),
    row(126,  89, "MINUTESESTIMATEDTIMEOUTCYCLE", rtUBYTE),
    row(127,  90, "HOURSESTIMATEDTIMEOUTCYCLE", rtUBYTE),
    row(128,  91, "SECONDSLENGTHTIMEOUTCYCLE", rtUBYTE),
    row(129,  92, "MINUTESLENGTHTIMEOUTCYCLE", rtUBYTE),
    row(130,  93, "HOURSLENGTHTIMEOUTCYCLE", rtUBYTE),
    row(131,  94, "SECONDSSTARTTIMEOUTSTAGE", rtUBYTE),
    row(132,  95, "MINUTESSTARTTIMEOUTSTAGE", rtUBYTE),
    row(133,  96, "HOURSSTARTTIMEOUTSTAGE", rtUBYTE),
    row(134,  97, "SECONDSESTIMATEDTIMEOUTSTAGE", rtUBYTE),
    row(135,  98, "MINUTESESTIMATEDTIMEOUTSTAGE", rtUBYTE),
    row(136,  99, "HOURSESTIMATEDTIMEOUTSTAGE", rtUBYTE),
    row(137, 100, "SECONDSLENGTHTIMEOUTSTAGE", rtUBYTE),
    row(138, 101, "MINUTESLENGTHTIMEOUTSTAGE", rtUBYTE),
    row(139, 102, "HOURSLENGTHTIMEOUTSTAGE", rtUBYTE),
    row(140, 103, "INPUTDIAGNOSTICS", rtULONG),
    row(142, 104, "DISCRETEINPUTS", rtULONG),
    row(144, 105, "DISCRETEOUTPUTS", rtULONG),
    row(146, 106, "CURRENTPOWER", rtFLOAT),
    row(148, 107, "INPUTVALUEPH1", rtFLOAT),
    row(150, 108, "INPUTVALUEPH2", rtFLOAT),
    row(152, 109, "INPUTVALUEPH3", rtFLOAT),
    row(154, 110, "INPUTVALUEPH4", rtFLOAT),
    row(156, 111, "INPUTVALUEPH5", rtFLOAT),
    row(158, 112, "BATTERYVOLTAGE", rtFLOAT),
    row(160, 113, "INPUTVALUE1", rtFLOAT),
    row(162, 114, "INPUTVALUE2", rtFLOAT),
    row(164, 115, "INPUTVALUE3", rtFLOAT),
    row(166, 116, "INPUTVALUE4", rtFLOAT),
    row(168, 117, "INPUTVALUE5", rtFLOAT),
    row(172, 119, "REGSTATEDIAGNOSTICS", rtUINT),
    row(173, 120, "INPUTREGVALUEPH1", rtFLOAT),
    row(175, 121, "INPUTREGVALUEPH2", rtFLOAT),
    row(177, 122, "INPUTREGVALUE1", rtFLOAT),
    row(179, 123, "INPUTREGVALUE2", rtFLOAT),
    row(181, 124, "HMICONTROL", rtULONG),
    row(183, 125, "HMICOMMAND", rtUBYTE),
    row(184, 126, "HOSTDISCRETEOUTPUTS", rtULONG),
    row(186, 127, "HOSTPOWER", rtFLOAT),
    row(257, 178, "SELECTADCCHANNEL", rtUBYTE),
    row(258, 179, "ADC0OFFSET50MV", rtINT),
    row(259, 180, "ADC0OFFSET20MA", rtINT),
    row(260, 181, "ADCGAIN50MV", rtFLOAT),
    row(262, 182, "ADCGAIN20MA", rtFLOAT),
    row(264, 183, "ADCGAIN100OHM", rtFLOAT),
    row(266, 184, "ADCGAIN250OHM", rtFLOAT),
    row(268, 185, "ADCGAIN500OHM", rtFLOAT),
    row(270, 186, "CURRENTSP", rtFLOAT),
    row(272, 187, "CURRENTPROPVAL", rtUBYTE),
    row(274, 188, "CURRENTINTEGRALVAL", rtUINT),
    row(276, 189, "CURRENTDIFFVAL", rtUINT),
    row(279, 191, "CLBU", rtFLOAT),
    row(281, 192, "CALIBRATIONENABLE", rtULONG),
    row(283, 193, "CALIBRATIONCOMMAND", rtUBYTE),};
// clang-format on

constexpr std::array<RegDef, std::size(kRows)> defs()
{
    std::array<RegDef, std::size(kRows)> regs{};
    for (std::size_t i = 0; i < regs.size(); ++i) {
        const Row& r = kRows[i];
        regs[i] = {r.key, 0, r.kelvo, r.modbus, r.stringSize, r.type, r.function};
    }
    return regs;
}

inline constexpr std::array<RegDef, std::size(kRows)> kMap = defs();

// What identifies the instrument in a configuration file.
inline constexpr const char* kIdNames[] = {"KELVOID"};
// What a Pelgor-1's configuration file carries, in the order read and
// written: the five channels' sensor types and shifts, and the volume.
inline constexpr const char* kParamNames[] = {
    "SENSOR1", "SHIFTVALUE1", "SENSOR2", "SHIFTVALUE2", "SENSOR3",     "SHIFTVALUE3",
    "SENSOR4", "SHIFTVALUE4", "SENSOR5", "SHIFTVALUE5", "AUDIOVOLUME",
};
// A Pelgor-2's: the sensor types of its two channels.
inline constexpr const char* kParamNames2[] = {"SENSOR1", "SENSOR4"};

// The Kelvo numbering has gaps of its own but rises with the Modbus one.
constexpr bool kelvoRises()
{
    for (std::size_t i = 1; i < std::size(kRows); ++i)
        if (kRows[i].kelvo <= kRows[i - 1].kelvo)
            return false;
    return true;
}

} // namespace map

} // namespace pelgor
