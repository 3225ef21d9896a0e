#pragma once
// Brensa-430: twelve mains-voltage inputs and the twelve functional inputs
// the module computes from them, four relay outputs, an operating-time
// counter and a case-temperature sensor. Modbus only; its first read
// answers its code, and it has no firmware variants.

#include "core/nodes/prIoModule.h"
#include "devices/iomodules/IoModulesMap.h"

class TprBrensa430 : public TprIoModule {
    Q_OBJECT
public:
    static constexpr int kTypeCode = 54;

    explicit TprBrensa430(QObject* owner = nullptr);

    static std::span<const RegDef> Registers() { return iomodules::map::kBrensa430; }
};
