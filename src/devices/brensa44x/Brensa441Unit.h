#pragma once
// The settings page of the Brensa-441: eight tabs declared over the page
// engine, the interface tab and the analog input shared with the
// Brensa-440's page. The discrete inputs and outputs are numbered families
// whose controls find their registers by name and Tag.

#include "core/page/DevicePage.h"

class TBrensa441Form : public TDevicePage {
    Q_OBJECT
public:
    TBrensa441Form(TprNode& node, QWidget* host);

    enum TabIndex {
        kInterfaceTab,
        kInputsTab,
        kOutputsTab,
        kInputParamsTab,
        kDiscreteInputsTab,
        kCurrentOutputTab,
        kDiscreteOutputsTab,
        kAlarmTab,
    };

private:
    void BuildInputsTab(page::TabSheet& tab);
    void BuildOutputsTab(page::TabSheet& tab);
    void BuildDiscreteInputsTab(page::TabSheet& tab);
    void BuildCurrentOutputTab(page::TabSheet& tab);
    void BuildDiscreteOutputsTab(page::TabSheet& tab);
    void BuildAlarmTab(page::TabSheet& tab);
};

namespace brensa44x {
QWidget* MakeBrensa441Page(TprNode& node, QWidget* host);
} // namespace brensa44x
