#pragma once
// The settings page of the Quarda51 pulse counter: its counts shown and
// entered in the units of the instrument's decimal point, comparator 2 in
// plain units while it follows the group counter, and the virtual inputs
// written only when the user clicks them.

#include "core/ui/DevicePage.h"
#include "devices/quarda/CounterPage.h"

class TQuarda51Form : public TDevicePage {
    Q_OBJECT
public:
    TQuarda51Form(TprNode& node, QWidget* host);

    // The scale of the count (d) and of comparator 2 (d2), as this tick read them.
    const counter::Scale* Count;
    const counter::Scale* Comparator2;

private:
    void BuildInOutTab();
    void BuildCountTab();
    void BuildComparatorTab();
    void BuildCommonTab();
    counter::Scales scales_;
};

QWidget* MakeQuarda51Page(TprNode& node, QWidget* host);
