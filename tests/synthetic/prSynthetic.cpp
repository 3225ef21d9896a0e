/*
 * Gives the base model and static callers the same register table.
 */
#include "synthetic/prSynthetic.h"

#include "synthetic/SyntheticMap.h"

namespace map = synthetic::map;

// The code is written in two headers; changing one alone stops the build.
static_assert(TprSynthetic::kTypeCode == synthetic::kTypeCode);

TprSynthetic::TprSynthetic(QObject* owner)
    : TprModel({map::kMap, synthetic::kWritePauseMs, true, map::kIdNames, map::kParamNames}, owner)
{
}

std::span<const RegDef> TprSynthetic::Registers() { return map::kMap; }
