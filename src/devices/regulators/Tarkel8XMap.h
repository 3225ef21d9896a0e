/*
 * Turns a hand-written table of Modbus registers into the constant array of register definitions
 * that other code works from, all at compile time and with no state that changes. The rows are the
 * source: defs() copies them one for one into kMap. The name lists then pick entries out of that
 * map by key, for identifying an instrument and for filling a configuration file. The block tables
 * and the gap list state the same layout a second time, so that the static assertions in
 * Tarkel8XMapChecks.cpp can hold the rows against them. A changed row therefore usually needs a
 * matching change there.
 */
#pragma once
// The register map of the Tarkel-80 two-loop regulators: one map for both
// output variants. Every register is a holding register with no Kelvo
// address, so the instrument speaks Modbus only. Its blocks repeat: four
// inputs from 43 every 12 registers, four PID loops from 91 every 31 (the
// correction factor in loops 1 and 2 alone), four normalising converters
// from 215 every 8, four comparators from 247 every 13 and five outputs
// from 306 every 9.

#include "core/nodes/MapChecks.h"
#include "devices/regulators/RegulatorsMap.h"

#include <array>

namespace tarkel80 {

// A Tarkel-80 waits after a write as every regulator does.
inline constexpr int kWritePauseMs = regulators::kRegulatorWritePauseMs;

namespace map {

// The rows are written as the Tarkel-70's are.
using regulators::map::row;
using regulators::map::Row;

// Modbus register | key | type | string size, in the instrument's order.
// clang-format off
inline constexpr Row kRows[] = {
    row(  0, "DEVICEID", rtUBYTE),
    row(  1, "DEVICECODE", rtUBYTE),
    row(  2, "FIRMWARE", rtASCIIZ, 6),
    row(  7, "CONFIGPASS", rtUBYTE),
    row(  8, "OPERPASS", rtUBYTE),
    row(  9, "DEVICEFUNCTION", rtUINT),
    row( 11, "INDICATIONCYCLE", rtUBYTE),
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
    row( 36, "STARTDELAY", rtUBYTE),
    row( 43, "INPUTFUNC1", rtUINT),
    row( 44, "SENSORTYPE1", rtUBYTE),
    row( 45, "FILTER1", rtUBYTE),
    row( 46, "DECIMALPOINT1", rtUBYTE),
    row( 47, "LBT1", rtFLOAT),
    row( 49, "HBT1", rtFLOAT),
    row( 53, "SHIFT1", rtFLOAT),
    row( 55, "INPUTFUNC2", rtUINT),
    row( 56, "SENSORTYPE2", rtUBYTE),
    row( 57, "FILTER2", rtUBYTE),
    row( 58, "DECIMALPOINT2", rtUBYTE),
    row( 59, "LBT2", rtFLOAT),
    row( 61, "HBT2", rtFLOAT),
    row( 65, "SHIFT2", rtFLOAT),
    row( 67, "INPUTFUNC3", rtUINT),
    row( 68, "SENSORTYPE3", rtUBYTE),
    row( 69, "FILTER3", rtUBYTE),
    row( 70, "DECIMALPOINT3", rtUBYTE),
    row( 71, "LBT3", rtFLOAT),
    row( 73, "HBT3", rtFLOAT),
    row( 77, "SHIFT3", rtFLOAT),
    row( 79, "INPUTFUNC4", rtUINT),
    row( 80, "SENSORTYPE4", rtUBYTE),
    row( 81, "FILTER4", rtUBYTE),
    row( 82, "DECIMALPOINT4", rtUBYTE),
    row( 83, "LBT4", rtFLOAT),
    row( 85, "HBT4", rtFLOAT),
    row( 89, "SHIFT4", rtFLOAT),
    row( 91, "PIDINPUT1", rtUBYTE),
    row( 92, "WORKMODE1", rtUBYTE),
    row( 93, "SETPOINT1", rtFLOAT),
    row( 95, "CURSETPOINT1", rtFLOAT),
    row( 97, "RAMP1", rtFLOAT),
    row( 99, "PBAND1", rtFLOAT),
    row(101, "CORRFACTOR1", rtFLOAT),
    row(103, "INTCOEFF1", rtUINT),
    row(105, "DIFFCOEFF1", rtUINT),
    row(106, "VISSELECT1", rtUINT),
    row(107, "PIDREVERSE1", rtUBYTE),
    row(108, "PWMPERIOD1", rtUINT),
    row(109, "POWERMAX1", rtFLOAT),
    row(111, "POWERMIN1", rtFLOAT),
    row(113, "POWERALARM1", rtFLOAT),
    row(115, "TUNINGCORRECTION1", rtFLOAT),
    row(117, "PIDSPHH1", rtFLOAT),
    row(119, "PIDSPH1", rtFLOAT),
    row(121, "PIDATTRIB1", rtUINT),
    row(122, "PIDINPUT2", rtUBYTE),
    row(123, "WORKMODE2", rtUBYTE),
    row(124, "SETPOINT2", rtFLOAT),
    row(126, "CURSETPOINT2", rtFLOAT),
    row(128, "RAMP2", rtFLOAT),
    row(130, "PBAND2", rtFLOAT),
    row(132, "CORRFACTOR2", rtFLOAT),
    row(134, "INTCOEFF2", rtUINT),
    row(136, "DIFFCOEFF2", rtUINT),
    row(137, "VISSELECT2", rtUINT),
    row(138, "PIDREVERSE2", rtUBYTE),
    row(139, "PWMPERIOD2", rtUINT),
    row(140, "POWERMAX2", rtFLOAT),
    row(142, "POWERMIN2", rtFLOAT),
    row(144, "POWERALARM2", rtFLOAT),
    row(146, "TUNINGCORRECTION2", rtFLOAT),
    row(148, "PIDSPHH2", rtFLOAT),
    row(150, "PIDSPH2", rtFLOAT),
    row(152, "PIDATTRIB2", rtUINT),
    row(153, "PIDINPUT3", rtUBYTE),
    row(154, "WORKMODE3", rtUBYTE),
    row(155, "SETPOINT3", rtFLOAT),
    row(157, "CURSETPOINT3", rtFLOAT),
    row(159, "RAMP3", rtFLOAT),
    row(161, "PBAND3", rtFLOAT),
    row(165, "INTCOEFF3", rtUINT),
    row(167, "DIFFCOEFF3", rtUINT),
    row(168, "VISSELECT3", rtUINT),
    row(169, "PIDREVERSE3", rtUBYTE),
    row(170, "PWMPERIOD3", rtUINT),
    row(171, "POWERMAX3", rtFLOAT),
    row(173, "POWERMIN3", rtFLOAT),
    row(175, "POWERALARM3", rtFLOAT),
    row(177, "TUNINGCORRECTION3", rtFLOAT),
    row(179, "PIDSPHH3", rtFLOAT),
    row(181, "PIDSPH3", rtFLOAT),
    row(183, "PIDATTRIB3", rtUINT),
    row(184, "PIDINPUT4", rtUBYTE),
    row(185, "WORKMODE4", rtUBYTE),
    row(186, "SETPOINT4", rtFLOAT),
    row(188, "CURSETPOINT4", rtFLOAT),
    row(190, "RAMP4", rtFLOAT),
    row(192, "PBAND4", rtFLOAT),
    row(196, "INTCOEFF4", rtUINT),
    row(198, "DIFFCOEFF4", rtUINT),
    row(199, "VISSELECT4", rtUINT),
    row(200, "PIDREVERSE4", rtUBYTE),
    row(201, "PWMPERIOD4", rtUINT),
    row(202, "POWERMAX4", rtFLOAT),
    row(204, "POWERMIN4", rtFLOAT),
    row(206, "POWERALARM4", rtFLOAT),
    row(208, "TUNINGCORRECTION4", rtFLOAT),
    row(210, "PIDSPHH4", rtFLOAT),
    row(212, "PIDSPH4", rtFLOAT),
    row(214, "PIDATTRIB4", rtUINT),
    row(215, "CONVINPUT1", rtUBYTE),
    row(216, "CONVREVERSE1", rtUBYTE),
    row(217, "CONVSPHH1", rtFLOAT),
    row(219, "CONVSPH1", rtFLOAT),
    row(221, "CONVALARM1", rtFLOAT),
    row(223, "CONVINPUT2", rtUBYTE),
    row(224, "CONVREVERSE2", rtUBYTE),
    row(225, "CONVSPHH2", rtFLOAT),
    row(227, "CONVSPH2", rtFLOAT),
    row(229, "CONVALARM2", rtFLOAT),
    row(231, "CONVINPUT3", rtUBYTE),
    row(232, "CONVREVERSE3", rtUBYTE),
    row(233, "CONVSPHH3", rtFLOAT),
    row(235, "CONVSPH3", rtFLOAT),
    row(237, "CONVALARM3", rtFLOAT),
    row(239, "CONVINPUT4", rtUBYTE),
    row(240, "CONVREVERSE4", rtUBYTE),
    row(241, "CONVSPHH4", rtFLOAT),
    row(243, "CONVSPH4", rtFLOAT),
    row(245, "CONVALARM4", rtFLOAT),
    row(247, "COMPINPUT1", rtUBYTE),
    row(248, "COMPFUNC1", rtUBYTE),
    row(249, "COMPSPHH1", rtFLOAT),
    row(251, "COMPSPH1", rtFLOAT),
    row(253, "COMPDELAYON1", rtULONG),
    row(255, "COMPDELAYOFF1", rtULONG),
    row(257, "COMPATTRIB1", rtUINT),
    row(260, "COMPINPUT2", rtUBYTE),
    row(261, "COMPFUNC2", rtUBYTE),
    row(262, "COMPSPHH2", rtFLOAT),
    row(264, "COMPSPH2", rtFLOAT),
    row(266, "COMPDELAYON2", rtULONG),
    row(268, "COMPDELAYOFF2", rtULONG),
    row(270, "COMPATTRIB2", rtUINT),
    row(273, "COMPINPUT3", rtUBYTE),
    row(274, "COMPFUNC3", rtUBYTE),
    row(275, "COMPSPHH3", rtFLOAT),
    row(277, "COMPSPH3", rtFLOAT),
    row(279, "COMPDELAYON3", rtULONG),
    row(281, "COMPDELAYOFF3", rtULONG),
    row(283, "COMPATTRIB3", rtUINT),
    row(286, "COMPINPUT4", rtUBYTE),
    row(287, "COMPFUNC4", rtUBYTE),
    row(288, "COMPSPHH4", rtFLOAT),
    row(290, "COMPSPH4", rtFLOAT),
    row(292, "COMPDELAYON4", rtULONG),
    row(294, "COMPDELAYOFF4", rtULONG),
    row(296, "COMPATTRIB4", rtUINT),
    row(300, "ALARMMASK", rtULONG),
    row(302, "ALARMDELAY", rtULONG),
    row(304, "ALARMATTRIB", rtUINT),
    row(306, "OUTTYPE1", rtUBYTE),
    row(307, "OUTINPUT1", rtUBYTE),
    row(308, "HOSTPOWER1", rtFLOAT),
    row(310, "HOSTDOUTFUNC1", rtUBYTE),
    row(311, "HOSTDOUTDELAY1", rtULONG),
    row(313, "HOSTDOUTPWM1", rtULONG),
    row(315, "OUTTYPE2", rtUBYTE),
    row(316, "OUTINPUT2", rtUBYTE),
    row(317, "HOSTPOWER2", rtFLOAT),
    row(319, "HOSTDOUTFUNC2", rtUBYTE),
    row(320, "HOSTDOUTDELAY2", rtULONG),
    row(322, "HOSTDOUTPWM2", rtULONG),
    row(324, "OUTTYPE3", rtUBYTE),
    row(325, "OUTINPUT3", rtUBYTE),
    row(326, "HOSTPOWER3", rtFLOAT),
    row(328, "HOSTDOUTFUNC3", rtUBYTE),
    row(329, "HOSTDOUTDELAY3", rtULONG),
    row(331, "HOSTDOUTPWM3", rtULONG),
    row(333, "OUTTYPE4", rtUBYTE),
    row(334, "OUTINPUT4", rtUBYTE),
    row(335, "HOSTPOWER4", rtFLOAT),
    row(337, "HOSTDOUTFUNC4", rtUBYTE),
    row(338, "HOSTDOUTDELAY4", rtULONG),
    row(340, "HOSTDOUTPWM4", rtULONG),
    row(342, "OUTTYPE5", rtUBYTE),
    row(343, "OUTINPUT5", rtUBYTE),
    row(344, "HOSTPOWER5", rtFLOAT),
    row(346, "HOSTDOUTFUNC5", rtUBYTE),
    row(347, "HOSTDOUTDELAY5", rtULONG),
    row(349, "HOSTDOUTPWM5", rtULONG),
    row(351, "OPERATINGTIME", rtULONG),
    row(353, "DEVICEDIAG", rtULONG),
    row(355, "INPUTDIAG", rtULONG),
    row(357, "INPUTVALUEPH1", rtFLOAT),
    row(359, "INPUTVALUEPH2", rtFLOAT),
    row(361, "INPUTVALUEPH3", rtFLOAT),
    row(363, "INPUTVALUEPH4", rtFLOAT),
    row(365, "INPUTFUNCVALUE1", rtFLOAT),
    row(367, "INPUTFUNCVALUE2", rtFLOAT),
    row(369, "INPUTFUNCVALUE3", rtFLOAT),
    row(371, "INPUTFUNCVALUE4", rtFLOAT),
    row(373, "INPUTVALUE1", rtFLOAT),
    row(375, "INPUTVALUE2", rtFLOAT),
    row(377, "INPUTVALUE3", rtFLOAT),
    row(379, "INPUTVALUE4", rtFLOAT),
    row(381, "VISVALUE1", rtFLOAT),
    row(383, "VISVALUE2", rtFLOAT),
    row(385, "VISVALUE3", rtFLOAT),
    row(387, "VISVALUE4", rtFLOAT),
    row(389, "DOUTS", rtULONG),
    row(392, "HOSTDOUTS", rtULONG),
    row(394, "OUTVALUE1", rtFLOAT),
    row(396, "OUTVALUE2", rtFLOAT),
    row(398, "OUTVALUE3", rtFLOAT),
    row(400, "OUTVALUE4", rtFLOAT),
    row(402, "PIDPOWER1", rtFLOAT),
    row(404, "PIDPOWER2", rtFLOAT),
    row(406, "PIDPOWER3", rtFLOAT),
    row(408, "PIDPOWER4", rtFLOAT),
    row(410, "VERIFYCRC", rtUINT),
    row(411, "CJCTEMPERATURE", rtFLOAT),
    row(413, "CJCDIODE", rtFLOAT),
    row(415, "CJCTEMPERATURECALIBRATION", rtFLOAT),
    row(417, "CJCDIODECALIBRATION", rtFLOAT),
    row(419, "SELECTADCCHANNEL", rtUBYTE),
    row(420, "ADC0OFFSET50MV", rtINT),
    row(421, "ADC0OFFSET1V", rtINT),
    row(422, "ADC0OFFSET5MA", rtINT),
    row(423, "ADC0OFFSET20MA", rtINT),
    row(424, "ADCGAIN50MV", rtFLOAT),
    row(426, "ADCGAIN1V", rtFLOAT),
    row(428, "ADCGAIN5MA", rtFLOAT),
    row(430, "ADCGAIN20MA", rtFLOAT),
    row(432, "ADCGAIN100OHM", rtFLOAT),
    row(434, "ADCGAIN250OHM", rtFLOAT),
    row(436, "ADCGAIN500OHM", rtFLOAT),
    row(438, "ADCGAIN1200OHM", rtFLOAT),
    row(440, "ADCGAIN2400OHM", rtFLOAT),
    row(442, "ADCGAIN4800OHM", rtFLOAT),
    row(444, "IEX", rtFLOAT),
    row(446, "SELECTDACCHANNEL", rtUBYTE),
    row(447, "DAC4MASAMPLE", rtUINT),
    row(448, "DAC20MASAMPLE", rtUINT),
    row(449, "LOCKINTERFACE", rtUBYTE),
    row(450, "CLBU", rtFLOAT),
    row(452, "CALIBRATIONENABLE", rtULONG),
    row(454, "CALIBRATIONCOMMAND", rtUBYTE),
};
// clang-format on

constexpr std::array<RegDef, std::size(kRows)> defs()
{
    // The length comes from kRows itself, so the map cannot end up shorter or longer than the
    // table when a row is added or removed. The empty braces value-initialise the elements, which
    // gives the whole array a definite state before the loop assigns to it during constant
    // evaluation.
    std::array<RegDef, std::size(kRows)> regs{};
    // One index serves both arrays, so the map keeps the order of the rows; the ascending check on
    // kMap therefore really tests the order in which the rows are written. The initialiser is
    // positional and follows RegDef's member order, not the column order of the table: the key
    // comes first and the string size stands before the type. For example, row(26, "DEVICENAME",
    // rtASCIIZ, 14) becomes {"DEVICENAME", 0, 0, 26, 14, rtASCIIZ, 3}. The two zeros and the
    // closing 3 are the same for all entries, so a register that needed other values there could
    // not be described by a row alone.
    for (std::size_t i = 0; i < regs.size(); ++i)
        regs[i] = {kRows[i].key, 0, 0, kRows[i].modbus, kRows[i].stringSize, kRows[i].type, 3};
    // The array goes back by value, because regs exists only while the function is being
    // evaluated; kMap becomes the lasting copy.
    return regs;
}

// Being constexpr, the map is complete before the program starts, so code that runs during static
// initialisation can read it already; being inline, it is one object however many sources include
// the header. The checks fix its size at 261 entries and its last register at 454, and they count
// the entries of each type, so adding, removing or retyping a row means correcting those numbers
// too. Spacing must follow the types: a float or an unsigned long takes two registers, and a
// string one for every two characters, so the 14 characters of DEVICENAME fill 26 to 32 and the
// gap list resumes at 33.
inline constexpr std::array<RegDef, std::size(kRows)> kMap = defs();

// What identifies the instrument in a configuration file.
inline constexpr const char* kIdNames[] = {"DEVICEID", "DEVICECODE"};

// What a configuration file carries, in the order it is read and written:
// the settings of inputs 1 and 2, loops 1 and 2 (and the attributes of
// loops 3 and 4), every converter and comparator, the functional alarm and
// the outputs' sources and network settings; neither the link settings,
// the output types, nor live or service values. Both variants carry the
// same list.
// clang-format off
inline constexpr const char* kParamNames[] = {
    "CONFIGPASS", "OPERPASS", "DEVICEFUNCTION", "INDICATIONCYCLE", "OPERPARAM1_0", "OPERPARAM1_1", "OPERPARAM2_0",
    "OPERPARAM2_1", "DEVICENAME", "STARTDELAY",
    "INPUTFUNC1", "SENSORTYPE1", "FILTER1", "DECIMALPOINT1", "LBT1", "HBT1", "SHIFT1",
    "INPUTFUNC2", "SENSORTYPE2", "FILTER2", "DECIMALPOINT2", "LBT2", "HBT2", "SHIFT2",
    "PIDINPUT1", "WORKMODE1", "SETPOINT1", "RAMP1", "PBAND1", "INTCOEFF1", "DIFFCOEFF1", "VISSELECT1", "PIDREVERSE1",
    "PWMPERIOD1", "POWERMAX1", "POWERMIN1", "POWERALARM1", "TUNINGCORRECTION1", "PIDATTRIB1",
    "PIDINPUT2", "WORKMODE2", "SETPOINT2", "RAMP2", "PBAND2", "INTCOEFF2", "DIFFCOEFF2", "VISSELECT2", "PIDREVERSE2",
    "PWMPERIOD2", "POWERMAX2", "POWERMIN2", "POWERALARM2", "TUNINGCORRECTION2", "PIDATTRIB2",
    "PIDATTRIB3", "PIDATTRIB4",
    "CONVINPUT1", "CONVREVERSE1", "CONVSPHH1", "CONVSPH1", "CONVALARM1",
    "CONVINPUT2", "CONVREVERSE2", "CONVSPHH2", "CONVSPH2", "CONVALARM2",
    "CONVINPUT3", "CONVREVERSE3", "CONVSPHH3", "CONVSPH3", "CONVALARM3",
    "CONVINPUT4", "CONVREVERSE4", "CONVSPHH4", "CONVSPH4", "CONVALARM4",
    "COMPINPUT1", "COMPFUNC1", "COMPSPHH1", "COMPSPH1", "COMPDELAYON1", "COMPDELAYOFF1", "COMPATTRIB1",
    "COMPINPUT2", "COMPFUNC2", "COMPSPHH2", "COMPSPH2", "COMPDELAYON2", "COMPDELAYOFF2", "COMPATTRIB2",
    "COMPINPUT3", "COMPFUNC3", "COMPSPHH3", "COMPSPH3", "COMPDELAYON3", "COMPDELAYOFF3", "COMPATTRIB3",
    "COMPINPUT4", "COMPFUNC4", "COMPSPHH4", "COMPSPH4", "COMPDELAYON4", "COMPDELAYOFF4", "COMPATTRIB4",
    "ALARMMASK", "ALARMDELAY", "ALARMATTRIB",
    "OUTINPUT1",
    "OUTINPUT2", "HOSTDOUTFUNC2", "HOSTDOUTDELAY2", "HOSTDOUTPWM2",
    "OUTINPUT3",
    "OUTINPUT4", "HOSTDOUTFUNC4", "HOSTDOUTDELAY4", "HOSTDOUTPWM4",
    "OUTINPUT5", "HOSTDOUTFUNC5", "HOSTDOUTDELAY5", "HOSTDOUTPWM5",
    "CORRFACTOR1", "CORRFACTOR2",
};
// clang-format on

// The repeated blocks, field by field.
// clang-format off
inline constexpr mapcheck::BlockField kInputBlock[] = {
    {"INPUTFUNC", 0}, {"SENSORTYPE", 1}, {"FILTER", 2}, {"DECIMALPOINT", 3}, {"LBT", 4}, {"HBT", 6}, {"SHIFT", 10},
};
// Offsets count from the loop's first register, 91 + 31 * (n - 1) for loop n: PIDATTRIB3 lies at
// 91 + 62 + 30 = 183. Offset 10 is left out on purpose, since only loops 1 and 2 have a value
// there; in loops 3 and 4 it shows up in kGaps as 163, 164 and 194, 195. INTCOEFF takes one
// register, so offset 13 stays empty in all four loops, which gives the gaps 104, 135, 166 and
// 197. The last field sits at offset 30, so the next loop follows with no space between.
inline constexpr mapcheck::BlockField kLoopBlock[] = {
    {"PIDINPUT", 0},    {"WORKMODE", 1},    {"SETPOINT", 2},     {"CURSETPOINT", 4},       {"RAMP", 6},
    {"PBAND", 8},       {"INTCOEFF", 12},   {"DIFFCOEFF", 14},   {"VISSELECT", 15},        {"PIDREVERSE", 16},
    {"PWMPERIOD", 17},  {"POWERMAX", 18},   {"POWERMIN", 20},    {"POWERALARM", 22},       {"TUNINGCORRECTION", 24},
    {"PIDSPHH", 26},    {"PIDSPH", 28},     {"PIDATTRIB", 30},
};
// Kept apart from kLoopBlock because it is checked for loops 1 and 2 only, with the same start and
// step: 91 + 10 = 101 and 122 + 10 = 132. Moved into the loop table, which is checked for four
// loops, it would call for a CORRFACTOR3 and a CORRFACTOR4 that the map does not have, and the
// build would stop.
inline constexpr mapcheck::BlockField kCorrection[] = {{"CORRFACTOR", 10}};
// Converter n starts at 215 + 8 * (n - 1). The three floats take two registers each, so the fields
// fill the step of 8 exactly and leave no gaps: CONVALARM4 is at 215 + 24 + 6 = 245 and ends at
// 246, right before the first comparator at 247. A further field would not fit without moving
// everything behind it.
inline constexpr mapcheck::BlockField kConverterBlock[] = {
    {"CONVINPUT", 0}, {"CONVREVERSE", 1}, {"CONVSPHH", 2}, {"CONVSPH", 4}, {"CONVALARM", 6},
};
// Comparator n starts at 247 + 13 * (n - 1), so COMPATTRIB3 is at 247 + 26 + 10 = 283. The two
// delays are unsigned longs of two registers each, hence the steps from 6 to 8 to 10. The fields
// end at offset 10 while the step is 13, so two registers after each block are empty and must
// stand in kGaps: 258 and 259 after the first, 297 and 298 after the fourth. The gap at 299 lies
// beyond the last block, before ALARMMASK.
inline constexpr mapcheck::BlockField kComparatorBlock[] = {
    {"COMPINPUT", 0}, {"COMPFUNC", 1}, {"COMPSPHH", 2}, {"COMPSPH", 4}, {"COMPDELAYON", 6}, {"COMPDELAYOFF", 8},
    {"COMPATTRIB", 10},
};
// Output n starts at 306 + 9 * (n - 1), and unlike the other blocks this one is checked five times
// over. HOSTPOWER and the last two fields take two registers each, which fills the step of 9:
// HOSTDOUTPWM5 is at 306 + 36 + 7 = 349 and ends at 350, just before OPERATINGTIME. The table
// describes where registers lie, not what a configuration file holds: kParamNames leaves out
// OUTTYPE and HOSTPOWER for all five outputs, and for outputs 1 and 3 it lists OUTINPUT alone.
inline constexpr mapcheck::BlockField kOutputBlock[] = {
    {"OUTTYPE", 0}, {"OUTINPUT", 1}, {"HOSTPOWER", 2}, {"HOSTDOUTFUNC", 4}, {"HOSTDOUTDELAY", 5}, {"HOSTDOUTPWM", 7},
};
// The registers between 0 and the last one that no value occupies.
inline constexpr int kGaps[] = {
    5, 6, 10, 12, 13, 33, 34, 35, 37, 38, 39, 40, 41, 42, 51, 52, 63, 64, 75, 76, 87, 88, 104, 135, 163, 164, 166,
    194, 195, 197, 258, 259, 271, 272, 284, 285, 297, 298, 299, 305, 391,
};
// clang-format on

} // namespace map

} // namespace tarkel80
