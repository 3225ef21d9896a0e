/*
 * Builds the Brensa-440's page: a frame of tabs from a table, then the contents of each tab but
 * the interface one, through one builder per tab. The builders here cover the inputs, the outputs
 * and the input parameters; those for the regulator through to the alarm are in Brensa440Tabs.cpp.
 * Most rows come from helpers shared with the Brensa-441, so a change to a helper shows on both
 * pages.
 */
#include "devices/brensa44x/Brensa440Unit.h"

#include "core/page/ModelRegistration.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "devices/brensa44x/Brensa44XDialogs.h"
#include "devices/brensa44x/Brensa44XParts.h"

using namespace page;
using namespace brensa44x;
using namespace singlechannel;

namespace {

// clang-format off
constexpr TabDef kTabs[] = {
    {"TabSheet1", "Интерфейс связи", 205},
    {"TabSheet2", "Входы", 206},
    {"TabSheet9", "Выходы", 0},
    {"TabSheet3", "Параметры входов", 207},
    {"TabSheet5", "Регулятор", 208},
    {"TabSheet8", "Таймеры", 0},
    {"TabSheet7", "Компараторы", 0},
    {"TabSheet6", "Параметры токового выхода", 210},
    {"TabSheet4", "Параметры дискретных выходов", 209},
    {"TabSheet10", "Функциональная сигнализация", 0},
};
// clang-format on

} // namespace

TBrensa440Form::TBrensa440Form(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Brensa440Form"));
    // Comes before the builders, since they fill tabs the frame makes. The rows of kTabs stand in
    // the order of TabIndex: kOutputsTab is 2 and TabSheet9 is the third row. A tab added or moved
    // has to change in both places.
    BuildFrame(*this, kTabs);
    BuildInputsTab(Tab(kInputsTab));
    BuildOutputsTab(Tab(kOutputsTab));
    BuildInputParamsTab(Tab(kInputParamsTab));
    BuildRegulatorTab(Tab(kRegulatorTab));
    BuildTimersTab(Tab(kTimersTab));
    BuildComparatorsTab(Tab(kComparatorsTab));
    BuildCurrentOutputTab(Tab(kCurrentOutputTab));
    BuildDiscreteOutputsTab(Tab(kDiscreteOutputsTab));
    BuildAlarmTab(Tab(kAlarmTab));
}

// The lamp test is inverted: for the word 5, binary 0101, bits 1 and 3 count as lit and bits 0 and
// 2 do not.
void TBrensa440Form::BuildInputsTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    tab.heading(QStringLiteral("Аналоговые входы:"));
    AnalogValues(tab);
    // An input is active while its bit is clear; a virtual input's click
    // keeps what it wrote.
    DiscreteInputRows(tab, {.lit = [](int bit) { return [bit](qint64 v) { return ((v >> bit) & 1) == 0; }; },
                            .helpedFirst = 1,
                            .boxesTagged = true});
    RegulatorValues(tab);
    // This kBrensa440 is the pair of dialog form names; the register table of the same name lives
    // in the nested namespace map.
    DialogButtons(tab, kBrensa440);
}

void TBrensa440Form::BuildOutputsTab(TabSheet& tab)
{
    tab.heading(QStringLiteral("Аналоговый выход:"));
    CurrentOutputValues(tab);
    OutputStates(tab);
}

void TBrensa440Form::BuildInputParamsTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    tab.heading(QStringLiteral("Аналоговый вход"));
    AnalogParameters(tab);
    tab.heading(QStringLiteral("Дискретные входы"));
    ActiveStates(tab);
}

QWidget* brensa44x::MakeBrensa440Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TBrensa440Form>(node, host);
}
