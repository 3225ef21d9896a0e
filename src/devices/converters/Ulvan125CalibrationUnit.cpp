// Metrological adjustment of the Ulvan-125: the output trimmed at 4 mA and
// 20 mA, the input taken at zero and at the sub-model's nominal value. The
// sub-model, read when the dialog shows, completes the table: its caption,
// the input points' items, enable value, prompts and gain command, and the
// reference's text, unit and range.

#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "devices/converters/ConvertersCalibration.h"
#include "devices/converters/ConvertersDialogs.h"
#include "devices/converters/Ulvan125Reads.h"
#include "devices/converters/prUlvan125.h"

using namespace calib;

namespace {

// Output trim modes and commands.
constexpr std::uint8_t kMode4mA = 0x10;
constexpr std::uint8_t kMode20mA = 0x20;
constexpr int kCmdUp4mA = 5;
constexpr int kCmdDown4mA = 6;
constexpr int kCmdStore4mA = 7;
constexpr int kCmdUp20mA = 8;
constexpr int kCmdDown20mA = 9;
constexpr int kCmdStore20mA = 10;
// Input calibration modes and the zero's command.
constexpr std::uint8_t kModeVoltage = 1;
constexpr std::uint8_t kModeCurrent = 2;
constexpr int kCmdZero = 2;

// Between a store's command and its status; between the steps of a take.
constexpr int kStoreMs = 500;
constexpr int kTakeStepMs = 1000;
// The trim step, a whole number of the instrument's units.
constexpr Range kStepRange{1, 50};

// The calibration error (CALE): bit 15 of DIAGNOSTICS.
const Flag kCale = CaleFlag(1u << 15);

const QString kUnknown = QStringLiteral("Ошибка: тип прибора неизвестен");

// A sub-model the dialog knows: its nominal value, with the decimals its
// reference shows, and the input's enable value and gain command.
struct SubModel {
    int code;
    double nominal;
    int decimals;
    bool current;
    int gainCommand;
};

// clang-format off
constexpr SubModel kSubModels[] = {
    {2, 1, 3, true, 53},
    {3, 5, 3, true, 3},
    {4, 150, 1, false, 53},
    {5, 300, 1, false, 3},
    {6, 400, 1, false, 3},
    {7, 500, 1, false, 54},
};
// clang-format on

// The generic sub-model's reference range covers every sub-model's.
constexpr Range kAnyReference{0.9f, 550};

const SubModel* subModelOf(int code)
{
    for (const SubModel& m : kSubModels)
        if (m.code == code)
            return &m;
    return nullptr;
}

QString quantity(bool current) { return current ? QStringLiteral("А") : QStringLiteral("В"); }

QString prompt(bool current, double value, int decimals)
{
    const QString what = current ? QStringLiteral("калибровочный ток ") : QStringLiteral("калибровочное напряжение ");
    return QStringLiteral("Установите ") + what + numtext::fixed(value, decimals) + QLatin1Char(' ') + quantity(current)
           + QStringLiteral("\r\nи нажмите OK");
}

// A step that fails with the unknown sub-model's message.
Step Unknown()
{
    return Act([](dlg::Host&) { return kUnknown; });
}

// Shown while the preparation goes on.
Step UnknownNotice()
{
    return Act([](dlg::Host& host) {
        host.ShowError(kUnknown);
        return QString();
    });
}

// The input points of the sub-model found: the zero (its mode by the
// quantity the instrument measures) and the gain at the nominal value.
void CompleteInputs(Table& t, int code, bool currentModel)
{
    const SubModel* m = subModelOf(code);
    const std::uint8_t mode = currentModel ? kModeCurrent : kModeVoltage;
    Point& zero = t.points[2];
    Point& gain = t.points[3];
    zero.item = m ? QStringLiteral("0 ") + quantity(m->current) : QStringLiteral("Ноль");
    gain.item =
        m ? QString::number(m->nominal, 'g', 4) + QLatin1Char(' ') + quantity(m->current) : QStringLiteral("Усиление");
    zero.choice = {Enable(mode)};
    gain.choice = {Enable(mode), PutText("CLBU", EditText("edCLBUGain"))};
    if (code == converters::kUlvan125Generic) {
        zero.choice.push_back(UnknownNotice());
        gain.choice.push_back(UnknownNotice());
    }
    auto& zeroTake = std::get<Sequenced>(zero.kind);
    zeroTake.prompt = {code == converters::kUlvan125Generic ? Unknown() : Prompt(prompt(currentModel, 0, 1))};
    zeroTake.steps = {Enable(mode).then(kTakeStepMs), Command(kCmdZero).then(kTakeStepMs), FlagClear(kCale)};
    auto& gainTake = std::get<Sequenced>(gain.kind);
    gainTake.reference.range = m ? Range{float(m->nominal * 0.9), float(m->nominal * 1.1)} : kAnyReference;
    if (!m) {
        gainTake.prompt = {Unknown()};
        gainTake.steps.clear();
        return;
    }
    const std::uint8_t gainMode = m->current ? kModeCurrent : kModeVoltage;
    gainTake.prompt = {Prompt(prompt(m->current, m->nominal, 1))};
    gainTake.steps = {Enable(gainMode).then(kTakeStepMs), Command(m->gainCommand).then(kTakeStepMs), FlagClear(kCale)};
}

// What the instrument tells when the dialog shows.
void CompleteAtShow(Table& t, dlg::Host& host)
{
    auto& node = static_cast<TprUlvan125&>(host.Node());
    const bool current = node.IsCurrentModel();
    t.displays[0].label =
        current ? QStringLiteral("Измеренное значение тока:") : QStringLiteral("Измеренное значение напряжения:");
    const int code = node.GetDeviceCode();
    const SubModel* m = subModelOf(code);
    t.caption += converters::Ulvan125Designation(code);
    Edit& reference = t.groups[0].edits[0];
    reference.text = m ? converters::Reference(m->nominal, m->decimals) : converters::Reference(0, 3);
    reference.unit = m ? quantity(m->current) : QStringLiteral("???");
    CompleteInputs(t, code, current);
    if (!m)
        host.ShowError(kUnknown);
}

// The table as the sub-model the instrument tells when the dialog shows.
class BySubModel final : public Addition {
public:
    bool completeAtShow(Table& table, dlg::Host& host) const override
    {
        CompleteAtShow(table, host);
        return true;
    }
};

Point InputPoint(const QString& item, const char* led, const char* edit)
{
    return PromptedPoint(item, led, {}, QString(), {edit, kAnyReference}, {});
}

} // namespace

QDialog* converters::MakeUlvan125Calibration(const dialogs::Context& page)
{
    Table t;
    t.formClass = QString::fromLatin1(converters::kUlvan125.calibration);
    t.caption = QStringLiteral("Метрологическая настройка ");
    const StepRule step{{}, {.truncated = true}};
    t.points = {
        OutputPoint(QStringLiteral("4 мА"), "lc4ma", kMode4mA, kCmdUp4mA, kCmdDown4mA,
                    StoreSteps(kCmdStore4mA, kStoreMs, kCale), {}, step),
        OutputPoint(QStringLiteral("20 мА"), "lc20mA", kMode20mA, kCmdUp20mA, kCmdDown20mA,
                    StoreSteps(kCmdStore20mA, kStoreMs, kCale), {}, step),
        InputPoint(QStringLiteral("Ноль"), "lcOffset", nullptr),
        InputPoint(QStringLiteral("Усиление"), "lcGain", "edCLBUGain"),
    };
    t.trim = UnitlessTrim(kStepRange);
    t.groups = {InputGroup({{"edCLBUGain", converters::Reference(0, 3), QStringLiteral("???")}})};
    t.displays = {{"edInputValue", QStringLiteral("Измеренное значение ???:")},
                  {"edOutputC", QStringLiteral("Расчетное значение выхода:")}};
    t.readings = {converters::Ulvan125MeasuredValue(), {"IOUT", "edOutputC", 3}};
    t.statusKey.clear();
    t.bracket.dtr = false;
    t.addition = std::make_shared<BySubModel>();
    t.moments.opening = {converters::NetworkControlOff(chosen::kUlvan125ServiceGuard,
                                                       QStringLiteral("Ошибка отключения управления по сети"))};
    t.moments.closing = {Put("CALIBRATIONENABLE", 0).ignoring(), Put("CALIBRATIONCOMMAND", 0).ignoring()};
    return new TCalibrationDialog(page, std::move(t));
}
