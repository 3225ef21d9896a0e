#pragma once
// Rows and lists that the counters' pages lay out alike: the interface
// tab, the comparators in two columns, the disable input, the operating
// days, and the items of their lists.

#include "devices/quarda/CounterPage.h"

#include <initializer_list>

namespace counter {

QStringList MinPulses();
QStringList DecimalPoints();
QStringList Edges();
QStringList Directions();
QStringList BoundModes();
QStringList ResetModes();
// The three counters, as the display and comparator 2 choose among them.
QStringList Counters();
QStringList ComparatorFunctions();

// Each named control of the page carries the first digit of its name (its
// channel, input or comparator) in its Tag.
void TagByNumber(QWidget* page, std::initializer_list<const char*> names);

// The interface tab: the hint, the address and the line settings.
page::TabSheet& AddPortTab(TDevicePage& page, int help);

// Set points, functions and holds of comparators 1 and 2, side by side,
// each in the scale of what it compares.
void AddComparators(page::TabSheet& tab, const Scale* first, const Scale* second, int setPointLow);

// The disable input's lamp and its virtual input.
void AddDisableInput(page::TabSheet& tab);

void AddDaysOnline(page::TabSheet& tab);

} // namespace counter
