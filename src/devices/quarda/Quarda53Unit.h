#pragma once
// The settings page of the Quarda53 tachometer and flow meter: its measured
// value, set points and current-output limits in the units of the
// instrument's decimal point, and a layout that follows the instrument's
// variant on every tick (the current output or comparator 1, never both).

#include "core/page/DevicePage.h"
#include "devices/quarda/QuardaParts.h"

class TQuarda53Form : public TDevicePage {
    Q_OBJECT
public:
    TQuarda53Form(TprNode& node, QWidget* host);

    // The variant with one relay and a current output; also the one taken
    // while the variant cannot be read.
    static constexpr int kRelayAndCurrent = 1;

    // The scale of the measured value and the settings in its units (d).
    const quarda::Scale* Count;
    // The variant as the last tick read it, or the relay and current
    // output where it could not.
    int Variant() const;

private:
    void BuildInOutTab();
    void BuildCountTab();
    void BuildComparatorTab();
    void BuildCommonTab();
    quarda::Scales scales_;
    page::Published variant_;
};

namespace quarda {
QWidget* MakeQuarda53Page(TprNode& node, QWidget* host);
} // namespace quarda
