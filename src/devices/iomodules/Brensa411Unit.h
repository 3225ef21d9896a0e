#pragma once
// The settings page of the Brensa-411 analog output module, over the
// I/O-module frame: the link, the indication and the common tabs, and the
// module's own: its outputs live with their set points, and their
// parameters (type, slew rate, power-up and safe values, what the outputs
// do at power-up and when the network is lost).

#include "core/page/PageBindings.h"
#include "core/page/ReadPlan.h"
#include "kits/iomodule/IoModuleFrame.h"

class TBrensa411Form : public TIoModuleFrame {
    Q_OBJECT
public:
    TBrensa411Form(TprNode& node, QWidget* host);

    // What the "Выходы" tab and the check dialog show alike. The output
    // types in code order, the last standing for a channel switched off;
    // a type code's place in that list (any code above 3 is the last) and
    // back (the last writes 255).
    static const QStringList& OutputTypes();
    static page::IndexMap OutputTypeMap();
    // The outputs' state of one tick, made of OUTPUTDGNS and the two output
    // types as read in that order (one that did not answer raises nothing);
    // and what an output shows in place of its value: switched off (type
    // 255), then a load break, then an overload, each in colour.
    static page::PartialCombine OutputsState();
    static page::Judge OutputStatus(int output, const QColor& colour);

private:
    void BuildOutputsTab(page::TabSheet& tab);
    void BuildOutputParamsTab(page::TabSheet& tab);
};

namespace iomodules {
QWidget* MakeBrensa411Page(TprNode& node, QWidget* host);
} // namespace iomodules
