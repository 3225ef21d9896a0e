#pragma once
// The register map of the analog output module Brensa-411: two outputs of
// current (0...20 or 4...20 mA) or voltage (0...10 or 0...5 V), or switched
// off. The block every I/O module has sits on Kelvo channel 0, with one
// indicator group and neither a revision nor a second identity; the
// outputs' own on channel 1 from Modbus register 257. Each output's
// registers form a block of the same shape: output n starts at Modbus
// 261 + 14 (n - 1) and Kelvo 5 + 8 (n - 1); the block at 291 to 295 holds
// the output control, the diagnostics and the trim's registers.

#include "devices/iomodules/IoModulesMap.h"

namespace iomodules::map {

// The module's own rows after the common head, in the module's order.
inline constexpr RegDef kBrensa411Own[] = {
    row("TINDICATION", 1, 2, 258, rtUBYTE),
    row("CHINDICATION", 1, 1, 257, rtUBYTE),
    row("IFCH1", 1, 3, 259, rtUBYTE),
    row("IFCH2", 1, 4, 260, rtUBYTE),
    row("SETPOINTCH1", 1, 7, 263, rtFLOAT),
    row("SETPOINTCH2", 1, 15, 277, rtFLOAT),
    row("OUTPUTCH1", 1, 8, 265, rtFLOAT),
    row("OUTPUTCH2", 1, 16, 279, rtFLOAT),
    row("OUTPUTDGNS", 1, 24, 292, rtUBYTE),
    row("TUNINGVALUECH1", 1, 12, 273, rtFLOAT),
    row("TUNINGVALUECH2", 1, 20, 287, rtFLOAT),
    row("TUNINGCH1", 1, 26, 294, rtUBYTE),
    row("TUNINGCH2", 1, 27, 295, rtUBYTE),
    row("TUNINGENABLE", 1, 25, 293, rtUBYTE),
    moduleblock::at("SMSTS"),
    row("OUTTYPE1", 1, 5, 261, rtUBYTE),
    row("OUTTYPE2", 1, 13, 275, rtUBYTE),
    row("SLEWRATE1", 1, 6, 262, rtUBYTE),
    row("SLEWRATE2", 1, 14, 276, rtUBYTE),
    row("OUTPUTPUPCH1", 1, 9, 267, rtFLOAT),
    row("OUTPUTPUPCH2", 1, 17, 281, rtFLOAT),
    row("OUTPUTSAFECH1", 1, 10, 269, rtFLOAT),
    row("OUTPUTSAFECH2", 1, 18, 283, rtFLOAT),
    row("SAVEDOUTPUTCH1", 1, 11, 271, rtFLOAT),
    row("SAVEDOUTPUTCH2", 1, 19, 285, rtFLOAT),
    row("OUTPUTCONTROL", 1, 23, 291, rtUBYTE),
};
// Key | Kelvo channel | Kelvo register | Modbus register | type | string size | swapped.
inline constexpr auto kBrensa411 =
    mapcheck::join(moduleblock::head<moduleblock::kNoSecondId | moduleblock::kNoSecondGroup>(), kBrensa411Own);

inline constexpr const char* kIdNames411[] = {"KELVOID"};

// Neither the link settings, the time powered on, the live outputs and
// their diagnostics, nor the trim's registers; the watchdog status is
// saved like a setting.
// clang-format off
inline constexpr const char* kBrensa411Keys[] = {
    "MNAME", "NETWDT", "NWDTSTATUS", "ICON1", "ICON2", "ICON3", "GR1IND", "GR1INDFL", "GR1INDPH", "DISPLAY",
    "TINDICATION", "CHINDICATION", "IFCH1", "IFCH2", "SETPOINTCH1", "SETPOINTCH2", "OUTTYPE1", "OUTTYPE2",
    "SLEWRATE1", "SLEWRATE2", "OUTPUTPUPCH1", "OUTPUTPUPCH2", "OUTPUTSAFECH1", "OUTPUTSAFECH2", "OUTPUTCONTROL",
};
// clang-format on

// An output's block, Modbus offsets from its type's register; its Kelvo
// numbers follow the same order, one each.
inline constexpr mapcheck::BlockField kOutputBlock[] = {
    {"OUTTYPE", 0},     {"SLEWRATE", 1},     {"SETPOINTCH", 2},     {"OUTPUTCH", 4},
    {"OUTPUTPUPCH", 6}, {"OUTPUTSAFECH", 8}, {"SAVEDOUTPUTCH", 10}, {"TUNINGVALUECH", 12},
};
inline constexpr int kOutputStride = 14;
inline constexpr int kOutputKelvoStride = 8;

// Output n's Kelvo numbers run from 5 + 8 (n - 1) in the block's order.
constexpr bool outputKelvo(std::span<const RegDef> regs)
{
    for (int n = 1; n <= 2; ++n)
        for (int f = 0; f < int(std::size(kOutputBlock)); ++f) {
            const auto r = std::ranges::find_if(
                regs, [&](const RegDef& d) { return mapcheck::keyedAs(d.key, kOutputBlock[f].stem, n); });
            if (r == regs.end() || r->kelvoChannel != 1 || r->kelvoRegister != 5 + kOutputKelvoStride * (n - 1) + f)
                return false;
        }
    return true;
}

} // namespace iomodules::map
