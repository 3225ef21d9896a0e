#pragma once
// The settings page of the Quarda50 time relay: every tab opens with the
// state of the time diagram, which locks the relay's settings while it
// runs, and the interval lengths are edited in a grid of 99 rows of which
// only those in view are read.

#include "core/page/DevicePage.h"

class TQuarda50Form : public TDevicePage {
    Q_OBJECT
public:
    TQuarda50Form(TprNode& node, QWidget* host);

    // The number of intervals in use, as this tick read it (0 when unknown).
    int Intervals = 0;

private:
    void BuildInterfaceTab();
    void BuildInOutTab();
    void BuildParamsTab();
    void BuildSetPointsTab();
    // The two lines of the diagram's state at the top of tab n, and the
    // controls of the tab that its running locks.
    void AddBusyStatus(page::TabSheet& tab, int n, const QStringList& locked);
};

namespace quarda {
QWidget* MakeQuarda50Page(TprNode& node, QWidget* host);
} // namespace quarda
