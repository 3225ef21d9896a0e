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

// Key | Kelvo channel | Kelvo register | Modbus register | type | string size | swapped.
inline constexpr RegDef kBrensa410[] = {
    row("KELVOID", 0, 0, 0, rtUBYTE),
    row("KELVOID2", 1, 0, 256, rtUBYTE),
    row("SECNS", 0, 10, 10, rtUBYTE),
    row("MINTS", 0, 11, 11, rtUBYTE),
    row("HOURS", 0, 12, 12, rtUBYTE),
    row("DAYS", 0, 25, 25, rtUINT),
    row("MNAME", 0, 29, 36, rtASCIIZ, 14, true),
    row("MVERSION", 0, 28, 32, rtASCIIZ, 6, true),
    row("NETWDT", 0, 26, 26, rtUINT),
    row("SLFDGNS", 0, 22, 22, rtUINT),
    row("RSTSTATUS", 0, 31, 45, rtUBYTE),
    row("NWDTSTATUS", 0, 32, 46, rtUBYTE),
    row("NETADDR", 0, 16, 16, rtUBYTE),
    row("NETBDRT", 0, 17, 17, rtUBYTE),
    row("MDBFMT", 0, 18, 18, rtUBYTE),
    row("DCSFMT", 0, 19, 19, rtUBYTE),
    row("ICON1", 0, 1, 1, rtUBYTE),
    row("ICON2", 0, 2, 2, rtUBYTE),
    row("ICON3", 0, 3, 3, rtUBYTE),
    row("GR1IND", 0, 4, 4, rtUBYTE),
    row("GR2IND", 0, 6, 6, rtUBYTE),
    row("GR1INDFL", 0, 5, 5, rtUBYTE),
    row("GR2INDFL", 0, 7, 7, rtUBYTE),
    row("GR1INDPH", 0, 8, 8, rtUBYTE),
    row("GR2INDPH", 0, 9, 9, rtUBYTE),
    row("DISPLAY", 0, 27, 27, rtASCIIZ, 8, true),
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
    row("SMSTS", 0, 20, 20, rtUBYTE),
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
    row("REVID", 0, 14, 14, rtUBYTE),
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
constexpr bool kelvoFollowsModbus(std::span<const RegDef> regs)
{
    for (const RegDef& r : regs) {
        if (r.kelvoChannel != 1)
            continue;
        const int kelvo = r.kelvoRegister;
        if (kelvo <= 17 && r.modbusRegister != kModelBlock + kelvo)
            return false;
        if (kelvo >= 21 && kelvo <= 45 && r.modbusRegister != kModelBlock + 3 + kelvo)
            return false;
    }
    return true;
}

static_assert(std::size(kBrensa410) == 147, "the Brensa-410 map has lost or gained a register");
static_assert(std::size(kBrensa410Keys) == 80 && std::size(kBrensa410Keys17) == 69,
              "a parameter list of the Brensa-410 has lost or gained a key");
static_assert(mapcheck::laidOut(kBrensa410), "two registers of the Brensa-410 overlap");
static_assert(mapcheck::keyed(kBrensa410, kIdNames410, kBrensa410Keys)
                  && mapcheck::keysIn(kBrensa410Keys17, kBrensa410),
              "a key list of the Brensa-410 names a register it does not have");
static_assert(kelvoFollowsModbus(kBrensa410), "the Brensa-410's Kelvo numbers stray from its Modbus numbers");
static_assert(mapcheck::blockAt(kBrensa410, kIfch, 259, 1, 1, 8)
                  && mapcheck::blockAt(kBrensa410, kInpType, 280, 1, 1, 8)
                  && mapcheck::blockAt(kBrensa410, kPrior, 288, 1, 1, 8)
                  && mapcheck::blockAt(kBrensa410, kFilter, 296, 1, 1, 8),
              "a one-word block of the Brensa-410's inputs has moved");
static_assert(mapcheck::blockAt(kBrensa410, kHbs, 305, 2, 1, 8) && mapcheck::blockAt(kBrensa410, kLbs, 321, 2, 1, 8)
                  && mapcheck::blockAt(kBrensa410, kHbt, 337, 2, 1, 8)
                  && mapcheck::blockAt(kBrensa410, kLbt, 353, 2, 1, 8)
                  && mapcheck::blockAt(kBrensa410, kAnalogInput, 370, 2, 1, 8)
                  && mapcheck::blockAt(kBrensa410, kInputValuePh, 405, 2, 1, 8)
                  && mapcheck::blockAt(kBrensa410, kInputValue, 421, 2, 1, 8),
              "a float block of the Brensa-410's inputs has moved");

} // namespace iomodules::map
