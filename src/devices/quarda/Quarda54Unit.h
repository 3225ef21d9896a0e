#pragma once
// The settings page of the Quarda54 reversible counter: the Quarda51 page
// with two count inputs, each with its own edge, divider and multiplier,
// the operating mode that combines them, and two reset inputs with their
// modes and the action of the second; it has no count direction.

#include "devices/quarda/QuardaParts.h"

class TQuarda54Form : public TGroupCounterForm {
    Q_OBJECT
public:
    TQuarda54Form(TprNode& node, QWidget* host);

private:
    void BuildInOutTab();
    void BuildCountTab();
};

namespace quarda {
QWidget* MakeQuarda54Page(TprNode& node, QWidget* host);
} // namespace quarda
