#include "devices/freqpower/Ulvan170Unit.h"

#include "core/page/ModelRegistration.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/freqpower/FreqPowerDialogs.h"
#include "devices/freqpower/prUlvan17X.h"
#include "kits/parts/PageParts.h"

#include <QLabel>

using namespace freqpower;
using namespace page;

namespace {

constexpr PowerPageVariant kUlvan170{"Ulvan170Form", true};
constexpr PowerPageVariant kUlvan171{"Ulvan171Form", false};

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
    const Guard status = io.read(QStringLiteral("DIAGNOSTICS")).guard(StatusBits({{{kOutOfRangeBit, rsOutOfRange}}}));
    io.heading(QStringLiteral("Вход:"));
    const struct {
        const char* key;
        const char* name;
        const char* label;
        int decimals;
    } values[] = {
        {"VOLTAGERMS", "edVoltageRMS", "Действующее знач. напряжения, В:", 1},
        {"CURRENTRMS", "edCurrentRMS", "Действующее значение тока, А:", 3},
        {"TOTALPOWER", "edTotalPower", "Полная мощность, В*А:", 1},
        {"ACTIVEPOWER", "edActivePower", "Активная мощность, Вт:", 1},
        {"REACTIVEPOWER", "edReactivePower", "Реактивная мощность, вар:", 1},
        {"COSFI", "edCosFi", "Коэффициент мощности (cos ф):", 3},
        {"MODFI", "edModFi", "Модуль угла ф, °:", 0},
    };
    for (const auto& v : values)
        io.read(QString::fromLatin1(v.key))
            .guardedBy(status)
            .display(v.name, QString::fromUtf8(v.label), Fixed(v.decimals));
    io.read(QStringLiteral("MEASURETYPE"))
        .choice("cbSensorInd", QStringLiteral("Тип изм. параметра:"), PowerMeasureTypes())
        .narrow(kListWidth)
        .disabled()
        .focus(Focus::Ignored);
    io.read(QStringLiteral("URANGE"))
        .choice("cbUInd", QStringLiteral("Диапазон напряжения:"), VoltageRanges())
        .disabled()
        .focus(Focus::Ignored);
    io.read(QStringLiteral("IRANGE"))
        .choice("cbIInd", QStringLiteral("Диапазон тока:"), CurrentRanges())
        .disabled()
        .focus(Focus::Ignored);
    io.heading(QStringLiteral("Выход:"));
    // The share follows the output type the indicator shows when the value
    // arrives: the one the tick before read.
    io.read(QStringLiteral("IOUTVALUE"))
        .display("edOutputC", QStringLiteral("Расчетное значение:"), Fixed(3))
        .display("edOutputCProc", QStringLiteral("Расчетное значение, %:"),
                 FormatByChoice(*this, "cbOutTypeInd", OutputShareFormats()));
    io.read(QStringLiteral("OUTTYPE"))
        .choice("cbOutTypeInd", QStringLiteral("Тип выхода:"), OutputItems(kPowerOutputTypes))
        .disabled();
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
    io.readOrder({QStringLiteral("DIAGNOSTICS"), QStringLiteral("VOLTAGERMS"), QStringLiteral("CURRENTRMS"),
                  QStringLiteral("TOTALPOWER"), QStringLiteral("ACTIVEPOWER"), QStringLiteral("REACTIVEPOWER"),
                  QStringLiteral("COSFI"), QStringLiteral("MODFI"), QStringLiteral("MEASURETYPE"),
                  QStringLiteral("URANGE"), QStringLiteral("IRANGE"), QStringLiteral("IOUTVALUE"),
                  QStringLiteral("OUTTYPE")});
}

void TUlvan170Form::BuildParameterTab(const PowerPageVariant& variant)
{
    TabSheet& params = Tab(2);
    params.scrolls();
    // The labels change on the user's choice alone, whatever the write did.
    params.read(QStringLiteral("MEASURETYPE"))
        .choice("cbSensor", QStringLiteral("Тип изм. параметра:"), PowerMeasureTypes())
        .narrow(kListWidth)
        .writes(write::Action{[](TDevicePage& p, const QString& text) {
            const bool written = p.Write(QStringLiteral("MEASURETYPE"), text);
            static_cast<TUlvan170Form&>(p).ShowScaleCaptions(text.toInt());
            return written;
        }});
    params.read(QStringLiteral("URANGE")).choice("cbURange", QStringLiteral("Диапазон напряжения:"), VoltageRanges());
    params.read(QStringLiteral("IRANGE")).choice("cbIRange", QStringLiteral("Диапазон тока:"), CurrentRanges());
    params.read(QStringLiteral("SCALELOW"))
        .display("edScaleLow", QStringLiteral("Нижняя граница:"))
        .focus(Focus::Kept)
        .labelName("lbScaleLow");
    params.read(QStringLiteral("SCALEHIGH"))
        .display("edScaleHigh", QStringLiteral("Верхняя граница:"))
        .focus(Focus::Kept)
        .labelName("lbScaleHigh");
    AddAlarmSettings(params, variant.alarm);
    AddOutputType(params, kPowerOutputTypes);
    // Shown from the status word on every read; a click sends the command
    // of the state it gave the box.
    params.read(QStringLiteral("DIAGNOSTICS"))
        .functionBit("chbHost", QStringLiteral("Разрешить управление выходами по сети"), kHostBit)
        .focus(Focus::Ignored)
        .writes(write::Click{[](TDevicePage& p, QWidget& box) {
            const bool on = static_cast<QCheckBox&>(box).isChecked();
            static_cast<TUlvan170Form&>(p).ServiceCommand(on ? kCmdHostOn : kCmdHostOff);
            FocusParent(&box);
        }});
    params.read(QStringLiteral("IOUTHOSTVALUE"))
        .input("edOutHost", QStringLiteral("Выходное значение по сети:"),
               RangeByChoice(*this, "cbOutType", OutputRanges(kPowerOutputTypes)), Fixed(3));
    if (variant.alarm)
        params.read(QStringLiteral("HOSTDO"))
            .switchBox("chbDout", QStringLiteral("Значение выхода сигнализации по сети"), 1, 0)
            .tickedAboveZero()
            .focus(Focus::Ignored);
    AddPassword(params);
    QStringList order = {QStringLiteral("DEVICEFUNCTION"), QStringLiteral("DIAGNOSTICS"), QStringLiteral("OUTTYPE"),
                         QStringLiteral("MEASURETYPE"),    QStringLiteral("URANGE"),      QStringLiteral("IRANGE"),
                         QStringLiteral("SCALELOW"),       QStringLiteral("SCALEHIGH")};
    if (variant.alarm)
        order << QStringLiteral("ALERTFUNC") << QStringLiteral("ALERTVALUE");
    order << QStringLiteral("IOUTHOSTVALUE") << QStringLiteral("PAROLE");
    if (variant.alarm)
        order << QStringLiteral("HOSTDO");
    params.readOrder(order);
}

void TUlvan170Form::ShowScaleCaptions(int measureType)
{
    const auto* model = qobject_cast<TprUlvan17X*>(&Model());
    const QString unit = model ? model->UnitText(measureType) : QStringLiteral(":");
    if (auto* low = Tab(2).sheet()->findChild<QLabel*>(QStringLiteral("lbScaleLow")))
        low->setText(QStringLiteral("Нижняя граница") + unit);
    if (auto* high = Tab(2).sheet()->findChild<QLabel*>(QStringLiteral("lbScaleHigh")))
        high->setText(QStringLiteral("Верхняя граница") + unit);
}

void TUlvan170Form::BuildServiceTab()
{
    TabSheet& service = Tab(4);
    AddDacCodes(service, true, true);
    const struct {
        const char* key;
        const char* name;
        const char* label;
    } values[] = {
        {"OFFSETU", "edOffsetU", "Смещение U:"},         {"OFFSETI", "edOffsetI", "Смещение I:"},
        {"UGAIN150", "edUGain150", "К. усиления U150:"}, {"UGAIN400", "edUGain400", "К. усиления U400:"},
        {"IGAIN1", "edIGain1", "К. усиления I1:"},       {"IGAIN5", "edIGain5", "К. усиления I5:"},
    };
    for (const auto& v : values)
        service.read(QString::fromLatin1(v.key)).display(v.name, QString::fromUtf8(v.label)).focus(Focus::Kept);
}

TUlvan171Form::TUlvan171Form(TprNode& node, QWidget* host) : TUlvan170Form(node, host, kUlvan171) {}

namespace freqpower {

QWidget* MakeUlvan170Page(TprNode& node, QWidget* host) { return registration::ShownPage<TUlvan170Form>(node, host); }
QWidget* MakeUlvan171Page(TprNode& node, QWidget* host) { return registration::ShownPage<TUlvan171Form>(node, host); }

} // namespace freqpower
