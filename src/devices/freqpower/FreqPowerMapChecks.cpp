// The compile-time checks of the register tables in FreqPowerMap.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/freqpower/FreqPowerMap.h"

namespace freqpower {
namespace map {

static_assert(std::size(kUlvan16X) == 30, "the frequency converters' map has lost or gained a register");
static_assert(mapcheck::laidOut(kUlvan16X) && mapcheck::ascending(kUlvan16X) && mapcheck::keysApart(kUlvan16X),
              "the frequency converters' map strays from its plan");
static_assert(std::size(kUlvan17X) == 41, "the power converters' map has lost or gained a register");
static_assert(mapcheck::laidOut(kUlvan17X) && mapcheck::ascending(kUlvan17X) && mapcheck::keysApart(kUlvan17X),
              "the power converters' map strays from its plan");

} // namespace map
} // namespace freqpower
