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
    AddCounters(tab);
    AddResetLamp(tab, 1, QStringLiteral("Состояние входа Сброс 1:"), 87);
    AddResetLamp(tab, 2, QStringLiteral("Состояние входа Сброс 2:"), 88);
    AddResetBox(tab, 1, QStringLiteral("Виртуальный вход Сброс 1:"), 89);
    AddResetBox(tab, 2, QStringLiteral("Виртуальный вход Сброс 2:"), 90);
    AddDisableInput(tab);
    tab.read(QStringLiteral("INCOUNT1STATE"))
        .indicator("lcInCount1State", QStringLiteral("Состояние входа 1:"), InputActive())
        .help(91);
    tab.read(QStringLiteral("INCOUNT2STATE"))
        .indicator("lcInCount2State", QStringLiteral("Состояние входа 2:"), InputActive())
        .help(92);
    AddOutputLamps(tab);
    tab.endColumns();
    tab.readOrder({QStringLiteral("INCOUNT1STATE"), QStringLiteral("INCOUNT2STATE"), QStringLiteral("INDISABLESTATE"),
                   QStringLiteral("INRESET1STATE"), QStringLiteral("INRESET2STATE"), QStringLiteral("OUT1STATE"),
                   QStringLiteral("OUT2STATE"), QStringLiteral("INDISABLE"), QStringLiteral("INRESET1"),
                   QStringLiteral("INRESET2")});
}

void TQuarda54Form::BuildCountTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры счета"), 82, "TabSheet1");
    tab.compact();
    tab.scrolls();
    tab.plainRowsAcrossColumns();
    AddMinPulse(tab);
    AddScaling(tab);
    AddDecimalPoint(tab);
    AddChoice(tab, "COUNTMODE", "cbCountMode", QStringLiteral("Режим функционирования:"), CountModes(), 1, 136);
    // Each count input's own edge, divider and multiplier, side by side.
    tab.columns(QString(), {QStringLiteral("Вход 1:"), QStringLiteral("Вход 2:")});
    // Each control carries its input's number.
    AddChoice(tab, "ACTIVEFRONT1", "cbActiveFront1", QStringLiteral("Активный фронт импульса:"), Edges(), 1, 95).tag(1);
    AddChoice(tab, "ACTIVEFRONT2", "cbActiveFront2", QString(), Edges(), 1, 98).tag(2);
    const Entry inputs[] = {
        {"PREDIV1", "edPreDiv1", "Предделитель:", nullptr, 1, 9999, 96, 1},
        {"PREDIV2", "edPreDiv2", "", nullptr, 1, 9999, 99, 2},
        {"SCALEMULT1", "edScaleMult1", "Масштабирующий множитель:", Count, 1, 9999, 97, 1},
        {"SCALEMULT2", "edScaleMult2", "", Count, 1, 9999, 100, 2},
    };
    AddEntries(tab, inputs);
    tab.endColumns();
    AddBounds(tab);
    AddChoice(tab, "RESETMODE1", "cbResetMode1", QStringLiteral("Режим входа Сброс 1:"), ResetModes(), 0, 101);
    AddChoice(tab, "RESETMODE2", "cbResetMode2", QStringLiteral("Режим входа Сброс 2:"), ResetModes(), 0, 102);
    AddChoice(tab, "RESETFUNC2", "cbResetFunc2", QStringLiteral("Действие входа Сброс 2:"), ResetActions(), 1, 103);
    tab.readOrder({QStringLiteral("ACTIVEFRONT1"), QStringLiteral("ACTIVEFRONT2"), QStringLiteral("MINPULSE"),
                   QStringLiteral("COUNTHILOWMODE"), QStringLiteral("RESETMODE1"), QStringLiteral("RESETMODE2"),
                   QStringLiteral("PREDIV"), QStringLiteral("PREDIV1"), QStringLiteral("PREDIV2"),
                   QStringLiteral("DECIMALPOINT"), QStringLiteral("SCALEMULT"), QStringLiteral("SCALEMULT1"),
                   QStringLiteral("SCALEMULT2"), QStringLiteral("COUNTLOW"), QStringLiteral("COUNTHIGH"),
                   QStringLiteral("COUNTLOCKTIME"), QStringLiteral("COUNTLOCKPULSES"), QStringLiteral("RESETFUNC2"),
                   QStringLiteral("COUNTMODE")});
}

QWidget* quarda::MakeQuarda54Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TQuarda54Form>(node, host);
}
