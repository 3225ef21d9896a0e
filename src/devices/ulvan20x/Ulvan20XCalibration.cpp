// Metrological adjustment of the four converters: the current output
// trimmed and stored at 4 mA and 20 mA, and the input taken point by point
// at the references the operator applies. The thermocouple models take a
// zero in both millivolt ranges, two spans and the cold junction; the
// resistance-thermometer models one span per range. The 150 series writes
// the range's scale whenever it switches the input, and opens with the
// input filter off.

#include "core/dialogs/CalibrationDialog.h"
#include "core/registers/NumberText.h"
#include "devices/ulvan20x/Ulvan20XDialogParts.h"
#include "devices/ulvan20x/Ulvan20XDialogs.h"
#include "devices/ulvan20x/Ulvan20XParts.h"

using namespace calib;

namespace {

// The closing is the instrument's own end of the calibration: tried once,
// its failure shown.
class OwnClosing final : public Addition {
public:
    bool closingFailureShown() const override { return true; }
};

// Between the set-up writes of a point; between a store's command and the
// instrument's word on it.
constexpr int kSetUpMs = 100;
constexpr int kStoreMs = 100;
// Between the enable value and the command of a take, and after the command.
constexpr int kTakeStepMs = 1000;
// The cold junction's point takes the instrument much longer.
constexpr int kColdJunctionMs = 10000;
// After each service command of the opening.
constexpr int kOpeningMs = 1000;

// The calibration-error flag (CALE): bit 19 of DIAGNOSTICS.
constexpr quint32 kCaleBit = 0x80000;
const Flag kCale = CaleFlag(kCaleBit);

// Enable values and commands of the points.
constexpr std::uint32_t kOutput4mA = 0x100;
constexpr std::uint32_t kOutput20mA = 0x200;
constexpr std::uint32_t kInputPoint = 0x10;
constexpr std::uint32_t kColdJunctionPoint = 0x80;

// The millivolt input and the type K thermocouple, and the ranges the zero
// is taken in: 0…50 mV, then 0…75 mV.
constexpr int kMillivolts = 1;
constexpr int kTypeK = 2;
constexpr int kRange50mV = 5;
constexpr int kRange75mV = 4;

// The outcome of the zero's first command, which the second one's decides with.
const dlg::Value<bool> kFirstZeroOk{"FirstZeroOk"};

struct Model {
    const char* formClass;
    QString caption;
    bool thermocouple;
    bool series150;
};

// An input point: its sensor type and range, the scale the 150 series
// gives the range, and its reference edit with its nominal value and the
// values it accepts (none: the zero).
struct Spot {
    const char* item;
    const char* led;
    int type;
    int range;
    int scaleHigh;
    const char* edit = nullptr;
    double nominal = 0;
    Range accepted = {};
};

// clang-format off
const Spot kZero{"0 мВ", "lc0V", kMillivolts, kRange50mV, 50};
const Spot kThermocoupleSpans[] = {
    {"50 мВ", "lc50mV", kMillivolts, kRange50mV, 50, "edCLBU50mV", 50, {45, 55}},
    {"75 мВ", "lc75mV", kMillivolts, kRange75mV, 75, "edCLBU75mV", 75, {67.5f, 82.5f}},
};
const Spot kColdJunction{"Колба", "lcCJC", kTypeK, kRange50mV, 1200, "edCLBUCJC", 25, {10, 40}};
const Spot kResistances[] = {
    {"150 Ом", "lc150", kMillivolts, 6, 150, "edCLBU150", 150, {0, 5000}},
    {"300 Ом", "lc300", kMillivolts, 5, 300, "edCLBU300", 300, {0, 5000}},
    {"600 Ом", "lc600", kMillivolts, 4, 600, "edCLBU600", 600, {0, 5000}},
    {"1200 Ом", "lc1200", kMillivolts, 3, 1200, "edCLBU1200", 1200, {0, 5000}},
    {"2400 Ом", "lc2400", kMillivolts, 2, 2400, "edCLBU2400", 2400, {0, 5000}},
    {"4800 Ом", "lc4800", kMillivolts, 1, 4800, "edCLBU4800", 4800, {0, 5000}},
};
// clang-format on

// The input switched to the point's sensor type and range, with the scale
// and the reference in each model's order.
Steps Choice(const Model& m, const Spot& s)
{
    Steps steps{Put("MEASURETYPE", s.type).then(kSetUpMs), Put("INPUTRANGE", s.range).then(kSetUpMs)};
    const auto reference = [&s](int pauseMs) { return PutText("CLBU", EditText(s.edit)).then(pauseMs); };
    const auto scale = [&s](int pauseMs) {
        return Steps{Put("SCALELOW", 0), Put("SCALEHIGH", s.scaleHigh).then(pauseMs)};
    };
    if (!m.series150) {
        if (s.edit)
            steps.push_back(reference(m.thermocouple ? kSetUpMs : 0));
        return steps;
    }
    // The 75 mV span takes its reference before its scale; the others after it.
    if (m.thermocouple && s.range == kRange75mV && s.edit) {
        steps.push_back(reference(kSetUpMs));
        for (const Step& step : scale(kSetUpMs))
            steps.push_back(step);
        return steps;
    }
    const bool zero = !s.edit;
    for (const Step& step : scale(zero ? 0 : kSetUpMs))
        steps.push_back(step);
    if (!zero)
        steps.push_back(reference(m.thermocouple ? kSetUpMs : 0));
    return steps;
}

// The enable value and the command, each given its time.
Steps Take(std::uint32_t enable, int command, int commandMs = kTakeStepMs)
{
    return {Enable(enable).then(kTakeStepMs), Command(command).then(commandMs)};
}

QString PromptOf(const QString& what, const QString& value)
{
    return QStringLiteral("Установите калибровочн") + what + value + QStringLiteral("\r\nи нажмите OK");
}

// DIAGNOSTICS read after a zero command: a failed read or a word that is
// none ends the zero; the flag of the first command is only kept, and the
// second decides for both.
Step ZeroWord(bool first)
{
    return Act([first](dlg::Host& host) {
        QString value;
        quint32 status = 0;
        if (!host.Read(QString::fromLatin1(kCale.key), value))
            return kCale.unread;
        if (!numtext::tryStatusWord(value, status))
            return kCale.malformed;
        const bool clear = (status & kCaleBit) == 0;
        if (first) {
            host.values().set(kFirstZeroOk, clear);
            return QString();
        }
        return clear && host.values().get(kFirstZeroOk) ? QString() : kCale.set;
    });
}

// The zero in the 50 mV range, then in the 75 mV range; only a zero taken
// in both puts the input back on 50 mV.
Point ZeroPoint(const Model& m)
{
    Steps take = Take(kInputPoint, cmd::kZero);
    take.push_back(ZeroWord(true));
    take.push_back(Put("MEASURETYPE", kMillivolts).then(kSetUpMs));
    take.push_back(Put("INPUTRANGE", kRange75mV).then(kSetUpMs));
    if (m.series150) {
        take.push_back(Put("SCALELOW", 0));
        take.push_back(Put("SCALEHIGH", 75).then(kSetUpMs));
    }
    for (const Step& step : Take(kInputPoint, cmd::kZero))
        take.push_back(step);
    take.push_back(ZeroWord(false));
    take.push_back(Put("MEASURETYPE", kMillivolts).then(kSetUpMs));
    take.push_back(Put("INPUTRANGE", kRange50mV).then(m.series150 ? kSetUpMs : 0));
    if (m.series150) {
        take.push_back(Put("SCALELOW", 0));
        take.push_back(Put("SCALEHIGH", 50));
    }
    return PromptedPoint(QString::fromUtf8(kZero.item), kZero.led, Choice(m, kZero),
                         PromptOf(QStringLiteral("ое напряжение "), numtext::fixed(0, 1) + QStringLiteral(" мВ")), {},
                         std::move(take));
}

Point SpanPoint(const Model& m, const Spot& s)
{
    Steps take = Take(kInputPoint, cmd::kReference);
    take.push_back(FlagClear(kCale));
    const QString prompt =
        m.thermocouple
            ? PromptOf(QStringLiteral("ое напряжение "), numtext::fixed(s.nominal, 1) + QStringLiteral(" мВ"))
            : PromptOf(QStringLiteral("ое сопротивление "), QString::number(s.nominal) + QStringLiteral(" Ом"));
    return PromptedPoint(QString::fromUtf8(s.item), s.led, Choice(m, s), prompt, {s.edit, s.accepted}, std::move(take));
}

// The cold junction's temperature was written with the choice; nothing
// is asked.
Point ColdJunctionPoint(const Model& m)
{
    const Spot& s = kColdJunction;
    Steps take = Take(kColdJunctionPoint, cmd::kColdJunction, kColdJunctionMs);
    take.push_back(FlagClear(kCale));
    Point p = SequencePoint(QString::fromUtf8(s.item), s.led, std::move(take));
    p.choice = Choice(m, s);
    std::get<Sequenced>(p.kind).reference = {.edit = s.edit, .range = s.accepted, .coldJunction = true};
    return p;
}

Edit EditOf(const Spot& s, const QString& unit) { return {s.edit, numtext::fixed(s.nominal, 1), unit}; }

// The current output out of network control and, with a cold junction,
// its compensation on, each read first and switched only where it stands
// otherwise, which closing switches back; the enable value back to 0 and
// the 150 series' filter off. The first failure ends it, and the values
// are shown all the same.
Steps Opening(const Model& m)
{
    Steps steps{
        ulvan20x::Switch(ulvan20x::NetworkControl(), false, QStringLiteral("Ошибка отключения управления по сети"))
            .then(kOpeningMs)};
    if (m.thermocouple)
        steps.push_back(
            ulvan20x::Switch(ulvan20x::Compensation(), true, QStringLiteral("Ошибка включения компенсации ХС"))
                .then(kOpeningMs));
    steps.push_back(Enable(0).ignoring());
    if (m.series150)
        steps.push_back(Put("FILTER", 0).failing(QStringLiteral("Ошибка отключения фильтра")));
    return {dlg::Sequence(std::move(steps)).reporting()};
}

Table CalibrationTable(const Model& m)
{
    Table t;
    t.formClass = QString::fromLatin1(m.formClass);
    t.caption = m.caption;
    const StepRule step{};
    t.points = {
        OutputPoint(QStringLiteral("4 мА"), "lc4ma", kOutput4mA, 5, 6, StoreSteps(9, kStoreMs, kCale), {}, step),
        OutputPoint(QStringLiteral("20 мА"), "lc20mA", kOutput20mA, 7, 8, StoreSteps(10, kStoreMs, kCale), {}, step)};
    std::vector<Edit> edits;
    if (m.thermocouple) {
        t.points.push_back(ZeroPoint(m));
        for (const Spot& s : kThermocoupleSpans) {
            t.points.push_back(SpanPoint(m, s));
            edits.push_back(EditOf(s, QStringLiteral("мВ")));
        }
        t.points.push_back(ColdJunctionPoint(m));
        edits.push_back(EditOf(kColdJunction, QStringLiteral("°C")));
    } else {
        for (const Spot& s : kResistances) {
            t.points.push_back(SpanPoint(m, s));
            edits.push_back(EditOf(s, QStringLiteral("Ом")));
        }
    }
    t.trim = UnitlessTrim({0.1f, 10});
    // The step goes out as the number it is, in the general format.
    t.trim->onExit = ScaledEdit("edCLBUdelta", 1);
    t.groups = {
        {QStringLiteral("Измерительный канал:"), std::move(edits), {"bbInputCal", QStringLiteral("Настроить")}}};
    t.displays = {
        {"edTemp", QStringLiteral("Измеренное значение:")},
        {"edVoltage", m.thermocouple ? QStringLiteral("Напряжение, мВ:") : QStringLiteral("Сопротивление, Ом:")},
        {"edOutputC", QStringLiteral("Расчетное значение выхода:")}};
    t.readings = ulvan20x::LiveValues(m.thermocouple ? 3 : 2);
    t.bracket.dtr = false;
    // What the points switch, read first and given back on closing: the
    // sensor type before its range, the range before its scale.
    t.saved = {"MEASURETYPE", "INPUTRANGE"};
    if (m.series150)
        t.saved = {"FILTER", "MEASURETYPE", "INPUTRANGE", "SCALELOW", "SCALEHIGH"};
    t.moments.opening = Opening(m);
    // The calibration ends, its failure shown; what the opening's commands
    // switched goes back after the registers.
    t.moments.closing = {Enable(0), Command(0)};
    t.addition = std::make_shared<OwnClosing>();
    return t;
}

QDialog* Make(const dialogs::Context& page, const Model& m)
{
    return new TCalibrationDialog(ulvan20x::Named(page, m.thermocouple), CalibrationTable(m));
}

} // namespace

QDialog* ulvan20x::MakeUlvan200Calibration(const dialogs::Context& page)
{
    return Make(page, {.formClass = kUlvan200.calibration,
                       .caption = QStringLiteral("Метрологическая настройка Ulvan-200"),
                       .thermocouple = true,
                       .series150 = false});
}

QDialog* ulvan20x::MakeUlvan201Calibration(const dialogs::Context& page)
{
    return Make(page, {.formClass = kUlvan201.calibration,
                       .caption = QStringLiteral("Метрологическая настройка Ulvan-201"),
                       .thermocouple = false,
                       .series150 = false});
}

QDialog* ulvan20x::MakeUlvan202Calibration(const dialogs::Context& page)
{
    return Make(page, {.formClass = kUlvan202.calibration,
                       .caption = QStringLiteral("Метрологическая настройка Ulvan-202"),
                       .thermocouple = true,
                       .series150 = true});
}

QDialog* ulvan20x::MakeUlvan203Calibration(const dialogs::Context& page)
{
    return Make(page, {.formClass = kUlvan203.calibration,
                       .caption = QStringLiteral("Метрологическая настройка Ulvan-203"),
                       .thermocouple = false,
                       .series150 = true});
}
