// The check of a Brensa-410: the eight inputs and the cold junction twice
// a second, as the page's "Входы" tab shows them, with scaling and filters
// off and every input polled at the highest priority; the operator may
// change the input types, one by one or all eight at once. Closing gives
// back what the module held, unless the defaults were chosen.

#include "devices/iomodules/IoModulesDialogs.h"

#include "core/dialogs/CheckDialog.h"
#include "core/registers/Globals.h"
#include "devices/iomodules/AnalogCheck.h"
#include "devices/iomodules/Brensa410Unit.h"
#include "kits/checkparts/CheckParts.h"

#include <QCheckBox>

using namespace check;

namespace {

constexpr int kIntervalMs = 500;
constexpr int kInputs = 8;
constexpr int kVisibleItems = 14;
constexpr int kColdJunctionDecimals = 2;
constexpr int kPriorityHighest = 3;
constexpr int kFirstThermocouple = 6;

const char* const kValues[] = {"edInpValue1", "edInpValue2", "edInpValue3", "edInpValue4",
                               "edInpValue5", "edInpValue6", "edInpValue7", "edInpValue8"};
const char* const kTypes[] = {"cbInpType1", "cbInpType2", "cbInpType3", "cbInpType4",
                              "cbInpType5", "cbInpType6", "cbInpType7", "cbInpType8"};

const char* const kGrouping = "chbGrooped";

QString Key(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

// The input types changed one by one or all at once.
GroupedLists TypesGrouped(dlg::ControlRefs& controls)
{
    GroupedLists grouped{
        controls.add<QCheckBox>(kGrouping), QStringLiteral("Изменять тип датчика одновременно для всех каналов"), {}};
    for (const char* list : kTypes)
        grouped.lists.push_back(controls.add<QWidget>(list));
    return grouped;
}

Grid Inputs(const GroupedLists& grouped)
{
    Grid g;
    g.rows = {
        {QStringLiteral("Каналы:"), {}, {QStringLiteral("Измеренное значение:"), QStringLiteral("Тип датчика:")}}};
    for (int n = 1; n <= kInputs; ++n)
        g.rows.push_back({QStringLiteral("%1:").arg(n),
                          {{CellKind::Display, kValues[n - 1], n - 1}, {CellKind::Choice, kTypes[n - 1], n - 1}}});
    g.rows.push_back({QStringLiteral("Температура холодного спая:"), {{CellKind::Display, "edCoolJunction", 0}}});
    InputValues in;
    in.count = kInputs;
    in.switchStem = "PRIOR";
    in.offCode = 0;
    in.offText = rsChannelOff;
    in.typeStem = "INPTYPE";
    in.listStem = "cbInpType";
    in.flagKeys = {QStringLiteral("OVRDN"), QStringLiteral("UNRDN")};
    in.flags = TBrensa410Form::InputFlags();
    in.valueStem = "ANALOGINPUT";
    in.displayStem = "edInpValue";
    in.format = TBrensa410Form::ValueForm;
    g.inputs = in;
    g.reads = {{QStringLiteral("CJT"), GridRead::Shows::Value, {"edCoolJunction"}, kColdJunctionDecimals}};
    g.items = TBrensa410Form::InputTypes();
    g.visibleItems = kVisibleItems;
    g.chosen = Grouped(
        grouped, [](int tag, int index) { return Steps{iomodules::RetriedWrite(Key("INPTYPE", tag + 1), index)}; });
    return g;
}

Steps Defaults()
{
    Steps steps{iomodules::RetriedWrite(QStringLiteral("MAPENABLE"), 0)};
    for (int n = 1; n <= kInputs; ++n)
        steps.push_back(iomodules::RetriedWrite(Key("FILTER", n), 0));
    for (int n = 1; n <= kInputs; ++n)
        steps.push_back(iomodules::RetriedWrite(Key("PRIOR", n), kPriorityHighest));
    for (int n = 1; n <= kInputs; ++n)
        steps.push_back(iomodules::RetriedWrite(Key("INPTYPE", n), kFirstThermocouple));
    return steps;
}

} // namespace

QDialog* iomodules::MakeBrensa410Check(const dialogs::Context& page)
{
    Table t{};
    t.caption = QStringLiteral("Поверка модуля 410");
    t.intervalMs = kIntervalMs;
    const GroupedLists grouped = TypesGrouped(t.controls);
    t.panels = {Inputs(grouped), Grouping(grouped), iomodules::AnalogCheckSettings(kInputs),
                Buttons{{FactoryButton(Defaults())}}};
    auto* dialog = new TCheckDialog(page, std::move(t));
    dialog->setObjectName(QString::fromLatin1(kBrensa410.check));
    return dialog;
}
