#include "devices/brensa/BrensaCheck.h"

#include "core/dialogs/CheckDialog.h"
#include "core/nodes/prModel.h"
#include "core/platform/Platform.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "devices/brensa/Brensa400Unit.h"
#include "devices/brensa/BrensaParts.h"
#include "kits/parts/PageParts.h"
#include "kits/service/ServiceCommands.h"
#include "kits/service/ServiceStates.h"

using namespace brensa;
using namespace check;
using page::Key;

namespace {

constexpr int kChannels = 4;
// The sensor types that are plain signals, from code 0; the scale presets
// are theirs.
constexpr int kLinearTypes = 9;
// The first function of an output: controlled over the network.
constexpr int kNetworkFunction = 1;
// The sensor type the defaults button leaves on every input (type K).
constexpr int kDefaultSensor = 9;

constexpr int kHelpHostValue = 239;
constexpr int kHelpHostBit = 298;
constexpr int kHelpState = 369;

// The scale each linear sensor type measures in; any other type gets 0..50.
std::pair<double, double> ScalePreset(int position)
{
    static constexpr std::pair<double, double> presets[] = {{-75, 75}, {0, 50},  {0, 1000}, {0, 5},  {0, 20},
                                                            {4, 20},   {0, 100}, {0, 250},  {0, 500}};
    return position >= 0 && position < int(std::size(presets)) ? presets[position] : std::pair<double, double>{0, 50};
}

// The sensor type with the scale that matches it; a register the model
// does not have is left out.
Steps SensorChange(int n, int position)
{
    const auto [low, high] = ScalePreset(position);
    return {PutText(Key("SENSORTYPE", n), Number(position)),
            PutText(Key("LBT", n), dlg::Literal(numtext::fixed(low, 1))),
            PutText(Key("HBT", n), dlg::Literal(numtext::fixed(high, 1)))};
}

std::vector<Cell> Row(CellKind kind, const char* stem)
{
    std::vector<Cell> cells;
    for (int n = 1; n <= kChannels; ++n)
        cells.push_back({kind, dlg::Numbered(stem, n), n});
    return cells;
}

GridRead ValueRead(const char* stem, int n, const char* display)
{
    GridRead r;
    r.key = Key(stem, n);
    r.controls = {dlg::Numbered(display, n)};
    return r;
}

Grid BuildGrid(const TBrensaVariant& v)
{
    Grid g;
    QStringList channels, outputs;
    for (int n = 1; n <= kChannels; ++n) {
        channels << QStringLiteral("Канал %1").arg(n);
        outputs << QString::number(n);
    }
    std::vector<Cell> values, hosts;
    std::vector<const char*> lamps, boxes;
    for (int n = 1; n <= kChannels; ++n) {
        if (v.AnalogOutput(n)) {
            values.push_back({CellKind::Display, dlg::Numbered("edOutValue", n), n});
            hosts.push_back({CellKind::Entry, dlg::Numbered("edHostOutValue", n), n, kHelpHostValue});
        } else {
            values.push_back({CellKind::Lamp, dlg::Numbered("lcDO", n), n - 1, kHelpState});
            hosts.push_back({CellKind::Box, dlg::Numbered("chbHostOut", n), n - 1, kHelpHostBit});
            lamps.push_back(values.back().name);
            boxes.push_back(hosts.back().name);
        }
    }
    g.rows = {{QStringLiteral("Входы:"), {}, channels},
              {QStringLiteral("Тип датчика:"), Row(CellKind::Choice, "cbSensor")},
              {QStringLiteral("Входное значение:"), Row(CellKind::Display, "edInputValuePh")},
              {QStringLiteral("Входной сигнал:"), Row(CellKind::Display, "edInputValue")},
              {QStringLiteral("Отключить компенсацию термоЭДС ХС"),
               {{CellKind::Box, "chbCJCOn", page::service::kCompensationBit, 0, true}},
               {},
               true},
              {QStringLiteral("Выходы:"), {}, outputs},
              {QStringLiteral("Значение выхода:"), values},
              {QStringLiteral("Значение по сети:"), hosts}};

    g.reads = {{QStringLiteral("DEVICEDIAG"), GridRead::Shows::Bits, {"chbCJCOn"}},
               {QStringLiteral("INPUTDIAG"), GridRead::Shows::StatusBits, {}}};
    for (int n = 1; n <= kChannels; ++n) {
        g.reads.push_back(ValueRead("INPUTVALUE", n, "edInputValue"));
        g.reads.back().statusBits = page::ChannelDiagnosis(n);
    }
    for (int n = 1; n <= kChannels; ++n)
        g.reads.push_back(ValueRead("INPUTVALUEPH", n, "edInputValuePh"));
    for (int n = 1; n <= kChannels; ++n)
        g.reads.push_back({Key("SENSORTYPE", n), GridRead::Shows::Position, {dlg::Numbered("cbSensor", n)}});
    for (int n = 1; n <= kChannels; ++n)
        if (v.AnalogOutput(n))
            g.reads.push_back(ValueRead("OUTVALUE", n, "edOutValue"));
    for (int n = 1; n <= kChannels; ++n)
        if (v.AnalogOutput(n)) {
            g.reads.push_back(ValueRead("HOSTOUTVALUE", n, "edHostOutValue"));
            g.reads.back().focus = page::Focus::Frozen;
        }
    if (!lamps.empty()) {
        g.reads.push_back({QStringLiteral("DOUTS"), GridRead::Shows::Bits, lamps});
        g.reads.push_back({QStringLiteral("HOSTDOUTS"), GridRead::Shows::Bits, boxes});
    }
    g.items = TBrensa400Form::SensorTypes();
    // The signal types a check applies read in full; the sensors' long
    // names show in full when the list drops down.
    g.itemsInFull = kLinearTypes;
    g.chosen = SensorChange;
    // A box acts on the value of its register's last read; after a failed
    // read it does nothing, as the module's state is not known.
    g.commandBoxes = {{"chbCJCOn", "DEVICEDIAG", page::service::kCompensationBit, chosen::kBrensaServiceEnable,
                       page::service::kCompensationOff, page::service::kCompensationOn, page::NameCompensation}};
    g.bitBoxes = BitBoxes{"HOSTDOUTS", boxes, true};
    g.entryLow = page::service::kNetworkCurrentLow;
    g.entryHigh = page::service::kNetworkCurrentHigh;
    g.entryRegister = ByTag("HOSTOUTVALUE");
    return g;
}

// Filters off, direct translation and no square root, so the inputs show
// the plain signal; results are not looked at. Each goes back as the
// opening found it.
const std::pair<const char*, int> kSetUp[] = {{"FILTER", 0}, {"INPUTFUNC", 1}, {"SQRT", 0}};

Steps Setup()
{
    Steps steps;
    for (const auto& [stem, value] : kSetUp)
        for (int n = 1; n <= kChannels; ++n)
            steps.push_back(Put(dlg::Numbered(stem, n), value).ignoring());
    return steps;
}

std::vector<const char*> SetUpKeys()
{
    std::vector<const char*> keys;
    for (const auto& [stem, value] : kSetUp)
        for (int n = 1; n <= kChannels; ++n)
            keys.push_back(dlg::Numbered(stem, n));
    return keys;
}

Forced OutputFunctions(const TBrensaVariant& v)
{
    Forced f;
    for (int n = 1; n <= kChannels; ++n)
        f.keys.push_back(Key(v.AnalogOutput(n) ? "OUTANFUNC" : "OUTDIGFUNC", n));
    f.value = QString::number(kNetworkFunction);
    f.notice = [](const dlg::Host&, const QStringList& unread) {
        return QStringLiteral("Не удалось прочитать функцию выхода: %1.\r\n"
                              "Функция этого выхода не изменена и не будет восстанавливаться;"
                              " по сети он не управляется.")
            .arg(unread.join(QStringLiteral(", ")));
    };
    return f;
}

// The defaults name what they write and ask first; a No writes nothing.
Button Defaults()
{
    Steps steps;
    for (int n = 1; n <= kChannels; ++n)
        steps.push_back(Put(dlg::Numbered("SENSORTYPE", n), kDefaultSensor));
    Button b{"bbSetDefaultValues", QStringLiteral("Восстановить значения по умолчанию и завершить поверку"),
             std::move(steps), true};
    b.question = DefaultsQuestion(b.steps);
    return b;
}

} // namespace

namespace brensa {

QDialog* MakeCheck(const dialogs::Context& page, const TBrensaVariant& variant)
{
    Table t{};
    // "TBrensa401Form" is checked as "Brensa-401".
    t.caption = QStringLiteral("Поверка Brensa-") + QString::fromLatin1(variant.formClass).mid(7, 3);
    t.saved = SetUpKeys();
    // The compensation box's commands open the guard.
    t.guards = {"CALIBRATIONENABLE"};
    t.moments.opening = Setup();
    t.panels = {BuildGrid(variant), OutputFunctions(variant), Buttons{{Defaults()}, true}};
    auto* dialog = new TCheckDialog(page, std::move(t));
    dialog->setObjectName(QString::fromLatin1(variant.dialogs.check));
    return dialog;
}

} // namespace brensa
