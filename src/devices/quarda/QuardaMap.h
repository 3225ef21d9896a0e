#pragma once
// The register maps of the Quarda timers and counters, one per model, each
// in the instrument's order. Most registers are signed 16-bit integers at
// the same number on Modbus and on Kelvo, read as input or holding
// registers; each model's map says where it departs from that.

#include "core/nodes/MapChecks.h"

#include <array>

namespace quarda {

// Every Quarda waits this long after a write, whether it succeeded or not.
inline constexpr int kQuardaWritePauseMs = 200;

namespace map {

// The rows most timers and counters are made of: a signed 16-bit register
// at the same number on Modbus and on Kelvo, read as an input register or a
// holding one.
constexpr RegDef input(quint16 n, const char* key) { return {key, 0, quint8(n), n, 0, rtINT, 4}; }
constexpr RegDef holding(quint16 n, const char* key) { return {key, 0, quint8(n), n, 0, rtINT, 3}; }

// The numbering of the counters: from register 0 each register starts where
// the one before it ends, the Kelvo index is the Modbus number, and the
// holding registers follow the input ones from firstHolding on.
constexpr bool packed(std::span<const RegDef> regs, int firstHolding)
{
    int next = 0;
    for (const RegDef& r : regs) {
        if (r.modbusRegister != next || r.kelvoRegister != r.modbusRegister
            || r.modbusFunction != (r.modbusRegister < firstHolding ? 4 : 3))
            return false;
        next += mapcheck::wordsOf(r);
    }
    return true;
}

// The Quarda50 time relay, in the instrument's order.
// Input registers 0..7 keep their numbers on Kelvo; the running flag is
// input register 8 but Kelvo index 120; holding register h is Kelvo index
// h + 8. The set points SETPOINT1..SETPOINT99 are holding registers 0..98.
namespace q50 {

inline constexpr int kSetPoints = 99;
inline constexpr int kHoldingToKelvo = 8;
inline constexpr int kRegisters = 121;
inline constexpr int kParams = kSetPoints + 8;

// "SETPOINT" and the interval's number, for every interval.
struct SetPointKeys {
    char text[kSetPoints][12] = {};
};

constexpr SetPointKeys makeSetPointKeys()
{
    SetPointKeys keys;
    for (int n = 1; n <= kSetPoints; ++n) {
        const char stem[] = "SETPOINT";
        int i = 0;
        for (; stem[i]; ++i)
            keys.text[n - 1][i] = stem[i];
        if (n >= 10)
            keys.text[n - 1][i++] = char('0' + n / 10);
        keys.text[n - 1][i] = char('0' + n % 10);
    }
    return keys;
}

inline constexpr SetPointKeys kSetPointKeys = makeSetPointKeys();

constexpr RegDef input(quint16 modbus, quint8 kelvo, const char* key, TRegisterType type)
{
    return {key, 0, kelvo, modbus, 0, type, 4};
}
constexpr RegDef holding(quint16 modbus, const char* key, TRegisterType type)
{
    return {key, 0, quint8(modbus + kHoldingToKelvo), modbus, 0, type, 3};
}

// The rows after the set points: holding register | key | type.
inline constexpr RegDef kSettings[] = {
    holding(99, "PASSCONFIG", rtUINT),
    holding(100, "PASSCONTROL", rtUINT),
    holding(101, "TIMERANGE", rtUBYTE),
    holding(102, "TIMEFUNC", rtUBYTE),
    holding(103, "INTERVALS", rtUBYTE),
    holding(104, "REPEATFUNC", rtUBYTE),
    holding(105, "STARTCONDITION", rtUBYTE),
    holding(106, "COUNTDIRECTION", rtUBYTE),
    holding(107, "DATACOMMUNICATIONPROTOCOL", rtUBYTE),
    holding(108, "DEVICEBAUDRATE", rtUBYTE),
    holding(109, "MODBUSFORMAT", rtUBYTE),
    holding(110, "DEVICEADDRESS", rtUBYTE),
    holding(111, "INCONTROL", rtUBYTE),
};

// Input register | Kelvo index | key | type.
// clang-format off
inline constexpr RegDef kState[] = {
    input(0, 0, "KELVOID", rtUBYTE),
    input(1, 1, "INCONTROLSTATE", rtBOOL),
    input(2, 2, "INENABLESTATE", rtBOOL),
    input(3, 3, "CURINTERVAL", rtUBYTE),
    input(4, 4, "CURSETPOINT", rtUINT),
    input(5, 5, "CURPLAYED", rtUINT),
    input(6, 6, "CURREMAINING", rtUINT),
    input(7, 7, "OUTSTATE", rtBOOL),
};
// clang-format on

inline constexpr RegDef kBusy = input(8, 120, "ISBUSY", rtBOOL);

constexpr std::array<RegDef, kRegisters> makeMap()
{
    std::array<RegDef, kRegisters> map{};
    std::size_t i = 0;
    for (const RegDef& r : kState)
        map[i++] = r;
    for (int n = 1; n <= kSetPoints; ++n)
        map[i++] = holding(quint16(n - 1), kSetPointKeys.text[n - 1], rtUINT);
    for (const RegDef& r : kSettings)
        map[i++] = r;
    map[i++] = kBusy;
    return map;
}

inline constexpr std::array<RegDef, kRegisters> kMap = makeMap();

// The set points, then the settings of the relay; the state, the interface
// and the virtual control input stay out of configuration files.
constexpr std::array<const char*, kParams> makeParams()
{
    std::array<const char*, kParams> keys{};
    std::size_t i = 0;
    for (int n = 1; n <= kSetPoints; ++n)
        keys[i++] = kSetPointKeys.text[n - 1];
    for (const char* k : {"PASSCONFIG", "PASSCONTROL", "TIMERANGE", "TIMEFUNC", "INTERVALS", "REPEATFUNC",
                          "STARTCONDITION", "COUNTDIRECTION"})
        keys[i++] = k;
    return keys;
}

inline constexpr std::array<const char*, kParams> kParamNames = makeParams();
inline constexpr const char* kIdNames[] = {"KELVOID"};

constexpr bool numberingHolds()
{
    for (const RegDef& r : kMap) {
        const int kelvo = r.modbusFunction == 3   ? r.modbusRegister + kHoldingToKelvo
                          : r.modbusRegister == 8 ? 120
                                                  : r.modbusRegister;
        if (r.kelvoRegister != kelvo || r.kelvoChannel != 0 || r.stringSize != 0)
            return false;
    }
    return kMap[8].modbusRegister == 0 && kMap[106].modbusRegister == 98 && kMap[120].kelvoRegister == 120;
}

} // namespace q50

// The Quarda51 pulse counter, in the instrument's
// order: input registers 0..11, holding registers 12..42, each at the same
// index on Kelvo, every one a signed 16-bit integer.
namespace q51 {

inline constexpr RegDef kMap[] = {
    {"KELVOID", 0, 0, 0, 0, rtUBYTE, 4},
    input(1, "INCOUNTSTATE"),
    input(2, "INDISABLESTATE"),
    input(3, "INRESET1STATE"),
    input(4, "INRESET2STATE"),
    input(5, "INRESET3STATE"),
    input(6, "COUNTMAIN"),
    input(7, "COUNTTOTAL"),
    input(8, "COUNTGROUP"),
    input(9, "DAYSONLINE"),
    input(10, "OUT1STATE"),
    input(11, "OUT2STATE"),
    holding(12, "PASSCONFIG"),
    holding(13, "PASSCONTROL"),
    holding(14, "SETPOINT1"),
    holding(15, "SETPOINT2"),
    holding(16, "COUNTIND"),
    holding(17, "DECIMALPOINT"),
    holding(18, "SCALEMULT"),
    holding(19, "PREDIV"),
    holding(20, "MINPULSE"),
    holding(21, "ACTIVEFRONT"),
    holding(22, "COUNTDIRECTION"),
    holding(23, "COUNTHIGH"),
    holding(24, "COUNTLOW"),
    holding(25, "COUNTHILOWMODE"),
    holding(26, "COMP1FUNC"),
    holding(27, "COMP2FUNC"),
    holding(28, "COMP2SOURCE"),
    holding(29, "COUNTLOCKTIME"),
    holding(30, "COUNTLOCKPULSES"),
    holding(31, "OUT1LOCKTIME"),
    holding(32, "OUT2LOCKTIME"),
    holding(33, "OUT1LOCKPULSES"),
    holding(34, "OUT2LOCKPULSES"),
    holding(35, "DEVICEBAUDRATE"),
    holding(36, "MODBUSFORMAT"),
    holding(37, "DEVICEADDRESS"),
    holding(38, "RESETMODE"),
    holding(39, "INDISABLE"),
    holding(40, "INRESET1"),
    holding(41, "INRESET2"),
    holding(42, "INRESET3"),
};

// The settings in the order a file carries them: the set points reach the
// instrument before its decimal point, as the instrument's own order has it.
// clang-format off
inline constexpr const char* kParamNames[] = {
    "PASSCONFIG", "PASSCONTROL", "SETPOINT1", "SETPOINT2", "COUNTIND", "DECIMALPOINT", "SCALEMULT", "PREDIV",
    "MINPULSE", "ACTIVEFRONT", "COUNTDIRECTION", "COUNTHIGH", "COUNTLOW", "COUNTHILOWMODE", "COMP1FUNC",
    "COMP2FUNC", "COMP2SOURCE", "COUNTLOCKTIME", "COUNTLOCKPULSES", "OUT1LOCKTIME", "OUT2LOCKTIME",
    "OUT1LOCKPULSES", "OUT2LOCKPULSES", "RESETMODE",
};
// clang-format on
inline constexpr const char* kIdNames[] = {"KELVOID"};

} // namespace q51

// The Quarda52 two-channel counter, in the instrument's
// order: input registers 0..10, holding registers 11..48, each at the same
// index on Kelvo, every one a signed 16-bit integer. Each channel's
// settings are a block of fifteen registers with the channel's number in
// their keys.
namespace q52 {

inline constexpr int kInputs = 11;

inline constexpr RegDef kMap[] = {
    {"KELVOID", 0, 0, 0, 0, rtUBYTE, 4},
    input(1, "INCOUNT1STATE"),
    input(2, "INCOUNT2STATE"),
    input(3, "INDISABLESTATE"),
    input(4, "INRESET1STATE"),
    input(5, "INRESET2STATE"),
    input(6, "COUNT1"),
    input(7, "COUNT2"),
    input(8, "DAYSONLINE"),
    input(9, "OUT1STATE"),
    input(10, "OUT2STATE"),
    holding(11, "PASSCONFIG"),
    holding(12, "PASSCONTROL"),
    holding(13, "DECIMALPOINT1"),
    holding(14, "SCALEMULT1"),
    holding(15, "PREDIV1"),
    holding(16, "MINPULSE1"),
    holding(17, "ACTIVEFRONT1"),
    holding(18, "COUNTDIRECTION1"),
    holding(19, "COUNTHIGH1"),
    holding(20, "COUNTLOW1"),
    holding(21, "COUNTHILOWMODE1"),
    holding(22, "COUNTLOCKTIME1"),
    holding(23, "COUNTLOCKPULSES1"),
    holding(24, "COMP1FUNC"),
    holding(25, "SETPOINT1"),
    holding(26, "OUT1LOCKTIME"),
    holding(27, "OUT1LOCKPULSES"),
    holding(28, "DECIMALPOINT2"),
    holding(29, "SCALEMULT2"),
    holding(30, "PREDIV2"),
    holding(31, "MINPULSE2"),
    holding(32, "ACTIVEFRONT2"),
    holding(33, "COUNTDIRECTION2"),
    holding(34, "COUNTHIGH2"),
    holding(35, "COUNTLOW2"),
    holding(36, "COUNTHILOWMODE2"),
    holding(37, "COUNTLOCKTIME2"),
    holding(38, "COUNTLOCKPULSES2"),
    holding(39, "COMP2FUNC"),
    holding(40, "SETPOINT2"),
    holding(41, "OUT2LOCKTIME"),
    holding(42, "OUT2LOCKPULSES"),
    holding(43, "DEVICEBAUDRATE"),
    holding(44, "MODBUSFORMAT"),
    holding(45, "DEVICEADDRESS"),
    holding(46, "INDISABLE"),
    holding(47, "INRESET1"),
    holding(48, "INRESET2"),
};

// The settings in the order a file carries them: the passwords, then each
// channel's block as the instrument holds it, so a channel's decimal point
// is written before the values scaled by it.
// clang-format off
inline constexpr const char* kParamNames[] = {
    "PASSCONFIG",      "PASSCONTROL",      "DECIMALPOINT1", "SCALEMULT1",    "PREDIV1",        "MINPULSE1",
    "ACTIVEFRONT1",    "COUNTDIRECTION1",  "COUNTHIGH1",    "COUNTLOW1",     "COUNTHILOWMODE1", "COUNTLOCKTIME1",
    "COUNTLOCKPULSES1", "COMP1FUNC",       "SETPOINT1",     "OUT1LOCKTIME",  "OUT1LOCKPULSES", "DECIMALPOINT2",
    "SCALEMULT2",      "PREDIV2",          "MINPULSE2",     "ACTIVEFRONT2",  "COUNTDIRECTION2", "COUNTHIGH2",
    "COUNTLOW2",       "COUNTHILOWMODE2",  "COUNTLOCKTIME2", "COUNTLOCKPULSES2", "COMP2FUNC",   "SETPOINT2",
    "OUT2LOCKTIME",    "OUT2LOCKPULSES",
};
// clang-format on
inline constexpr const char* kIdNames[] = {"KELVOID"};

constexpr bool numberingHolds()
{
    if (!packed(kMap, kInputs))
        return false;
    // The file's settings are the holding registers 11..42 in order.
    for (std::size_t i = 0; i < std::size(kParamNames); ++i) {
        const char* a = kParamNames[i];
        const char* b = kMap[kInputs + i].key;
        while (*a && *a == *b)
            ++a, ++b;
        if (*a != *b)
            return false;
    }
    return std::size(kMap) == 49 && std::size(kParamNames) == 32;
}

} // namespace q52

// The Quarda53 tachometer and flow meter, in the
// instrument's order: input registers 0..9, holding registers 10..35, each
// at the same index on Kelvo, every one a signed 16-bit integer but the
// type code.
namespace q53 {

inline constexpr int kFirstHolding = 10;

inline constexpr RegDef kMap[] = {
    {"KELVOID", 0, 0, 0, 0, rtUBYTE, 4},
    input(1, "MODIFICATION"),
    input(2, "INCOUNTSTATE"),
    input(3, "INSTROBESTATE"),
    input(4, "INRESET1STATE"),
    input(5, "INRESET2STATE"),
    input(6, "INPUTVALUE"),
    input(7, "DAYSONLINE"),
    input(8, "OUT1STATE"),
    input(9, "OUT2STATE"),
    holding(10, "ENABLEPASSCONFIG"),
    holding(11, "ENABLEPASSCONTROL"),
    holding(12, "SETPOINT1"),
    holding(13, "SETPOINT2"),
    holding(14, "VALUEIND"),
    holding(15, "DECIMALPOINT"),
    holding(16, "SCALEMULT"),
    holding(17, "PREDIV"),
    holding(18, "MINPULSE"),
    holding(19, "STROBEMODE"),
    holding(20, "MEASUREMODE"),
    holding(21, "COMP1FUNC"),
    holding(22, "COMP2FUNC"),
    holding(23, "OUT1LOCKTIME"),
    holding(24, "OUT2LOCKTIME"),
    holding(25, "OUT1PENDING"),
    holding(26, "OUT2PENDING"),
    holding(27, "CURROUT1LOW"),
    holding(28, "CURROUT1HIGH"),
    holding(29, "CURROUT1MODE"),
    holding(30, "DEVICEBAUDRATE"),
    holding(31, "MODBUSFORMAT"),
    holding(32, "DEVICEADDRESS"),
    holding(33, "RESETMODE"),
    holding(34, "INRESET1"),
    holding(35, "INRESET2"),
};

// The settings in the order a file carries them: the set points reach the
// instrument before its decimal point, as the instrument's own order has it.
// clang-format off
inline constexpr const char* kParamNames[] = {
    "ENABLEPASSCONFIG", "ENABLEPASSCONTROL", "SETPOINT1", "SETPOINT2", "VALUEIND", "DECIMALPOINT", "SCALEMULT",
    "PREDIV", "MINPULSE", "STROBEMODE", "MEASUREMODE", "COMP1FUNC", "COMP2FUNC", "OUT1LOCKTIME", "OUT2LOCKTIME",
    "OUT1PENDING", "OUT2PENDING", "CURROUT1LOW", "CURROUT1HIGH", "CURROUT1MODE", "RESETMODE",
};
// clang-format on
inline constexpr const char* kIdNames[] = {"KELVOID"};

} // namespace q53

// The Quarda54 reversible counter, in the instrument's
// order: input registers 0..11, holding registers 12..48, each at the same
// index on Kelvo, every one a signed 16-bit integer. Its keys are mostly
// those of the Quarda51, at other numbers.
namespace q54 {

inline constexpr RegDef kMap[] = {
    {"KELVOID", 0, 0, 0, 0, rtUBYTE, 4},
    input(1, "INCOUNT1STATE"),
    input(2, "INCOUNT2STATE"),
    input(3, "INDISABLESTATE"),
    input(4, "INRESET1STATE"),
    input(5, "INRESET2STATE"),
    input(6, "COUNTMAIN"),
    input(7, "COUNTTOTAL"),
    input(8, "COUNTGROUP"),
    input(9, "DAYSONLINE"),
    input(10, "OUT1STATE"),
    input(11, "OUT2STATE"),
    holding(12, "PASSCONFIG"),
    holding(13, "PASSCONTROL"),
    holding(14, "SETPOINT1"),
    holding(15, "SETPOINT2"),
    holding(16, "COUNTIND"),
    holding(17, "COUNTMODE"),
    holding(18, "DECIMALPOINT"),
    holding(19, "ACTIVEFRONT1"),
    holding(20, "ACTIVEFRONT2"),
    holding(21, "MINPULSE"),
    holding(22, "PREDIV1"),
    holding(23, "SCALEMULT1"),
    holding(24, "PREDIV2"),
    holding(25, "SCALEMULT2"),
    holding(26, "PREDIV"),
    holding(27, "SCALEMULT"),
    holding(28, "COUNTHIGH"),
    holding(29, "COUNTLOW"),
    holding(30, "COUNTHILOWMODE"),
    holding(31, "COMP1FUNC"),
    holding(32, "COMP2FUNC"),
    holding(33, "COMP2SOURCE"),
    holding(34, "COUNTLOCKTIME"),
    holding(35, "COUNTLOCKPULSES"),
    holding(36, "OUT1LOCKTIME"),
    holding(37, "OUT2LOCKTIME"),
    holding(38, "OUT1LOCKPULSES"),
    holding(39, "OUT2LOCKPULSES"),
    holding(40, "DEVICEBAUDRATE"),
    holding(41, "MODBUSFORMAT"),
    holding(42, "DEVICEADDRESS"),
    holding(43, "RESETMODE1"),
    holding(44, "RESETMODE2"),
    holding(45, "RESETFUNC2"),
    holding(46, "INDISABLE"),
    holding(47, "INRESET1"),
    holding(48, "INRESET2"),
};

// The settings in the order a file carries them: the operating mode and
// the decimal point reach the instrument before the dividers, multipliers
// and boundaries that depend on them.
// clang-format off
inline constexpr const char* kParamNames[] = {
    "PASSCONFIG", "PASSCONTROL", "SETPOINT1", "SETPOINT2", "COUNTIND", "COUNTMODE", "DECIMALPOINT",
    "ACTIVEFRONT1", "ACTIVEFRONT2", "MINPULSE", "PREDIV1", "SCALEMULT1", "PREDIV2", "SCALEMULT2", "PREDIV",
    "SCALEMULT", "COUNTHIGH", "COUNTLOW", "COUNTHILOWMODE", "COMP1FUNC", "COMP2FUNC", "COMP2SOURCE",
    "COUNTLOCKTIME", "COUNTLOCKPULSES", "OUT1LOCKTIME", "OUT2LOCKTIME", "OUT1LOCKPULSES", "OUT2LOCKPULSES",
    "RESETMODE1", "RESETMODE2", "RESETFUNC2",
};
// clang-format on
inline constexpr const char* kIdNames[] = {"KELVOID"};

} // namespace q54

// The Quarda55 pulse counter, in the instrument's
// order. Values of mixed widths: a 32-bit value takes two Modbus registers
// and a 64-bit one four, so the numbering leaves gaps; on Kelvo each sits
// at the index of its first Modbus register.
namespace q55 {

constexpr RegDef input(quint16 n, const char* key, TRegisterType type) { return {key, 0, quint8(n), n, 0, type, 4}; }
constexpr RegDef holding(quint16 n, const char* key, TRegisterType type) { return {key, 0, quint8(n), n, 0, type, 3}; }

inline constexpr int kFirstHolding = 19;

inline constexpr RegDef kMap[] = {
    input(0, "KELVOID", rtUBYTE),
    input(1, "DAYSONLINE", rtUINT),
    input(2, "INCOUNTSTATE", rtUBYTE),
    input(3, "INDISABLESTATE", rtUBYTE),
    input(4, "INRESET1STATE", rtUBYTE),
    input(5, "INRESET2STATE", rtUBYTE),
    input(6, "INRESET3STATE", rtUBYTE),
    input(7, "COUNTMAIN", rtDOUBLE),
    input(11, "COUNTTOTAL", rtDOUBLE),
    input(15, "COUNTGROUP", rtULONG),
    input(17, "OUT1STATE", rtUBYTE),
    input(18, "OUT2STATE", rtUBYTE),
    holding(19, "DECIMALPOINT", rtUBYTE),
    holding(20, "SCALEMULT", rtDOUBLE),
    holding(24, "COUNTBEGIN", rtLONG),
    holding(26, "COUNTEND", rtLONG),
    holding(28, "SETPOINT1", rtLONG),
    holding(30, "SETPOINT2", rtLONG),
    holding(32, "MINPULSE", rtUBYTE),
    holding(33, "ACTIVECOUNTFRONT", rtUBYTE),
    holding(34, "ACTIVEDISABLELEVEL", rtUBYTE),
    holding(35, "ACTIVERESET1LEVEL", rtUBYTE),
    holding(36, "ACTIVERESET2LEVEL", rtUBYTE),
    holding(37, "ACTIVERESET3LEVEL", rtUBYTE),
    holding(38, "RESET1MODE", rtUBYTE),
    holding(39, "RESET2MODE", rtUBYTE),
    holding(40, "RESET3MODE", rtUBYTE),
    holding(41, "RESETMODE", rtUBYTE),
    holding(42, "COUNTIND", rtUBYTE),
    holding(43, "COMP2SOURCE", rtUBYTE),
    holding(44, "COUNTMAINMODE", rtUBYTE),
    holding(45, "COUNTTOTALMODE", rtUBYTE),
    holding(46, "COUNTTOTAL2MODE", rtUBYTE),
    holding(47, "COUNTGROUPMODE", rtUBYTE),
    holding(48, "COMP1LOCKTIME", rtUINT),
    holding(49, "COMP1INV", rtUBYTE),
    holding(50, "COMP2LOCKTIME", rtUINT),
    holding(51, "COMP2INV", rtUBYTE),
    holding(52, "DEVICEADDRESS", rtUBYTE),
    holding(53, "DEVICEBAUDRATE", rtUBYTE),
    holding(54, "MODBUSFORMAT", rtUBYTE),
    holding(55, "PASSCONFIG", rtUBYTE),
    holding(56, "PASSCONTROL", rtUBYTE),
    holding(57, "MAINPARAM", rtUBYTE),
    holding(58, "OPERPARAM1", rtUBYTE),
    holding(59, "OPERPARAM2", rtUBYTE),
    holding(60, "OPERPARAM3", rtUBYTE),
    holding(61, "OPERPARAM4", rtUBYTE),
    holding(62, "OPERPARAM5", rtUBYTE),
    holding(63, "INDISABLE", rtUBYTE),
    holding(64, "INRESET1", rtUBYTE),
    holding(65, "INRESET2", rtUBYTE),
    holding(66, "INRESET3", rtUBYTE),
};

// The settings in the order a file carries them: the decimal point first,
// so the scaled boundaries and set points after it land in its units.
// clang-format off
inline constexpr const char* kParamNames[] = {
    "DECIMALPOINT", "SCALEMULT", "COUNTBEGIN", "COUNTEND", "SETPOINT1", "SETPOINT2", "MINPULSE",
    "ACTIVECOUNTFRONT", "ACTIVEDISABLELEVEL", "ACTIVERESET1LEVEL", "ACTIVERESET2LEVEL", "ACTIVERESET3LEVEL",
    "RESET1MODE", "RESET2MODE", "RESET3MODE", "RESETMODE", "COUNTIND", "COMP2SOURCE", "COUNTMAINMODE",
    "COUNTTOTALMODE", "COUNTTOTAL2MODE", "COUNTGROUPMODE", "COMP1LOCKTIME", "COMP1INV", "COMP2LOCKTIME", "COMP2INV",
    "PASSCONFIG", "PASSCONTROL", "MAINPARAM", "OPERPARAM1", "OPERPARAM2", "OPERPARAM3", "OPERPARAM4", "OPERPARAM5",
};
// clang-format on
inline constexpr const char* kIdNames[] = {"KELVOID"};

// The last register ends at 67.
inline constexpr const RegDef& kLast = kMap[std::size(kMap) - 1];

} // namespace q55

} // namespace map

} // namespace quarda
