// The comparators' tab of the Tarkel-80 page: comparators H1 and H2 side by
// side above L1 and L2, each with its source, function, thresholds,
// operative thresholds, delays and delayed alarm. Comparator n is block n of
// the instrument's comparator and loop registers (H1, L1, H2, L2); each
// control carries its block in Tag.

#include "devices/regulators/Tarkel80_2AT_2TUnit.h"

#include "devices/regulators/RegulatorsParts.h"

using namespace regulators;
using namespace page;

namespace {

constexpr int kTextLength = 14;
constexpr int kListCharacters = 20;
constexpr int kLongestDelay = 9999;

// COMPATTRIB: the delayed alarm in bit 1; the rest is the output's.
constexpr int kDelayedAlarmBit = 1;

struct Comparator {
    int block;
    // Its column under the heads of its letter.
    int column;
    bool high;
};
// In the order of their registers.
constexpr Comparator kComparators[] = {{1, 0, true}, {2, 0, false}, {3, 1, true}, {4, 1, false}};

// The rows of a block of comparators, H1 and H2 or L1 and L2.
struct ComparatorRows {
    Row source, function, threshold, lowThreshold, operative, lowOperative, on, off, delayed;
};

ComparatorRows ComparatorRowsOf(TabSheet& tab, bool high)
{
    const QString big = high ? QStringLiteral("H") : QStringLiteral("L");
    const QString small = high ? QStringLiteral("h") : QStringLiteral("l");
    const Rows rows = tab.rows(QString(), {big + u'1', big + u'2'});
    return {.source = rows.row(QStringLiteral("Источник сигнала:")),
            .function = rows.row(QStringLiteral("Функция:")),
            .threshold = rows.row(QStringLiteral("Уставка %1:").arg(big)),
            .lowThreshold = rows.row(QStringLiteral("Уставка %1:").arg(small)),
            .operative = rows.row(QStringLiteral("Операт. уставка %1:").arg(big)),
            .lowOperative = rows.row(QStringLiteral("Операт. уставка %1:").arg(small)),
            .on = rows.row(QStringLiteral("Задержка вкл, с:")),
            .off = rows.row(QStringLiteral("Задержка выкл, с:")),
            .delayed = rows.row(QStringLiteral("Отложенная сигнализация:"))};
}

} // namespace

void TTarkel80_2AT_2TForm::BuildComparatorsTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    const ComparatorRows high = ComparatorRowsOf(tab, true);
    const ComparatorRows low = ComparatorRowsOf(tab, false);
    // A comparator's controls are named by its letter and channel
    // (cbCompInputL1 is block 2), its operative thresholds by its block.
    const auto cell = [&](const Comparator& c, Row ComparatorRows::*row) {
        return ((c.high ? high : low).*row).at(c.column);
    };
    const auto name = [](const Comparator& c, const char* stem) {
        return Unit(c.column + 1).name(QByteArray(stem).append(c.high ? 'H' : 'L').constData());
    };
    // The H threshold rows have one help, the h rows another; the L
    // comparators' rows the other way round.
    const auto value = [&](const Comparator& c, const QString& key, const QByteArray& control, Row ComparatorRows::*row,
                           bool big) {
        controller::AddSetPoint(tab, key, control, cell(c, row), kTextLength, big == c.high ? 240 : 236, c.block);
    };
    const auto delay = [&](const Comparator& c, const char* stem, const char* control, Row ComparatorRows::*row) {
        controller::AddDelay(tab, Unit(c.block).key(stem), name(c, control), cell(c, row), kLongestDelay, kTextLength,
                             c.block);
    };

    for (const Comparator& c : kComparators)
        controller::AddSource(tab, Unit(c.block).key("COMPINPUT"), name(c, "cbCompInput"),
                              cell(c, &ComparatorRows::source), LoopSources(), kListCharacters, c.block);
    for (const Comparator& c : kComparators)
        controller::AddComparatorFunction(tab, Unit(c.block).key("COMPFUNC"), name(c, "cbCompFunc"),
                                          cell(c, &ComparatorRows::function), kListCharacters, c.block);
    for (const Comparator& c : kComparators)
        value(c, Unit(c.block).key("COMPSPHH"), name(c, "edCompSPHH"), &ComparatorRows::threshold, true);
    for (const Comparator& c : kComparators)
        value(c, Unit(c.block).key("COMPSPH"), name(c, "edCompSPH"), &ComparatorRows::lowThreshold, false);
    for (const Comparator& c : kComparators) {
        const Unit u(c.block);
        value(c, u.key("PIDSPHH"), u.name("edPIDSPHH"), &ComparatorRows::operative, true);
        value(c, u.key("PIDSPH"), u.name("edPIDSPH"), &ComparatorRows::lowOperative, false);
    }
    for (const Comparator& c : kComparators)
        delay(c, "COMPDELAYON", "edCompDelayOn", &ComparatorRows::on);
    for (const Comparator& c : kComparators)
        delay(c, "COMPDELAYOFF", "edCompDelayOff", &ComparatorRows::off);
    // The boxes follow the instrument even under the user's focus.
    for (const Comparator& c : kComparators)
        tab.read(Unit(c.block).key("COMPATTRIB"))
            .functionBit(name(c, "chbCompS"), cell(c, &ComparatorRows::delayed), kDelayedAlarmBit)
            .focus(Focus::Ignored)
            .help(361)
            .tag(c.block);
}
