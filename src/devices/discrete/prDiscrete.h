#pragma once
// The protocol classes of the discrete I/O modules, over the modules'
// common block and the family's maps.

#include "core/nodes/prIoModule.h"
#include "devices/discrete/DiscreteMap.h"

// Brensa-420: four discrete inputs with latches, counters and frequency
// measurement, four discrete outputs with self-return, PWM and power
// control, front-panel indicators and an operating-time clock. The search
// reads 200, then its type code (as for the other two).
class TprBrensa420 : public TprModelOf<TprIoModule, discrete::map::kBrensa420, 203> {
    Q_OBJECT
public:
    explicit TprBrensa420(QObject* owner = nullptr);
};

// Brensa-421: sixteen discrete channels, each an input or an output, with
// latches, counters, front-panel indicators and an operating-time clock;
// revision 17 adds 32-bit counters, output functions with self-return and
// PWM, and power set-points.
class TprBrensa421 : public TprModelOf<TprIoModule, discrete::map::kBrensa421, 201> {
    Q_OBJECT
public:
    explicit TprBrensa421(QObject* owner = nullptr);
};

// Brensa-422: the sixteen-channel discrete module whose outputs return to
// a state of their own after a time set in seconds; no firmware variants,
// no 32-bit counters, PWM or power control.
class TprBrensa422 : public TprModelOf<TprIoModule, discrete::map::kBrensa422, 207> {
    Q_OBJECT
public:
    // The module keeps a self-return time in one unsigned word.
    static constexpr int kLongestSRTime = 65535;

    explicit TprBrensa422(QObject* owner = nullptr);

    // A self-return time typed as whole seconds or as a time of day (see
    // timetext::ParseSeconds): true for 0 … 65535 seconds.
    static bool ParseSRTime(const QString& text, int& seconds);
};
