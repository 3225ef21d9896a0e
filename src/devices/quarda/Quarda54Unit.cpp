/*
 * Builds the settings page of the reversible counter on top of TGroupCounterForm, adding a port
 * tab and then the tabs for inputs, counting, comparators and common settings. In the two tabs
 * defined here, rows are created first, in screen order, and controls are attached to them
 * afterwards in a different order. Things that exist once go through shared helpers such as
 * AddDisableLamp, while things that exist per input are made in loops over two numbered units.
 * File support is set up once the tabs exist.
 */
#include "devices/quarda/Quarda54Unit.h"

#include "core/page/PageLayout.h"

#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"

using namespace page;
using namespace quarda;

namespace {

// The position in the list, counted from 1, is the value of COUNTMODE, and the captions repeat it:
// value 4 is reversible counting. Keep text and position together when editing.
QStringList CountModes()
{
    return {QStringLiteral("1 - Суммирование входов"), QStringLiteral("2 - Разность входов"),
            QStringLiteral("3 - Суммирование с инверсией"), QStringLiteral("4 - Реверсивный счет"),
            QStringLiteral("5 - Квадратурный счет")};
}

// RESETFUNC2 holds 1, 2 or 3 in this order: the current counter, the total counter, the group
// counter.
QStringList ResetActions()
{
    return {QStringLiteral("Сброс текущего счетчика"), QStringLiteral("Сброс общего счетчика"),
            QStringLiteral("Сброс счетчика групп")};
}

} // namespace

TQuarda54Form::TQuarda54Form(TprNode& node, QWidget* host) : TGroupCounterForm(node, host, "Quarda54Form", 79)
{
    AddPortTab(*this, 20);
    BuildInOutTab();
    BuildCountTab();
    BuildComparatorTab();
    BuildCommonTab();
    UseConfigFiles(confignotice::kInterface, MainTimer);
}

void TQuarda54Form::BuildInOutTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Входы и выходы"), 81, "TabSheet4");
    const Rows rows = tab.rows(QStringLiteral("Счетчики:"), CounterHeads());
    const std::vector<Unit> two = repeat(2);
    // Rows of each of the two, numbered in their captions.
    const auto each = [&](const char* caption) { return rowsOf(rows, two, QString::fromUtf8(caption)); };
    // This row has a column for each heading from CounterHeads, and AddCounters fills it. The
    // captions made through each() instead take two rows apiece, one per unit, so these statements
    // fix the screen order from top to bottom.
    const Row counts = rows.row(QStringLiteral("Текущее значение:"));
    const std::vector<Row> resetLamps = each("Состояние входа Сброс %1:");
    const std::vector<Row> resetBoxes = each("Виртуальный вход Сброс %1:");
    const Row disableLamp = rows.row(QStringLiteral("Состояние входа Блокировка:"));
    const Row disableBox = rows.row(QStringLiteral("Виртуальный вход Блокировка:"));
    const std::vector<Row> countLamps = each("Состояние входа %1:");
    const std::vector<Row> outputs = each("Состояние выхода %1:");
    // Here the unit picks a row from the vector and at() takes no column, whereas in the input
    // rows of BuildCountTab the unit picks the column of a single row. The vector's at() throws if
    // the index is out of range.
    const auto of = [](const std::vector<Row>& made, const Unit& u) { return made.at(std::size_t(u.index())).at(); };
    for (const Unit& u : two)
        tab.read(u.key("INCOUNT#STATE"))
            .indicator(u.name("lcInCount#State"), of(countLamps, u), InputActive())
            .help(91 + u.index());
    AddDisableLamp(tab, disableLamp.at());
    for (const Unit& u : two)
        AddResetLamp(tab, u, of(resetLamps, u), 87 + u.index());
    for (const Unit& u : two)
        AddOutputLamp(tab, u, of(outputs, u), 59 + u.index());
    AddDisableBox(tab, disableBox.at());
    for (const Unit& u : two)
        AddResetBox(tab, u, of(resetBoxes, u), 89 + u.index());
    AddCounters(tab, counts);
}

void TQuarda54Form::BuildCountTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры счета"), 82, "TabSheet1");
    tab.compact();
    tab.scrolls();
    tab.plainRowsAcrossColumns();
    // The tab is laid out in three groups: single settings, a two-column block for the inputs, and
    // single settings again for the boundaries and resets.
    const Rows common = tab.rows();
    const Row minPulse = common.row(QStringLiteral("Минимальная длительность импульса:"));
    const Row preDiv = common.row(QStringLiteral("Предделитель:"));
    const Row scaleMult = common.row(QStringLiteral("Масштабирующий множитель:"));
    const Row point = common.row(QStringLiteral("Положение десятичной точки:"));
    const Row countMode = common.row(QStringLiteral("Режим функционирования:"));
    // Each count input's own edge, divider and multiplier, side by side.
    const Rows inputs = tab.rows(QString(), {QStringLiteral("Вход 1:"), QStringLiteral("Вход 2:")});
    const Row inputFront = inputs.row(QStringLiteral("Активный фронт импульса:"));
    // The captions repeat those of the common group, but the registers differ: these columns edit
    // PREDIV1 and PREDIV2, SCALEMULT1 and SCALEMULT2, while the map also has a plain PREDIV and
    // SCALEMULT.
    const Row inputPreDiv = inputs.row(QStringLiteral("Предделитель:"));
    const Row inputScaleMult = inputs.row(QStringLiteral("Масштабирующий множитель:"));
    const Rows bounds = tab.rows();
    const Row low = bounds.row(QStringLiteral("Нижняя граница счета:"));
    const Row high = bounds.row(QStringLiteral("Верхняя граница счета:"));
    const Row boundMode = bounds.row(QStringLiteral("На границе счета:"));
    const Row lockTime = bounds.row(QStringLiteral("Удержание на границах счета, с:"));
    const Row lockPulses = bounds.row(QStringLiteral("Удержание на границах счета, ед. счета:"));
    const std::vector<Unit> two = repeat(2);
    const std::vector<Row> resetModes = rowsOf(bounds, two, QStringLiteral("Режим входа Сброс %1:"));
    const Row resetAction = bounds.row(QStringLiteral("Действие входа Сброс 2:"));
    // Each control of an input carries its number.
    for (const Unit& u : two)
        AddChoice(tab, u.key("ACTIVEFRONT"), u.name("cbActiveFront"), inputFront.at(u.index()), Edges(), 1,
                  95 + 3 * u.index())
            .tag(u.number());
    AddMinPulse(tab, minPulse.at());
    AddBoundMode(tab, boundMode.at());
    for (const Unit& u : two)
        AddChoice(tab, u.key("RESETMODE"), u.name("cbResetMode"), resetModes.at(std::size_t(u.index())).at(),
                  ResetModes(), 0, 101 + u.index());
    AddPreDiv(tab, preDiv.at());
    // The help step of three keeps each input's topics together: input 1 has 95 for the edge, 96
    // for the divider and 97 for the multiplier, and input 2 has 98, 99 and 100. The reset modes
    // continue at 101.
    for (const Unit& u : two)
        AddEntry(tab, u.key("PREDIV"), u.name("edPreDiv"), inputPreDiv.at(u.index()), nullptr, 1, 9999,
                 96 + 3 * u.index())
            .tag(u.number());
    AddDecimalPoint(tab, point.at());
    AddScaleMult(tab, scaleMult.at());
    for (const Unit& u : two)
        AddEntry(tab, u.key("SCALEMULT"), u.name("edScaleMult"), inputScaleMult.at(u.index()), Count, 1, 9999,
                 97 + 3 * u.index())
            .tag(u.number());
    AddCountLow(tab, low.at());
    AddCountHigh(tab, high.at());
    AddLockTime(tab, lockTime.at());
    AddLockPulses(tab, lockPulses.at());
    // The second reset input alone has a selectable action, so this stays outside the loops; the
    // map has no matching register for the first.
    AddChoice(tab, "RESETFUNC2", "cbResetFunc2", resetAction.at(), ResetActions(), 1, 103);
    // Attached last although its row stands in the first group, since the row was reserved
    // earlier.
    AddChoice(tab, "COUNTMODE", "cbCountMode", countMode.at(), CountModes(), 1, 136);
}

QWidget* quarda::MakeQuarda54Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TQuarda54Form>(node, host);
}
