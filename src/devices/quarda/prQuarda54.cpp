/*
 * Supplies TprModel with the q54 tables; callers can get the register map before creating a model.
 */
#include "devices/quarda/prQuarda54.h"

#include "devices/quarda/QuardaMap.h"

namespace map = quarda::map::q54;

TprQuarda54::TprQuarda54(QObject* owner)
    : TprModel({map::kMap, quarda::kQuardaWritePauseMs, true, map::kIdNames, map::kParamNames}, owner)
{
}

std::span<const RegDef> TprQuarda54::Registers() { return map::kMap; }
