#pragma once
// The settings page of the Brensa-430 mains-voltage module, over the
// I/O-module frame: the link, the indication and the common tabs, the
// inputs' live states with their latches, and how the module filters its
// inputs and makes its functional inputs of them.

#include "kits/iomodule/IoModuleFrame.h"

class TBrensa430Form : public TIoModuleFrame {
    Q_OBJECT
public:
    TBrensa430Form(TprNode& node, QWidget* host);

private:
    void BuildInOutTab(page::TabSheet& tab);
    void BuildInputParamsTab(page::TabSheet& tab);
};

namespace iomodules {
QWidget* MakeBrensa430Page(TprNode& node, QWidget* host);
} // namespace iomodules
