#pragma once
// The register map of the programmable four-channel I/O modules Brensa-450,
// -451 and -452 (one map; the module names its variant in DEVICECODE).
// Every register is a holding register with no Kelvo address, so the
// modules speak Modbus only. Most of the map is blocks of four units
// (inputs, regulators with their converters, comparators with their
// outputs, timers, programs), written once with their stride and expanded
// at compile time into the table the program and the simulated modules read.

#include "core/nodes/MapChecks.h"
#include "core/nodes/MapGroups.h"

#include <array>

namespace brensa45x {

inline constexpr int kWritePauseMs = 200;

namespace map {

using mapgroup::block;
using mapgroup::each;
using mapgroup::Group;
using mapgroup::one;
using mapgroup::run;

// The four units of a block: the key's stem, then the unit's number.
inline constexpr std::initializer_list<const char*> kUnits = {"1", "2", "3", "4"};

// clang-format off
inline constexpr Group kGroups[] = {
    // Identity and interface.
    one("DEVICEID", 0, rtUBYTE),
    one("DEVICECODE", 1, rtUBYTE),
    one("FIRMWARE", 2, rtASCIIZ, 6),
    one("DOUTSAFESTATE", 12, rtULONG),
    run({"DEVICEADDRESS", "DEVICEBAUDRATE", "DATACOMMUNICATIONPROTOCOL", "MODBUSFORMAT"}, 14, rtUBYTE),
    one("DEVICENAME", 18, rtASCIIZ, 30),
    one("NETWDT", 34, rtULONG),
    one("STARTDELAY", 36, rtUBYTE),
    // Analog inputs.
    block({{"INPUTFUNC", 0, rtUINT}, {"INPUTATTRIB", 1, rtUINT}, {"SENSORTYPE", 3, rtUBYTE},
           {"FILTER", 4, rtUBYTE}, {"DECIMALPOINT", 5, rtUBYTE}, {"LBT", 6, rtFLOAT}, {"HBT", 8, rtFLOAT},
           {"SHIFT", 10, rtFLOAT}, {"CORRFACTOR", 12, rtFLOAT}, {"TIMERENDSP", 14, rtFLOAT},
           {"STARTTIMERZONE", 16, rtFLOAT}}, 43, 18, kUnits),
    // Discrete inputs; the tachometers' limits take one register of every two.
    each("DIFUNC", 115, rtUINT, kUnits),
    run({"COUNTENABLE", "DIFILTER", "COUNTDIRECTION", "COUNTFRONT"}, 119, rtUINT),
    each("TMAXTACHO", 123, rtUINT, kUnits, 2),
    // Regulators, each with its normalising converter from offset 28.
    block({{"PIDNETCONTROLCMD", 0, rtUBYTE}, {"WORKMODE", 1, rtUBYTE}, {"SETPOINT", 2, rtFLOAT},
           {"CURSETPOINT", 4, rtFLOAT}, {"RAMP", 6, rtFLOAT}, {"PBAND", 8, rtFLOAT}, {"INTCOEFF", 10, rtUINT},
           {"DIFFCOEFF", 11, rtUINT}, {"PIDREVERSE", 12, rtUBYTE}, {"PWMPERIOD", 13, rtUINT},
           {"POWERMAX", 14, rtFLOAT}, {"POWERMIN", 16, rtFLOAT}, {"POWERALARM", 18, rtFLOAT},
           {"TUNINGCORRECTION", 20, rtFLOAT}, {"PIDNETCONTROLINPUT", 22, rtUBYTE},
           {"PIDNETCONTROLDIAUTOSTOP", 23, rtUINT}, {"PIDNETCONTROLDIPAUSEONOFF", 24, rtUINT},
           {"PIDNETCONTROLDIRUNHALT", 25, rtUINT}, {"PIDATTRIB", 26, rtUINT}, {"PIDMANUAL", 27, rtUINT},
           {"CONVINPUT", 28, rtUBYTE}, {"CONVREVERSE", 29, rtUBYTE}, {"CONVSPHH", 30, rtFLOAT},
           {"CONVSPH", 32, rtFLOAT}, {"CONVALARM", 34, rtFLOAT}}, 131, 36, kUnits),
    // Comparators, each with its output from offset 17.
    block({{"COMPINPUT", 0, rtUBYTE}, {"COMPFUNC", 1, rtUBYTE}, {"COMPSPHH", 2, rtFLOAT},
           {"CURCOMPSPHH", 4, rtFLOAT}, {"COMPSPH", 6, rtFLOAT}, {"CURCOMPSPH", 8, rtFLOAT},
           {"COMPDELAYON", 10, rtULONG}, {"COMPDELAYOFF", 12, rtULONG}, {"COMPATTRIB", 14, rtUINT},
           {"OUTTYPE", 17, rtUBYTE}, {"OUTINPUT", 18, rtUBYTE}, {"HOSTDOUTFUNC", 19, rtUBYTE},
           {"HOSTDOUTDELAY", 20, rtULONG}, {"HOSTDOUTPWM", 22, rtULONG}, {"HOSTOUTSAFE", 24, rtFLOAT},
           {"HOSTPOWER", 26, rtFLOAT}}, 275, 28, kUnits),
    // The functional alarm.
    one("ALARMMASK", 387, rtULONG),
    one("ALARMDELAY", 389, rtULONG),
    // Timers.
    block({{"TIMERSP", 0, rtUINT}, {"CURTIMERSP", 1, rtUINT}, {"TIMERPROGRAMCONTROL", 2, rtUBYTE},
           {"TIMERPAUSECONTROL", 3, rtUBYTE}, {"MINPULSE", 4, rtUBYTE}, {"TIMERPAUSEVALUE", 5, rtFLOAT},
           {"CURTIMERPAUSEVALUE", 7, rtULONG}, {"TIMERDONEVALUE", 10, rtULONG}, {"TIMEROUT", 12, rtUINT}},
          391, 13, kUnits),
    // The function blocks' states.
    block({{"PIDNETCONTROLSTATE", 0, rtUBYTE}, {"TIMERCOUNTDOWNSTATE", 2, rtULONG},
           {"TIMERCOUNTUPSTATE", 4, rtULONG}}, 444, 7, kUnits),
    // Set-point programs (the module's own spelling, CURSTEPTSATE).
    block({{"STEPS", 0, rtUBYTE}, {"STEPNUM", 1, rtUBYTE}, {"TIMERVALUE", 2, rtUINT}, {"SPVALUE", 3, rtINT},
           {"DOVALUE", 4, rtUBYTE}, {"WRITESTEP", 5, rtUBYTE}, {"CURRAMPSTATE", 10, rtFLOAT},
           {"CURSTEPTSATE", 12, rtUBYTE}, {"CURENDSPSTATE", 13, rtFLOAT}, {"CURTIMERSTATE", 15, rtUINT},
           {"CURSPSTATE", 16, rtFLOAT}, {"CURTIMERCOUNTDOWNSTATE", 18, rtULONG},
           {"CURTIMERCOUNTUPSTATE", 20, rtULONG}, {"CURDOSTATE", 22, rtUBYTE}}, 471, 24, kUnits),
    // Status.
    one("OPERATINGTIME", 567, rtULONG),
    run({"DEVICEDIAG", "INPUTDIAG"}, 569, rtULONG),
    run({"FDI", "DINPUTS", "LATCHHIGH", "LATCHLOW", "OVERFLOW", "UNDERFLOW"}, 573, rtUINT),
    each("COUNTER", 579, rtULONG, kUnits),
    each("FREQ", 587, rtFLOAT, kUnits),
    one("HOSTDOUTS", 595, rtULONG),
    each("INPUTVALUEPH", 597, rtFLOAT, kUnits),
    each("INPUTFUNCVALUE", 605, rtFLOAT, kUnits),
    each("INPUTVALUE", 613, rtFLOAT, kUnits),
    one("DOUTS", 621, rtULONG),
    each("OUTVALUE", 624, rtFLOAT, kUnits),
    each("PIDPOWER", 632, rtFLOAT, kUnits),
    // The regulators' and converters' states.
    block({{"PIDSTATE", 0, rtUBYTE}, {"PIDDIFFSTATE", 1, rtFLOAT}, {"PIDEOUT", 3, rtFLOAT}, {"PIDIOUT", 5, rtFLOAT},
           {"PIDCURSP", 7, rtFLOAT}, {"CONVCURDIFF", 9, rtFLOAT}, {"CONVCURPCNT", 11, rtFLOAT},
           {"CONVIOUT", 13, rtFLOAT}}, 640, 15, kUnits),
    // Service.
    run({"CJCTEMPERATURE", "CJCDIODE", "CJCTEMPERATURECALIBRATION", "CJCDIODECALIBRATION"}, 700, rtFLOAT),
    one("SELECTADCCHANNEL", 708, rtUBYTE),
    run({"ADC0OFFSET50MV", "ADC0OFFSET1V", "ADC0OFFSET5MA", "ADC0OFFSET20MA"}, 709, rtINT),
    run({"ADCGAIN50MV", "ADCGAIN1V", "ADCGAIN5MA", "ADCGAIN20MA", "ADCGAIN100OHM", "ADCGAIN500OHM",
         "ADCGAIN1200OHM", "ADCGAIN2400OHM", "ADCGAIN4800OHM", "IEX"}, 713, rtFLOAT),
    one("SELECTDACCHANNEL", 733, rtUBYTE),
    run({"DAC4MASAMPLE", "DAC20MASAMPLE", "VERIFYCRC"}, 734, rtUINT),
    one("CLBU", 737, rtFLOAT),
    one("CALIBRATIONENABLE", 739, rtULONG),
    one("CALIBRATIONCOMMAND", 741, rtUBYTE),
};
// clang-format on

inline constexpr auto kRows = mapgroup::expand<mapgroup::rowsOf(kGroups)>(kGroups);
inline constexpr auto kMap = mapgroup::table<kRows>();

// What identifies the module in a configuration file.
inline constexpr const char* kIdNames[] = {"DEVICEID"};

// What a configuration file carries, in the order read and written: neither
// the interface, nor the name, nor the live states, nor the step programs.
// clang-format off
inline constexpr const char* kParamNames[] = {
    "DOUTSAFESTATE", "NETWDT", "STARTDELAY",
    "INPUTFUNC1", "INPUTATTRIB1", "SENSORTYPE1", "FILTER1", "DECIMALPOINT1", "LBT1", "HBT1", "SHIFT1", "CORRFACTOR1",
    "TIMERENDSP1", "STARTTIMERZONE1",
    "INPUTFUNC2", "INPUTATTRIB2", "SENSORTYPE2", "FILTER2", "DECIMALPOINT2", "LBT2", "HBT2", "SHIFT2", "CORRFACTOR2",
    "TIMERENDSP2", "STARTTIMERZONE2",
    "INPUTFUNC3", "INPUTATTRIB3", "SENSORTYPE3", "FILTER3", "DECIMALPOINT3", "LBT3", "HBT3", "SHIFT3", "CORRFACTOR3",
    "TIMERENDSP3", "STARTTIMERZONE3",
    "INPUTFUNC4", "INPUTATTRIB4", "SENSORTYPE4", "FILTER4", "DECIMALPOINT4", "LBT4", "HBT4", "SHIFT4", "CORRFACTOR4",
    "TIMERENDSP4", "STARTTIMERZONE4",
    "DIFUNC1", "DIFUNC2", "DIFUNC3", "DIFUNC4", "COUNTENABLE", "DIFILTER", "COUNTDIRECTION", "COUNTFRONT",
    "TMAXTACHO1", "TMAXTACHO2", "TMAXTACHO3", "TMAXTACHO4",
    "SETPOINT1", "RAMP1", "PBAND1", "INTCOEFF1", "DIFFCOEFF1", "PIDREVERSE1", "PWMPERIOD1", "POWERMAX1", "POWERMIN1",
    "POWERALARM1", "TUNINGCORRECTION1", "PIDNETCONTROLDIAUTOSTOP1", "PIDNETCONTROLDIPAUSEONOFF1",
    "PIDNETCONTROLDIRUNHALT1", "PIDATTRIB1", "PIDMANUAL1",
    "SETPOINT2", "RAMP2", "PBAND2", "INTCOEFF2", "DIFFCOEFF2", "PIDREVERSE2", "PWMPERIOD2", "POWERMAX2", "POWERMIN2",
    "POWERALARM2", "TUNINGCORRECTION2", "PIDNETCONTROLDIAUTOSTOP2", "PIDNETCONTROLDIPAUSEONOFF2",
    "PIDNETCONTROLDIRUNHALT2", "PIDATTRIB2", "PIDMANUAL2",
    "SETPOINT3", "RAMP3", "PBAND3", "INTCOEFF3", "DIFFCOEFF3", "PIDREVERSE3", "PWMPERIOD3", "POWERMAX3", "POWERMIN3",
    "POWERALARM3", "TUNINGCORRECTION3", "PIDNETCONTROLDIAUTOSTOP3", "PIDNETCONTROLDIPAUSEONOFF3",
    "PIDNETCONTROLDIRUNHALT3", "PIDATTRIB3", "PIDMANUAL3",
    "SETPOINT4", "RAMP4", "PBAND4", "INTCOEFF4", "DIFFCOEFF4", "PIDREVERSE4", "PWMPERIOD4", "POWERMAX4", "POWERMIN4",
    "POWERALARM4", "TUNINGCORRECTION4", "PIDNETCONTROLDIAUTOSTOP4", "PIDNETCONTROLDIPAUSEONOFF4",
    "PIDNETCONTROLDIRUNHALT4", "PIDATTRIB4", "PIDMANUAL4",
    "CONVINPUT1", "CONVREVERSE1", "CONVSPHH1", "CONVSPH1", "CONVALARM1",
    "CONVINPUT2", "CONVREVERSE2", "CONVSPHH2", "CONVSPH2", "CONVALARM2",
    "CONVINPUT3", "CONVREVERSE3", "CONVSPHH3", "CONVSPH3", "CONVALARM3",
    "CONVINPUT4", "CONVREVERSE4", "CONVSPHH4", "CONVSPH4", "CONVALARM4",
    "COMPINPUT1", "COMPFUNC1", "COMPSPHH1", "COMPSPH1", "COMPDELAYON1", "COMPDELAYOFF1", "COMPATTRIB1",
    "COMPINPUT2", "COMPFUNC2", "COMPSPHH2", "COMPSPH2", "COMPDELAYON2", "COMPDELAYOFF2", "COMPATTRIB2",
    "COMPINPUT3", "COMPFUNC3", "COMPSPHH3", "COMPSPH3", "COMPDELAYON3", "COMPDELAYOFF3", "COMPATTRIB3",
    "COMPINPUT4", "COMPFUNC4", "COMPSPHH4", "COMPSPH4", "COMPDELAYON4", "COMPDELAYOFF4", "COMPATTRIB4",
    "ALARMMASK", "ALARMDELAY",
    "OUTINPUT1", "HOSTDOUTFUNC1", "HOSTDOUTDELAY1", "HOSTDOUTPWM1", "HOSTOUTSAFE1",
    "OUTINPUT2", "HOSTDOUTFUNC2", "HOSTDOUTDELAY2", "HOSTDOUTPWM2", "HOSTOUTSAFE2",
    "OUTINPUT3", "HOSTDOUTFUNC3", "HOSTDOUTDELAY3", "HOSTDOUTPWM3", "HOSTOUTSAFE3",
    "OUTINPUT4", "HOSTDOUTFUNC4", "HOSTDOUTDELAY4", "HOSTDOUTPWM4", "HOSTOUTSAFE4",
    "TIMERSP1", "TIMERPROGRAMCONTROL1", "TIMERPAUSECONTROL1", "MINPULSE1", "TIMERPAUSEVALUE1", "TIMEROUT1",
    "TIMERSP2", "TIMERPROGRAMCONTROL2", "TIMERPAUSECONTROL2", "MINPULSE2", "TIMERPAUSEVALUE2", "TIMEROUT2",
    "TIMERSP3", "TIMERPROGRAMCONTROL3", "TIMERPAUSECONTROL3", "MINPULSE3", "TIMERPAUSEVALUE3", "TIMEROUT3",
    "TIMERSP4", "TIMERPROGRAMCONTROL4", "TIMERPAUSECONTROL4", "MINPULSE4", "TIMERPAUSEVALUE4", "TIMEROUT4",
};
// clang-format on

// The blocks' places, checked against the expanded table: a slip in a
// stride or an offset cannot hide behind the expansion.
inline constexpr mapcheck::BlockField kProgramFields[] = {{"STEPS", 0}, {"CURSTEPTSATE", 12}, {"CURDOSTATE", 22}};
inline constexpr mapcheck::BlockField kRegulatorFields[] = {
    {"PIDNETCONTROLCMD", 0}, {"PIDMANUAL", 27}, {"CONVALARM", 34}};

} // namespace map

} // namespace brensa45x
