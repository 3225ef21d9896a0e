// The compile-time checks of the register tables in RegulatorsMap.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/regulators/RegulatorsMap.h"

namespace regulators {
namespace map {

static_assert(std::size(kMap) == 144, "the regulators' map has lost or gained a register");
static_assert(std::size(kParamNames) == 78, "the regulators' parameter list has lost or gained a key");
static_assert(mapcheck::holdingInChannel0(kMap, "DEVICEID") && mapcheck::ascending(kMap),
              "the regulators' map strays from its plan");
static_assert(mapcheck::blockAt(kMap, kInputBlock, 43, 8, 1, 4) && mapcheck::blockAt(kMap, kOutputBlock, 75, 14, 1, 4),
              "a channel block of the regulators' map strays from its place");
static_assert(mapcheck::laidOut(kMap), "two registers of the regulators overlap");
static_assert(mapcheck::keyed(kMap, kIdNames, kParamNames),
              "a key list of the regulators names a register they do not have, or two registers share a key");

} // namespace map
} // namespace regulators
