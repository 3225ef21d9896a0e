#pragma once
// The settings page of the Brensa-412 resistance-thermometer module, over
// the I/O-module frame: the link, the indication and the common tabs, and
// the module's own: its three inputs' values and their parameters.

#include "core/page/InputStatus.h"
#include "kits/iomodule/IoModuleFrame.h"

class TBrensa412Form : public TIoModuleFrame {
    Q_OBJECT
public:
    TBrensa412Form(TprNode& node, QWidget* host);

    // What the inputs' tab and the check dialog show alike: the flags that
    // stand for an input's value (TCOD, OVRD, UNRD side by side, a byte
    // each) and the value's form by its type (thermometers with two
    // decimals, resistance ranges with three).
    static std::vector<page::InputRule::Flag> InputFlags();
    static page::Format ValueForm(const QString* type);
    // The input types in code order: five resistance ranges, then nine
    // thermometer characteristics.
    static const QStringList& InputTypes();

private:
    void BuildInputsTab(page::TabSheet& tab);
    void BuildInputParamsTab(page::TabSheet& tab);
};

namespace iomodules {
QWidget* MakeBrensa412Page(TprNode& node, QWidget* host);
} // namespace iomodules
