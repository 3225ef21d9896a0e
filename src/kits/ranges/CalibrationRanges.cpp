#include "kits/ranges/CalibrationRanges.h"

#include "core/nodes/prModel.h"
#include "core/platform/Platform.h"
#include "core/registers/NumberText.h"
#include "kits/status/StatusWords.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace calib {

namespace {

// The instrument needs this long after a point before its values mean anything.
constexpr int kAfterPointMs = 1600;

// Mode words: bit 4 an input point, bit 3 all inputs at once, bit 7 the
// cold junction; the low bits the input's index.
constexpr int kInputMode = 16;
constexpr int kGroupBit = 8;
constexpr int kColdJunctionMode = 128;
// Mode words of the output points: bit 5 the 4 mA point, bit 6 the 20 mA
// point; the low bits the output's index.
constexpr int k4mAMode = 32;
constexpr int k20mAMode = 64;
// The step edit holds microamperes; the instrument takes the step in other
// units, and it is scaled differently when a point is chosen and when the
// edit is left. Both factors are the instruments' as they have always been
// driven.
constexpr double kStepOnChoice = 5.0;
constexpr double kStepOnExit = 2.5;

const QString kEnableKey = QStringLiteral("CALIBRATIONENABLE");

// The range-by-range instruments keep CALE in a status word of their own,
// with texts of their own that name it.
Flag DiagCaleFlag(const char* key, quint32 bit)
{
    const QString word = QString::fromLatin1(key);
    return {key, bit, QStringLiteral("Ошибка чтения ") + word,
            QStringLiteral("Внутренняя ошибка преобразования ") + word,
            QStringLiteral("Настройка не проведена: сигнал CALE")};
}

Text InputMode() { return InputWord(kInputMode, kGroupBit); }

Point InputPointOf(const QString& item, const char* led, Steps take, const QStringList& inputs,
                   const char* edit = nullptr)
{
    Point p = SequencePoint(item, led, std::move(take));
    std::get<Sequenced>(p.kind).reference.edit = edit;
    p.leds = Leds::PerInput;
    p.inputs = inputs;
    return p;
}

// The zero of every range an input has a zero of; the input is left on the
// first range at zero, whatever became of them.
// The scale a switch to the range of type writes; none on a model without
// scales. A model with scales that lacks one for a range it switches to is
// a mistake in its table.
std::optional<RangeScale> ScaleOf(const RangeCalibration& c, int type)
{
    if (c.scales.empty())
        return std::nullopt;
    const auto it = c.scales.find(type);
    if (it == c.scales.end())
        throw std::logic_error("a range calibration has no scale of sensor type " + std::to_string(type));
    return it->second;
}

Step SwitchTo(const RangeCalibration& c, int type, Text reference)
{
    return SetCalRange(c.settleMs, type, std::move(reference), ScaleOf(c, type), c.keys.sensorStem);
}

Step CommandOf(const RangeCalibration& c, Text mode, int command)
{
    return SendCalCommand(c.caleBit, std::move(mode), command, c.keys);
}

Point ZeroPoint(const RangeCalibration& c)
{
    Steps take;
    for (const int type : c.zeroTypes) {
        take.push_back(SwitchTo(c, type, Zero(1)));
        take.push_back(CommandOf(c, InputMode(), cmd::kZero));
    }
    // One range needs no way back: the input is on it.
    if (c.zeroTypes.size() > 1)
        take.push_back(SwitchTo(c, c.zeroTypes.front(), Zero(1)).runsAlways().reporting());
    return InputPointOf(QStringLiteral("0"), "lc0V", std::move(take), c.zeroInputs);
}

Point GainPoint(const RangeCalibration& c, const RangeGain& g)
{
    return InputPointOf(
        g.item, g.led,
        {SwitchTo(c, g.sensorType, EditText(g.reference.name)), CommandOf(c, InputMode(), cmd::kReference)}, g.inputs,
        g.reference.name);
}

Point ColdJunctionPoint(const RangeCalibration& c)
{
    const char* edit = c.coldJunctionReference.name;
    Point p = SequencePoint(QStringLiteral("Колба"), "lcCJC",
                            {SwitchTo(c, c.coldJunctionType, EditText(edit)),
                             CommandOf(c, InputWord(kColdJunctionMode, 0), cmd::kColdJunction)});
    std::get<Sequenced>(p.kind).reference = {.edit = edit, .coldJunction = true};
    p.individualOnly = true;
    p.heading = QStringLiteral("Датчик ТХС:");
    return p;
}

// Choosing an output point offers the output list at once, then puts the
// chosen output into the point's mode with the trim step; the store is
// checked by the instrument's word on it.
Point OutputTrimPoint(const RangeCalibration& c, const QString& item, const char* led, int mode, int up, int down,
                      int store)
{
    Point p;
    p.item = item;
    p.led = led;
    p.leds = Leds::PerOutput;
    p.choice = {dlg::EnableControl("cbOut"), PutText(kEnableKey, OutputWord(mode)),
                PutText("CLBU", ScaledEdit("edCLBUdelta", kStepOnChoice))};
    p.kind = Trimmed{up, down, {Command(store), FlagClear(DiagCaleFlag(c.keys.flagKey, c.caleBit))}};
    return p;
}

std::vector<Point> Points(const RangeCalibration& c)
{
    std::vector<Point> p;
    for (const RangeGain& g : c.gains)
        p.push_back(GainPoint(c, g));
    p.insert(p.begin() + std::ptrdiff_t(std::min(c.zeroAt, p.size())), ZeroPoint(c));
    if (c.coldJunctionReference.name)
        p.push_back(ColdJunctionPoint(c));
    if (!c.channels.outputs.empty()) {
        p.push_back(OutputTrimPoint(c, QStringLiteral("4 мА"), "lc4mAOut", k4mAMode, cmd::k4mAUp, cmd::k4mADown,
                                    cmd::k4mAStore));
        p.back().heading = QStringLiteral("Выходной канал:");
        p.push_back(OutputTrimPoint(c, QStringLiteral("20 мА"), "lc20mAOut", k20mAMode, cmd::k20mAUp, cmd::k20mADown,
                                    cmd::k20mAStore));
    }
    return p;
}

// Each input's signal, or what its diagnosis says instead; then its value
// where the model has one. Inputs are named by their numbers.
void Values(Table& t, const RangeCalibration& c)
{
    bool first = true;
    for (const QString& input : c.channels.inputs) {
        const int n = input.toInt();
        t.displays.push_back({dlg::Numbered("edInputValue", n), QStringLiteral("Канал %1:").arg(n),
                              first ? QStringLiteral("Входной сигнал:") : QString()});
        t.readings.push_back(
            {dlg::Numbered("INPUTVALUE", n), dlg::Numbered("edInputValue", n), 3, page::ChannelDiagnosis(n)});
        first = false;
    }
    first = true;
    for (const QString& input : c.physicalValues ? c.channels.inputs : QStringList()) {
        const int n = input.toInt();
        t.displays.push_back({dlg::Numbered("edInputValuePh", n), QStringLiteral("Канал %1:").arg(n),
                              first ? QStringLiteral("Входное значение:") : QString()});
        t.readings.push_back({dlg::Numbered("INPUTVALUEPH", n), dlg::Numbered("edInputValuePh", n), 3});
        first = false;
    }
    t.statusKey = c.statusKey;
}

// The inputs' registers of a stem, numbered as the inputs are.
std::vector<const char*> InputKeys(const char* stem, const QStringList& inputs)
{
    std::vector<const char*> keys;
    for (const QString& input : inputs)
        keys.push_back(dlg::Numbered(stem, input.toInt()));
    return keys;
}

// Filters off and direct translation on every input the model has, so the
// instrument shows the raw signal; the first failure stops it.
Steps Preparation(const QStringList& inputs)
{
    Steps steps;
    for (const char* key : InputKeys("FILTER", inputs))
        steps.push_back(Put(key, 0));
    for (const char* key : InputKeys("INPUTFUNC", inputs))
        steps.push_back(Put(key, 1));
    return steps;
}

// What the adjustment changes to do its work, read on opening and given
// back on closing: the filters and the input functions of the inputs it
// prepares, the sensor types the points switch the chosen inputs to and,
// where the ranges have scales, those inputs' scales after their types.
std::vector<const char*> Changed(const QStringList& prepared, const QStringList& inputs, bool scales,
                                 const char* sensorStem)
{
    std::vector<const char*> keys;
    for (const char* stem : {"FILTER", "INPUTFUNC"})
        for (const char* key : InputKeys(stem, prepared))
            keys.push_back(key);
    std::vector<const char*> stems = {sensorStem};
    if (scales)
        stems.insert(stems.end(), {"LBT", "HBT"});
    for (const char* stem : stems)
        for (const char* key : InputKeys(stem, inputs))
            keys.push_back(key);
    return keys;
}

// Why a register of the chosen input cannot be written for a range: it is
// missing, or it was not read on opening and could not be given back.
QString Unwritable(const dlg::Host& d, const QString& key)
{
    if (!d.Node().Reg(key))
        return QStringLiteral("Внутренняя ошибка: не найден ") + key;
    if (d.Withheld(key))
        return QStringLiteral("Ошибка чтения ") + key;
    return QString();
}

} // namespace

Step SetCalRange(int settleMs, int type, Text reference, std::optional<RangeScale> scale, const char* sensorStem)
{
    // The edits the reference is read from are the step's.
    std::vector<dlg::NamedControl> reads = reference.reads();
    Step set = Act([settleMs, type, reference = std::move(reference), scale, sensorStem](dlg::Host& d) {
        const QString channel = ChannelText(d);
        // The scale in the locale's form, as the instrument's texts are
        // converted.
        std::vector<std::pair<QString, QString>> scaled;
        if (scale)
            scaled = {{QStringLiteral("LBT") + channel, numtext::fixed(scale->low, 1)},
                      {QStringLiteral("HBT") + channel, numtext::fixed(scale->high, 1)}};
        // A switch that could not be completed changes nothing.
        const QString sensor = QString::fromLatin1(sensorStem) + channel;
        QStringList keys = {sensor};
        for (const auto& [key, text] : scaled)
            keys << key;
        for (const QString& key : keys)
            if (QString failure = Unwritable(d, key); !failure.isEmpty())
                return failure;
        if (!d.Write(sensor, QString::number(type)))
            return WriteFailure(sensor);
        // Whatever became of the opening: an input calibrated before it
        // settled would be set wrong and still reported done.
        platform::sleepMs(settleMs);
        for (const auto& [key, text] : scaled)
            if (!d.Write(key, text))
                return WriteFailure(key);
        if (!d.Write(QStringLiteral("CLBU"), reference(d)))
            return WriteFailure(QStringLiteral("CLBU"));
        return QString();
    });
    set.reaches = std::move(reads);
    return set;
}

Step SendCalCommand(quint32 caleBit, Text mode, int command, const RangeKeys& keys)
{
    Step armed = mode ? PutText(kEnableKey, std::move(mode)).then(keys.beforeCommandMs) : Wait(keys.beforeCommandMs);
    return dlg::Sequence({std::move(armed), Put(keys.commandKey, command).then(keys.afterCommandMs),
                          FlagClear(DiagCaleFlag(keys.flagKey, caleBit))});
}

Table RangeTable(const RangeCalibration& c)
{
    Table t;
    t.formClass = c.formClass;
    t.caption = c.caption;
    t.channels = c.channels;
    t.points = Points(c);
    for (const RangeGain& g : c.gains)
        t.pointEdits.push_back(g.reference);
    if (c.coldJunctionReference.name)
        t.pointEdits.push_back(c.coldJunctionReference);
    t.groups = {{QString(), {}, {"bbInputCal", QStringLiteral("Настроить")}}};
    Values(t, c);
    if (c.openingTypes.empty()) {
        const QStringList& prepared = c.setUpInputs.isEmpty() ? c.channels.inputs : c.setUpInputs;
        t.moments.opening = Preparation(prepared);
        t.saved = Changed(prepared, c.channels.inputs, !c.scales.empty(), c.keys.sensorStem);
    } else {
        // The model's own opening: what it switches is what it gives back,
        // with the types of the inputs the points switch.
        for (const auto& [input, type] : c.openingTypes) {
            const char* key = dlg::Numbered(c.keys.sensorStem, input);
            t.moments.opening.push_back(Put(key, type));
            t.saved.push_back(key);
        }
        // Names are made once each, so a name is its pointer.
        for (const char* key : InputKeys(c.keys.sensorStem, c.channels.inputs))
            if (std::ranges::find(t.saved, key) == t.saved.end())
                t.saved.push_back(key);
    }
    // No reference has a range of its own: each is held near its point
    // (ReferenceEdit). Any number is a step.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    t.bracket.dtr = false;
    if (c.channels.outputs.empty()) {
        t.trim.reset();
    } else {
        t.trim->onExit = ScaledEdit("edCLBUdelta", kStepOnExit);
        t.trim->stepRange = Range{-kInf, kInf};
    }
    // Every point and every store ends with fresh values, whatever became
    // of it; a store keeps its point chosen.
    t.moments.taken = {Wait(kAfterPointMs).runsAlways(), Perform(Verb::Refresh).runsAlways()};
    t.moments.stored = {Perform(Verb::Refresh).runsAlways()};
    t.moments.closing = dlg::WithFailure(ResetOnClose(), dlg::OnFailure::Ignore);
    return t;
}

namespace {

// A reference edit's text: its nominal value with its decimals in the
// locale's form.
Edit Reference(const char* name, double value, int decimals, const QString& unit)
{
    return {name, numtext::fixed(value, decimals), unit};
}

} // namespace

std::vector<RangeGain> CommonGains(const CommonRangeTypes& types)
{
    const QString mV = QStringLiteral("мВ");
    const QString mA = QStringLiteral("мА");
    const QString ohm = QStringLiteral("Ом");
    return {{QStringLiteral("50 мВ"), "lc50mV", types.mV50, Reference("edCLBU50mV", 50, 2, mV)},
            {QStringLiteral("1000 мВ"), "lc1V", types.mV1000, Reference("edCLBU1V", 1000, 0, mV)},
            {QStringLiteral("5 мА"), "lc5mAIn", types.mA5, Reference("edCLBU5ma", 5, 3, mA)},
            {QStringLiteral("20 мА"), "lc20mAIn", types.mA20, Reference("edCLBU20ma", 20, 3, mA)},
            {QStringLiteral("100 Ом"), "lc100Ohm", types.ohm100, Reference("edCLBU100Ohm", 100, 1, ohm)},
            {QStringLiteral("250 Ом"), "lc250Ohm", types.ohm250, Reference("edCLBU250Ohm", 250, 1, ohm)},
            {QStringLiteral("500 Ом"), "lc500Ohm", types.ohm500, Reference("edCLBU500Ohm", 500, 1, ohm)}};
}

std::vector<RangeGain> HighResistanceGains(const HighResistanceTypes& types)
{
    const QString ohm = QStringLiteral("Ом");
    return {{QStringLiteral("1200 Ом"), "lc1200Ohm", types.ohm1200, Reference("edCLBU1200Ohm", 1200, 1, ohm)},
            {QStringLiteral("2400 Ом"), "lc2400Ohm", types.ohm2400, Reference("edCLBU2400Ohm", 2400, 1, ohm)},
            {QStringLiteral("4800 Ом"), "lc4800Ohm", types.ohm4800, Reference("edCLBU4800Ohm", 4800, 1, ohm)}};
}

void SetCommonInputs(RangeCalibration& c, const CommonRangeTypes& types, int coldJunctionType)
{
    c.gains = CommonGains(types);
    c.coldJunctionType = coldJunctionType;
    c.coldJunctionReference = Reference("edCLBUCJC", 23, 1, QStringLiteral("°C"));
}

} // namespace calib
