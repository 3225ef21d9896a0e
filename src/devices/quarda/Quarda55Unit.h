#pragma once
// The settings page of the Quarda55 pulse counter: its 64-bit counts shown
// with seven decimals, its 32-bit boundaries and set points entered in the
// units of the instrument's decimal point (comparator 2 in whole groups
// while it watches the group counter), and a scaling multiplier tested
// exactly against its bounds and written as typed.

#include "core/page/DevicePage.h"
#include "devices/quarda/QuardaParts.h"

class TQuarda55Form : public TDevicePage {
    Q_OBJECT
public:
    TQuarda55Form(TprNode& node, QWidget* host);

    // The scale of the counts (d, up to seven digits) and of comparator 2 (d2).
    const quarda::Scale* Count;
    const quarda::Scale* Comparator2;

private:
    void BuildPortTab();
    void BuildInOutTab();
    void BuildCountTab();
    void BuildComparatorTab();
    void BuildCommonTab();
    quarda::Scales scales_;
};

// Whether a typed scaling multiplier lies within its bounds, compared as
// the decimal the user typed, so no rounding of it to binary lets a value
// just beyond a bound in; false for a text that is no number.
bool ScaleMultWithin(const QString& typed);

namespace quarda {
QWidget* MakeQuarda55Page(TprNode& node, QWidget* host);
} // namespace quarda
