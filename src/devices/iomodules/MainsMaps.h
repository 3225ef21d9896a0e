#pragma once
// The register maps of the Brensa-430's variants with eight inputs: the
// Brensa-431 (four relay outputs) and the Brensa-432 (none). Each is the
// module's own table, at the numbers its documents give; the blocks keep
// the Brensa-430's keys, types and order.

#include "devices/iomodules/IoModulesMap.h"

namespace iomodules::map {

// The Brensa-431: the Brensa-430 for eight inputs in four groups of two,
// with its four outputs. The common block, the filters and the functions
// keep the Brensa-430's numbers; every other register stands at a number of
// its own.
// clang-format off
inline constexpr RegDef kBrensa431Own[] = {
    mains("FILTERAC1", 261, rtUBYTE),
    mains("FILTERAC2", 262, rtUBYTE),
    mains("FILTERAC3", 263, rtUBYTE),
    mains("FILTERAC4", 264, rtUBYTE),
    mains("INPUTFUNC1", 269, rtUINT),
    mains("INPUTFUNC2", 270, rtUINT),
    mains("INPUTFUNC3", 271, rtUINT),
    mains("INPUTFUNC4", 272, rtUINT),
    mains("INPUTFUNC5", 273, rtUINT),
    mains("INPUTFUNC6", 274, rtUINT),
    mains("INPUTFUNC7", 275, rtUINT),
    mains("INPUTFUNC8", 276, rtUINT),
    mains("INPUTMASK1", 277, rtUINT),
    mains("INPUTMASK2", 278, rtUINT),
    mains("INPUTMASK3", 279, rtUINT),
    mains("INPUTMASK4", 280, rtUINT),
    mains("INPUTMASK5", 281, rtUINT),
    mains("INPUTMASK6", 282, rtUINT),
    mains("INPUTMASK7", 283, rtUINT),
    mains("INPUTMASK8", 284, rtUINT),
    mains("OUTCONTROL", 301, rtUBYTE),
    mains("PUPDIGOUTPUT", 302, rtUINT),
    mains("SAFEDIGOUTPUT", 303, rtUINT),
    mains("PMAX1", 304, rtFLOAT),
    mains("PMAX2", 306, rtFLOAT),
    mains("PMAX3", 308, rtFLOAT),
    mains("PMAX4", 310, rtFLOAT),
    mains("PMIN1", 312, rtFLOAT),
    mains("PMIN2", 314, rtFLOAT),
    mains("PMIN3", 316, rtFLOAT),
    mains("PMIN4", 318, rtFLOAT),
    mains("OUTDIGFUNC1", 320, rtUINT),
    mains("OUTDIGFUNC2", 321, rtUINT),
    mains("OUTDIGFUNC3", 322, rtUINT),
    mains("OUTDIGFUNC4", 323, rtUINT),
    mains("P01", 324, rtULONG),
    mains("P02", 326, rtULONG),
    mains("P03", 328, rtULONG),
    mains("P04", 330, rtULONG),
    mains("P11", 332, rtULONG),
    mains("P12", 334, rtULONG),
    mains("P13", 336, rtULONG),
    mains("P14", 338, rtULONG),
    mains("DIGINPUT", 340, rtUINT),
    mains("FDIGINPUT", 341, rtUINT),
    mains("LHDIGINPUT", 360, rtUINT),
    mains("LLDIGINPUT", 361, rtUINT),
    mains("FREQ1", 362, rtFLOAT),
    mains("FREQ2", 364, rtFLOAT),
    mains("FREQ3", 366, rtFLOAT),
    mains("FREQ4", 368, rtFLOAT),
    mains("FREQ5", 370, rtFLOAT),
    mains("FREQ6", 372, rtFLOAT),
    mains("FREQ7", 374, rtFLOAT),
    mains("FREQ8", 376, rtFLOAT),
    mains("DIGOUTPUT", 378, rtUINT),
    mains("SETPOWER1", 379, rtFLOAT),
    mains("SETPOWER2", 381, rtFLOAT),
    mains("SETPOWER3", 383, rtFLOAT),
    mains("SETPOWER4", 385, rtFLOAT),
    mains("RSTLATCH", 389, rtUINT),
    mains("OPERATINGTIME", 390, rtULONG),
    mains("SETTEMPCOMMAND", 24, rtUINT),
    mains("CASETEMP", 401, rtINT),
    mains("SETTEMP", 402, rtINT),
    mains("SAVOUTPUT", 392, rtUINT),
    mains("REVID", 15, rtUBYTE),
};
inline constexpr auto kBrensa431 = mapcheck::join(moduleblock::head<kMainsHead>(), kBrensa431Own);
// clang-format on

// The Brensa-430's list without the functional inputs 9 to 12.
// clang-format off
inline constexpr const char* kBrensa431Keys[] = {
    "MNAME", "NETWDT", "NWDTSTATUS", "ICON1", "ICON2", "GR1IND", "GR2IND", "GR1INDFL", "GR2INDFL", "GR1INDPH",
    "GR2INDPH", "FILTERAC1", "FILTERAC2", "FILTERAC3", "FILTERAC4", "INPUTFUNC1", "INPUTFUNC2", "INPUTFUNC3",
    "INPUTFUNC4", "INPUTFUNC5", "INPUTFUNC6", "INPUTFUNC7", "INPUTFUNC8", "INPUTMASK1", "INPUTMASK2", "INPUTMASK3",
    "INPUTMASK4", "INPUTMASK5", "INPUTMASK6", "INPUTMASK7", "INPUTMASK8", "OUTCONTROL", "PUPDIGOUTPUT",
    "SAFEDIGOUTPUT", "PMAX1", "PMAX2", "PMAX3", "PMAX4", "PMIN1", "PMIN2", "PMIN3", "PMIN4", "OUTDIGFUNC1",
    "OUTDIGFUNC2", "OUTDIGFUNC3", "OUTDIGFUNC4", "P01", "P02", "P03", "P04", "P11", "P12", "P13", "P14", "SETPOWER1",
    "SETPOWER2", "SETPOWER3", "SETPOWER4",
};
// clang-format on

inline constexpr mapcheck::BlockField kPmin[] = {{"PMIN", 0}};
inline constexpr mapcheck::BlockField kOutDigFunc[] = {{"OUTDIGFUNC", 0}};
inline constexpr mapcheck::BlockField kP0[] = {{"P0", 0}};
inline constexpr mapcheck::BlockField kP1[] = {{"P1", 0}};

// The Brensa-432: eight inputs in four groups of two and no outputs. The
// second indicator group's registers are there, and saved, though its page
// shows only the first group.
// clang-format off
inline constexpr RegDef kBrensa432Own[] = {
    mains("FILTERAC1", 261, rtUBYTE),
    mains("FILTERAC2", 262, rtUBYTE),
    mains("FILTERAC3", 263, rtUBYTE),
    mains("FILTERAC4", 264, rtUBYTE),
    mains("INPUTFUNC1", 269, rtUINT),
    mains("INPUTFUNC2", 270, rtUINT),
    mains("INPUTFUNC3", 271, rtUINT),
    mains("INPUTFUNC4", 272, rtUINT),
    mains("INPUTFUNC5", 273, rtUINT),
    mains("INPUTFUNC6", 274, rtUINT),
    mains("INPUTFUNC7", 275, rtUINT),
    mains("INPUTFUNC8", 276, rtUINT),
    mains("INPUTMASK1", 277, rtUINT),
    mains("INPUTMASK2", 278, rtUINT),
    mains("INPUTMASK3", 279, rtUINT),
    mains("INPUTMASK4", 280, rtUINT),
    mains("INPUTMASK5", 281, rtUINT),
    mains("INPUTMASK6", 282, rtUINT),
    mains("INPUTMASK7", 283, rtUINT),
    mains("INPUTMASK8", 284, rtUINT),
    mains("DIGINPUT", 301, rtUINT),
    mains("FDIGINPUT", 302, rtUINT),
    mains("LHDIGINPUT", 320, rtUINT),
    mains("LLDIGINPUT", 321, rtUINT),
    mains("FREQ1", 322, rtFLOAT),
    mains("FREQ2", 324, rtFLOAT),
    mains("FREQ3", 326, rtFLOAT),
    mains("FREQ4", 328, rtFLOAT),
    mains("FREQ5", 330, rtFLOAT),
    mains("FREQ6", 332, rtFLOAT),
    mains("FREQ7", 334, rtFLOAT),
    mains("FREQ8", 336, rtFLOAT),
    mains("RSTLATCH", 340, rtUINT),
    mains("OPERATINGTIME", 341, rtULONG),
    mains("SETTEMPCOMMAND", 24, rtUINT),
    mains("CASETEMP", 351, rtINT),
    mains("SETTEMP", 352, rtINT),
    mains("REVID", 15, rtUBYTE),
};
inline constexpr auto kBrensa432 = mapcheck::join(moduleblock::head<kMainsHead>(), kBrensa432Own);
// clang-format on

// The inputs' settings and the indication, both groups of it.
// clang-format off
inline constexpr const char* kBrensa432Keys[] = {
    "MNAME", "NETWDT", "NWDTSTATUS", "ICON1", "ICON2", "GR1IND", "GR2IND", "GR1INDFL", "GR2INDFL", "GR1INDPH",
    "GR2INDPH", "FILTERAC1", "FILTERAC2", "FILTERAC3", "FILTERAC4", "INPUTFUNC1", "INPUTFUNC2", "INPUTFUNC3",
    "INPUTFUNC4", "INPUTFUNC5", "INPUTFUNC6", "INPUTFUNC7", "INPUTFUNC8", "INPUTMASK1", "INPUTMASK2", "INPUTMASK3",
    "INPUTMASK4", "INPUTMASK5", "INPUTMASK6", "INPUTMASK7", "INPUTMASK8",
};
// clang-format on

} // namespace iomodules::map
