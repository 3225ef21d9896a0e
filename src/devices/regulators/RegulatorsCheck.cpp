#include "devices/regulators/RegulatorsCheck.h"

#include "core/dialogs/CheckDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "devices/regulators/RegulatorsDialogs.h"
#include "devices/regulators/RegulatorsParts.h"
#include "devices/regulators/prTarkel7X.h"
#include "kits/controller/ControllerParts.h"
#include "kits/service/ServiceCommands.h"
#include "kits/status/StatusWords.h"

#include <stdexcept>

using namespace check;

namespace {

constexpr int kMostChannels = 4;
// The sensor types that are plain signals, from code 0.
constexpr int kSignalTypes = 8;
// The dialogs whose outputs are relays or comparators only tick slower.
constexpr int kRelayIntervalMs = 500;
constexpr int kCurrentIntervalMs = 100;
// DEVICEDIAG: outputs under network control; the commands that switch them
// (compensation has the service kit's).
constexpr int kNetworkBit = 5;
constexpr int kNetworkOn = 30;
constexpr int kNetworkOff = 31;
// The bits of H1 to H4, L1, L2, Tarkel-70's F and Tarkel-71's common L in
// DOUTS and HOSTDOUTS.
constexpr int kH1Bit = 0;
constexpr int kH2Bit = 1;
constexpr int kH3Bit = 2;
constexpr int kH4Bit = 3;
constexpr int kL1Bit = 4;
constexpr int kL2Bit = 5;
constexpr int kFBit = 8;
constexpr int kLComBit = 9;
// The sensor type the defaults button leaves on both inputs: type K, which
// the heater variant's list keeps elsewhere.
constexpr int kDefaultSensor = 8;
constexpr int kNakalDefaultSensor = 12;
constexpr int kDefaultDecimals = 1;

// The box of the network control's commands.
const QString kNetworkBox = QStringLiteral("Включить управление выходами по сети");

const char* const kSensors[] = {"cbSensor1", "cbSensor2", "cbSensor3", "cbSensor4"};
const char* const kSignals[] = {"edInputValue1", "edInputValue2", "edInputValue3", "edInputValue4"};
const char* const kValues[] = {"edInputValuePh1", "edInputValuePh2", "edInputValuePh3", "edInputValuePh4"};
const char* const kDecimalPoints[] = {"DECIMALPOINT1", "DECIMALPOINT2", "DECIMALPOINT3", "DECIMALPOINT4"};

QString Key(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

// What one variant's check differs in: its outputs area, whose lamps show
// DOUTS, whose boxes drive HOSTDOUTS, whose displays (Tag n) show OUTVALUEn
// and whose entries (Tag n) write HOSTOUTVALUEn; where its sensor names
// come from; how many channels it shows, how many inputs its set-up and
// defaults cover, and how often it ticks.
struct CheckVariant {
    const char* formClass;
    const char* caption;
    std::vector<GridRow> (*outputs)();
    bool instrumentSensors;
    int channels;
    int inputs;
    int intervalMs;
};

Cell Lamp(const char* name, int bit) { return {CellKind::Lamp, name, bit}; }
Cell HostBit(const char* name, int bit) { return {CellKind::Box, name, bit, controller::kHelpNetworkBit}; }
Cell Current(const char* name, int n) { return {CellKind::Display, name, n}; }
Cell HostCurrent(const char* name, int n) { return {CellKind::Entry, name, n, controller::kHelpNetworkValue}; }
// The heads of an output group's columns, numbered from 1; the first
// group's row is the outputs area's heading.
GridRow Heads(const QString& stem, int count, const QString& label = QString())
{
    QStringList heads;
    for (int n = 1; n <= count; ++n)
        heads << stem + QString::number(n);
    return {label, {}, heads};
}
GridRow Heads(const char* letter, const QString& label = QString())
{
    return Heads(QString::fromLatin1(letter), 2, label);
}

std::vector<GridRow> CurrentHComparatorL()
{
    return {
        Heads("H", QStringLiteral("Выходы:")),
        {QStringLiteral("Выходной ток H:"), {Current("edOutValue1", 1), Current("edOutValue2", 2)}},
        {QStringLiteral("Ток по сети:"), {HostCurrent("edHostOutValue1", 1), HostCurrent("edHostOutValue2", 2)}},
        Heads("L"),
        {QStringLiteral("Компаратор L (выход):"), {Lamp("lcL1", kL1Bit), Lamp("lcL2", kL2Bit)}},
        {QStringLiteral("Управление по сети:"), {HostBit("chbL1", kL1Bit), HostBit("chbL2", kL2Bit)}},
        {.label = QStringLiteral("Выход F:"), .cells = {Lamp("lcFCOM", kFBit)}, .group = true},
        {QStringLiteral("Управление по сети:"), {HostBit("chbFCOM", kFBit)}},
    };
}

std::vector<GridRow> FourCurrents()
{
    return {
        Heads("H", QStringLiteral("Выходы:")),
        {QStringLiteral("Выходной ток H:"), {Current("edOutValue1", 1), Current("edOutValue2", 2)}},
        {QStringLiteral("Ток по сети:"), {HostCurrent("edHostOutValue1", 1), HostCurrent("edHostOutValue2", 2)}},
        Heads("L"),
        {QStringLiteral("Выходной ток L:"), {Current("edOutValue3", 3), Current("edOutValue4", 4)}},
        {QStringLiteral("Ток по сети:"), {HostCurrent("edHostOutValue3", 3), HostCurrent("edHostOutValue4", 4)}},
        {.label = QStringLiteral("Выход F:"), .cells = {Lamp("lcFCom", kFBit)}, .group = true},
        {QStringLiteral("Управление по сети:"), {HostBit("chbFCom", kFBit)}},
    };
}

std::vector<GridRow> FiveRelays()
{
    return {
        Heads("H", QStringLiteral("Выходы:")),
        {QStringLiteral("Компаратор H (выход):"), {Lamp("lcH1", kH1Bit), Lamp("lcH2", kH2Bit)}},
        {QStringLiteral("Управление по сети:"), {HostBit("chbH1", kH1Bit), HostBit("chbH2", kH2Bit)}},
        Heads("L"),
        {QStringLiteral("Компаратор L (выход):"), {Lamp("lcL1", kL1Bit), Lamp("lcL2", kL2Bit)}},
        {QStringLiteral("Управление по сети:"), {HostBit("chbL1", kL1Bit), HostBit("chbL2", kL2Bit)}},
        {.label = QStringLiteral("Выход F:"), .cells = {Lamp("lcFCOM", kFBit)}, .group = true},
        {QStringLiteral("Управление по сети:"), {HostBit("chbFCOM", kFBit)}},
    };
}

// Tarkel-71's outputs: H1 to H4 relays, currents or both by channel, and
// the common output L.
GridRow CommonL() { return {.label = QStringLiteral("Выход L:"), .cells = {Lamp("lcLCOM", kLComBit)}, .group = true}; }
GridRow CommonLBox() { return {QStringLiteral("Управление по сети:"), {HostBit("chbLCOM", kLComBit)}}; }

std::vector<GridRow> FourRelays71()
{
    return {
        Heads(QStringLiteral("Канал "), 4, QStringLiteral("Выходы:")),
        {QStringLiteral("Компаратор H (выход):"),
         {Lamp("lcH1", kH1Bit), Lamp("lcH2", kH2Bit), Lamp("lcH3", kH3Bit), Lamp("lcH4", kH4Bit)}},
        {QStringLiteral("Управление по сети:"),
         {HostBit("chbH1", kH1Bit), HostBit("chbH2", kH2Bit), HostBit("chbH3", kH3Bit), HostBit("chbH4", kH4Bit)}},
        CommonL(),
        CommonLBox(),
    };
}

std::vector<GridRow> FourCurrents71()
{
    return {
        Heads(QStringLiteral("H"), 4, QStringLiteral("Выходы:")),
        {QStringLiteral("Выходной ток H:"),
         {Current("edOutValue1", 1), Current("edOutValue2", 2), Current("edOutValue3", 3), Current("edOutValue4", 4)}},
        {QStringLiteral("Ток по сети:"),
         {HostCurrent("edHostOutValue1", 1), HostCurrent("edHostOutValue2", 2), HostCurrent("edHostOutValue3", 3),
          HostCurrent("edHostOutValue4", 4)}},
        CommonL(),
        CommonLBox(),
    };
}

// H1 and H3 currents, H2 and H4 relays, each in its channel's column.
std::vector<GridRow> Mixed71()
{
    const Cell none{};
    return {
        Heads(QStringLiteral("H"), 4, QStringLiteral("Выходы:")),
        {QStringLiteral("Выходной ток H:"), {Current("edOutValue1", 1), none, Current("edOutValue3", 3), none}},
        {QStringLiteral("Ток по сети:"),
         {HostCurrent("edHostOutValue1", 1), none, HostCurrent("edHostOutValue3", 3), none}},
        {QStringLiteral("Компаратор H (выход):"), {none, Lamp("lcH2", kH2Bit), none, Lamp("lcH4", kH4Bit)}},
        {QStringLiteral("Управление по сети:"), {none, HostBit("chbH2", kH2Bit), none, HostBit("chbH4", kH4Bit)}},
        CommonL(),
        CommonLBox(),
    };
}

// The instrument's variant, read now with the retries of a parameter read;
// none when it still cannot be read.
std::optional<bool> ReadNakal(dlg::Host& d)
{
    qint32 number = 0;
    // A code that is no integer is asked again, as a lost reply is.
    const bool read = d.Node().Retried([&] {
        QString code;
        return d.Read(QStringLiteral("DEVICECODE"), code) && numtext::tryInt32(code, number);
    });
    if (!read)
        return std::nullopt;
    return number == TprTarkel7X::kNakalCode;
}

// The sensor type the defaults button leaves on the inputs, as the
// variant's list numbers it: known once the lists' items are (-1 until then).
constexpr dlg::Value<int> DefaultSensor{"DefaultSensor", -1};

std::optional<QStringList> SensorItems(dlg::Host& d)
{
    const std::optional<bool> nakal = ReadNakal(d);
    if (!nakal)
        return std::nullopt;
    d.values().set(DefaultSensor, *nakal ? kNakalDefaultSensor : kDefaultSensor);
    return TprTarkel7X::SensorList(*nakal);
}

std::vector<Cell> Cells(CellKind kind, const char* const (&names)[kMostChannels], int channels)
{
    std::vector<Cell> cells;
    cells.reserve(std::size_t(channels));
    for (int n = 0; n < channels; ++n)
        cells.push_back({kind, names[n], n + 1});
    return cells;
}

GridRead ValueRead(const QString& key, const char* display)
{
    GridRead r;
    r.key = key;
    r.controls = {display};
    return r;
}

// The names of the outputs area's cells of a kind, in their order.
std::vector<const char*> NamesOf(const std::vector<GridRow>& rows, CellKind kind)
{
    std::vector<const char*> names;
    for (const GridRow& row : rows)
        for (const Cell& cell : row.cells)
            if (cell.kind == kind && cell.name)
                names.push_back(cell.name);
    return names;
}

std::vector<const Cell*> CellsOf(const std::vector<GridRow>& rows, CellKind kind)
{
    std::vector<const Cell*> cells;
    for (const GridRow& row : rows)
        for (const Cell& cell : row.cells)
            if (cell.kind == kind && cell.name)
                cells.push_back(&cell);
    std::sort(cells.begin(), cells.end(), [](const Cell* a, const Cell* b) { return a->tag < b->tag; });
    return cells;
}

Grid BuildGrid(const dialogs::Context& page, const CheckVariant& v)
{
    const std::vector<GridRow> outputs = v.outputs();
    const std::vector<const char*> lamps = NamesOf(outputs, CellKind::Lamp);
    const std::vector<const char*> boxes = NamesOf(outputs, CellKind::Box);
    std::vector<const char*> enabled = boxes;
    for (const char* entry : NamesOf(outputs, CellKind::Entry))
        enabled.push_back(entry);

    const int channels = v.channels;
    Grid g;
    g.rows = {
        Heads(QStringLiteral("Канал "), channels, QStringLiteral("Входы:")),
        {QStringLiteral("Тип датчика:"), Cells(CellKind::Choice, kSensors, channels)},
        {QStringLiteral("Входное значение:"), Cells(CellKind::Display, kValues, channels)},
        {QStringLiteral("Входной сигнал:"), Cells(CellKind::Display, kSignals, channels)},
        {regulators::kCompensationBoxText,
         {{CellKind::Box, "chbCJCOn", page::service::kCompensationBit, 0, true}},
         {},
         true},
        {kNetworkBox, {{CellKind::Box, "chbOutHost", kNetworkBit}}, {}, true},
    };
    g.rows.insert(g.rows.end(), outputs.begin(), outputs.end());

    GridRead diag{QStringLiteral("DEVICEDIAG"), GridRead::Shows::Bits, {"chbCJCOn", "chbOutHost"}};
    diag.enablingBit = kNetworkBit;
    diag.enabled = enabled;
    g.reads = {diag, {QStringLiteral("INPUTDIAG"), GridRead::Shows::StatusBits, {}}};
    for (int n = 1; n <= channels; ++n) {
        g.reads.push_back(ValueRead(Key("INPUTVALUE", n), kSignals[n - 1]));
        g.reads.back().statusBits = page::ChannelDiagnosis(n);
    }
    for (int n = 1; n <= channels; ++n) {
        g.reads.push_back(ValueRead(Key("INPUTVALUEPH", n), kValues[n - 1]));
        g.reads.back().decimals = regulators::PageDecimals(page, kDecimalPoints[n - 1], g.reads.back().decimals);
    }
    g.reads.push_back({QStringLiteral("DOUTS"), GridRead::Shows::Bits, lamps});
    for (int n = 1; n <= channels; ++n)
        g.reads.push_back({Key("SENSORTYPE", n), GridRead::Shows::Position, {kSensors[n - 1]}});
    g.reads.push_back({QStringLiteral("HOSTDOUTS"), GridRead::Shows::Bits, boxes});
    for (const Cell* current : CellsOf(outputs, CellKind::Display))
        g.reads.push_back(ValueRead(Key("OUTVALUE", current->tag), current->name));
    for (const Cell* host : CellsOf(outputs, CellKind::Entry)) {
        g.reads.push_back(ValueRead(Key("HOSTOUTVALUE", host->tag), host->name));
        g.reads.back().focus = page::Focus::Kept;
    }

    if (v.instrumentSensors)
        g.itemsAtOpening = SensorItems;
    else
        g.items = page::PageSensors();
    // The signal types a check applies read in full; the sensors' long
    // names show in full when the list drops down.
    g.itemsInFull = kSignalTypes;
    g.chosen = regulators::SensorPreset;
    g.commandBoxes = {regulators::CompensationBox(),
                      {"chbOutHost", "DEVICEDIAG", kNetworkBit, chosen::kRegulatorServiceGuard, kNetworkOff, kNetworkOn,
                       [](dlg::SwitchedState& state) {
                           state.caption = QStringLiteral("Управление выходами по сети");
                           state.whenOn = QStringLiteral("включено");
                           state.whenOff = QStringLiteral("отключено");
                           state.stayed = QStringLiteral("осталось");
                       }}};
    g.bitBoxes = BitBoxes{"HOSTDOUTS", boxes, false};
    if (!CellsOf(outputs, CellKind::Entry).empty()) {
        g.entryLow = page::service::kNetworkCurrentLow;
        g.entryHigh = page::service::kNetworkCurrentHigh;
        g.entryRegister = ByTag("HOSTOUTVALUE");
    }
    return g;
}

// Filters off and direct translation on the inputs the model has, so they
// show the plain signal; a register not read on opening is left alone.
Steps Setup(int inputs)
{
    Steps steps;
    for (int n = 1; n <= inputs; ++n)
        steps.push_back(PutText(Key("FILTER", n), Number(0)).ignoring());
    for (int n = 1; n <= inputs; ++n)
        steps.push_back(PutText(Key("INPUTFUNC", n), Number(1)).ignoring());
    return steps;
}

// What the set-up changes, read on opening and given back on closing: the
// filters and input functions, and the relays and currents the outputs take
// over the network while the check drives them. The sensor types the
// operator chooses stay as chosen.
std::vector<const char*> Changed(int inputs, const std::vector<GridRow>& outputs)
{
    static const char* const filters[] = {"FILTER1", "FILTER2", "FILTER3", "FILTER4"};
    static const char* const functions[] = {"INPUTFUNC1", "INPUTFUNC2", "INPUTFUNC3", "INPUTFUNC4"};
    static const char* const hostCurrents[] = {"HOSTOUTVALUE1", "HOSTOUTVALUE2", "HOSTOUTVALUE3", "HOSTOUTVALUE4"};
    std::vector<const char*> keys(filters, filters + inputs);
    keys.insert(keys.end(), functions, functions + inputs);
    keys.push_back("HOSTDOUTS");
    for (const Cell* host : CellsOf(outputs, CellKind::Entry))
        if (host->tag >= 1 && host->tag <= kMostChannels)
            keys.push_back(hostCurrents[host->tag - 1]);
    return keys;
}

// The sensor type K on every input, as the variant's own list numbers it;
// an instrument that did not say its variant when the check opened keeps
// its sensors, as type K of one list is the heater's 1200 Ом range. A
// variant that has no heater instrument always takes the ordinary code.
// The button names what it writes and asks first.
Button Defaults(const CheckVariant& v)
{
    const dlg::Text sensor = [](const dlg::Host& d) {
        const int code = d.values().get(DefaultSensor);
        if (code < 0)
            throw std::runtime_error("the variant is not known");
        return QString::number(code);
    };
    Steps steps;
    if (v.instrumentSensors) {
        Steps sensors = {Act([](dlg::Host& d) {
            return d.values().get(DefaultSensor) < 0 ? QStringLiteral("Ошибка чтения DEVICECODE") : QString();
        })};
        for (int n = 1; n <= v.inputs; ++n)
            sensors.push_back(PutText(Key("SENSORTYPE", n), sensor).ignoring());
        steps.push_back(dlg::Sequence(std::move(sensors)));
    } else {
        for (int n = 1; n <= v.inputs; ++n)
            steps.push_back(PutText(Key("SENSORTYPE", n), Number(kDefaultSensor)));
    }
    for (int n = 1; n <= v.inputs; ++n)
        steps.push_back(PutText(Key("DECIMALPOINT", n), Number(kDefaultDecimals)));
    Button b{"bbSetDefaultValues", QStringLiteral("Восстановить значения по умолчанию и завершить поверку"),
             std::move(steps), true};
    b.question = DefaultsQuestion(b.steps);
    return b;
}

QDialog* Make(const dialogs::Context& page, const CheckVariant& v)
{
    Table t{};
    t.caption = QString::fromUtf8(v.caption);
    t.intervalMs = v.intervalMs;
    t.saved = Changed(v.channels, v.outputs());
    // The compensation and network boxes' commands open the guard.
    t.guards = {"CALIBRATIONENABLE"};
    t.moments.opening = Setup(v.channels);
    t.panels = {BuildGrid(page, v), Buttons{{Defaults(v)}, true}};
    // The inputs the defaults cover beyond the channels shown, which the
    // variant's page does not show either.
    for (int n = v.channels + 1; n <= v.inputs; ++n) {
        t.names.emplace_back(dlg::Numbered("SENSORTYPE", n), QStringLiteral("Тип датчика, Канал %1").arg(n));
        t.names.emplace_back(dlg::Numbered("DECIMALPOINT", n), QStringLiteral("Десятичная точка, Канал %1").arg(n));
    }
    auto* dialog = new TCheckDialog(page, std::move(t));
    dialog->setObjectName(QString::fromLatin1(v.formClass));
    return dialog;
}

// The relay variant defaults all four inputs the map has; the set-up
// touches only the two it has.
// clang-format off
const CheckVariant kCurrentHComparatorL{regulators::kTarkel70_2AT_2R.check, "Поверка Tarkel-70-2АТ/2Р", CurrentHComparatorL,
                                        true, 2, 2, kRelayIntervalMs};
const CheckVariant kFourCurrents{regulators::kTarkel70_2AT_2AT.check, "Поверка Tarkel-70-2АТ/2АТ", FourCurrents, false, 2, 2,
                                 kRelayIntervalMs};
const CheckVariant kFiveRelays{regulators::kTarkel70_2R_2R.check, "Поверка Tarkel-70-2Р/2Р", FiveRelays, false, 2, 4,
                               kRelayIntervalMs};
const CheckVariant kRelay71{regulators::kTarkel71_4R.check, "Поверка Tarkel-71-4Р", FourRelays71, false, 4, 4,
                            kRelayIntervalMs};
const CheckVariant kFourCurrents71{regulators::kTarkel71_4AT.check, "Поверка Tarkel-71-4АТ", FourCurrents71, false, 4, 4,
                                   kCurrentIntervalMs};
const CheckVariant kMixed71{regulators::kTarkel71_2AT_2R.check, "Поверка Tarkel-71-2АТ/2Р", Mixed71, false, 4, 4,
                            kCurrentIntervalMs};
// clang-format on

} // namespace

int regulators::PageDecimals(const dialogs::Context& page, const char* key, int fallback)
{
    // More decimals than a single-precision value holds mean nothing.
    constexpr qint32 kMostDecimals = 18;
    qint32 cached = 0;
    const bool usable =
        numtext::tryInt32(page.Cached(QString::fromLatin1(key)), cached) && cached >= 0 && cached <= kMostDecimals;
    return usable ? cached : fallback;
}

QDialog* regulators::MakeCheck(const dialogs::Context& page) { return Make(page, kCurrentHComparatorL); }
QDialog* regulators::MakeFourCurrentCheck(const dialogs::Context& page) { return Make(page, kFourCurrents); }
QDialog* regulators::MakeRelayCheck(const dialogs::Context& page) { return Make(page, kFiveRelays); }
QDialog* regulators::MakeTarkel71RelayCheck(const dialogs::Context& page) { return Make(page, kRelay71); }
QDialog* regulators::MakeTarkel71FourCurrentCheck(const dialogs::Context& page) { return Make(page, kFourCurrents71); }
QDialog* regulators::MakeTarkel71MixedCheck(const dialogs::Context& page) { return Make(page, kMixed71); }
