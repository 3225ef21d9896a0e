/*
 * Builds a settings page of four tabs by declaration: the constructor adds the tabs, and each
 * builder ties register keys to cells, formats, ranges and help numbers. The variant copied into
 * the form steers the layout: its channel numbers produce the columns and rows, and its
 * controlUnit flag adds the discrete lamps, output power, shifts, clock and volume. Cells are
 * placed by a channel's position in the variant's list, while keys, names and tags use its number.
 * The clock's key list serves both the displayed time and the synchronising button.
 */
#include "devices/pelgor/Pelgor1Unit.h"

#include "core/features/ClockSync.h"
#include "core/features/SelfDiagnosis.h"
#include "core/features/SensorList.h"
#include "core/features/TimeOfDay.h"
#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "core/registers/ChosenValues.h"
#include "devices/pelgor/PelgorDialogs.h"
#include "devices/pelgor/prPelgor.h"
#include "kits/status/StatusWords.h"

using namespace page;
using namespace pelgor;

namespace {

constexpr int kPageHelp = 335;
constexpr int kChannels1[] = {1, 2, 3, 4, 5};

// A sensor type's list drops down this many items.
constexpr int kSensorItemsShown = 16;
// Narrower than the engine's cells, so five channels and their captions fit.
constexpr int kNarrowCellWidth = 64;
constexpr int kNarrowSpacing = 4;
// Wide enough for a gain with eighteen decimals.
constexpr int kGainWidth = 190;

// DEVICEDIAGNOSTICS: the bits that mean an error, shown as the code.
constexpr quint32 kErrorBits = 0x303;
constexpr int kOutputs = 7;

// The clock command, behind the family's guard.
constexpr int kClockCommand = 101;
constexpr int kClockGuardPauseMs = 200;
// The fields are set this far ahead of the computer: the writes that
// follow take about as long.
constexpr int kClockAheadSeconds = 2;

// The channels member is a span that only views kChannels1. The array has static storage, so the
// copy of the variant that each form keeps stays valid; a variant built over a local array would
// leave the form with a dangling view.
const PelgorVariant kVariant{
    .objectName = "Pelgor1Form", .channels = kChannels1, .controlUnit = true, .dialogs = kPelgor1};

// Headings carry the channel's own number, not its position: channels 1 and 4 give two headings,
// numbered 1 and 4.
QStringList channelHeads(std::span<const int> channels)
{
    QStringList heads;
    for (int n : channels)
        heads << Unit(n).text(QStringLiteral("Канал %1"));
    return heads;
}

// Both the clock display and the synchronising command take this list, so a change to its order,
// seconds first and years last, reaches both.
QStringList keysOfClock()
{
    return {QStringLiteral("RTCSECONDS"), QStringLiteral("RTCMINUTES"), QStringLiteral("RTCHOURS"),
            QStringLiteral("RTCDAYS"),    QStringLiteral("RTCMONTH"),   QStringLiteral("RTCYEARS")};
}

// The values go by position. The pause in milliseconds and the lead in seconds are neighbouring
// integers, so swapping them by mistake could go unnoticed by the compiler.
ClockSync clockSync()
{
    return {QStringLiteral("CALIBRATIONENABLE"),
            chosen::kPelgorServiceGuard,
            kClockGuardPauseMs,
            kClockAheadSeconds,
            keysOfClock(),
            QStringLiteral("CALIBRATIONCOMMAND"),
            kClockCommand};
}

} // namespace

// Also the constructor's default argument, so a form made from a node and a host alone gets the
// five-channel layout.
const PelgorVariant& TPelgor1Form::Variant1() { return kVariant; }

// The variant is copied before the body runs, because every builder called below reads variant_ to
// decide what to lay out.
TPelgor1Form::TPelgor1Form(TprNode& node, QWidget* host, const PelgorVariant& variant)
    : TDevicePage(node, host), variant_(variant)
{
    setObjectName(QString::fromLatin1(variant.objectName));
    SetHelpContext(kPageHelp);
    OwnsContextHelp = true;
    // These strings must match the names given to AddTab and tab.button below; renaming a tab or
    // button in one place only would detach it from this rule.
    ProtectedOnly = {{QStringLiteral("TabSheet4")}, {QStringLiteral("bbCalibrate")}};
    BuildInputsTab(AddTab(QStringLiteral("Входы и выходы"), 337, "TabSheet1"));
    BuildChannelsTab(AddTab(QStringLiteral("Параметры каналов"), 338, "TabSheet2"));
    BuildCommonTab(AddTab(QStringLiteral("Общие"), 340, "TabSheet3"));
    BuildServiceTab(AddTab(QStringLiteral("Служебные"), 0, "TabSheet4"));
    UseConfigFiles(confignotice::kPlain, MainTimer);
}

// The input value row is laid out above the signal row, yet the signals are declared for reading
// first, after the diagnosis word that guards them.
void TPelgor1Form::BuildInputsTab(TabSheet& tab)
{
    tab.plainRowsAcrossColumns();
    const Rows rows = tab.rows(QString(), channelHeads(variant_.channels));
    const Row inputValue = rows.row(QStringLiteral("Входное значение:"));
    const Row signal = rows.row(QStringLiteral("Входной сигнал:"));
    // Four status bits per channel decide whether its signal is read; a
    // word that cannot be read or converted diagnoses nothing.
    const Guard diagnosis = tab.read(QStringList{QStringLiteral("INPUTDIAGNOSTICS")}, StatusWordText).guard();
    // Counts positions while n is the channel number: for channels 1 and 4 the cells are 0 and 1,
    // but the keys and diagnosis bits are those of 1 and 4.
    int column = 0;
    for (int n : variant_.channels) {
        const Unit u(n);
        tab.read(u.key("INPUTVALUE"))
            .guardedBy(diagnosis, StatusBits(ChannelDiagnosis(n)))
            .display(u.name("edInputValue"), signal.at(column++), Fixed(3))
            .help(285)
            .tag(n);
    }
    // The second row starts again from the first channel's cell; without the reset its cells would
    // run on past the headings.
    column = 0;
    for (int n : variant_.channels) {
        const Unit u(n);
        tab.read(u.key("INPUTVALUEPH"))
            .display(u.name("edInputValuePh"), inputValue.at(column++), Fixed(3))
            .help(284)
            .tag(n);
    }
    // Placed here so that the discrete rows come between the measured values and the buttons.
    if (variant_.controlUnit)
        BuildDiscreteRows(tab);
    tab.newButtonRow();
    // Both dialog names are captured by value below, since a button is pressed long after this
    // method has returned.
    const QString calibrate = QString::fromLatin1(variant_.dialogs.calibration);
    const QString check = QString::fromLatin1(variant_.dialogs.check);
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(),
               [calibrate](TDevicePage& p) { p.OpenDialog(calibrate); })
        .help(376)
        .disabled();
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(), [check](TDevicePage& p) { p.OpenDialog(check); })
        .help(289);
    // Five channels and their captions share the page's width.
    if (variant_.channels.size() > 2)
        tab.narrowColumns(kNarrowCellWidth, kNarrowSpacing);
}

// One status word feeds all the output lamps and another all the input lamps, so each group shows
// a single reading.
void TPelgor1Form::BuildDiscreteRows(TabSheet& tab)
{
    // Laid out inputs first, two to a row; the instrument is read outputs first.
    const Rows rows = tab.rows();
    // The inputs two to a row, the second row without a caption.
    const Row inputs = rows.row(QStringLiteral("Входы:"));
    const Row moreInputs = rows.row(QString());
    const Row outputLamps = rows.row(QStringLiteral("Выходы:"));
    const Row power = rows.row(QStringLiteral("Выходная мощность:"));
    ReadBuilder outputs = tab.read(QStringList{QStringLiteral("DISCRETEOUTPUTS")}, StatusWordText);
    // Names and captions count from 1 and the tag from 0: bit 0 belongs to lamp 1, bit 6 to lamp
    // 7.
    for (int bit = 0; bit < kOutputs; ++bit) {
        const Unit u(bit + 1);
        outputs.indicator(u.name("lcK"), outputLamps.at(), u.text(QStringLiteral("К%1")), BitSet(bit))
            .help(369)
            .tag(bit);
    }
    tab.read(QStringLiteral("CURRENTPOWER")).display("edOutPower", power.at(), Fixed(1)).focus(Focus::Kept).help(284);
    // A level or the door is there while its input is open.
    struct Input {
        const char* name;
        const char* text;
        int bit;
        const Row& row;
    };
    // The array's order is the order in which cells are taken, and the bits run against it. A lamp
    // lights on a clear bit: the word 5 (binary 0101) has bits 3 and 1 clear, which lights lcDI1
    // and lcDI3, and the word 0 lights all four.
    const Input lamps[] = {{"lcDI1", "Дверь", 3, inputs},
                           {"lcDI2", "Резервный уровень", 2, inputs},
                           {"lcDI3", "Верхний уровень", 1, moreInputs},
                           {"lcDI4", "Нижний уровень", 0, moreInputs}};
    ReadBuilder levels = tab.read(QStringList{QStringLiteral("DISCRETEINPUTS")}, StatusWordText);
    for (const Input& in : lamps)
        levels
            .indicator(in.name, in.row.at(), QString::fromUtf8(in.text),
                       [bit = in.bit](qint64 word) { return ((word >> bit) & 1) == 0; })
            .help(369)
            .tag(in.bit);
}

void TPelgor1Form::BuildChannelsTab(TabSheet& tab)
{
    // A channel to a row: the sensor lists' long names need the width.
    QStringList heads = {QStringLiteral("Тип датчика:")};
    // The same flag guards the shift entries below. The two tests must agree, as kShift is a
    // column only when this heading has been added.
    if (variant_.controlUnit)
        heads << QStringLiteral("Смещение:");
    const Rows rows = tab.rows(QString(), heads);
    // The columns of heads.
    enum { kSensor, kShift };
    // The rows are all made before the first read is declared. Both loops walk the same channel
    // list, so the index into channelRows stays in step with n, and at() would throw if they ever
    // differed.
    std::vector<Row> channelRows;
    channelRows.reserve(variant_.channels.size());
    for (int n : variant_.channels)
        channelRows.push_back(rows.row(Unit(n).text(QStringLiteral("Канал %1"))));
    std::size_t channel = 0;
    for (int n : variant_.channels) {
        const Unit u(n);
        const Row& row = channelRows.at(channel++);
        tab.read(u.key("SENSOR"))
            .choice(u.name("cbSensor"), row.at(kSensor), PageSensors())
            .onlyWhenDiffers()
            .visibleItems(kSensorItemsShown)
            .help(292)
            .tag(n);
        if (variant_.controlUnit)
            tab.read(u.key("SHIFTVALUE"))
                .input(u.name("edShiftValue"), row.at(kShift), DecimalRange(-999, 9999), Fixed(3))
                .help(296)
                .tag(n);
    }
}

void TPelgor1Form::BuildCommonTab(TabSheet& tab)
{
    tab.read(QStringLiteral("FIRMWARE"))
        .display("edVersion", QStringLiteral("Версия ПО:"))
        .focus(Focus::Kept)
        .help(310);
    tab.read(QStringLiteral("DEVICECODE"))
        .display("edDevCode", QStringLiteral("Код устройства:"), TprPelgor::DeviceCodeText)
        .focus(Focus::Kept)
        .help(311);
    tab.read(QStringList{QStringLiteral("DEVICEDIAGNOSTICS")}, StatusWordText)
        .display("edSelfDiag", QStringLiteral("Статус самодиагностики:"),
                 SelfDiagnosis({kErrorBits, kErrorBits, 4, true}))
        .focus(Focus::Kept)
        .help(321);
    // Whatever is declared after this return exists only on a control unit's page; fields common
    // to the variants belong above it.
    if (!variant_.controlUnit)
        return;
    tab.read(keysOfClock(), page::DateTimeText, KeyReads::UntilFirstFailure)
        .display("edRTCDateTime", QStringLiteral("Дата и время часов реального времени:"))
        .focus(Focus::Kept)
        .help(147);
    tab.newButtonRow();
    // The settings are put together at each press, not when the tab is built.
    tab.button("bbRTCSync", QStringLiteral("Синхронизировать дату и время с этим компьютером"), QString(),
               [](TDevicePage& p) { SyncClock(p, clockSync()); })
        .help(150);
    tab.read(QStringLiteral("AUDIOVOLUME"))
        .input("edAVolume", QStringLiteral("Громкость:"), IntRange(0, 255))
        .refusedSilently()
        .help(296);
}

void TPelgor1Form::BuildServiceTab(TabSheet& tab)
{
    // The five choices are fixed and do not follow variant_.channels, so a page with two channels
    // offers the same list.
    tab.read(QStringLiteral("SELECTADCCHANNEL"))
        .choice(
            "cbADC", QStringLiteral("Выбор входа для анализа:"),
            {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    // Captures by reference, which holds because it is called only within this method. The format
    // is taken by value and moved on, so each call passes its own.
    const auto value = [&](const char* key, const char* name, const char* caption, Format format) {
        tab.read(QString::fromLatin1(key))
            .display(name, QString::fromUtf8(caption), std::move(format))
            .focus(Focus::Kept)
            .minimumWidth(kGainWidth);
    };
    // The two offsets are shown as text, the five gains with eighteen decimals; the width meant
    // for the gains applies to all seven.
    value("ADC0OFFSET50MV", "edADCOffset50mV", "Смещение АЦП 50 мВ:", AsText());
    value("ADC0OFFSET20MA", "edADCOffset20mA", "Смещение АЦП 20 мА:", AsText());
    value("ADCGAIN50MV", "edADCGain50mV", "Коэфф. усиления 50 мВ:", Fixed(18));
    value("ADCGAIN20MA", "edADCGain20mA", "Коэфф. усиления 20 мА:", Fixed(18));
    value("ADCGAIN100OHM", "edADCGain100Ohm", "Коэфф. усиления 100 Ом:", Fixed(18));
    value("ADCGAIN250OHM", "edADCGain250Ohm", "Коэфф. усиления 250 Ом:", Fixed(18));
    value("ADCGAIN500OHM", "edADCGain500Ohm", "Коэфф. усиления 500 Ом:", Fixed(18));
}

// Passes no variant, which leaves the form on its default, Variant1.
QWidget* pelgor::MakePelgor1Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TPelgor1Form>(node, host);
}
