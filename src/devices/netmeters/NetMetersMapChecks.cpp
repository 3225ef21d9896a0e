// The compile-time checks of the register tables in NetMetersMap.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/netmeters/NetMetersMap.h"

namespace netmeters {
namespace map {

static_assert(std::size(kUlvan18X) == 95, "the meters' map has lost or gained a register");
static_assert(std::size(kParamNames) == 33, "the meters' parameter list has lost or gained a key");
static_assert(mapcheck::modbusOnly(kUlvan18X), "a meter register has a Kelvo address");
static_assert(mapcheck::laidOut(kUlvan18X), "two registers of the meters overlap");
static_assert(mapcheck::keyed(kUlvan18X, kIdNames, kParamNames), "a key list of the meters names no single register");
static_assert(std::size(kUlvan19X) == 206, "the three-phase map has lost or gained a register");
static_assert(std::size(kParamNames19X) == 68, "the three-phase parameter list has lost or gained a key");
static_assert(mapgroup::keysFit(three::kRows), "a three-phase key is too long for its room");
static_assert(mapcheck::modbusOnly(kUlvan19X), "a three-phase register has a Kelvo address");
static_assert(mapcheck::laidOut(kUlvan19X), "two registers of the three-phase map overlap");
static_assert(mapcheck::keyed(kUlvan19X, kIdNames, kParamNames19X),
              "a key list of the three-phase meters names no single register");

} // namespace map
} // namespace netmeters
