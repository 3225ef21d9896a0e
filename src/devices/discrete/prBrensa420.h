#pragma once
// Brensa-420: four discrete inputs with latches, counters and frequency
// measurement, four discrete outputs with self-return, PWM and power
// control, front-panel indicators and an operating-time clock.

#include "core/nodes/prIoModule.h"
#include "devices/discrete/DiscreteMap.h"

class TprBrensa420 : public TprIoModule {
    Q_OBJECT
public:
    // The search reads 200, then this.
    static constexpr int kTypeCode = 203;

    explicit TprBrensa420(QObject* owner = nullptr);

    static std::span<const RegDef> Registers() { return discrete::map::kBrensa420; }
};
