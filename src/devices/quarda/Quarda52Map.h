#pragma once
// The register map of the Quarda52 two-channel counter, in the instrument's
// order: input registers 0..10, holding registers 11..48, each at the same
// index on Kelvo, every one a signed 16-bit integer. Each channel's
// settings are a block of fifteen registers with the channel's number in
// their keys.

#include "core/nodes/prModel.h"
#include "devices/quarda/QuardaRows.h"

namespace quarda52map {

using quardarows::holding;
using quardarows::input;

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
inline constexpr const char* kParamNames[] = {
    "PASSCONFIG",      "PASSCONTROL",      "DECIMALPOINT1", "SCALEMULT1",    "PREDIV1",        "MINPULSE1",
    "ACTIVEFRONT1",    "COUNTDIRECTION1",  "COUNTHIGH1",    "COUNTLOW1",     "COUNTHILOWMODE1", "COUNTLOCKTIME1",
    "COUNTLOCKPULSES1", "COMP1FUNC",       "SETPOINT1",     "OUT1LOCKTIME",  "OUT1LOCKPULSES", "DECIMALPOINT2",
    "SCALEMULT2",      "PREDIV2",          "MINPULSE2",     "ACTIVEFRONT2",  "COUNTDIRECTION2", "COUNTHIGH2",
    "COUNTLOW2",       "COUNTHILOWMODE2",  "COUNTLOCKTIME2", "COUNTLOCKPULSES2", "COMP2FUNC",   "SETPOINT2",
    "OUT2LOCKTIME",    "OUT2LOCKPULSES",
};
inline constexpr const char* kIdNames[] = {"KELVOID"};

constexpr bool numberingHolds()
{
    for (std::size_t i = 0; i < std::size(kMap); ++i)
        if (kMap[i].modbusRegister != i || kMap[i].kelvoRegister != i
            || kMap[i].modbusFunction != (i < kInputs ? 4 : 3))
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
static_assert(numberingHolds(), "the Quarda52 map breaks its numbering plan");

} // namespace quarda52map
