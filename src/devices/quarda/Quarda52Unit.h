#pragma once
// The settings page of the Quarda52 two-channel counter: each channel's
// counts, boundaries, multiplier and comparator shown and entered in the
// units of that channel's own decimal point, side by side.

#include "core/page/DevicePage.h"
#include "devices/quarda/QuardaParts.h"

class TQuarda52Form : public TDevicePage {
    Q_OBJECT
public:
    TQuarda52Form(TprNode& node, QWidget* host);

    // The scales of channel 1 (d1) and channel 2 (d2), as this tick read them.
    const quarda::Scale* Channel[2];

private:
    void BuildInOutTab();
    void BuildCountTab();
    quarda::Scales scales_;
};

namespace quarda {
QWidget* MakeQuarda52Page(TprNode& node, QWidget* host);
} // namespace quarda
