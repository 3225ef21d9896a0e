#include "devices/quarda/prQuarda53.h"

#include "devices/quarda/Quarda53Map.h"
#include "devices/quarda/QuardaFamily.h"

TprQuarda53::TprQuarda53(QObject* owner)
    : TprModel({quarda53map::kMap, kQuardaWritePauseMs, true, quarda53map::kIdNames, quarda53map::kParamNames},
               owner)
{
}

std::span<const RegDef> TprQuarda53::Registers() { return quarda53map::kMap; }
