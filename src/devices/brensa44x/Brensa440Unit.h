#pragma once
// The settings page of the Brensa-440: ten tabs declared over the page
// engine, the interface tab and the analog input shared with the
// Brensa-441's page.

#include "core/page/DevicePage.h"

class TBrensa440Form : public TDevicePage {
    Q_OBJECT
public:
    TBrensa440Form(TprNode& node, QWidget* host);

private:
    void BuildInputsTab(page::TabSheet& tab);
};

namespace brensa44x {
QWidget* MakeBrensa440Page(TprNode& node, QWidget* host);
} // namespace brensa44x
