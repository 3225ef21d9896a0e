#pragma once
// The settings page of the Brensa-440: ten tabs declared over the page
// engine, the interface tab and the analog input shared with the
// Brensa-441's page. The comparators and the discrete outputs are numbered
// families whose controls find their registers by name and Tag.

#include "core/page/DevicePage.h"

class TBrensa440Form : public TDevicePage {
    Q_OBJECT
public:
    TBrensa440Form(TprNode& node, QWidget* host);

    enum TabIndex {
        kInterfaceTab,
        kInputsTab,
        kOutputsTab,
        kInputParamsTab,
        kRegulatorTab,
        kTimersTab,
        kComparatorsTab,
        kCurrentOutputTab,
        kDiscreteOutputsTab,
        kAlarmTab,
    };

private:
    void BuildInputsTab(page::TabSheet& tab);
    void BuildOutputsTab(page::TabSheet& tab);
    void BuildInputParamsTab(page::TabSheet& tab);
    void BuildRegulatorTab(page::TabSheet& tab);
    void BuildTimersTab(page::TabSheet& tab);
    void BuildComparatorsTab(page::TabSheet& tab);
    void BuildCurrentOutputTab(page::TabSheet& tab);
    void BuildDiscreteOutputsTab(page::TabSheet& tab);
    void BuildAlarmTab(page::TabSheet& tab);
};

namespace brensa44x {
QWidget* MakeBrensa440Page(TprNode& node, QWidget* host);
} // namespace brensa44x
