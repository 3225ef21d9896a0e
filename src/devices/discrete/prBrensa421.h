#pragma once
// Brensa-421: sixteen discrete channels, each an input or an output, with
// latches, counters, front-panel indicators and an operating-time clock;
// revision 17 adds 32-bit counters, output functions with self-return and
// PWM, and power set-points.

#include "core/nodes/prIoModule.h"
#include "devices/discrete/DiscreteMap.h"

class TprBrensa421 : public TprIoModule {
    Q_OBJECT
public:
    // The search reads 200, then this.
    static constexpr int kTypeCode = 201;

    explicit TprBrensa421(QObject* owner = nullptr);

    static std::span<const RegDef> Registers() { return discrete::map::kBrensa421; }
};
