#include "devices/pelgor/PelgorDialogs.h"

#include "core/dialogs/CheckDialog.h"
#include "core/features/SensorList.h"
#include "kits/status/StatusWords.h"

using namespace check;

namespace {

constexpr int kIntervalMs = 100;
constexpr int kOutputs = 7;
constexpr int kItemsInFull = 8;
// HMICONTROL: the outputs and the power follow the network's.
constexpr int kNetworkBit = 0;
// The network power, in per cent.
constexpr double kPowerLow = 0;
constexpr double kPowerHigh = 100;
// The working sensor types the defaults leave: "100М" on the resistance
// channels, 0…50 mV on the Pelgor-1's channel 4, 4…20 mA on the Pelgor-2's.
constexpr int kType100M = 20;
constexpr int kType50mV = 0;
constexpr int kType4to20mA = 4;

const char* const kOutputLamps[] = {"lcK1", "lcK2", "lcK3", "lcK4", "lcK5", "lcK6", "lcK7"};
const char* const kOutputBoxes[] = {"chbK1", "chbK2", "chbK3", "chbK4", "chbK5", "chbK6", "chbK7"};
const char* const kSensors[] = {nullptr, "cbSensor1", "cbSensor2", "cbSensor3", "cbSensor4"};
const char* const kSignals[] = {nullptr, "edInputValue1", "edInputValue2", "edInputValue3", "edInputValue4"};
const char* const kValues[] = {nullptr, "edInputValuePh1", "edInputValuePh2", "edInputValuePh3", "edInputValuePh4"};

QString Key(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

GridRead ValueRead(const QString& key, const char* display, int decimals = 3)
{
    GridRead r;
    r.key = key;
    r.controls = {display};
    r.decimals = decimals;
    return r;
}

// A column per channel: the sensor type, the value, the signal; read as
// the status word, the signals it lets through, the values, the types.
void Channels(Grid& g, const std::vector<int>& channels)
{
    GridRow heads{QString(), {}};
    GridRow sensors{QStringLiteral("Тип датчика:"), {}};
    GridRow values{QStringLiteral("Входное значение:"), {}};
    GridRow signals{QStringLiteral("Входной сигнал:"), {}};
    for (const int n : channels) {
        heads.heads << QStringLiteral("Канал %1").arg(n);
        sensors.cells.push_back({CellKind::Choice, kSensors[n], n});
        values.cells.push_back({CellKind::Display, kValues[n], n});
        signals.cells.push_back({CellKind::Display, kSignals[n], n});
    }
    g.rows = {heads, sensors, values, signals};
    g.reads = {{QStringLiteral("INPUTDIAGNOSTICS"), GridRead::Shows::StatusBits, {}}};
    for (const int n : channels) {
        g.reads.push_back(ValueRead(Key("INPUTVALUE", n), kSignals[n]));
        g.reads.back().statusBits = page::ChannelDiagnosis(n);
    }
    for (const int n : channels)
        g.reads.push_back(ValueRead(Key("INPUTVALUEPH", n), kValues[n]));
    for (const int n : channels)
        g.reads.push_back({Key("SENSOR", n), GridRead::Shows::Position, {kSensors[n]}});
    g.items = page::PageSensors();
    // The signals and resistances in full; the thermocouples' long names
    // show in the list dropped down.
    g.itemsInFull = kItemsInFull;
    g.chosen = [](int tag, int index) { return Steps{PutText(Key("SENSOR", tag), Number(index))}; };
}

// The discrete inputs and outputs, the power and the network's control of
// them, which the network box hands over.
void InOut(Grid& g)
{
    struct Input {
        const char* name;
        const char* text;
        int bit;
    };
    const Input inputs[] = {{"lcDI1", "Дверь", 3},
                            {"lcDI2", "Резервный уровень", 2},
                            {"lcDI3", "Верхний уровень", 1},
                            {"lcDI4", "Нижний уровень", 0}};
    GridRow inputHeads{QString(), {}, {}, false, true};
    GridRow inputLamps{QStringLiteral("Входы:"), {}};
    std::vector<const char*> inputNames;
    for (const Input& in : inputs) {
        inputHeads.heads << QString::fromUtf8(in.text);
        // A level or the door is there while its input is open.
        inputLamps.cells.push_back({CellKind::Lamp, in.name, in.bit, 0, true});
        inputNames.push_back(in.name);
    }
    GridRow outputHeads{QString(), {}, {}, false, true};
    GridRow outputLamps{QStringLiteral("Выходы:"), {}};
    GridRow outputBoxes{QStringLiteral("При управлении по сети:"), {}};
    std::vector<const char*> network;
    for (int bit = 0; bit < kOutputs; ++bit) {
        outputHeads.heads << QStringLiteral("К%1").arg(bit + 1);
        outputLamps.cells.push_back({CellKind::Lamp, kOutputLamps[bit], bit});
        outputBoxes.cells.push_back({CellKind::Box, kOutputBoxes[bit], bit, 0, false, true});
        network.push_back(kOutputBoxes[bit]);
    }
    network.push_back("edOutPowerHost");
    g.rows.insert(g.rows.end(), {inputHeads,
                                 inputLamps,
                                 outputHeads,
                                 outputLamps,
                                 outputBoxes,
                                 {QStringLiteral("Выходная мощность:"), {{CellKind::Display, "edOutPower", 0}}},
                                 {QStringLiteral("При управлении по сети:"),
                                  {{CellKind::Entry, "edOutPowerHost", 0, 0, false, true}}},
                                 {QStringLiteral("Разрешить управление выходами по сети:"),
                                  {{CellKind::Box, "chbHost", kNetworkBit}},
                                  {},
                                  true}});

    g.reads.push_back({QStringLiteral("DISCRETEOUTPUTS"), GridRead::Shows::Bits,
                       std::vector<const char*>(std::begin(kOutputLamps), std::end(kOutputLamps))});
    g.reads.push_back({QStringLiteral("HOSTDISCRETEOUTPUTS"), GridRead::Shows::Bits,
                       std::vector<const char*>(std::begin(kOutputBoxes), std::end(kOutputBoxes))});
    g.reads.push_back(ValueRead(QStringLiteral("CURRENTPOWER"), "edOutPower", 1));
    g.reads.push_back(ValueRead(QStringLiteral("HOSTPOWER"), "edOutPowerHost", 1));
    g.reads.back().focus = page::Focus::Kept;
    g.reads.push_back({QStringLiteral("DISCRETEINPUTS"), GridRead::Shows::Bits, inputNames});
    GridRead control{QStringLiteral("HMICONTROL"), GridRead::Shows::Bits, {"chbHost"}};
    control.enablingBit = kNetworkBit;
    control.enabled = network;
    g.reads.push_back(control);

    // The unit changes its outputs' word itself: each box sets its bit in
    // a fresh read, as the network box does in its own word.
    g.bitBoxes = BitBoxes{"HOSTDISCRETEOUTPUTS",
                          std::vector<const char*>(std::begin(kOutputBoxes), std::end(kOutputBoxes)), false, true};
    g.clicked = [](const QString& box, int tag) {
        return box == QLatin1String("chbHost") ? BitBoxSteps(BitBoxes{"HMICONTROL", {"chbHost"}, false, true}, box, tag)
                                               : Steps{};
    };
    g.entryLow = kPowerLow;
    g.entryHigh = kPowerHigh;
    // The one entry, whatever its Tag.
    g.entryRegister = [](int) { return QStringLiteral("HOSTPOWER"); };
}

// The defaults are the unit's working state: the operator hears what they
// write first, and a No writes nothing. A write the unit refuses is said,
// and the dialog stays open to try again, rather than closing as if the
// defaults were in.
Button Defaults(const Steps& writes, Steps first = {})
{
    Button b{"bbSetDefaultValues", QStringLiteral("Восстановить значения по умолчанию и завершить поверку"), {}, true};
    b.required = std::move(first);
    for (const Step& write : writes)
        b.required.push_back(write.failing(pelgor::DefaultsNotIn()));
    b.question = DefaultsQuestion(b.required);
    return b;
}

// The sensor types the operator chooses in the check are the operator's.
// The network's control of the outputs and what they and the power are set
// to over it are the check's test set-up: read on opening and given back on
// every way of closing but the defaults, which leave the unit's own control.
QDialog* Make(const dialogs::Context& page, const char* formClass, const char* caption, Grid grid, Button defaults,
              std::vector<const char*> setUp = {})
{
    Table t{};
    t.caption = QString::fromUtf8(caption);
    // The unit's control first, so that the outputs follow it again before
    // the network's values come back.
    t.saved = std::move(setUp);
    t.names = pelgor::NetworkValueNames();
    t.intervalMs = kIntervalMs;
    t.panels = {std::move(grid), Buttons{{std::move(defaults)}, true}};
    auto* dialog = new TCheckDialog(page, std::move(t));
    dialog->setObjectName(QString::fromLatin1(formClass));
    return dialog;
}

} // namespace

QDialog* pelgor::MakePelgor1Check(const dialogs::Context& page)
{
    Grid g;
    Channels(g, {1, 2, 3, 4});
    InOut(g);
    // Without the network bit known nothing of the defaults is written.
    return Make(page, kPelgor1.check, "Поверка Pelgor-1", std::move(g),
                Defaults({Put("HOSTDISCRETEOUTPUTS", 0), PutText("HOSTPOWER", dlg::Zero(1)), Put("SENSOR1", kType100M),
                          Put("SENSOR2", kType100M), Put("SENSOR3", kType100M), Put("SENSOR4", kType50mV)},
                         {ClearBits("HMICONTROL", 1u << kNetworkBit).saying(pelgor::NetworkControlOff())}),
                {"HMICONTROL", "HOSTDISCRETEOUTPUTS", "HOSTPOWER"});
}

QDialog* pelgor::MakePelgor2Check(const dialogs::Context& page)
{
    Grid g;
    Channels(g, {1, 4});
    return Make(page, kPelgor2.check, "Поверка Pelgor-2", std::move(g),
                Defaults({Put("SENSOR1", kType100M), Put("SENSOR4", kType4to20mA)}));
}
