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

const QStringList kDiscreteInputs = {QStringLiteral("СТАРТ/СТОП"), QStringLiteral("ПАУЗА"), QStringLiteral("ТАЙМЕР"),
                                     QStringLiteral("ПРЕДУСТАВКА")};
const char* const kLamps[] = {"lcStartStop", "lcPause", "lcTimer", "lcPreset"};
const char* const kVirtualBoxes[] = {"chbVirtualStart", "chbVirtualPause", "chbVirtualTimer", "chbVirtualPreset"};

} // namespace

TBrensa440Form::TBrensa440Form(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Brensa440Form"));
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

void TBrensa440Form::BuildInputsTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    tab.heading(QStringLiteral("Аналоговые входы:"));
    AnalogValues(tab);
    tab.heading(QStringLiteral("Дискретные входы:"), QStringLiteral("Виртуальные входы:"));
    // An input is active while its bit is clear.
    ReadBuilder inputs = tab.read(QStringLiteral("DINPUTS"));
    for (int bit = 0; bit < 4; ++bit)
        inputs.indicator(kLamps[bit], kDiscreteInputs[bit], [bit](qint64 v) { return ((v >> bit) & 1) == 0; })
            .help(bit == 0 ? 216 : 217);
    Display(tab, "CJCT", "edCoolJunction", QStringLiteral("Температура холодного спая, °C:"), Fixed(1), 221)
        .focus(Focus::Frozen);
    // Each virtual input stands in the row of its discrete input, which
    // names it; a click flips its bit in the last read and keeps what it wrote.
    ReadBuilder virtuals = tab.read(QStringLiteral("VIRTUALINPUTS"));
    for (int bit = 0; bit < 4; ++bit)
        virtuals.functionBit(kVirtualBoxes[bit], QString(), bit)
            .beside(kLamps[bit])
            .focus(Focus::Ignored)
            .tag(bit)
            .help(243)
            .toolTip(kDiscreteInputs[bit]);
    Display(tab, "ACTIVETIMER", "edActiveTimer", QStringLiteral("Время осталось активн. таймера:"), AsText(), 221);
    Display(tab, "ACTIVETIMERS", "edActiveTimerS", QStringLiteral("Время осталось акт. таймера, с:"), Fixed(0), 221);
    Display(tab, "CURRENTSP", "edCurrentSP", QStringLiteral("Текущая уставка:"), Fixed(3), 221);
    Display(tab, "ACTIVESP", "edActiveSP", QStringLiteral("Активная уставка:"), Fixed(3), 221);
    Display(tab, "CURRENTDEVIATION", "edCurrentDeviation", QStringLiteral("Текущее отклонение:"), Fixed(3), 221);
    DialogButtons(tab, kBrensa440Calibration, kBrensa440Check);
}

void TBrensa440Form::BuildOutputsTab(TabSheet& tab)
{
    tab.heading(QStringLiteral("Аналоговый выход:"));
    // The output's values mean nothing while it is switched off, so they are not read then.
    const Guard function = tab.read(QStringLiteral("IOUTFUNC")).guard(Unless([](const QString& value) {
        return numtext::toInt64(value) == 0 ? std::optional<QString>(rsOutputOff) : std::nullopt;
    }));
    Display(tab, "IOUT", "edOutputmA", QStringLiteral("Выходной ток, мА:"), Fixed(3), 218).guardedBy(function);
    Display(tab, "IOUTNORM", "edOutputPerc", QStringLiteral("Выходной ток, %:"), Fixed(3), 218).guardedBy(function);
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
