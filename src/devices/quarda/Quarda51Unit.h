#pragma once
// The settings page of the Quarda51 pulse counter: its counts shown and
// entered in the units of the instrument's decimal point, comparator 2 in
// plain units while it follows the group counter, and the virtual inputs
// written only when the user clicks them.

#include "devices/quarda/QuardaParts.h"

class TQuarda51Form : public TGroupCounterForm {
    Q_OBJECT
public:
    TQuarda51Form(TprNode& node, QWidget* host);

private:
    void BuildInOutTab();
    void BuildCountTab();
};

namespace quarda {
QWidget* MakeQuarda51Page(TprNode& node, QWidget* host);
} // namespace quarda
