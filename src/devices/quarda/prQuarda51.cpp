#include "devices/quarda/prQuarda51.h"

#include "devices/quarda/Quarda51Map.h"
#include "devices/quarda/QuardaFamily.h"

TprQuarda51::TprQuarda51(QObject* owner)
    : TprModel({quarda51map::kMap, kQuardaWritePauseMs, true, quarda51map::kIdNames, quarda51map::kParamNames},
               owner)
{
}

std::span<const RegDef> TprQuarda51::Registers() { return quarda51map::kMap; }
