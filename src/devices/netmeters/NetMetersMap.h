#pragma once
// The register map of the single-phase power-network meters Ulvan-180 and
// Ulvan-181 (four variants, one map). They speak Modbus only: every row
// sits at Kelvo channel 0, register 0. The table is in the order the
// instrument's documents give it, which is not register order (PHASECORR
// at 22 comes after ICOEFF).

#include "core/nodes/MapChecks.h"
#include "core/nodes/MapGroups.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace netmeters {

// Every meter waits this long after a write, whether it succeeded or not.
inline constexpr int kNetMeterWritePauseMs = 200;

namespace map {

constexpr RegDef row(const char* key, quint16 modbus, TRegisterType type, quint32 stringSize = 0)
{
    return {key, 0, 0, modbus, stringSize, type, 3, false};
}

// Key | Modbus register | type | string size.
inline constexpr RegDef kUlvan18X[] = {
    row("KELVOID", 0, rtUBYTE),
    row("SYSREQ", 1, rtUINT),
    row("SECS", 2, rtUBYTE),
    row("MINS", 3, rtUBYTE),
    row("HOURS", 4, rtUBYTE),
    row("DAYS", 5, rtUINT),
    row("STARTDELAY", 13, rtUBYTE),
    row("DEVICECODE", 15, rtUBYTE),
    row("DEVICEADDRESS", 16, rtUBYTE),
    row("DEVICEBAUDRATE", 17, rtUBYTE),
    row("MODBUSFORMAT", 18, rtUBYTE),
    row("DEVICEFUNC", 21, rtUINT),
    row("NETTIMEOUT", 26, rtUINT),
    row("FIRMWARE", 27, rtASCIIZ, 6),
    row("SERIALNUM", 31, rtASCIIZ, 22),
    row("RESTARTSTATUS", 45, rtUBYTE),
    row("NETWDTSTATUS", 46, rtUBYTE),
    row("INDALARMMASK", 256, rtUINT),
    row("URANGE", 257, rtUBYTE),
    row("IRANGE", 258, rtUBYTE),
    row("UCOEFF", 259, rtFLOAT),
    row("ICOEFF", 261, rtFLOAT),
    row("PHASECORR", 22, rtINT),
    row("ULOWRANGE", 263, rtFLOAT),
    row("ILOWRANGE", 265, rtFLOAT),
    row("UHIGHRANGE", 267, rtFLOAT),
    row("IHIGHRANGE", 269, rtFLOAT),
    row("AOUTFUNC", 271, rtUBYTE),
    row("AOUTSOURCE", 272, rtUBYTE),
    row("AOUTALARMMASK", 273, rtULONG),
    row("AOUTLOW", 275, rtFLOAT),
    row("AOUTHIGH", 277, rtFLOAT),
    row("DOUTFUNC", 279, rtUBYTE),
    row("DOUTSOURCE", 280, rtUBYTE),
    row("DOUTALARMMASK", 281, rtULONG),
    row("DOUTSS", 283, rtFLOAT),
    row("DOUTS", 285, rtFLOAT),
    row("DOUTHYST", 287, rtFLOAT),
    row("DOUTDELAY", 289, rtULONG),
    row("DOUTPWM", 291, rtULONG),
    row("OUTPARAMS", 293, rtULONG),
    row("MEANTIME", 295, rtUBYTE),
    row("ENERGYUNITSACTIVE", 296, rtUBYTE),
    row("ENERGYUNITSREACTIVE", 297, rtUBYTE),
    row("ENERGYMEASURETIME", 298, rtULONG),
    row("DEVICEDIAG", 300, rtULONG),
    row("INPUTDIAG", 302, rtULONG),
    row("FREQ", 304, rtFLOAT),
    row("URMS", 306, rtFLOAT),
    row("IRMS", 308, rtFLOAT),
    row("FULLPOWER", 310, rtFLOAT),
    row("ACTIVEPOWER", 312, rtFLOAT),
    row("REACTIVEPOWER", 314, rtFLOAT),
    row("COSPHI", 316, rtFLOAT),
    row("PHI", 318, rtFLOAT),
    row("ENERGYACTIVE", 320, rtLONG),
    row("ENERGYREACTIVE", 322, rtLONG),
    row("URMSAVERAGE", 324, rtFLOAT),
    row("IRMSAVERAGE", 326, rtFLOAT),
    row("FULLPOWERAVERAGE", 328, rtFLOAT),
    row("ACTIVEPOWERAVERAGE", 330, rtFLOAT),
    row("REACTIVEPOWERAVERAGE", 332, rtFLOAT),
    row("COSPHIAVERAGE", 334, rtFLOAT),
    row("PHIAVERAGE", 336, rtFLOAT),
    row("URMSMIN", 338, rtFLOAT),
    row("URMSMAX", 340, rtFLOAT),
    row("IRMSMIN", 342, rtFLOAT),
    row("IRMSMAX", 344, rtFLOAT),
    row("FULLPOWERMIN", 346, rtFLOAT),
    row("FULLPOWERMAX", 348, rtFLOAT),
    row("ACTIVEPOWERMIN", 350, rtFLOAT),
    row("ACTIVEPOWERMAX", 352, rtFLOAT),
    row("REACTIVEPOWERMIN", 354, rtFLOAT),
    row("REACTIVEPOWERMAX", 356, rtFLOAT),
    row("RESETENERGY", 358, rtULONG),
    row("RESETMINMAX", 360, rtULONG),
    row("HOSTAOUTVALUE", 362, rtFLOAT),
    row("HOSTDOUTVALUE", 364, rtULONG),
    row("HOSTDOUTPWM", 366, rtFLOAT),
    row("AOUTVALUE", 368, rtFLOAT),
    row("URMSVALUE", 370, rtFLOAT),
    row("IRMSVALUE", 372, rtFLOAT),
    row("OPERATINGTIME", 376, rtULONG),
    row("ENERGYACTIVEKWTCH", 388, rtFLOAT),
    row("CLBU", 378, rtFLOAT),
    row("CALIBRATIONENABLE", 380, rtULONG),
    row("CALIBRATIONCOMMAND", 382, rtUBYTE),
    row("DAC4MASAMPLE", 383, rtUINT),
    row("DAC20MASAMPLE", 384, rtUINT),
    row("INPUTCHANNELSELECT", 386, rtUBYTE),
    row("OFFSETU", 387, rtINT),
    row("PHASECODE", 390, rtINT),
    row("OFFSETI", 391, rtINT),
    row("UGAIN", 394, rtFLOAT),
    row("IGAIN", 398, rtFLOAT),
};

// The key a configuration file checks against the meter.
inline constexpr const char* kIdNames[] = {"KELVOID"};

// What a configuration file carries: neither the link settings nor live values.
// clang-format off
inline constexpr const char* kParamNames[] = {
    "STARTDELAY",    "DEVICEFUNC",  "NETTIMEOUT",        "SERIALNUM",         "NETWDTSTATUS",
    "INDALARMMASK",  "URANGE",      "IRANGE",            "UCOEFF",            "ICOEFF",
    "PHASECORR",     "ULOWRANGE",   "ILOWRANGE",         "UHIGHRANGE",        "IHIGHRANGE",
    "AOUTFUNC",      "AOUTSOURCE",  "AOUTALARMMASK",     "AOUTLOW",           "AOUTHIGH",
    "DOUTFUNC",      "DOUTSOURCE",  "DOUTALARMMASK",     "DOUTSS",            "DOUTS",
    "DOUTHYST",      "DOUTDELAY",   "DOUTPWM",           "OUTPARAMS",         "MEANTIME",
    "ENERGYUNITSACTIVE", "ENERGYUNITSREACTIVE", "ENERGYMEASURETIME",
};
// clang-format on

// The three-phase meters Ulvan-190 and Ulvan-191 keep one register per
// phase (A, B, C), per output (1, 2) or per kind of sum. Their map is
// written as groups of such registers and expanded at compile time into
// the table the program and the simulated meters read, in the documents'
// order, which is not register order (PHASECORRA at 348 after ICOEFFC at
// 274, ENERGYACTIVEKWTCHSUMM at 460 after ENERGYACTIVESUMM at 438).
namespace three {

using mapgroup::Field;
using mapgroup::Group;
using mapgroup::one;
using mapgroup::run;

// One register per phase (or per suffix given), side by side.
constexpr Group each(const char* stem, quint16 first, TRegisterType type,
                     std::initializer_list<const char*> suffixes = {"A", "B", "C"})
{
    return mapgroup::each(stem, first, type, suffixes);
}

// Several reals per phase, phase by phase: phase A's, then B's at +stride.
constexpr Group perPhase(std::initializer_list<const char*> stems, quint16 first, quint16 stride)
{
    Group g = run(stems, first, rtFLOAT);
    g.suffixes = {"A", "B", "C"};
    g.stride = stride;
    g.bySuffix = true;
    return g;
}

// A minimum and a maximum real per phase: "URMSMIN" and "URMSMAX" at 496
// give URMSMINA to URMSMINC at 496 to 500, URMSMAXA to URMSMAXC at 502 to 506.
constexpr Group extremes(const char* min, const char* max, quint16 first)
{
    Group g = mapgroup::block({{min, 0, rtFLOAT, 0}, {max, 6, rtFLOAT, 0}}, first, 2, {"A", "B", "C"});
    g.bySuffix = false;
    return g;
}

// An output's registers, then the same for the next output at +stride.
constexpr Group perOutput(std::initializer_list<Field> fields, quint16 first, quint16 stride)
{
    return mapgroup::block(fields, first, stride, {"1", "2"});
}

// clang-format off
inline constexpr Group kGroups[] = {
    one("KELVOID", 0, rtUBYTE),
    one("SYSREQ", 1, rtUINT),
    run({"SECS", "MINS", "HOURS"}, 2, rtUBYTE),
    one("DAYS", 5, rtUINT),
    one("STARTDELAY", 13, rtUBYTE),
    run({"DEVICECODE", "DEVICEADDRESS", "DEVICEBAUDRATE", "MODBUSFORMAT"}, 15, rtUBYTE),
    one("DEVICEFUNC", 21, rtUINT),
    one("NETTIMEOUT", 26, rtUINT),
    one("FIRMWARE", 27, rtASCIIZ, 6),
    one("SERIALNUM", 31, rtASCIIZ, 22),
    run({"RESTARTSTATUS", "NETWDTSTATUS"}, 45, rtUBYTE),
    one("MEASURECIRCUIT", 256, rtUBYTE),
    one("INDALARMMASK", 257, rtUINT),
    each("URANGE", 258, rtUBYTE),
    each("IRANGE", 261, rtUBYTE),
    each("UCOEFF", 264, rtFLOAT),
    each("ICOEFF", 270, rtFLOAT),
    each("PHASECORR", 348, rtINT),
    each("ULOWRANGE", 276, rtFLOAT),
    each("ILOWRANGE", 282, rtFLOAT),
    each("UHIGHRANGE", 288, rtFLOAT),
    each("IHIGHRANGE", 294, rtFLOAT),
    perOutput({{"AOUTFUNC", 0, rtUBYTE}, {"AOUTSOURCE", 1, rtUBYTE}, {"AOUTALARMMASK", 2, rtULONG},
               {"AOUTLOW", 4, rtFLOAT}, {"AOUTHIGH", 6, rtFLOAT}}, 300, 8),
    perOutput({{"DOUTFUNC", 0, rtUBYTE}, {"DOUTSOURCE", 1, rtUBYTE}, {"DOUTALARMMASK", 2, rtULONG},
               {"DOUTSS", 4, rtFLOAT}, {"DOUTS", 6, rtFLOAT}, {"DOUTHYST", 8, rtFLOAT},
               {"DOUTDELAY", 10, rtULONG}, {"DOUTPWM", 12, rtULONG}, {"OUTPARAMS", 14, rtULONG}}, 316, 16),
    each("MEANTIME", 351, rtUBYTE),
    run({"ENERGYUNITSACTIVE", "ENERGYUNITSREACTIVE"}, 354, rtUBYTE),
    one("ENERGYMEASURETIME", 356, rtULONG),
    run({"DEVICEDIAG", "INPUTDIAG"}, 358, rtULONG),
    one("FREQ", 362, rtFLOAT),
    each("URMS", 364, rtFLOAT),
    each("IRMS", 370, rtFLOAT),
    each("URMS", 376, rtFLOAT, {"AB", "BC", "CA"}),
    perPhase({"FULLPOWER", "ACTIVEPOWER", "REACTIVEPOWER", "COSPHI", "PHI"}, 382, 10),
    run({"UPHASEMEAN", "ULINEMEAN", "IPHASEMEAN", "FULLPOWERMEAN", "ACTIVEPOWERMEAN", "REACTIVEPOWERMEAN",
         "COSPHIMEAN"}, 412, rtFLOAT),
    run({"FULLPOWERSUMM", "ACTIVEPOWERSUMM", "REACTIVEPOWERSUMM"}, 426, rtFLOAT),
    each("ENERGYACTIVE", 432, rtLONG, {"A", "B", "C", "SUMM"}),
    one("ENERGYACTIVEKWTCHSUMM", 460, rtFLOAT),
    each("ENERGYREACTIVE", 440, rtLONG, {"A", "B", "C", "SUMM"}),
    each("URMSAVERAGE", 448, rtFLOAT),
    each("IRMSAVERAGE", 454, rtFLOAT),
    perPhase({"FULLPOWERAVERAGE", "ACTIVEPOWERAVERAGE", "REACTIVEPOWERAVERAGE", "COSPHIAVERAGE", "PHIAVERAGE"},
             466, 10),
    extremes("URMSMIN", "URMSMAX", 496),
    extremes("IRMSMIN", "IRMSMAX", 520),
    extremes("FULLPOWERMIN", "FULLPOWERMAX", 532),
    extremes("ACTIVEPOWERMIN", "ACTIVEPOWERMAX", 544),
    extremes("REACTIVEPOWERMIN", "REACTIVEPOWERMAX", 556),
    run({"RESETENERGY", "RESETMINMAX"}, 568, rtULONG),
    each("HOSTAOUTVALUE", 572, rtFLOAT, {"1", "2"}),
    one("HOSTDOUTVALUE", 576, rtULONG),
    each("HOSTDOUTPWM", 578, rtFLOAT, {"1", "2"}),
    each("AOUTVALUE", 582, rtFLOAT, {"1", "2"}),
    each("URMSVALUE", 586, rtFLOAT),
    each("IRMSVALUE", 592, rtFLOAT),
    one("OPERATINGTIME", 600, rtULONG),
    one("CLBU", 602, rtFLOAT),
    one("CALIBRATIONENABLE", 604, rtULONG),
    one("CALIBRATIONCOMMAND", 606, rtUBYTE),
    each("DAC4MASAMPLE", 607, rtUINT, {"1", "2"}),
    each("DAC20MASAMPLE", 609, rtUINT, {"1", "2"}),
    one("INPUTCHANNELSELECT", 612, rtUBYTE),
    one("OFFSETU", 613, rtINT),
    one("PHASECODE", 616, rtINT),
    one("OFFSETI", 617, rtINT),
    one("UGAIN", 620, rtFLOAT),
    one("IGAIN", 624, rtFLOAT),
};
// clang-format on

inline constexpr auto kRows = mapgroup::expand<mapgroup::rowsOf(kGroups)>(kGroups);

} // namespace three

inline constexpr auto kUlvan19X = mapgroup::table<three::kRows>();

// What a three-phase configuration file carries: the same keys for every
// variant, so a file of a meter with one output still holds the second's.
// clang-format off
inline constexpr const char* kParamNames19X[] = {
    "STARTDELAY", "DEVICEFUNC", "NETTIMEOUT", "SERIALNUM", "NETWDTSTATUS", "MEASURECIRCUIT", "INDALARMMASK",
    "URANGEA", "URANGEB", "URANGEC", "IRANGEA", "IRANGEB", "IRANGEC",
    "UCOEFFA", "UCOEFFB", "UCOEFFC", "ICOEFFA", "ICOEFFB", "ICOEFFC",
    "PHASECORRA", "PHASECORRB", "PHASECORRC",
    "ULOWRANGEA", "ULOWRANGEB", "ULOWRANGEC", "ILOWRANGEA", "ILOWRANGEB", "ILOWRANGEC",
    "UHIGHRANGEA", "UHIGHRANGEB", "UHIGHRANGEC", "IHIGHRANGEA", "IHIGHRANGEB", "IHIGHRANGEC",
    "AOUTFUNC1", "AOUTSOURCE1", "AOUTALARMMASK1", "AOUTLOW1", "AOUTHIGH1",
    "AOUTFUNC2", "AOUTSOURCE2", "AOUTALARMMASK2", "AOUTLOW2", "AOUTHIGH2",
    "DOUTFUNC1", "DOUTSOURCE1", "DOUTALARMMASK1", "DOUTSS1", "DOUTS1", "DOUTHYST1", "DOUTDELAY1", "DOUTPWM1",
    "OUTPARAMS1",
    "DOUTFUNC2", "DOUTSOURCE2", "DOUTALARMMASK2", "DOUTSS2", "DOUTS2", "DOUTHYST2", "DOUTDELAY2", "DOUTPWM2",
    "OUTPARAMS2",
    "MEANTIMEA", "MEANTIMEB", "MEANTIMEC", "ENERGYUNITSACTIVE", "ENERGYUNITSREACTIVE", "ENERGYMEASURETIME",
};
// clang-format on

} // namespace map

} // namespace netmeters
