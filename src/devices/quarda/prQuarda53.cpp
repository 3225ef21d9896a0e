/*
 * The alias map selects the q53 tables, which both the constructor and Registers then use.
 */
#include "devices/quarda/prQuarda53.h"

#include "devices/quarda/QuardaMap.h"

namespace map = quarda::map::q53;

TprQuarda53::TprQuarda53(QObject* owner)
    : TprModel({map::kMap, quarda::kQuardaWritePauseMs, true, map::kIdNames, map::kParamNames}, owner)
{
}

std::span<const RegDef> TprQuarda53::Registers() { return map::kMap; }
