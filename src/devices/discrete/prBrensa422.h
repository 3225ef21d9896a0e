#pragma once
// Brensa-422: the sixteen-channel discrete module whose outputs return to
// a state of their own after a time set in seconds; no firmware variants,
// no 32-bit counters, PWM or power control.

#include "core/nodes/prIoModule.h"
#include "devices/discrete/DiscreteMap.h"

class TprBrensa422 : public TprIoModule {
    Q_OBJECT
public:
    // The search reads 200, then this.
    static constexpr int kTypeCode = 207;
    // The module keeps a self-return time in one unsigned word.
    static constexpr int kLongestSRTime = 65535;

    explicit TprBrensa422(QObject* owner = nullptr);

    static std::span<const RegDef> Registers() { return discrete::map::kBrensa422; }

    // A self-return time typed as whole seconds or as a time of day (see
    // timetext::ParseSeconds): true for 0 … 65535 seconds.
    static bool ParseSRTime(const QString& text, int& seconds);
};
