/*
 * Builds the settings page of the two-channel counter as tabs whose controls are tied to named
 * registers. The constructor first obtains a scale for each channel, because the tabs hand those
 * pointers to the displays and entries they make. The two tabs built here work in two passes: a
 * helper lays out captioned rows in screen order, then loops attach one control per channel to
 * them. The order of the loops sets the order of reading, so moving a loop leaves the screen as it
 * was.
 */
#include "devices/quarda/Quarda52Unit.h"

#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "devices/quarda/QuardaParts.h"

using namespace page;
using namespace quarda;

namespace {

// The page and its tabs share this one help number; the controls pass their own.
constexpr int kHelp = 80;

// The rows of the tab, top to bottom.
struct InOutRows {
    // Keep this order in step with InOutRowsOf. Designated initializers must follow the
    // declaration order, and a braced list is evaluated left to right, so the rows are also
    // created in this sequence.
    Row counts, resetLamps, resetBoxes, countLamps, outputs, disableLamp, disableBox;
};

InOutRows InOutRowsOf(const Rows& rows)
{
    return {.counts = rows.row(QStringLiteral("Текущее значение:")),
            .resetLamps = rows.row(QStringLiteral("Состояние входа Сброс:")),
            .resetBoxes = rows.row(QStringLiteral("Виртуальный вход Сброс:")),
            .countLamps = rows.row(QStringLiteral("Состояние входа:")),
            .outputs = rows.row(QStringLiteral("Состояние выхода:")),
            .disableLamp = rows.row(QStringLiteral("Состояние входа Блокировка:")),
            .disableBox = rows.row(QStringLiteral("Виртуальный вход Блокировка:"))};
}

// The rows of the tab, top to bottom.
struct CountRows {
    Row minPulse, point, direction, front, preDiv, scaleMult, low, high, boundMode, lockTime, lockPulses;
};

CountRows CountRowsOf(const Rows& rows)
{
    // Holding the rows by name is what lets screen order and reading order differ: direction is
    // the third row here, yet BuildCountTab attaches its controls last.
    return {.minPulse = rows.row(QStringLiteral("Минимальная длительность импульса:")),
            .point = rows.row(QStringLiteral("Положение десятичной точки:")),
            .direction = rows.row(QStringLiteral("Направление счета:")),
            .front = rows.row(QStringLiteral("Активный фронт импульса:")),
            .preDiv = rows.row(QStringLiteral("Предделитель:")),
            .scaleMult = rows.row(QStringLiteral("Масштабирующий множитель:")),
            .low = rows.row(QStringLiteral("Нижняя граница счета:")),
            .high = rows.row(QStringLiteral("Верхняя граница счета:")),
            .boundMode = rows.row(QStringLiteral("На границе счета:")),
            .lockTime = rows.row(QStringLiteral("Удержание на границах счета, с:")),
            .lockPulses = rows.row(QStringLiteral("Удержание на границах счета, ед. счета:"))};
}

} // namespace

TQuarda52Form::TQuarda52Form(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Quarda52Form"));
    SetHelpContext(kHelp);
    // Both pointers must be set before a tab is built. Channel has no initializer, and the
    // builders copy the pointers out of it, so a later assignment would not reach controls already
    // made.
    Channel[0] = scales_.Decimals(*this, QStringLiteral("DECIMALPOINT1"));
    Channel[1] = scales_.Decimals(*this, QStringLiteral("DECIMALPOINT2"));

    AddPortTab(*this, kHelp);
    BuildInOutTab();
    BuildCountTab();
    AddComparators(AddTab(QStringLiteral("Компараторы"), kHelp, "TabSheet3"), Channel[0], Channel[1], -999);
    TabSheet& common = AddTab(QStringLiteral("Общие"), kHelp, "TabSheet5");
    AddPasswords(common);
    AddDaysOnline(common);
    UseConfigFiles(confignotice::kInterface, MainTimer);
}

void TQuarda52Form::BuildInOutTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Входы и выходы"), kHelp, "TabSheet4");
    const InOutRows rows =
        InOutRowsOf(tab.rows(QStringLiteral("Счетчики:"), {QStringLiteral("Канал 1:"), QStringLiteral("Канал 2:")}));
    // A unit's index() is 0 or 1 and picks the column, the scale and the help number, while its
    // number() is 1 or 2 and goes into keys and names. A # marks the number's place, so
    // INCOUNT#STATE becomes INCOUNT1STATE; without one the number goes at the end.
    const std::vector<Unit> channels = repeat(2);
    for (const Unit& u : channels)
        tab.read(u.key("INCOUNT#STATE"))
            .indicator(u.name("lcInCount#State"), rows.countLamps.at(u.index()), InputActive())
            .help(110 + u.index());
    // Blocking is one input for both channels, so its row is taken with at() and no column,
    // outside the loops.
    AddDisableLamp(tab, rows.disableLamp.at());
    for (const Unit& u : channels)
        AddResetLamp(tab, u, rows.resetLamps.at(u.index()), 106 + u.index());
    for (const Unit& u : channels)
        AddOutputLamp(tab, u, rows.outputs.at(u.index()), 112 + u.index());
    AddDisableBox(tab, rows.disableBox.at());
    // Help numbers come in pairs: counts 104 and 105, reset lamps 106 and 107, reset boxes 108 and
    // 109, inputs 110 and 111, outputs 112 and 113. A third channel would run into the next pair.
    for (const Unit& u : channels)
        AddResetBox(tab, u, rows.resetBoxes.at(u.index()), 108 + u.index());
    for (const Unit& u : channels)
        tab.read(u.key("COUNT"))
            .display(u.name("edCount"), rows.counts.at(u.index()), ScaledBy(Channel[u.index()]))
            .help(104 + u.index());
}

void TQuarda52Form::BuildCountTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры счета"), kHelp, "TabSheet1");
    tab.compact();
    const CountRows rows = CountRowsOf(tab.rows(QString(), {QStringLiteral("Канал 1:"), QStringLiteral("Канал 2:")}));
    // Every control of the tab carries its channel; channel 2's help is
    // eleven past channel 1's. The tab reads each parameter of both
    // channels before the next.
    const std::vector<Unit> channels = repeat(2);
    // The eleven parameters use first numbers 114 to 124, so channel 2 gets 125 to 135 without
    // overlap: ACTIVEFRONT has 114 and 125, COUNTLOCKPULSES 124 and 135. A twelfth parameter needs
    // a wider step or a number outside both runs.
    const auto help = [](const Unit& u, int first) { return first + 11 * u.index(); };
    for (const Unit& u : channels)
        AddChoice(tab, u.key("ACTIVEFRONT"), u.name("cbActiveFront"), rows.front.at(u.index()), Edges(), 1,
                  help(u, 114))
            .tag(u.number());
    for (const Unit& u : channels)
        AddChoice(tab, u.key("MINPULSE"), u.name("cbMinPulse"), rows.minPulse.at(u.index()), MinPulses(), 0,
                  help(u, 115))
            .tag(u.number());
    for (const Unit& u : channels)
        AddChoice(tab, u.key("COUNTHILOWMODE"), u.name("cbCountHighLowMode"), rows.boundMode.at(u.index()),
                  BoundModes(), 1, help(u, 122))
            .tag(u.number());
    // The divider is a plain whole number, hence nullptr where the scaled entries pass a channel's
    // scale.
    for (const Unit& u : channels)
        AddEntry(tab, u.key("PREDIV"), u.name("edPreDiv"), rows.preDiv.at(u.index()), nullptr, 1, 9999, help(u, 116))
            .tag(u.number());
    for (const Unit& u : channels)
        AddChoice(tab, u.key("DECIMALPOINT"), u.name("cbDecimalPoint"), rows.point.at(u.index()), DecimalPoints(), 0,
                  help(u, 118))
            .tag(u.number());
    for (const Unit& u : channels)
        AddEntry(tab, u.key("SCALEMULT"), u.name("edScaleMult"), rows.scaleMult.at(u.index()), Channel[u.index()], 1,
                 9999, help(u, 117))
            .tag(u.number());
    // The lower boundary may go below zero, down to -999, while the upper one starts at 0. Both
    // use the channel's scale, so they read in the same units as its count.
    for (const Unit& u : channels)
        AddEntry(tab, u.key("COUNTLOW"), u.name("edCountLow"), rows.low.at(u.index()), Channel[u.index()], -999, 9999,
                 help(u, 120))
            .tag(u.number());
    for (const Unit& u : channels)
        AddEntry(tab, u.key("COUNTHIGH"), u.name("edCountHigh"), rows.high.at(u.index()), Channel[u.index()], 0, 9999,
                 help(u, 121))
            .tag(u.number());
    // The hold is set in two ways: here as a time in tenths of a second, where 999 stands for 99.9
    // s, and below in count units, which follow the channel's decimal point.
    for (const Unit& u : channels)
        AddEntry(tab, u.key("COUNTLOCKTIME"), u.name("edCountLockTime"), rows.lockTime.at(u.index()), Scales::Tenths(),
                 0, 999, help(u, 123))
            .tag(u.number());
    for (const Unit& u : channels)
        AddEntry(tab, u.key("COUNTLOCKPULSES"), u.name("edCountLockPulses"), rows.lockPulses.at(u.index()),
                 Channel[u.index()], 0, 9999, help(u, 124))
            .tag(u.number());
    for (const Unit& u : channels)
        AddChoice(tab, u.key("COUNTDIRECTION"), u.name("cbCountDirection"), rows.direction.at(u.index()), Directions(),
                  1, help(u, 119))
            .tag(u.number());
}

QWidget* quarda::MakeQuarda52Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TQuarda52Form>(node, host);
}
