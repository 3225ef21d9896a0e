// The compile-time checks of the register tables in QuardaMap.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/quarda/QuardaMap.h"

namespace quarda {
namespace map {

namespace q50 {

static_assert(numberingHolds(), "the Quarda50 map breaks its numbering plan");

} // namespace q50

namespace q51 {

static_assert(packed(kMap, 12) && std::size(kMap) == 43 && std::size(kParamNames) == 24,
              "the Quarda51 map breaks its numbering plan");

} // namespace q51

namespace q52 {

static_assert(numberingHolds(), "the Quarda52 map breaks its numbering plan");

} // namespace q52

namespace q53 {

static_assert(packed(kMap, kFirstHolding) && std::size(kMap) == 36 && std::size(kParamNames) == 21,
              "the Quarda53 map breaks its numbering plan");

} // namespace q53

namespace q54 {

static_assert(packed(kMap, 12) && std::size(kMap) == 49 && std::size(kParamNames) == 31,
              "the Quarda54 map breaks its numbering plan");

} // namespace q54

namespace q55 {

static_assert(packed(kMap, kFirstHolding) && kLast.modbusRegister + mapcheck::wordsOf(kLast) == 67
                  && std::size(kMap) == 53 && std::size(kParamNames) == 34,
              "the Quarda55 map breaks its numbering plan");

} // namespace q55
static_assert(mapcheck::laidOut(q50::kMap) && mapcheck::laidOut(q51::kMap) && mapcheck::laidOut(q52::kMap)
                  && mapcheck::laidOut(q53::kMap) && mapcheck::laidOut(q54::kMap) && mapcheck::laidOut(q55::kMap),
              "two registers of one timer or counter overlap");
// Each model's key lists name registers of its map, and no key is there twice.
static_assert(mapcheck::keyed(q50::kMap, q50::kIdNames, q50::kParamNames), "a Quarda50 key list strays from its map");
static_assert(mapcheck::keyed(q51::kMap, q51::kIdNames, q51::kParamNames), "a Quarda51 key list strays from its map");
static_assert(mapcheck::keyed(q52::kMap, q52::kIdNames, q52::kParamNames), "a Quarda52 key list strays from its map");
static_assert(mapcheck::keyed(q53::kMap, q53::kIdNames, q53::kParamNames), "a Quarda53 key list strays from its map");
static_assert(mapcheck::keyed(q54::kMap, q54::kIdNames, q54::kParamNames), "a Quarda54 key list strays from its map");
static_assert(mapcheck::keyed(q55::kMap, q55::kIdNames, q55::kParamNames), "a Quarda55 key list strays from its map");

} // namespace map
} // namespace quarda
