#pragma once
// The register map of the analog I/O module Brensa-410: eight inputs for
// millivolt, current and thermocouple signals. Kelvo channel 0 holds the
// block every I/O module has (identity, time powered on, link, watchdog,
// diagnostics, front-panel indication); channel 1 the model's own, whose
// Modbus registers start at 256. The rows are in the order the module's
// documents give them, which is not register order; the module name, the
// version and the display text travel with their word bytes swapped on
// Modbus.

#include "core/nodes/MapChecks.h"
#include "core/nodes/ModuleBlock.h"

#include <array>
#include <span>

namespace iomodules::map {

// The first Modbus register of the model's own block (Kelvo channel 1).
inline constexpr quint16 kModelBlock = 256;

constexpr RegDef row(const char* key, quint8 channel, quint8 kelvo, quint16 modbus, TRegisterType type,
                     quint32 stringSize = 0, bool swapped = false)
{
    return {key, channel, kelvo, modbus, stringSize, type, 3, swapped};
}

// After the common head. Key | Kelvo channel | Kelvo register | Modbus register | type | string size |
// swapped.
inline constexpr RegDef kBrensa410Own[] = {
    row("TINDICATION", 1, 2, 258, rtUBYTE),
    row("CHINDICATION", 1, 1, 257, rtUBYTE),
    row("IFCH1", 1, 3, 259, rtUBYTE),
    row("IFCH2", 1, 4, 260, rtUBYTE),
    row("IFCH3", 1, 5, 261, rtUBYTE),
    row("IFCH4", 1, 6, 262, rtUBYTE),
    row("IFCH5", 1, 7, 263, rtUBYTE),
    row("IFCH6", 1, 8, 264, rtUBYTE),
    row("IFCH7", 1, 9, 265, rtUBYTE),
    row("IFCH8", 1, 10, 266, rtUBYTE),
    row("ANALOGINPUT1", 1, 78, 370, rtFLOAT),
    row("ANALOGINPUT2", 1, 79, 372, rtFLOAT),
    row("ANALOGINPUT3", 1, 80, 374, rtFLOAT),
    row("ANALOGINPUT4", 1, 81, 376, rtFLOAT),
    row("ANALOGINPUT5", 1, 82, 378, rtFLOAT),
    row("ANALOGINPUT6", 1, 83, 380, rtFLOAT),
    row("ANALOGINPUT7", 1, 84, 382, rtFLOAT),
    row("ANALOGINPUT8", 1, 85, 384, rtFLOAT),
    row("CJT", 1, 20, 278, rtFLOAT),
    row("TCOD", 1, 11, 267, rtUBYTE),
    row("OVRD", 1, 12, 268, rtUBYTE),
    row("UNRD", 1, 13, 269, rtUBYTE),
    row("EGRCALIBRATION", 1, 14, 270, rtUBYTE),
    row("ECHCALIBRATION", 1, 15, 271, rtUBYTE),
    row("CALIBRATION", 1, 16, 272, rtUBYTE),
    row("CLBU", 1, 19, 276, rtFLOAT),
    moduleblock::at("SMSTS"),
    row("PRIOR1", 1, 29, 288, rtUBYTE),
    row("PRIOR2", 1, 30, 289, rtUBYTE),
    row("PRIOR3", 1, 31, 290, rtUBYTE),
    row("PRIOR4", 1, 32, 291, rtUBYTE),
    row("PRIOR5", 1, 33, 292, rtUBYTE),
    row("PRIOR6", 1, 34, 293, rtUBYTE),
    row("PRIOR7", 1, 35, 294, rtUBYTE),
    row("PRIOR8", 1, 36, 295, rtUBYTE),
    row("INPTYPE1", 1, 21, 280, rtUBYTE),
    row("INPTYPE2", 1, 22, 281, rtUBYTE),
    row("INPTYPE3", 1, 23, 282, rtUBYTE),
    row("INPTYPE4", 1, 24, 283, rtUBYTE),
    row("INPTYPE5", 1, 25, 284, rtUBYTE),
    row("INPTYPE6", 1, 26, 285, rtUBYTE),
    row("INPTYPE7", 1, 27, 286, rtUBYTE),
    row("INPTYPE8", 1, 28, 287, rtUBYTE),
    row("FILTER1", 1, 37, 296, rtUBYTE),
    row("FILTER2", 1, 38, 297, rtUBYTE),
    row("FILTER3", 1, 39, 298, rtUBYTE),
    row("FILTER4", 1, 40, 299, rtUBYTE),
    row("FILTER5", 1, 41, 300, rtUBYTE),
    row("FILTER6", 1, 42, 301, rtUBYTE),
    row("FILTER7", 1, 43, 302, rtUBYTE),
    row("FILTER8", 1, 44, 303, rtUBYTE),
    row("MAPENABLE", 1, 45, 304, rtUBYTE),
    row("HBS1", 1, 46, 305, rtFLOAT),
    row("LBS1", 1, 54, 321, rtFLOAT),
    row("HBT1", 1, 62, 337, rtFLOAT),
    row("LBT1", 1, 70, 353, rtFLOAT),
    row("HBS2", 1, 47, 307, rtFLOAT),
    row("LBS2", 1, 55, 323, rtFLOAT),
    row("HBT2", 1, 63, 339, rtFLOAT),
    row("LBT2", 1, 71, 355, rtFLOAT),
    row("HBS3", 1, 48, 309, rtFLOAT),
    row("LBS3", 1, 56, 325, rtFLOAT),
    row("HBT3", 1, 64, 341, rtFLOAT),
    row("LBT3", 1, 72, 357, rtFLOAT),
    row("HBS4", 1, 49, 311, rtFLOAT),
    row("LBS4", 1, 57, 327, rtFLOAT),
    row("HBT4", 1, 65, 343, rtFLOAT),
    row("LBT4", 1, 73, 359, rtFLOAT),
    row("HBS5", 1, 50, 313, rtFLOAT),
    row("LBS5", 1, 58, 329, rtFLOAT),
    row("HBT5", 1, 66, 345, rtFLOAT),
    row("LBT5", 1, 74, 361, rtFLOAT),
    row("HBS6", 1, 51, 315, rtFLOAT),
    row("LBS6", 1, 59, 331, rtFLOAT),
    row("HBT6", 1, 67, 347, rtFLOAT),
    row("LBT6", 1, 75, 363, rtFLOAT),
    row("HBS7", 1, 52, 317, rtFLOAT),
    row("LBS7", 1, 60, 333, rtFLOAT),
    row("HBT7", 1, 68, 349, rtFLOAT),
    row("LBT7", 1, 76, 365, rtFLOAT),
    row("HBS8", 1, 53, 319, rtFLOAT),
    row("LBS8", 1, 61, 335, rtFLOAT),
    row("HBT8", 1, 69, 351, rtFLOAT),
    row("LBT8", 1, 77, 367, rtFLOAT),
    moduleblock::at("REVID"),
    row("SQRT", 1, 17, 273, rtUBYTE),
    row("OVRDN", 1, 95, 403, rtUINT),
    row("UNRDN", 1, 96, 404, rtUINT),
    row("INPUTVALUEPH1", 1, 97, 405, rtFLOAT),
    row("INPUTVALUEPH2", 1, 98, 407, rtFLOAT),
    row("INPUTVALUEPH3", 1, 99, 409, rtFLOAT),
    row("INPUTVALUEPH4", 1, 100, 411, rtFLOAT),
    row("INPUTVALUEPH5", 1, 101, 413, rtFLOAT),
    row("INPUTVALUEPH6", 1, 102, 415, rtFLOAT),
    row("INPUTVALUEPH7", 1, 103, 417, rtFLOAT),
    row("INPUTVALUEPH8", 1, 104, 419, rtFLOAT),
    row("INPUTVALUE1", 1, 105, 421, rtFLOAT),
    row("INPUTVALUE2", 1, 106, 423, rtFLOAT),
    row("INPUTVALUE3", 1, 107, 425, rtFLOAT),
    row("INPUTVALUE4", 1, 108, 427, rtFLOAT),
    row("INPUTVALUE5", 1, 109, 429, rtFLOAT),
    row("INPUTVALUE6", 1, 110, 431, rtFLOAT),
    row("INPUTVALUE7", 1, 111, 433, rtFLOAT),
    row("INPUTVALUE8", 1, 112, 435, rtFLOAT),
    row("OPERATINGTIME", 1, 113, 437, rtULONG),
    row("VERIFYCRC", 1, 114, 439, rtUINT),
    row("CJCTEMPERATURE", 1, 115, 440, rtFLOAT),
    row("CJCDIODE", 1, 116, 442, rtFLOAT),
    row("CJCTEMPERATURECALIBRATION", 1, 117, 444, rtFLOAT),
    row("CJCDIODECALIBRATION", 1, 118, 446, rtFLOAT),
    row("SELECTADCCHANNEL", 1, 119, 448, rtUBYTE),
    row("ADC0OFFSET50MV", 1, 120, 449, rtINT),
    row("ADC0OFFSET150MV", 1, 121, 450, rtINT),
    row("ADC0OFFSET500MV", 1, 122, 451, rtINT),
    row("ADC0OFFSET1V", 1, 123, 452, rtINT),
    row("ADC0OFFSET20MA", 1, 124, 453, rtINT),
    row("ADCGAIN50MV", 1, 125, 454, rtFLOAT),
    row("ADCGAIN150MV", 1, 126, 456, rtFLOAT),
    row("ADCGAIN500MV", 1, 127, 458, rtFLOAT),
    row("ADCGAIN1V", 1, 128, 460, rtFLOAT),
    row("ADCGAIN20MA", 1, 129, 462, rtFLOAT),
};
inline constexpr auto kBrensa410 = mapcheck::join(moduleblock::head<moduleblock::kAll>(), kBrensa410Own);

// The keys a configuration file checks against the module.
inline constexpr const char* kIdNames410[] = {"KELVOID", "KELVOID2", "REVID"};

// What a configuration file carries from a module of any revision but 17:
// neither the link settings, nor live values, nor calibration.
// clang-format off
inline constexpr const char* kBrensa410Keys[] = {
    "MNAME", "NETWDT", "NWDTSTATUS", "ICON1", "ICON2", "ICON3", "GR1IND", "GR2IND", "GR1INDFL", "GR2INDFL",
    "GR1INDPH", "GR2INDPH", "DISPLAY", "TINDICATION", "CHINDICATION", "IFCH1", "IFCH2", "IFCH3", "IFCH4",
    "IFCH5", "IFCH6", "IFCH7", "IFCH8", "PRIOR1", "PRIOR2", "PRIOR3", "PRIOR4", "PRIOR5", "PRIOR6", "PRIOR7",
    "PRIOR8", "INPTYPE1", "INPTYPE2", "INPTYPE3", "INPTYPE4", "INPTYPE5", "INPTYPE6", "INPTYPE7", "INPTYPE8",
    "FILTER1", "FILTER2", "FILTER3", "FILTER4", "FILTER5", "FILTER6", "FILTER7", "FILTER8", "MAPENABLE", "HBS1",
    "LBS1", "HBT1", "LBT1", "HBS2", "LBS2", "HBT2", "LBT2", "HBS3", "LBS3", "HBT3", "LBT3", "HBS4", "LBS4",
    "HBT4", "LBT4", "HBS5", "LBS5", "HBT5", "LBT5", "HBS6", "LBS6", "HBT6", "LBT6", "HBS7", "LBS7", "HBT7",
    "LBT7", "HBS8", "LBS8", "HBT8", "LBT8",
};
// clang-format on

// The same from a module of revision 17: no display text or channel
// formats, the square root last.
// clang-format off
inline constexpr const char* kBrensa410Keys17[] = {
    "MNAME", "NETWDT", "NWDTSTATUS", "ICON1", "ICON2", "GR1IND", "GR2IND", "GR1INDFL", "GR2INDFL", "GR1INDPH",
    "GR2INDPH", "PRIOR1", "PRIOR2", "PRIOR3", "PRIOR4", "PRIOR5", "PRIOR6", "PRIOR7", "PRIOR8", "INPTYPE1",
    "INPTYPE2", "INPTYPE3", "INPTYPE4", "INPTYPE5", "INPTYPE6", "INPTYPE7", "INPTYPE8", "FILTER1", "FILTER2",
    "FILTER3", "FILTER4", "FILTER5", "FILTER6", "FILTER7", "FILTER8", "MAPENABLE", "HBS1", "LBS1", "HBT1",
    "LBT1", "HBS2", "LBS2", "HBT2", "LBT2", "HBS3", "LBS3", "HBT3", "LBT3", "HBS4", "LBS4", "HBT4", "LBT4",
    "HBS5", "LBS5", "HBT5", "LBT5", "HBS6", "LBS6", "HBT6", "LBT6", "HBS7", "LBS7", "HBT7", "LBT7", "HBS8",
    "LBS8", "HBT8", "LBT8", "SQRT",
};
// clang-format on

// The inputs' blocks: a register per input, one after another.
inline constexpr mapcheck::BlockField kIfch[] = {{"IFCH", 0}};
inline constexpr mapcheck::BlockField kInpType[] = {{"INPTYPE", 0}};
inline constexpr mapcheck::BlockField kPrior[] = {{"PRIOR", 0}};
inline constexpr mapcheck::BlockField kFilter[] = {{"FILTER", 0}};
inline constexpr mapcheck::BlockField kHbs[] = {{"HBS", 0}};
inline constexpr mapcheck::BlockField kLbs[] = {{"LBS", 0}};
inline constexpr mapcheck::BlockField kHbt[] = {{"HBT", 0}};
inline constexpr mapcheck::BlockField kLbt[] = {{"LBT", 0}};
inline constexpr mapcheck::BlockField kAnalogInput[] = {{"ANALOGINPUT", 0}};
inline constexpr mapcheck::BlockField kInputValuePh[] = {{"INPUTVALUEPH", 0}};
inline constexpr mapcheck::BlockField kInputValue[] = {{"INPUTVALUE", 0}};

// The model's block numbers its Kelvo registers from 256 on up to the
// square root, and from 259 on from the first input type to the scaling
// switch.
inline constexpr mapcheck::KelvoRun kKelvoRuns410[] = {{0, 17, kModelBlock}, {21, 45, kModelBlock + 3}};

// The current and voltage input module Brensa-413: eight inputs of fourteen
// millivolt, volt and milliampere ranges. The whole common head, without
// the revision or the operating-time counter, then the model's own on
// Kelvo channel 1, in the module's order; register 364 has no key.
// After the common head. Key | Kelvo channel | Kelvo register | Modbus register | type | string size |
// swapped.
// clang-format off
inline constexpr RegDef kBrensa413Own[] = {
    row("TINDICATION", 1, 2, 258, rtUBYTE),
    row("CHINDICATION", 1, 1, 257, rtUBYTE),
    row("IFCH1", 1, 3, 259, rtUBYTE),
    row("IFCH2", 1, 4, 260, rtUBYTE),
    row("IFCH3", 1, 5, 261, rtUBYTE),
    row("IFCH4", 1, 6, 262, rtUBYTE),
    row("IFCH5", 1, 7, 263, rtUBYTE),
    row("IFCH6", 1, 8, 264, rtUBYTE),
    row("IFCH7", 1, 9, 265, rtUBYTE),
    row("IFCH8", 1, 10, 266, rtUBYTE),
    row("ANALOGINPUT1", 1, 75, 365, rtFLOAT),
    row("ANALOGINPUT2", 1, 76, 367, rtFLOAT),
    row("ANALOGINPUT3", 1, 77, 369, rtFLOAT),
    row("ANALOGINPUT4", 1, 78, 371, rtFLOAT),
    row("ANALOGINPUT5", 1, 79, 373, rtFLOAT),
    row("ANALOGINPUT6", 1, 80, 375, rtFLOAT),
    row("ANALOGINPUT7", 1, 81, 377, rtFLOAT),
    row("ANALOGINPUT8", 1, 82, 379, rtFLOAT),
    row("TCOD", 1, 11, 267, rtUBYTE),
    row("OVRD", 1, 12, 268, rtUBYTE),
    row("UNRD", 1, 13, 269, rtUBYTE),
    row("EGRCALIBRATION", 1, 14, 270, rtUBYTE),
    row("ECHCALIBRATION", 1, 15, 271, rtUBYTE),
    row("CALIBRATION", 1, 16, 272, rtUBYTE),
    row("CLBU", 1, 17, 273, rtFLOAT),
    moduleblock::at("SMSTS"),
    row("PRIOR1", 1, 26, 283, rtUBYTE),
    row("PRIOR2", 1, 27, 284, rtUBYTE),
    row("PRIOR3", 1, 28, 285, rtUBYTE),
    row("PRIOR4", 1, 29, 286, rtUBYTE),
    row("PRIOR5", 1, 30, 287, rtUBYTE),
    row("PRIOR6", 1, 31, 288, rtUBYTE),
    row("PRIOR7", 1, 32, 289, rtUBYTE),
    row("PRIOR8", 1, 33, 290, rtUBYTE),
    row("INPTYPE1", 1, 18, 275, rtUBYTE),
    row("INPTYPE2", 1, 19, 276, rtUBYTE),
    row("INPTYPE3", 1, 20, 277, rtUBYTE),
    row("INPTYPE4", 1, 21, 278, rtUBYTE),
    row("INPTYPE5", 1, 22, 279, rtUBYTE),
    row("INPTYPE6", 1, 23, 280, rtUBYTE),
    row("INPTYPE7", 1, 24, 281, rtUBYTE),
    row("INPTYPE8", 1, 25, 282, rtUBYTE),
    row("FILTER1", 1, 34, 291, rtUBYTE),
    row("FILTER2", 1, 35, 292, rtUBYTE),
    row("FILTER3", 1, 36, 293, rtUBYTE),
    row("FILTER4", 1, 37, 294, rtUBYTE),
    row("FILTER5", 1, 38, 295, rtUBYTE),
    row("FILTER6", 1, 39, 296, rtUBYTE),
    row("FILTER7", 1, 40, 297, rtUBYTE),
    row("FILTER8", 1, 41, 298, rtUBYTE),
    row("MAPENABLE", 1, 42, 299, rtUBYTE),
    row("HBS1", 1, 43, 300, rtFLOAT),
    row("LBS1", 1, 51, 316, rtFLOAT),
    row("HBT1", 1, 59, 332, rtFLOAT),
    row("LBT1", 1, 67, 348, rtFLOAT),
    row("HBS2", 1, 44, 302, rtFLOAT),
    row("LBS2", 1, 52, 318, rtFLOAT),
    row("HBT2", 1, 60, 334, rtFLOAT),
    row("LBT2", 1, 68, 350, rtFLOAT),
    row("HBS3", 1, 45, 304, rtFLOAT),
    row("LBS3", 1, 53, 320, rtFLOAT),
    row("HBT3", 1, 61, 336, rtFLOAT),
    row("LBT3", 1, 69, 352, rtFLOAT),
    row("HBS4", 1, 46, 306, rtFLOAT),
    row("LBS4", 1, 54, 322, rtFLOAT),
    row("HBT4", 1, 62, 338, rtFLOAT),
    row("LBT4", 1, 70, 354, rtFLOAT),
    row("HBS5", 1, 47, 308, rtFLOAT),
    row("LBS5", 1, 55, 324, rtFLOAT),
    row("HBT5", 1, 63, 340, rtFLOAT),
    row("LBT5", 1, 71, 356, rtFLOAT),
    row("HBS6", 1, 48, 310, rtFLOAT),
    row("LBS6", 1, 56, 326, rtFLOAT),
    row("HBT6", 1, 64, 342, rtFLOAT),
    row("LBT6", 1, 72, 358, rtFLOAT),
    row("HBS7", 1, 49, 312, rtFLOAT),
    row("LBS7", 1, 57, 328, rtFLOAT),
    row("HBT7", 1, 65, 344, rtFLOAT),
    row("LBT7", 1, 73, 360, rtFLOAT),
    row("HBS8", 1, 50, 314, rtFLOAT),
    row("LBS8", 1, 58, 330, rtFLOAT),
    row("HBT8", 1, 66, 346, rtFLOAT),
    row("LBT8", 1, 74, 362, rtFLOAT),
};
// clang-format on
inline constexpr auto kBrensa413 = mapcheck::join(moduleblock::head<moduleblock::kAll>(), kBrensa413Own);

inline constexpr const char* kIdNames413[] = {"KELVOID", "KELVOID2"};

// The Brensa-413 saves what an older Brensa-410 saves, in the same order.
inline constexpr const auto& kBrensa413Keys = kBrensa410Keys;

// The model's block numbers its Kelvo registers from 256 on up to the
// calibration reference, and from 257 on from the first input type to the
// scaling switch.
inline constexpr mapcheck::KelvoRun kKelvoRuns413[] = {{0, 17, kModelBlock}, {18, 42, kModelBlock + 1}};

// The mains-voltage module Brensa-430: twelve AC inputs in four groups of
// three, twelve functional inputs the module computes from them, four relay
// outputs, an operating-time counter and a case-temperature sensor. It
// speaks Modbus only (every row at Kelvo channel 0, register 0), and its
// first read answers its own code. The modules after it carry the same
// keys at numbers of their own.
constexpr RegDef mains(const char* key, quint16 modbus, TRegisterType type, quint32 stringSize = 0,
                       bool swapped = false)
{
    return {key, 0, 0, modbus, stringSize, type, 3, swapped};
}

// The mains modules' common head: one search code, one checksum format, no
// third indication byte and no display text, and no Kelvo address at all.
inline constexpr unsigned kMainsHead = moduleblock::kNoSecondId | moduleblock::kNoChecksumFormat | moduleblock::kNoIcon3
                                       | moduleblock::kNoDisplay | moduleblock::kModbusOnly;

// Key | Modbus register | type | string size | swapped, in the module's order,
// after the common head.
// clang-format off
inline constexpr RegDef kBrensa430Own[] = {
    mains("FILTERAC1", 261, rtUBYTE),
    mains("FILTERAC2", 262, rtUBYTE),
    mains("FILTERAC3", 263, rtUBYTE),
    mains("FILTERAC4", 264, rtUBYTE),
    mains("INPUTFUNC1", 269, rtUINT),
    mains("INPUTFUNC2", 270, rtUINT),
    mains("INPUTFUNC3", 271, rtUINT),
    mains("INPUTFUNC4", 272, rtUINT),
    mains("INPUTFUNC5", 273, rtUINT),
    mains("INPUTFUNC6", 274, rtUINT),
    mains("INPUTFUNC7", 275, rtUINT),
    mains("INPUTFUNC8", 276, rtUINT),
    mains("INPUTFUNC9", 277, rtUINT),
    mains("INPUTFUNC10", 278, rtUINT),
    mains("INPUTFUNC11", 279, rtUINT),
    mains("INPUTFUNC12", 280, rtUINT),
    mains("INPUTMASK1", 281, rtUINT),
    mains("INPUTMASK2", 282, rtUINT),
    mains("INPUTMASK3", 283, rtUINT),
    mains("INPUTMASK4", 284, rtUINT),
    mains("INPUTMASK5", 285, rtUINT),
    mains("INPUTMASK6", 286, rtUINT),
    mains("INPUTMASK7", 287, rtUINT),
    mains("INPUTMASK8", 288, rtUINT),
    mains("INPUTMASK9", 289, rtUINT),
    mains("INPUTMASK10", 290, rtUINT),
    mains("INPUTMASK11", 291, rtUINT),
    mains("INPUTMASK12", 292, rtUINT),
    mains("OUTCONTROL", 317, rtUBYTE),
    mains("PUPDIGOUTPUT", 318, rtUINT),
    mains("SAFEDIGOUTPUT", 319, rtUINT),
    mains("PMAX1", 320, rtFLOAT),
    mains("PMAX2", 322, rtFLOAT),
    mains("PMAX3", 324, rtFLOAT),
    mains("PMAX4", 326, rtFLOAT),
    mains("PMIN1", 328, rtFLOAT),
    mains("PMIN2", 330, rtFLOAT),
    mains("PMIN3", 332, rtFLOAT),
    mains("PMIN4", 334, rtFLOAT),
    mains("OUTDIGFUNC1", 336, rtUINT),
    mains("OUTDIGFUNC2", 337, rtUINT),
    mains("OUTDIGFUNC3", 338, rtUINT),
    mains("OUTDIGFUNC4", 339, rtUINT),
    mains("P01", 340, rtULONG),
    mains("P02", 342, rtULONG),
    mains("P03", 344, rtULONG),
    mains("P04", 346, rtULONG),
    mains("P11", 348, rtULONG),
    mains("P12", 350, rtULONG),
    mains("P13", 352, rtULONG),
    mains("P14", 354, rtULONG),
    mains("DIGINPUT", 356, rtUINT),
    mains("FDIGINPUT", 357, rtUINT),
    mains("LHDIGINPUT", 384, rtUINT),
    mains("LLDIGINPUT", 385, rtUINT),
    mains("FREQ1", 386, rtFLOAT),
    mains("FREQ2", 388, rtFLOAT),
    mains("FREQ3", 390, rtFLOAT),
    mains("FREQ4", 392, rtFLOAT),
    mains("FREQ5", 394, rtFLOAT),
    mains("FREQ6", 396, rtFLOAT),
    mains("FREQ7", 398, rtFLOAT),
    mains("FREQ8", 400, rtFLOAT),
    mains("FREQ9", 402, rtFLOAT),
    mains("FREQ10", 404, rtFLOAT),
    mains("FREQ11", 406, rtFLOAT),
    mains("FREQ12", 408, rtFLOAT),
    mains("DIGOUTPUT", 410, rtUINT),
    mains("SETPOWER1", 411, rtFLOAT),
    mains("SETPOWER2", 413, rtFLOAT),
    mains("SETPOWER3", 415, rtFLOAT),
    mains("SETPOWER4", 417, rtFLOAT),
    mains("RSTLATCH", 421, rtUINT),
    mains("OPERATINGTIME", 422, rtULONG),
    mains("SETTEMPCOMMAND", 24, rtUINT),
    mains("CASETEMP", 437, rtINT),
    mains("SETTEMP", 438, rtINT),
    mains("SAVOUTPUT", 424, rtUINT),
    mains("REVID", 15, rtUBYTE),
};
inline constexpr auto kBrensa430 = mapcheck::join(moduleblock::head<kMainsHead>(), kBrensa430Own);
// clang-format on

inline constexpr const char* kIdNames430[] = {"KELVOID"};

// Neither the link settings, nor the clock, the live states, the latches,
// the outputs' states and their reset, nor the case temperature.
// clang-format off
inline constexpr const char* kBrensa430Keys[] = {
    "MNAME", "NETWDT", "NWDTSTATUS", "ICON1", "ICON2", "GR1IND", "GR2IND", "GR1INDFL", "GR2INDFL", "GR1INDPH",
    "GR2INDPH", "FILTERAC1", "FILTERAC2", "FILTERAC3", "FILTERAC4", "INPUTFUNC1", "INPUTFUNC2", "INPUTFUNC3",
    "INPUTFUNC4", "INPUTFUNC5", "INPUTFUNC6", "INPUTFUNC7", "INPUTFUNC8", "INPUTFUNC9", "INPUTFUNC10", "INPUTFUNC11",
    "INPUTFUNC12", "INPUTMASK1", "INPUTMASK2", "INPUTMASK3", "INPUTMASK4", "INPUTMASK5", "INPUTMASK6", "INPUTMASK7",
    "INPUTMASK8", "INPUTMASK9", "INPUTMASK10", "INPUTMASK11", "INPUTMASK12", "OUTCONTROL", "PUPDIGOUTPUT",
    "SAFEDIGOUTPUT", "PMAX1", "PMAX2", "PMAX3", "PMAX4", "PMIN1", "PMIN2", "PMIN3", "PMIN4", "OUTDIGFUNC1",
    "OUTDIGFUNC2", "OUTDIGFUNC3", "OUTDIGFUNC4", "P01", "P02", "P03", "P04", "P11", "P12", "P13", "P14", "SETPOWER1",
    "SETPOWER2", "SETPOWER3", "SETPOWER4",
};
// clang-format on

inline constexpr mapcheck::BlockField kFilterAc[] = {{"FILTERAC", 0}};
inline constexpr mapcheck::BlockField kInputFunc[] = {{"INPUTFUNC", 0}};
inline constexpr mapcheck::BlockField kInputMask[] = {{"INPUTMASK", 0}};
inline constexpr mapcheck::BlockField kFreq[] = {{"FREQ", 0}};
inline constexpr mapcheck::BlockField kPmax[] = {{"PMAX", 0}};
inline constexpr mapcheck::BlockField kSetPower[] = {{"SETPOWER", 0}};

} // namespace iomodules::map
