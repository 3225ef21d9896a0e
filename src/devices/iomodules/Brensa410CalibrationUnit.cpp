// The calibration of a revision-17 Brensa-410: the zero of its five
// voltage and current ranges, each range's gain against a calibrator and
// the cold junction against a thermometer, on one input or on all eight
// against a reference input. The module keeps the inputs it calibrates in
// two registers of its own (a reference input, or a set of inputs), armed
// anew whenever the operator changes them and before every point; each
// command is the module's to refuse (CALE in SMSTS).

#include "devices/iomodules/Brensa410Unit.h"
#include "devices/iomodules/IoModulesDialogs.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "kits/ranges/CalibrationRanges.h"

using namespace calib;

namespace {

constexpr int kInputs = 8;
// An input settles this long after its type changed; the module takes a
// command this long after the reference, and gives its word on it this
// long after the command.
constexpr int kSettleMs = 4000;
constexpr int kCommandPauseMs = 2000;
// SMSTS: the module refused the last calibration command.
constexpr quint32 kCale = 0x20;
constexpr int kZero = 2;
constexpr int kGain = 3;
constexpr int kColdJunction = 4;
// The input types the points switch to (the page's list order): the five
// ranges, then the first thermocouple, which the cold junction is taken on.
constexpr int kType20mA = 4;
constexpr int kFirstThermocouple = 6;
constexpr int kPriorityHighest = 3;

const RangeKeys kKeys{"INPTYPE", "SMSTS", kCommandPauseMs, kCommandPauseMs, "CALIBRATION"};

// The module's own part of the dialog: it starts on the group of inputs,
// words the lamps' heading as its own dialog does, and arms the inputs
// anew in its two registers whenever the operator changes them.
class ChannelChoice final : public Addition {
public:
    int modeAtStart() const override { return 1; }
    QString lampsHeading() const override { return QStringLiteral("Настройка проведена"); }
    Steps channelChanged() const override { return {SelectInputs("EGRCALIBRATION", "ECHCALIBRATION")}; }
};

QString Jumpers(const QString& position)
{
    return QStringLiteral("Установите джамперы в положение %1\r\nИ нажмите кнопку OK.").arg(position);
}
const QString kVoltage = QStringLiteral("НАПРЯЖЕНИЕ");

// The inputs armed again as the operator left them, and no point chosen;
// a failure is shown and the point goes on.
Step Rearm() { return dlg::Sequence({SelectInputs("EGRCALIBRATION", "ECHCALIBRATION"), Perform(Verb::ClearChoice)}); }

// The chosen inputs switched to a range with its reference, then the
// command and the module's word on it.
Step Pass(int type, Text reference, int command)
{
    return dlg::Sequence({SetCalRange(kSettleMs, type, std::move(reference), std::nullopt, kKeys.sensorStem),
                          SendCalCommand(kCale, {}, command, kKeys)});
}

Point RangePoint(const QString& item, const char* led, const QString& jumpers, Steps steps, const char* edit = nullptr)
{
    Point p = SequencePoint(item, led, std::move(steps));
    auto& sequenced = std::get<Sequenced>(p.kind);
    sequenced.prompt = {Rearm().reporting(), Prompt(Jumpers(jumpers))};
    sequenced.reference.edit = edit;
    p.leds = Leds::PerInput;
    return p;
}

// Every range's zero, the 20 mA range's last. The zero counts as done only
// when all five were taken: a range left unadjusted must not light the
// row. A pass that fails is shown and the next still runs; each but the
// last arms the inputs again.
Point ZeroPoint()
{
    Steps passes;
    for (int type = 0; type < kType20mA; ++type)
        passes.push_back(dlg::Sequence({Pass(type, dlg::Literal(QStringLiteral("0")), kZero), Rearm().reporting()})
                             .reportingRunOn());
    passes.push_back(Pass(kType20mA, dlg::Literal(QStringLiteral("0")), kZero));
    return RangePoint(QStringLiteral("0"), "lc0V", kVoltage, std::move(passes));
}

Point GainPoint(const QString& item, const char* led, int type, const char* edit, const QString& jumpers = kVoltage)
{
    return RangePoint(item, led, jumpers, {Pass(type, dlg::EditText(edit), kGain)}, edit);
}

// The cold junction is armed by the guard and the chosen input's bit in
// either mode, never by the selection of the other points.
Point ColdJunctionPoint()
{
    Point p = SequencePoint(QStringLiteral("Колба"), "lcCJC",
                            {Put("EGRCALIBRATION", chosen::kBrensa410ColdJunctionGuard),
                             PutText("ECHCALIBRATION", ChannelBit()),
                             Pass(kFirstThermocouple, dlg::EditText("edCLBUCJC"), kColdJunction)});
    auto& sequenced = std::get<Sequenced>(p.kind);
    sequenced.prompt = {Prompt(Jumpers(kVoltage))};
    sequenced.reference = {.edit = "edCLBUCJC", .coldJunction = true};
    p.heading = QStringLiteral("Датчик ТХС:");
    return p;
}

Edit Reference(const char* name, double value, int decimals, const QString& unit)
{
    return {name, numtext::fixed(value, decimals), unit};
}

// Each input's measured value as "Входы" shows it, then its input signal.
void LivePanel(Table& t)
{
    dlg::InputValues in;
    in.count = kInputs;
    in.switchStem = "PRIOR";
    in.offCode = 0;
    in.offText = rsChannelOff;
    in.typeStem = "INPTYPE";
    in.flagKeys = {QStringLiteral("OVRDN"), QStringLiteral("UNRDN")};
    in.flags = TBrensa410Form::InputFlags();
    in.valueStem = "ANALOGINPUT";
    in.displayStem = "edInpValue";
    in.format = TBrensa410Form::ValueForm;
    t.inputs = in;
    for (int n = 1; n <= kInputs; ++n)
        t.displays.push_back({dlg::Numbered("edInpValue", n), QStringLiteral("Канал %1:").arg(n),
                              n == 1 ? QStringLiteral("Измеренное значение:") : QString()});
    for (int n = 1; n <= kInputs; ++n) {
        t.displays.push_back({dlg::Numbered("edPhValue", n), QStringLiteral("Канал %1:").arg(n),
                              n == 1 ? QStringLiteral("Входной сигнал:") : QString()});
        t.readings.push_back({dlg::Numbered("INPUTVALUE", n), dlg::Numbered("edPhValue", n), 3});
    }
    t.statusKey.clear();
}

} // namespace

QDialog* iomodules::MakeBrensa410Calibration(const dialogs::Context& page)
{
    Table t;
    t.formClass = QString::fromLatin1(kBrensa410.calibration);
    t.caption = QStringLiteral("Метрологическая настройка Brensa-410");
    Channels channels;
    for (int n = 1; n <= kInputs; ++n)
        channels.inputs << QString::number(n);
    t.channels = channels;
    const QString mV = QStringLiteral("мВ");
    t.points = {ZeroPoint(),
                GainPoint(QStringLiteral("50 мВ"), "lc50mV", 0, "edCLBU50mV"),
                GainPoint(QStringLiteral("150 мВ"), "lc150mV", 1, "edCLBU150mV"),
                GainPoint(QStringLiteral("500 мВ"), "lc500mV", 2, "edCLBU500mV"),
                GainPoint(QStringLiteral("1000 мВ"), "lc1V", 3, "edCLBU1V"),
                GainPoint(QStringLiteral("20 мА"), "lc20mAIn", kType20mA, "edCLBU20ma", QStringLiteral("ТОК")),
                ColdJunctionPoint()};
    t.pointEdits = {Reference("edCLBU50mV", 50, 2, mV),
                    Reference("edCLBU150mV", 150, 0, mV),
                    Reference("edCLBU500mV", 500, 0, mV),
                    Reference("edCLBU1V", 1000, 0, mV),
                    Reference("edCLBU20ma", 20, 3, QStringLiteral("мА")),
                    Reference("edCLBUCJC", 23, 1, QStringLiteral("°C"))};
    t.groups = {{QString(), {}, {"bbInputCal", QStringLiteral("Настроить")}}};
    LivePanel(t);
    t.trim.reset();
    t.bracket.dtr = false;
    t.entryExit = EntryExit::WritesNumber;
    // Filters off and every input polled first, so the values shown follow
    // the calibrator at once; what the points switch, the types, too. All
    // of it is read first and given back on closing.
    for (const char* stem : {"FILTER", "PRIOR", "INPTYPE"})
        for (int n = 1; n <= kInputs; ++n)
            t.saved.push_back(dlg::Numbered(stem, n));
    t.moments.opening = {Rearm().reporting()};
    for (int n = 1; n <= kInputs; ++n)
        t.moments.opening.push_back(Put(dlg::Numbered("FILTER", n), 0));
    for (int n = 1; n <= kInputs; ++n)
        t.moments.opening.push_back(Put(dlg::Numbered("PRIOR", n), kPriorityHighest));
    t.addition = std::make_shared<ChannelChoice>();
    // The module needs a moment after every point, also one that failed
    // or none, before its values mean anything.
    constexpr int kAfterPointMs = 1600;
    t.moments.taken = {Wait(kAfterPointMs).runsAlways(), Perform(Verb::Refresh).runsAlways()};
    t.moments.closing = dlg::WithFailure({Put("EGRCALIBRATION", 0), Put("ECHCALIBRATION", 0), Put("CALIBRATION", 0)},
                                         dlg::OnFailure::Ignore);
    return new TCalibrationDialog(page, std::move(t));
}
