// The compile-time checks of the register tables in Ulvan20XMap.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/ulvan20x/Ulvan20XMap.h"

namespace ulvan20x {
namespace map {

static_assert(std::size(kMap) == 53, "the converters' map has lost or gained a register");
static_assert(std::size(kThermocoupleAlarmKeys) == 18 && std::size(kThermocoupleKeys) == 12
                  && std::size(kRtdAlarmKeys) == 17 && std::size(kRtdKeys) == 11,
              "a parameter list of the converters has lost or gained a key");
static_assert(mapcheck::holdingInChannel0(kMap, "KELVOID") && mapcheck::ascending(kMap) && mapcheck::laidOut(kMap),
              "the converters' map strays from its plan");
static_assert(mapcheck::keyed(kMap, kIdNames, kThermocoupleAlarmKeys) && mapcheck::keysIn(kThermocoupleKeys, kMap)
                  && mapcheck::keysIn(kRtdAlarmKeys, kMap) && mapcheck::keysIn(kRtdKeys, kMap),
              "a key list of the converters names a register the map does not have, or two registers share a key");

} // namespace map
} // namespace ulvan20x
