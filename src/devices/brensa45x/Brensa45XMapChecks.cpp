// The compile-time checks of the register tables in Brensa45XMap.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/brensa45x/Brensa45XMap.h"

namespace brensa45x {
namespace map {

static_assert(std::size(kMap) == 434, "the modules' map has lost or gained a register");
static_assert(std::size(kParamNames) == 217, "the modules' parameter list has lost or gained a key");
static_assert(mapgroup::keysFit(kRows), "a key of the modules is too long for its room");
static_assert(mapcheck::modbusOnly(kMap) && mapcheck::holdingInChannel0(kMap, "DEVICEID") && mapcheck::ascending(kMap)
                  && mapcheck::laidOut(kMap),
              "the modules' map strays from its plan");
static_assert(mapcheck::blockAt(kMap, kProgramFields, 471, 24, 1, 4)
                  && mapcheck::blockAt(kMap, kRegulatorFields, 131, 36, 1, 4),
              "a block of the modules' map is out of place");
// Each check apart: a map of 434 rows sorted three times in one constant
// expression exceeds the steps a compiler evaluates in it.
static_assert(mapcheck::keysApart(kMap), "two registers of the modules share a key");
static_assert(mapcheck::keysIn(kIdNames, kMap), "the modules' identity key names no single register");
static_assert(mapcheck::keysIn(kParamNames, kMap), "a parameter key of the modules names no single register");

} // namespace map
} // namespace brensa45x
