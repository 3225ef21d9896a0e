#pragma once
// The register maps of the Brensa-430's variants without inputs: the
// Brensa-433 (eight relay outputs) and the Brensa-434 (sixteen). Each is the
// module's own table, at the numbers its documents give; the output blocks
// keep the Brensa-430's keys, types and order, without the power limits.
// The timing keys are the stem and the output's decimal number: output 10's
// delay is P010.

#include "devices/iomodules/MainsMaps.h"

namespace iomodules::map {

// The Brensa-433: its outputs' block starts at the model block's first
// register; the set points follow the output states, the operating time the
// set points, and the saved states and the case temperature close the map.
// clang-format off
inline constexpr RegDef kBrensa433Own[] = {
    mains("OUTCONTROL", 256, rtUBYTE),
    mains("PUPDIGOUTPUT", 257, rtUINT),
    mains("SAFEDIGOUTPUT", 258, rtUINT),
    mains("OUTDIGFUNC1", 259, rtUINT),
    mains("OUTDIGFUNC2", 260, rtUINT),
    mains("OUTDIGFUNC3", 261, rtUINT),
    mains("OUTDIGFUNC4", 262, rtUINT),
    mains("OUTDIGFUNC5", 263, rtUINT),
    mains("OUTDIGFUNC6", 264, rtUINT),
    mains("OUTDIGFUNC7", 265, rtUINT),
    mains("OUTDIGFUNC8", 266, rtUINT),
    mains("P01", 267, rtULONG),
    mains("P02", 269, rtULONG),
    mains("P03", 271, rtULONG),
    mains("P04", 273, rtULONG),
    mains("P05", 275, rtULONG),
    mains("P06", 277, rtULONG),
    mains("P07", 279, rtULONG),
    mains("P08", 281, rtULONG),
    mains("P11", 283, rtULONG),
    mains("P12", 285, rtULONG),
    mains("P13", 287, rtULONG),
    mains("P14", 289, rtULONG),
    mains("P15", 291, rtULONG),
    mains("P16", 293, rtULONG),
    mains("P17", 295, rtULONG),
    mains("P18", 297, rtULONG),
    mains("DIGOUTPUT", 300, rtUINT),
    mains("SETPOWER1", 301, rtFLOAT),
    mains("SETPOWER2", 303, rtFLOAT),
    mains("SETPOWER3", 305, rtFLOAT),
    mains("SETPOWER4", 307, rtFLOAT),
    mains("SETPOWER5", 309, rtFLOAT),
    mains("SETPOWER6", 311, rtFLOAT),
    mains("SETPOWER7", 313, rtFLOAT),
    mains("SETPOWER8", 315, rtFLOAT),
    mains("OPERATINGTIME", 317, rtULONG),
    mains("SETTEMPCOMMAND", 24, rtUINT),
    mains("CASETEMP", 320, rtINT),
    mains("SETTEMP", 321, rtINT),
    mains("SAVOUTPUT", 319, rtUINT),
    mains("REVID", 15, rtUBYTE),
};
inline constexpr auto kBrensa433 = mapcheck::join(moduleblock::head<kMainsHead>(), kBrensa433Own);
// clang-format on

// The outputs' settings and the indication, both groups of it.
// clang-format off
inline constexpr const char* kBrensa433Keys[] = {
    "MNAME", "NETWDT", "NWDTSTATUS", "ICON1", "ICON2", "GR1IND", "GR2IND", "GR1INDFL", "GR2INDFL", "GR1INDPH",
    "GR2INDPH", "OUTCONTROL", "PUPDIGOUTPUT", "SAFEDIGOUTPUT", "OUTDIGFUNC1", "OUTDIGFUNC2", "OUTDIGFUNC3",
    "OUTDIGFUNC4", "OUTDIGFUNC5", "OUTDIGFUNC6", "OUTDIGFUNC7", "OUTDIGFUNC8", "P01", "P02", "P03", "P04", "P05", "P06",
    "P07", "P08", "P11", "P12", "P13", "P14", "P15", "P16", "P17", "P18", "SETPOWER1", "SETPOWER2", "SETPOWER3",
    "SETPOWER4", "SETPOWER5", "SETPOWER6", "SETPOWER7", "SETPOWER8",
};
// clang-format on

// The Brensa-434: the same blocks for sixteen outputs.
// clang-format off
inline constexpr RegDef kBrensa434Own[] = {
    mains("OUTCONTROL", 256, rtUBYTE),
    mains("PUPDIGOUTPUT", 257, rtUINT),
    mains("SAFEDIGOUTPUT", 258, rtUINT),
    mains("OUTDIGFUNC1", 259, rtUINT),
    mains("OUTDIGFUNC2", 260, rtUINT),
    mains("OUTDIGFUNC3", 261, rtUINT),
    mains("OUTDIGFUNC4", 262, rtUINT),
    mains("OUTDIGFUNC5", 263, rtUINT),
    mains("OUTDIGFUNC6", 264, rtUINT),
    mains("OUTDIGFUNC7", 265, rtUINT),
    mains("OUTDIGFUNC8", 266, rtUINT),
    mains("OUTDIGFUNC9", 267, rtUINT),
    mains("OUTDIGFUNC10", 268, rtUINT),
    mains("OUTDIGFUNC11", 269, rtUINT),
    mains("OUTDIGFUNC12", 270, rtUINT),
    mains("OUTDIGFUNC13", 271, rtUINT),
    mains("OUTDIGFUNC14", 272, rtUINT),
    mains("OUTDIGFUNC15", 273, rtUINT),
    mains("OUTDIGFUNC16", 274, rtUINT),
    mains("P01", 275, rtULONG),
    mains("P02", 277, rtULONG),
    mains("P03", 279, rtULONG),
    mains("P04", 281, rtULONG),
    mains("P05", 283, rtULONG),
    mains("P06", 285, rtULONG),
    mains("P07", 287, rtULONG),
    mains("P08", 289, rtULONG),
    mains("P09", 291, rtULONG),
    mains("P010", 293, rtULONG),
    mains("P011", 295, rtULONG),
    mains("P012", 297, rtULONG),
    mains("P013", 299, rtULONG),
    mains("P014", 301, rtULONG),
    mains("P015", 303, rtULONG),
    mains("P016", 305, rtULONG),
    mains("P11", 307, rtULONG),
    mains("P12", 309, rtULONG),
    mains("P13", 311, rtULONG),
    mains("P14", 313, rtULONG),
    mains("P15", 315, rtULONG),
    mains("P16", 317, rtULONG),
    mains("P17", 319, rtULONG),
    mains("P18", 321, rtULONG),
    mains("P19", 323, rtULONG),
    mains("P110", 325, rtULONG),
    mains("P111", 327, rtULONG),
    mains("P112", 329, rtULONG),
    mains("P113", 331, rtULONG),
    mains("P114", 333, rtULONG),
    mains("P115", 335, rtULONG),
    mains("P116", 337, rtULONG),
    mains("DIGOUTPUT", 340, rtUINT),
    mains("SETPOWER1", 341, rtFLOAT),
    mains("SETPOWER2", 343, rtFLOAT),
    mains("SETPOWER3", 345, rtFLOAT),
    mains("SETPOWER4", 347, rtFLOAT),
    mains("SETPOWER5", 349, rtFLOAT),
    mains("SETPOWER6", 351, rtFLOAT),
    mains("SETPOWER7", 353, rtFLOAT),
    mains("SETPOWER8", 355, rtFLOAT),
    mains("SETPOWER9", 357, rtFLOAT),
    mains("SETPOWER10", 359, rtFLOAT),
    mains("SETPOWER11", 361, rtFLOAT),
    mains("SETPOWER12", 363, rtFLOAT),
    mains("SETPOWER13", 365, rtFLOAT),
    mains("SETPOWER14", 367, rtFLOAT),
    mains("SETPOWER15", 369, rtFLOAT),
    mains("SETPOWER16", 371, rtFLOAT),
    mains("OPERATINGTIME", 373, rtULONG),
    mains("SETTEMPCOMMAND", 24, rtUINT),
    mains("CASETEMP", 376, rtINT),
    mains("SETTEMP", 377, rtINT),
    mains("SAVOUTPUT", 375, rtUINT),
    mains("REVID", 15, rtUBYTE),
};
inline constexpr auto kBrensa434 = mapcheck::join(moduleblock::head<kMainsHead>(), kBrensa434Own);
// clang-format on

// The outputs' settings and the indication, both groups of it.
// clang-format off
inline constexpr const char* kBrensa434Keys[] = {
    "MNAME", "NETWDT", "NWDTSTATUS", "ICON1", "ICON2", "GR1IND", "GR2IND", "GR1INDFL", "GR2INDFL", "GR1INDPH",
    "GR2INDPH", "OUTCONTROL", "PUPDIGOUTPUT", "SAFEDIGOUTPUT", "OUTDIGFUNC1", "OUTDIGFUNC2", "OUTDIGFUNC3",
    "OUTDIGFUNC4", "OUTDIGFUNC5", "OUTDIGFUNC6", "OUTDIGFUNC7", "OUTDIGFUNC8", "OUTDIGFUNC9", "OUTDIGFUNC10",
    "OUTDIGFUNC11", "OUTDIGFUNC12", "OUTDIGFUNC13", "OUTDIGFUNC14", "OUTDIGFUNC15", "OUTDIGFUNC16", "P01", "P02", "P03",
    "P04", "P05", "P06", "P07", "P08", "P09", "P010", "P011", "P012", "P013", "P014", "P015", "P016", "P11", "P12",
    "P13", "P14", "P15", "P16", "P17", "P18", "P19", "P110", "P111", "P112", "P113", "P114", "P115", "P116",
    "SETPOWER1", "SETPOWER2", "SETPOWER3", "SETPOWER4", "SETPOWER5", "SETPOWER6", "SETPOWER7", "SETPOWER8", "SETPOWER9",
    "SETPOWER10", "SETPOWER11", "SETPOWER12", "SETPOWER13", "SETPOWER14", "SETPOWER15", "SETPOWER16",
};
// clang-format on

} // namespace iomodules::map
