// The compile-time checks of the register tables in Brensa412Map.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/iomodules/Brensa412Map.h"

namespace iomodules::map {

static_assert(std::size(kBrensa412) == 47 && std::size(kBrensa412Keys) == 24,
              "the Brensa-412 map or its parameter list has lost or gained a row");
static_assert(mapcheck::laidOut(kBrensa412), "two registers of the Brensa-412 overlap");
static_assert(mapcheck::keyed(kBrensa412, kIdNames412, kBrensa412Keys),
              "a key list of the Brensa-412 names a register it does not have");
static_assert(mapcheck::kelvoRuns(kBrensa412, 1, kKelvoRuns412),
              "the Brensa-412's Kelvo numbers stray from its Modbus numbers");
static_assert(mapcheck::blockAt(kBrensa412, kIfch, 259, 1, 1, 3)
                  && mapcheck::blockAt(kBrensa412, kInpType, 270, 1, 1, 3)
                  && mapcheck::blockAt(kBrensa412, kPrior, 273, 1, 1, 3)
                  && mapcheck::blockAt(kBrensa412, kFilter, 276, 1, 1, 3)
                  && mapcheck::blockAt(kBrensa412, kAnalogInput, 279, 2, 1, 3),
              "a block of the Brensa-412's inputs has moved");

} // namespace iomodules::map
