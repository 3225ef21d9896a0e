// The compile-time checks of the register tables in Brensa411Map.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/iomodules/Brensa411Map.h"

namespace iomodules::map {

static_assert(std::size(kBrensa411) == 48 && std::size(kBrensa411Keys) == 25,
              "the Brensa-411 map or its parameter list has lost or gained a row");
static_assert(mapcheck::laidOut(kBrensa411), "two registers of the Brensa-411 overlap");
static_assert(mapcheck::keyed(kBrensa411, kIdNames411, kBrensa411Keys),
              "a key list of the Brensa-411 names a register it does not have");
static_assert(mapcheck::blockAt(kBrensa411, kOutputBlock, 261, kOutputStride, 1, 2) && outputKelvo(kBrensa411),
              "a register of the Brensa-411's outputs has moved");

} // namespace iomodules::map
