// The compile-time checks of the register tables in Tarkel8XMap.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/regulators/Tarkel8XMap.h"

namespace tarkel80 {
namespace map {

static_assert(std::size(kMap) == 261 && std::size(kParamNames) == 123,
              "the Tarkel-80 map or its parameter list has lost or gained a key");
static_assert(mapcheck::typeCount(kMap, rtUBYTE) == 69 && mapcheck::typeCount(kMap, rtUINT) == 41
                  && mapcheck::typeCount(kMap, rtINT) == 4 && mapcheck::typeCount(kMap, rtULONG) == 26
                  && mapcheck::typeCount(kMap, rtFLOAT) == 119 && mapcheck::typeCount(kMap, rtASCIIZ) == 2,
              "a register of the Tarkel-80 map has the wrong type");
static_assert(mapcheck::modbusOnly(kMap) && mapcheck::ascending(kMap) && mapcheck::laidOut(kMap),
              "the Tarkel-80 map strays from its plan");
static_assert(mapcheck::gapsAre(kMap, 454, kGaps), "the Tarkel-80 map fills a gap or leaves a register out");
// A block to each check: a compiler gives each constant expression its own
// budget of steps.
static_assert(mapcheck::blockAt(kMap, kInputBlock, 43, 12, 1, 4), "an input block strays from its place");
static_assert(mapcheck::blockAt(kMap, kLoopBlock, 91, 31, 1, 4), "a loop block strays from its place");
static_assert(mapcheck::blockAt(kMap, kCorrection, 91, 31, 1, 2), "a correction factor strays from its place");
static_assert(mapcheck::blockAt(kMap, kConverterBlock, 215, 8, 1, 4), "a converter block strays from its place");
static_assert(mapcheck::blockAt(kMap, kComparatorBlock, 247, 13, 1, 4), "a comparator block strays from its place");
static_assert(mapcheck::blockAt(kMap, kOutputBlock, 306, 9, 1, 5), "an output block strays from its place");
static_assert(mapcheck::keyed(kMap, kIdNames, kParamNames),
              "a key list of the Tarkel-80 names a register it does not have, or two registers share a key");

} // namespace map
} // namespace tarkel80
