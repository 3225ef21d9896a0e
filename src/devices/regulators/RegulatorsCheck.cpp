#include "devices/regulators/RegulatorsCheck.h"

#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "core/ui/CheckDialog.h"
#include "core/ui/StatusWords.h"
#include "devices/regulators/prTarkel7X.h"

using namespace check;

namespace {

constexpr int kChannels = 2;
// The sensor types that are plain signals, from code 0.
constexpr int kSignalTypes = 8;
constexpr int kIntervalMs = 500;
// The currents an operator may set over the network, in milliamperes; a
// value typed exactly at a bound is taken.
constexpr double kHostLow = 3.599;
constexpr double kHostHigh = 22.001;
// DEVICEDIAG: cold-junction compensation on, outputs under network control;
// the commands that switch each.
constexpr int kCompensationBit = 4;
constexpr int kNetworkBit = 5;
constexpr int kCompensationOn = 20;
constexpr int kCompensationOff = 21;
constexpr int kNetworkOn = 30;
constexpr int kNetworkOff = 31;
// The bits of L1, L2 and F in DOUTS and HOSTDOUTS.
constexpr int kL1Bit = 4;
constexpr int kL2Bit = 5;
constexpr int kFBit = 8;
// The sensor type the defaults button leaves on both inputs: type K, which
// the heater variant's list keeps elsewhere.
constexpr int kDefaultSensor = 8;
constexpr int kNakalDefaultSensor = 12;
constexpr int kDefaultDecimals = 1;

constexpr int kHelpHostValue = 239;
constexpr int kHelpHostBit = 232;

const char* const kSensors[] = {"cbSensor1", "cbSensor2"};
const char* const kSignals[] = {"edInputValue1", "edInputValue2"};
const char* const kValues[] = {"edInputValuePh1", "edInputValuePh2"};
const char* const kOutputs[] = {"edOutValue1", "edOutValue2"};
const char* const kHostOutputs[] = {"edHostOutValue1", "edHostOutValue2"};

QString Key(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

// The display range and decimals of each signal type; any other sensor
// shows one decimal over 0..50.
struct Preset {
    int decimals;
    double low;
    double high;
};
Preset PresetOf(int sensor)
{
    static constexpr Preset presets[] = {{2, 0, 50}, {0, 0, 1000}, {3, 0, 5},   {2, 0, 20},
                                         {2, 4, 20}, {1, 0, 100},  {1, 0, 250}, {1, 0, 500}};
    return sensor >= 0 && sensor < int(std::size(presets)) ? presets[sensor] : Preset{1, 0, 50};
}

// The sensor with the range that matches it, in the locale's form; results
// are not looked at.
Steps SensorChange(int n, int sensor)
{
    const Preset p = PresetOf(sensor);
    return {PutText(Key("SENSORTYPE", n), Number(sensor)), PutText(Key("DECIMALPOINT", n), Number(p.decimals)),
            PutText(Key("LBT", n), dlg::Literal(numtext::fixed(p.low, 1))),
            PutText(Key("HBT", n), dlg::Literal(numtext::fixed(p.high, 1)))};
}

// The instrument's variant, read now; none when it cannot be read.
std::optional<bool> ReadNakal(dlg::Host& d)
{
    QString code;
    qint32 number = 0;
    if (!d.Read(QStringLiteral("DEVICECODE"), code) || !numtext::tryInt32(code, number))
        return std::nullopt;
    return number == TprTarkel7X::kNakalCode;
}

std::optional<QStringList> SensorItems(dlg::Host& d)
{
    const std::optional<bool> nakal = ReadNakal(d);
    if (!nakal)
        return std::nullopt;
    return TprTarkel7X::SensorList(*nakal);
}

std::vector<Cell> Cells(CellKind kind, const char* const (&names)[kChannels], int firstTag = 1, int help = 0)
{
    std::vector<Cell> cells;
    for (int n = 0; n < kChannels; ++n)
        cells.push_back({kind, names[n], firstTag + n, help});
    return cells;
}

GridRead ValueRead(const char* stem, int n, const char* display)
{
    GridRead r;
    r.key = Key(stem, n);
    r.controls = {display};
    return r;
}

Grid BuildGrid()
{
    Grid g;
    g.rows = {
        {QStringLiteral("Входы:"), {}, {QStringLiteral("Канал 1"), QStringLiteral("Канал 2")}},
        {QStringLiteral("Тип датчика:"), Cells(CellKind::Choice, kSensors)},
        {QStringLiteral("Входное значение:"), Cells(CellKind::Display, kValues)},
        {QStringLiteral("Входной сигнал:"), Cells(CellKind::Display, kSignals)},
        {QStringLiteral("Отключить компенсацию термоЭДС ХС"),
         {{CellKind::Box, "chbCJCOn", kCompensationBit, 0, true}}, {}, true},
        {QStringLiteral("Включить управление выходами по сети"), {{CellKind::Box, "chbOutHost", kNetworkBit}}, {}, true},
        {QStringLiteral("Выходы:"), {}, {QStringLiteral("H1"), QStringLiteral("H2")}},
        {QStringLiteral("Выходной ток H:"), Cells(CellKind::Display, kOutputs)},
        {QStringLiteral("Ток по сети:"), Cells(CellKind::Entry, kHostOutputs, 1, kHelpHostValue)},
        {QString(), {}, {QStringLiteral("L1"), QStringLiteral("L2")}},
        {QStringLiteral("Компаратор L (выход):"), {{CellKind::Lamp, "lcL1", kL1Bit}, {CellKind::Lamp, "lcL2", kL2Bit}}},
        {QStringLiteral("Управление по сети:"),
         {{CellKind::Box, "chbL1", kL1Bit, kHelpHostBit}, {CellKind::Box, "chbL2", kL2Bit, kHelpHostBit}}},
        {QStringLiteral("Выход F:"), {{CellKind::Lamp, "lcFCOM", kFBit}}},
        {QStringLiteral("Управление по сети:"), {{CellKind::Box, "chbFCOM", kFBit, kHelpHostBit}}},
    };

    GridRead diag{QStringLiteral("DEVICEDIAG"), GridRead::Shows::Bits, {"chbCJCOn", "chbOutHost"}};
    diag.enablingBit = kNetworkBit;
    diag.enabled = {"chbL1", "chbL2", "chbFCOM", "edHostOutValue1", "edHostOutValue2"};
    g.reads = {diag, {QStringLiteral("INPUTDIAG"), GridRead::Shows::Word, {}}};
    for (int n = 1; n <= kChannels; ++n) {
        g.reads.push_back(ValueRead("INPUTVALUE", n, kSignals[n - 1]));
        g.reads.back().gate = page::ChannelDiagnosis(n);
    }
    for (int n = 1; n <= kChannels; ++n) {
        g.reads.push_back(ValueRead("INPUTVALUEPH", n, kValues[n - 1]));
        g.reads.back().decimalsFrom = n == 1 ? "DECIMALPOINT1" : "DECIMALPOINT2";
    }
    g.reads.push_back({QStringLiteral("DOUTS"), GridRead::Shows::Bits, {"lcL1", "lcL2", "lcFCOM"}});
    for (int n = 1; n <= kChannels; ++n)
        g.reads.push_back({Key("SENSORTYPE", n), GridRead::Shows::Position, {kSensors[n - 1]}});
    g.reads.push_back({QStringLiteral("HOSTDOUTS"), GridRead::Shows::Bits, {"chbL1", "chbL2", "chbFCOM"}});
    for (int n = 1; n <= kChannels; ++n)
        g.reads.push_back(ValueRead("OUTVALUE", n, kOutputs[n - 1]));
    for (int n = 1; n <= kChannels; ++n) {
        g.reads.push_back(ValueRead("HOSTOUTVALUE", n, kHostOutputs[n - 1]));
        g.reads.back().focus = page::Focus::Kept;
    }

    g.itemsAtOpening = SensorItems;
    // The signal types a check applies read in full; the sensors' long
    // names show in full when the list drops down.
    g.itemsInFull = kSignalTypes;
    g.chosen = SensorChange;
    g.commandBoxes = {
        {"chbCJCOn", "DEVICEDIAG", kCompensationBit, chosen::kRegulatorServiceGuard, kCompensationOff, kCompensationOn},
        {"chbOutHost", "DEVICEDIAG", kNetworkBit, chosen::kRegulatorServiceGuard, kNetworkOff, kNetworkOn}};
    g.bitBoxes = BitBoxes{"HOSTDOUTS", {"chbL1", "chbL2", "chbFCOM"}, false};
    g.entryLow = kHostLow;
    g.entryHigh = kHostHigh;
    g.entryPrefix = "HOSTOUTVALUE";
    return g;
}

// Filters off and direct translation, so the inputs show the plain signal.
Steps Setup()
{
    Steps steps;
    for (const char* key : {"FILTER1", "FILTER2"})
        steps.push_back(Put(key, 0).ignoring());
    for (const char* key : {"INPUTFUNC1", "INPUTFUNC2"})
        steps.push_back(Put(key, 1).ignoring());
    return steps;
}

// The sensor type K on both inputs, as the variant's own list numbers it;
// an instrument that does not say its variant keeps its sensors, as type K
// of one list is the heater's 1200 Ом range.
constexpr dlg::Value<int> DefaultSensor{"DefaultSensor", -1};
Button Defaults()
{
    const dlg::Text sensor = [](const dlg::Host& d) { return QString::number(d.values().get(DefaultSensor)); };
    Steps sensors = {Act([](dlg::Host& d) {
                         const std::optional<bool> nakal = ReadNakal(d);
                         if (!nakal)
                             return QStringLiteral("Ошибка чтения DEVICECODE");
                         d.values().set(DefaultSensor, *nakal ? kNakalDefaultSensor : kDefaultSensor);
                         return QString();
                     }),
                     PutText("SENSORTYPE1", sensor).ignoring(), PutText("SENSORTYPE2", sensor).ignoring()};
    return {"bbSetDefaultValues", QStringLiteral("Восстановить значения по умолчанию и завершить поверку"),
            {dlg::Sequence(std::move(sensors)), Put("DECIMALPOINT1", kDefaultDecimals),
             Put("DECIMALPOINT2", kDefaultDecimals)},
            true};
}

// The outputs back from the network and the compensation on, whatever the
// operator left; results are not looked at.
Steps Closing()
{
    const qint64 guard = chosen::kRegulatorServiceGuard;
    return dlg::WithFailure({Put("CALIBRATIONENABLE", guard), Command(kNetworkOff), Put("CALIBRATIONENABLE", guard),
                             Command(kCompensationOn)},
                            dlg::OnFailure::Ignore);
}

} // namespace

QDialog* regulators::MakeCheck(const dialogs::Context& page)
{
    Table t{};
    t.caption = QStringLiteral("Поверка Tarkel-70-2АТ/2Р");
    t.intervalMs = kIntervalMs;
    t.grid = BuildGrid();
    t.moments.opening = Setup();
    t.moments.closing = Closing();
    t.buttons = {Defaults()};
    t.layout.wideButtons = true;
    auto* dialog = new TCheckDialog(page, std::move(t));
    dialog->setObjectName(QStringLiteral("TTarkel70_2AT_2RCheckForm"));
    return dialog;
}
