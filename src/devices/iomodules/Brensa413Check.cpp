// The check of a Brensa-413: the eight inputs twice a second, with their
// sensor breaks and bounds, scaling and filters off and every input polled
// at the highest priority; the operator may change the input types, one by
// one or all eight at once. Closing always gives back what the module held.

#include "devices/iomodules/IoModulesDialogs.h"

#include "core/dialogs/CheckDialog.h"
#include "devices/iomodules/AnalogCheck.h"
#include "devices/iomodules/Brensa413Unit.h"
#include "kits/checkparts/CheckParts.h"

#include <QCheckBox>

using namespace check;

namespace {

constexpr int kIntervalMs = 500;
constexpr int kInputs = 8;
constexpr int kVisibleItems = 14;
constexpr int kFlagBits = 8;

const char* const kValues[] = {"edInputValue1", "edInputValue2", "edInputValue3", "edInputValue4",
                               "edInputValue5", "edInputValue6", "edInputValue7", "edInputValue8"};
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

// The priorities are not read: every input is polled while the check runs.
Grid Inputs(const GroupedLists& grouped)
{
    Grid g;
    g.rows = {
        {QStringLiteral("Каналы:"), {}, {QStringLiteral("Измеренное значение:"), QStringLiteral("Тип датчика:")}}};
    for (int n = 1; n <= kInputs; ++n)
        g.rows.push_back({QStringLiteral("%1:").arg(n),
                          {{CellKind::Display, kValues[n - 1], n - 1}, {CellKind::Choice, kTypes[n - 1], n - 1}}});
    InputValues in;
    in.count = kInputs;
    in.typeStem = "INPTYPE";
    in.listStem = "cbInpType";
    in.flagKeys = TBrensa413Form::FlagKeys();
    // The break byte first, the two bound bytes after the types.
    in.flagsBeforeTypes = 1;
    in.flagBits = kFlagBits;
    in.flags = TBrensa413Form::InputFlags();
    in.valueStem = "ANALOGINPUT";
    in.displayStem = "edInputValue";
    g.inputs = in;
    g.items = TBrensa413Form::InputTypes();
    g.visibleItems = kVisibleItems;
    g.chosen = Grouped(
        grouped, [](int tag, int index) { return Steps{iomodules::RetriedWrite(Key("INPTYPE", tag + 1), index)}; });
    return g;
}

} // namespace

QDialog* iomodules::MakeBrensa413Check(const dialogs::Context& page)
{
    Table t{};
    t.caption = QStringLiteral("Поверка модуля 413");
    t.intervalMs = kIntervalMs;
    const GroupedLists grouped = TypesGrouped(t.controls);
    t.panels = {Inputs(grouped), Grouping(grouped), iomodules::AnalogCheckSettings(kInputs)};
    auto* dialog = new TCheckDialog(page, std::move(t));
    dialog->setObjectName(QString::fromLatin1(kBrensa413.check));
    return dialog;
}
