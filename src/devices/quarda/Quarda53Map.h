#pragma once
// The register map of the Quarda53 tachometer and flow meter, in the
// instrument's order: input registers 0..9, holding registers 10..35, each
// at the same index on Kelvo, every one a signed 16-bit integer but the
// type code.

#include "core/nodes/prModel.h"
#include "devices/quarda/QuardaRows.h"

namespace quarda53map {

using quardarows::holding;
using quardarows::input;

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
inline constexpr const char* kParamNames[] = {
    "ENABLEPASSCONFIG", "ENABLEPASSCONTROL", "SETPOINT1", "SETPOINT2", "VALUEIND", "DECIMALPOINT", "SCALEMULT",
    "PREDIV", "MINPULSE", "STROBEMODE", "MEASUREMODE", "COMP1FUNC", "COMP2FUNC", "OUT1LOCKTIME", "OUT2LOCKTIME",
    "OUT1PENDING", "OUT2PENDING", "CURROUT1LOW", "CURROUT1HIGH", "CURROUT1MODE", "RESETMODE",
};
inline constexpr const char* kIdNames[] = {"KELVOID"};

constexpr bool numberingHolds()
{
    for (std::size_t i = 0; i < std::size(kMap); ++i)
        if (kMap[i].modbusRegister != i || kMap[i].kelvoRegister != i
            || kMap[i].modbusFunction != (i < kFirstHolding ? 4 : 3))
            return false;
    return std::size(kMap) == 36 && std::size(kParamNames) == 21;
}
static_assert(numberingHolds(), "the Quarda53 map breaks its numbering plan");

} // namespace quarda53map
