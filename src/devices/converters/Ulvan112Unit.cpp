/*
 * Builds the settings pages of two unified-signal converters from one form class. A variant record
 * carries what differs between them: object name, dialog classes, service labels, and whether the
 * hysteresis and an extra DAC code are shown. The public constructors pick a record and pass it to
 * a common constructor, which builds the tabs in turn. The output type table feeds the type lists
 * on two tabs and also the limits of the user's output value, so a change to one row reaches them
 * all.
 */
#include "devices/converters/Ulvan112Unit.h"

#include "core/page/ModelRegistration.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/ConvertersDialogs.h"

using namespace converters;
using namespace page;

namespace {

// clang-format off
// The output types in register order.
constexpr OutputType kOutputTypes[] = {
    {"J1: Ток 0 ... 5 мА", 0, 5},
    {"J2: Ток 0 ... 20 мА", 0, 20},
    {"J3: Ток 4 ... 20 мА", 4, 20},
    {"U1: Напряжение 0 ... 1 В", 0, 1},
    {"U2: Напряжение 0 ... 2,5 В", 0, 2.5},
    {"U3: Напряжение 0 ... 5 В", 0, 5},
    {"U4: Напряжение 0 ... 10 В", 0, 10},
};
// clang-format on

const QStringList kSensors = {QStringLiteral("1: Напряжение"), QStringLiteral("2: Ток")};
constexpr int kSubranges = 4;

// The output may carry a current or a voltage, so the switches speak of the output.
const FunctionSwitches kSwitches{1,
                                 2,
                                 3,
                                 0,
                                 QStringLiteral("Обратный наклон выходной характеристики"),
                                 QStringLiteral("Нижний аварийный уровень выходного сигнала"),
                                 QStringLiteral("Управление выходом по сети")};

// The threshold and the hysteresis go up to 99,99: the single-precision
// value nearest to it, as the entry is tested in single precision.
constexpr double kPercentHigh = static_cast<double>(99.99f);
// The threshold's second register counts hundredths.
constexpr int kThresholdDecimals = 2;
// The output type switches the output stage, which takes its time.
constexpr int kOutputTypeSettleMs = 500;

// This model goes without the hysteresis entry and shows the additional DACXVSAMPLE code.
const UnifiedPageVariant kUlvan112Page{
    .objectName = "Ulvan112Form",
    .dialogs = kUlvan112,
    .hysteresis = false,
    .voltageDac = true,
    .adcOffsetLabel = QStringLiteral("Смещение АЦП:"),
    .adcGainLowLabel = QStringLiteral("Усиление АЦП 1 В:"),
    .adcGainHighLabel = QStringLiteral("Усиление АЦП 10 В:"),
};

// The labels name millivolts, yet they caption the same registers as on the other model: the value
// from ADCGAIN1V appears here as the 100 мВ gain and that from ADCGAIN10V as the 1000 мВ gain.
const UnifiedPageVariant kUlvan113Page{
    .objectName = "Ulvan113Form",
    .dialogs = kUlvan113,
    .hysteresis = true,
    .voltageDac = false,
    .adcOffsetLabel = QStringLiteral("Смещение АЦП 100 мВ:"),
    .adcGainLowLabel = QStringLiteral("Усиление АЦП 100 мВ:"),
    .adcGainHighLabel = QStringLiteral("Усиление АЦП 1000 мВ:"),
};

} // namespace

// Has the two-argument form that the page factory passes on, and adds the variant.
TUlvan112Form::TUlvan112Form(TprNode& node, QWidget* host) : TUlvan112Form(node, host, kUlvan112Page) {}

// Inherits the whole page and differs by the variant alone, so a change to the tab builders
// affects both models.
TUlvan113Form::TUlvan113Form(TprNode& node, QWidget* host) : TUlvan112Form(node, host, kUlvan113Page) {}

// The variant goes to the parameter and service tabs only; the input tab is the same for both
// models.
TUlvan112Form::TUlvan112Form(TprNode& node, QWidget* host, const UnifiedPageVariant& variant)
    : TConverterForm(node, host)
{
    setObjectName(QString::fromLatin1(variant.objectName));
    CalibrateFormClass = QString::fromLatin1(variant.dialogs.calibration);
    CheckFormClass = QString::fromLatin1(variant.dialogs.check);
    RaiseDtrAfterCalibration = true;
    BuildInterfaceTab();
    BuildInputTab();
    BuildParameterTab(variant);
    BuildStatusTab(QStringLiteral(" - Ulvan-112"), false, 0x3547);
    BuildServiceTab(variant);
}

// Of the readings here only INPUTVALUE carries the guard made from the input status bits; the
// calculated output is read without it.
void TUlvan112Form::BuildInputTab()
{
    TabSheet& io = Tab(1);
    ReadBuilder diag = io.read(QStringLiteral("DIAGNOSTICS"));
    const Guard status = diag.guard(StatusBits(InputStatus()));
    diag.indicator("lcOutBreaks", QStringLiteral("Обрыв выхода"), BitSet(6))
        .indicator("lcAlertOn", QStringLiteral("Сигнализация сработала"), BitSet(3))
        .indicator("lcAlertOnLatch", QStringLiteral("Было срабатывание сигнализации"), BitSet(7));
    io.read(QStringLiteral("INPUTVALUE"))
        .guardedBy(status)
        .display("edInputValue", QStringLiteral("Измеренное значение:"), Fixed(4));
    io.read(QStringLiteral("IOUT")).display("edOutputC", QStringLiteral("Расчетное значение:"), Fixed(4));
    // The bit number comes from the switch set used on the parameter tab, so the indicator and the
    // switch cannot drift apart.
    io.read(QStringLiteral("DEVICEFUNCTION"))
        .indicator("lcHostInd", QStringLiteral("Управление выходом по сети"), BitSet(kSwitches.host));
    // A disabled copy of the output type list: it shows the register here, while the editable
    // cbOutType is on the parameter tab.
    io.read(QStringLiteral("OUTTYPE"))
        .choice("cbOutTypeInd", QStringLiteral("Тип выхода:"), OutputItems(kOutputTypes))
        .disabled();
    AddDialogButtons(io);
}

// The alarm threshold spans two registers with the hundredths in the second, so 12.34 is held as
// 12 and 34. Reading and writing must use the same number of decimals, or the value shown would
// differ from the one stored.
void TUlvan112Form::BuildParameterTab(const UnifiedPageVariant& variant)
{
    TabSheet& params = Tab(2);
    auto function = params.read(QStringLiteral("DEVICEFUNCTION"));
    AddFunctionSwitches(function, kSwitches);
    params.read(QStringLiteral("OUTTYPE"))
        .choice("cbOutType", QStringLiteral("Тип выхода:"), OutputItems(kOutputTypes))
        .extraPause(kOutputTypeSettleMs);
    AddSensorAndSubrange(params, kSensors, kSubranges);
    AddFilter(params);
    AddAlarmFunction(params);
    // Both parts are read even when the first fails; the threshold shows only when both were.
    params
        .read({QStringLiteral("ALERTTHRESHOLD1"), QStringLiteral("ALERTTHRESHOLD2")}, JoinParts(kThresholdDecimals),
              KeyReads::Every)
        .input("edAlertThreshold", QStringLiteral("Порог сигнализации:"), DecimalRange(0, kPercentHigh),
               Fixed(kThresholdDecimals))
        .writes(write::Parts{kThresholdDecimals});
    // ALERTHYST is neither read nor shown for a variant without hysteresis.
    if (variant.hysteresis)
        params.read(QStringLiteral("ALERTHYST"))
            .input("edAlertHyst", QStringLiteral("Гистерезис, %:"), DecimalRange(0, kPercentHigh), Fixed(2));
    // The limits follow the type chosen in cbOutType: 4 to 20 for J3, 0 to 2.5 for U2. The list is
    // found by its name, so renaming the widget means changing it here too.
    params.read(QStringLiteral("IOUTHOST"))
        .input("edOutHost", QStringLiteral("Включить значение пользователя:"),
               RangeByChoice(*this, "cbOutType", OutputRanges(kOutputTypes)), Fixed(3));
    AddPassword(params);
}

// Register keys and widget names stay fixed for both models, and only the offset and the two
// voltage gain captions come from the variant. The current gains at 5 and 20 mA keep one caption.
void TUlvan112Form::BuildServiceTab(const UnifiedPageVariant& variant)
{
    TabSheet& service = Tab(4);
    AddSerialNumber(service);
    service.read(QStringLiteral("ADCOFFSET")).display("edADCOffset", variant.adcOffsetLabel);
    service.read(QStringLiteral("ADCGAIN1V")).display("edADCGain1V", variant.adcGainLowLabel, Fixed(6));
    service.read(QStringLiteral("ADCGAIN10V")).display("edADCGain10V", variant.adcGainHighLabel, Fixed(6));
    service.read(QStringLiteral("ADCGAIN5mA")).display("edADCGain5mA", QStringLiteral("Усиление АЦП 5 мА:"), Fixed(6));
    service.read(QStringLiteral("ADCGAIN20mA"))
        .display("edADCGain20mA", QStringLiteral("Усиление АЦП 20 мА:"), Fixed(6));
    AddDacCodes(service);
    // The flag covers DACXVSAMPLE alone; DAC10VSAMPLE is read for both models.
    if (variant.voltageDac)
        service.read(QStringLiteral("DACXVSAMPLE")).display("edDACXV", QStringLiteral("Код ЦАП X В:"));
    service.read(QStringLiteral("DAC10VSAMPLE")).display("edDAC10V", QStringLiteral("Код ЦАП 10 В:"));
}

QWidget* converters::MakeUlvan112Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan112Form>(node, host);
}

// Names the derived class, since that choice is what selects the second variant.
QWidget* converters::MakeUlvan113Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan113Form>(node, host);
}
