#pragma once
// The register map of the Tarkel-70 and Tarkel-71 regulators: one map for
// both models and all six output variants; a variant simply leaves the
// registers of channels and outputs it lacks alone. Every register is a
// holding register in Kelvo channel 0, at the Kelvo register of its place
// in the map. An input channel n takes six registers from Modbus 43 + 8(n-1),
// an output channel ten from 75 + 14(n-1).

#include "core/nodes/MapChecks.h"

#include <array>
#include <span>
#include <string_view>

namespace regulators {

// Every regulator waits this long after a write, and this long after a read,
// whether it succeeded or not.
inline constexpr int kRegulatorWritePauseMs = 500;

namespace map {

struct Row {
    quint16 modbus;
    const char* key;
    TRegisterType type;
    quint32 stringSize = 0;
};

constexpr Row row(quint16 modbus, const char* key, TRegisterType type, quint32 stringSize = 0)
{
    return {modbus, key, type, stringSize};
}

// Modbus register | key | type | string size, in Kelvo order.
// clang-format off
inline constexpr Row kRows[] = {
    row(  0, "DEVICEID", rtUBYTE),
    row(  1, "DEVICECODE", rtUBYTE),
    row(  2, "FIRMWARE", rtASCIIZ, 6),
    row(  7, "CONFIGPASS", rtUBYTE),
    row(  8, "OPERPASS", rtUBYTE),
    row(  9, "DEVICEFUNCTION", rtUINT),
    row( 10, "INDICATIONSET", rtUBYTE),
    row( 11, "INDICATIONCYCLE", rtUBYTE),
    row( 12, "OUTHOSTCONTROL", rtULONG),
    row( 14, "DEVICEADDRESS", rtUBYTE),
    row( 15, "DEVICEBAUDRATE", rtUBYTE),
    row( 16, "DATACOMMUNICATIONPROTOCOL", rtUBYTE),
    row( 17, "MODBUSFORMAT", rtUBYTE),
    row( 18, "OPERPARAM1_0", rtUINT),
    row( 19, "OPERPARAM1_1", rtUINT),
    row( 20, "OPERPARAM2_0", rtUINT),
    row( 21, "OPERPARAM2_1", rtUINT),
    row( 22, "OPERPARAM3_0", rtUINT),
    row( 23, "OPERPARAM3_1", rtUINT),
    row( 24, "OPERPARAM4_0", rtUINT),
    row( 25, "OPERPARAM4_1", rtUINT),
    row( 26, "DEVICENAME", rtASCIIZ, 14),
    row( 34, "FOUTFUNC", rtUBYTE),
    row( 35, "DELAYF", rtUINT),
    row( 36, "STARTDELAY", rtUBYTE),
    row( 37, "RTCSEC", rtUBYTE),
    row( 38, "RTCMIN", rtUBYTE),
    row( 39, "RTCHOUR", rtUBYTE),
    row( 40, "RTCDAY", rtUBYTE),
    row( 41, "RTCMON", rtUBYTE),
    row( 42, "RTCYEAR", rtUINT),
    row( 43, "INPUTFUNC1", rtUINT),
    row( 44, "SENSORTYPE1", rtUBYTE),
    row( 45, "FILTER1", rtUBYTE),
    row( 46, "DECIMALPOINT1", rtUBYTE),
    row( 47, "LBT1", rtFLOAT),
    row( 49, "HBT1", rtFLOAT),
    row( 51, "INPUTFUNC2", rtUINT),
    row( 52, "SENSORTYPE2", rtUBYTE),
    row( 53, "FILTER2", rtUBYTE),
    row( 54, "DECIMALPOINT2", rtUBYTE),
    row( 55, "LBT2", rtFLOAT),
    row( 57, "HBT2", rtFLOAT),
    row( 59, "INPUTFUNC3", rtUINT),
    row( 60, "SENSORTYPE3", rtUBYTE),
    row( 61, "FILTER3", rtUBYTE),
    row( 62, "DECIMALPOINT3", rtUBYTE),
    row( 63, "LBT3", rtFLOAT),
    row( 65, "HBT3", rtFLOAT),
    row( 67, "INPUTFUNC4", rtUINT),
    row( 68, "SENSORTYPE4", rtUBYTE),
    row( 69, "FILTER4", rtUBYTE),
    row( 70, "DECIMALPOINT4", rtUBYTE),
    row( 71, "LBT4", rtFLOAT),
    row( 73, "HBT4", rtFLOAT),
    row( 75, "OUTTYPEHH1", rtUBYTE),
    row( 76, "OUTFUNCHH1", rtUINT),
    row( 77, "DELAYHH1", rtUINT),
    row( 78, "SPHH1", rtFLOAT),
    row( 80, "SPH1", rtFLOAT),
    row( 82, "OUTFUNCLL1", rtUINT),
    row( 83, "DELAYLL1", rtUINT),
    row( 84, "SPLL1", rtFLOAT),
    row( 86, "SPL1", rtFLOAT),
    row( 88, "OUTATTRIB1", rtUINT),
    row( 89, "OUTTYPEHH2", rtUBYTE),
    row( 90, "OUTFUNCHH2", rtUINT),
    row( 91, "DELAYHH2", rtUINT),
    row( 92, "SPHH2", rtFLOAT),
    row( 94, "SPH2", rtFLOAT),
    row( 96, "OUTFUNCLL2", rtUINT),
    row( 97, "DELAYLL2", rtUINT),
    row( 98, "SPLL2", rtFLOAT),
    row(100, "SPL2", rtFLOAT),
    row(102, "OUTATTRIB2", rtUINT),
    row(103, "OUTTYPEHH3", rtUBYTE),
    row(104, "OUTFUNCHH3", rtUINT),
    row(105, "DELAYHH3", rtUINT),
    row(106, "SPHH3", rtFLOAT),
    row(108, "SPH3", rtFLOAT),
    row(110, "OUTFUNCLL3", rtUINT),
    row(111, "DELAYLL3", rtUINT),
    row(112, "SPLL3", rtFLOAT),
    row(114, "SPL3", rtFLOAT),
    row(116, "OUTATTRIB3", rtUINT),
    row(117, "OUTTYPEHH4", rtUBYTE),
    row(118, "OUTFUNCHH4", rtUINT),
    row(119, "DELAYHH4", rtUINT),
    row(120, "SPHH4", rtFLOAT),
    row(122, "SPH4", rtFLOAT),
    row(124, "OUTFUNCLL4", rtUINT),
    row(125, "DELAYLL4", rtUINT),
    row(126, "SPLL4", rtFLOAT),
    row(128, "SPL4", rtFLOAT),
    row(130, "OUTATTRIB4", rtUINT),
    row(131, "OPERATINGTIME", rtULONG),
    row(133, "DEVICEDIAG", rtULONG),
    row(135, "INPUTDIAG", rtULONG),
    row(137, "INPUTVALUEPH1", rtFLOAT),
    row(139, "INPUTVALUEPH2", rtFLOAT),
    row(141, "INPUTVALUEPH3", rtFLOAT),
    row(143, "INPUTVALUEPH4", rtFLOAT),
    row(145, "INPUTFUNCVALUE1", rtFLOAT),
    row(147, "INPUTFUNCVALUE2", rtFLOAT),
    row(149, "INPUTFUNCVALUE3", rtFLOAT),
    row(151, "INPUTFUNCVALUE4", rtFLOAT),
    row(153, "INPUTVALUE1", rtFLOAT),
    row(155, "INPUTVALUE2", rtFLOAT),
    row(157, "INPUTVALUE3", rtFLOAT),
    row(159, "INPUTVALUE4", rtFLOAT),
    row(161, "DOUTS", rtULONG),
    row(163, "OUTDIAG", rtUINT),
    row(164, "OUTVALUE1", rtFLOAT),
    row(166, "OUTVALUE2", rtFLOAT),
    row(168, "OUTVALUE3", rtFLOAT),
    row(170, "OUTVALUE4", rtFLOAT),
    row(172, "HOSTDOUTS", rtULONG),
    row(174, "HOSTOUTVALUE1", rtFLOAT),
    row(176, "HOSTOUTVALUE2", rtFLOAT),
    row(178, "HOSTOUTVALUE3", rtFLOAT),
    row(180, "HOSTOUTVALUE4", rtFLOAT),
    row(182, "CJCTEMPERATURE", rtFLOAT),
    row(184, "CJCDIODE", rtFLOAT),
    row(186, "CJCTEMPERATURECALIBRATION", rtFLOAT),
    row(188, "CJCDIODECALIBRATION", rtFLOAT),
    row(190, "SELECTADCCHANNEL", rtUBYTE),
    row(191, "ADC0OFFSET50MV", rtINT),
    row(192, "ADC0OFFSET1V", rtINT),
    row(193, "ADC0OFFSET5MA", rtINT),
    row(194, "ADC0OFFSET20MA", rtINT),
    row(195, "ADCGAIN50MV", rtFLOAT),
    row(197, "ADCGAIN1V", rtFLOAT),
    row(199, "ADCGAIN5MA", rtFLOAT),
    row(201, "ADCGAIN20MA", rtFLOAT),
    row(203, "ADCGAIN100OHM", rtFLOAT),
    row(205, "ADCGAIN500OHM", rtFLOAT),
    row(207, "IEX", rtFLOAT),
    row(209, "SELECTDACCHANNEL", rtUBYTE),
    row(210, "DAC4MASAMPLE", rtUINT),
    row(211, "DAC20MASAMPLE", rtUINT),
    row(212, "LOCKINTERFACE", rtUBYTE),
    row(213, "CLBU", rtFLOAT),
    row(215, "CALIBRATIONENABLE", rtULONG),
    row(217, "CALIBRATIONCOMMAND", rtUBYTE),
};
// clang-format on

// The Kelvo register of a row is its place in the map.
constexpr std::array<RegDef, std::size(kRows)> numbered()
{
    std::array<RegDef, std::size(kRows)> regs{};
    for (std::size_t i = 0; i < regs.size(); ++i)
        regs[i] = {kRows[i].key, 0, quint8(i), kRows[i].modbus, kRows[i].stringSize, kRows[i].type, 3};
    return regs;
}

inline constexpr std::array<RegDef, std::size(kRows)> kMap = numbered();

// What identifies the instrument in a configuration file.
inline constexpr const char* kIdNames[] = {"DEVICEID", "DEVICECODE"};

// What a configuration file carries, in the order it is read and written:
// the settings of every input and output, whatever the variant, but neither
// the link settings, the clock, the output types, nor live or service values.
// clang-format off
inline constexpr const char* kParamNames[] = {
    "CONFIGPASS", "OPERPASS", "DEVICEFUNCTION", "INDICATIONSET", "INDICATIONCYCLE", "OUTHOSTCONTROL",
    "OPERPARAM1_0", "OPERPARAM1_1", "OPERPARAM2_0", "OPERPARAM2_1", "OPERPARAM3_0", "OPERPARAM3_1", "OPERPARAM4_0",
    "OPERPARAM4_1", "DEVICENAME", "FOUTFUNC", "DELAYF", "STARTDELAY", "INPUTFUNC1", "SENSORTYPE1", "FILTER1",
    "DECIMALPOINT1", "LBT1", "HBT1", "INPUTFUNC2", "SENSORTYPE2", "FILTER2", "DECIMALPOINT2", "LBT2", "HBT2",
    "INPUTFUNC3", "SENSORTYPE3", "FILTER3", "DECIMALPOINT3", "LBT3", "HBT3", "INPUTFUNC4", "SENSORTYPE4", "FILTER4",
    "DECIMALPOINT4", "LBT4", "HBT4", "OUTFUNCHH1", "DELAYHH1", "SPHH1", "SPH1", "OUTFUNCLL1", "DELAYLL1", "SPLL1",
    "SPL1", "OUTATTRIB1", "OUTFUNCHH2", "DELAYHH2", "SPHH2", "SPH2", "OUTFUNCLL2", "DELAYLL2", "SPLL2", "SPL2",
    "OUTATTRIB2", "OUTFUNCHH3", "DELAYHH3", "SPHH3", "SPH3", "OUTFUNCLL3", "DELAYLL3", "SPLL3", "SPL3",
    "OUTATTRIB3", "OUTFUNCHH4", "DELAYHH4", "SPHH4", "SPH4", "OUTFUNCLL4", "DELAYLL4", "SPLL4", "SPL4",
    "OUTATTRIB4",
};
// clang-format on

// The channel blocks: each key of a block with the channel's digit, at its
// offset from the block's first register.
inline constexpr mapcheck::BlockField kInputBlock[] = {
    {"INPUTFUNC", 0}, {"SENSORTYPE", 1}, {"FILTER", 2}, {"DECIMALPOINT", 3}, {"LBT", 4}, {"HBT", 6},
};
// clang-format off
inline constexpr mapcheck::BlockField kOutputBlock[] = {
    {"OUTTYPEHH", 0}, {"OUTFUNCHH", 1}, {"DELAYHH", 2}, {"SPHH", 3},   {"SPH", 5},
    {"OUTFUNCLL", 7}, {"DELAYLL", 8},   {"SPLL", 9},    {"SPL", 11},   {"OUTATTRIB", 13},
};
// clang-format on

} // namespace map

} // namespace regulators
