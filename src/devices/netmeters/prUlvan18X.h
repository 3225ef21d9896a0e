#pragma once
// Ulvan-181 (with a current output) and Ulvan-180 (without), each with or
// without alarm signalling: one protocol class and one map for the four
// type codes. The page and the dialogs ask the instrument which variant it
// is every time they need to know.

#include "devices/netmeters/NetMetersMap.h"

#include "devices/netmeters/prNetMeter.h"

class TprUlvan18X : public TprTableOf<TprNetMeter, netmeters::map::kUlvan18X> {
    Q_OBJECT
public:
    // The type codes the bus search reads from each variant.
    static constexpr int kUlvan181Alarm = 173;
    static constexpr int kUlvan181 = 174;
    static constexpr int kUlvan180Alarm = 179;
    static constexpr int kUlvan180 = 180;
    static constexpr int kTypeCodes[] = {kUlvan181Alarm, kUlvan181, kUlvan180Alarm, kUlvan180};

    explicit TprUlvan18X(QObject* owner = nullptr);

    // One read of KELVOID each; an instrument that cannot tell is taken
    // for the variant with neither.
    bool HasCurrentOutput();
    bool HasAlarm();
    static bool CurrentOutput(int typeCode) { return typeCode == kUlvan181Alarm || typeCode == kUlvan181; }
    static bool Alarm(int typeCode) { return typeCode == kUlvan181Alarm || typeCode == kUlvan180Alarm; }
};
