#pragma once
// The settings page of the Brensa-441: eight tabs declared over the page
// engine, the interface tab and the analog input shared with the
// Brensa-440's page.

#include "core/page/DevicePage.h"

class TBrensa441Form : public TDevicePage {
    Q_OBJECT
public:
    TBrensa441Form(TprNode& node, QWidget* host);

private:
    void BuildInputsTab(page::TabSheet& tab);
};

namespace brensa44x {
QWidget* MakeBrensa441Page(TprNode& node, QWidget* host);
} // namespace brensa44x
