// The compile-time checks of the register tables in DiscreteMap.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "devices/discrete/DiscreteMap.h"

namespace discrete {
namespace map {

static_assert(std::size(kBrensa420) == 91, "the module's map has lost or gained a register");
static_assert(std::size(kBrensa420Keys) == 22 && std::size(kBrensa420Keys17) == 50,
              "a parameter list of the module has lost or gained a key");
static_assert(twoBlocks(kBrensa420), "the module's map strays from its two blocks");
static_assert(mapcheck::laidOut(kBrensa420), "two registers of the module overlap");
static_assert(mapcheck::keysIn(kIdNames, kBrensa420) && mapcheck::keysIn(kBrensa420Keys, kBrensa420)
                  && mapcheck::keysIn(kBrensa420Keys17, kBrensa420),
              "a key list of the module names a register it does not have");
static_assert(mapcheck::keysApart(kBrensa420), "two registers of the module share a key");
static_assert(extends(kBrensa420Keys17, kBrensa420Keys), "the revision-17 list must start with the other");
static_assert(std::size(kBrensa421) == 144, "the sixteen-channel map has lost or gained a register");
static_assert(std::size(kBrensa421Keys) == b421::kBaseKeys && std::size(kBrensa421Keys17) == 87,
              "a parameter list of the sixteen-channel module has lost or gained a key");
static_assert(twoBlocks(kBrensa421), "the sixteen-channel map strays from its two blocks");
static_assert(mapcheck::laidOut(kBrensa421), "two registers of the sixteen-channel module overlap");
static_assert(mapcheck::keyed(kBrensa421, kIdNames, kBrensa421Keys17) && mapcheck::keysIn(kBrensa421Keys, kBrensa421),
              "a key list of the sixteen-channel module names a register it does not have");
static_assert(extends(kBrensa421Keys17, kBrensa421Keys), "the revision-17 list must start with the other");
// The shared rows end with the counters' settings: the revision follows them.
static_assert(std::string_view(kBrensa421[b422::kSharedRows - 1].key) == "COUNTDIRECTION"
                  && std::string_view(kBrensa421[b422::kSharedRows].key) == "REVID",
              "the rows the self-return module shares have moved");
static_assert(std::size(kBrensa422) == 93 && std::size(kBrensa422Keys) == 55,
              "the self-return module's map or list has lost or gained a row");
static_assert(twoBlocks(kBrensa422), "the self-return module's map strays from its two blocks");
static_assert(mapcheck::laidOut(kBrensa422), "two registers of the self-return module overlap");
static_assert(mapcheck::keyed(kBrensa422, kIdNames422, kBrensa422Keys),
              "a key list of the self-return module names a register it does not have");

} // namespace map
} // namespace discrete
