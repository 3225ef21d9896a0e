/*
 * Sets up TprModel from the q55 tables, with one kMap serving both instances and static callers.
 */
#include "devices/quarda/prQuarda55.h"

#include "devices/quarda/QuardaMap.h"

namespace map = quarda::map::q55;

TprQuarda55::TprQuarda55(QObject* owner)
    : TprModel({map::kMap, quarda::kQuardaWritePauseMs, true, map::kIdNames, map::kParamNames}, owner)
{
}

std::span<const RegDef> TprQuarda55::Registers() { return map::kMap; }
