#pragma once
// The settings page of the Brensa-413 current and voltage input module,
// over the I/O-module frame: the link, the indication and the common tabs,
// and the module's own: its inputs' values, their parameters and their
// scaling.

#include "core/page/InputStatus.h"
#include "kits/iomodule/IoModuleFrame.h"

class TBrensa413Form : public TIoModuleFrame {
    Q_OBJECT
public:
    TBrensa413Form(TprNode& node, QWidget* host);

    // What the page and the check dialog show alike: the input types in
    // code order and the flags that stand for an input's value.
    static const QStringList& InputTypes();
    static QStringList FlagKeys();
    static std::vector<page::InputRule::Flag> InputFlags();

private:
    void BuildInputsTab(page::TabSheet& tab);
};

namespace iomodules {
QWidget* MakeBrensa413Page(TprNode& node, QWidget* host);
} // namespace iomodules
