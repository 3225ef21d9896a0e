#include "devices/quarda/prQuarda54.h"

#include "devices/quarda/Quarda54Map.h"
#include "devices/quarda/QuardaFamily.h"

TprQuarda54::TprQuarda54(QObject* owner)
    : TprModel({quarda54map::kMap, kQuardaWritePauseMs, true, quarda54map::kIdNames, quarda54map::kParamNames},
               owner)
{
}

std::span<const RegDef> TprQuarda54::Registers() { return quarda54map::kMap; }
