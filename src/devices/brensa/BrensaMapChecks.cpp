// The compile-time checks of the register tables in BrensaMap.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/brensa/BrensaMap.h"

namespace brensa {
namespace map {

static_assert(std::size(kMap) == 166, "the module's map has lost or gained a register");
static_assert(std::size(kParamNames) == 94, "the module's parameter list has lost or gained a key");
static_assert(mapcheck::holdingInChannel0(kMap, "DEVICEID") && mapcheck::ascending(kMap),
              "the module's map strays from its plan");
static_assert(mapcheck::laidOut(kMap), "two registers of the module overlap");
static_assert(mapcheck::keyed(kMap, kIdNames, kParamNames),
              "a key list of the module names a register it does not have, or two registers share a key");

} // namespace map
} // namespace brensa
