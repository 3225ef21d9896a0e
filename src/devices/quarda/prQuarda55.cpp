#include "devices/quarda/prQuarda55.h"

#include "devices/quarda/Quarda55Map.h"
#include "devices/quarda/QuardaFamily.h"

TprQuarda55::TprQuarda55(QObject* owner)
    : TprModel({quarda55map::kMap, kQuardaWritePauseMs, true, quarda55map::kIdNames, quarda55map::kParamNames},
               owner)
{
}

std::span<const RegDef> TprQuarda55::Registers() { return quarda55map::kMap; }
