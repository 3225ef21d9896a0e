// The compile-time checks of the register tables in PelgorMap.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/pelgor/PelgorMap.h"

namespace pelgor {
namespace map {

static_assert(std::size(kMap) == 101, "the controllers' map has lost or gained a register");
static_assert(std::size(kParamNames) == 11 && std::size(kParamNames2) == 2,
              "a parameter list of the controllers has lost or gained a key");
static_assert(mapcheck::ascending(kMap) && mapcheck::laidOut(kMap) && kelvoRises(),
              "the controllers' map strays from its plan");
static_assert(mapcheck::keyed(kMap, kIdNames, kParamNames) && mapcheck::keysIn(kParamNames2, kMap),
              "a key list of the controllers names a register the map does not have, or two registers share a key");

} // namespace map
} // namespace pelgor
