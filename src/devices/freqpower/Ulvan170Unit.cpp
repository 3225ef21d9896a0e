/*
 * Builds the settings page of the power converters tab by tab, from a variant that says whether
 * the alarm's controls exist. The tabs built here lay out captioned rows and tie converter
 * registers to them by chained read calls: the first shows live values, the second edits the
 * settings. A measure type chosen on the second tab is written and then renames the scale limits
 * through the two caption handles that AddMeasure stores. The factory functions at the end pick
 * the variant.
 */
#include "devices/freqpower/Ulvan170Unit.h"

#include "core/page/ModelRegistration.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/freqpower/FreqPowerDialogs.h"
#include "devices/freqpower/prUlvan17X.h"
#include "kits/parts/PageParts.h"

#include <vector>

using namespace freqpower;
using namespace page;

namespace {

constexpr PowerPageVariant kUlvan170Page{.objectName = "Ulvan170Form", .alarm = true};
// With alarm left at its default of false, the page gets no alarm lamps, alarm rows, HOSTDO box or
// latch reset.
constexpr PowerPageVariant kUlvan171Page{.objectName = "Ulvan171Form"};

// The status tab tests kSelfDiagMask and shows only these bits of the word.
constexpr quint16 kShownBits = 0x0103;

// DIAGNOSTICS.
constexpr int kHostBit = 9;
constexpr int kListWidth = 18;

// The measured values, each in its row, in the order they are read.
constexpr MeasuredValue kMeasuredValues[] = {
    {"VOLTAGERMS", "edVoltageRMS", "Действующее знач. напряжения, В:", 1},
    {"CURRENTRMS", "edCurrentRMS", "Действующее значение тока, А:", 3},
    {"TOTALPOWER", "edTotalPower", "Полная мощность, В*А:", 1},
    {"ACTIVEPOWER", "edActivePower", "Активная мощность, Вт:", 1},
    {"REACTIVEPOWER", "edReactivePower", "Реактивная мощность, вар:", 1},
    {"COSFI", "edCosFi", "Коэффициент мощности (cos ф):", 3},
    {"MODFI", "edModFi", "Модуль угла ф, °:", 0},
};

} // namespace

TUlvan170Form::TUlvan170Form(TprNode& node, QWidget* host) : TUlvan170Form(node, host, kUlvan170Page) {}

TUlvan170Form::TUlvan170Form(TprNode& node, QWidget* host, const PowerPageVariant& variant) : TFreqPowerForm(node, host)
{
    setObjectName(QString::fromLatin1(variant.objectName));
    // Both variants take the dialog names of kUlvan170, so the page without the alarm opens the
    // same calibration and check.
    CalibrateFormClass = QString::fromLatin1(kUlvan170.calibration);
    CheckFormClass = QString::fromLatin1(kUlvan170.check);
    BuildInterface(FrequencyInterface(QStringLiteral("8-N-1")));
    BuildInputTab(variant);
    BuildParameterTab(variant);
    BuildStatusTab(kShownBits);
    BuildServiceTab();
}

void TUlvan170Form::PrepareShow()
{
    if (auto* model = qobject_cast<TprUlvan17X*>(&Model()))
        model->InitUnitTexts();
}

void TUlvan170Form::BuildInputTab(const PowerPageVariant& variant)
{
    TabSheet& io = Tab(1);
    // Seven values, three lists and the output: more rows than the smallest window shows.
    io.scrolls();
    const Rows input = io.rows(QStringLiteral("Вход:"), {});
    const std::vector<Row> values = MeasuredRows(input, kMeasuredValues);
    const Row quantity = input.row(QStringLiteral("Тип изм. параметра:"));
    const Row uRange = input.row(QStringLiteral("Диапазон напряжения:"));
    const Row iRange = input.row(QStringLiteral("Диапазон тока:"));
    const Rows output = io.rows(QStringLiteral("Выход:"), {});
    const Row computed = output.row(QStringLiteral("Расчетное значение:"));
    const Row share = output.row(QStringLiteral("Расчетное значение, %:"));
    const Row outType = output.row(QStringLiteral("Тип выхода:"));
    // The status word is read ahead of the measured values and its guard is handed to them, so the
    // out-of-range bit marks all seven rows.
    const Guard status = io.read(QStringLiteral("DIAGNOSTICS")).guard(StatusBits({{{kOutOfRangeBit, rsOutOfRange}}}));
    AddMeasuredValues(io, kMeasuredValues, values, status);
    io.read(QStringLiteral("MEASURETYPE"))
        .choice("cbSensorInd", quantity.at(), PowerMeasureTypes())
        .narrow(kListWidth)
        .disabled()
        .focus(Focus::Ignored);
    io.read(QStringLiteral("URANGE")).choice("cbUInd", uRange.at(), VoltageRanges()).disabled().focus(Focus::Ignored);
    io.read(QStringLiteral("IRANGE")).choice("cbIInd", iRange.at(), CurrentRanges()).disabled().focus(Focus::Ignored);
    // The share follows the output type the indicator shows when the value
    // arrives: the one the tick before read.
    io.read(QStringLiteral("IOUTVALUE"))
        .display("edOutputC", computed.at(), Fixed(3))
        .display("edOutputCProc", share.at(), FormatByChoice(*this, "cbOutTypeInd", OutputShareFormats()));
    // The share's format above finds this list by its name, cbOutTypeInd, so renaming one means
    // renaming the other.
    io.read(QStringLiteral("OUTTYPE")).choice("cbOutTypeInd", outType.at(), OutputItems(kPowerOutputTypes)).disabled();
    AddStateAndButtons(io, variant);
}

void TUlvan170Form::AddStateAndButtons(TabSheet& io, const PowerPageVariant& variant)
{
    ReadBuilder diag = io.readOf(QStringLiteral("DIAGNOSTICS"));
    // kHostBit is a bit number, not a mask: bit 9 is 0x0200 in the word. The same bit ticks
    // chbHost on the second tab.
    diag.indicator("lcHostInd", QStringLiteral("Управление выходом по сети"), BitSet(kHostBit))
        .indicator("lcOutBreaks", QStringLiteral("Обрыв выхода"), BitSet(kOutputBreakBit));
    if (variant.alarm) {
        diag.indicator("lcAlertOn", QStringLiteral("Сигнализация сработала"), BitSet(kAlarmBit))
            .indicator("lcAlertOnLatch", QStringLiteral("Реле сигнализации"), BitSet(kRelayBit));
    }
    AddDialogButtons(io);
    // In the scrolled tab the latch reset stands with the dialog buttons.
    if (variant.alarm)
        io.button("bbLatchReset", QStringLiteral("Сброс"), QStringLiteral("Сброс реле сигнализации"),
                  [](TDevicePage& p) { static_cast<TUlvan170Form&>(p).ServiceCommand(kCmdLatchReset); })
            .help(kLatchResetHelp);
}

struct TUlvan170Form::MeasureRows {
    Row quantity;
    Row uRange;
    Row iRange;
    Row scaleLow;
    Row scaleHigh;
};

// Rows are made first and registers tied to them afterwards, so screen order and read order are
// separate: the alarm level stands below the measure rows, yet its helper runs before AddMeasure.
// To move a line on the page, move its row call.
void TUlvan170Form::BuildParameterTab(const PowerPageVariant& variant)
{
    TabSheet& params = Tab(2);
    params.scrolls();
    const Rows rows = params.rows();
    // The braces evaluate their items left to right, so the five rows appear as written. C++ also
    // wants designators in field order, so reordering the fields of MeasureRows forces a new row
    // order here.
    const MeasureRows measure{.quantity = rows.row(QStringLiteral("Тип изм. параметра:")),
                              .uRange = rows.row(QStringLiteral("Диапазон напряжения:")),
                              .iRange = rows.row(QStringLiteral("Диапазон тока:")),
                              .scaleLow = rows.row(QStringLiteral("Нижняя граница:")),
                              .scaleHigh = rows.row(QStringLiteral("Верхняя граница:"))};
    // Stays default-made without the alarm and must not be used then: the AddAlarm call below
    // stands under the same test.
    AlarmRows alarm;
    if (variant.alarm)
        alarm = MakeAlarmRows(rows);
    const Row lowLevel = rows.row(AlarmLevelText());
    const Row outType = rows.row(QStringLiteral("Тип выхода:"));
    const Row host = rows.row(QStringLiteral("Разрешить управление выходами по сети"));
    const Row outHost = rows.row(QStringLiteral("Выходное значение по сети:"));
    Row hostOutput;
    if (variant.alarm)
        hostOutput = rows.row(QStringLiteral("Значение выхода сигнализации по сети"));
    const Row password = rows.row(kPasswordCaption);
    AddAlarmLevel(params, lowLevel);
    // Shown from the status word on every read; a click sends the command
    // of the state it gave the box.
    params.read(QStringLiteral("DIAGNOSTICS"))
        .functionBit("chbHost", host.across(), kHostBit)
        .focus(Focus::Ignored)
        .writes(write::Click{[](TDevicePage& p, QWidget& box) {
            const bool on = static_cast<QCheckBox&>(box).isChecked();
            // The cast holds because this handler is attached only to pages of this class. The
            // next read of DIAGNOSTICS shows the state the converter really has.
            static_cast<TUlvan170Form&>(p).ServiceCommand(on ? kCmdHostOn : kCmdHostOff);
            FocusParent(&box);
        }});
    AddOutputType(params, kPowerOutputTypes, outType.at());
    AddMeasure(params, measure);
    if (variant.alarm)
        AddAlarm(params, alarm);
    // The accepted range follows the choice in cbOutType, found by name. The list and the ranges
    // are both made from kPowerOutputTypes, so an index means the same type in both.
    params.read(QStringLiteral("IOUTHOSTVALUE"))
        .input("edOutHost", outHost.at(), RangeByChoice(*this, "cbOutType", OutputRanges(kPowerOutputTypes)), Fixed(3));
    AddPassword(params, password.at());
    // A click writes 1 or 0, but the tick shows for a value above zero, so a 2 read back still
    // counts as on.
    if (variant.alarm)
        params.read(QStringLiteral("HOSTDO"))
            .switchBox("chbDout", hostOutput.across(), 1, 0)
            .ticked(Ticked::AboveZero)
            .focus(Focus::Ignored);
}

void TUlvan170Form::AddMeasure(TabSheet& params, const MeasureRows& rows)
{
    // The labels change on the user's choice alone, whatever the write did.
    params.read(QStringLiteral("MEASURETYPE"))
        .choice("cbSensor", rows.quantity.at(), PowerMeasureTypes())
        .narrow(kListWidth)
        .writes(write::Action{[](TDevicePage& p, const QString& text) {
            // The result is kept so that the captions can change before the return. Text that is
            // no number becomes 0 in toInt(), the captions of measure type 0.
            const bool written = p.Write(QStringLiteral("MEASURETYPE"), text);
            static_cast<TUlvan170Form&>(p).ShowScaleCaptions(text.toInt());
            return written;
        }});
    params.read(QStringLiteral("URANGE")).choice("cbURange", rows.uRange.at(), VoltageRanges());
    params.read(QStringLiteral("IRANGE")).choice("cbIRange", rows.iRange.at(), CurrentRanges());
    // The chain ends in caption(), whose handle the member keeps for ShowScaleCaptions. Both
    // handles must be set before the user can choose a measure type.
    scaleLow_ = params.read(QStringLiteral("SCALELOW"))
                    .display("edScaleLow", rows.scaleLow.at())
                    .focus(Focus::Kept)
                    .labelName("lbScaleLow")
                    .caption();
    scaleHigh_ = params.read(QStringLiteral("SCALEHIGH"))
                     .display("edScaleHigh", rows.scaleHigh.at())
                     .focus(Focus::Kept)
                     .labelName("lbScaleHigh")
                     .caption();
}

void TUlvan170Form::ShowScaleCaptions(int measureType)
{
    const auto* model = qobject_cast<TprUlvan17X*>(&Model());
    // The suffix carries its own colon, so none is added below. With no model of this class it is
    // ":" alone, giving "Нижняя граница:", the caption the row was built with.
    const QString unit = model ? model->UnitText(measureType) : QStringLiteral(":");
    scaleLow_.setText(QStringLiteral("Нижняя граница") + unit);
    scaleHigh_.setText(QStringLiteral("Верхняя граница") + unit);
}

// Nothing here depends on the variant, so both pages show the same service tab.
void TUlvan170Form::BuildServiceTab()
{
    TabSheet& service = Tab(4);
    AddDacCodes(service, true, true);
    // The converter's own values, each in its row, in the order they are read.
    const ShownValue values[] = {
        {"OFFSETU", "edOffsetU", QStringLiteral("Смещение U:")},
        {"OFFSETI", "edOffsetI", QStringLiteral("Смещение I:")},
        {"UGAIN150", "edUGain150", QStringLiteral("К. усиления U150:")},
        {"UGAIN400", "edUGain400", QStringLiteral("К. усиления U400:")},
        {"IGAIN1", "edIGain1", QStringLiteral("К. усиления I1:")},
        {"IGAIN5", "edIGain5", QStringLiteral("К. усиления I5:")},
    };
    AddShownValues(service, service.rows(), values, Focus::Kept);
}

namespace freqpower {

QWidget* MakeUlvan170Page(TprNode& node, QWidget* host) { return registration::ShownPage<TUlvan170Form>(node, host); }
QWidget* MakeUlvan171Page(TprNode& node, QWidget* host)
{
    // The extra argument selects the three-argument constructor; without it, as in
    // MakeUlvan170Page, the two-argument one supplies the variant with the alarm.
    return registration::ShownPage<TUlvan170Form>(node, host, kUlvan171Page);
}

} // namespace freqpower
