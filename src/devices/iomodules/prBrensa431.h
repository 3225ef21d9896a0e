#pragma once
// Brensa-431: eight mains-voltage inputs in four groups of two and the eight
// functional inputs the module computes from them, four relay outputs, an
// operating-time counter and a case-temperature sensor. Modbus only; its
// first read answers its code.

#include "core/nodes/prIoModule.h"
#include "devices/iomodules/MainsMaps.h"

class TprBrensa431 : public TprIoModule {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 55;

    explicit TprBrensa431(QObject* owner = nullptr);

    static std::span<const RegDef> Registers() { return iomodules::map::kBrensa431; }
};
