#include "devices/brensa/BrensaCalibration.h"

#include "core/nodes/prModel.h"
#include "core/platform/Platform.h"
#include "core/registers/NumberText.h"
#include "core/ui/CalibrationDialog.h"
#include "devices/brensa/Brensa400Unit.h"
#include "devices/brensa/BrensaParts.h"

#include <limits>
#include <string_view>

using namespace brensa;
using namespace calib;

namespace {

// The models' output points as the dialog lists them.
enum class Outputs { All, FirstAndThird, None };

// The input stage settles this long after its sensor type changes.
constexpr int kSettleMs = 8000;
// The module needs this long after a point before its values mean anything.
constexpr int kAfterPointMs = 1600;
// CALE: the module refused the point.
constexpr quint32 kCale = 0x10000;

constexpr int kCmdZero = 2;
constexpr int kCmdGain = 3;
constexpr int kCmdColdJunction = 4;
constexpr int kCmd4mAUp = 5;
constexpr int kCmd4mADown = 6;
constexpr int kCmd20mAUp = 7;
constexpr int kCmd20mADown = 8;
constexpr int kCmd4mAStore = 9;
constexpr int kCmd20mAStore = 10;

// Sensor types the points switch the input to.
constexpr int kType50mV = 1;
constexpr int kType1000mV = 2;
constexpr int kType5mA = 3;
constexpr int kType20mA = 4;
constexpr int kType100Ohm = 6;
constexpr int kType250Ohm = 7;
constexpr int kType500Ohm = 8;
constexpr int kTypeThermocoupleK = 9;

// Mode words: bit 4 an input point, bit 3 all inputs at once, bit 7 the
// cold junction; the low bits the input's index.
constexpr int kInputMode = 16;
constexpr int kGroupBit = 8;
constexpr int kColdJunctionMode = 128;

// Mode words of the output points: bit 5 the 4 mA point, bit 6 the 20 mA
// point; the low bits the output's index.
constexpr int k4mAMode = 32;
constexpr int k20mAMode = 64;
// The step edit holds microamperes; the module takes the step in other
// units, and it is scaled differently when a point is chosen and when the
// edit is left. Both factors are the module's as it has always been driven.
constexpr double kStepOnChoice = 5.0;
constexpr double kStepOnExit = 2.5;

const QString kEnableKey = QStringLiteral("CALIBRATIONENABLE");

// Time an input needs after a change of its sensor type; set once the
// opening preparation has gone through, 0 until then.
constexpr dlg::Value<int> SettleDelay{"SettleDelay", 0};

// The chosen input switched to sensor type, settled, and given the reference.
Step SetupInput(int type, Text reference)
{
    return Act([type, reference = std::move(reference)](dlg::Host& d) {
        const QString channel = ChannelText(d);
        const QString key = QStringLiteral("SENSORTYPE") + channel;
        if (!d.Node().Reg(key))
            return QStringLiteral("Внутренняя ошибка: не найден SENSORTYPE") + channel;
        if (!d.Write(key, QString::number(type)))
            return WriteFailure(key);
        if (const int settle = d.values().get(SettleDelay); settle > 0)
            platform::sleepMs(settle);
        if (!d.Write(QStringLiteral("CLBU"), reference(d)))
            return WriteFailure(QStringLiteral("CLBU"));
        return QString();
    });
}

// The module's word on the command just written.
const calib::Flag kCaleFlag{"DEVICEDIAG", kCale, QStringLiteral("Ошибка чтения DEVICEDIAG"),
                            QStringLiteral("Внутренняя ошибка преобразования DEVICEDIAG"),
                            QStringLiteral("Настройка не проведена: сигнал CALE")};

// The mode word and the command, then the module's word on them; the first
// failure ends it.
Step SendCalCommand(Text mode, int command)
{
    return dlg::Sequence({PutText(kEnableKey, std::move(mode)), Command(command), FlagClear(kCaleFlag)});
}

Text InputMode() { return ChannelWord(kInputMode, kGroupBit); }

Point InputPointOf(const QString& item, const char* led, Steps take, const char* edit = nullptr)
{
    Point p = SequencePoint(item, led, std::move(take));
    std::get<Sequenced>(p.kind).reference.edit = edit;
    p.leds = Leds::PerInput;
    return p;
}

// The zero of every range an input has a zero of, in the module's order;
// the input is left on the 50 mV range at zero, whatever became of them.
Point ZeroPoint()
{
    Steps take;
    for (const int type : {kType50mV, kType1000mV, kType20mA, kType5mA}) {
        take.push_back(SetupInput(type, Zero(1)));
        take.push_back(SendCalCommand(InputMode(), kCmdZero));
    }
    take.push_back(SetupInput(kType50mV, Zero(1)).runsAlways().reporting());
    return InputPointOf(QStringLiteral("0"), "lc0V", std::move(take));
}

Point Gain(const QString& item, const char* led, int type, const char* edit)
{
    return InputPointOf(item, led, {SetupInput(type, EditText(edit)), SendCalCommand(InputMode(), kCmdGain)}, edit);
}

Point ColdJunction()
{
    Point p = SequencePoint(QStringLiteral("Колба"), "lcCJC",
                            {SetupInput(kTypeThermocoupleK, EditText("edCLBUCJC")),
                             SendCalCommand(ChannelWord(kColdJunctionMode, 0), kCmdColdJunction)});
    std::get<Sequenced>(p.kind).reference.edit = "edCLBUCJC";
    p.individualOnly = true;
    p.heading = QStringLiteral("Датчик ТХС:");
    return p;
}

// Choosing an output point offers the output list at once, then puts the
// chosen output into the point's mode with the trim step; the store is
// checked by the module's word on it.
Point Output(const QString& item, const char* led, int mode, int up, int down, int store)
{
    Point p;
    p.item = item;
    p.led = led;
    p.leds = Leds::PerOutput;
    p.choice = {EnableControl("cbOut"), PutText("CALIBRATIONENABLE", OutputWord(mode)),
                PutText("CLBU", ScaledEdit("edCLBUdelta", kStepOnChoice))};
    p.kind = Trimmed{up, down, {Command(store), FlagClear(kCaleFlag)}};
    return p;
}

std::vector<Point> points(bool outputs)
{
    std::vector<Point> p = {
        ZeroPoint(),
        Gain(QStringLiteral("50 мВ"), "lc50mV", kType50mV, "edCLBU50mV"),
        Gain(QStringLiteral("1000 мВ"), "lc1V", kType1000mV, "edCLBU1V"),
        Gain(QStringLiteral("5 мА"), "lc5mAIn", kType5mA, "edCLBU5ma"),
        Gain(QStringLiteral("20 мА"), "lc20mAIn", kType20mA, "edCLBU20ma"),
        Gain(QStringLiteral("100 Ом"), "lc100Ohm", kType100Ohm, "edCLBU100Ohm"),
        Gain(QStringLiteral("250 Ом"), "lc250Ohm", kType250Ohm, "edCLBU250Ohm"),
        Gain(QStringLiteral("500 Ом"), "lc500Ohm", kType500Ohm, "edCLBU500Ohm"),
        ColdJunction(),
    };
    if (outputs) {
        p.push_back(Output(QStringLiteral("4 мА"), "lc4mAOut", k4mAMode, kCmd4mAUp, kCmd4mADown, kCmd4mAStore));
        p.back().heading = QStringLiteral("Выходной канал:");
        p.push_back(Output(QStringLiteral("20 мА"), "lc20mAOut", k20mAMode, kCmd20mAUp, kCmd20mADown, kCmd20mAStore));
    }
    return p;
}

// The reference texts with their decimals in the locale's form.
std::vector<Edit> references()
{
    const auto text = [](double value, int decimals) { return numtext::fixed(value, decimals); };
    return {{"edCLBU50mV", text(50, 2), QStringLiteral("мВ")},
            {"edCLBU1V", text(1000, 0), QStringLiteral("мВ")},
            {"edCLBU5ma", text(5, 3), QStringLiteral("мА")},
            {"edCLBU20ma", text(20, 3), QStringLiteral("мА")},
            {"edCLBU100Ohm", text(100, 1), QStringLiteral("Ом")},
            {"edCLBU250Ohm", text(250, 1), QStringLiteral("Ом")},
            {"edCLBU500Ohm", text(500, 1), QStringLiteral("Ом")},
            {"edCLBUCJC", text(23, 1), QStringLiteral("°C")}};
}

constexpr const char* kSignalDisplays[] = {"edInputValue1", "edInputValue2", "edInputValue3", "edInputValue4"};
constexpr const char* kSignalKeys[] = {"INPUTVALUE1", "INPUTVALUE2", "INPUTVALUE3", "INPUTVALUE4"};
constexpr const char* kValueDisplays[] = {"edInputValuePh1", "edInputValuePh2", "edInputValuePh3", "edInputValuePh4"};
constexpr const char* kValueKeys[] = {"INPUTVALUEPH1", "INPUTVALUEPH2", "INPUTVALUEPH3", "INPUTVALUEPH4"};

// Each input's signal, or what its diagnostics say instead; then its value.
void values(Table& t)
{
    for (int n = 1; n <= 4; ++n) {
        t.displays.push_back({kSignalDisplays[n - 1], QStringLiteral("Канал %1:").arg(n),
                              n == 1 ? QStringLiteral("Входной сигнал:") : QString()});
        t.readings.push_back({kSignalKeys[n - 1], kSignalDisplays[n - 1], 3, page::ChannelDiagnosis(n)});
    }
    for (int n = 1; n <= 4; ++n) {
        t.displays.push_back({kValueDisplays[n - 1], QStringLiteral("Канал %1:").arg(n),
                              n == 1 ? QStringLiteral("Входное значение:") : QString()});
        t.readings.push_back({kValueKeys[n - 1], kValueDisplays[n - 1], 3});
    }
    t.refreshStatusKey = QStringLiteral("INPUTDIAG");
}

Steps preparation()
{
    Steps steps;
    // Filters off and direct translation, so the module shows the raw signal.
    for (const char* key : {"FILTER1", "FILTER2", "FILTER3", "FILTER4"})
        steps.push_back(Put(key, 0));
    for (const char* key : {"INPUTFUNC1", "INPUTFUNC2", "INPUTFUNC3", "INPUTFUNC4"})
        steps.push_back(Put(key, 1));
    steps.push_back(dlg::Set(SettleDelay, kSettleMs));
    return steps;
}

Table table(const QString& formClass, const QString& caption, Outputs outputs)
{
    Table t;
    t.formClass = formClass;
    t.caption = caption;
    const QStringList four = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    t.channels = Channels{four, outputs == Outputs::All ? four
                                : outputs == Outputs::FirstAndThird ? QStringList{QStringLiteral("1"), QStringLiteral("3")}
                                                                    : QStringList{}};
    t.points = points(outputs != Outputs::None);
    t.pointEdits = references();
    t.groups = {{QString(), {}, {"bbInputCal", QStringLiteral("Настроить")}}};
    values(t);
    t.moments.opening = preparation();
    // Any number is a reference: the module itself judges the signal.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    t.entryRange = Range{-kInf, kInf};
    t.bracket.dtr = false;
    if (outputs == Outputs::None)
        t.trim.reset();
    else
        t.trim->onExit = ScaledEdit("edCLBUdelta", kStepOnExit);
    // Every point and every store ends with fresh values, whatever became
    // of it; a store keeps its point chosen.
    t.moments.taken = {Wait(kAfterPointMs).runsAlways(), Perform(Verb::Refresh).runsAlways()};
    t.moments.stored = {Perform(Verb::Refresh).runsAlways()};
    t.moments.closing = dlg::WithFailure(ResetOnClose(), dlg::OnFailure::Ignore);
    return t;
}

} // namespace

QDialog* brensa::MakeCalibration(const dialogs::Context& page, const TBrensaVariant& variant)
{
    const struct {
        const char* formClass;
        const char* caption;
        Outputs outputs;
    } models[] = {
        {"TBrensa400CalibrateForm", "Метрологическая настройка Brensa-400", Outputs::All},
        {"TBrensa401CalibrateForm", "Метрологическая настройка Brensa-401", Outputs::FirstAndThird},
        {"TBrensa402CalibrateForm", "Метрологическая настройка Brensa-402", Outputs::None},
    };
    for (const auto& m : models)
        if (std::string_view(m.formClass) == variant.calibrateDialog)
            return new TCalibrationDialog(page, table(QString::fromLatin1(m.formClass), QString::fromUtf8(m.caption),
                                                      m.outputs));
    return nullptr;
}
