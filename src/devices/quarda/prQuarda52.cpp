/*
 * Feeds the q52 map and name lists to TprModel, and exposes that map through Registers.
 */
#include "devices/quarda/prQuarda52.h"

#include "devices/quarda/QuardaMap.h"

namespace map = quarda::map::q52;

TprQuarda52::TprQuarda52(QObject* owner)
    : TprModel({map::kMap, quarda::kQuardaWritePauseMs, true, map::kIdNames, map::kParamNames}, owner)
{
}

std::span<const RegDef> TprQuarda52::Registers() { return map::kMap; }
