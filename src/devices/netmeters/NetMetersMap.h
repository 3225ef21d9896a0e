#pragma once
// The register map of the single-phase power-network meters Ulvan-180 and
// Ulvan-181 (four variants, one map). They speak Modbus only: every row
// sits at Kelvo channel 0, register 0. The table is in the order the
// instrument's documents give it, which is not register order (PHASECORR
// at 22 comes after ICOEFF).

#include "core/nodes/MapChecks.h"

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

static_assert(std::size(kUlvan18X) == 95, "the meters' map has lost or gained a register");
static_assert(std::size(kParamNames) == 33, "the meters' parameter list has lost or gained a key");
static_assert(mapcheck::modbusOnly(kUlvan18X), "a meter register has a Kelvo address");
static_assert(mapcheck::laidOut(kUlvan18X), "two registers of the meters overlap");
static_assert(mapcheck::keyed(kUlvan18X, kIdNames, kParamNames), "a key list of the meters names no single register");

} // namespace map

} // namespace netmeters
