#include "devices/brensa45x/Brensa45XUnit.h"

#include "core/features/SlotTable.h"
#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "devices/brensa45x/Brensa45XDialogs.h"
#include "devices/brensa45x/prBrensa45X.h"
#include "kits/controller/ControllerParts.h"
#include "kits/parts/PageParts.h"
#include "kits/service/ConverterData.h"
#include "kits/service/ServiceCommands.h"

#include <cmath>

using namespace page;

namespace {

struct TabDef {
    const char* name;
    const char* caption;
    int help; // 0: none
};

// In page order; a tab's place is its block's for every variant.
// clang-format off
constexpr TabDef kTabs[] = {
    {"TabSheet1", "Интерфейс связи", 324},
    {"TabSheet2", "Входы", 325},
    {"TabSheet5", "Аналоговые выходы", 328},
    {"TabSheet16", "Дискретные выходы", 0},
    {"TabSheet3", "Параметры аналоговых входов", 326},
    {"TabSheet24", "Параметры дискретных входов", 0},
    {"TabSheet11", "Параметры аналоговых выходов", 0},
    {"TabSheet23", "Параметры дискретных выходов", 0},
    {"TabSheet25", "Внешнее управление", 0},
    {"TabSheet6", "Регулятор 1", 0},
    {"TabSheet8", "Регулятор 2", 0},
    {"TabSheet12", "Регулятор 3", 0},
    {"TabSheet13", "Регулятор 4", 0},
    {"TabSheet9", "Нормирующие преобразователи", 0},
    {"TabSheet10", "Компараторы", 0},
    {"TabSheet14", "Таймер 1", 0},
    {"TabSheet17", "Таймер 2", 0},
    {"TabSheet18", "Таймер 3", 0},
    {"TabSheet19", "Таймер 4", 0},
    {"TabSheet15", "Программа 1", 0},
    {"TabSheet20", "Программа 2", 0},
    {"TabSheet21", "Программа 3", 0},
    {"TabSheet22", "Программа 4", 0},
    {"TabSheet4", "Общие", 327},
    {"TabSheet7", "Служебные", 0},
};
// clang-format on
static_assert(std::size(kTabs) == TBrensa45XForm::kTabCount);

constexpr int kPageHelp = 323;
// A channel's scale takes four digits wherever its point stands.
constexpr double kScaleLow = -999.0;
constexpr double kScaleHigh = 9999.0;
// A channel's decimals while its decimal point is not known.
constexpr int kInitialDecimals = 3;

// DEVICEDIAG: the self-diagnosis errors (bits 0, 1, 5, 16 and 17).
constexpr quint32 kSelfDiagErrors = 0x30023;
constexpr int kInputs = 4;
constexpr int kNameLength = 30;
// NETWDT counts tenths of a second; its longest is the register's signed range.
constexpr double kLongestWatchdog = 214748364.7;
// Narrow enough for the captions to keep one line beside the alarm columns.
constexpr int kValueWidth = 140;
constexpr int kBoxCellWidth = 24;
constexpr int kBoxSpacing = 6;

const ServiceUnlock kServiceUnlock{"CALIBRATIONENABLE", chosen::kBrensa45XServiceGuard};

} // namespace

TBrensa45XForm::TBrensa45XForm(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Brensa45XForm"));
    SetHelpContext(kPageHelp);
    OwnsContextHelp = true;
    CaptionAfterAddressChange = AddressChangeCaption::Parenthesised;
    ProtectedOnly = {{QStringLiteral("TabSheet7")}, {QStringLiteral("bbCalibrate")}};
    UseConfigFiles(confignotice::kPrograms, MainTimer);
    for (const TabDef& t : kTabs)
        AddTab(QString::fromUtf8(t.caption), t.help, t.name);
    BuildInterfaceTab(Tab(kInterfaceTab));
    brensa45x::BuildInputsTab(*this, Tab(kInputsTab));
    BuildCommonTab(Tab(kCommonTab));
    BuildServiceTab(Tab(kServiceTab));
    for (const Unit& u : repeat(4))
        BuildRegulatorTab(Tab(kRegulatorTabs + u.index()), u);
    for (const Unit& u : repeat(4))
        BuildTimerTab(Tab(kTimerTabs + u.index()), u);
    for (const Unit& u : repeat(4))
        BuildProgramTab(Tab(kProgramTabs + u.index()), u);
    // The current outputs' tabs unless the module says it has discrete
    // outputs, and the other way round; a module that does not say shows
    // neither kind, never one guessed for it.
    const QString code = QStringLiteral("DEVICECODE");
    ShowPart({QStringLiteral("TabSheet5"), QStringLiteral("TabSheet11")},
             Shown::ByVariant(code, [](qint64 c) { return !TprBrensa45X::HasDiscreteOutputs(c); }));
    ShowPart({QStringLiteral("TabSheet16"), QStringLiteral("TabSheet23")},
             Shown::ByVariant(code, [](qint64 c) { return c != TprBrensa45X::kBrensa450; }));
    BuildInputParametersTab(Tab(kInputParametersTab));
    BuildConvertersTab(Tab(kConvertersTab));
    BuildComparatorsTab(Tab(kComparatorsTab));
    BuildAnalogOutputsTab(Tab(kAnalogOutputsTab));
    BuildDiscreteOutputsTab(Tab(kDiscreteOutputsTab));
    BuildAnalogOutputParametersTab(Tab(kAnalogOutputParametersTab));
    BuildDiscreteOutputParametersTab(Tab(kDiscreteOutputParametersTab));
    BuildDiscreteInputParametersTab(Tab(kDiscreteInputParametersTab));
    BuildExternalControlTab(Tab(kExternalControlTab));
}

TBrensa45XForm::~TBrensa45XForm() = default;

void TBrensa45XForm::PrepareShow()
{
    for (Published& point : ScalePoints)
        point.forget();
    for (Published& point : DecimalPoints)
        point.forget();
    // Programs live no longer than the page shows.
    for (const Unit& u : repeat(4)) {
        Programs.at(std::size_t(u.index())).clear();
        shownDecimals_.at(std::size_t(u.index())) = 0;
        ShowProgram(u.number());
    }
}

int TBrensa45XForm::ValueDecimals(int channel) const
{
    const std::optional<QString>& point = DecimalPoints.at(std::size_t(channel - 1)).kept();
    qint64 decimals = 0;
    return point && numtext::tryInt64(*point, decimals) && decimals >= 0 ? int(decimals) : kInitialDecimals;
}

Range TBrensa45XForm::ScaleLimits(int channel) const
{
    const std::optional<QString>& point = ScalePoints.at(std::size_t(channel - 1)).kept();
    qint64 decimals = 0;
    if (!point || !numtext::tryInt64(*point, decimals) || decimals < 0)
        return DecimalRange(kScaleLow, kScaleHigh);
    // Both bounds are tested in single precision, as the module holds
    // them, so a bound the entry shows is accepted.
    const double scale = std::pow(10.0, double(decimals));
    return DecimalRange(kScaleLow / scale, kScaleHigh / scale);
}

QString TBrensa45XForm::ValueFormat(int channel) const { return QStringLiteral("%.%1f").arg(ValueDecimals(channel)); }

Format TBrensa45XForm::ChannelFormat(int channel) const
{
    // The decimals as the page holds them when the value is shown: a tab
    // reads the decimal point before the values it formats.
    return [this, channel](const QString& value) {
        return numtext::fixed(numtext::toDouble(value), ValueDecimals(channel));
    };
}

void TBrensa45XForm::BuildInterfaceTab(TabSheet& tab)
{
    tab.hint(
        QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу <Enter>."));
    // The module speaks Modbus alone: no protocol to choose.
    AddLine(tab, 373);
}

void TBrensa45XForm::BuildCommonTab(TabSheet& tab)
{
    // The values span the alarm block's four columns; the tab scrolls in a
    // small window rather than squeeze its captions.
    tab.plainRowsAcrossColumns();
    tab.scrolls();
    controller::AddIdentity(tab, kNameLength, TprBrensa45X::DeviceCodeText, true);
    controller::AddOperatingTime(tab, QStringLiteral("Счетчик наработанного времени, сутки:"), true);
    controller::AddStartDelay(tab);
    tab.read(QStringLiteral("NETWDT"))
        .stepped("edNetWDT", QStringLiteral("Таймаут сетевого таймера, с:"),
                 Step{0.1F, 1, DecimalRange(0, kLongestWatchdog)})
        .maxLength(3)
        .help(318);
    // Which faults of each of the four inputs form no functional alarm.
    controller::AddAlarmMask(tab, kInputs);
    controller::AddAlarmDelay(tab, kValueWidth);
    controller::AddSelfDiagnosis(tab, QStringLiteral("Статус самодиагностики:"), kSelfDiagErrors, kValueWidth);
    controller::AddVerification(tab, QStringLiteral("Код верификации ПО:"), kValueWidth);
    // Four channels of boxes beside the captions: narrow cells give the
    // captions their room.
    tab.narrowColumns(kBoxCellWidth, kBoxSpacing);
}

void TBrensa45XForm::BuildServiceTab(TabSheet& tab)
{
    tab.compact();
    tab.scrolls();
    const QStringList channels = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
    ConverterData(tab, {.inputs = channels, .outputs = channels, .resistances = {100, 500, 1200, 2400, 4800}});
    controller::AddJunctionCalibration(tab, controller::Diode::Last);
    // Ticked while compensation is off; a click asks the module afresh and
    // turns compensation the other way from what it says.
    tab.read(QStringLiteral("DEVICEDIAG"))
        .functionBit("chbCJCOn", QStringLiteral("Отключить компенсацию термоЭДС ХС"), service::kCompensationBit)
        .tickedWhenClear()
        .focus(Focus::Ignored)
        .tag(service::kCompensationBit)
        .writes(CompensationToggle(kServiceUnlock, QStringLiteral("DEVICEDIAG"), service::kCompensationBit,
                                   StatusRead::Afresh));
    tab.oneLineRows(kConverterValueWidth);
}

QWidget* brensa45x::MakeBrensa45XPage(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TBrensa45XForm>(node, host);
}
