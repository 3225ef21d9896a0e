#include "devices/freqpower/Ulvan170Unit.h"

#include "core/page/ModelRegistration.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/freqpower/FreqPowerDialogs.h"
#include "devices/freqpower/prUlvan17X.h"
#include "kits/parts/PageParts.h"

using namespace freqpower;
using namespace page;

namespace {

constexpr PowerPageVariant kUlvan170{.objectName = "Ulvan170Form", .alarm = true};
constexpr PowerPageVariant kUlvan171{.objectName = "Ulvan171Form"};

// The status tab tests kSelfDiagMask and shows only these bits of the word.
constexpr quint16 kShownBits = 0x0103;

// DIAGNOSTICS.
constexpr int kHostBit = 9;
constexpr int kListWidth = 18;

} // namespace

TUlvan170Form::TUlvan170Form(TprNode& node, QWidget* host) : TUlvan170Form(node, host, kUlvan170) {}

TUlvan170Form::TUlvan170Form(TprNode& node, QWidget* host, const PowerPageVariant& variant) : TFreqPowerForm(node, host)
{
    setObjectName(QString::fromLatin1(variant.objectName));
    CalibrateFormClass = QString::fromLatin1(kUlvan170Calibration);
    CheckFormClass = QString::fromLatin1(kUlvan170Check);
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
    const Rows input =
        io.rows(QStringLiteral("Вход:"), {},
                {QStringLiteral("Действующее знач. напряжения, В:"), QStringLiteral("Действующее значение тока, А:"),
                 QStringLiteral("Полная мощность, В*А:"), QStringLiteral("Активная мощность, Вт:"),
                 QStringLiteral("Реактивная мощность, вар:"), QStringLiteral("Коэффициент мощности (cos ф):"),
                 QStringLiteral("Модуль угла ф, °:"), QStringLiteral("Тип изм. параметра:"),
                 QStringLiteral("Диапазон напряжения:"), QStringLiteral("Диапазон тока:")});
    const Rows output = io.rows(QStringLiteral("Выход:"), {},
                                {QStringLiteral("Расчетное значение:"), QStringLiteral("Расчетное значение, %:"),
                                 QStringLiteral("Тип выхода:")});
    const Guard status = io.read(QStringLiteral("DIAGNOSTICS")).guard(StatusBits({{{kOutOfRangeBit, rsOutOfRange}}}));
    const auto value = [&](const char* key, const char* name, int row, int decimals) {
        io.read(QString::fromLatin1(key)).guardedBy(status).display(name, input.at(row), Fixed(decimals));
    };
    value("VOLTAGERMS", "edVoltageRMS", 0, 1);
    value("CURRENTRMS", "edCurrentRMS", 1, 3);
    value("TOTALPOWER", "edTotalPower", 2, 1);
    value("ACTIVEPOWER", "edActivePower", 3, 1);
    value("REACTIVEPOWER", "edReactivePower", 4, 1);
    value("COSFI", "edCosFi", 5, 3);
    value("MODFI", "edModFi", 6, 0);
    io.read(QStringLiteral("MEASURETYPE"))
        .choice("cbSensorInd", input.at(7), PowerMeasureTypes())
        .narrow(kListWidth)
        .disabled()
        .focus(Focus::Ignored);
    io.read(QStringLiteral("URANGE")).choice("cbUInd", input.at(8), VoltageRanges()).disabled().focus(Focus::Ignored);
    io.read(QStringLiteral("IRANGE")).choice("cbIInd", input.at(9), CurrentRanges()).disabled().focus(Focus::Ignored);
    // The share follows the output type the indicator shows when the value
    // arrives: the one the tick before read.
    io.read(QStringLiteral("IOUTVALUE"))
        .display("edOutputC", output.at(0), Fixed(3))
        .display("edOutputCProc", output.at(1), FormatByChoice(*this, "cbOutTypeInd", OutputShareFormats()));
    io.read(QStringLiteral("OUTTYPE")).choice("cbOutTypeInd", output.at(2), OutputItems(kPowerOutputTypes)).disabled();
    ReadBuilder diag = io.readOf(QStringLiteral("DIAGNOSTICS"));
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

void TUlvan170Form::BuildParameterTab(const PowerPageVariant& variant)
{
    TabSheet& params = Tab(2);
    params.scrolls();
    const QString host = QStringLiteral("Разрешить управление выходами по сети");
    const QString hostOutput = QStringLiteral("Значение выхода сигнализации по сети");
    QStringList captions = {QStringLiteral("Тип изм. параметра:"), QStringLiteral("Диапазон напряжения:"),
                            QStringLiteral("Диапазон тока:"), QStringLiteral("Нижняя граница:"),
                            QStringLiteral("Верхняя граница:")};
    if (variant.alarm)
        captions << AlarmCaptions();
    captions << QStringLiteral("Низкий уровень аварийного сигнала") << QStringLiteral("Тип выхода:") << host
             << QStringLiteral("Выходное значение по сети:");
    if (variant.alarm)
        captions << hostOutput;
    captions << QStringLiteral("Пароль режима Конфигурирования:");
    const Rows rows = params.rows(captions);
    AddAlarmLevel(params, &rows);
    // Shown from the status word on every read; a click sends the command
    // of the state it gave the box.
    params.read(QStringLiteral("DIAGNOSTICS"))
        .functionBit("chbHost", rows.across(host), kHostBit)
        .focus(Focus::Ignored)
        .writes(write::Click{[](TDevicePage& p, QWidget& box) {
            const bool on = static_cast<QCheckBox&>(box).isChecked();
            static_cast<TUlvan170Form&>(p).ServiceCommand(on ? kCmdHostOn : kCmdHostOff);
            FocusParent(&box);
        }});
    AddOutputType(params, kPowerOutputTypes, &rows);
    // The labels change on the user's choice alone, whatever the write did.
    params.read(QStringLiteral("MEASURETYPE"))
        .choice("cbSensor", rows.at(0), PowerMeasureTypes())
        .narrow(kListWidth)
        .writes(write::Action{[](TDevicePage& p, const QString& text) {
            const bool written = p.Write(QStringLiteral("MEASURETYPE"), text);
            static_cast<TUlvan170Form&>(p).ShowScaleCaptions(text.toInt());
            return written;
        }});
    params.read(QStringLiteral("URANGE")).choice("cbURange", rows.at(1), VoltageRanges());
    params.read(QStringLiteral("IRANGE")).choice("cbIRange", rows.at(2), CurrentRanges());
    scaleLow_ = params.read(QStringLiteral("SCALELOW"))
                    .display("edScaleLow", rows.at(3))
                    .focus(Focus::Kept)
                    .labelName("lbScaleLow")
                    .caption();
    scaleHigh_ = params.read(QStringLiteral("SCALEHIGH"))
                     .display("edScaleHigh", rows.at(4))
                     .focus(Focus::Kept)
                     .labelName("lbScaleHigh")
                     .caption();
    if (variant.alarm)
        AddAlarm(params, &rows);
    params.read(QStringLiteral("IOUTHOSTVALUE"))
        .input("edOutHost", rows.at(QStringLiteral("Выходное значение по сети:")),
               RangeByChoice(*this, "cbOutType", OutputRanges(kPowerOutputTypes)), Fixed(3));
    AddPassword(params, &rows);
    if (variant.alarm)
        params.read(QStringLiteral("HOSTDO"))
            .switchBox("chbDout", rows.across(hostOutput), 1, 0)
            .tickedAboveZero()
            .focus(Focus::Ignored);
}

void TUlvan170Form::ShowScaleCaptions(int measureType)
{
    const auto* model = qobject_cast<TprUlvan17X*>(&Model());
    const QString unit = model ? model->UnitText(measureType) : QStringLiteral(":");
    scaleLow_.setText(QStringLiteral("Нижняя граница") + unit);
    scaleHigh_.setText(QStringLiteral("Верхняя граница") + unit);
}

void TUlvan170Form::BuildServiceTab()
{
    TabSheet& service = Tab(4);
    AddDacCodes(service, true, true);
    const Rows rows = service.rows({QStringLiteral("Смещение U:"), QStringLiteral("Смещение I:"),
                                    QStringLiteral("К. усиления U150:"), QStringLiteral("К. усиления U400:"),
                                    QStringLiteral("К. усиления I1:"), QStringLiteral("К. усиления I5:")});
    const auto value = [&](const char* key, const char* name, int row) {
        service.read(QString::fromLatin1(key)).display(name, rows.at(row)).focus(Focus::Kept);
    };
    value("OFFSETU", "edOffsetU", 0);
    value("OFFSETI", "edOffsetI", 1);
    value("UGAIN150", "edUGain150", 2);
    value("UGAIN400", "edUGain400", 3);
    value("IGAIN1", "edIGain1", 4);
    value("IGAIN5", "edIGain5", 5);
}

namespace freqpower {

QWidget* MakeUlvan170Page(TprNode& node, QWidget* host) { return registration::ShownPage<TUlvan170Form>(node, host); }
QWidget* MakeUlvan171Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TUlvan170Form>(node, host, kUlvan171);
}

} // namespace freqpower
