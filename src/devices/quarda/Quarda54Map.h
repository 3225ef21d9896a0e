#pragma once
// The register map of the Quarda54 reversible counter, in the instrument's
// order: input registers 0..11, holding registers 12..48, each at the same
// index on Kelvo, every one a signed 16-bit integer. Its keys are mostly
// those of the Quarda51, at other numbers.

#include "core/nodes/prModel.h"
#include "devices/quarda/QuardaRows.h"

namespace quarda54map {

using quardarows::holding;
using quardarows::input;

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
inline constexpr const char* kParamNames[] = {
    "PASSCONFIG", "PASSCONTROL", "SETPOINT1", "SETPOINT2", "COUNTIND", "COUNTMODE", "DECIMALPOINT",
    "ACTIVEFRONT1", "ACTIVEFRONT2", "MINPULSE", "PREDIV1", "SCALEMULT1", "PREDIV2", "SCALEMULT2", "PREDIV",
    "SCALEMULT", "COUNTHIGH", "COUNTLOW", "COUNTHILOWMODE", "COMP1FUNC", "COMP2FUNC", "COMP2SOURCE",
    "COUNTLOCKTIME", "COUNTLOCKPULSES", "OUT1LOCKTIME", "OUT2LOCKTIME", "OUT1LOCKPULSES", "OUT2LOCKPULSES",
    "RESETMODE1", "RESETMODE2", "RESETFUNC2",
};
inline constexpr const char* kIdNames[] = {"KELVOID"};

constexpr bool numberingHolds()
{
    for (std::size_t i = 0; i < std::size(kMap); ++i)
        if (kMap[i].modbusRegister != i || kMap[i].kelvoRegister != i || kMap[i].modbusFunction != (i < 12 ? 4 : 3))
            return false;
    return std::size(kMap) == 49 && std::size(kParamNames) == 31;
}
static_assert(numberingHolds(), "the Quarda54 map breaks its numbering plan");

} // namespace quarda54map
