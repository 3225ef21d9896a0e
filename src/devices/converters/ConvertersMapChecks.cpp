// The compile-time checks of the register tables in ConvertersMap.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/converters/ConvertersMap.h"

namespace converters {
namespace map {

// Ascending order is left out because SENSORTYPE at 21 comes before SUBRANGE at 20, and numbered()
// would fail besides: OUTTYPE has Kelvo number 20 at register 34, for which kelvoOf gives -1.
static_assert(std::size(kUlvan125) == 26 && mapcheck::laidOut(kUlvan125) && mapcheck::keysApart(kUlvan125)
                  && std::ranges::all_of(kUlvan125, [](const RegDef& r) { return r.kelvoChannel == 0; }),
              "the Ulvan-125 map strays from its plan");
// INPUTT, for example, sits at 43, so kelvoOf gives 16 + (43 - 27) / 2 = 24, the number in its
// row. Rows that share a register pass the order check, since equal neighbours count as sorted.
static_assert(numbered(kMap) && numbered(kOssimoMap), "a map strays from the family's numbering or order");
static_assert(mapcheck::membersOf(kMap, cmAll) && mapcheck::membersOf(kOssimoMap, cmOssimo),
              "a row belongs to no model or to one of the other map");
// Asked of the cut tables and not of the maps, where models share addresses on purpose: register
// 19 is OUTTYPE for some and SENSORS for others.
static_assert(mapcheck::laidOut(kUlvan110) && mapcheck::laidOut(kUlvan111) && mapcheck::laidOut(kUlvan112)
                  && mapcheck::laidOut(kUlvan113) && mapcheck::laidOut(kUlvan114) && mapcheck::laidOut(kOssimo1)
                  && mapcheck::laidOut(kOssimo2),
              "two registers of one model overlap");
static_assert(mapcheck::keysApart(kUlvan110) && mapcheck::keysApart(kUlvan111) && mapcheck::keysApart(kUlvan112)
                  && mapcheck::keysApart(kUlvan113) && mapcheck::keysApart(kUlvan114) && mapcheck::keysApart(kOssimo1)
                  && mapcheck::keysApart(kOssimo2),
              "two registers of one model share a key");
static_assert(kOssimo1.size() == 42 && kOssimo2.size() == 42);
// modbusRow gives both models to each row, so the two tables have the same rows and the layout
// checks on kUlvan120 hold for kUlvan121.
static_assert(mapcheck::membersOf(kUlvan12XMap, cm12X) && mapcheck::modbusOnly(kUlvan120)
                  && mapcheck::laidOut(kUlvan120) && mapcheck::ascending(kUlvan120) && mapcheck::keysApart(kUlvan120)
                  && kUlvan120.size() == 34 && kUlvan121.size() == 34,
              "the RMS converters' map strays from its plan");
static_assert(mapcheck::membersOf(kRmsMap, cmRms) && mapcheck::laidOut(kUlvan13X) && mapcheck::laidOut(kUlvan14X)
                  && mapcheck::keysApart(kUlvan13X) && mapcheck::keysApart(kUlvan14X)
                  && mapcheck::holdingInChannel0(kUlvan13X, "KELVOID")
                  && mapcheck::holdingInChannel0(kUlvan14X, "KELVOID") && !mapcheck::modbusOnly(kUlvan13X),
              "the second-generation RMS converters' map strays from its plan");
// The first forty rows less three give 37; the twenty rows of the register-test area bring the
// group to 60.
static_assert(kUlvan13X.size() == 37 && kUlvan14X.size() == 60 && nodeWithinGroup(kUlvan13X, kUlvan14X),
              "the Ulvan-13X node is not the Ulvan-14X group's first forty less its own three");

} // namespace map
} // namespace converters
