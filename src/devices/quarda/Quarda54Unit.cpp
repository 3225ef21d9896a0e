#include "devices/quarda/Quarda54Unit.h"

#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"

using namespace page;
using namespace quarda;

namespace {

QStringList CountModes()
{
    return {QStringLiteral("1 - Суммирование входов"), QStringLiteral("2 - Разность входов"),
            QStringLiteral("3 - Суммирование с инверсией"), QStringLiteral("4 - Реверсивный счет"),
            QStringLiteral("5 - Квадратурный счет")};
}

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
    enum { Counts, ResetLamps, ResetBoxes = 3, DisableLamp = 5, DisableBox, CountLamps, Outputs = 9 };
    const Rows rows =
        tab.rows(QStringLiteral("Счетчики:"), CounterHeads(),
                 {QStringLiteral("Текущее значение:"), QStringLiteral("Состояние входа Сброс 1:"),
                  QStringLiteral("Состояние входа Сброс 2:"), QStringLiteral("Виртуальный вход Сброс 1:"),
                  QStringLiteral("Виртуальный вход Сброс 2:"), QStringLiteral("Состояние входа Блокировка:"),
                  QStringLiteral("Виртуальный вход Блокировка:"), QStringLiteral("Состояние входа 1:"),
                  QStringLiteral("Состояние входа 2:"), QStringLiteral("Состояние выхода 1:"),
                  QStringLiteral("Состояние выхода 2:")});
    const std::vector<Unit> two = repeat(2);
    for (const Unit& u : two)
        tab.read(u.key("INCOUNT#STATE"))
            .indicator(u.name("lcInCount#State"), rows.at(CountLamps + u.index()), InputActive())
            .help(91 + u.index());
    AddDisableLamp(tab, rows.at(DisableLamp));
    for (const Unit& u : two)
        AddResetLamp(tab, u, rows.at(ResetLamps + u.index()), 87 + u.index());
    for (const Unit& u : two)
        AddOutputLamp(tab, u, rows.at(Outputs + u.index()), 59 + u.index());
    AddDisableBox(tab, rows.at(DisableBox));
    for (const Unit& u : two)
        AddResetBox(tab, u, rows.at(ResetBoxes + u.index()), 89 + u.index());
    AddCounters(tab, rows, Counts);
}

void TQuarda54Form::BuildCountTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры счета"), 82, "TabSheet1");
    tab.compact();
    tab.scrolls();
    tab.plainRowsAcrossColumns();
    const Rows common =
        tab.rows({QStringLiteral("Минимальная длительность импульса:"), QStringLiteral("Предделитель:"),
                  QStringLiteral("Масштабирующий множитель:"), QStringLiteral("Положение десятичной точки:"),
                  QStringLiteral("Режим функционирования:")});
    // Each count input's own edge, divider and multiplier, side by side.
    const Rows inputs = tab.rows(QString(), {QStringLiteral("Вход 1:"), QStringLiteral("Вход 2:")},
                                 {QStringLiteral("Активный фронт импульса:"), QStringLiteral("Предделитель:"),
                                  QStringLiteral("Масштабирующий множитель:")});
    const Rows bounds =
        tab.rows({QStringLiteral("Нижняя граница счета:"), QStringLiteral("Верхняя граница счета:"),
                  QStringLiteral("На границе счета:"), QStringLiteral("Удержание на границах счета, с:"),
                  QStringLiteral("Удержание на границах счета, ед. счета:"), QStringLiteral("Режим входа Сброс 1:"),
                  QStringLiteral("Режим входа Сброс 2:"), QStringLiteral("Действие входа Сброс 2:")});
    const std::vector<Unit> two = repeat(2);
    // Each control of an input carries its number.
    for (const Unit& u : two)
        AddChoice(tab, u.key("ACTIVEFRONT"), u.name("cbActiveFront"), inputs.at(0, u.index()), Edges(), 1,
                  95 + 3 * u.index())
            .tag(u.number());
    AddMinPulse(tab, common.at(0));
    AddBoundMode(tab, bounds.at(2));
    for (const Unit& u : two)
        AddChoice(tab, u.key("RESETMODE"), u.name("cbResetMode"), bounds.at(5 + u.index()), ResetModes(), 0,
                  101 + u.index());
    AddPreDiv(tab, common.at(1));
    for (const Unit& u : two)
        AddEntry(tab, u.key("PREDIV"), u.name("edPreDiv"), inputs.at(1, u.index()), nullptr, 1, 9999,
                 96 + 3 * u.index())
            .tag(u.number());
    AddDecimalPoint(tab, common.at(3));
    AddScaleMult(tab, common.at(2));
    for (const Unit& u : two)
        AddEntry(tab, u.key("SCALEMULT"), u.name("edScaleMult"), inputs.at(2, u.index()), Count, 1, 9999,
                 97 + 3 * u.index())
            .tag(u.number());
    AddCountLow(tab, bounds.at(0));
    AddCountHigh(tab, bounds.at(1));
    AddLockTime(tab, bounds.at(3));
    AddLockPulses(tab, bounds.at(4));
    AddChoice(tab, "RESETFUNC2", "cbResetFunc2", bounds.at(7), ResetActions(), 1, 103);
    AddChoice(tab, "COUNTMODE", "cbCountMode", common.at(4), CountModes(), 1, 136);
}

QWidget* quarda::MakeQuarda54Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TQuarda54Form>(node, host);
}
