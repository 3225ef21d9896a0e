#pragma once
// The register map of the synthetic instrument: a model of the tests and
// the simulator alone, small enough to read at a glance, with a register of
// every kind the engines handle, so they can be tested without borrowing a
// real family. Every register sits at the same number on Modbus and on
// Kelvo (channel 0); the type code is input register 0.

#include "core/nodes/MapChecks.h"

namespace synthetic {

// A code the type table does not hold; the factory takes the model only
// from the tests and the simulator.
inline constexpr int kTypeCode = 240;
inline constexpr int kWritePauseMs = 100;

namespace map {

constexpr RegDef holding(quint16 n, const char* key, TRegisterType type, quint32 stringSize = 0)
{
    return {key, 0, quint8(n), n, stringSize, type, 3};
}

// Register | key | type.
// clang-format off
inline constexpr RegDef kMap[] = {
    {"DEVICECODE", 0, 0, 0, 0, rtUINT, 4},
    holding(1, "DEVICEADDRESS", rtUBYTE),
    holding(2, "DEVICEFUNCTION", rtUINT),
    holding(3, "FILTER", rtUBYTE),
    holding(4, "ALERTFUNC", rtUBYTE),
    holding(5, "ALERTTHRESHOLD1", rtUBYTE),
    holding(6, "ALERTTHRESHOLD2", rtUBYTE),
    holding(7, "INPUTVALUE", rtFLOAT),
    holding(9, "IOUTHOST", rtFLOAT),
    holding(11, "DIAGNOSTICS", rtUINT),
    holding(12, "DEVICENAME", rtASCIIZ, 8),
    holding(16, "CLBU", rtFLOAT),
    holding(18, "CALIBRATIONENABLE", rtUINT),
    holding(19, "CALIBRATIONCOMMAND", rtUBYTE),
    holding(20, "SENSORTYPE1", rtUBYTE),
    holding(21, "LBT1", rtFLOAT),
    holding(23, "HBT1", rtFLOAT),
};
// clang-format on

inline constexpr const char* kIdNames[] = {"DEVICECODE"};
inline constexpr const char* kParamNames[] = {"DEVICEFUNCTION",  "FILTER",   "ALERTFUNC", "ALERTTHRESHOLD1",
                                              "ALERTTHRESHOLD2", "IOUTHOST", "DEVICENAME"};

static_assert(mapcheck::laidOut(kMap) && mapcheck::ascending(kMap), "two registers of the instrument overlap");
static_assert(mapcheck::keyed(kMap, kIdNames, kParamNames),
              "a key list of the instrument names a register it does not have");

} // namespace map

} // namespace synthetic
