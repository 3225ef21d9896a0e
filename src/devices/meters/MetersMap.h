/*
 * Builds constant tables that tie each register key to its Modbus address, value type and read
 * function, and lists the keys that go into configuration files. The row makers attach a model
 * mask to every row. The shared map keeps the mask so that a table can be cut for one model, while
 * the Tarkel64 rows drop it by taking only the reg part. Parameter lists refer to registers by key
 * text alone, so renaming a key in a map means renaming it in the lists too. The assertions in
 * MetersMapChecks.cpp compare the two, so build that source after any edit here.
 */
#pragma once
// The register maps of the Tarkel meters. Tarkel60, Tarkel61, Tarkel62 and
// Tarkel63C share one map, a key sitting at the same address with the same
// type in every model that has it, so the map carries a membership column
// and each model's table is cut from it at compile time. Tarkel64 has a map
// of its own. Both are Modbus only: no register has a Kelvo address.

#include "core/nodes/MapChecks.h"

#include <algorithm>
#include <array>

namespace meters {

// Membership bits of the shared map's rows, one per model.
enum TMeterModel : quint8 {
    // The bits must stay distinct powers of two, since a row's mask is the OR of its models. This
    // bit, value 1, occurs in no group mask but mmAll, so the Tarkel60 table is exactly the 39
    // rows marked mmAll.
    mm60 = 1 << 0,
    // Value 2, which is also part of mmOutput and mmNot60, so Tarkel61 gets the common rows, the
    // current output rows and the three rows that only Tarkel60 lacks.
    mm61 = 1 << 1,
    // Value 4, which is also part of mmComparator and mmNot60. It is not in mmOutput, so a row
    // such as IOUTFUNC stays out of the Tarkel62 table.
    mm62 = 1 << 2,
    // Value 8, present in every group mask below. Each row of the shared map is marked with one of
    // those groups, so the Tarkel63C table is the whole map, 66 rows.
    mm63C = 1 << 3,
    // 1 | 2 | 4 | 8 = 15. A new model's bit has to be added here as well: this mask marks the
    // common rows and is also what the membership check is given.
    mmAll = mm60 | mm61 | mm62 | mm63C,
    // 2 | 8 = 10. It marks eight rows of the shared map: two input registers, IOUT and
    // CALSTATEO22MA, and six holding registers.
    mmOutput = mm61 | mm63C,     // the current output
    // 4 | 8 = 12. It marks sixteen rows of the shared map: three input registers with states and
    // thirteen holding registers with settings.
    mmComparator = mm62 | mm63C, // the comparator, its output and inputs
    // 2 | 4 | 8 = 14, that is mmAll without mm60. Three rows carry it: STARTBLOCKTIME,
    // INPUTERRTIMER and OPERPARAM5.
    mmNot60 = mm61 | mm62 | mm63C,
};

// Every meter waits this long after a write, whether it succeeded or not.
inline constexpr int kMeterWritePauseMs = 200;

namespace map {

// Makes a row read with Modbus function 4. The address is the first word of the value, and an
// rtFLOAT takes two words, so the row after it must leave room: INPUTVALUE sits at 5 and INPUTOHM
// at 7. The models argument is an int so that it accepts both the enumerators and the plain 0 of
// the Tarkel64 rows, which would not convert to TMeterModel.
constexpr mapcheck::MemberRow input(quint16 modbus, const char* key, TRegisterType type, int models)
{
    // The initialisers are positional, so their order must follow the fields of RegDef. The zeros
    // leave the row without a Kelvo address or a string size, which MetersMapChecks.cpp asserts.
    // The cast is explicit because braces refuse a narrowing conversion, and a parameter is not a
    // constant even in a constexpr function.
    return {{key, 0, 0, modbus, 0, type, 4}, static_cast<quint32>(models)};
}
// Makes a row read with Modbus function 3. Holding registers are numbered apart from input
// registers, so equal addresses from the two makers do not clash: input 0 is KELVOID and holding 0
// is INPUTTYPE. Choosing the wrong maker therefore yields a valid row that reads a different
// register.
constexpr mapcheck::MemberRow holding(quint16 modbus, const char* key, TRegisterType type, int models)
{
    // Differs from the row of input() only in the last value of the register part, the function
    // code. A field added to RegDef has to be considered in both makers.
    return {{key, 0, 0, modbus, 0, type, 3}, static_cast<quint32>(models)};
}

// The bus-disable register has no key: nothing reaches it by name, and no
// configuration file can name it.
inline constexpr const char* kKillRS485 = "";

// Function | register | key | type | models.
inline constexpr mapcheck::MemberRow kMap[] = {
    input(0, "KELVOID", rtUBYTE, mmAll),
    input(1, "DAYSONLINESTATE", rtUINT, mmAll),
    input(2, "DINPUTBLOCKSTATE", rtUINT, mmComparator),
    input(3, "DINPUTPRESETSTATE", rtUINT, mmComparator),
    input(4, "DOUTSTATE", rtUINT, mmComparator),
    input(5, "INPUTVALUE", rtFLOAT, mmAll),
    input(7, "INPUTOHM", rtFLOAT, mmAll),
    input(9, "INPUTMV", rtFLOAT, mmAll),
    input(11, "INPUTMA", rtFLOAT, mmAll),
    input(13, "IOUT", rtFLOAT, mmOutput),
    input(15, "CJCT", rtFLOAT, mmAll),
    input(17, "CALENABLESTATE", rtUINT, mmAll),
    input(18, "CALSTATE80MV", rtUINT, mmAll),
    input(19, "CALSTATE1000MV", rtUINT, mmAll),
    input(20, "CALSTATEI22MA", rtUINT, mmAll),
    input(21, "CALSTATE100OHM", rtUINT, mmAll),
    input(22, "CALSTATE250OHM", rtUINT, mmAll),
    input(23, "CALSTATE500OHM", rtUINT, mmAll),
    input(24, "CALSTATEO22MA", rtUINT, mmOutput),
    input(25, "CALSTATECJC", rtUINT, mmAll),
    holding(0, "INPUTTYPE", rtINT, mmAll),
    holding(1, "DECIMALPOINT", rtINT, mmAll),
    holding(2, "SCALEBEGIN", rtINT, mmAll),
    holding(3, "SCALEEND", rtINT, mmAll),
    holding(4, "SQRTENABLE", rtINT, mmAll),
    holding(5, "STARTBLOCKTIME", rtUINT, mmNot60),
    holding(6, "FILTER", rtINT, mmAll),
    holding(7, "CORRECTIONVALUE", rtINT, mmAll),
    holding(8, "DINPUTBLOCKACTIVESTATE", rtINT, mmComparator),
    holding(9, "DINPUTPRESETACTIVESTATE", rtINT, mmComparator),
    holding(10, "IOUTFUNC", rtINT, mmOutput),
    holding(11, "PBAND", rtINT, mmOutput),
    holding(12, "PSETPOINT", rtINT, mmOutput),
    holding(13, "IOUTREVERSE", rtINT, mmOutput),
    holding(14, "IOUTTYPE", rtINT, mmOutput),
    holding(15, "COMPLOW", rtINT, mmComparator),
    holding(16, "COMPHIGH", rtINT, mmComparator),
    holding(17, "COMPFUNC", rtINT, mmComparator),
    holding(18, "DELAYEDALARM", rtINT, mmComparator),
    holding(19, "COMPHH", rtINT, mmComparator),
    holding(20, "COMPH", rtINT, mmComparator),
    holding(21, "COMPPREHH", rtINT, mmComparator),
    holding(22, "COMPPREH", rtINT, mmComparator),
    holding(23, "COMPDELAY", rtINT, mmComparator),
    holding(24, "INPUTERRTIMER", rtINT, mmNot60),
    holding(25, "DOUTERRSTATE", rtINT, mmComparator),
    holding(26, "IOUTERRSTATE", rtINT, mmOutput),
    holding(27, "LOGGERMAX", rtINT, mmAll),
    holding(28, "LOGGERMIN", rtINT, mmAll),
    holding(30, "DOUTFUNC", rtINT, mmComparator),
    holding(31, "DEVICEADDRESS", rtINT, mmAll),
    holding(32, "DEVICEBAUDRATE", rtINT, mmAll),
    holding(33, "DEVICEPARITY", rtINT, mmAll),
    holding(34, "OPERPARAM5", rtINT, mmNot60),
    holding(35, "PERMISSIONSCONFIG", rtINT, mmAll),
    holding(36, "PERMISSIONSCONTROL", rtINT, mmAll),
    holding(37, "MAINPARAM", rtINT, mmAll),
    holding(38, "OPERPARAM1", rtINT, mmAll),
    holding(39, "OPERPARAM2", rtINT, mmAll),
    holding(40, "OPERPARAM3", rtINT, mmAll),
    holding(41, "OPERPARAM4", rtINT, mmAll),
    holding(42, "CALENABLE", rtINT, mmAll),
    holding(43, "CALCOMMAND", rtINT, mmAll),
    // Two words: a write of the calibration value also writes the register
    // ENABLECJC reads. The instruments are built that way.
    holding(44, "CALVALUE", rtFLOAT, mmAll),
    holding(45, "ENABLECJC", rtINT, mmAll),
    holding(46, kKillRS485, rtINT, mmAll),
};

// Tarkel64: input registers (function 4) hold the live and state values,
// holding registers (3 to read, 16 to write) the settings.
inline constexpr RegDef kTarkel64Map[] = {
    input(0, "KELVOID", rtUBYTE, 0).reg,
    input(1, "INPUTVALUE", rtFLOAT, 0).reg,
    input(3, "INPUTOHM", rtFLOAT, 0).reg,
    input(5, "INPUTMV", rtFLOAT, 0).reg,
    input(7, "INPUTMA", rtFLOAT, 0).reg,
    input(9, "IOUT", rtFLOAT, 0).reg,
    input(11, "CJCT", rtFLOAT, 0).reg,
    input(14, "DINPUTS", rtUINT, 0).reg,
    input(15, "CALSTATE50MV", rtUINT, 0).reg,
    input(16, "CALSTATE1000MV", rtUINT, 0).reg,
    input(17, "CALSTATEI20MA", rtUINT, 0).reg,
    input(18, "CALSTATE500OHM", rtUINT, 0).reg,
    input(19, "CALSTATEO20MA", rtUINT, 0).reg,
    input(20, "CALSTATECJC", rtUINT, 0).reg,
    input(21, "ACTIVETIMER", rtUINT, 0).reg,
    input(22, "IOUTNORM", rtFLOAT, 0).reg,
    input(24, "CURRENTSP", rtFLOAT, 0).reg,
    input(26, "ACTIVESP", rtFLOAT, 0).reg,
    input(28, "CURRENTDEVIATION", rtFLOAT, 0).reg,
    input(47, "ACTIVETIMERS", rtFLOAT, 0).reg,
    holding(0, "REGULATIONMODE", rtUINT, 0).reg,
    holding(1, "SETPOINT", rtFLOAT, 0).reg,
    holding(3, "RAMP", rtFLOAT, 0).reg,
    holding(5, "PBAND", rtFLOAT, 0).reg,
    holding(7, "INTCOEFF", rtUINT, 0).reg,
    holding(8, "DIFFCOEFF", rtUINT, 0).reg,
    holding(9, "PIDREVERSE", rtUINT, 0).reg,
    holding(10, "PRESETPOINT", rtFLOAT, 0).reg,
    holding(12, "PRERAMP", rtFLOAT, 0).reg,
    holding(14, "HISTERESIS", rtFLOAT, 0).reg,
    holding(16, "PWMPERIOD", rtUINT, 0).reg,
    holding(17, "POWERRAMP", rtUINT, 0).reg,
    holding(18, "POWERMAX", rtUINT, 0).reg,
    holding(19, "POWERMIN", rtUINT, 0).reg,
    holding(20, "POWERALARM", rtUINT, 0).reg,
    holding(21, "POWERPAUSEMODE", rtUINT, 0).reg,
    holding(22, "POWERPAUSEVALUE", rtINT, 0).reg,
    holding(23, "TUNINGCORRECTION", rtFLOAT, 0).reg,
    holding(25, "INPUTTYPE", rtUINT, 0).reg,
    holding(26, "DECIMALPOINT", rtUINT, 0).reg,
    holding(27, "SCALEBEGIN", rtFLOAT, 0).reg,
    holding(29, "SCALEEND", rtFLOAT, 0).reg,
    holding(31, "SQRTENABLE", rtUINT, 0).reg,
    holding(32, "FILTER", rtUINT, 0).reg,
    holding(33, "CORRECTIONVALUE", rtFLOAT, 0).reg,
    holding(35, "DINPUTSTARTACTIVESTATE", rtUINT, 0).reg,
    holding(36, "DINPUTPAUSEACTIVESTATE", rtUINT, 0).reg,
    holding(37, "DINPUTTIMERACTIVESTATE", rtUINT, 0).reg,
    holding(38, "DINPUTPRESETACTIVESTATE", rtUINT, 0).reg,
    holding(39, "IOUTFUNC", rtUINT, 0).reg,
    holding(40, "IOUTTYPE", rtUINT, 0).reg,
    holding(41, "IOUTERRSTATE", rtUINT, 0).reg,
    holding(42, "STARTTIMER", rtUINT, 0).reg,
    holding(43, "DELAYTIMER", rtUINT, 0).reg,
    holding(44, "READYTIMER", rtUINT, 0).reg,
    holding(45, "DELAYTIMERSTARTMODE", rtUINT, 0).reg,
    holding(46, "DELAYTIMERSTARTVALUE", rtFLOAT, 0).reg,
    holding(48, "AFTERDELAYTIMER", rtUINT, 0).reg,
    holding(49, "DELAYTIMERPAUSEMODE", rtUINT, 0).reg,
    holding(50, "READYTIMERSTARTMODE", rtUINT, 0).reg,
    holding(51, "COMPHH1", rtFLOAT, 0).reg,
    holding(53, "COMPH1", rtFLOAT, 0).reg,
    holding(55, "COMPPREHH1", rtFLOAT, 0).reg,
    holding(57, "COMPPREH1", rtFLOAT, 0).reg,
    holding(59, "COMPFUNC1", rtUINT, 0).reg,
    holding(60, "DELAYEDALARM1", rtUINT, 0).reg,
    holding(61, "COMPONDELAY1", rtUINT, 0).reg,
    holding(62, "COMPOFFDELAY1", rtUINT, 0).reg,
    holding(63, "COMPHH2", rtFLOAT, 0).reg,
    holding(65, "COMPH2", rtFLOAT, 0).reg,
    holding(67, "COMPPREHH2", rtFLOAT, 0).reg,
    holding(69, "COMPPREH2", rtFLOAT, 0).reg,
    holding(71, "COMPFUNC2", rtUINT, 0).reg,
    holding(72, "DELAYEDALARM2", rtUINT, 0).reg,
    holding(73, "COMPONDELAY2", rtUINT, 0).reg,
    holding(74, "COMPOFFDELAY2", rtUINT, 0).reg,
    holding(75, "COMPHH3", rtFLOAT, 0).reg,
    holding(77, "COMPH3", rtFLOAT, 0).reg,
    holding(79, "COMPPREHH3", rtFLOAT, 0).reg,
    holding(81, "COMPPREH3", rtFLOAT, 0).reg,
    holding(83, "COMPFUNC3", rtUINT, 0).reg,
    holding(84, "DELAYEDALARM3", rtUINT, 0).reg,
    holding(85, "COMPONDELAY3", rtUINT, 0).reg,
    holding(86, "COMPOFFDELAY3", rtUINT, 0).reg,
    holding(87, "COMPHH4", rtFLOAT, 0).reg,
    holding(89, "COMPH4", rtFLOAT, 0).reg,
    holding(91, "COMPPREHH4", rtFLOAT, 0).reg,
    holding(93, "COMPPREH4", rtFLOAT, 0).reg,
    holding(95, "COMPFUNC4", rtUINT, 0).reg,
    holding(96, "DELAYEDALARM4", rtUINT, 0).reg,
    holding(97, "COMPONDELAY4", rtUINT, 0).reg,
    holding(98, "COMPOFFDELAY4", rtUINT, 0).reg,
    holding(99, "DOUTPUTS", rtUINT, 0).reg,
    holding(100, "DOUTFUNC1", rtUINT, 0).reg,
    holding(101, "DOUTINV1", rtUINT, 0).reg,
    holding(102, "DOUTERRSTATE1", rtUINT, 0).reg,
    holding(103, "DOUTFUNC2", rtUINT, 0).reg,
    holding(104, "DOUTINV2", rtUINT, 0).reg,
    holding(105, "DOUTERRSTATE2", rtUINT, 0).reg,
    holding(106, "DOUTFUNC3", rtUINT, 0).reg,
    holding(107, "DOUTINV3", rtUINT, 0).reg,
    holding(108, "DOUTERRSTATE3", rtUINT, 0).reg,
    holding(109, "DOUTFUNC4", rtUINT, 0).reg,
    holding(110, "DOUTINV4", rtUINT, 0).reg,
    holding(111, "DOUTERRSTATE4", rtUINT, 0).reg,
    holding(112, "INPUTERRTIME", rtUINT, 0).reg,
    holding(113, "STARTBLOCKTIME", rtUINT, 0).reg,
    holding(114, "LOOPDIAGMODE", rtUINT, 0).reg,
    holding(115, "LOOPDIAGTIME", rtUINT, 0).reg,
    holding(116, "LOOPDIAGRANGE", rtFLOAT, 0).reg,
    holding(118, "LOGGERMAX", rtFLOAT, 0).reg,
    holding(120, "LOGGERMIN", rtFLOAT, 0).reg,
    holding(122, "DAYSONLINE", rtUINT, 0).reg,
    holding(123, "DEVICEADDRESS", rtUINT, 0).reg,
    holding(124, "DEVICEBAUDRATE", rtUINT, 0).reg,
    holding(125, "DEVICEPARITY", rtUINT, 0).reg,
    holding(126, "PERMISSIONSCONFIG", rtUINT, 0).reg,
    holding(127, "PERMISSIONSMODE", rtUINT, 0).reg,
    holding(128, "PERMISSIONSCONTROL", rtUINT, 0).reg,
    holding(129, "OPERPARAM0", rtUINT, 0).reg,
    holding(130, "OPERPARAM1", rtUINT, 0).reg,
    holding(131, "OPERPARAM2", rtUINT, 0).reg,
    holding(132, "OPERPARAM3", rtUINT, 0).reg,
    holding(133, "OPERPARAM4", rtUINT, 0).reg,
    holding(134, "OPERPARAM5", rtUINT, 0).reg,
    holding(135, "OPERPARAM6", rtUINT, 0).reg,
    holding(136, "OPERPARAM7", rtUINT, 0).reg,
    holding(137, "WORKMODE", rtUINT, 0).reg,
    holding(138, "VIRTUALINPUTS", rtUINT, 0).reg,
    holding(139, "POWEROUT", rtFLOAT, 0).reg,
    holding(142, "ENABLECJC", rtUINT, 0).reg,
    holding(143, "CALVALUE", rtFLOAT, 0).reg,
    holding(145, "CALENABLE", rtUINT, 0).reg,
    holding(146, "CALCOMMAND", rtUINT, 0).reg,
    holding(147, "DENYFRONTPANEL", rtUINT, 0).reg,
};

// The identity key of every meter's configuration files: the
// identification register, whose low byte is the type code.
inline constexpr const char* kIdNames[] = {"KELVOID"};

// The parameters a configuration file carries, in the order they are read
// and written. Neither the interface, nor live values, nor the logger, nor
// the calibration.
// clang-format off
inline constexpr const char* kTarkel60Params[] = {
    "INPUTTYPE", "DECIMALPOINT", "SCALEBEGIN", "SCALEEND", "SQRTENABLE", "FILTER", "CORRECTIONVALUE",
    "PERMISSIONSCONFIG", "PERMISSIONSCONTROL", "MAINPARAM", "OPERPARAM1", "OPERPARAM2", "OPERPARAM3", "OPERPARAM4",
};
// The 14 keys of Tarkel60, the three settings marked mmNot60 and the six holding registers marked
// mmOutput: 14 + 3 + 6 = 23. The order is not quite that of the addresses: OPERPARAM5, at 34,
// comes after OPERPARAM4, at 41. Sorting the list by address would change the order in which the
// file is read and written.
inline constexpr const char* kTarkel61Params[] = {
    "INPUTTYPE", "DECIMALPOINT", "SCALEBEGIN", "SCALEEND", "SQRTENABLE", "STARTBLOCKTIME", "FILTER",
    "CORRECTIONVALUE", "IOUTFUNC", "PBAND", "PSETPOINT", "IOUTREVERSE", "IOUTTYPE", "INPUTERRTIMER",
    "IOUTERRSTATE", "PERMISSIONSCONFIG", "PERMISSIONSCONTROL", "MAINPARAM", "OPERPARAM1", "OPERPARAM2",
    "OPERPARAM3", "OPERPARAM4", "OPERPARAM5",
};
// The 14 keys of Tarkel60, the three marked mmNot60 and the thirteen holding registers marked
// mmComparator: 14 + 3 + 13 = 30. The three comparator rows that are input registers, such as
// DOUTSTATE, are states rather than settings and stay out.
inline constexpr const char* kTarkel62Params[] = {
    "INPUTTYPE", "DECIMALPOINT", "SCALEBEGIN", "SCALEEND", "SQRTENABLE", "STARTBLOCKTIME", "FILTER",
    "CORRECTIONVALUE", "DINPUTBLOCKACTIVESTATE", "DINPUTPRESETACTIVESTATE", "COMPLOW", "COMPHIGH", "COMPFUNC",
    "DELAYEDALARM", "COMPHH", "COMPH", "COMPPREHH", "COMPPREH", "COMPDELAY", "INPUTERRTIMER", "DOUTERRSTATE",
    "DOUTFUNC", "PERMISSIONSCONFIG", "PERMISSIONSCONTROL", "MAINPARAM", "OPERPARAM1", "OPERPARAM2", "OPERPARAM3",
    "OPERPARAM4", "OPERPARAM5",
};
// Joins the lists of Tarkel61 and Tarkel62: 14 + 3 + 6 + 13 = 36 keys. A setting added to the
// shared map as mmOutput or mmComparator belongs here as well as in the list of the other model
// that has it.
inline constexpr const char* kTarkel63CParams[] = {
    "INPUTTYPE", "DECIMALPOINT", "SCALEBEGIN", "SCALEEND", "SQRTENABLE", "STARTBLOCKTIME", "FILTER",
    "CORRECTIONVALUE", "DINPUTBLOCKACTIVESTATE", "DINPUTPRESETACTIVESTATE", "IOUTFUNC", "PBAND", "PSETPOINT",
    "IOUTREVERSE", "IOUTTYPE", "COMPLOW", "COMPHIGH", "COMPFUNC", "DELAYEDALARM", "COMPHH", "COMPH", "COMPPREHH",
    "COMPPREH", "COMPDELAY", "INPUTERRTIMER", "DOUTERRSTATE", "IOUTERRSTATE", "DOUTFUNC", "PERMISSIONSCONFIG",
    "PERMISSIONSCONTROL", "MAINPARAM", "OPERPARAM1", "OPERPARAM2", "OPERPARAM3", "OPERPARAM4", "OPERPARAM5",
};
// Holds 103 of the 115 holding registers. The twelve left out are DOUTPUTS, VIRTUALINPUTS,
// DAYSONLINE, the two logger values, the three interface settings and the four calibration
// registers. The order is the list's own: INPUTTYPE, at 25, comes before REGULATIONMODE, at 0.
// Some keys also occur in the shared map with another address or type, for example SCALEBEGIN,
// rtINT at 2 there and rtFLOAT at 27 here, so a key has to be looked up in its own model's table.
inline constexpr const char* kTarkel64Params[] = {
    "INPUTTYPE", "DECIMALPOINT", "SCALEBEGIN", "SCALEEND", "SQRTENABLE", "FILTER", "CORRECTIONVALUE",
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
    "PERMISSIONSCONFIG", "PERMISSIONSMODE", "PERMISSIONSCONTROL", "OPERPARAM0", "OPERPARAM1", "OPERPARAM2",
    "OPERPARAM3", "OPERPARAM4", "OPERPARAM5", "OPERPARAM6", "OPERPARAM7", "DENYFRONTPANEL", "INPUTERRTIME",
    "STARTBLOCKTIME", "LOOPDIAGMODE", "LOOPDIAGTIME", "LOOPDIAGRANGE",
};
// clang-format on

// Each model's table, cut from the shared map.
inline constexpr auto kTarkel60 = mapcheck::cut<mm60, kMap>();
// Takes the rows whose mask has bit 2: 39 common, three mmNot60 and eight mmOutput, 50 in all. The
// map goes in as a template argument, so the size of the result is itself a constant that can be
// asserted.
inline constexpr auto kTarkel61 = mapcheck::cut<mm61, kMap>();
// Takes the rows whose mask has bit 4. COMPLOW is marked 12, and 12 & 4 = 4 keeps it; IOUTFUNC is
// marked 10, and 10 & 4 = 0 leaves it out. That gives 39 + 3 + 16 = 58 rows.
inline constexpr auto kTarkel62 = mapcheck::cut<mm62, kMap>();
// Takes the rows whose mask has bit 8, which at present is every row. A row meant for the other
// models alone would make this table shorter than the map.
inline constexpr auto kTarkel63C = mapcheck::cut<mm63C, kMap>();

// In the shared map the calibration value's second word is ENABLECJC.
inline constexpr std::string_view kSharedTail = "CALVALUE";

} // namespace map

} // namespace meters
