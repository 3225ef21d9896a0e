#include "devices/netmeters/NetMetersCalibration.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/registers/NumberText.h"
#include "devices/netmeters/NetMetersCalibrationCodes.h"
#include "devices/netmeters/NetMetersDialogs.h"

using namespace calib;
using namespace netmeters::cal;

namespace {

// AOUTSOURCE: the RMS voltage, the RMS current, the reactive power.
constexpr int kSourceVoltage = 0;
constexpr int kSourceCurrent = 1;
constexpr int kSourceReactive = 4;

// A measuring channel: its range register, enable code, the output source
// that shows it and the full scale of each range.
struct Channel {
    const char* rangeKey;
    std::uint32_t enable;
    int source;
    int fullScale[2];
    bool voltage;
};
const Channel kVoltage{"URANGE", kEnableVoltage, kSourceVoltage, {100, 500}, true};
const Channel kCurrent{"IRANGE", kEnableCurrent, kSourceCurrent, {1, 5}, false};

QString PromptText(const Channel& c, double value, bool approximate)
{
    const QString what = c.voltage ? QStringLiteral("калибровочное напряжение ") : QStringLiteral("калибровочный ток ");
    return QStringLiteral("Установите ") + what + (approximate ? QStringLiteral("~") : QString())
           + numtext::fixed(value, 1) + (c.voltage ? QStringLiteral(" В") : QStringLiteral(" А"))
           + QStringLiteral("\r\nи нажмите OK");
}

// One pass over a range: the range (and the output onto its full scale),
// the command under the channel's code, then the meter's word on it.
Steps Pass(const Channel& c, int range, int command, bool output)
{
    Steps s{Put(c.rangeKey, range)};
    if (output) {
        s.push_back(Put("AOUTSOURCE", c.source));
        s.push_back(Put("AOUTHIGH", c.fullScale[range]));
    }
    s.back() = s.back().then(kPassMs);
    s.push_back(Enable(c.enable));
    s.push_back(Command(command).then(kPassMs));
    s.push_back(FlagClear(kCale));
    return s;
}

// A zero taken in both ranges, the range left on the upper one; the output
// goes back onto the lower range's scale.
Point ZeroPoint(const QString& item, const char* led, const Channel& c, bool output)
{
    Steps take = Pass(c, 0, cmd::kZero, output);
    const Steps upper = Pass(c, 1, cmd::kZero, output);
    take.insert(take.end(), upper.begin(), upper.end());
    if (output) {
        take.push_back(Put("AOUTSOURCE", c.source));
        take.push_back(Put("AOUTHIGH", c.fullScale[0]));
    }
    return PromptedPoint(item, led, {Put(c.rangeKey, 0), Enable(c.enable)}, PromptText(c, 0, false), {},
                         std::move(take));
}

// A reference in one range, the meter told of it in CLBU on the choice.
Point ReferencePoint(const QString& item, const char* led, const Channel& c, int range, const char* edit, Range limits,
                     bool output)
{
    Step reference = PutText("CLBU", EditText(edit));
    if (output && c.voltage && range == 1)
        reference = reference.then(k500VChoiceMs);
    return PromptedPoint(item, led, {Put(c.rangeKey, range), Enable(c.enable), reference},
                         PromptText(c, c.fullScale[range], true), {edit, limits},
                         Pass(c, range, cmd::kReference, output));
}

Point TrimPoint(const QString& item, const char* led, std::uint32_t enable, int up, int down, int store)
{
    return TrimmedPoint(item, led, {Enable(enable), PutText("CLBU", ScaledEdit("edCLBUdelta", 1))},
                        Trimmed{up, down, Store(store), 0});
}

Point PhasePoint(bool output)
{
    Steps choice{Put("URANGE", 0), Put("IRANGE", 0)};
    if (output) {
        choice.push_back(Put("AOUTSOURCE", kSourceReactive));
        choice.push_back(Put("AOUTHIGH", kPhaseOutputHigh));
    }
    choice.push_back(Enable(kEnablePhase));
    choice.push_back(PutText("CLBU", EditText("edCLBUPhase")));
    return TrimmedPoint(QStringLiteral("Фазовый сдвиг"), "lcPhase", std::move(choice),
                        Trimmed{kCmdPhaseUp, kCmdPhaseDown, Store(kCmdPhaseStore), 1});
}

Table MeterTable(bool output)
{
    Table t;
    t.formClass = output ? QString::fromLatin1(netmeters::kUlvan181.calibration)
                         : QString::fromLatin1(netmeters::kUlvan180.calibration);
    t.caption = QStringLiteral("Метрологическая настройка Ulvan-18");
    if (output)
        t.points = {
            TrimPoint(QStringLiteral("4 мА"), "lc4ma", kEnable4mA, cmd::k4mAUp, cmd::k4mADown, cmd::k4mAStore),
            TrimPoint(QStringLiteral("20 мА"), "lc20mA", kEnable20mA, cmd::k20mAUp, cmd::k20mADown, cmd::k20mAStore)};
    t.points.push_back(ZeroPoint(QStringLiteral("0 В"), "lc0V", kVoltage, output));
    t.points.push_back(ReferencePoint(QStringLiteral("100 В"), "lc100V", kVoltage, 0, "edCLBU100V", {90, 110}, output));
    t.points.push_back(
        ReferencePoint(QStringLiteral("500 В"), "lc500V", kVoltage, 1, "edCLBU500V", {450, 550}, output));
    t.points.push_back(ZeroPoint(QStringLiteral("0 А"), "lc0A", kCurrent, output));
    t.points.push_back(ReferencePoint(QStringLiteral("1 А"), "lc1A", kCurrent, 0, "edCLBU1A", {0.9F, 1.1F}, output));
    t.points.push_back(ReferencePoint(QStringLiteral("5 А"), "lc5A", kCurrent, 1, "edCLBU5A", {4.5F, 5.5F}, output));
    t.points.push_back(PhasePoint(output));
    if (output)
        t.trim = StepTrim({"edCLBUdelta", QStringLiteral("1"), QString()});
    else
        t.trim.reset();
    // The operator trims the phase until the reactive power is right.
    t.addition = std::make_shared<PhaseTrim>(QStringList{QStringLiteral("REACTIVEPOWER")});
    const QString volt = QStringLiteral("В");
    const QString ampere = QStringLiteral("А");
    t.groups = {{QStringLiteral("Измерительный канал:"),
                 {{"edCLBU100V", numtext::fixed(100, 1), volt},
                  {"edCLBU500V", numtext::fixed(500, 1), volt},
                  {"edCLBU1A", numtext::fixed(1, 3), ampere},
                  {"edCLBU5A", numtext::fixed(5, 3), ampere}},
                 {"bbInputCal", QStringLiteral("Настроить")}}};
    t.displays = {{"edURMS", QStringLiteral("Напряжение, В:")},
                  {"edIRMS", QStringLiteral("Ток, А:")},
                  {"edReactivePower", QStringLiteral("Реактивная мощность, вар:")}};
    t.readings = {{"URMS", "edURMS", 1}, {"IRMS", "edIRMS", 3}};
    if (output) {
        t.displays.push_back({"edAOut", QStringLiteral("Расчетное значение выхода, мА:")});
        t.readings.push_back({"AOUTVALUE", "edAOut", 3});
    }
    t.readings.push_back({"REACTIVEPOWER", "edReactivePower", 1});
    t.statusKey.clear();
    t.bracket.dtr = false;
    // The output's lower limit at 0 for its trim; the meter may refuse it.
    if (output)
        t.moments.opening = {Put("AOUTLOW", 0).ignoring()};
    // The ranges and the output the points set go back as they were.
    t.saved = {"URANGE", "IRANGE"};
    if (output)
        t.saved.insert(t.saved.end(), {"AOUTSOURCE", "AOUTLOW", "AOUTHIGH"});
    return t;
}

} // namespace

QDialog* netmeters::MakeUlvan181Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page, MeterTable(true));
}

QDialog* netmeters::MakeUlvan180Calibration(const dialogs::Context& page)
{
    return new TCalibrationDialog(page, MeterTable(false));
}
