// The compile-time checks of the register tables in Brensa44XMap.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/brensa44x/Brensa44XMap.h"

namespace brensa44x {
namespace map {

static_assert(mapcheck::membersOf(kMap, mbBoth), "a module register belongs to no model");
static_assert(std::size(kBrensa440) == 133 && std::size(kBrensa441) == 88,
              "a module's register count strays from its map");
static_assert(std::ranges::count_if(kMap, [](const mapcheck::MemberRow& r) { return r.models == mbBoth; }) == 46,
              "the two modules no longer share their 46 registers");
static_assert(std::size(kBrensa440Params) == 97 && std::size(kBrensa441Params) == 46,
              "a module's parameter list has lost or gained a key");
static_assert(mapcheck::modbusOnly(kBrensa440) && mapcheck::modbusOnly(kBrensa441) && mapcheck::ascending(kBrensa440)
                  && mapcheck::ascending(kBrensa441) && mapcheck::laidOut(kBrensa440) && mapcheck::laidOut(kBrensa441),
              "a module's map strays from its plan");
static_assert(mapcheck::keyed(kBrensa440, kIdNames, kBrensa440Params), "a Brensa-440 key list strays from its map");
static_assert(mapcheck::keyed(kBrensa441, kIdNames, kBrensa441Params), "a Brensa-441 key list strays from its map");

} // namespace map
} // namespace brensa44x
