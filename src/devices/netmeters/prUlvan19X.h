#pragma once
// Ulvan-191 (two current outputs) and Ulvan-190 (one), each with or
// without alarm signalling and its two discrete outputs: one protocol class
// and one map for the four type codes. The page and the dialogs ask the
// instrument which variant it is every time they need to know.

#include "devices/netmeters/NetMetersMap.h"
#include "devices/netmeters/prNetMeter.h"

class TprUlvan19X : public TprTableOf<TprNetMeter, netmeters::map::kUlvan19X> {
    Q_OBJECT
public:
    // The type codes the bus search reads from each variant.
    static constexpr int kUlvan191Alarm = 175;
    static constexpr int kUlvan191 = 176;
    static constexpr int kUlvan190Alarm = 177;
    static constexpr int kUlvan190 = 178;
    static constexpr int kTypeCodes[] = {kUlvan191Alarm, kUlvan191, kUlvan190Alarm, kUlvan190};

    explicit TprUlvan19X(QObject* owner = nullptr);

    // One read of KELVOID each; an instrument that cannot tell is taken
    // for the variant with one output and no alarm signalling.
    bool HasTwoOutputs();
    bool HasAlarm();

    static bool TwoOutputs(int typeCode) { return typeCode == kUlvan191Alarm || typeCode == kUlvan191; }
    static bool Alarm(int typeCode) { return typeCode == kUlvan191Alarm || typeCode == kUlvan190Alarm; }
};
