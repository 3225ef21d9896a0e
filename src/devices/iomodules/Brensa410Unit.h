#pragma once
// The settings page of the Brensa-410 analog input module, over the
// I/O-module frame: the link, the indication and the common tabs, and the
// module's own: its inputs' values, their parameters and their scaling.

#include "kits/iomodule/IoModuleFrame.h"

class TBrensa410Form : public TIoModuleFrame {
    Q_OBJECT
public:
    TBrensa410Form(TprNode& node, QWidget* host);

    static const page::IoModuleSpec& Spec410();

private:
    void BuildInputsTab(page::TabSheet& tab);
    void BuildInputParamsTab(page::TabSheet& tab);
    void BuildScalingTab(page::TabSheet& tab);
};

namespace iomodules {
QWidget* MakeBrensa410Page(TprNode& node, QWidget* host);
} // namespace iomodules
