#include "devices/quarda/prQuarda50.h"

#include "devices/quarda/Quarda50Map.h"
#include "devices/quarda/QuardaFamily.h"

TprQuarda50::TprQuarda50(QObject* owner)
    : TprModel({quarda50map::kMap, kQuardaWritePauseMs, true, quarda50map::kIdNames, quarda50map::kParamNames},
               owner)
{
}

std::span<const RegDef> TprQuarda50::Registers() { return quarda50map::kMap; }
