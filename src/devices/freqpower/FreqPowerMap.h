#pragma once
// The register maps of the frequency converters Ulvan-160 ... Ulvan-163
// (one map for the four models) and of the power converters Ulvan-170 and
// Ulvan-171 (one map for both). Every register is a holding register of
// Kelvo channel 0; the Modbus and Kelvo numbers both skip, so each row
// gives both.

#include "core/nodes/MapChecks.h"

namespace freqpower {

// Every frequency or power converter waits this long after a write,
// whether it succeeded or not.
inline constexpr int kFreqPowerWritePauseMs = 500;

namespace map {

constexpr RegDef row(const char* key, quint16 modbus, quint8 kelvo, TRegisterType type, quint32 stringSize = 0)
{
    return {key, 0, kelvo, modbus, stringSize, type, 3, false};
}

// Key | Modbus register | Kelvo register | type | string size.
// clang-format off
inline constexpr RegDef kUlvan16X[] = {
    row("KELVOID", 0, 0, rtUBYTE),
    row("DEVICEADDRESS", 2, 2, rtUBYTE),
    row("DEVICEBAUDRATE", 3, 3, rtUBYTE),
    row("MODBUSFORMAT", 4, 4, rtUBYTE),
    row("DATACOMMUNICATIONPROTOCOL", 5, 5, rtUBYTE),
    row("PAROLE", 6, 6, rtUBYTE),
    row("FIRMWARE", 7, 7, rtASCIIZ, 6),
    row("SERIALNUM", 11, 8, rtASCIIZ, 14),
    row("MEASURETYPE", 21, 11, rtUBYTE),
    row("SCALELOW", 22, 12, rtFLOAT),
    row("SCALEHIGH", 24, 13, rtFLOAT),
    row("ALERTFUNC", 27, 15, rtUBYTE),
    row("ALERTVALUE", 28, 16, rtFLOAT),
    row("DEVICEFUNCTION", 32, 18, rtUINT),
    row("OUTTYPE", 34, 20, rtUBYTE),
    row("INPUTVALUEFREQ", 35, 21, rtFLOAT),
    row("INPUTVALUEPERIOD", 37, 22, rtFLOAT),
    row("INPUTVALUEPW", 39, 23, rtFLOAT),
    row("IOUTVALUE", 41, 24, rtFLOAT),
    row("DIAGNOSTICS", 43, 25, rtUINT),
    row("IOUTHOSTCONTROL", 44, 26, rtUINT),
    row("IOUTHOSTVALUE", 45, 27, rtFLOAT),
    row("HOSTDO", 47, 28, rtUINT),
    row("CLBU", 48, 29, rtFLOAT),
    row("CALIBRATIONENABLE", 50, 30, rtUBYTE),
    row("CALIBRATIONCOMMAND", 51, 31, rtUBYTE),
    row("DAC4MASAMPLE", 52, 32, rtUINT),
    row("DAC20MASAMPLE", 54, 34, rtUINT),
    row("DAC1VSAMPLE", 55, 35, rtUINT),
    row("DAC10VSAMPLE", 58, 38, rtUINT),
};
// clang-format on

// clang-format off
inline constexpr RegDef kUlvan17X[] = {
    row("KELVOID", 0, 0, rtUBYTE),
    row("DEVICEADDRESS", 2, 2, rtUBYTE),
    row("DEVICEBAUDRATE", 3, 3, rtUBYTE),
    row("MODBUSFORMAT", 4, 4, rtUBYTE),
    row("DATACOMMUNICATIONPROTOCOL", 5, 5, rtUBYTE),
    row("PAROLE", 6, 6, rtUBYTE),
    row("FIRMWARE", 7, 7, rtASCIIZ, 6),
    row("SERIALNUM", 11, 8, rtASCIIZ, 14),
    row("URANGE", 19, 9, rtUBYTE),
    row("IRANGE", 20, 10, rtUBYTE),
    row("MEASURETYPE", 21, 11, rtUBYTE),
    row("SCALELOW", 22, 12, rtFLOAT),
    row("SCALEHIGH", 24, 13, rtFLOAT),
    row("ALERTFUNC", 27, 15, rtUBYTE),
    row("ALERTVALUE", 28, 16, rtFLOAT),
    row("DEVICEFUNCTION", 32, 18, rtUINT),
    row("OUTTYPE", 34, 20, rtUBYTE),
    row("VOLTAGERMS", 35, 21, rtFLOAT),
    row("CURRENTRMS", 37, 22, rtFLOAT),
    row("TOTALPOWER", 39, 23, rtFLOAT),
    row("ACTIVEPOWER", 41, 24, rtFLOAT),
    row("REACTIVEPOWER", 43, 25, rtFLOAT),
    row("COSFI", 45, 26, rtFLOAT),
    row("MODFI", 47, 27, rtFLOAT),
    row("IOUTVALUE", 49, 28, rtFLOAT),
    row("DIAGNOSTICS", 51, 29, rtUINT),
    row("IOUTHOSTVALUE", 53, 31, rtFLOAT),
    row("HOSTDO", 55, 32, rtUINT),
    row("CLBU", 56, 33, rtFLOAT),
    row("CALIBRATIONENABLE", 58, 34, rtUBYTE),
    row("CALIBRATIONCOMMAND", 59, 35, rtUBYTE),
    row("DAC4MASAMPLE", 60, 36, rtUINT),
    row("DAC20MASAMPLE", 62, 38, rtUINT),
    row("DAC1VSAMPLE", 63, 39, rtUINT),
    row("DAC10VSAMPLE", 66, 42, rtUINT),
    row("OFFSETU", 67, 43, rtINT),
    row("OFFSETI", 68, 44, rtINT),
    row("UGAIN150", 73, 47, rtFLOAT),
    row("UGAIN400", 75, 48, rtFLOAT),
    row("IGAIN1", 77, 49, rtFLOAT),
    row("IGAIN5", 79, 50, rtFLOAT),
};
// clang-format on

} // namespace map

} // namespace freqpower
