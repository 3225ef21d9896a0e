/*
 * Constructs the model from the q50 tables; Registers gives the same map without an instance.
 */
#include "devices/quarda/prQuarda50.h"

#include "devices/quarda/QuardaMap.h"

namespace map = quarda::map::q50;

TprQuarda50::TprQuarda50(QObject* owner)
    : TprModel({map::kMap, quarda::kQuardaWritePauseMs, true, map::kIdNames, map::kParamNames}, owner)
{
}

std::span<const RegDef> TprQuarda50::Registers() { return map::kMap; }
