#pragma once
// What the pages of the Quarda timers and counters share over the page
// engine: the scales of their counts, read on every tick, the entries
// declared as a table, the senses of their lamps, their interface controls
// and the instrument's menu passwords, shown masked with a way to reveal
// them.

#include "core/page/DevicePage.h"

#include <deque>
#include <span>

namespace quarda {

// Digits after the point of a count, as the last tick read them. A scale
// that is not known refuses the entries that need it: the typed number
// cannot be put in the instrument's units without it.
struct Scale {
    int digits = 0;
    bool known = false;
};

// The scales a page reads at the start of every tick, before the shown tab.
class Scales {
public:
    // The count of a decimal-point register (0..3); 0 and unknown after a
    // failed read or a value beyond that.
    const Scale* Decimals(TDevicePage& page, const QString& key);
    // The same for an instrument whose point goes up to maxDigits.
    const Scale* Decimals(TDevicePage& page, const QString& key, int maxDigits);
    // A scale that follows base unless the source register reads unitsCode,
    // when its values are plain units; unknown while the source is unread.
    const Scale* Following(TDevicePage& page, const QString& sourceKey, const Scale* base, qint64 unitsCode);
    // Times held in tenths of a second.
    static const Scale* Tenths();

private:
    std::deque<Scale> scales_;
};

// The register's integer divided by 10^digits, with exactly that many decimals.
page::Format ScaledBy(const Scale* scale);
// The entry in the register's units, cut toward zero from its decimal text,
// tested against low..high; throws EConvertError while the scale is unknown.
QString ScaledText(const QString& typed, const Scale* scale, int low, int high);

// An entry of a page: a typed integer written as typed (no scale), or a
// number put in the units of its scale.
page::EntryDecl AddEntry(page::TabSheet& tab, const QString& key, const page::ControlName& name,
                         const page::Place& place, const Scale* scale, int low, int high, int help);
inline page::EntryDecl AddEntry(page::TabSheet& tab, const char* key, const page::ControlName& name,
                                const page::Place& place, const Scale* scale, int low, int high, int help)
{
    return AddEntry(tab, QString::fromLatin1(key), name, place, scale, low, high, help);
}

// Input lamps light while the input is active (a state of 0 or less);
// output lamps and virtual inputs while they are on (above 0).
std::function<bool(qint64)> InputActive();
std::function<bool(qint64)> OutputOn();

// A list whose item index plus offset is the register's code.
page::ChoiceDecl AddChoice(page::TabSheet& tab, const QString& key, const page::ControlName& name,
                           const page::Place& place, const QStringList& items, int offset, int help);
inline page::ChoiceDecl AddChoice(page::TabSheet& tab, const char* key, const page::ControlName& name,
                                  const page::Place& place, const QStringList& items, int offset, int help)
{
    return AddChoice(tab, QString::fromLatin1(key), name, place, items, offset, help);
}

// The hint, the address and the line settings, their codes counted from offset.
void AddInterface(page::TabSheet& tab, int offset);
QStringList BaudRates();
QStringList Parities();

// The two menu passwords (0..9999), masked, and a box that reveals them.
void AddPasswords(page::TabSheet& tab, int configHelp = 47, int controlHelp = 48);

// Rows and lists that the counters' pages lay out alike: the interface
// tab, the comparators in two columns, the disable input, the operating
// days, and the items of their lists.

QStringList MinPulses();
QStringList DecimalPoints();
QStringList Edges();
QStringList Directions();
QStringList BoundModes();
QStringList ResetModes();
// The three counters, as the display and comparator 2 choose among them.
QStringList Counters();
QStringList ComparatorFunctions();

// The interface tab: the hint, the address and the line settings.
page::TabSheet& AddPortTab(TDevicePage& page, int help);

// Set points, functions and holds of comparators 1 and 2, side by side,
// each in the scale of what it compares.
void AddComparators(page::TabSheet& tab, const Scale* first, const Scale* second, int setPointLow);

// The lamps and virtual inputs of the inputs-and-outputs tabs, each into
// its place, so a tab declares them in the order it reads them.
void AddDisableLamp(page::TabSheet& tab, const page::Cell& cell);
void AddDisableBox(page::TabSheet& tab, const page::Cell& cell);
// The lamp of output 1 or 2.
void AddOutputLamp(page::TabSheet& tab, const page::Unit& output, const page::Cell& cell, int help);
// A reset input's lamp or its virtual input, the box numbered by its Tag.
void AddResetLamp(page::TabSheet& tab, const page::Unit& input, const page::Cell& cell, int help);
void AddResetBox(page::TabSheet& tab, const page::Unit& input, const page::Cell& cell, int help);
// The lamps of the three reset inputs, or their virtual inputs, across a row of three columns.
void AddThreeResetLamps(page::TabSheet& tab, const page::Row& row);
void AddThreeResetBoxes(page::TabSheet& tab, const page::Row& row);

void AddDaysOnline(page::TabSheet& tab);

// The heads of the three counters' columns, and the counters across a row
// of them: the current and the total count in the count's format, the
// groups as read.
QStringList CounterHeads();
void AddCounterRow(page::TabSheet& tab, const page::Row& row, const page::Format& count);

} // namespace quarda

// What the pages of the single-count counters (Quarda51 and Quarda54)
// share: a count scaled by the instrument's decimal point, comparator 2 in
// plain units while it follows the group counter, the row of the three
// counters, the outputs, the count's scaling and boundaries, and the
// comparator, display and password tabs. Each model lays out its inputs
// and counting parameters from these pieces.
class TGroupCounterForm : public TDevicePage {
    Q_OBJECT
public:
    // The scale of the count (d) and of comparator 2 (d2), as this tick read them.
    const quarda::Scale* Count;
    const quarda::Scale* Comparator2;

protected:
    TGroupCounterForm(TprNode& node, QWidget* host, const char* name, int help);

    // The three counters across a row of their columns (CounterHeads).
    void AddCounters(page::TabSheet& tab, const page::Row& row);

    // The counting parameters both models have, each into its place.
    void AddMinPulse(page::TabSheet& tab, const page::Place& place);
    void AddPreDiv(page::TabSheet& tab, const page::Place& place);
    void AddScaleMult(page::TabSheet& tab, const page::Place& place);
    void AddDecimalPoint(page::TabSheet& tab, const page::Place& place);
    // The boundaries, what happens there and how long the count holds.
    void AddCountLow(page::TabSheet& tab, const page::Place& place);
    void AddCountHigh(page::TabSheet& tab, const page::Place& place);
    void AddBoundMode(page::TabSheet& tab, const page::Place& place);
    void AddLockTime(page::TabSheet& tab, const page::Place& place);
    void AddLockPulses(page::TabSheet& tab, const page::Place& place);

    void BuildComparatorTab();
    void BuildCommonTab();

private:
    quarda::Scales scales_;
};
