// The compile-time checks of the register tables in MetersMap.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/meters/MetersMap.h"

namespace meters {
namespace map {

// A row with an empty mask would drop out of every cut without changing any table's size, so the
// count check below could not notice it.
static_assert(mapcheck::membersOf(kMap, mmAll), "a meter register belongs to no model");
// The string sizes are tested on kMap itself, since the four cut tables hold no rows from
// elsewhere. Its rows wrap the register in reg, while the Tarkel64 rows are bare.
static_assert(mapcheck::modbusOnly(kTarkel60) && mapcheck::modbusOnly(kTarkel61) && mapcheck::modbusOnly(kTarkel62)
                  && mapcheck::modbusOnly(kTarkel63C) && mapcheck::modbusOnly(kTarkel64Map)
                  && std::ranges::none_of(kMap, [](const auto& r) { return r.reg.stringSize != 0; })
                  && std::ranges::none_of(kTarkel64Map, [](const RegDef& r) { return r.stringSize != 0; }),
              "a meter register has a Kelvo address or a string size");
// An intended new row changes these numbers too: one marked mmOutput adds one to both Tarkel61 and
// Tarkel63C.
static_assert(kTarkel60.size() == 39 && kTarkel61.size() == 50 && kTarkel62.size() == 58 && kTarkel63C.size() == 66
                  && std::size(kTarkel64Map) == 135,
              "a meter's register count strays from its map");
// The counts catch a key dropped from a list, which would still leave only valid names in it.
static_assert(std::size(kTarkel60Params) == 14 && std::size(kTarkel61Params) == 23 && std::size(kTarkel62Params) == 30
                  && std::size(kTarkel63CParams) == 36 && std::size(kTarkel64Params) == 103,
              "a meter's parameter list has lost or gained a key");
// CALVALUE, a float at 44, also covers 45, where ENABLECJC sits, so the shared tables name it as
// the permitted overlap. Tarkel64 needs no exception: its CALVALUE covers 143 and 144, and the
// next register is 145.
static_assert(mapcheck::laidOut(kTarkel60, kSharedTail) && mapcheck::laidOut(kTarkel61, kSharedTail)
                  && mapcheck::laidOut(kTarkel62, kSharedTail) && mapcheck::laidOut(kTarkel63C, kSharedTail)
                  && mapcheck::laidOut(kTarkel64Map),
              "two registers of one meter overlap");
// Similar names differ between the maps: INPUTERRTIME here is INPUTERRTIMER in the shared map.
static_assert(mapcheck::keyed(kTarkel64Map, kIdNames, kTarkel64Params), "a Tarkel64 key list strays from its map");
// Each list is held against its own model's cut, not against the whole shared map.
static_assert(mapcheck::keyed(kTarkel60, kIdNames, kTarkel60Params), "a Tarkel60 key list strays from its map");
static_assert(mapcheck::keyed(kTarkel61, kIdNames, kTarkel61Params), "a Tarkel61 key list strays from its map");
static_assert(mapcheck::keyed(kTarkel62, kIdNames, kTarkel62Params), "a Tarkel62 key list strays from its map");
static_assert(mapcheck::keyed(kTarkel63C, kIdNames, kTarkel63CParams), "a Tarkel63C key list strays from its map");

} // namespace map
} // namespace meters
