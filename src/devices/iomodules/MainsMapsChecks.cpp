// The compile-time checks of the register tables in MainsMaps.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/iomodules/MainsMaps.h"

namespace iomodules::map {

// The 89 rows are the 22 of the shared head and the 67 of the module's own table, so a row added
// to the head changes the count of the Brensa-432 too.
static_assert(std::size(kBrensa431) == 89 && std::size(kBrensa431Keys) == 58,
              "the Brensa-431 map or its parameter list has lost or gained a row");
// Rows need not ascend by number: SAVOUTPUT at 392 stands after SETTEMP at 402.
static_assert(mapcheck::holdingInChannel0(kBrensa431, "KELVOID") && mapcheck::modbusOnly(kBrensa431)
                  && mapcheck::laidOut(kBrensa431),
              "a register of the Brensa-431 strays from Modbus holding registers of its own");
// The keys are plain strings, so without this check a mistyped one would still compile.
static_assert(mapcheck::keyed(kBrensa431, kIdNames430, kBrensa431Keys),
              "a key list of the Brensa-431 names a register it does not have");
// Floats and ULONGs take two registers, hence the step of 2: PMAX4 is at 304 + 3 * 2 = 310 and
// fills 311, right before PMIN1 at 312.
static_assert(
    mapcheck::blockAt(kBrensa431, kFilterAc, 261, 1, 1, 4) && mapcheck::blockAt(kBrensa431, kInputFunc, 269, 1, 1, 8)
        && mapcheck::blockAt(kBrensa431, kInputMask, 277, 1, 1, 8) && mapcheck::blockAt(kBrensa431, kFreq, 362, 2, 1, 8)
        && mapcheck::blockAt(kBrensa431, kPmax, 304, 2, 1, 4) && mapcheck::blockAt(kBrensa431, kPmin, 312, 2, 1, 4)
        && mapcheck::blockAt(kBrensa431, kOutDigFunc, 320, 1, 1, 4) && mapcheck::blockAt(kBrensa431, kP0, 324, 2, 1, 4)
        && mapcheck::blockAt(kBrensa431, kP1, 332, 2, 1, 4) && mapcheck::blockAt(kBrensa431, kSetPower, 379, 2, 1, 4),
    "a block of the Brensa-431's inputs or outputs has moved");
// The list is 27 keys shorter than the Brensa-431's: three output words and six settings for each
// of four outputs.
static_assert(std::size(kBrensa432) == 60 && std::size(kBrensa432Keys) == 31,
              "the Brensa-432 map or its parameter list has lost or gained a row");
static_assert(mapcheck::holdingInChannel0(kBrensa432, "KELVOID") && mapcheck::modbusOnly(kBrensa432)
                  && mapcheck::laidOut(kBrensa432),
              "a register of the Brensa-432 strays from Modbus holding registers of its own");
// kIdNames430 is held against both maps, so a key added there must exist in each.
static_assert(mapcheck::keyed(kBrensa432, kIdNames430, kBrensa432Keys),
              "a key list of the Brensa-432 names a register it does not have");
// The inputs' settings keep the Brensa-431's numbers, but the frequencies start at 322, not 362,
// and FREQ8 is at 322 + 7 * 2 = 336.
static_assert(mapcheck::blockAt(kBrensa432, kFilterAc, 261, 1, 1, 4)
                  && mapcheck::blockAt(kBrensa432, kInputFunc, 269, 1, 1, 8)
                  && mapcheck::blockAt(kBrensa432, kInputMask, 277, 1, 1, 8)
                  && mapcheck::blockAt(kBrensa432, kFreq, 322, 2, 1, 8),
              "a block of the Brensa-432's inputs has moved");

} // namespace iomodules::map
