#include "devices/quarda/prQuarda52.h"

#include "devices/quarda/Quarda52Map.h"
#include "devices/quarda/QuardaFamily.h"

TprQuarda52::TprQuarda52(QObject* owner)
    : TprModel({quarda52map::kMap, kQuardaWritePauseMs, true, quarda52map::kIdNames, quarda52map::kParamNames},
               owner)
{
}

std::span<const RegDef> TprQuarda52::Registers() { return quarda52map::kMap; }
