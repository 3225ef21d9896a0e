#pragma once
// What the frequency and power converter pages share over the core's
// converter frame: the commands behind their guards, the interface tab with
// its one parity item, and the status tab.

#include "core/ui/ConverterFrame.h"

namespace freqpower {

// Commands of the pages, each after its guard in CALIBRATIONENABLE.
inline constexpr int kCmdRestart = 23;
inline constexpr int kCmdHostOn = 30;
inline constexpr int kCmdHostOff = 31;
inline constexpr int kCmdLatchReset = 33;

// The bits of DIAGNOSTICS the status tab tests for an error.
inline constexpr quint16 kSelfDiagMask = 0x3547;

} // namespace freqpower

class TFreqPowerForm : public TConverterFrame {
    Q_OBJECT
public:
    TFreqPowerForm(TprNode& node, QWidget* host);

protected:
    // The name the user gives the instrument, its firmware and its
    // self-diagnosis: the word tested with kSelfDiagMask and shown masked
    // with shownBits.
    void BuildStatusTab(quint16 shownBits);
};
