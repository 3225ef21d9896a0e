// The compile-time checks of the register tables in LoggerMap.h, made once
// here rather than in every source that includes them: each check walks
// a whole table, which costs the compiler seconds in every such source.

#include "logger/LoggerMap.h"

namespace logger {
namespace map {

static_assert(mapcheck::laidOut(kMap), "two registers of the logger overlap");
static_assert(mapcheck::keyed(kMap, kIdNames, kParamNames),
              "a key list of the logger names a register it does not have");

} // namespace map
} // namespace logger
