/*
 * Builds the RMS converter page that the Ulvan-120 uses directly and the Ulvan-121 through its own
 * variant. The constructor takes the names and dialogs from the variant and builds the tabs; the
 * build methods reserve rows, which fix the layout, and then declare the register reads that fill
 * them. The sub-range indicator ties several parts together: the sensor type read on the input tab
 * both lets SUBRANGE be read and renames its items. LastSensorType on the page limits renaming to
 * a change of type, and PrepareShow resets it.
 */
#include "devices/converters/Ulvan120Unit.h"

#include "core/page/ModelRegistration.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/ConvertersDialogs.h"

#include <climits>

using namespace converters;
using namespace page;

namespace {

// The output types in register order.
// clang-format off
constexpr OutputType kOutputTypes[] = {
    {"Ток 0 ... 5 мА", 0, 5},
    {"Ток 0 ... 20 мА", 0, 20},
    {"Ток 4 ... 20 мА", 4, 20},
    {"Напряжение 0 ... 1 В", 0, 1},
    {"Напряжение 0 ... 2,5 В", 0, 2.5},
    {"Напряжение 0 ... 5 В", 0, 5},
    {"Напряжение 0 ... 10 В", 0, 10},
};
// clang-format on

const QStringList kSensors = {QStringLiteral("1: Напряжение"), QStringLiteral("2: Ток")};
// Used for the parameter tab's choice; the input tab's indicator spells out its own three items,
// so the two must be changed together.
constexpr int kSubranges = 3;

// The order matters: the adjustment writes WINFUNC 0 for the rectangular window and 1 for Hann,
// the first two items here.
const QStringList kWindowFunctions = {QStringLiteral("Прямоугольная"), QStringLiteral("Ханна"),
                                      QStringLiteral("Хэмминга"), QStringLiteral("Блэкмана")};

// DEVICEFUNCTION's switches.
constexpr int kHostBit = 0;
// These are bit positions, not masks: position 2 has the mask 4, and a word of 9 has bits 0 and 3
// set.
constexpr int kScaleBit = 1;
constexpr int kReverseBit = 2;
constexpr int kLowAlarmBit = 3;

// The threshold goes up to 99,99: the single-precision value nearest to it,
// as the entry is tested in single precision.
constexpr double kPercentHigh = static_cast<double>(99.99f);
// The threshold's second register counts hundredths.
constexpr int kThresholdDecimals = 2;

const RmsPageVariant kUlvan120Page{"Ulvan120Form", QStringLiteral("Ulvan-120"), kUlvan120};

// Names the items of the input indicator after the sub-ranges of the sensor
// type read, when it changed. A type beyond the captions leaves them as
// they are.
class SubrangeNames : public Binding {
public:
    // Taking a TComboBox here is what makes the downcast of control_ in prepare valid. The page is
    // held by reference and must outlive the binding.
    SubrangeNames(TComboBox* box, TUlvan120Form& page, std::function<void(TComboBox*, int)> name)
        : Binding(box), page_(page), name_(std::move(name))
    {
    }
    // The text is parsed at once, but the page is touched only when the returned update runs. With
    // 0 remembered, a read of 1 stores 1 and renames the items; another 1 changes nothing. A read
    // of 5 is stored without renaming, so a following 1 counts as a change and renames again.
    Update prepare(const QString& value) override
    {
        const qint64 type = numtext::toInt64(value);
        return [this, type] {
            const int last = page_.LastSensorType;
            // A type that is negative or does not fit an int is remembered as -1, so the next type
            // with captions renames the items.
            page_.LastSensorType = type < 0 || type > INT_MAX ? -1 : int(type);
            if (type != last && type >= 0 && type < kSensors.size())
                name_(static_cast<TComboBox*>(control_), int(type));
        };
    }
    // A failure leaves both the captions and the remembered type alone.
    void fail() override {}

private:
    TUlvan120Form& page_;
    std::function<void(TComboBox*, int)> name_;
};

} // namespace

TUlvan120Form::TUlvan120Form(TprNode& node, QWidget* host) : TUlvan120Form(node, host, kUlvan120Page) {}

// The variant is read only during construction and its texts are copied, so a temporary will do,
// as the Ulvan-121 page passes.
TUlvan120Form::TUlvan120Form(TprNode& node, QWidget* host, const RmsPageVariant& variant) : TConverterForm(node, host)
{
    setObjectName(QString::fromLatin1(variant.objectName));
    CalibrateFormClass = QString::fromLatin1(variant.dialogs.calibration);
    CheckFormClass = QString::fromLatin1(variant.dialogs.check);
    BuildInterfaceTab({}, false);
    BuildInputTab();
    BuildParameterTab();
    StatusTexts texts;
    texts.version = QStringLiteral("Версия ПО:");
    texts.selfDiag = QStringLiteral("Статус самодиагностики:");
    texts.restarted = QStringLiteral("Статус рестарта:");
    BuildStatusTab(QStringLiteral(" - ") + variant.model, false, 0x3547, texts);
    BuildServiceTab();
}

// No sensor type with captions equals -1, so the next one read names the items even if it is the
// same as before. Without the reset an unchanged type would leave the old captions standing.
void TUlvan120Form::PrepareShow()
{
    TConverterForm::PrepareShow();
    LastSensorType = -1;
}

// The rows are laid out before any read is declared, so the order of reads can follow their
// dependencies without moving a control. DIAGNOSTICS precedes INPUTVALUE, and SENSORTYPE precedes
// SUBRANGE, because each supplies the guard of the other.
void TUlvan120Form::BuildInputTab()
{
    TabSheet& io = Tab(1);
    const Rows input = io.rows(QStringLiteral("Вход:"), {});
    const Row measured = input.row(QStringLiteral("Измеренное значение:"));
    const Row inputType = input.row(QStringLiteral("Тип входа:"));
    const Rows output = io.rows(QStringLiteral("Выход:"), {});
    const Row computed = output.row(QStringLiteral("Расчетное значение:"));
    const Row outputType = output.row(QStringLiteral("Тип выхода:"));
    const Guard status = io.read(QStringLiteral("DIAGNOSTICS")).guard(StatusBits({{{1, rsUpperLimit}}}));
    io.read(QStringLiteral("INPUTVALUE")).guardedBy(status).display("edInputValue", measured.at(), Fixed(4));
    // The sub-range is read only once the sensor type names its items.
    ReadBuilder sensor = io.read(QStringLiteral("SENSORTYPE"));
    // Only the presence of a value counts here; a type without captions still lets SUBRANGE be
    // read.
    const Guard sensorRead =
        sensor.guard([](const QString* value) { return value ? Verdict::ReadOn() : Verdict::Left(); });
    auto* indicator = static_cast<TComboBox*>(
        io.read(QStringLiteral("SUBRANGE"))
            .guardedBy(sensorRead)
            .choice("cbSensorInd", inputType.at(), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
            .disabled()
            .control());
    // The binding hangs on the SENSORTYPE read but acts on the box of SUBRANGE, so it can be
    // attached only after that box exists. The builder is kept in a variable for this.
    sensor.bind(std::make_unique<SubrangeNames>(indicator, *this,
                                                [this](TComboBox* box, int type) { NameSubranges(box, type); }));
    io.read(QStringLiteral("IOUT")).display("edOutputC", computed.at(), Fixed(4));
    io.read(QStringLiteral("DEVICEFUNCTION"))
        .indicator("lcHostInd", QStringLiteral("Управление выходом по сети"), BitSet(kHostBit));
    // DIAGNOSTICS already has a read on this tab, made for the guard, so the indicators join it
    // through readOf.
    io.readOf(QStringLiteral("DIAGNOSTICS"))
        .indicator("lcOutBreaks", QStringLiteral("Обрыв выхода"), BitSet(6))
        .indicator("lcAlertOn", QStringLiteral("Сигнализация сработала"), BitSet(3))
        .indicator("lcAlertOnLatch", QStringLiteral("Было срабатывание сигнализации"), BitSet(7));
    io.read(QStringLiteral("OUTTYPE")).choice("cbOutTypeInd", outputType.at(), OutputItems(kOutputTypes)).disabled();
    AddDialogButtons(io);
}

// The rows and the switches are created from top to bottom in the order they stand on the tab, so
// moving one of these statements moves its control. The reads that fill the rows come later and
// may be in another order.
void TUlvan120Form::BuildParameterTab()
{
    TabSheet& params = Tab(2);
    const QString function = QStringLiteral("DEVICEFUNCTION");
    // The switches of the function word stand between the rows, so the rows
    // come in blocks around them.
    const Rows input = params.rows();
    const SensorPlaces sensorPlaces{input.row(QStringLiteral("Тип датчика:")).at(),
                                    input.row(QStringLiteral("Поддиапазон:")).at()};
    const Row filter = input.row(QStringLiteral("Код фильтра:"));
    const Row alarmFunction = input.row(kAlarmFunctionCaption);
    const Row threshold = input.row(QStringLiteral("Порог сигнализации, %:"));
    params.read(function).functionBit("chbLowAlarmLevel", QStringLiteral("Низкий уровень аварийного сигнала"),
                                      kLowAlarmBit);
    const Row outputType = params.rows().row(QStringLiteral("Тип выхода:"));
    params.readOf(function).functionBit("chbHost", QStringLiteral("Разрешить управление выходами по сети"), kHostBit);
    const Row host = params.rows().row(QStringLiteral("Выходное значение пользователя:"));
    params.readOf(function)
        .functionBit("chbReverse", QStringLiteral("Обратный наклон выходной характеристики"), kReverseBit)
        .functionBit("chbScaleOff", QStringLiteral("Включение индикации шкалы"), kScaleBit);
    const Row password = params.rows().row(kPasswordCaption);
    // The instrument takes a new output type when it restarts.
    params.read(QStringLiteral("OUTTYPE"))
        .choice("cbOutType", outputType.at(), OutputItems(kOutputTypes))
        .writes(write::Action{[](TDevicePage& p, const QString& text) {
            // The write must come first, so that the restart finds the new type. The restart
            // command is sent whatever the write returned, and the action passes on the result of
            // the write alone.
            const bool written = p.Write(QStringLiteral("OUTTYPE"), text);
            static_cast<TConverterForm&>(p).ServiceCommand(kCmdRestart);
            return written;
        }});
    AddSensorAndSubrange(params, kSensors, kSubranges, true, sensorPlaces);
    // The row captioned as the filter code holds the window function.
    params.read(QStringLiteral("WINFUNC")).choice("cbWinFunc", filter.at(), kWindowFunctions);
    AddAlarmFunction(params, alarmFunction.at());
    // The hundredths are read only when the whole percent was.
    params
        .read({QStringLiteral("ALERTTHRESHOLD1"), QStringLiteral("ALERTTHRESHOLD2")}, JoinParts(kThresholdDecimals),
              KeyReads::UntilFirstFailure)
        .input("edAlertThreshold", threshold.at(), DecimalRange(0, kPercentHigh), Fixed(kThresholdDecimals))
        .writes(write::Parts{kThresholdDecimals});
    // The permitted range follows the item chosen in cbOutType, found by its name: item 2 gives 4
    // to 20, item 4 gives 0 to 2.5. The order of kOutputTypes therefore decides both the captions
    // and the limits.
    params.read(QStringLiteral("IOUTHOST"))
        .input("edOutHost", host.at(), RangeByChoice(*this, "cbOutType", OutputRanges(kOutputTypes)), Fixed(3));
    AddPassword(params, password.at());
}

// The rows give the display order and the calls below give the order of the reads; the two differ
// for ADCOFFSETCUR, which is declared last but stands above the current's ramp coefficient.
void TUlvan120Form::BuildServiceTab()
{
    TabSheet& service = Tab(4);
    const Rows rows = service.rows();
    const Row serial = rows.row(QStringLiteral("Серийный номер:"));
    const Row adc = rows.row(QStringLiteral("Измеренное значение на АЦП:"));
    const Row offsetVol = rows.row(QStringLiteral("Смещение нуля АЦП по напряжению:"));
    const Row rampVol = rows.row(QStringLiteral("Коэфф. наклона АЦП по напряжению:"));
    const Row offsetCoeffVol = rows.row(QStringLiteral("Коэфф. смещения АЦП по напряжению:"));
    const Row offsetCur = rows.row(QStringLiteral("Смещение нуля АЦП по току:"));
    const Row rampCur = rows.row(QStringLiteral("Коэфф. наклона АЦП по току:"));
    const Row offsetCoeffCur = rows.row(QStringLiteral("Коэфф. смещения АЦП по току:"));
    const std::vector<Row> dacCodes = DacCodeRows(rows, true);
    AddSerialNumber(service, {}, serial.at());
    // The raw measurement runs on; the other values keep still while the user is in them.
    service.read(QStringLiteral("INPUTVALUEADC")).display("edInputAdc", adc.at(), Fixed(4));
    // The helper captures by reference, which is fine as it is called only within this method. It
    // gives its fields the kept focus that the raw measurement does without.
    const auto value = [&](const char* key, const char* name, const Row& row, Format format) {
        service.read(QString::fromLatin1(key)).display(name, row.at(), std::move(format)).focus(Focus::Kept);
    };
    value("ADCOFFSETVOL", "edADCOffsetVol", offsetVol, AsText());
    value("ADCRAMPCOEFFVOL", "edADCRampCoeffVol", rampVol, Fixed(6));
    value("ADCOFFSETCOEFFVOL", "edADCOffsetCoeffVol", offsetCoeffVol, Fixed(6));
    value("ADCRAMPCOEFFCUR", "edADCRampCoeffCur", rampCur, Fixed(6));
    value("ADCOFFSETCOEFFCUR", "edADCOffsetCoeffCur", offsetCoeffCur, Fixed(6));
    // The DAC rows were reserved last, so the codes stand below the ADC values although a read
    // follows them here.
    AddDacCodes(service, true, true, dacCodes);
    value("ADCOFFSETCUR", "edADCOffsetCur", offsetCur, AsText());
}

QWidget* converters::MakeUlvan120Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan120Form>(node, host);
}
