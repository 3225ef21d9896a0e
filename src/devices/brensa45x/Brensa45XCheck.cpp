// The check of a Brensa-45X against known signals: the check engine's grid
// over the four inputs and the four outputs, currents on the Brensa-450 and
// relays on the others. Opening puts the inputs into a plain measuring
// set-up, the outputs under network control and the compensation on;
// closing gives back what the module held, in the module's own order, the
// outputs' network values among them, and switches the compensation back
// as it was found, unless the defaults were written.

#include "devices/brensa45x/Brensa45XDialogs.h"

#include "core/dialogs/CheckDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "kits/checkparts/CheckParts.h"
#include "kits/controller/ControllerParts.h"
#include "kits/parts/PageParts.h"
#include "kits/service/ServiceCommands.h"
#include "kits/service/ServiceStates.h"
#include "kits/status/StatusWords.h"

#include <QCheckBox>

using namespace check;
using brensa45x::Outputs;
using page::Key;

namespace {

constexpr int kChannels = 4;
constexpr int kIntervalMs = 500;
// OUTINPUTn: 13 drives output n over the network; 0 to 3 from regulator 1 to 4.
constexpr int kNetworkSource = 13;
// The check's measuring set-up: INPUTATTRIBn as the check needs it.
constexpr int kCheckAttributes = 2;
// What the defaults button leaves: no decimals, 4…20 on type K.
constexpr int kDefaultSensor = 13;
constexpr double kDefaultLow = 4;
constexpr double kDefaultHigh = 20;
// The signal types, read in full in the lists.
constexpr int kSignalTypes = 12;

const QString kCompensationBox = QStringLiteral("Отключить компенсацию термоЭДС ХС");
const quint32 kGuard = chosen::kBrensa45XServiceGuard;

// The compensation box, and the state it and the opening switch: what the
// check switched comes back as found on every way of closing.
const CommandBox kCompensation{"chbCJCOn",
                               "DEVICEDIAG",
                               page::service::kCompensationBit,
                               kGuard,
                               page::service::kCompensationOff,
                               page::service::kCompensationOn,
                               page::NameCompensation};

std::vector<const char*> Keys(const char* stem)
{
    std::vector<const char*> keys;
    for (int n = 1; n <= kChannels; ++n)
        keys.push_back(dlg::Numbered(stem, n));
    return keys;
}

// A text of one decimal in the locale's form.
dlg::Text Decimal(double value) { return dlg::Literal(numtext::fixed(value, 1)); }

// The decimal point and the scale that come with a sensor type: the plain
// signals' own, one decimal over 0…50 for any other.
struct Preset {
    int decimals;
    double low;
    double high;
};
Preset PresetOf(int position)
{
    static constexpr Preset presets[] = {{2, -75, 75}, {2, 0, 50},  {0, 0, 1000}, {3, 0, 5},  {2, 0, 20},
                                         {2, 4, 20},   {1, 0, 100}, {1, 0, 250},  {1, 0, 500}};
    return position >= 0 && position < int(std::size(presets)) ? presets[position] : Preset{1, 0, 50};
}

Steps SensorChosen(int n, int position)
{
    const Preset p = PresetOf(position);
    return {PutText(Key("SENSORTYPE", n), Number(position)), PutText(Key("DECIMALPOINT", n), Number(p.decimals)),
            PutText(Key("LBT", n), Decimal(p.low)), PutText(Key("HBT", n), Decimal(p.high))};
}

// Every output from its regulator of the same number.
Steps FromRegulators()
{
    Steps steps;
    for (int n = 1; n <= kChannels; ++n)
        steps.push_back(Put(dlg::Numbered("OUTINPUT", n), n - 1));
    return steps;
}

Steps ToNetwork()
{
    Steps steps;
    for (int n = 1; n <= kChannels; ++n)
        steps.push_back(Put(dlg::Numbered("OUTINPUT", n), kNetworkSource));
    return steps;
}

// The network box: ticked, the outputs to the network and their controls
// on; cleared, the outputs back to their regulators and the controls off.
Steps NetworkControl(const dlg::ControlRef<QCheckBox>& box, const std::vector<dlg::ControlRef<QWidget>>& controls)
{
    return {Act([box, controls](dlg::Host& d) {
        const bool on = box.in(d).isChecked();
        QString failure = dlg::Run(d, dlg::WithFailure(on ? ToNetwork() : FromRegulators(), dlg::OnFailure::Ignore));
        for (const dlg::ControlRef<QWidget>& control : controls)
            control.in(d).setEnabled(on);
        return failure;
    })};
}

std::vector<Cell> Row(CellKind kind, const char* stem, int firstTag, int help = 0)
{
    std::vector<Cell> cells;
    for (int n = 1; n <= kChannels; ++n)
        cells.push_back({kind, dlg::Numbered(stem, n), firstTag + n - 1, help});
    return cells;
}

GridRead ValueRead(int n, const char* stem, const char* display)
{
    GridRead r;
    r.key = Key(stem, n);
    r.controls = {dlg::Numbered(display, n)};
    return r;
}

Grid BuildGrid(bool currents, const dlg::ControlRef<QCheckBox>& networkBox, dlg::ControlRefs& handles)
{
    Grid g;
    QStringList channels, outputs;
    for (int n = 1; n <= kChannels; ++n) {
        channels << QStringLiteral("Канал %1").arg(n);
        outputs << QString::number(n);
    }
    g.rows = {
        {QStringLiteral("Входы:"), {}, channels},
        {QStringLiteral("Тип датчика:"), Row(CellKind::Choice, "cbSensor", 1)},
        {QStringLiteral("Входной сигнал:"), Row(CellKind::Display, "edInputValue", 1)},
        {QStringLiteral("Входное значение:"), Row(CellKind::Display, "edInputValuePh", 1)},
        {kCompensationBox, {{CellKind::Box, "chbCJCOn", page::service::kCompensationBit, 0, true}}, {}, true},
        {QStringLiteral("Включить управление выходами по сети"), {{CellKind::Box, networkBox.name(), 0}}, {}, true}};
    std::vector<dlg::ControlRef<QWidget>> controls;
    if (currents) {
        g.rows.push_back({QStringLiteral("Токовые выходы:"), {}, outputs});
        g.rows.push_back({QStringLiteral("Выходной ток:"), Row(CellKind::Display, "edOutValue", 1)});
        g.rows.push_back(
            {QStringLiteral("Ток по сети:"), Row(CellKind::Entry, "edHostOutValue", 1, controller::kHelpNetworkValue)});
        for (const char* name : Keys("edHostOutValue"))
            controls.push_back(handles.add<QWidget>(name));
    } else {
        g.rows.push_back({QStringLiteral("Дискретные выходы:"), {}, outputs});
        g.rows.push_back({QStringLiteral("Значение выхода:"), Row(CellKind::Lamp, "lcOut", 0)});
        g.rows.push_back(
            {QStringLiteral("Управление по сети:"), Row(CellKind::Box, "chbOut", 0, controller::kHelpNetworkBit)});
        for (const char* name : Keys("chbOut"))
            controls.push_back(handles.add<QWidget>(name));
    }

    g.reads = {{QStringLiteral("DEVICEDIAG"), GridRead::Shows::Bits, {"chbCJCOn"}},
               {QStringLiteral("INPUTDIAG"), GridRead::Shows::StatusBits, {}}};
    for (int n = 1; n <= kChannels; ++n) {
        g.reads.push_back(ValueRead(n, "INPUTVALUE", "edInputValue"));
        g.reads.back().statusBits = page::ChannelDiagnosis(n);
    }
    for (int n = 1; n <= kChannels; ++n)
        g.reads.push_back(ValueRead(n, "INPUTVALUEPH", "edInputValuePh"));
    if (!currents)
        g.reads.push_back({QStringLiteral("DOUTS"), GridRead::Shows::Bits, Keys("lcOut")});
    for (int n = 1; n <= kChannels; ++n)
        g.reads.push_back({Key("SENSORTYPE", n), GridRead::Shows::Position, {dlg::Numbered("cbSensor", n)}});
    if (currents) {
        for (int n = 1; n <= kChannels; ++n)
            g.reads.push_back(ValueRead(n, "OUTVALUE", "edOutValue"));
        for (int n = 1; n <= kChannels; ++n) {
            g.reads.push_back(ValueRead(n, "HOSTPOWER", "edHostOutValue"));
            g.reads.back().focus = page::Focus::Kept;
        }
        g.entryLow = page::service::kNetworkCurrentLow;
        g.entryHigh = page::service::kNetworkCurrentHigh;
        g.entryRegister = ByTag("HOSTPOWER");
    } else {
        g.reads.push_back({QStringLiteral("HOSTDOUTS"), GridRead::Shows::Bits, Keys("chbOut")});
        // A box sets its bit as it now shows, the others as last read.
        g.bitBoxes = BitBoxes{"HOSTDOUTS", Keys("chbOut"), false};
    }
    g.items = brensa45x::SensorTypes();
    g.itemsInFull = kSignalTypes;
    g.chosen = SensorChosen;
    // The compensation box acts on the last tick's DEVICEDIAG: nothing after
    // a failed read, as the module's state is not known.
    g.commandBoxes = {kCompensation};
    g.clicked = [networkBox, controls](const QString& box, int) {
        return box == QLatin1String(networkBox.name()) ? NetworkControl(networkBox, controls) : Steps{};
    };
    return g;
}

// What the outputs are set to over the network in the check: the currents
// of the Brensa-450, the relays' word of the others.
std::vector<const char*> NetworkValues(bool currents)
{
    return currents ? Keys("HOSTPOWER") : std::vector<const char*>{"HOSTDOUTS"};
}

// What the check changes, read on opening in this order.
std::vector<const char*> Saved(bool currents)
{
    std::vector<const char*> keys;
    for (const char* stem : {"DECIMALPOINT", "OUTINPUT", "INPUTFUNC", "INPUTATTRIB", "SENSORTYPE", "FILTER", "LBT",
                             "HBT", "SHIFT", "CORRFACTOR"})
        for (const char* key : Keys(stem))
            keys.push_back(key);
    for (const char* key : NetworkValues(currents))
        keys.push_back(key);
    return keys;
}

// Given back in the module's order: the inputs' set-up, the outputs'
// network values while the outputs still follow the network, then the
// outputs' sources, the corrections, the scales and last the sensor types.
// The compensation is switched back after them all.
std::vector<GivenBack> GivenBackInOrder(bool currents)
{
    std::vector<GivenBack> order;
    const auto add = [&order](std::initializer_list<const char*> stems) {
        for (const char* stem : stems)
            for (const char* key : Keys(stem))
                order.push_back(Back(key));
    };
    add({"DECIMALPOINT", "FILTER", "INPUTFUNC", "INPUTATTRIB"});
    for (const char* key : NetworkValues(currents))
        order.push_back(Back(key));
    add({"OUTINPUT", "SHIFT", "CORRFACTOR", "LBT", "HBT", "SENSORTYPE"});
    return order;
}

// No filter, direct translation, the check's attributes, the compensation
// on, the outputs on the network, no shift and unit correction; a setting
// whose read failed is left alone. The network box starts ticked.
Steps Opening(const dlg::ControlRef<QCheckBox>& networkBox)
{
    Steps steps;
    const auto put = [&steps](const char* stem, const dlg::Text& text) {
        for (const char* key : Keys(stem))
            steps.push_back(PutText(key, text).ignoring());
    };
    put("FILTER", Number(0));
    put("INPUTFUNC", Number(1));
    put("INPUTATTRIB", Number(kCheckAttributes));
    steps.push_back(dlg::SwitchState(StateOf(kCompensation), true).ignoring());
    put("OUTINPUT", Number(kNetworkSource));
    put("SHIFT", Decimal(0));
    put("CORRFACTOR", Decimal(1));
    steps.push_back(Act([networkBox](dlg::Host& d) {
        networkBox.in(d).setChecked(true);
        return QString();
    }));
    return steps;
}

// The defaults, named in a question first (No writes nothing), written
// once the check's own set-up they do not cover is back as found, each
// refusal shown and the dialog left open; once all are taken the dialog
// closes and keeps them, giving nothing back.
Button Defaults()
{
    Steps defaults;
    for (const char* key : Keys("DECIMALPOINT"))
        defaults.push_back(Put(key, 0));
    defaults.push_back(dlg::SwitchState(StateOf(kCompensation), true));
    for (const Step& s : FromRegulators())
        defaults.push_back(s);
    for (const char* key : Keys("LBT"))
        defaults.push_back(PutText(key, Decimal(kDefaultLow)));
    for (const char* key : Keys("HBT"))
        defaults.push_back(PutText(key, Decimal(kDefaultHigh)));
    for (const char* key : Keys("SENSORTYPE"))
        defaults.push_back(Put(key, kDefaultSensor));
    Button b{"bbSetDefaultValues",
             QStringLiteral("Завершить поверку и установить значения по умолчанию"),
             {KeepDefaults(true)}};
    b.closes = true;
    b.operatorsChoice = false;
    b.keepsDefaults = true;
    b.question = DefaultsQuestion(defaults);
    b.required = std::move(defaults);
    return b;
}

QDialog* Make(const dialogs::Context& page, const char* formClass, const char* caption, Outputs outputs)
{
    const bool currents = outputs == Outputs::Current;
    Table t{};
    t.caption = QString::fromUtf8(caption);
    t.intervalMs = kIntervalMs;
    t.saved = Saved(currents);
    // The compensation's commands, the opening's and the box's, open the
    // guard.
    t.guards = {"CALIBRATIONENABLE"};
    const dlg::ControlRef<QCheckBox> networkBox = t.controls.add<QCheckBox>("chbOutHost");
    t.moments.opening = Opening(networkBox);
    t.panels = {BuildGrid(currents, networkBox, t.controls), Buttons{{Defaults()}, true},
                GivenBackOrder(GivenBackInOrder(currents))};
    auto* dialog = new TCheckDialog(page, std::move(t));
    dialog->setObjectName(QString::fromLatin1(formClass));
    return dialog;
}

} // namespace

QDialog* brensa45x::MakeBrensa450Check(const dialogs::Context& page)
{
    return Make(page, kBrensa450.check, "Поверка Brensa-450", Outputs::Current);
}

QDialog* brensa45x::MakeBrensa451Check(const dialogs::Context& page)
{
    return Make(page, kBrensa451.check, "Поверка Brensa-451", Outputs::Discrete);
}
