/*
 * The q51 tables and the family's write pause go straight to TprModel; the constructor body stays
 * empty.
 */
#include "devices/quarda/prQuarda51.h"

#include "devices/quarda/QuardaMap.h"

namespace map = quarda::map::q51;

TprQuarda51::TprQuarda51(QObject* owner)
    : TprModel({map::kMap, quarda::kQuardaWritePauseMs, true, map::kIdNames, map::kParamNames}, owner)
{
}

std::span<const RegDef> TprQuarda51::Registers() { return map::kMap; }
