/*
 * Builds the pages of Ulvan-160 to Ulvan-163 from one form class, with a variant record deciding
 * the alarm controls, the free choice of measure type, the mains frequency text and the dialogs.
 * The constructor fills the interface, input, parameter, status and service tabs in turn. Within a
 * tab the rows are laid out first and the register fields are placed into them afterwards. The
 * unit texts come from the model and follow the measure type shown.
 */
#include "devices/freqpower/Ulvan160Unit.h"

#include "core/page/ModelRegistration.h"
#include "core/registers/Globals.h"
#include "core/widgets/PageControls.h"
#include "devices/freqpower/FreqPowerDialogs.h"
#include "devices/freqpower/prUlvan16X.h"
#include "kits/parts/PageParts.h"

#include <vector>

using namespace freqpower;
using namespace page;

namespace {

constexpr FrequencyPageVariant kUlvan160Page{
    .objectName = "Ulvan160Form", .alarm = true, .sensorChosen = true, .dialogs = kUlvan160};
// Leaves the alarm unset, which drops the alarm rows, lamps and reset button, and opens the
// dialogs of Ulvan-160.
constexpr FrequencyPageVariant kUlvan161Page{.objectName = "Ulvan161Form", .sensorChosen = true, .dialogs = kUlvan160};
constexpr FrequencyPageVariant kUlvan162Page{
    .objectName = "Ulvan162Form", .alarm = true, .mainsFrequency = true, .dialogs = kUlvan162};
constexpr FrequencyPageVariant kUlvan163Page{
    .objectName = "Ulvan163Form", .mainsFrequency = true, .dialogs = kUlvan162};

// The status tab shows the error bits it tests.
constexpr quint16 kShownBits = kSelfDiagMask;

// The scale limits by measure type: hertz and tenths of a millisecond up
// to 10000, seconds up to 100.
std::vector<Range> ScaleRanges()
{
    // Indexed by measure type, one entry for each item of FrequencyMeasureTypes. Code 1, a short
    // pulse, takes 0 to 10000 tenths of a millisecond, that is up to 1 s; code 2, a long pulse,
    // takes 0 to 100 s.
    const Range wide = DecimalRange(0, 10000);
    const Range seconds = DecimalRange(0, 100);
    return {wide, wide, seconds, wide, seconds, wide, seconds, wide, wide, seconds};
}

// The measure types' list leaves its captions room; its items drop down in full.
constexpr int kSensorListWidth = 18;

// DIAGNOSTICS.
constexpr int kBorderErrorBit = 4;

} // namespace

// The form made without a variant is the Ulvan-160 page; MakeUlvan160Page relies on this.
TUlvan160Form::TUlvan160Form(TprNode& node, QWidget* host) : TUlvan160Form(node, host, kUlvan160Page) {}

// The variant is used only while the tabs are built: no handler captures it, so the reference need
// not outlive the constructor.
TUlvan160Form::TUlvan160Form(TprNode& node, QWidget* host, const FrequencyPageVariant& variant)
    : TFreqPowerForm(node, host)
{
    setObjectName(QString::fromLatin1(variant.objectName));
    CalibrateFormClass = QString::fromLatin1(variant.dialogs.calibration);
    CheckFormClass = QString::fromLatin1(variant.dialogs.check);
    BuildInterface(FrequencyInterface());
    BuildInputTab(variant);
    BuildParameterTab(variant);
    BuildStatusTab(kShownBits);
    BuildServiceTab();
}

void TUlvan160Form::PrepareShow()
{
    // The captions of the scale limits ask this same model for UnitText. A model of another class
    // is passed over here, and the captions then end in a bare colon.
    if (auto* model = qobject_cast<TprUlvan16X*>(&Model()))
        model->InitUnitTexts();
}

void TUlvan160Form::BuildInputTab(const FrequencyPageVariant& variant)
{
    TabSheet& io = Tab(1);
    // The measured values, each in its row, in the order they are read.
    static constexpr MeasuredValue kMeasured[] = {
        {"INPUTVALUEFREQ", "edInputValueFreq", "Измеренное значение частоты, Гц:", 4},
        {"INPUTVALUEPERIOD", "edInputValuePeriod", "Измеренное значение периода, с:", 4},
        {"INPUTVALUEPW", "edInputValuePW", "Длительность импульса, с:", 4},
    };
    // The rows are made here in the order they are seen, top to bottom; the fields below are
    // declared in another order and find their places through these rows.
    const Rows rows = io.rows();
    const std::vector<Row> measured = MeasuredRows(rows, kMeasured);
    const Row inputType = rows.row(QStringLiteral("Тип входа:"));
    const Row computed = rows.row(QStringLiteral("Расчетное значение:"));
    const Row outType = rows.row(QStringLiteral("Тип выхода:"));
    // Declared ahead of the measured values because they take its guard: with DIAGNOSTICS at
    // 0x0001 the three of them get the out-of-range status. The computed output further down takes
    // no guard.
    const Guard status = io.read(QStringLiteral("DIAGNOSTICS")).guard(StatusBits({{{kOutOfRangeBit, rsOutOfRange}}}));
    AddMeasuredValues(io, kMeasured, measured, status);
    // Only displays the measure type; the list that can change it is on the parameter tab.
    io.read(QStringLiteral("MEASURETYPE"))
        .choice("cbSensorInd", inputType.at(), FrequencyMeasureTypes(variant.mainsFrequency))
        .narrow(kSensorListWidth)
        .disabled()
        .focus(Focus::Ignored);
    io.read(QStringLiteral("IOUTVALUE")).display("edOutputC", computed.at(), Fixed(4));
    io.read(QStringLiteral("IOUTHOSTCONTROL"))
        .indicator("lcHostInd", QStringLiteral("Управление выходом по сети"), [](qint64 v) { return v > 0; });
    ReadBuilder diag = io.readOf(QStringLiteral("DIAGNOSTICS"));
    // Each lamp tests its own bit: DIAGNOSTICS at 0x0012 has bits 1 and 4 set and lights both.
    diag.indicator("lcOutBreaks", QStringLiteral("Обрыв выхода"), BitSet(kOutputBreakBit))
        .indicator("lcBorderErr", QStringLiteral("Ошибка границ преобразования"), BitSet(kBorderErrorBit));
    if (variant.alarm) {
        diag.indicator("lcAlertOn", QStringLiteral("Сигнализация сработала"), BitSet(kAlarmBit))
            .indicator("lcAlertOnLatch", QStringLiteral("Реле сигнализации"), BitSet(kRelayBit));
        // Placed by the name of the relay's lamp, so that lamp has to be declared first. The reset
        // is not the restart command, so it goes out under the network guard.
        io.buttonBeside("lcAlertOnLatch", "bbLatchReset", QStringLiteral("Сброс"),
                        QStringLiteral("Сброс реле сигнализации"),
                        [](TDevicePage& p) { static_cast<TUlvan160Form&>(p).ServiceCommand(kCmdLatchReset); })
            .help(kLatchResetHelp);
    }
    io.read(QStringLiteral("OUTTYPE"))
        .choice("cbOutTypeInd", outType.at(), OutputItems(kFrequencyOutputTypes))
        .disabled();
    AddDialogButtons(io);
}

void TUlvan160Form::BuildParameterTab(const FrequencyPageVariant& variant)
{
    TabSheet& params = Tab(2);
    // The boxes stand between the rows, so the rows come in blocks around them.
    const Rows input = params.rows();
    const Row inputType = input.row(QStringLiteral("Тип входа:"));
    const Row scaleLow = input.row(QStringLiteral("Нижняя граница:"));
    const Row scaleHigh = input.row(QStringLiteral("Верхняя граница:"));
    // Stays empty on a model without the alarm; it is used again only under the same condition.
    AlarmRows alarm;
    if (variant.alarm)
        alarm = MakeAlarmRows(input);
    AddAlarmLevel(params);
    // Asking for rows anew starts a block below the box just added; rows taken from the first
    // block would not belong under it.
    const Row outType = params.rows().row(QStringLiteral("Тип выхода:"));
    AddHostSwitch(params);
    const Row host = params.rows().row(QStringLiteral("Выходное значение по сети:"));
    if (variant.alarm)
        params.commandBox("chbDout", QStringLiteral("Значение выхода сигнализации по сети"),
                          [](TDevicePage& p, bool checked) {
                              // Written straight to HOSTDO as 1 or 0, without the service command
                              // that the network control switch uses.
                              p.Write(QStringLiteral("HOSTDO"), checked ? QStringLiteral("1") : QStringLiteral("0"));
                          });
    const Row password = params.rows().row(kPasswordCaption);
    AddOutputType(params, kFrequencyOutputTypes, outType.at());
    ChoiceDecl sensor = params.read(QStringLiteral("MEASURETYPE"))
                            .choice("cbSensor", inputType.at(), FrequencyMeasureTypes(variant.mainsFrequency))
                            .onlyWhenDiffers()
                            .narrow(kSensorListWidth);
    // Models that do not choose the measure type still show it here, since the scale limits and
    // their captions depend on it.
    if (!variant.sensorChosen)
        sensor.disabled();
    // The range follows the item shown in cbSensor. The caption's handle is kept for the change
    // handler below, and the label's name serves captionsFollow.
    const CaptionHandle low = params.read(QStringLiteral("SCALELOW"))
                                  .input("edScaleLow", scaleLow.at(), RangeByChoice(*this, "cbSensor", ScaleRanges()))
                                  .labelName("lbScaleLow")
                                  .caption();
    const CaptionHandle high =
        params.read(QStringLiteral("SCALEHIGH"))
            .input("edScaleHigh", scaleHigh.at(), RangeByChoice(*this, "cbSensor", ScaleRanges()))
            .labelName("lbScaleHigh")
            .caption();
    // The limits' labels name the unit of the measure type shown, read or chosen.
    const auto captions = [this](std::optional<qint64> code) {
        const auto* model = qobject_cast<TprUlvan16X*>(&Model());
        // A missing code or a model of another class gives a plain colon in place of the unit.
        const QString unit = model && code ? model->UnitText(int(*code)) : QStringLiteral(":");
        return QStringList{QStringLiteral("Нижняя граница") + unit, QStringLiteral("Верхняя граница") + unit};
    };
    // Both routes use the same function, so a value read and a value chosen give the same
    // captions. Its texts come low bound first, in the order of the label names and of the two
    // handles. The handler holds copies, as it runs after this method has returned.
    sensor.captionsFollow({QStringLiteral("lbScaleLow"), QStringLiteral("lbScaleHigh")}, captions)
        .onChanged([low, high, captions](int index) {
            const QStringList texts = captions(index);
            low.setText(texts.at(0));
            high.setText(texts.at(1));
        });
    if (variant.alarm)
        AddAlarm(params, alarm);
    // The permitted value follows the output type: with code 1, 4 to 20 mA, it is 3.6 to 22, and
    // with code 3, 0 to 1 V, it is 0 to 1.2.
    params.read(QStringLiteral("IOUTHOSTVALUE"))
        .input("edOutHost", host.at(), RangeByChoice(*this, "cbOutType", OutputRanges(kFrequencyOutputTypes)),
               Fixed(3));
    AddPassword(params, password.at());
}

void TUlvan160Form::BuildServiceTab() { AddDacCodes(Tab(4), true, true); }

namespace freqpower {

QWidget* MakeUlvan160Page(TprNode& node, QWidget* host) { return registration::ShownPage<TUlvan160Form>(node, host); }
QWidget* MakeUlvan161Page(TprNode& node, QWidget* host)
{
    // The variant passed on selects the page; the form class is the same for all four models.
    return registration::ShownPage<TUlvan160Form>(node, host, kUlvan161Page);
}
QWidget* MakeUlvan162Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan160Form>(node, host, kUlvan162Page);
}
QWidget* MakeUlvan163Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan160Form>(node, host, kUlvan163Page);
}

} // namespace freqpower
