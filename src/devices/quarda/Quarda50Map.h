#pragma once
// The register map of the Quarda50 time relay, in the instrument's order.
// Input registers 0..7 keep their numbers on Kelvo; the running flag is
// input register 8 but Kelvo index 120; holding register h is Kelvo index
// h + 8. The set points SETPOINT1..SETPOINT99 are holding registers 0..98.

#include "core/nodes/prModel.h"

#include <array>

namespace quarda50map {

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
        const int kelvo = r.modbusFunction == 3 ? r.modbusRegister + kHoldingToKelvo
                          : r.modbusRegister == 8 ? 120
                                                  : r.modbusRegister;
        if (r.kelvoRegister != kelvo || r.kelvoChannel != 0 || r.stringSize != 0)
            return false;
    }
    return kMap[8].modbusRegister == 0 && kMap[106].modbusRegister == 98 && kMap[120].kelvoRegister == 120;
}
static_assert(numberingHolds(), "the Quarda50 map breaks its numbering plan");

} // namespace quarda50map
