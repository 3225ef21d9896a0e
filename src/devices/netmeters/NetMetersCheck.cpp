/*
 * Builds the tables from which TCheckDialog runs the checks of two single-phase and two
 * three-phase meters. MeterTable and ThreePhaseTable each put together lists to choose from,
 * values to show, a transformer box, an exit button and a forced set-up. On a meter with an output
 * a choice first writes its value; Recalc then reads the ranges and the source back, has FullScale
 * work out the scale and writes it to the upper limits. Three-phase sources pass through
 * PhaseQuantity on the way, so both families share Recalc and FullScale.
 */
#include "devices/netmeters/NetMetersCheck.h"

#include "core/dialogs/CheckDialog.h"
#include "core/registers/NumberText.h"
#include "kits/checkparts/CheckParts.h"

#include <array>

using namespace check;

namespace {

// AOUTSOURCE: the RMS voltage, the RMS current, the active power.
constexpr qint64 kSourceVoltage = 0;
constexpr qint64 kSourceCurrent = 1;
constexpr qint64 kSourceActive = 3;
// The source list's third item writes the active power.
constexpr int kActiveItem = 2;

// AOUTFUNC: the source translated directly between the output's limits.
const QString kDirectTranslation = QStringLiteral("3");
// DEVICEFUNC: the output's alarm value on a watchdog time-out (bit 3) and
// the measuring transformers (bit 4); OUTPARAMS: averaged sources (bit 3).
constexpr quint32 kWatchdogAlarm = 0x08;
constexpr int kTransformersBit = 4;
constexpr quint32 kTransformers = 1U << kTransformersBit;
constexpr quint32 kAveragedSources = 0x08;

// The output's upper limits written again from the meter's ranges and
// source (reads: the voltage range, the current range, the source, each
// once); nothing when one of them cannot be read. quantity turns the
// source into the single-phase meter's code of its quantity.
Step Recalc(std::array<const char*, 3> reads, const std::vector<const char*>& highs, qint64 (*quantity)(qint64))
{
    // The step runs later than this call, so the keys are captured by value; the pointers stay
    // good because the callers pass string literals.
    return Act([reads, highs, quantity](dlg::Host& host) {
        std::array<qint64, 3> values = {};
        bool known = true;
        for (std::size_t i = 0; i < reads.size(); ++i) {
            QString text;
            host.Read(QString::fromLatin1(reads[i]), text);
            // The parse stands left of && so that it runs even after an earlier failure. One
            // unreadable value keeps known false to the end, and no limit is written from a
            // half-read set.
            known = numtext::tryInt64(text, values[i]) && known;
        }
        if (!known)
            return QString();
        // The values lie in the order of the keys: voltage range, current range, source. With 1, 0
        // and source 0 the scale is 500; with source 1 it is 1, the end of the lower current
        // range.
        const QString scale = QString::number(netmeters::FullScale(quantity(values[2]), values[0], values[1]));
        for (const char* key : highs)
            host.Write(QString::fromLatin1(key), scale);
        return QString();
    });
}

qint64 SameQuantity(qint64 source) { return source; }

Step Recalc() { return Recalc({"URANGE", "IRANGE", "AOUTSOURCE"}, {"AOUTHIGH"}, SameQuantity); }

// A range list: its item is the register's value, a choice writes it and,
// on a meter with an output, fits the output's scale to it.
Choice RangeList(const char* name, const QString& label, QStringList items, const char* key, bool output)
{
    Choice c;
    c.name = name;
    c.label = label;
    c.items = std::move(items);
    c.key = key;
    // The range is written before Recalc, which reads it back; the other way round the scale would
    // be that of the old range. Item 1 of the voltage list with source 0 writes URANGE 1, then
    // AOUTHIGH 500.
    c.chosen = [key, output](int index) {
        Steps s{PutText(key, dlg::Number(index))};
        if (output)
            s.push_back(Recalc());
        return s;
    };
    return c;
}

Choice SourceList()
{
    Choice c;
    c.name = "cbAOutSource";
    c.label = QStringLiteral("Источник сигнала:");
    c.items = {QStringLiteral("Действующее значение напряжения"), QStringLiteral("Действующее значение тока"),
               QStringLiteral("Активная мощность")};
    c.key = "AOUTSOURCE";
    // A source the list does not offer, such as 2 or 4, gives -1 rather than a wrong item; 3
    // becomes item 2.
    c.toIndex = [](qint64 value) -> int {
        if (value == kSourceVoltage || value == kSourceCurrent)
            return int(value);
        return value == kSourceActive ? kActiveItem : -1;
    };
    c.chosen = [](int index) {
        // The reverse of toIndex: item 2 writes 3, items 0 and 1 write themselves. A new source
        // can change the scale with the ranges untouched, say from 100 for the voltage to 1 for
        // the current, so the recalculation follows here too.
        return Steps{PutText("AOUTSOURCE", dlg::Number(index == kActiveItem ? kSourceActive : index)), Recalc()};
    };
    return c;
}

Display Measured(const QString& label, const char* key, const char* display, int decimals)
{
    return {label, {key, display, decimals}};
}

// Without an output there is no source list, no limits, no calculated output value and no AOUT
// register in the set-up, and the range lists write their range alone. OUTPARAMS is in the set-up
// either way.
Table MeterTable(const TprModel& model, bool output)
{
    Table t;
    t.caption = CheckCaption(model);
    Lists lists;
    Values values;
    values.statusKey.clear();
    lists.own = {RangeList("cbURange", QStringLiteral("Диапазон измерения напряжения:"),
                           {QStringLiteral("Напряжение 0 … 100 В"), QStringLiteral("Напряжение 0 … 500 В")}, "URANGE",
                           output),
                 RangeList("cbIRange", QStringLiteral("Диапазон измерения тока:"),
                           {QStringLiteral("Ток 0 … 1 A"), QStringLiteral("Ток 0 … 5 А")}, "IRANGE", output)};
    if (output) {
        lists.own.push_back(SourceList());
        Display low = Measured(QStringLiteral("Нижняя граница преобразования:"), "AOUTLOW", "edAOutLow", 3);
        Display high = Measured(QStringLiteral("Верхняя граница преобразования:"), "AOUTHIGH", "edAOutHigh", 3);
        low.live.focus = page::Focus::Frozen;
        high.live.focus = page::Focus::Frozen;
        values.inputs = {low, high};
    }
    const BitShow transformers{"chbTrans",
                               QStringLiteral("Используются измерительные трансформаторы тока и напряжения:"),
                               "DEVICEFUNC", kTransformersBit};
    const std::vector<Display> measured = {
        Measured(QStringLiteral("Частота, Гц:"), "FREQ", "edFreq", 2),
        Measured(QStringLiteral("Напряжение, В:"), "URMS", "edURMS", 1),
        Measured(QStringLiteral("Ток, А:"), "IRMS", "edIRMS", 3),
        Measured(QStringLiteral("Полная мощность, В*А:"), "FULLPOWER", "edFullPower", 1),
        Measured(QStringLiteral("Активная мощность, Вт:"), "ACTIVEPOWER", "edActivePower", 1),
        Measured(QStringLiteral("Реактивная мощность, вар:"), "REACTIVEPOWER", "edReactivePower", 1),
        Measured(QStringLiteral("Коэффициент мощности:"), "COSPHI", "edCosPhi", 3),
        Measured(QStringLiteral("Угол фазового сдвига, °:"), "PHI", "edPhi", 0)};
    values.inputs.insert(values.inputs.end(), measured.begin(), measured.end());
    if (output)
        values.inputs.push_back(
            Measured(QStringLiteral("Расчетное значение токового выхода, мА:"), "AOUTVALUE", "edAOut", 3));
    values.groupLabels = false;
    // The lists and the box before the values.
    t.panels = {lists, transformers, values,
                Buttons{{Button{"bbSetDefaultValues", QStringLiteral("Выход"), {}, true}}, true}};
    // The forced values fit each other: voltage range 0 with source 0 gives 100 in FullScale, the
    // same as the AOUTHIGH set below. Change one of them and the others must follow. The mask here
    // is 0x08 | 0x10 = 0x18.
    std::vector<SetUpValue> setUp = {ClearedBits("DEVICEFUNC", kWatchdogAlarm | kTransformers)};
    if (output)
        setUp.push_back(SetTo("AOUTFUNC", kDirectTranslation));
    setUp.push_back(SetTo("URANGE", QStringLiteral("0")));
    setUp.push_back(SetTo("IRANGE", QStringLiteral("0")));
    if (output) {
        setUp.push_back(SetTo("AOUTSOURCE", QString::number(kSourceVoltage)));
        setUp.push_back(SetTo("AOUTLOW", QStringLiteral("0")));
        setUp.push_back(SetTo("AOUTHIGH", QStringLiteral("100")));
    }
    setUp.push_back(ClearedBits("OUTPARAMS", kAveragedSources));
    t.panels.push_back(ForcedSetUp(std::move(setUp)));
    return t;
}

// The three-phase meters: AOUTSOURCE1 and AOUTSOURCE2 name the phase
// voltages 0 to 2, the phase currents 3 to 5 and the active powers of the
// phases 12 to 14; the list offers those in that order.
constexpr int kPhaseCurrents = 3;
constexpr qint64 kPhasePowers = 12;
constexpr int kPhaseCount = 3;
// The list index of the first power, 3 + 3 = 6. Below it index and source code are equal; from it
// on they differ by 6.
constexpr int kPowerItems = kPhaseCurrents + kPhaseCount;
// DEVICEFUNC: the watchdog's alarm value (bit 3) and the transformers of
// phases A, B and C (bits 4 to 6).
constexpr quint32 kPhaseTransformers = 0x70;
// AOUTALARMMASK: only the phase-sequence error (bit 14) raises the alarm.
constexpr quint32 kPhaseSequenceAlarm = 1U << 14;

// Folds the phase away: 0 to 2 become 0, 3 to 5 become 1 and 12 to 14 become 3, so 13, the active
// power of phase B, is scaled like phase A's. The remaining codes give -1, for which FullScale
// falls back to 500.
qint64 PhaseQuantity(qint64 source)
{
    if (source >= 0 && source < kPhaseCurrents)
        return kSourceVoltage;
    if (source >= kPhaseCurrents && source < kPowerItems)
        return kSourceCurrent;
    if (source >= kPhasePowers && source < kPhasePowers + kPhaseCount)
        return kSourceActive;
    return -1;
}

// The keys of a stem for each output of the meter: "AOUTHIGH1", "AOUTHIGH2".
std::vector<const char*> PerOutput(int outputs, const char* first, const char* second)
{
    return outputs > 1 ? std::vector<const char*>{first, second} : std::vector<const char*>{first};
}

// Phase A's ranges and the first output's source stand for the rest, because the set-up and the
// lists give all phases and both outputs the same values. With both ranges at 1 and source 12 the
// quantity is 3 and each upper limit becomes 2500.
Step PhaseRecalc(int outputs)
{
    return Recalc({"URANGEA", "IRANGEA", "AOUTSOURCE1"}, PerOutput(outputs, "AOUTHIGH1", "AOUTHIGH2"), PhaseQuantity);
}

// A range list shows phase A and writes the three phases, in order.
Choice PhaseRangeList(const char* name, const QString& label, QStringList items, std::array<const char*, 3> keys,
                      int outputs)
{
    Choice c;
    c.name = name;
    c.label = label;
    c.items = std::move(items);
    c.key = keys[0];
    c.chosen = [keys, outputs](int index) {
        Steps s;
        for (const char* key : keys)
            s.push_back(PutText(key, dlg::Number(index)));
        // One recalculation after the last write is enough: it reads phase A alone, and by then
        // the phases agree.
        s.push_back(PhaseRecalc(outputs));
        return s;
    };
    return c;
}

Choice PhaseSourceList(int outputs)
{
    Choice c;
    c.name = "cbAOutSource";
    c.label = QStringLiteral("Источник сигнала:");
    c.items = {QStringLiteral("Действующее значение напряжения Ua"),
               QStringLiteral("Действующее значение напряжения Ub"),
               QStringLiteral("Действующее значение напряжения Uc"),
               QStringLiteral("Действующее значение тока Ia"),
               QStringLiteral("Действующее значение тока Ib"),
               QStringLiteral("Действующее значение тока Ic"),
               QStringLiteral("Активная мощность Pa"),
               QStringLiteral("Активная мощность Pb"),
               QStringLiteral("Активная мощность Pc")};
    c.key = "AOUTSOURCE1";
    c.toIndex = [](qint64 value) -> int {
        if (value >= 0 && value < kPowerItems)
            return int(value);
        // The powers close up behind the currents: source 13 is 13 - 12 + 6 = item 7, and the
        // choice below shifts it back, 7 - 6 + 12 = 13. Sources 6 to 11 have no item.
        if (value >= kPhasePowers && value < kPhasePowers + kPhaseCount)
            return int(value - kPhasePowers + kPowerItems);
        return -1;
    };
    c.chosen = [outputs](int index) {
        const qint64 source = index < kPowerItems ? index : index - kPowerItems + kPhasePowers;
        Steps s;
        for (const char* key : PerOutput(outputs, "AOUTSOURCE1", "AOUTSOURCE2"))
            s.push_back(PutText(key, dlg::Number(source)));
        s.push_back(PhaseRecalc(outputs));
        return s;
    };
    return c;
}

// The values shown a column per phase, in the order the tick reads them.
struct PhaseRow {
    const char* label;
    // Keys and displays run side by side, phase A first: the value of keys[1] is shown in
    // displays[1].
    std::array<const char*, kPhaseCount> keys;
    std::array<const char*, kPhaseCount> displays;
    int decimals;
};
constexpr PhaseRow kPhaseRows[] = {
    {"Напряжение, В:", {"URMSA", "URMSB", "URMSC"}, {"edURMSA", "edURMSB", "edURMSC"}, 1},
    {"Ток, А:", {"IRMSA", "IRMSB", "IRMSC"}, {"edIRMSA", "edIRMSB", "edIRMSC"}, 3},
    {"Полная мощность, В*А:",
     {"FULLPOWERA", "FULLPOWERB", "FULLPOWERC"},
     {"edFullPowerA", "edFullPowerB", "edFullPowerC"},
     1},
    {"Активная мощность, Вт:",
     {"ACTIVEPOWERA", "ACTIVEPOWERB", "ACTIVEPOWERC"},
     {"edActivePowerA", "edActivePowerB", "edActivePowerC"},
     1},
    {"Реактивная мощность, вар:",
     {"REACTIVEPOWERA", "REACTIVEPOWERB", "REACTIVEPOWERC"},
     {"edReactivePowerA", "edReactivePowerB", "edReactivePowerC"},
     1},
    {"Коэффициент мощности:", {"COSPHIA", "COSPHIB", "COSPHIC"}, {"edCosPhiA", "edCosPhiB", "edCosPhiC"}, 3},
    {"Угол фазового сдвига, °:", {"PHIA", "PHIB", "PHIC"}, {"edPhiA", "edPhiB", "edPhiC"}, 0},
};

Display PerPhase(const PhaseRow& row)
{
    Display d = Measured(QString::fromUtf8(row.label), row.keys[0], row.displays[0], row.decimals);
    // Starts at 1 because phase A is already the display's own value. Each copy of it keeps the
    // decimals and changes only the key and the field, so the three columns are formatted alike.
    for (std::size_t phase = 1; phase < row.keys.size(); ++phase) {
        Live live = d.live;
        live.key = row.keys[phase];
        live.display = row.displays[phase];
        d.beside.push_back(live);
    }
    return d;
}

Table ThreePhaseTable(const TprModel& model, int outputs)
{
    Table t;
    t.caption = CheckCaption(model);
    Lists lists;
    Values values;
    values.statusKey.clear();
    lists.own = {PhaseRangeList("cbURange", QStringLiteral("Диапазон измерения напряжения:"),
                                {QStringLiteral("Напряжение 0 … 100 В"), QStringLiteral("Напряжение 0 … 500 В")},
                                {"URANGEA", "URANGEB", "URANGEC"}, outputs),
                 PhaseRangeList("cbIRange", QStringLiteral("Диапазон измерения тока:"),
                                {QStringLiteral("Ток 0 … 1 A"), QStringLiteral("Ток 0 … 5 А")},
                                {"IRANGEA", "IRANGEB", "IRANGEC"}, outputs),
                 PhaseSourceList(outputs)};
    // The box follows bit 4, phase A's, as the range lists follow phase A; the set-up below clears
    // the bits of all three phases.
    const BitShow transformers{"chbTrans",
                               QStringLiteral("Используются измерительные трансформаторы тока и напряжения:"),
                               "DEVICEFUNC", kTransformersBit};
    Display low = Measured(QStringLiteral("Нижняя граница преобразования:"), "AOUTLOW1", "edAOutLow", 3);
    Display high = Measured(QStringLiteral("Верхняя граница преобразования:"), "AOUTHIGH1", "edAOutHigh", 3);
    low.live.focus = page::Focus::Frozen;
    high.live.focus = page::Focus::Frozen;
    values.inputs = {low, high, Measured(QStringLiteral("Частота, Гц:"), "FREQ", "edFreq", 2)};
    values.groupLabels = false;
    // The phases under the heads of their columns.
    Values phases = values;
    // The copy is made for the group's settings, statusKey and groupLabels, so those must be set
    // before it; the inputs it brought along are dropped.
    phases.inputs.clear();
    for (const PhaseRow& row : kPhaseRows)
        phases.inputs.push_back(PerPhase(row));
    phases.inputs.push_back(
        Measured(QStringLiteral("Расчетное значение токового выхода 1, мА:"), "AOUTVALUE1", "edAOut1", 3));
    if (outputs > 1)
        phases.inputs.push_back(
            Measured(QStringLiteral("Расчетное значение токового выхода 2, мА:"), "AOUTVALUE2", "edAOut2", 3));
    // The lists and the box before the values.
    t.panels = {lists,  transformers,
                values, ColumnHeads({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}),
                phases, Buttons{{Button{"bbSetDefaultValues", QStringLiteral("Выход"), {}, true}}, true}};
    std::vector<SetUpValue> setUp = {ClearedBits("DEVICEFUNC", kWatchdogAlarm | kPhaseTransformers)};
    // Adds an entry for each output the meter has. The value argument is a function from a key to
    // its entry, so setTo's result and the OUTPARAMS lambda both fit. With one output the second
    // key is ignored.
    const auto each = [&](const char* first, const char* second, const auto& value) {
        for (const char* key : PerOutput(outputs, first, second))
            setUp.push_back(value(key));
    };
    const auto setTo = [](const QString& text) { return [text](const char* key) { return SetTo(key, text); }; };
    each("AOUTFUNC1", "AOUTFUNC2", setTo(kDirectTranslation));
    for (const char* key : {"URANGEA", "URANGEB", "URANGEC", "IRANGEA", "IRANGEB", "IRANGEC"})
        setUp.push_back(SetTo(key, QStringLiteral("0")));
    each("AOUTSOURCE1", "AOUTSOURCE2", setTo(QString::number(kSourceVoltage)));
    each("AOUTLOW1", "AOUTLOW2", setTo(QStringLiteral("0")));
    // PhaseRecalc would give the same 100 for the ranges and sources set above: source 0 is a
    // voltage, and its range 0 ends at 100.
    each("AOUTHIGH1", "AOUTHIGH2", setTo(QStringLiteral("100")));
    each("OUTPARAMS1", "OUTPARAMS2", [](const char* key) { return ClearedBits(key, kAveragedSources); });
    // The mask is set as a whole, 1 << 14 = 16384 in decimal text, not bit by bit as with
    // ClearedBits.
    each("AOUTALARMMASK1", "AOUTALARMMASK2", setTo(QString::number(kPhaseSequenceAlarm)));
    setUp.push_back(SetTo("MEASURECIRCUIT", QStringLiteral("0")));
    t.panels.push_back(ForcedSetUp(std::move(setUp)));
    return t;
}

} // namespace

// The source is a single-phase code, so three-phase sources are converted first. The ranges are
// list indexes, not volts or amperes: 0 is the lower one, and for a voltage or a current source
// any other value counts as the upper.
int netmeters::FullScale(qint64 source, qint64 voltageRange, qint64 currentRange)
{
    constexpr int kOther = 500;
    if (source == kSourceVoltage)
        return voltageRange == 0 ? 100 : 500;
    if (source == kSourceCurrent)
        return currentRange == 0 ? 1 : 5;
    if (source == kSourceActive) {
        // The product of the range ends: 100 V × 1 A, 500 V × 5 A.
        if (voltageRange == 0 && currentRange == 0)
            return 100;
        if (voltageRange == 1 && currentRange == 1)
            return 2500;
    }
    // Active power on mixed ranges comes here, and 500 is its product too: 100 V × 5 A or 500 V ×
    // 1 A. Unknown sources, among them the -1 of PhaseQuantity, get the same figure.
    return kOther;
}

QDialog* netmeters::MakeUlvan181Check(const dialogs::Context& page)
{
    return new TCheckDialog(page, MeterTable(page.node, true));
}

QDialog* netmeters::MakeUlvan180Check(const dialogs::Context& page)
{
    return new TCheckDialog(page, MeterTable(page.node, false));
}

QDialog* netmeters::MakeUlvan191Check(const dialogs::Context& page)
{
    return new TCheckDialog(page, ThreePhaseTable(page.node, 2));
}

QDialog* netmeters::MakeUlvan190Check(const dialogs::Context& page)
{
    // With one output the second register of each pair stays out of the lists, the values and the
    // set-up.
    return new TCheckDialog(page, ThreePhaseTable(page.node, 1));
}
