#pragma once
// The register map of the Quarda51 pulse counter, in the instrument's
// order: input registers 0..11, holding registers 12..42, each at the same
// index on Kelvo, every one a signed 16-bit integer.

#include "core/nodes/prModel.h"
#include "devices/quarda/QuardaRows.h"

namespace quarda51map {

using quardarows::holding;
using quardarows::input;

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
inline constexpr const char* kParamNames[] = {
    "PASSCONFIG", "PASSCONTROL", "SETPOINT1", "SETPOINT2", "COUNTIND", "DECIMALPOINT", "SCALEMULT", "PREDIV",
    "MINPULSE", "ACTIVEFRONT", "COUNTDIRECTION", "COUNTHIGH", "COUNTLOW", "COUNTHILOWMODE", "COMP1FUNC",
    "COMP2FUNC", "COMP2SOURCE", "COUNTLOCKTIME", "COUNTLOCKPULSES", "OUT1LOCKTIME", "OUT2LOCKTIME",
    "OUT1LOCKPULSES", "OUT2LOCKPULSES", "RESETMODE",
};
inline constexpr const char* kIdNames[] = {"KELVOID"};

constexpr bool numberingHolds()
{
    for (std::size_t i = 0; i < std::size(kMap); ++i)
        if (kMap[i].modbusRegister != i || kMap[i].kelvoRegister != i || kMap[i].modbusFunction != (i < 12 ? 4 : 3))
            return false;
    return std::size(kMap) == 43 && std::size(kParamNames) == 24;
}
static_assert(numberingHolds(), "the Quarda51 map breaks its numbering plan");

} // namespace quarda51map
