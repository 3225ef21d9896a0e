#include "devices/regulators/RegulatorsCheck.h"
#include "devices/regulators/RegulatorsDialogs.h"
#include "devices/regulators/RegulatorsParts.h"
#include "devices/regulators/Tarkel80Dialogs.h"
#include "devices/regulators/prTarkel7X.h"

#include "core/dialogs/CheckDialog.h"
#include "kits/controller/ControllerParts.h"
#include "kits/service/ServiceCommands.h"
#include "kits/status/StatusWords.h"

#include <QCheckBox>

using namespace check;

namespace {

constexpr int kIntervalMs = 500;
// The network box shows no bit: it is the operator's alone.
constexpr int kNetworkTag = 5;
// The source that puts an output under network control.
constexpr int kNetworkSource = 9;
// Signal types, each shown in full in the lists.
constexpr int kSignalTypes = 8;

const QString kNetworkBox = QStringLiteral("Включить управление выходами по сети");

const char* const kLamps[] = {"lcOut1", "lcOut2", "lcOut3", "lcOut4", "lcOut5"};
const char* const kBoxes[] = {"chbOut1", "chbOut2", "chbOut3", "chbOut4", "chbOut5"};
const char* const kSources[] = {"OUTINPUT1", "OUTINPUT2", "OUTINPUT3", "OUTINPUT4", "OUTINPUT5"};

// The analog-output variant has currents on outputs 1 and 3 and relays on
// 2, 4 and 5; the discrete-output one relays on all five.
struct Variant {
    const char* formClass;
    bool analog;

    std::vector<int> relays() const { return analog ? std::vector<int>{2, 4, 5} : std::vector<int>{1, 2, 3, 4, 5}; }
};

QString Key(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

GridRead ValueRead(const QString& key, const char* display)
{
    GridRead r;
    r.key = key;
    r.controls = {display};
    return r;
}

// What the operator's network box switches: the output controls, then
// every output's source to the network, or back to the one found on
// opening at once (closing gives it back again). An output whose source
// was not read on opening is never switched, so nothing of it comes back.
Steps NetworkControl(const dlg::ControlRef<QCheckBox>& box, const std::vector<dlg::ControlRef<QWidget>>& controls)
{
    return {Act([box, controls](dlg::Host& d) {
        const bool on = box.in(d).isChecked();
        for (const dlg::ControlRef<QWidget>& control : controls)
            control.in(d).setEnabled(on);
        Steps steps;
        if (on) {
            for (const char* source : kSources)
                steps.push_back(Put(source, kNetworkSource).ignoring());
        } else {
            steps.push_back(GiveBackNow(std::vector<const char*>(std::begin(kSources), std::end(kSources))));
        }
        return dlg::Run(d, steps);
    })};
}

Grid BuildGrid(const dialogs::Context& page, const Variant& v, dlg::ControlRefs& handles)
{
    const dlg::ControlRef<QCheckBox> networkBox = handles.add<QCheckBox>("chbOutHost");
    Grid g;
    g.rows = {
        {QStringLiteral("Входы:"), {}, {QStringLiteral("Канал 1"), QStringLiteral("Канал 2")}},
        {QStringLiteral("Тип датчика:"), {{CellKind::Choice, "cbSensor1", 1}, {CellKind::Choice, "cbSensor2", 2}}},
        {QStringLiteral("Входной сигнал:"),
         {{CellKind::Display, "edInputValue1", 0}, {CellKind::Display, "edInputValue2", 1}}},
        {QStringLiteral("Входное значение:"),
         {{CellKind::Display, "edInputValuePh1", 0}, {CellKind::Display, "edInputValuePh2", 1}}},
        {regulators::kCompensationBoxText,
         {{CellKind::Box, "chbCJCOn", page::service::kCompensationBit, 0, true}},
         {},
         true},
        {kNetworkBox, {{CellKind::Box, networkBox.name(), kNetworkTag}}, {}, true},
    };
    std::vector<dlg::ControlRef<QWidget>> controls;
    if (v.analog) {
        g.rows.push_back({QStringLiteral("Токовые выходы:"), {}, {QStringLiteral("1"), QStringLiteral("3")}});
        g.rows.push_back({QStringLiteral("Выходной ток:"),
                          {{CellKind::Display, "edOutValue1", 1}, {CellKind::Display, "edOutValue3", 3}}});
        g.rows.push_back({QStringLiteral("Ток по сети:"),
                          {{CellKind::Entry, "edHostOutValue1", 1, controller::kHelpNetworkValue, false, true},
                           {CellKind::Entry, "edHostOutValue3", 3, controller::kHelpNetworkValue, false, true}}});
        controls = {handles.add<QWidget>("edHostOutValue1"), handles.add<QWidget>("edHostOutValue3")};
    }
    QStringList heads;
    GridRow lamps{QStringLiteral("Значение выхода:"), {}};
    GridRow boxes{QStringLiteral("Управление по сети:"), {}};
    std::vector<const char*> lampNames;
    std::vector<const char*> boxNames;
    for (const int n : v.relays()) {
        const int bit = n - 1;
        heads << QString::number(n);
        lamps.cells.push_back({CellKind::Lamp, kLamps[bit], bit});
        boxes.cells.push_back({CellKind::Box, kBoxes[bit], bit, controller::kHelpNetworkBit, false, true});
        lampNames.push_back(kLamps[bit]);
        boxNames.push_back(kBoxes[bit]);
        controls.push_back(handles.add<QWidget>(kBoxes[bit]));
    }
    // The relays spread over the width, not in the inputs' columns.
    g.rows.push_back({QStringLiteral("Дискретные выходы:"), {}, heads, false, true});
    g.rows.push_back(lamps);
    g.rows.push_back(boxes);

    g.reads = {{QStringLiteral("DEVICEDIAG"), GridRead::Shows::Bits, {"chbCJCOn"}},
               {QStringLiteral("INPUTDIAG"), GridRead::Shows::StatusBits, {}}};
    for (const int n : {1, 2}) {
        g.reads.push_back(ValueRead(Key("INPUTVALUE", n), n == 1 ? "edInputValue1" : "edInputValue2"));
        g.reads.back().statusBits = page::ChannelDiagnosis(n);
    }
    for (const int n : {1, 2}) {
        g.reads.push_back(ValueRead(Key("INPUTVALUEPH", n), n == 1 ? "edInputValuePh1" : "edInputValuePh2"));
        g.reads.back().decimals =
            regulators::PageDecimals(page, n == 1 ? "DECIMALPOINT1" : "DECIMALPOINT2", g.reads.back().decimals);
    }
    g.reads.push_back({QStringLiteral("DOUTS"), GridRead::Shows::Bits, lampNames});
    g.reads.push_back({QStringLiteral("SENSORTYPE1"), GridRead::Shows::Position, {"cbSensor1"}});
    g.reads.push_back({QStringLiteral("SENSORTYPE2"), GridRead::Shows::Position, {"cbSensor2"}});
    g.reads.push_back({QStringLiteral("HOSTDOUTS"), GridRead::Shows::Bits, boxNames});
    if (v.analog) {
        g.reads.push_back(ValueRead(QStringLiteral("OUTVALUE1"), "edOutValue1"));
        g.reads.push_back(ValueRead(QStringLiteral("OUTVALUE3"), "edOutValue3"));
        for (const auto& [key, entry] :
             {std::pair{"HOSTPOWER1", "edHostOutValue1"}, {"HOSTPOWER3", "edHostOutValue3"}}) {
            g.reads.push_back(ValueRead(QString::fromLatin1(key), entry));
            g.reads.back().focus = page::Focus::Kept;
        }
        g.entryLow = page::service::kNetworkCurrentLow;
        g.entryHigh = page::service::kNetworkCurrentHigh;
        g.entryRegister = ByTag("HOSTPOWER");
    }

    g.items = TprTarkel7X::SensorList(true);
    g.itemsInFull = kSignalTypes;
    g.chosen = regulators::SensorPreset;
    g.commandBoxes = {regulators::CompensationBox()};
    g.bitBoxes = BitBoxes{"HOSTDOUTS", boxNames, false};
    g.clicked = [networkBox, controls](const QString& box, int) {
        return box == QLatin1String(networkBox.name()) ? NetworkControl(networkBox, controls) : Steps{};
    };
    return g;
}

// The inputs' settings a sensor choice writes, channel by channel in the
// order it writes them.
std::vector<QString> InputSettings()
{
    std::vector<QString> keys;
    for (const int n : {1, 2})
        for (const char* stem : {"SENSORTYPE", "DECIMALPOINT", "LBT", "HBT"})
            keys.push_back(Key(stem, n));
    return keys;
}

// The operator's way out of the check, which closes it: the inputs'
// settings as the check found them, whatever sensor types were chosen in it.
Button Finish()
{
    Button finish{
        "bbSetDefaultValues", QStringLiteral("Завершить поверку"), {regulators::GiveFoundBack(InputSettings())}, true};
    finish.givesBack = true;
    return finish;
}

QDialog* Make(const dialogs::Context& page, const Variant& v)
{
    Table t{};
    t.caption = QStringLiteral("Поверка Tarkel-80");
    t.intervalMs = kIntervalMs;
    // The outputs' sources first, so that closing takes the outputs off the
    // network before anything else; then the relays and currents the
    // network set, and what the set-up changes.
    t.saved = std::vector<const char*>(std::begin(kSources), std::end(kSources));
    t.saved.push_back("HOSTDOUTS");
    if (v.analog)
        t.saved.insert(t.saved.end(), {"HOSTPOWER1", "HOSTPOWER3"});
    for (const char* key : {"FILTER1", "FILTER2", "INPUTFUNC1", "INPUTFUNC2"})
        t.saved.push_back(key);
    // The compensation box's commands open the guard.
    t.guards = {"CALIBRATIONENABLE"};
    // The inputs' settings read for the finish, which gives them back;
    // both inputs unfiltered and translated directly, a register not read
    // on opening left alone.
    t.moments.opening = {regulators::KeepFound(InputSettings()), Put("FILTER1", 0).ignoring(),
                         Put("FILTER2", 0).ignoring(), Put("INPUTFUNC1", 1).ignoring(),
                         Put("INPUTFUNC2", 1).ignoring()};
    t.panels = {BuildGrid(page, v, t.controls), Buttons{{Finish()}, true}};
    auto* dialog = new TCheckDialog(page, std::move(t));
    dialog->setObjectName(QString::fromLatin1(v.formClass));
    return dialog;
}

const Variant kAnalog{regulators::kTarkel80_2AT_2T.check, true};
const Variant kDiscrete{regulators::kTarkel80_2R_2R.check, false};

} // namespace

QDialog* regulators::MakeTarkel80AnalogCheck(const dialogs::Context& page) { return Make(page, kAnalog); }
QDialog* regulators::MakeTarkel80DiscreteCheck(const dialogs::Context& page) { return Make(page, kDiscrete); }
