#pragma once
// The register map of the resistance-thermometer module Brensa-412: three
// inputs, each a resistance range or a thermometer characteristic. Kelvo
// channel 0 holds the block every I/O module has, with one indicator group;
// channel 1 the model's own, whose Kelvo numbers follow the Modbus ones
// (less 256) up to the calibration reference and run one behind after it.

#include "core/nodes/MapChecks.h"
#include "core/nodes/ModuleBlock.h"
#include "devices/iomodules/IoModulesMap.h"

#include <array>
#include <span>

namespace iomodules::map {

// After the common head (one identity, one indicator group). Key | Kelvo
// channel | Kelvo register | Modbus register | type.
inline constexpr RegDef kBrensa412Own[] = {
    row("TINDICATION", 1, 2, 258, rtUBYTE),
    row("CHINDICATION", 1, 1, 257, rtUBYTE),
    row("IFCH1", 1, 3, 259, rtUBYTE),
    row("IFCH2", 1, 4, 260, rtUBYTE),
    row("IFCH3", 1, 5, 261, rtUBYTE),
    row("ANALOGINPUT1", 1, 22, 279, rtFLOAT),
    row("ANALOGINPUT2", 1, 23, 281, rtFLOAT),
    row("ANALOGINPUT3", 1, 24, 283, rtFLOAT),
    row("TCOD", 1, 6, 262, rtUBYTE),
    row("OVRD", 1, 7, 263, rtUBYTE),
    row("UNRD", 1, 8, 264, rtUBYTE),
    row("EGRCALIBRATION", 1, 9, 265, rtUBYTE),
    row("ECHCALIBRATION", 1, 10, 266, rtUBYTE),
    row("CALIBRATION", 1, 11, 267, rtUBYTE),
    row("CLBU", 1, 12, 268, rtFLOAT),
    moduleblock::at("SMSTS"),
    row("PRIOR1", 1, 16, 273, rtUBYTE),
    row("PRIOR2", 1, 17, 274, rtUBYTE),
    row("PRIOR3", 1, 18, 275, rtUBYTE),
    row("INPTYPE1", 1, 13, 270, rtUBYTE),
    row("INPTYPE2", 1, 14, 271, rtUBYTE),
    row("INPTYPE3", 1, 15, 272, rtUBYTE),
    row("FILTER1", 1, 19, 276, rtUBYTE),
    row("FILTER2", 1, 20, 277, rtUBYTE),
    row("FILTER3", 1, 21, 278, rtUBYTE),
};

inline constexpr auto kBrensa412 =
    mapcheck::join(moduleblock::head<moduleblock::kNoSecondId | moduleblock::kNoSecondGroup>(), kBrensa412Own);

inline constexpr const char* kIdNames412[] = {"KELVOID"};

// Neither the link settings, the clock, the live values and flags, nor
// calibration; the watchdog's status is kept.
// clang-format off
inline constexpr const char* kBrensa412Keys[] = {
    "MNAME", "NETWDT", "NWDTSTATUS", "ICON1", "ICON2", "ICON3", "GR1IND", "GR1INDFL", "GR1INDPH", "DISPLAY",
    "TINDICATION", "CHINDICATION", "IFCH1", "IFCH2", "IFCH3", "PRIOR1", "PRIOR2", "PRIOR3", "INPTYPE1", "INPTYPE2",
    "INPTYPE3", "FILTER1", "FILTER2", "FILTER3",
};
// clang-format on

// Kelvo index 12 (the reference, two words at 268) is the last that is the
// Modbus number less 256; the inputs' settings after it run one behind.
inline constexpr mapcheck::KelvoRun kKelvoRuns412[] = {{0, 12, kModelBlock}, {13, 21, kModelBlock + 1}};

} // namespace iomodules::map
