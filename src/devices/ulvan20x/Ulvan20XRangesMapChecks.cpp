// The compile-time checks of the register tables in Ulvan20XRangesMap.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/ulvan20x/Ulvan20XRangesMap.h"

namespace ulvan20x::map {

static_assert(std::size(kThermocouples) == kThermocoupleSensors && std::size(kRtds) == kRtdSensors,
              "a sensor list of the converters has lost or gained a type");
static_assert(fitsIn(kThermocouples, kThermocoupleSensors, kThermocoupleRanges)
                  && fitsIn(kRtds, kRtdSensors, kRtdRanges),
              "a sensor type of the converters has no range or more than its table holds");

} // namespace ulvan20x::map
