/*
 * Declares the rows that the controllers' pages share: each function names a register to read on
 * the tab it is given and chains onto that read the control that shows or writes it. For a
 * channel's rows a Unit turns a stem into the register's key and a base name into the control's
 * name, and its number becomes the Tag. The only state kept here is the item lists, built on first
 * use and shared by the pages. A channel's decimals travel from the decimal point's read to other
 * rows through the Published objects the caller passes in, so that read has to be declared before
 * the values that depend on it.
 */
#include "kits/controller/ControllerParts.h"

#include "core/features/SelfDiagnosis.h"
#include "core/registers/NumberText.h"
#include "kits/controller/prController.h"
#include "kits/status/StatusWords.h"

#include <array>
#include <utility>
#include <vector>

using namespace page;

namespace {

// This is both the stride from one input's bits to the next and the length of the two arrays in
// AddAlarmMask, so a change here needs a row and a box name to match.
constexpr int kFaultsPerInput = 4;
constexpr int kSensorItemsShown = 16;
// The comparators' set points.
constexpr double kSetPointLow = -999.9;
constexpr double kSetPointHigh = 9999.9;
// The PWM period and the self-return delay count hundredths of a second in
// 32 bits.
constexpr float kHundredth = 0.01F;
// The largest signed 32-bit count, 2147483647, is 21474836.47 s. The bound is a double because a
// float of this size steps by 2 and would lose the fraction.
constexpr double kLongestHundredths = 21474836.47;
// A channel's scale and shift take four digits wherever its point stands.
constexpr double kWidestLow = -999.0;
// A minus sign takes the place of one digit, so the lower bound has three nines and the upper one
// four.
constexpr double kWidestHigh = 9999.0;

} // namespace

void controller::AddIdentity(TabSheet& tab, int nameLength, Format deviceCode, bool keptFocus)
{
    tab.read(QStringLiteral("DEVICENAME"))
        .text("edDeviceName", QStringLiteral("Имя устройства:"))
        .maxLength(nameLength)
        .help(309);
    // The two displays are kept in handles because their focus rule is added below, and only on
    // request.
    DisplayDecl firmware = tab.read(QStringLiteral("FIRMWARE")).display("edVersion", QStringLiteral("Версия ПО:"));
    firmware.help(310);
    DisplayDecl code = tab.read(QStringLiteral("DEVICECODE"))
                           .display("edDevCode", QStringLiteral("Код устройства:"), std::move(deviceCode));
    code.help(311);
    // Without keptFocus no rule is set and the displays keep their default one. The name above is
    // an entry and gets none either way.
    if (keptFocus) {
        firmware.focus(Focus::Kept);
        code.focus(Focus::Kept);
    }
}

void controller::AddOperatingTime(TabSheet& tab, const Place& place, bool keptFocus)
{
    DisplayDecl days = tab.read(QStringLiteral("OPERATINGTIME")).display("edDaysOnline", place);
    if (keptFocus)
        days.focus(Focus::Kept);
    days.help(312);
}

void controller::AddStartDelay(TabSheet& tab)
{
    // A delay of 0 is outside the range and is not accepted; the longest, 255, fits the three
    // characters.
    tab.read(QStringLiteral("STARTDELAY"))
        .input("edStartBlockTime", QStringLiteral("Блокировка при включении, c:"), IntRange(1, 255))
        .maxLength(3)
        .help(317);
}

// The rows are made first and the boxes then placed in them by fault and input, so the grid's
// layout does not depend on the order the boxes are declared in.
void controller::AddAlarmMask(TabSheet& tab, int inputs)
{
    const std::vector<Unit> units = repeat(inputs);
    const Rows alarm =
        tab.rows(QStringLiteral("Блокировать аварии при формировании признака функциональной сигнализации:"),
                 ChannelHeads(inputs));
    // A row per fault, in the order of the fault's bit within an input's.
    const std::array<Row, kFaultsPerInput> faults = {
        alarm.row(QStringLiteral("Обрыв датчика:")),
        alarm.row(QStringLiteral("Выход за верхнюю границу диапазона:")),
        alarm.row(QStringLiteral("Выход за нижнюю границу диапазона:")),
        alarm.row(QStringLiteral("Замыкание датчика:")),
    };
    // The loop takes a row and a name by the same f, which is also the bit's offset within an
    // input. The order here must therefore match the rows above, or a box would stand beside
    // another fault's caption.
    const char* const names[kFaultsPerInput] = {"chbBurn#", "chbOvr#", "chbUnr#", "chbShort#"};
    // One read serves all the boxes: each functionBit below hangs another control on this builder,
    // so the register is declared once and not once per box.
    ReadBuilder mask = tab.read(QStringLiteral("ALARMMASK"));
    for (std::size_t f = 0; f < faults.size(); ++f)
        for (const Unit& u : units) {
            // The index counts from 0: for the second input and the third fault (below the lower
            // bound) the bit is 4 * 1 + 2 = 6.
            const int bit = kFaultsPerInput * u.index() + int(f);
            mask.functionBit(u.name(names[f]), faults.at(f).at(u.index()), bit)
                .focus(Focus::Ignored)
                .tag(bit)
                .help(319);
        }
}

void controller::AddAlarmDelay(TabSheet& tab, int width)
{
    tab.read(QStringLiteral("ALARMDELAY"))
        .input("edDelayF", QStringLiteral("Задержка срабатывания ФС, с:"), IntRange(0, 9999))
        .writes(write::AsInteger{})
        .fixedWidth(width)
        .maxLength(4)
        .help(320);
}

void controller::AddSelfDiagnosis(TabSheet& tab, const Place& place, quint32 errors, int width)
{
    // The caller's one mask fills both fields that SelfDiagnosis takes.
    tab.read(QStringLiteral("DEVICEDIAG"))
        .display("edSelfDiag", place, SelfDiagnosis({errors, errors}))
        .fixedWidth(width)
        .focus(Focus::Kept)
        .help(321);
}

void controller::AddVerification(TabSheet& tab, const Place& place, int width)
{
    tab.read(QStringLiteral("VERIFYCRC"))
        .display("edVerifyCRC", place, HexWord(4))
        .fixedWidth(width)
        .focus(Focus::Kept)
        .help(321);
}

// AddAlarmMask uses these as its column heads and then picks cells by the unit's index, so heads
// and units must come from the same count.
QStringList controller::ChannelHeads(int channels)
{
    QStringList heads;
    for (const Unit& u : repeat(channels))
        heads << u.text(QStringLiteral("Канал %1"));
    return heads;
}

QStringList controller::Items(std::initializer_list<const char*> texts)
{
    QStringList items;
    // The literals are Cyrillic in narrow strings, so they have to be decoded as UTF-8; a Latin-1
    // conversion would garble them.
    for (const char* t : texts)
        items << QString::fromUtf8(t);
    return items;
}

// An item's place is its code less 1, which AddComparatorFunction undoes with Offset(1): code 7 is
// the item at index 6. The number in a text is only shown, so inserting or moving an item changes
// the code that is written.
const QStringList& controller::ComparatorFunctions()
{
    static const QStringList items = Items({
        "1: Прямая с независимым заданием порогов",
        "2: Прямая с заданием центра и ширины гистерезиса",
        "3: Прямая с зад. центра от тек. уставки и ширины гист.",
        "4: Обратная с независимым заданием порогов",
        "5: Обратная с заданием центра и ширины гистерезиса",
        "6: Обратная с зад. центра от тек. уставки и ширины гист.",
        "7: В интервале с независимым заданием границ интерв.",
        "8: В интервале с заданием центра и ширины интервала",
        "9: В интервале с зад. центра от тек. уст. и ширины интерв.",
        "10: Вне интервала с независимым заданием границ",
        "11: Вне интервала с центром и ширины интервала",
        "12: Вне интервала с зад. центра от тек. уст. и шир. интерв.",
    });
    return items;
}

// The place in the list is the code itself, with no offset: code 3 is the fourth item, 4 s.
const QStringList& controller::Filters()
{
    static const QStringList items = Items({"Фильтр отключен", "1 с", "2 с", "4 с", "8 с", "16 с"});
    return items;
}

ChoiceDecl controller::AddSensor(TabSheet& tab, const Unit& u, const Place& place, const QStringList& sensors,
                                 int characters)
{
    // The declaration is handed back so that the caller can go on adding to it.
    ChoiceDecl sensor = tab.read(u.key("SENSORTYPE"))
                            .choice(u.name("cbSensor"), place, sensors)
                            .onlyWhenDiffers()
                            .visibleItems(kSensorItemsShown)
                            .narrow(characters)
                            .help(292)
                            .tag(u.number());
    return sensor;
}

void controller::AddFilter(TabSheet& tab, const Unit& u, const Place& place, int characters)
{
    tab.read(u.key("FILTER")).choice(u.name("cbFilter"), place, Filters()).narrow(characters).help(293).tag(u.number());
}

// Two ranges apply: the one passed in limits what is typed and follows the channel's point, while
// the fixed one limits what may be stored. A bound of 1500 from a file thus passes whatever point
// the channel has at the moment.
void controller::AddScaleBound(TabSheet& tab, const Unit& u, const char* stem, const char* name, const Place& place,
                               RangeSource range, Format format, int help)
{
    tab.read(u.key(stem))
        .input(u.name(name), place, std::move(range), std::move(format))
        .stores(InRange(DecimalRange(kWidestLow, kWidestHigh)))
        .help(help)
        .tag(u.number());
}

void controller::AddShift(TabSheet& tab, const Unit& u, const Place& place, Format format)
{
    // The range stays the widest one whatever the point is; only the format comes from the caller.
    tab.read(u.key("SHIFT"))
        .input(u.name("edShift"), place, DecimalRange(kWidestLow, kWidestHigh), std::move(format))
        .help(296)
        .tag(u.number());
}

void controller::AddCorrection(TabSheet& tab, const Unit& u, const Place& place, Range range)
{
    tab.read(u.key("CORRFACTOR")).input(u.name("edCorrFactor"), place, range, Fixed(3)).help(296).tag(u.number());
}

// The value is shown with three decimals, so the bounds meant are -0.999 and 1.200. The extra
// 0.00001 absorbs rounding: 1.2 in single precision is about 1.20000005, which a bound of exactly
// 1.2 would refuse.
Range controller::CorrectionRange() { return DecimalRange(-0.99901, 1.20001); }

// The place in the list is also the number of decimals: index 1 is 000,0 with one, index 3 is
// 0,000 with three. DecimalsText relies on this when it passes the code on as it is.
const QStringList& controller::DecimalPoints()
{
    static const QStringList items = Items({"0000", "000,0", "00,00", "0,000"});
    return items;
}

// Going through a number makes a text that is no integer fail here, before anything is published.
// An empty list gives an empty text and not an index out of range.
QString controller::DecimalsText(const QStringList& texts) { return QString::number(numtext::toInt32(texts.value(0))); }

void controller::AddDecimalPoint(TabSheet& tab, const Unit& u, const Place& place, Published& decimals,
                                 Published& limits, int characters)
{
    // One read feeds three users: the two published values and the list. A register holding 2
    // publishes 2 to both and selects 00,00.
    tab.read(QStringList{u.key("DECIMALPOINT")}, DecimalsText)
        .publishes(decimals)
        .publishes(limits)
        .choice(u.name("cbDecimalPoint"), place, DecimalPoints())
        .narrow(characters)
        .help(295)
        .tag(u.number());
}

void controller::AddSource(TabSheet& tab, const QString& key, const ControlName& name, const Place& place,
                           const QStringList& sources, int characters, int tag)
{
    tab.read(key).choice(name, place, sources).narrow(characters).help(238).tag(tag);
}

void controller::AddComparatorFunction(TabSheet& tab, const QString& key, const ControlName& name, const Place& place,
                                       int characters, int tag)
{
    // The codes start at 1 and the list at 0, hence the offset.
    tab.read(key).choice(name, place, ComparatorFunctions(), Offset(1)).narrow(characters).help(238).tag(tag);
}

void controller::AddSetPoint(TabSheet& tab, const QString& key, const ControlName& name, const Place& place, int length,
                             int help, int tag)
{
    // The range does not follow a channel's decimal point: the set point is held to the same
    // limits with three decimals everywhere.
    tab.read(key)
        .input(name, place, DecimalRange(kSetPointLow, kSetPointHigh), Fixed(3))
        .maxLength(length)
        .help(help)
        .tag(tag);
}

void controller::AddDelay(TabSheet& tab, const QString& key, const ControlName& name, const Place& place, int longest,
                          int length, int tag)
{
    tab.read(key)
        .input(name, place, IntRange(0, longest))
        .writes(write::AsInteger{})
        .maxLength(length)
        .help(242)
        .tag(tag);
}

void controller::AddJunctionCalibration(TabSheet& tab, Diode diode)
{
    const Rows junction = tab.rows();
    // One of the two tests below fills this row, before or after the calibration rows, since rows
    // stand in the order they are made. A new Diode value would need its own branch, or the last
    // read would use an empty row.
    Row diodeVoltage;
    if (diode == Diode::First)
        diodeVoltage = junction.row(QStringLiteral("Напр. на датчике ХС, мВ:"));
    const Row calibrationTemperature = junction.row(QStringLiteral("Темп. калибровки, °C:"));
    const Row calibrationVoltage = junction.row(QStringLiteral("Напр. калибровки, мВ:"));
    if (diode == Diode::Last)
        diodeVoltage = junction.row(QStringLiteral("Напр. на датчике ХС, мВ:"));
    // The reads keep this order wherever the diode's row stands.
    tab.read(QStringLiteral("CJCTEMPERATURECALIBRATION")).display("edTCal", calibrationTemperature.at(), Fixed(1));
    tab.read(QStringLiteral("CJCDIODECALIBRATION")).display("edVCal", calibrationVoltage.at(), Fixed(3));
    tab.read(QStringLiteral("CJCDIODE")).display("edCJCDiodeVoltage", diodeVoltage.at(), Fixed(3));
}

QStringList controller::InputFunctions(int count)
{
    static const QStringList items = Items({
        "Прямая трансляция",
        "Перекрёстная трансляция",
        "Отклонение прямой - парный",
        "Отклонение парный - прямой",
        "Среднее парный - прямой",
        "Отклонение прямой - среднее",
        "Отклонение парный - среднее",
        "Влажность (психрометрия)",
        "Скорость нарастания прямого",
        "Скорость нарастания парного",
    });
    // A count above ten gives the ten there are. The result is a list of its own, so a caller may
    // append to it without changing the shared one.
    return items.mid(0, count);
}

void controller::AddInputValues(TabSheet& tab, int inputs, const InputValueRows& rows,
                                const std::function<Format(int)>& format, int length, bool inWindowText)
{
    const std::vector<Unit> units = repeat(inputs);
    // The status is declared ahead of the signals, and its one read guards all of them; each
    // signal then tests only its own channel's bits.
    const Guard diagnosis = tab.read(QStringList{QStringLiteral("INPUTDIAG")}, StatusWordText).guard();
    for (const Unit& u : units)
        tab.read(u.key("INPUTVALUE"))
            .guardedBy(diagnosis, StatusBits(ChannelDiagnosis(u.number())))
            .display(u.name("edInputValue"), rows.signal.at(u.index()), Fixed(3))
            .maxLength(length)
            .help(285)
            .tag(u.number());
    // The format is asked for by the channel's number, from 1, while the cell is taken by its
    // index, from 0. These values carry no guard, unlike the signals above.
    const auto value = [&](const char* stem, const char* name, const Row& row, int help) {
        for (const Unit& u : units) {
            DisplayDecl shown =
                tab.read(u.key(stem)).display(u.name(name), row.at(u.index()), format(u.number())).maxLength(length);
            if (inWindowText)
                shown.inWindowText();
            shown.help(help).tag(u.number());
        }
    };
    // The reads go register by register: this value for all inputs first, then the measured one
    // for all.
    value("INPUTVALUEPH", "edInputValuePh", rows.value, 284);
    value("INPUTFUNCVALUE", "edInputFuncValue", rows.measured, 283);
}

void controller::AddOutputHeads(TabSheet& tab, const std::vector<Unit>& outputs, const char* headName)
{
    // The callback runs on later reads, when the loop's unit is gone, so it captures the number by
    // value.
    for (const Unit& u : outputs)
        tab.read(u.key("OUTTYPE"))
            .captions({QString::fromLatin1(u.name(headName))}, [number = u.number()](std::optional<qint64> code) {
                const QString bare = QString::number(number);
                if (!code)
                    return QStringList{bare};
                // Output 3 with code 2 becomes "3 (Р)", and a code without a suffix leaves the
                // bare number. The code is made text again because that is what OutTypeSuffix
                // takes.
                return QStringList{bare + TprController::OutTypeSuffix(QString::number(*code))};
            });
}

void controller::AddHundredths(TabSheet& tab, const Unit& u, const char* stem, const char* name, const Place& place,
                               double lowest, int length, int help)
{
    // The register holds a count and the entry shows seconds: 150 is shown as 1.50.
    tab.read(u.key(stem))
        .stepped(u.name(name), place, Step{kHundredth, 2, DecimalRange(lowest, kLongestHundredths)})
        .maxLength(length)
        .help(help)
        .tag(u.number());
}
