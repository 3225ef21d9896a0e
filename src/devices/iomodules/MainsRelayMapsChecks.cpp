// The compile-time checks of the register tables in MainsRelayMaps.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/iomodules/MainsRelayMaps.h"

namespace iomodules::map {

static_assert(std::size(kBrensa433) == 64 && std::size(kBrensa433Keys) == 46,
              "the Brensa-433 map or its parameter list has lost or gained a row");
static_assert(mapcheck::holdingInChannel0(kBrensa433, "KELVOID") && mapcheck::modbusOnly(kBrensa433)
                  && mapcheck::laidOut(kBrensa433),
              "a register of the Brensa-433 strays from Modbus holding registers of its own");
static_assert(mapcheck::keyed(kBrensa433, kIdNames430, kBrensa433Keys),
              "a key list of the Brensa-433 names a register it does not have");
static_assert(mapcheck::blockAt(kBrensa433, kOutDigFunc, 259, 1, 1, 8)
                  && mapcheck::blockAt(kBrensa433, kP0, 267, 2, 1, 8)
                  && mapcheck::blockAt(kBrensa433, kP1, 283, 2, 1, 8)
                  && mapcheck::blockAt(kBrensa433, kSetPower, 301, 2, 1, 8),
              "a block of the Brensa-433's outputs has moved");
static_assert(std::size(kBrensa434) == 96 && std::size(kBrensa434Keys) == 78,
              "the Brensa-434 map or its parameter list has lost or gained a row");
static_assert(mapcheck::holdingInChannel0(kBrensa434, "KELVOID") && mapcheck::modbusOnly(kBrensa434)
                  && mapcheck::laidOut(kBrensa434),
              "a register of the Brensa-434 strays from Modbus holding registers of its own");
static_assert(mapcheck::keyed(kBrensa434, kIdNames430, kBrensa434Keys),
              "a key list of the Brensa-434 names a register it does not have");
// The checks see numbers up to 9; the rows after them follow the same script.
static_assert(mapcheck::blockAt(kBrensa434, kOutDigFunc, 259, 1, 1, 9)
                  && mapcheck::blockAt(kBrensa434, kP0, 275, 2, 1, 9)
                  && mapcheck::blockAt(kBrensa434, kP1, 307, 2, 1, 9)
                  && mapcheck::blockAt(kBrensa434, kSetPower, 341, 2, 1, 9),
              "a block of the Brensa-434's outputs has moved");

} // namespace iomodules::map
