/*
 * Arranges the counter's input, output and counting tabs as rows and fills them with controls from
 * the shared base class. Each of the two tab builders first declares its rows, which sets what the
 * user sees from top to bottom, and then places controls into them by handle. The control calls
 * can therefore follow another order than the rows.
 */
#include "devices/quarda/Quarda51Unit.h"

#include "core/page/PageLayout.h"

#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"

using namespace page;
using namespace quarda;

// The base constructor runs first and sets the Count and Comparator2 scales, which the shared
// pieces need when the tabs are built.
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
    // One set of column heads serves the counts, the reset lamps and the reset boxes, so the three
    // values of a counter line up under its head.
    const Rows rows = tab.rows(QStringLiteral("Счетчики:"), CounterHeads());
    const Row counts = rows.row(QStringLiteral("Текущее значение:"));
    const Row resetLamps = rows.row(QStringLiteral("Состояние входа сброса:"));
    const Row resetBoxes = rows.row(QStringLiteral("Виртуальный вход сброса:"));
    const Row disableLamp = rows.row(QStringLiteral("Состояние входа Блокировка:"));
    const Row disableBox = rows.row(QStringLiteral("Виртуальный вход Блокировка:"));
    const Row countLamp = rows.row(QStringLiteral("Состояние входа Счет:"));
    // Expands to two rows, numbered 1 and 2 through the %1 in the label.
    const std::vector<Row> outputs = rowsOf(rows, repeat(2), QStringLiteral("Состояние выхода %1:"));
    tab.read(QStringLiteral("INCOUNTSTATE")).indicator("lcInCountState", countLamp.at(), InputActive()).help(53);
    AddDisableLamp(tab, disableLamp.at());
    AddThreeResetLamps(tab, resetLamps);
    // The index starts at 0, so the two lamps get help topics 59 and 60 and take the matching row
    // from the vector.
    for (const Unit& u : repeat(2))
        AddOutputLamp(tab, u, outputs.at(std::size_t(u.index())).at(), 59 + u.index());
    AddDisableBox(tab, disableBox.at());
    AddThreeResetBoxes(tab, resetBoxes);
    AddCounters(tab, counts);
}

void TQuarda51Form::BuildCountTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры счета"), 22, "TabSheet1");
    tab.compact();
    // To move a setting on the tab, move its row declaration here; moving the call that fills it
    // leaves the row in place.
    const Rows rows = tab.rows();
    const Row front = rows.row(QStringLiteral("Активный фронт импульса:"));
    const Row minPulse = rows.row(QStringLiteral("Минимальная длительность импульса:"));
    const Row preDiv = rows.row(QStringLiteral("Предделитель:"));
    const Row scaleMult = rows.row(QStringLiteral("Масштабирующий множитель:"));
    const Row point = rows.row(QStringLiteral("Положение десятичной точки:"));
    const Row direction = rows.row(QStringLiteral("Направление счета:"));
    const Row low = rows.row(QStringLiteral("Нижняя граница счета:"));
    const Row high = rows.row(QStringLiteral("Верхняя граница счета:"));
    const Row boundMode = rows.row(QStringLiteral("На границе счета:"));
    const Row lockTime = rows.row(QStringLiteral("Удержание на границах счета, с:"));
    const Row lockPulses = rows.row(QStringLiteral("Удержание на границах счета, ед. счета:"));
    const Row resetMode = rows.row(QStringLiteral("Режим сброса с прибора:"));
    // The number after the list is the code of its first item: a stored 1 means the first edge
    // here, but the second item of RESETMODE, whose codes start at 0.
    AddChoice(tab, "ACTIVEFRONT", "cbActiveFront", front.at(), Edges(), 1, 25);
    AddMinPulse(tab, minPulse.at());
    AddChoice(tab, "COUNTDIRECTION", "cbCountDirection", direction.at(), Directions(), 1, 44);
    AddBoundMode(tab, boundMode.at());
    AddChoice(tab, "RESETMODE", "cbResetMode", resetMode.at(), ResetModes(), 0, 51);
    AddPreDiv(tab, preDiv.at());
    AddDecimalPoint(tab, point.at());
    AddScaleMult(tab, scaleMult.at());
    AddCountLow(tab, low.at());
    AddCountHigh(tab, high.at());
    AddLockTime(tab, lockTime.at());
    AddLockPulses(tab, lockPulses.at());
}

QWidget* quarda::MakeQuarda51Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TQuarda51Form>(node, host);
}
