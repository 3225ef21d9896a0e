/*
 * Gives each register its address, type and bank, and says which model has it. Rows made by
 * input() and holding() form kMap, cut() turns that into one table per model, and the parameter
 * lists choose by name what a configuration file holds. The key text is the link between all of
 * these and the pages and dialogs, which ask for registers by the same strings, some of them
 * composed, as COUNTER with an input's number. Renaming a key therefore means changing the map,
 * the lists and the controls together. The tables are compile-time constants and hold no state.
 */
#pragma once
// The register maps of the single-channel modules Brensa-440 (the PID
// regulator with heat-up and hold) and Brensa-441 (the plain I/O module).
// They share one map, a key sitting at the same place with the same type in
// both models that have it, so the map carries a membership column and each
// model's table is cut from it at compile time. Every register is a Modbus
// one with no Kelvo address: the modules speak Modbus only.

#include "core/nodes/MapChecks.h"

#include <algorithm>
#include <array>

namespace brensa44x {

// Membership bits of the map's rows, one per model.
enum TModuleModel : quint8 {
    // Each model takes a bit of its own, so that one row can name several models. SETPOINT carries
    // just this bit, value 1, and so stays out of the Brensa-441's table.
    mb440 = 1 << 0,
    // Value 2. FREQ1 and the counters carry it alone and are absent from the Brensa-440's table. A
    // further model would take the next free bit, 4, and not 3, which already means both.
    mb441 = 1 << 1,
    // 1 | 2 = 3, so a row marked with it passes the test for either model. It marks what the two
    // have in common, such as INPUTVALUE or IOUTTYPE. A register that has a different address or
    // type in the two models cannot use it and needs a row for each.
    mbBoth = mb440 | mb441,
};

inline constexpr int kWritePauseMs = 200;

namespace map {

// Makes a row of the input bank, which Modbus lets a master read but not write: measured values,
// calibration states, the error code. The banks number their registers separately, so an address
// alone does not identify one. Address 1 is INPUTVALUE in this bank and SETPOINT among the holding
// registers, and moving a row from one function to the other points its key at a different
// register.
constexpr mapcheck::MemberRow input(quint16 modbus, const char* key, TRegisterType type, int models)
{
    // The closing 4 is the Modbus function that reads input registers, and is all that sets this
    // row apart from one made by holding(). The mask arrives as an int because combining
    // enumerators gives one; the cast makes the change to unsigned explicit, which brace
    // initialisation asks for when the value is a parameter.
    return {{key, 0, 0, modbus, 0, type, 4}, static_cast<quint32>(models)};
}
// Makes a row of the holding bank, which can be read and written. The address is that of the first
// 16-bit register: rtUINT takes one, rtFLOAT and rtULONG take two, so SETPOINT at 1 is followed by
// RAMP at 3. Numbered families mostly keep a fixed step. Comparator n starts at 51 + 12 * (n - 1),
// which puts COMPHH3 at 75. The Brensa-440's discrete outputs break theirs: outputs 1 to 4 run
// from 100 in steps of three, but output 5 is at 150, since 112 belongs to INPUTERRTIME. Look
// these up by key instead of computing them.
constexpr mapcheck::MemberRow holding(quint16 modbus, const char* key, TRegisterType type, int models)
{
    // The closing 3 is the Modbus function that reads holding registers. The address goes in as
    // written in the map, with no offset added, so the numbers there count from 0: REGULATIONMODE
    // is at 0.
    return {{key, 0, 0, modbus, 0, type, 3}, static_cast<quint32>(models)};
}

// Register | key | type | models, each bank in the modules' own order.
// clang-format off
inline constexpr mapcheck::MemberRow kMap[] = {
    input(0, "KELVOID", rtUBYTE, mbBoth),
    input(1, "INPUTVALUE", rtFLOAT, mbBoth),
    input(3, "INPUTOHM", rtFLOAT, mbBoth),
    input(5, "INPUTMV", rtFLOAT, mbBoth),
    input(7, "INPUTMA", rtFLOAT, mbBoth),
    input(9, "IOUT", rtFLOAT, mbBoth),
    input(11, "CJCT", rtFLOAT, mbBoth),
    input(13, "ADCCODE", rtUINT, mbBoth),
    input(14, "DINPUTS", rtUINT, mbBoth),
    input(15, "CALSTATE50MV", rtUINT, mbBoth),
    input(16, "CALSTATE1000MV", rtUINT, mbBoth),
    input(17, "CALSTATEI20MA", rtUINT, mbBoth),
    input(18, "CALSTATE500OHM", rtUINT, mbBoth),
    input(19, "CALSTATEO20MA", rtUINT, mbBoth),
    input(20, "CALSTATECJC", rtUINT, mbBoth),
    input(21, "ACTIVETIMER", rtUINT, mb440),
    input(22, "IOUTNORM", rtFLOAT, mbBoth),
    input(24, "CURRENTSP", rtFLOAT, mb440),
    input(26, "ACTIVESP", rtFLOAT, mb440),
    input(28, "CURRENTDEVIATION", rtFLOAT, mb440),
    input(31, "MVERSION", rtUINT, mbBoth),
    input(47, "ACTIVETIMERS", rtFLOAT, mb440),
    input(49, "ERRORCODE", rtUINT, mbBoth),
    input(50, "FREQ1", rtFLOAT, mb441),
    input(52, "FREQ2", rtFLOAT, mb441),
    input(54, "FREQ3", rtFLOAT, mb441),
    input(56, "FREQ4", rtFLOAT, mb441),
    // The regulator.
    holding(0, "REGULATIONMODE", rtUINT, mb440),
    holding(1, "SETPOINT", rtFLOAT, mb440),
    holding(3, "RAMP", rtFLOAT, mb440),
    holding(5, "PBAND", rtFLOAT, mb440),
    holding(7, "INTCOEFF", rtUINT, mb440),
    holding(8, "DIFFCOEFF", rtUINT, mb440),
    holding(9, "PIDREVERSE", rtUINT, mb440),
    holding(10, "PRESETPOINT", rtFLOAT, mb440),
    holding(12, "PRERAMP", rtFLOAT, mb440),
    holding(14, "HISTERESIS", rtFLOAT, mb440),
    holding(16, "PWMPERIOD", rtUINT, mb440),
    holding(17, "POWERRAMP", rtUINT, mb440),
    holding(18, "POWERMAX", rtUINT, mb440),
    holding(19, "POWERMIN", rtUINT, mb440),
    holding(20, "POWERALARM", rtUINT, mb440),
    holding(21, "POWERPAUSEMODE", rtUINT, mb440),
    holding(22, "POWERPAUSEVALUE", rtINT, mb440),
    holding(23, "TUNINGCORRECTION", rtFLOAT, mb440),
    // The input and the discrete inputs' active levels.
    holding(25, "INPUTTYPE", rtUINT, mbBoth),
    holding(27, "SCALEBEGIN", rtFLOAT, mbBoth),
    holding(29, "SCALEEND", rtFLOAT, mbBoth),
    holding(31, "SQRTENABLE", rtUINT, mbBoth),
    holding(32, "FILTER", rtUINT, mbBoth),
    holding(33, "CORRECTIONVALUE", rtFLOAT, mbBoth),
    holding(35, "DINPUTSTARTACTIVESTATE", rtUINT, mbBoth),
    holding(36, "DINPUTPAUSEACTIVESTATE", rtUINT, mbBoth),
    holding(37, "DINPUTTIMERACTIVESTATE", rtUINT, mbBoth),
    holding(38, "DINPUTPRESETACTIVESTATE", rtUINT, mbBoth),
    // The current output.
    holding(39, "IOUTFUNC", rtUINT, mb440),
    holding(40, "IOUTTYPE", rtUINT, mbBoth),
    holding(41, "IOUTERRSTATE", rtUINT, mbBoth),
    // The timers.
    holding(42, "STARTTIMER", rtUINT, mb440),
    holding(43, "DELAYTIMER", rtUINT, mb440),
    holding(44, "READYTIMER", rtUINT, mb440),
    holding(45, "DELAYTIMERSTARTMODE", rtUINT, mb440),
    holding(46, "DELAYTIMERSTARTVALUE", rtFLOAT, mb440),
    holding(48, "AFTERDELAYTIMER", rtUINT, mb440),
    holding(49, "DELAYTIMERPAUSEMODE", rtUINT, mb440),
    holding(50, "READYTIMERSTARTMODE", rtUINT, mb440),
    // The comparators, twelve registers each.
    holding(51, "COMPHH1", rtFLOAT, mb440),
    holding(53, "COMPH1", rtFLOAT, mb440),
    holding(55, "COMPPREHH1", rtFLOAT, mb440),
    holding(57, "COMPPREH1", rtFLOAT, mb440),
    holding(59, "COMPFUNC1", rtUINT, mb440),
    holding(60, "DELAYEDALARM1", rtUINT, mb440),
    holding(61, "COMPONDELAY1", rtUINT, mb440),
    holding(62, "COMPOFFDELAY1", rtUINT, mb440),
    holding(63, "COMPHH2", rtFLOAT, mb440),
    holding(65, "COMPH2", rtFLOAT, mb440),
    holding(67, "COMPPREHH2", rtFLOAT, mb440),
    holding(69, "COMPPREH2", rtFLOAT, mb440),
    holding(71, "COMPFUNC2", rtUINT, mb440),
    holding(72, "DELAYEDALARM2", rtUINT, mb440),
    holding(73, "COMPONDELAY2", rtUINT, mb440),
    holding(74, "COMPOFFDELAY2", rtUINT, mb440),
    holding(75, "COMPHH3", rtFLOAT, mb440),
    holding(77, "COMPH3", rtFLOAT, mb440),
    holding(79, "COMPPREHH3", rtFLOAT, mb440),
    holding(81, "COMPPREH3", rtFLOAT, mb440),
    holding(83, "COMPFUNC3", rtUINT, mb440),
    holding(84, "DELAYEDALARM3", rtUINT, mb440),
    holding(85, "COMPONDELAY3", rtUINT, mb440),
    holding(86, "COMPOFFDELAY3", rtUINT, mb440),
    holding(87, "COMPHH4", rtFLOAT, mb440),
    holding(89, "COMPH4", rtFLOAT, mb440),
    holding(91, "COMPPREHH4", rtFLOAT, mb440),
    holding(93, "COMPPREH4", rtFLOAT, mb440),
    holding(95, "COMPFUNC4", rtUINT, mb440),
    holding(96, "DELAYEDALARM4", rtUINT, mb440),
    holding(97, "COMPONDELAY4", rtUINT, mb440),
    holding(98, "COMPOFFDELAY4", rtUINT, mb440),
    // The discrete outputs.
    holding(99, "DOUTPUTS", rtUINT, mbBoth),
    holding(100, "DOUTFUNC1", rtUINT, mb440),
    holding(101, "DOUTINV1", rtUINT, mb440),
    holding(102, "DOUTERRSTATE1", rtUINT, mb440),
    holding(103, "DOUTFUNC2", rtUINT, mb440),
    holding(104, "DOUTINV2", rtUINT, mb440),
    holding(105, "DOUTERRSTATE2", rtUINT, mb440),
    holding(106, "DOUTFUNC3", rtUINT, mb440),
    holding(107, "DOUTINV3", rtUINT, mb440),
    holding(108, "DOUTERRSTATE3", rtUINT, mb440),
    holding(109, "DOUTFUNC4", rtUINT, mb440),
    holding(110, "DOUTINV4", rtUINT, mb440),
    holding(111, "DOUTERRSTATE4", rtUINT, mb440),
    // The functional alarm and the logger.
    holding(112, "INPUTERRTIME", rtUINT, mbBoth),
    holding(113, "STARTBLOCKTIME", rtUINT, mbBoth),
    holding(114, "LOOPDIAGMODE", rtUINT, mb440),
    holding(115, "LOOPDIAGTIME", rtUINT, mb440),
    holding(116, "LOOPDIAGRANGE", rtFLOAT, mb440),
    holding(118, "LOGGERMAX", rtFLOAT, mbBoth),
    holding(120, "LOGGERMIN", rtFLOAT, mbBoth),
    holding(122, "DAYSONLINE", rtUINT, mbBoth),
    // The interface.
    holding(123, "DEVICEADDRESS", rtUINT, mbBoth),
    holding(124, "DEVICEBAUDRATE", rtUINT, mbBoth),
    holding(125, "DEVICEPARITY", rtUINT, mbBoth),
    // Work mode, virtual inputs, output power.
    holding(137, "WORKMODE", rtUINT, mb440),
    holding(138, "VIRTUALINPUTS", rtUINT, mbBoth),
    holding(139, "POWEROUT", rtFLOAT, mb440),
    // Service.
    holding(142, "ENABLECJC", rtUINT, mbBoth),
    holding(143, "CALVALUE", rtFLOAT, mbBoth),
    holding(145, "CALENABLE", rtUINT, mbBoth),
    holding(146, "CALCOMMAND", rtUINT, mbBoth),
    holding(148, "IOUTHOST", rtFLOAT, mbBoth),
    holding(150, "DOUTFUNC5", rtUINT, mb440),
    holding(151, "DOUTINV5", rtUINT, mb440),
    holding(152, "DOUTERRSTATE5", rtUINT, mb440),
    holding(153, "DOUTFUNC6", rtUINT, mb440),
    holding(154, "DOUTINV6", rtUINT, mb440),
    holding(155, "DOUTERRSTATE6", rtUINT, mb440),
    // The Brensa-441's discrete inputs with their counters.
    holding(156, "FUNCTIONDI1", rtUINT, mb441),
    holding(157, "FUNCTIONDI2", rtUINT, mb441),
    holding(158, "FUNCTIONDI3", rtUINT, mb441),
    holding(159, "FUNCTIONDI4", rtUINT, mb441),
    holding(160, "COUNTERSENABLE", rtUINT, mb441),
    holding(161, "FILTERS", rtUINT, mb441),
    holding(162, "COUNTERSDIRECTION", rtUINT, mb441),
    holding(164, "OVERFLOW", rtUINT, mb441),
    holding(165, "BORROW", rtUINT, mb441),
    holding(166, "COUNTER1", rtULONG, mb441),
    holding(168, "COUNTER2", rtULONG, mb441),
    holding(170, "COUNTER3", rtULONG, mb441),
    holding(172, "COUNTER4", rtULONG, mb441),
    holding(174, "FDI", rtUINT, mb441),
    // The Brensa-441's discrete outputs.
    holding(175, "OUTDIGFUNC1", rtUINT, mb441),
    holding(176, "OUTDIGFUNC2", rtUINT, mb441),
    holding(177, "OUTDIGFUNC3", rtUINT, mb441),
    holding(178, "OUTDIGFUNC4", rtUINT, mb441),
    holding(179, "OUTDIGFUNC5", rtUINT, mb441),
    holding(180, "OUTDIGFUNC6", rtUINT, mb441),
    holding(181, "SRTIME1", rtULONG, mb441),
    holding(183, "SRTIME2", rtULONG, mb441),
    holding(185, "SRTIME3", rtULONG, mb441),
    holding(187, "SRTIME4", rtULONG, mb441),
    holding(189, "SRTIME5", rtULONG, mb441),
    holding(191, "SRTIME6", rtULONG, mb441),
    holding(193, "TPWM1", rtULONG, mb441),
    holding(195, "OUTPOWER1", rtFLOAT, mb441),
    holding(197, "TPWM2", rtULONG, mb441),
    holding(199, "OUTPOWER2", rtFLOAT, mb441),
    holding(201, "TPWM3", rtULONG, mb441),
    holding(203, "OUTPOWER3", rtFLOAT, mb441),
    holding(205, "TPWM4", rtULONG, mb441),
    holding(207, "OUTPOWER4", rtFLOAT, mb441),
    holding(209, "TPWM5", rtULONG, mb441),
    holding(211, "OUTPOWER5", rtFLOAT, mb441),
    holding(213, "TPWM6", rtULONG, mb441),
    holding(215, "OUTPOWER6", rtFLOAT, mb441),
    holding(217, "SETDEFAULTS", rtUINT, mbBoth),
};
// clang-format on

// What identifies a module in a configuration file: its type code, which
// keeps one model's file out of the other.
inline constexpr const char* kIdNames[] = {"KELVOID"};

// What a configuration file carries, in the order read and written:
// neither the interface, nor the live values, the service registers, the
// outputs' states, the virtual inputs, the logger or the counters.
// clang-format off
inline constexpr const char* kBrensa440Params[] = {
    "IOUTHOST", "INPUTTYPE", "SCALEBEGIN", "SCALEEND", "SQRTENABLE", "FILTER", "CORRECTIONVALUE",
    "DINPUTSTARTACTIVESTATE", "DINPUTPAUSEACTIVESTATE", "DINPUTTIMERACTIVESTATE", "DINPUTPRESETACTIVESTATE",
    "REGULATIONMODE", "SETPOINT", "RAMP", "PBAND", "INTCOEFF", "DIFFCOEFF", "PIDREVERSE", "PRESETPOINT", "PRERAMP",
    "HISTERESIS", "PWMPERIOD", "POWERRAMP", "POWERMAX", "POWERMIN", "POWERALARM", "POWERPAUSEMODE",
    "POWERPAUSEVALUE", "TUNINGCORRECTION", "POWEROUT", "WORKMODE", "STARTTIMER", "DELAYTIMER", "READYTIMER",
    "DELAYTIMERSTARTMODE", "DELAYTIMERSTARTVALUE", "AFTERDELAYTIMER", "DELAYTIMERPAUSEMODE", "READYTIMERSTARTMODE",
    "COMPHH1", "COMPH1", "COMPPREHH1", "COMPPREH1", "COMPFUNC1", "DELAYEDALARM1", "COMPONDELAY1", "COMPOFFDELAY1",
    "COMPHH2", "COMPH2", "COMPPREHH2", "COMPPREH2", "COMPFUNC2", "DELAYEDALARM2", "COMPONDELAY2", "COMPOFFDELAY2",
    "COMPHH3", "COMPH3", "COMPPREHH3", "COMPPREH3", "COMPFUNC3", "DELAYEDALARM3", "COMPONDELAY3", "COMPOFFDELAY3",
    "COMPHH4", "COMPH4", "COMPPREHH4", "COMPPREH4", "COMPFUNC4", "DELAYEDALARM4", "COMPONDELAY4", "COMPOFFDELAY4",
    "IOUTFUNC", "IOUTTYPE", "IOUTERRSTATE", "DOUTFUNC1", "DOUTINV1", "DOUTERRSTATE1", "DOUTFUNC2", "DOUTINV2",
    "DOUTERRSTATE2", "DOUTFUNC3", "DOUTINV3", "DOUTERRSTATE3", "DOUTFUNC4", "DOUTINV4", "DOUTERRSTATE4",
    "DOUTFUNC5", "DOUTINV5", "DOUTERRSTATE5", "DOUTFUNC6", "DOUTINV6", "DOUTERRSTATE6", "INPUTERRTIME",
    "STARTBLOCKTIME", "LOOPDIAGMODE", "LOOPDIAGTIME", "LOOPDIAGRANGE",
};
// The first eleven keys are the same as in the Brensa-440's list; the regulator, timers and
// comparators give way to the counters' settings and the output families. The order is not that of
// the addresses: IOUTHOST leads although it sits at 148, and the six TPWM keys precede the six
// OUTPOWER ones, which alternate with them in the map. A key listed here needs a row in the map
// marked mb441 or mbBoth, spelled the same. Live words such as COUNTER1, OVERFLOW and BORROW stay
// out, so loading a file does not preset a counter or clear a flag.
inline constexpr const char* kBrensa441Params[] = {
    "IOUTHOST", "INPUTTYPE", "SCALEBEGIN", "SCALEEND", "SQRTENABLE", "FILTER", "CORRECTIONVALUE",
    "DINPUTSTARTACTIVESTATE", "DINPUTPAUSEACTIVESTATE", "DINPUTTIMERACTIVESTATE", "DINPUTPRESETACTIVESTATE",
    "FUNCTIONDI1", "FUNCTIONDI2", "FUNCTIONDI3", "FUNCTIONDI4", "COUNTERSENABLE", "FILTERS", "COUNTERSDIRECTION",
    "IOUTTYPE", "IOUTERRSTATE", "OUTDIGFUNC1", "OUTDIGFUNC2", "OUTDIGFUNC3", "OUTDIGFUNC4", "OUTDIGFUNC5",
    "OUTDIGFUNC6", "SRTIME1", "SRTIME2", "SRTIME3", "SRTIME4", "SRTIME5", "SRTIME6", "TPWM1", "TPWM2", "TPWM3",
    "TPWM4", "TPWM5", "TPWM6", "OUTPOWER1", "OUTPOWER2", "OUTPOWER3", "OUTPOWER4", "OUTPOWER5", "OUTPOWER6",
    "INPUTERRTIME", "STARTBLOCKTIME",
};
// clang-format on

// Each model's table, cut from the shared map.
inline constexpr auto kBrensa440 = mapcheck::cut<mb440, kMap>();
// Takes the rows whose mask has bit 2 set, that is the values 2 and 3: INPUTVALUE and FREQ1 are
// in, SETPOINT is not. The map can be a template argument because it is a constant with static
// storage. Keep the map:: qualifier where this is used, as Brensa44XDialogs.h declares another
// kBrensa441 one namespace up, holding the names of the dialogs.
inline constexpr auto kBrensa441 = mapcheck::cut<mb441, kMap>();

} // namespace map

} // namespace brensa44x
