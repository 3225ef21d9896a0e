// The Brensa-410's own tabs: the inputs' measured values with what stands
// in their place (switched off, past a bound), their parameters, and their
// scaling from a source range to a result range.

#include "devices/iomodules/Brensa410Unit.h"

#include "core/page/PageLayout.h"

#include "core/page/InputStatus.h"
#include "core/page/Units.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "devices/iomodules/AnalogInputTabs.h"
#include "devices/iomodules/IoModulesDialogs.h"
#include "kits/iomodule/IoModuleRows.h"
#include "kits/service/ServiceCommands.h"

using namespace page;

namespace {

constexpr int kInputs = 8;
// Types above this are thermocouples, shown with one decimal.
constexpr qint64 kLastLinearType = 5;
constexpr int kDaysHelp = 312;
constexpr int kCrcHelp = 321;
constexpr int kCrcDigits = 4;
constexpr int kHex = 16;
constexpr int kGainDecimals = 18;
// SLFDGNS: set while cold-junction compensation is on.
constexpr int kCompensationBit = 8;

InputRule inputRule(const Published& switchedOff)
{
    return {&switchedOff, rsChannelOff, clWindowText, TBrensa410Form::InputFlags()};
}

Format ValueOfType(const Published& type) { return FormatByRead(type, TBrensa410Form::ValueForm); }

const QStringList kInputTypes = {
    QStringLiteral("мВ, 0...50"),           QStringLiteral("мВ, 0...150"),
    QStringLiteral("мВ, 0...500"),          QStringLiteral("мВ, 0...1000"),
    QStringLiteral("мА, 0...20"),           QStringLiteral("мА, 4...20"),
    QStringLiteral("ТХА (K), -100...1300"), QStringLiteral("ТХK (L), -100...750"),
    QStringLiteral("ТПП (S), 0...1600"),    QStringLiteral("ТПР (B), 300...1700"),
    QStringLiteral("ТПП (R), 0...1600"),    QStringLiteral("ТНН (N), -50...1300"),
    QStringLiteral("ТВР (А-1), 0...2200"),  QStringLiteral("ТЖК (J), -100...900"),
};

} // namespace

// The flags lie in OVRDN (upper alarm in its low byte, upper in its high
// byte) and UNRDN (lower in its low byte, lower alarm in its high byte),
// read side by side as one word each.
std::vector<InputRule::Flag> TBrensa410Form::InputFlags()
{
    constexpr int kByte = 8;
    constexpr int kUnder = 16;
    return {{0, rsUpperAlarmLimit, clPurple},
            {kUnder + kByte, rsLowerAlarmLimit, clPurple},
            {kByte, rsUpperLimit, clPurple},
            {kUnder, rsLowerLimit, clPurple}};
}

Format TBrensa410Form::ValueForm(const QString* type)
{
    qint64 t = 0;
    return type && numtext::tryInt64(*type, t) && t > kLastLinearType ? Fixed(1) : Fixed(3);
}

const QStringList& TBrensa410Form::InputTypes() { return kInputTypes; }

void TBrensa410Form::BuildInputValues(TabSheet& tab, const std::vector<Row>& rows, int measured, const char* stem)
{
    const std::vector<Unit> inputs = repeat(kInputs);
    // An input whose priority is unknown counts as polled; one whose type is
    // unknown shows three decimals; a word of flags that did not answer
    // raises none of its flags.
    const Published& switchedOff = tab.read(keys("PRIOR", kInputs), MaskOfCode(0)).read().published;
    std::vector<const Published*> types;
    types.reserve(inputs.size());
    for (const Unit& u : inputs)
        types.push_back(&tab.read(u.key("INPTYPE")).read().published);
    const Guard flags = tab.read({QStringLiteral("OVRDN"), QStringLiteral("UNRDN")}, Words(16)).guard();
    const InputRule rule = inputRule(switchedOff);
    for (const Unit& u : inputs)
        tab.read(u.key("ANALOGINPUT"))
            .guardedBy(flags, InputStatus(rule, u.number()))
            .display(u.name(stem), rows.at(std::size_t(u.index())).at(measured),
                     ValueOfType(*types[std::size_t(u.index())]))
            .inWindowText()
            .tag(u.index());
}

void TBrensa410Form::BuildInputsTab(TabSheet& tab)
{
    ColumnHeads heads;
    const int measured = heads.add("Измеренное значение:");
    const std::vector<Row> rows =
        rowsOf(tab.rows(QStringLiteral("Каналы:"), heads.texts()), repeat(kInputs), QStringLiteral("%1:"));
    BuildInputValues(tab, rows, measured, "edInputValue");
    tab.read(QStringLiteral("CJT")).display("edCoolJunction", QStringLiteral("Температура холодного спая:"), Fixed(2));
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(),
               [](TDevicePage& p) { static_cast<TBrensa410Form&>(p).OpenCalibration(); });
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(),
               [](TDevicePage& p) { p.OpenDialog(QString::fromLatin1(iomodules::kBrensa410.check)); });
}

void TBrensa410Form::BuildExtraInputsTab(TabSheet& tab)
{
    ColumnHeads heads;
    const int measured = heads.add("Измеренное значение:");
    const int inputSignal = heads.add("Входной сигнал:");
    const std::vector<Row> rows =
        rowsOf(tab.rows(QStringLiteral("Каналы:"), heads.texts()), repeat(kInputs), QStringLiteral("%1:"));
    BuildInputValues(tab, rows, measured, "edInpValue");
    tab.read(QStringLiteral("CJT")).display("edCoolJunctionT", QStringLiteral("Температура холодного спая:"), Fixed(2));
    for (const Unit& u : repeat(kInputs))
        tab.read(u.key("INPUTVALUE"))
            .display(u.name("edPhValue"), rows.at(std::size_t(u.index())).at(inputSignal), Fixed(3))
            .tag(u.index());
}

void TBrensa410Form::BuildCommonExtras(TabSheet& tab)
{
    // An older module has neither: each shows "0" and is not asked for.
    UnreadWhileDisabled(tab.read(QStringLiteral("OPERATINGTIME"))
                            .display("edDaysOnline", QStringLiteral("Счетчик наработанного времени, сутки:"))
                            .focus(Focus::Kept)
                            .help(kDaysHelp),
                        QStringLiteral("0"));
    UnreadWhileDisabled(tab.read(QStringLiteral("VERIFYCRC"))
                            .display("edVerifyCRC", QStringLiteral("Код верификации ПО:"),
                                     [](const QString& value) {
                                         return QStringLiteral("%1")
                                             .arg(numtext::toInt64(value), kCrcDigits, kHex, QLatin1Char('0'))
                                             .toUpper();
                                     })
                            .focus(Focus::Kept)
                            .help(kCrcHelp),
                        QStringLiteral("0"));
}

void TBrensa410Form::BuildServiceTab(TabSheet& tab)
{
    // Sixteen rows fit the smallest window.
    tab.compact();
    QStringList channels;
    for (const Unit& u : repeat(kInputs))
        channels << u.text(QStringLiteral("%1"));
    tab.read(QStringLiteral("SELECTADCCHANNEL")).choice("cbADC", QStringLiteral("Выбор входа для анализа:"), channels);
    struct Service {
        const char* key;
        const char* edit;
        const char* caption;
        int decimals; // -1: as the module gives it
    };
    // The offsets and gains belong to the input chosen above.
    const Service values[] = {
        {"ADC0OFFSET50MV", "edADCOffset50mV", "Смещение АЦП 50 мВ:", -1},
        {"ADC0OFFSET150MV", "edADCOffset150mV", "Смещение АЦП 150 мВ:", -1},
        {"ADC0OFFSET500MV", "edADCOffset500mV", "Смещение АЦП 500 мВ:", -1},
        {"ADC0OFFSET1V", "edADCOffset1V", "Смещение АЦП 1 В:", -1},
        {"ADC0OFFSET20MA", "edADCOffset20mA", "Смещение АЦП 20 мА:", -1},
        {"ADCGAIN50MV", "edADCGain50mV", "Коэфф. усиления 50 мВ:", kGainDecimals},
        {"ADCGAIN150MV", "edADCGain150mV", "Коэфф. усиления 150 мВ:", kGainDecimals},
        {"ADCGAIN500MV", "edADCGain500mV", "Коэфф. усиления 500 мВ:", kGainDecimals},
        {"ADCGAIN1V", "edADCGain1V", "Коэфф. усиления 1 В:", kGainDecimals},
        {"ADCGAIN20MA", "edADCGain20mA", "Коэфф. усиления 20 мА:", kGainDecimals},
    };
    const auto show = [&tab](const Service& v) {
        tab.read(QString::fromLatin1(v.key))
            .display(v.edit, QString::fromUtf8(v.caption), v.decimals < 0 ? AsText() : Fixed(v.decimals))
            .focus(Focus::Kept);
    };
    for (const Service& v : values)
        show(v);
    // Ticked while compensation is off; its click turns it the other way
    // from what the module's word last said, behind the guard.
    tab.read(QStringLiteral("SLFDGNS"))
        .functionBit("chbCJCOn", QStringLiteral("Отключить компенсацию термоЭДС ХС"), kCompensationBit)
        .tickedWhenClear()
        .tag(kCompensationBit)
        .writes(CompensationToggle(ServiceUnlock{"EGRCALIBRATION", chosen::kBrensa410ColdJunctionGuard, "CALIBRATION"},
                                   QStringLiteral("SLFDGNS"), kCompensationBit));
    const Service junction[] = {
        {"CJCTEMPERATURECALIBRATION", "edTCal", "Темп. калибровки, °C:", 1},
        {"CJCDIODECALIBRATION", "edVCal", "Напр. калибровки, мВ:", 3},
        {"CJCTEMPERATURE", "edCJCTemperature", "Температура ХС, °C:", 1},
        {"CJCDIODE", "edCJCDiodeVoltage", "Напр. на датчике ХС, мВ:", 3},
    };
    for (const Service& v : junction)
        show(v);
}

void TBrensa410Form::BuildInputParamsTab(TabSheet& tab)
{
    iomodules::BuildInputParams(
        tab, {.inputs = kInputs, .types = kInputTypes, .priorities = iomodules::ThreeRatePriorities()});
}

void TBrensa410Form::BuildScalingTab(TabSheet& tab)
{
    // The bounds as the module gives them; the square root enabled for
    // revision 17 alone.
    iomodules::BuildScaling(tab, {.inputs = kInputs, .squareRoot = true});
}
