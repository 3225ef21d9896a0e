// The compile-time checks of the register tables in IoModulesMap.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/iomodules/IoModulesMap.h"

namespace iomodules::map {

// The count takes in the common head, 26 rows here, besides the model's own 121. It guards rows
// such as CJT, which no key list or block check below names.
static_assert(std::size(kBrensa410) == 147, "the Brensa-410 map has lost or gained a register");
// The name checks look up only what a list holds, so a dropped key would pass them; the counts
// catch it. Revision 17 leaves out ICON3, DISPLAY, TINDICATION, CHINDICATION and the eight IFCH
// keys and adds SQRT: 80 - 12 + 1 = 69.
static_assert(std::size(kBrensa410Keys) == 80 && std::size(kBrensa410Keys17) == 69,
              "a parameter list of the Brensa-410 has lost or gained a key");
static_assert(mapcheck::laidOut(kBrensa410), "two registers of the Brensa-410 overlap");
static_assert(mapcheck::keyed(kBrensa410, kIdNames410, kBrensa410Keys)
                  && mapcheck::keysIn(kBrensa410Keys17, kBrensa410),
              "a key list of the Brensa-410 names a register it does not have");
// Within a run, the Kelvo number plus the run's base gives the Modbus number: 17 + 256 = 273 for
// SQRT, 21 + 259 = 280 for INPTYPE1. CLBU and CJT lie between the runs, as a float takes two
// Modbus registers but one Kelvo number.
static_assert(mapcheck::kelvoRuns(kBrensa410, 1, kKelvoRuns410),
              "the Brensa-410's Kelvo numbers stray from its Modbus numbers");
static_assert(mapcheck::blockAt(kBrensa410, kIfch, 259, 1, 1, 8)
                  && mapcheck::blockAt(kBrensa410, kInpType, 280, 1, 1, 8)
                  && mapcheck::blockAt(kBrensa410, kPrior, 288, 1, 1, 8)
                  && mapcheck::blockAt(kBrensa410, kFilter, 296, 1, 1, 8),
              "a one-word block of the Brensa-410's inputs has moved");
// Floats step by two registers per input: HBS8 starts at 305 + 7 * 2 = 319 and fills 320 too, so
// LBS1 follows at 321.
static_assert(mapcheck::blockAt(kBrensa410, kHbs, 305, 2, 1, 8) && mapcheck::blockAt(kBrensa410, kLbs, 321, 2, 1, 8)
                  && mapcheck::blockAt(kBrensa410, kHbt, 337, 2, 1, 8)
                  && mapcheck::blockAt(kBrensa410, kLbt, 353, 2, 1, 8)
                  && mapcheck::blockAt(kBrensa410, kAnalogInput, 370, 2, 1, 8)
                  && mapcheck::blockAt(kBrensa410, kInputValuePh, 405, 2, 1, 8)
                  && mapcheck::blockAt(kBrensa410, kInputValue, 421, 2, 1, 8),
              "a float block of the Brensa-410's inputs has moved");
static_assert(std::size(kBrensa413) == 109, "the Brensa-413 map has lost or gained a register");
static_assert(mapcheck::laidOut(kBrensa413), "two registers of the Brensa-413 overlap");
// This list is the older Brensa-410's own array under another name, so a key added there must
// exist here as well; SQRT, for one, would fail.
static_assert(mapcheck::keyed(kBrensa413, kIdNames413, kBrensa413Keys),
              "a key list of the Brensa-413 names a register it does not have");
// CLBU at Kelvo 17 is a float on 273 and 274, which is why the base grows by one for the second
// run: 18 + 257 = 275.
static_assert(mapcheck::kelvoRuns(kBrensa413, 1, kKelvoRuns413),
              "the Brensa-413's Kelvo numbers stray from its Modbus numbers");
static_assert(mapcheck::blockAt(kBrensa413, kIfch, 259, 1, 1, 8)
                  && mapcheck::blockAt(kBrensa413, kInpType, 275, 1, 1, 8)
                  && mapcheck::blockAt(kBrensa413, kPrior, 283, 1, 1, 8)
                  && mapcheck::blockAt(kBrensa413, kFilter, 291, 1, 1, 8),
              "a one-word block of the Brensa-413's inputs has moved");
static_assert(mapcheck::blockAt(kBrensa413, kHbs, 300, 2, 1, 8) && mapcheck::blockAt(kBrensa413, kLbs, 316, 2, 1, 8)
                  && mapcheck::blockAt(kBrensa413, kHbt, 332, 2, 1, 8)
                  && mapcheck::blockAt(kBrensa413, kLbt, 348, 2, 1, 8)
                  && mapcheck::blockAt(kBrensa413, kAnalogInput, 365, 2, 1, 8),
              "a float block of the Brensa-413's inputs has moved");
// The mains head lacks four rows of the full one, so 22 common rows and 79 of the module's own
// make 101.
static_assert(std::size(kBrensa430) == 101 && std::size(kBrensa430Keys) == 66,
              "the Brensa-430 map or its parameter list has lost or gained a row");
static_assert(mapcheck::holdingInChannel0(kBrensa430, "KELVOID") && mapcheck::modbusOnly(kBrensa430)
                  && mapcheck::laidOut(kBrensa430),
              "a register of the Brensa-430 strays from Modbus holding registers of its own");
// ICON3 and DISPLAY must stay out of this list, since the mains head has neither.
static_assert(mapcheck::keyed(kBrensa430, kIdNames430, kBrensa430Keys),
              "a key list of the Brensa-430 names a register it does not have");
// The checks see numbers up to 9; the rows after them follow the same script.
static_assert(mapcheck::blockAt(kBrensa430, kFilterAc, 261, 1, 1, 4)
                  && mapcheck::blockAt(kBrensa430, kInputFunc, 269, 1, 1, 9)
                  && mapcheck::blockAt(kBrensa430, kInputMask, 281, 1, 1, 9)
                  && mapcheck::blockAt(kBrensa430, kFreq, 386, 2, 1, 9)
                  && mapcheck::blockAt(kBrensa430, kPmax, 320, 2, 1, 4)
                  && mapcheck::blockAt(kBrensa430, kSetPower, 411, 2, 1, 4),
              "a block of the Brensa-430's inputs or outputs has moved");

} // namespace iomodules::map
