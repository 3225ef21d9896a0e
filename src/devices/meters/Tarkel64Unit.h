#pragma once
// The settings page of the Tarkel-64 PID meter-controller: ten tabs declared
// over the page engine. The comparators and the discrete outputs are
// numbered families whose controls find their registers by name and Tag.

#include "core/page/DevicePage.h"

class TTarkel64Form : public TDevicePage {
    Q_OBJECT
public:
    TTarkel64Form(TprNode& node, QWidget* host);

private:
    void BuildInterfaceTab();
    void BuildInputsTab();
    void BuildOutputsTab();
    void BuildInputParamsTab();
    void BuildRegulatorTab();
    void BuildTimersTab();
    void BuildComparatorsTab();
    void BuildOutputParamsTab();
    void BuildAlarmTab();
    void BuildMenuTab();
};

namespace meters {
QWidget* MakeTarkel64Page(TprNode& node, QWidget* host);
} // namespace meters
