#include "devices/netmeters/NetMetersCheck.h"

#include "core/registers/NumberText.h"
#include "core/ui/CheckDialog.h"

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

// The output's upper limit written again from the meter's ranges and
// source; nothing when one of them cannot be read.
Step Recalc()
{
    return Act([](dlg::Host& host) {
        QString texts[3];
        const char* keys[] = {"URANGE", "IRANGE", "AOUTSOURCE"};
        for (int i = 0; i < 3; ++i)
            host.Read(QString::fromLatin1(keys[i]), texts[i]);
        qint64 u = 0;
        qint64 c = 0;
        qint64 s = 0;
        if (!numtext::tryInt64(texts[0], u) || !numtext::tryInt64(texts[1], c) || !numtext::tryInt64(texts[2], s))
            return QString();
        host.Write(QStringLiteral("AOUTHIGH"), QString::number(netmeters::FullScale(s, u, c)));
        return QString();
    });
}

// A range list: its item is the register's value, a choice writes it and,
// on a meter with an output, fits the output's scale to it.
Choice RangeList(const char* name, const QString& label, QStringList items, const char* key, bool output)
{
    Choice c;
    c.name = name;
    c.label = label;
    c.items = std::move(items);
    c.key = key;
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
    c.toIndex = [](qint64 value) -> int {
        if (value == kSourceVoltage || value == kSourceCurrent)
            return int(value);
        return value == kSourceActive ? kActiveItem : -1;
    };
    c.chosen = [](int index) {
        return Steps{PutText("AOUTSOURCE", dlg::Number(index == kActiveItem ? kSourceActive : index)), Recalc()};
    };
    return c;
}

Display Measured(const QString& label, const char* key, const char* display, int decimals)
{
    return {label, {key, display, decimals}};
}

Table MeterTable(bool output)
{
    Table t;
    t.caption = QStringLiteral("Поверка Ulvan-18");
    t.statusKey.clear();
    t.lists = {RangeList("cbURange", QStringLiteral("Диапазон измерения напряжения:"),
                         {QStringLiteral("Напряжение 0 … 100 В"), QStringLiteral("Напряжение 0 … 500 В")}, "URANGE",
                         output),
               RangeList("cbIRange", QStringLiteral("Диапазон измерения тока:"),
                         {QStringLiteral("Ток 0 … 1 A"), QStringLiteral("Ток 0 … 5 А")}, "IRANGE", output)};
    t.readOrder = {QStringLiteral("URANGE"), QStringLiteral("IRANGE")};
    if (output) {
        t.lists.push_back(SourceList());
        t.readOrder << QStringLiteral("AOUTSOURCE");
        Display low = Measured(QStringLiteral("Нижняя граница преобразования:"), "AOUTLOW", "edAOutLow", 3);
        Display high = Measured(QStringLiteral("Верхняя граница преобразования:"), "AOUTHIGH", "edAOutHigh", 3);
        low.live.keptWhileFocused = true;
        high.live.keptWhileFocused = true;
        t.inputs = {low, high};
    }
    t.readOrder << QStringLiteral("DEVICEFUNC");
    t.bitBox = BitShow{"chbTrans", QStringLiteral("Используются измерительные трансформаторы тока и напряжения:"),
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
    t.inputs.insert(t.inputs.end(), measured.begin(), measured.end());
    if (output)
        t.inputs.push_back(
            Measured(QStringLiteral("Расчетное значение токового выхода, мА:"), "AOUTVALUE", "edAOut", 3));
    t.layout.groupLabels = false;
    t.layout.wideButtons = true;
    t.buttons = {Button{"bbSetDefaultValues", QStringLiteral("Выход"), {}, true}};
    t.setUp = {ClearedBits("DEVICEFUNC", kWatchdogAlarm | kTransformers)};
    if (output)
        t.setUp.push_back(SetTo("AOUTFUNC", kDirectTranslation));
    t.setUp.push_back(SetTo("URANGE", QStringLiteral("0")));
    t.setUp.push_back(SetTo("IRANGE", QStringLiteral("0")));
    if (output) {
        t.setUp.push_back(SetTo("AOUTSOURCE", QString::number(kSourceVoltage)));
        t.setUp.push_back(SetTo("AOUTLOW", QStringLiteral("0")));
        t.setUp.push_back(SetTo("AOUTHIGH", QStringLiteral("100")));
    }
    t.setUp.push_back(ClearedBits("OUTPARAMS", kAveragedSources));
    return t;
}

} // namespace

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
    return kOther;
}

QDialog* netmeters::MakeUlvan181Check(const dialogs::Context& page) { return new TCheckDialog(page, MeterTable(true)); }

QDialog* netmeters::MakeUlvan180Check(const dialogs::Context& page)
{
    return new TCheckDialog(page, MeterTable(false));
}
