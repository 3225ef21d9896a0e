/*
 * Holds the family's registers as one compile-time table, with the key lists a configuration file
 * is read and written by, and tests them while compiling. TprBrensa40X takes kMap as its template
 * argument and the key lists and write pause in its constructor. Pages and dialogs reach a
 * register by its key text, often built from a stem and a channel number, as SENSORTYPE and 2 give
 * SENSORTYPE2, so renaming a key here breaks those callers without a compile error. A new register
 * needs its row, a raised count and, if a file should carry it, an entry in kParamNames.
 */
#pragma once
// The register map of the Brensa-400, Brensa-401 and Brensa-402 I/O
// modules. The three models share one map; a model simply leaves the
// registers of functions it lacks alone. Every register is a holding
// register in Kelvo channel 0, but the Kelvo indices follow a numbering of
// their own: an analog input takes seven from 22, an output fourteen from
// 58, and two registers (FILTER2, FILTERS) keep indices off that pattern.

#include "core/nodes/MapChecks.h"

#include <iterator>

namespace brensa {

// Every module waits this long after a write, whether it succeeded or not.
inline constexpr int kBrensaWritePauseMs = 200;

namespace map {

// The numbers come in the order of the table's columns, Modbus first, and only their place tells
// them apart. The Kelvo index is eight bits wide, so a Modbus number put there by mistake would be
// cut to its low byte, 310 becoming 54. A string size is given just for the two rtASCIIZ rows: the
// 32 of DEVICENAME fill registers 18 to 33 at two characters each, and NETTIMEOUT follows at 34.
constexpr RegDef row(quint16 modbus, quint8 kelvo, const char* key, TRegisterType type, quint32 stringSize = 0)
{
    // RegDef takes the Kelvo index before the Modbus number, the reverse of this function's
    // arguments, so the order here keeps the two numberings from changing places. The 0 and the 3
    // are the same for every row, since the whole map lies in one channel and holds one kind of
    // register.
    return {key, 0, kelvo, modbus, stringSize, type, 3};
}

// Modbus register | Kelvo index | key | type | string size.
// clang-format off
inline constexpr RegDef kMap[] = {
    row(  0,   0, "DEVICEID", rtUBYTE),
    row(  1,   1, "DEVICECODE", rtUBYTE),
    row(  2,   2, "FIRMWARE", rtASCIIZ, 10),
    row(  9,   5, "DEVICEFUNCTION", rtUINT),
    row( 12,   8, "DOUTSAFEPOWERON", rtULONG),
    row( 14,   9, "DEVICEADDRESS", rtUBYTE),
    row( 15,  10, "DEVICEBAUDRATE", rtUBYTE),
    row( 16,  11, "DATACOMMUNICATIONPROTOCOL", rtUBYTE),
    row( 17,  12, "MODBUSFORMAT", rtUBYTE),
    row( 18,  13, "DEVICENAME", rtASCIIZ, 32),
    row( 34,  14, "NETTIMEOUT", rtULONG),
    row( 36,  15, "STARTDELAY", rtUBYTE),
    row( 43,  22, "INPUTFUNC1", rtUINT),
    row( 44,  23, "SQRT1", rtUBYTE),
    row( 45,  24, "SENSORTYPE1", rtUBYTE),
    row( 46,  25, "FILTER1", rtUBYTE),
    row( 48,  27, "LBT1", rtFLOAT),
    row( 50,  28, "HBT1", rtFLOAT),
    row( 52,  29, "INPUTFUNC2", rtUINT),
    row( 53,  30, "SQRT2", rtUBYTE),
    row( 54,  31, "SENSORTYPE2", rtUBYTE),
    row( 55,  33, "FILTER2", rtUBYTE),
    row( 57,  34, "LBT2", rtFLOAT),
    row( 59,  35, "HBT2", rtFLOAT),
    row( 61,  36, "INPUTFUNC3", rtUINT),
    row( 62,  37, "SQRT3", rtUBYTE),
    row( 63,  38, "SENSORTYPE3", rtUBYTE),
    row( 64,  39, "FILTER3", rtUBYTE),
    row( 66,  41, "LBT3", rtFLOAT),
    row( 68,  42, "HBT3", rtFLOAT),
    row( 70,  43, "INPUTFUNC4", rtUINT),
    row( 71,  44, "SQRT4", rtUBYTE),
    row( 72,  45, "SENSORTYPE4", rtUBYTE),
    row( 73,  46, "FILTER4", rtUBYTE),
    row( 75,  48, "LBT4", rtFLOAT),
    row( 77,  49, "HBT4", rtFLOAT),
    row( 79,  50, "FUNCTIONDI1", rtUINT),
    row( 80,  51, "FUNCTIONDI2", rtUINT),
    row( 81,  52, "FUNCTIONDI3", rtUINT),
    row( 82,  53, "FUNCTIONDI4", rtUINT),
    row( 83,  54, "COUNTERSENABLE", rtUINT),
    row( 84,  40, "FILTERS", rtUINT),
    row( 85,  56, "COUNTERSDIRECTION", rtUINT),
    row( 86,  57, "ACTIVEFRONTS", rtUINT),
    row( 87,  58, "OUTTYPE1", rtUBYTE),
    row( 90,  60, "OUTDIGFUNC1", rtUINT),
    row( 91,  61, "OUTANFUNC1", rtUINT),
    row( 92,  62, "P01", rtULONG),
    row( 94,  63, "P11", rtULONG),
    row( 96,  64, "P21", rtFLOAT),
    row( 98,  65, "P31", rtFLOAT),
    row(100,  66, "P41", rtUINT),
    row(101,  67, "P51", rtUINT),
    row(102,  68, "PMAX1", rtFLOAT),
    row(104,  69, "PMIN1", rtFLOAT),
    row(106,  70, "TMAXTACHO1", rtFLOAT),
    row(108,  71, "OUTSAFEPOWERON1", rtFLOAT),
    row(110,  72, "OUTTYPE2", rtUBYTE),
    row(113,  74, "OUTDIGFUNC2", rtUINT),
    row(114,  75, "OUTANFUNC2", rtUINT),
    row(115,  76, "P02", rtULONG),
    row(117,  77, "P12", rtULONG),
    row(119,  78, "P22", rtFLOAT),
    row(121,  79, "P32", rtFLOAT),
    row(123,  80, "P42", rtUINT),
    row(124,  81, "P52", rtUINT),
    row(125,  82, "PMAX2", rtFLOAT),
    row(127,  83, "PMIN2", rtFLOAT),
    row(129,  84, "TMAXTACHO2", rtFLOAT),
    row(131,  85, "OUTSAFEPOWERON2", rtFLOAT),
    row(133,  86, "OUTTYPE3", rtUBYTE),
    row(136,  88, "OUTDIGFUNC3", rtUINT),
    row(137,  89, "OUTANFUNC3", rtUINT),
    row(138,  90, "P03", rtULONG),
    row(140,  91, "P13", rtULONG),
    row(142,  92, "P23", rtFLOAT),
    row(144,  93, "P33", rtFLOAT),
    row(146,  94, "P43", rtUINT),
    row(147,  95, "P53", rtUINT),
    row(148,  96, "PMAX3", rtFLOAT),
    row(150,  97, "PMIN3", rtFLOAT),
    row(152,  98, "TMAXTACHO3", rtFLOAT),
    row(154,  99, "OUTSAFEPOWERON3", rtFLOAT),
    row(156, 100, "OUTTYPE4", rtUBYTE),
    row(159, 102, "OUTDIGFUNC4", rtUINT),
    row(160, 103, "OUTANFUNC4", rtUINT),
    row(161, 104, "P04", rtULONG),
    row(163, 105, "P14", rtULONG),
    row(165, 106, "P24", rtFLOAT),
    row(167, 107, "P34", rtFLOAT),
    row(169, 108, "P44", rtUINT),
    row(170, 109, "P54", rtUINT),
    row(171, 110, "PMAX4", rtFLOAT),
    row(173, 111, "PMIN4", rtFLOAT),
    row(175, 112, "TMAXTACHO4", rtFLOAT),
    row(177, 113, "OUTSAFEPOWERON4", rtFLOAT),
    row(179, 114, "OPERATINGTIME", rtULONG),
    row(181, 115, "DEVICEDIAG", rtULONG),
    row(183, 116, "INPUTDIAG", rtULONG),
    row(185, 117, "FDI", rtUINT),
    row(186, 118, "DI", rtUINT),
    row(187, 119, "LATCHHI", rtUINT),
    row(188, 120, "LATCHLO", rtUINT),
    row(189, 121, "OVERFLOW", rtUINT),
    row(190, 122, "BORROW", rtUINT),
    row(191, 123, "COUNTER1", rtULONG),
    row(193, 124, "COUNTER2", rtULONG),
    row(195, 125, "COUNTER3", rtULONG),
    row(197, 126, "COUNTER4", rtULONG),
    row(199, 127, "FREQ1", rtFLOAT),
    row(201, 128, "FREQ2", rtFLOAT),
    row(203, 129, "FREQ3", rtFLOAT),
    row(205, 130, "FREQ4", rtFLOAT),
    row(207, 131, "INPUTFUNCVALUE1", rtFLOAT),
    row(209, 132, "INPUTFUNCVALUE2", rtFLOAT),
    row(211, 133, "INPUTFUNCVALUE3", rtFLOAT),
    row(213, 134, "INPUTFUNCVALUE4", rtFLOAT),
    row(215, 135, "INPUTVALUEPH1", rtFLOAT),
    row(217, 136, "INPUTVALUEPH2", rtFLOAT),
    row(219, 137, "INPUTVALUEPH3", rtFLOAT),
    row(221, 138, "INPUTVALUEPH4", rtFLOAT),
    row(223, 139, "INPUTVALUE1", rtFLOAT),
    row(225, 140, "INPUTVALUE2", rtFLOAT),
    row(227, 141, "INPUTVALUE3", rtFLOAT),
    row(229, 142, "INPUTVALUE4", rtFLOAT),
    row(231, 143, "DOUTS", rtULONG),
    row(241, 149, "OUTVALUE1", rtFLOAT),
    row(243, 150, "OUTVALUE2", rtFLOAT),
    row(245, 151, "OUTVALUE3", rtFLOAT),
    row(247, 152, "OUTVALUE4", rtFLOAT),
    row(249, 153, "OUTPOWER1", rtFLOAT),
    row(251, 154, "OUTPOWER2", rtFLOAT),
    row(253, 155, "OUTPOWER3", rtFLOAT),
    row(255, 156, "OUTPOWER4", rtFLOAT),
    row(257, 157, "HOSTDOUTS", rtULONG),
    row(259, 158, "HOSTOUTVALUE1", rtFLOAT),
    row(261, 159, "HOSTOUTVALUE2", rtFLOAT),
    row(263, 160, "HOSTOUTVALUE3", rtFLOAT),
    row(265, 161, "HOSTOUTVALUE4", rtFLOAT),
    row(267, 162, "HOSTOUTPOWER1", rtFLOAT),
    row(269, 163, "HOSTOUTPOWER2", rtFLOAT),
    row(271, 164, "HOSTOUTPOWER3", rtFLOAT),
    row(273, 165, "HOSTOUTPOWER4", rtFLOAT),
    row(275, 166, "CJCTEMPERATURE", rtFLOAT),
    row(277, 167, "CJCDIODE", rtFLOAT),
    row(279, 168, "CJCTEMPERATURECALIBRATION", rtFLOAT),
    row(281, 169, "CJCDIODECALIBRATION", rtFLOAT),
    row(283, 170, "SELECTADCCHANNEL", rtUBYTE),
    row(284, 171, "ADC0OFFSET50MV", rtINT),
    row(285, 172, "ADC0OFFSET1V", rtINT),
    row(286, 173, "ADC0OFFSET5MA", rtINT),
    row(287, 174, "ADC0OFFSET20MA", rtINT),
    row(288, 175, "ADCGAIN50MV", rtFLOAT),
    row(290, 176, "ADCGAIN1V", rtFLOAT),
    row(292, 177, "ADCGAIN5MA", rtFLOAT),
    row(294, 178, "ADCGAIN20MA", rtFLOAT),
    row(296, 179, "ADCGAIN100OHM", rtFLOAT),
    row(298, 180, "ADCGAIN500OHM", rtFLOAT),
    row(300, 181, "IEX", rtFLOAT),
    row(302, 182, "SELECTDACCHANNEL", rtUBYTE),
    row(303, 183, "DAC4MASAMPLE", rtUINT),
    row(304, 184, "DAC20MASAMPLE", rtUINT),
    row(305, 185, "VERIFYCRC", rtUINT),
    row(306, 186, "CLBU", rtFLOAT),
    row(308, 187, "CALIBRATIONENABLE", rtULONG),
    row(310, 188, "CALIBRATIONCOMMAND", rtUBYTE),
};
// clang-format on

// The key that tells a configuration file's module.
inline constexpr const char* kIdNames[] = {"DEVICEID"};

// What a configuration file carries, in the order it is read and written:
// the functions of every input and output, whatever the model, but neither
// the link settings, nor the output types, nor live or service values.
// clang-format off
inline constexpr const char* kParamNames[] = {
    "DEVICEFUNCTION", "DOUTSAFEPOWERON", "DEVICENAME", "NETTIMEOUT", "STARTDELAY",
    "INPUTFUNC1", "SQRT1", "SENSORTYPE1", "FILTER1", "LBT1", "HBT1",
    "INPUTFUNC2", "SQRT2", "SENSORTYPE2", "FILTER2", "LBT2", "HBT2",
    "INPUTFUNC3", "SQRT3", "SENSORTYPE3", "FILTER3", "LBT3", "HBT3",
    "INPUTFUNC4", "SQRT4", "SENSORTYPE4", "FILTER4", "LBT4", "HBT4",
    "FUNCTIONDI1", "FUNCTIONDI2", "FUNCTIONDI3", "FUNCTIONDI4",
    "COUNTERSENABLE", "FILTERS", "COUNTERSDIRECTION", "ACTIVEFRONTS",
    "OUTDIGFUNC1", "OUTANFUNC1", "P01", "P11", "P21", "P31", "P41", "P51", "PMAX1", "PMIN1", "TMAXTACHO1",
    "OUTSAFEPOWERON1",
    "OUTDIGFUNC2", "OUTANFUNC2", "P02", "P12", "P22", "P32", "P42", "P52", "PMAX2", "PMIN2", "TMAXTACHO2",
    "OUTSAFEPOWERON2",
    "OUTDIGFUNC3", "OUTANFUNC3", "P03", "P13", "P23", "P33", "P43", "P53", "PMAX3", "PMIN3", "TMAXTACHO3",
    "OUTSAFEPOWERON3",
    "OUTDIGFUNC4", "OUTANFUNC4", "P04", "P14", "P24", "P34", "P44", "P54", "PMAX4", "PMIN4", "TMAXTACHO4",
    "OUTSAFEPOWERON4",
    "HOSTDOUTS",
    "HOSTOUTVALUE1", "HOSTOUTVALUE2", "HOSTOUTVALUE3", "HOSTOUTVALUE4",
    "HOSTOUTPOWER1", "HOSTOUTPOWER2", "HOSTOUTPOWER3", "HOSTOUTPOWER4",
};
// clang-format on

static_assert(std::size(kMap) == 166, "the module's map has lost or gained a register");
// The 94 keys are 5 for the device, 24 for four analog inputs at six each, 8 for the discrete
// inputs and counters, 48 for four outputs at twelve each and 9 for the values set over the
// network. The count catches a dropped key, which the key check below cannot, since a shorter list
// still names registers that exist. BrensaMapChecks.cpp states both counts again, so a change of
// size is made there too.
static_assert(std::size(kParamNames) == 94, "the module's parameter list has lost or gained a key");
// Ascending order concerns the Modbus column: FILTERS has Kelvo index 40 between rows with 54 and
// 56, so the Kelvo column could not pass. A new row therefore goes at the place of its Modbus
// number, whatever its Kelvo index.
static_assert(mapcheck::holdingInChannel0(kMap, "DEVICEID") && mapcheck::ascending(kMap),
              "the module's map strays from its plan");
// The type decides how far a register reaches: rtULONG and rtFLOAT take two Modbus registers, the
// other numeric types one. Changing OUTANFUNC1 at 91 from rtUINT to rtFLOAT would make it run over
// 92, where P01 starts, and stop the build here. Gaps pass, such as 37 to 42 after STARTDELAY. The
// blocks of the outputs are 23 registers apart, as OUTTYPE1 at 87 and OUTTYPE2 at 110 show.
static_assert(mapcheck::laidOut(kMap), "two registers of the module overlap");
// A misspelt name in kParamNames stops the build here instead of failing when a file is read or
// written. In the output parameters the last digit is the output and the one before it the
// parameter: P41 is parameter 4 of output 1 and P14 is parameter 1 of output 4. Swapping the two
// passes this check, as both keys exist.
static_assert(mapcheck::keyed(kMap, kIdNames, kParamNames),
              "a key list of the module names a register it does not have, or two registers share a key");

} // namespace map

} // namespace brensa
