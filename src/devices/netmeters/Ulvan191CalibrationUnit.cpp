#include "devices/netmeters/Ulvan191CalibrationUnit.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/registers/NumberText.h"
#include "devices/netmeters/NetMetersCalibrationCodes.h"
#include "devices/netmeters/NetMetersDialogs.h"

using namespace calib;
using namespace netmeters::cal;

namespace {

// AOUTSOURCE1: the RMS voltage and current of phase A, the reactive power
// of phase A (B and C follow it).
constexpr int kSourceVoltageA = 0;
constexpr int kSourceCurrentA = 3;
constexpr int kSourceReactiveA = 15;

constexpr const char* kPhases[] = {"A", "B", "C"};
constexpr const char* kPhaseLeds[] = {"lcPhaseA", "lcPhaseB", "lcPhaseC"};
constexpr int kPhaseCount = 3;

QByteArray PhaseKey(const char* stem, int phase) { return QByteArray(stem) + kPhases[phase]; }

// A measuring channel: its range registers' stem, enable code, the source
// of output 1 that shows phase A of it and the full scale of each range.
struct Channel {
    const char* rangeStem;
    std::uint32_t enable;
    int source;
    int fullScale[2];
    bool voltage;
};
const Channel kVoltage{"URANGE", kEnableVoltage, kSourceVoltageA, {100, 500}, true};
const Channel kCurrent{"IRANGE", kEnableCurrent, kSourceCurrentA, {1, 5}, false};

// The three phases' range registers set to one range.
Steps Ranges(const char* stem, int range)
{
    Steps s;
    for (int p = 0; p < kPhaseCount; ++p)
        s.push_back(Put(PhaseKey(stem, p).constData(), range));
    return s;
}

QString PromptText(const Channel& c, double value, bool approximate)
{
    const QString what = c.voltage ? QStringLiteral("калибровочное напряжение ") : QStringLiteral("калибровочный ток ");
    return QStringLiteral("Установите на все фазы ") + what + (approximate ? QStringLiteral("~") : QString())
           + numtext::fixed(value, 1) + (c.voltage ? QStringLiteral(" В") : QStringLiteral(" А"))
           + QStringLiteral("\r\nи нажмите OK");
}

// One pass over a range: the three phases' ranges and output 1 onto its
// full scale, then phase A, B and C each under its own code, each with the
// meter's word on it naming the phase and the range.
Steps Pass(const Channel& c, int range, int command)
{
    Steps s = Ranges(c.rangeStem, range);
    s.push_back(Put("AOUTSOURCE1", c.source));
    s.push_back(Put("AOUTHIGH1", c.fullScale[range]).then(kPassMs));
    for (int p = 0; p < kPhaseCount; ++p) {
        s.push_back(Enable(c.enable + std::uint32_t(p)));
        s.push_back(Command(command).then(kPassMs));
        s.push_back(FlagClear(kCale.saying(QStringLiteral("Настройка не проведена - ошибка CALE %1%2!")
                                               .arg(QLatin1String(kPhases[p]))
                                               .arg(c.fullScale[range]))));
    }
    return s;
}

// A zero taken in both ranges, the ranges left on the upper one; then
// output 1 back where closing wants it.
Point ZeroPoint(const QString& item, const char* led, const Channel& c, Steps closing)
{
    Steps take = Pass(c, 0, cmd::kZero);
    const Steps upper = Pass(c, 1, cmd::kZero);
    take.insert(take.end(), upper.begin(), upper.end());
    take.insert(take.end(), closing.begin(), closing.end());
    Steps choice = Ranges(c.rangeStem, 0);
    choice.push_back(Enable(c.enable));
    return PromptedPoint(item, led, std::move(choice), PromptText(c, 0, false), {}, std::move(take));
}

// A reference in one range, the meter told of it in CLBU on the choice.
Point ReferencePoint(const QString& item, const char* led, const Channel& c, int range, const char* edit, Range limits)
{
    Step reference = PutText("CLBU", EditText(edit));
    if (c.voltage && range == 1)
        reference = reference.then(k500VChoiceMs);
    Steps choice = Ranges(c.rangeStem, range);
    choice.push_back(Enable(c.enable));
    choice.push_back(reference);
    return PromptedPoint(item, led, std::move(choice), PromptText(c, c.fullScale[range], true), {edit, limits},
                         Pass(c, range, cmd::kReference));
}

// An output's point, the step the operator typed sent as a number.
Point TrimPoint(const QString& item, const char* led, std::uint32_t enable, bool twenty)
{
    return TrimmedPoint(item, led, {Enable(enable), PutText("CLBU", ScaledEdit("edCLBUdelta", 1))},
                        Trimmed{twenty ? cmd::k20mAUp : cmd::k4mAUp, twenty ? cmd::k20mADown : cmd::k4mADown,
                                Store(twenty ? cmd::k20mAStore : cmd::k4mAStore), 0});
}

// The phase shift of one phase, watched on its reactive power through output 1.
Point PhasePoint(int phase)
{
    Steps choice = Ranges("URANGE", 0);
    const Steps currents = Ranges("IRANGE", 0);
    choice.insert(choice.end(), currents.begin(), currents.end());
    choice.push_back(Put("AOUTSOURCE1", kSourceReactiveA + phase));
    choice.push_back(Put("AOUTHIGH1", kPhaseOutputHigh));
    choice.push_back(Enable(kEnablePhase + std::uint32_t(phase)));
    choice.push_back(PutText("CLBU", EditText("edCLBUPhase")));
    return TrimmedPoint(QStringLiteral("Фазовый сдвиг ") + QLatin1String(kPhases[phase]), kPhaseLeds[phase],
                        std::move(choice), Trimmed{kCmdPhaseUp, kCmdPhaseDown, Store(kCmdPhaseStore), 1});
}

Table MeterTable(bool twoOutputs)
{
    Table t;
    t.formClass = twoOutputs ? QString::fromLatin1(netmeters::kUlvan191.calibration)
                             : QString::fromLatin1(netmeters::kUlvan190.calibration);
    t.caption = QStringLiteral("Метрологическая настройка Ulvan-18");
    if (twoOutputs)
        t.points = {TrimPoint(QStringLiteral("4 мА канал 1"), "lc4ma1", kEnable4mA, false),
                    TrimPoint(QStringLiteral("20 мА канал 1"), "lc20mA1", kEnable20mA, true),
                    TrimPoint(QStringLiteral("4 мА канал 2"), "lc4ma2", kEnable4mA + 1, false),
                    TrimPoint(QStringLiteral("20 мА канал 2"), "lc20mA2", kEnable20mA + 1, true)};
    else
        t.points = {TrimPoint(QStringLiteral("4 мА"), "lc4ma", kEnable4mA, false),
                    TrimPoint(QStringLiteral("20 мА"), "lc20mA", kEnable20mA, true)};
    t.points.push_back(ZeroPoint(QStringLiteral("0 В"), "lc0V", kVoltage, {Put("AOUTHIGH1", kVoltage.fullScale[0])}));
    t.points.push_back(ReferencePoint(QStringLiteral("100 В"), "lc100V", kVoltage, 0, "edCLBU100V", {90, 110}));
    t.points.push_back(ReferencePoint(QStringLiteral("500 В"), "lc500V", kVoltage, 1, "edCLBU500V", {450, 550}));
    Steps currentClosing;
    if (twoOutputs)
        currentClosing.push_back(Put("AOUTSOURCE1", kSourceCurrentA));
    currentClosing.push_back(Put("AOUTHIGH1", kCurrent.fullScale[0]));
    t.points.push_back(ZeroPoint(QStringLiteral("0 А"), "lc0A", kCurrent, std::move(currentClosing)));
    t.points.push_back(ReferencePoint(QStringLiteral("1 А"), "lc1A", kCurrent, 0, "edCLBU1A", {0.9F, 1.1F}));
    t.points.push_back(ReferencePoint(QStringLiteral("5 А"), "lc5A", kCurrent, 1, "edCLBU5A", {4.5F, 5.5F}));
    for (int p = 0; p < kPhaseCount; ++p)
        t.points.push_back(PhasePoint(p));
    t.trim = StepTrim({"edCLBUdelta", QStringLiteral("1"), QString()});
    // The operator trims a phase until the reactive powers are right.
    t.addition = std::make_shared<PhaseTrim>(QStringList{
        QStringLiteral("REACTIVEPOWERA"), QStringLiteral("REACTIVEPOWERB"), QStringLiteral("REACTIVEPOWERC")});
    const QString volt = QStringLiteral("В");
    const QString ampere = QStringLiteral("А");
    t.groups = {{QStringLiteral("Измерительный канал:"),
                 {{"edCLBU100V", numtext::fixed(100, 1), volt},
                  {"edCLBU500V", numtext::fixed(500, 1), volt},
                  {"edCLBU1A", numtext::fixed(1, 3), ampere},
                  {"edCLBU5A", numtext::fixed(5, 3), ampere}},
                 {"bbInputCal", QStringLiteral("Настроить")}}};
    // What the refresh shows: the phases' voltages, currents and reactive
    // powers under their phases' heads, and the outputs' own values.
    t.displayColumns = {
        {"Label22", QStringLiteral("A")}, {"Label23", QStringLiteral("B")}, {"Label26", QStringLiteral("C")}};
    t.displays = {
        {"edURMSA", QStringLiteral("Напряжение, В:"), {}, {"edURMSB", "edURMSC"}},
        {"edIRMSA", QStringLiteral("Ток, А:"), {}, {"edIRMSB", "edIRMSC"}},
        {"edReactivePowerA", QStringLiteral("Реактивная мощность, вар:"), {}, {"edReactivePowerB", "edReactivePowerC"}},
        {"edAOut1", QStringLiteral("Расчетное значение выхода 1, мА:")},
        {"edAOut2", QStringLiteral("Расчетное значение выхода 2, мА:"), {}, {}, "lbAOut2"}};
    t.readings = {{"URMSA", "edURMSA", 1},
                  {"URMSB", "edURMSB", 1},
                  {"URMSC", "edURMSC", 1},
                  {"IRMSA", "edIRMSA", 3},
                  {"IRMSB", "edIRMSB", 3},
                  {"IRMSC", "edIRMSC", 3},
                  {"AOUTVALUE1", "edAOut1", 3},
                  {"AOUTVALUE2", "edAOut2", 3},
                  {"REACTIVEPOWERA", "edReactivePowerA", 1},
                  {"REACTIVEPOWERB", "edReactivePowerB", 1},
                  {"REACTIVEPOWERC", "edReactivePowerC", 1}};
    if (!twoOutputs) {
        // The second output's value is neither shown nor read.
        std::erase_if(t.displays, [](const Readout& r) { return QByteArray(r.name) == "edAOut2"; });
        std::erase_if(t.readings, [](const Live& l) { return QByteArray(l.display) == "edAOut2"; });
    }
    t.statusKey.clear();
    t.bracket.dtr = false;
    // Output 1's lower limit at 0 for the adjustment; the meter may refuse it.
    t.moments.opening = {Put("AOUTLOW1", 0).ignoring()};
    // The ranges and output 1 the points set go back as they were.
    t.saved = {"URANGEA", "URANGEB",     "URANGEC",  "IRANGEA",  "IRANGEB",
               "IRANGEC", "AOUTSOURCE1", "AOUTLOW1", "AOUTHIGH1"};
    return t;
}

} // namespace

QDialog* netmeters::MakeUlvan191Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page, MeterTable(true));
}

QDialog* netmeters::MakeUlvan190Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page, MeterTable(false));
}
