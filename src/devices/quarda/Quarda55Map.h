#pragma once
// The register map of the Quarda55 pulse counter, in the instrument's
// order. Values of mixed widths: a 32-bit value takes two Modbus registers
// and a 64-bit one four, so the numbering leaves gaps; on Kelvo each sits
// at the index of its first Modbus register.

#include "core/nodes/prModel.h"

namespace quarda55map {

constexpr RegDef input(quint16 n, const char* key, TRegisterType type) { return {key, 0, quint8(n), n, 0, type, 4}; }
constexpr RegDef holding(quint16 n, const char* key, TRegisterType type)
{
    return {key, 0, quint8(n), n, 0, type, 3};
}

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
inline constexpr const char* kParamNames[] = {
    "DECIMALPOINT", "SCALEMULT", "COUNTBEGIN", "COUNTEND", "SETPOINT1", "SETPOINT2", "MINPULSE",
    "ACTIVECOUNTFRONT", "ACTIVEDISABLELEVEL", "ACTIVERESET1LEVEL", "ACTIVERESET2LEVEL", "ACTIVERESET3LEVEL",
    "RESET1MODE", "RESET2MODE", "RESET3MODE", "RESETMODE", "COUNTIND", "COMP2SOURCE", "COUNTMAINMODE",
    "COUNTTOTALMODE", "COUNTTOTAL2MODE", "COUNTGROUPMODE", "COMP1LOCKTIME", "COMP1INV", "COMP2LOCKTIME", "COMP2INV",
    "PASSCONFIG", "PASSCONTROL", "MAINPARAM", "OPERPARAM1", "OPERPARAM2", "OPERPARAM3", "OPERPARAM4", "OPERPARAM5",
};
inline constexpr const char* kIdNames[] = {"KELVOID"};

constexpr quint16 registersOf(TRegisterType type)
{
    return type == rtDOUBLE ? 4 : type == rtLONG || type == rtULONG ? 2 : 1;
}

// Each register starts where the one before it ends, the Kelvo index is
// the Modbus number, and the holding registers follow the input ones.
constexpr bool numberingHolds()
{
    quint16 next = 0;
    for (std::size_t i = 0; i < std::size(kMap); ++i) {
        const RegDef& r = kMap[i];
        if (r.modbusRegister != next || r.kelvoRegister != r.modbusRegister
            || r.modbusFunction != (r.modbusRegister < kFirstHolding ? 4 : 3))
            return false;
        next = quint16(next + registersOf(r.type));
    }
    return next == 67 && std::size(kMap) == 53 && std::size(kParamNames) == 34;
}
static_assert(numberingHolds(), "the Quarda55 map breaks its numbering plan");

} // namespace quarda55map
