#pragma once
// What the pages of the single-count counters (Quarda51 and Quarda54)
// share: a count scaled by the instrument's decimal point, comparator 2 in
// plain units while it follows the group counter, the row of the three
// counters, the outputs, the count's scaling and boundaries, and the
// comparator, display and password tabs. Each model lays out its inputs
// and counting parameters from these pieces.

#include "core/ui/DevicePage.h"
#include "devices/quarda/QuardaParts.h"

class TGroupCounterForm : public TDevicePage {
    Q_OBJECT
public:
    // The scale of the count (d) and of comparator 2 (d2), as this tick read them.
    const quarda::Scale* Count;
    const quarda::Scale* Comparator2;

protected:
    TGroupCounterForm(TprNode& node, QWidget* host, const char* name, int help);

    // The counters in three columns under their heads; the tab stays in columns.
    void AddCounters(page::TabSheet& tab);
    void AddOutputs(page::TabSheet& tab);
    // A reset input's lamp or its virtual input, numbered by its Tag.
    void AddResetLamp(page::TabSheet& tab, int number, const QString& label, int help);
    void AddResetBox(page::TabSheet& tab, int number, const QString& label, int help);

    void AddMinPulse(page::TabSheet& tab);
    // The count's pre-divider and scaling multiplier.
    void AddScaling(page::TabSheet& tab);
    void AddDecimalPoint(page::TabSheet& tab);
    // The boundaries, what happens there and how long the count holds.
    void AddBounds(page::TabSheet& tab);

    void BuildComparatorTab();
    void BuildCommonTab();

private:
    quarda::Scales scales_;
};
