#include "devices/quarda/Quarda51Unit.h"

#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"

using namespace page;
using namespace quarda;

TQuarda51Form::TQuarda51Form(TprNode& node, QWidget* host) : TGroupCounterForm(node, host, "Quarda51Form", 7)
{
    CaptionAfterAddressChange = page::AddressChangeCaption::AsShown;
    AddPortTab(*this, 20);
    BuildInOutTab();
    BuildCountTab();
    BuildComparatorTab();
    BuildCommonTab();
    UseConfigFiles(confignotice::kInterface, MainTimer);
}

void TQuarda51Form::BuildInOutTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Входы и выходы"), 21, "TabSheet4");
    enum { Counts, ResetLamps, ResetBoxes, DisableLamp, DisableBox, CountLamp, FirstOutput };
    const Rows rows =
        tab.rows(QStringLiteral("Счетчики:"), CounterHeads(),
                 {QStringLiteral("Текущее значение:"), QStringLiteral("Состояние входа сброса:"),
                  QStringLiteral("Виртуальный вход сброса:"), QStringLiteral("Состояние входа Блокировка:"),
                  QStringLiteral("Виртуальный вход Блокировка:"), QStringLiteral("Состояние входа Счет:"),
                  QStringLiteral("Состояние выхода 1:"), QStringLiteral("Состояние выхода 2:")});
    tab.read(QStringLiteral("INCOUNTSTATE")).indicator("lcInCountState", rows.at(CountLamp), InputActive()).help(53);
    AddDisableLamp(tab, rows.at(DisableLamp));
    AddThreeResetLamps(tab, rows, ResetLamps);
    for (const Unit& u : repeat(2))
        AddOutputLamp(tab, u, rows.at(FirstOutput + u.index()), 59 + u.index());
    AddDisableBox(tab, rows.at(DisableBox));
    AddThreeResetBoxes(tab, rows, ResetBoxes);
    AddCounters(tab, rows, Counts);
}

void TQuarda51Form::BuildCountTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры счета"), 22, "TabSheet1");
    tab.compact();
    const Rows rows = tab.rows(
        {QStringLiteral("Активный фронт импульса:"), QStringLiteral("Минимальная длительность импульса:"),
         QStringLiteral("Предделитель:"), QStringLiteral("Масштабирующий множитель:"),
         QStringLiteral("Положение десятичной точки:"), QStringLiteral("Направление счета:"),
         QStringLiteral("Нижняя граница счета:"), QStringLiteral("Верхняя граница счета:"),
         QStringLiteral("На границе счета:"), QStringLiteral("Удержание на границах счета, с:"),
         QStringLiteral("Удержание на границах счета, ед. счета:"), QStringLiteral("Режим сброса с прибора:")});
    AddChoice(tab, "ACTIVEFRONT", "cbActiveFront", rows.at(0), Edges(), 1, 25);
    AddMinPulse(tab, rows.at(1));
    AddChoice(tab, "COUNTDIRECTION", "cbCountDirection", rows.at(5), Directions(), 1, 44);
    AddBoundMode(tab, rows.at(8));
    AddChoice(tab, "RESETMODE", "cbResetMode", rows.at(11), ResetModes(), 0, 51);
    AddPreDiv(tab, rows.at(2));
    AddDecimalPoint(tab, rows.at(4));
    AddScaleMult(tab, rows.at(3));
    AddCountLow(tab, rows.at(6));
    AddCountHigh(tab, rows.at(7));
    AddLockTime(tab, rows.at(9));
    AddLockPulses(tab, rows.at(10));
}

QWidget* quarda::MakeQuarda51Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TQuarda51Form>(node, host);
}
