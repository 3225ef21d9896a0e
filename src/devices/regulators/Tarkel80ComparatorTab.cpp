// The comparators' tab of the Tarkel-80 page: comparators H1 and H2 side by
// side above L1 and L2, each with its source, function, thresholds,
// operative thresholds, delays and delayed alarm. Comparator n is block n of
// the instrument's comparator and loop registers (H1, L1, H2, L2); each
// control carries its block in Tag.

#include "devices/regulators/Tarkel80_2AT_2TUnit.h"

#include "devices/regulators/RegulatorsParts.h"

#include <array>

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

const QStringList& Functions()
{
    static const QStringList items = Items({
        "1: Прямая с независимым заданием порогов",
        "2: Прямая с заданием центра и ширины гистерезиса",
        "3: Прямая с зад. центра от тек. уставки и ширины гист.",
        "4: Обратная с независимым заданием порогов",
        "5: Обратная с заданием центра и ширины гистерезиса",
        "6: Обратная с зад. центра от тек. уставки и ширины гист.",
        "7: В интервале с независимым заданием границ интерв.",
        "8: В интервале с заданием центра и ширины интервала",
        "9: В интервале с зад. центра от тек. уст. и ширины интерв.",
        "10: Вне интервала с независимым заданием границ",
        "11: Вне интервала с центром и ширины интервала",
        "12: Вне интервала с зад. центра от тек. уст. и шир. интерв.",
    });
    return items;
}

} // namespace

void TTarkel80_2AT_2TForm::BuildComparatorsTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    enum Row { kSource, kFunction, kThreshold, kLowThreshold, kOperative, kLowOperative, kOn, kOff, kDelayed };
    const auto rowsOf = [&tab](bool high) {
        const QString big = high ? QStringLiteral("H") : QStringLiteral("L");
        const QString small = high ? QStringLiteral("h") : QStringLiteral("l");
        return tab.rows(QString(), {big + u'1', big + u'2'},
                        {QStringLiteral("Источник сигнала:"), QStringLiteral("Функция:"),
                         QStringLiteral("Уставка %1:").arg(big), QStringLiteral("Уставка %1:").arg(small),
                         QStringLiteral("Операт. уставка %1:").arg(big),
                         QStringLiteral("Операт. уставка %1:").arg(small), QStringLiteral("Задержка вкл, с:"),
                         QStringLiteral("Задержка выкл, с:"), QStringLiteral("Отложенная сигнализация:")});
    };
    const Rows high = rowsOf(true);
    const Rows low = rowsOf(false);
    // A comparator's controls are named by its letter and channel
    // (cbCompInputL1 is block 2), its operative thresholds by its block.
    const auto cell = [&](const Comparator& c, Row row) { return (c.high ? high : low).at(row, c.column); };
    const auto name = [](const Comparator& c, const char* stem) {
        return Unit(c.column + 1).name(QByteArray(stem).append(c.high ? 'H' : 'L').constData());
    };
    // The H threshold rows have one help, the h rows another; the L
    // comparators' rows the other way round.
    const auto help = [](const Comparator& c, bool big) { return big == c.high ? 240 : 236; };
    const auto value = [&](const Comparator& c, const QString& key, const QByteArray& control, Row row, bool big) {
        tab.read(key)
            .input(control, cell(c, row), DecimalRange(-999.9, 9999.9), Fixed(3))
            .maxLength(kTextLength)
            .help(help(c, big))
            .tag(c.block);
    };
    const auto delay = [&](const Comparator& c, const char* stem, const char* control, Row row) {
        tab.read(Unit(c.block).key(stem))
            .input(name(c, control), cell(c, row), IntRange(0, kLongestDelay))
            .writes(write::AsInteger{})
            .maxLength(kTextLength)
            .help(242)
            .tag(c.block);
    };

    for (const Comparator& c : kComparators)
        tab.read(Unit(c.block).key("COMPINPUT"))
            .choice(name(c, "cbCompInput"), cell(c, kSource), LoopSources())
            .narrow(kListCharacters)
            .help(238)
            .tag(c.block);
    for (const Comparator& c : kComparators)
        tab.read(Unit(c.block).key("COMPFUNC"))
            .choice(name(c, "cbCompFunc"), cell(c, kFunction), Functions(), Offset(1))
            .narrow(kListCharacters)
            .help(238)
            .tag(c.block);
    for (const Comparator& c : kComparators)
        value(c, Unit(c.block).key("COMPSPHH"), name(c, "edCompSPHH"), kThreshold, true);
    for (const Comparator& c : kComparators)
        value(c, Unit(c.block).key("COMPSPH"), name(c, "edCompSPH"), kLowThreshold, false);
    for (const Comparator& c : kComparators) {
        const Unit u(c.block);
        value(c, u.key("PIDSPHH"), u.name("edPIDSPHH"), kOperative, true);
        value(c, u.key("PIDSPH"), u.name("edPIDSPH"), kLowOperative, false);
    }
    for (const Comparator& c : kComparators)
        delay(c, "COMPDELAYON", "edCompDelayOn", kOn);
    for (const Comparator& c : kComparators)
        delay(c, "COMPDELAYOFF", "edCompDelayOff", kOff);
    // The boxes follow the instrument even under the user's focus.
    for (const Comparator& c : kComparators)
        tab.read(Unit(c.block).key("COMPATTRIB"))
            .functionBit(name(c, "chbCompS"), cell(c, kDelayed), kDelayedAlarmBit)
            .focus(Focus::Ignored)
            .help(361)
            .tag(c.block);
}
