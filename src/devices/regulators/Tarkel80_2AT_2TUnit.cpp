#include "devices/regulators/Tarkel80_2AT_2TUnit.h"

#include "core/features/DialogPick.h"
#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "devices/regulators/RegulatorsDialogs.h"
#include "devices/regulators/RegulatorsParts.h"
#include "devices/regulators/prTarkel8X.h"
#include "kits/parts/PageParts.h"

using namespace regulators;
using namespace page;

namespace {

QWidget* makePage(TprNode& node, QWidget* host, int variant);

const TTarkel80Variant kVariants[] = {
    {.typeCode = TprTarkel8X::kTarkel80_2R_2R,
     .formClass = "TTarkel80_2R_2RForm",
     .makePage = [](TprNode& node, QWidget* host) { return makePage(node, host, 0); },
     .analog = false,
     .corrFactor2 = {.low = -0.999, .high = 1.2, .decimal = true},
     .dialogs = kTarkel80_2R_2R},
    {.typeCode = TprTarkel8X::kTarkel80_2AT_2T,
     .formClass = "TTarkel80_2AT_2TForm",
     .makePage = [](TprNode& node, QWidget* host) { return makePage(node, host, 1); },
     .analog = true,
     .corrFactor2 = {.low = -0.99901, .high = 1.20001, .decimal = true},
     .dialogs = kTarkel80_2AT_2T},
};

QWidget* makePage(TprNode& node, QWidget* host, int variant)
{
    return registration::ShownPage<TTarkel80_2AT_2TForm>(node, host, kVariants[variant]);
}

struct TabDef {
    const char* name;
    const char* caption;
    int help; // 0: none
    bool analogOnly = false;
};

// In page order; the converters tab is the analog-output variant's alone,
// the service tab shows only in protected mode.
// clang-format off
constexpr TabDef kTabs[] = {
    {"TabSheet1", "Интерфейс связи", 324},
    {"TabSheet2", "Входы и выходы", 325},
    {"TabSheet3", "Параметры входов", 326},
    {"TabSheet6", "Регулятор 1", 0},
    {"TabSheet8", "Регулятор 2", 0},
    {"TabSheet9", "Нормирующие преобразователи", 0, true},
    {"TabSheet10", "Компараторы", 0},
    {"TabSheet11", "Параметры выходов", 0},
    {"TabSheet4", "Общие", 327},
    {"TabSheet5", "Оперативные параметры", 328},
    {"TabSheet7", "Служебные", 0},
};
// clang-format on

constexpr int kPageHelp = 323;
// DEVICEDIAG: the self-diagnosis errors, which its code shows.
constexpr quint32 kSelfDiagErrors = 0x203;
// ALARMMASK holds the faults of the first two inputs.
constexpr int kAlarmInputs = 2;
constexpr int kNameLength = 14;
// Narrow enough for the password boxes' captions to keep one line beside
// the channels' columns.
constexpr int kValueWidth = 140;

// The rows of the instrument's state, read apart.
struct StatusRows {
    Row selfDiag, days, verify;
};

StatusRows StatusRowsOf(const Rows& rows)
{
    return {.selfDiag = rows.row(QStringLiteral("Статус самодиагностики:")),
            .days = rows.row(QStringLiteral("Счетчик наработанного времени, сутки:")),
            .verify = rows.row(QStringLiteral("Код верификации ПО:"))};
}

} // namespace

std::span<const TTarkel80Variant> regulators::Tarkel80Variants() { return kVariants; }

TTarkel80_2AT_2TForm::TTarkel80_2AT_2TForm(TprNode& node, QWidget* host, const TTarkel80Variant& variant)
    : TDevicePage(node, host), variant_(variant)
{
    setObjectName(QString::fromLatin1(variant.formClass).mid(1));
    SetHelpContext(kPageHelp);
    OwnsContextHelp = true;
    CaptionAfterAddressChange = AddressChangeCaption::Parenthesised;
    ProtectedOnly = {{QStringLiteral("TabSheet7")}, {QStringLiteral("bbCalibrate")}};
    UseConfigFiles(confignotice::kInterface, MainTimer);
    BuildTabs();
    BuildInterfaceTab(Tab(TabIndex("TabSheet1")));
    BuildInOutTab(Tab(TabIndex("TabSheet2")));
    BuildInputsTab(Tab(TabIndex("TabSheet3")));
    BuildLoopTab(Tab(TabIndex("TabSheet6")), 1);
    BuildLoopTab(Tab(TabIndex("TabSheet8")), 2);
    if (variant.analog)
        BuildConvertersTab(Tab(TabIndex("TabSheet9")));
    BuildComparatorsTab(Tab(TabIndex("TabSheet10")));
    BuildOutputsTab(Tab(TabIndex("TabSheet11")));
    BuildOperativeTab(Tab(TabIndex("TabSheet5")));
    BuildServiceTab(Tab(TabIndex("TabSheet7")));
    BuildCommonTab(Tab(TabIndex("TabSheet4")));
}

int TTarkel80_2AT_2TForm::TabIndex(const char* name) const
{
    int index = 0;
    for (const TabDef& t : kTabs) {
        if (!variant_.analog && t.analogOnly)
            continue;
        if (QByteArrayView(t.name) == QByteArrayView(name))
            return index;
        ++index;
    }
    throw std::logic_error(std::string("the Tarkel-80 page has no tab ") + name);
}

void TTarkel80_2AT_2TForm::BuildTabs()
{
    for (const TabDef& t : kTabs)
        if (variant_.analog || !t.analogOnly)
            AddTab(QString::fromUtf8(t.caption), t.help, t.name);
}

void TTarkel80_2AT_2TForm::BuildInterfaceTab(TabSheet& tab)
{
    tab.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                            "<Enter>. "));
    // The instrument speaks Modbus alone: no protocol to choose.
    AddLine(tab);
}

void TTarkel80_2AT_2TForm::PrepareShow() { points_.Reset(); }

void TTarkel80_2AT_2TForm::BuildCommonTab(TabSheet& tab)
{
    // The values span both channels' columns of the alarm rows below; the
    // rows stand close to keep to a small window.
    tab.plainRowsAcrossColumns();
    tab.compact();
    controller::AddIdentity(tab, kNameLength, TprTarkel8X::DeviceCodeText, true);
    const StatusRows status = StatusRowsOf(tab.rows());
    controller::AddOperatingTime(tab, status.days.at(), true);
    AddPasswordsAndTimings(tab);
    // The rows so far keep their captions on one line beside narrow values;
    // the alarm block's heading, laid out next, wraps.
    tab.oneLineRows(kValueWidth);
    // Which faults of the first two inputs form no functional alarm.
    controller::AddAlarmMask(tab, kAlarmInputs);
    controller::AddAlarmDelay(tab, kValueWidth);
    controller::AddSelfDiagnosis(tab, status.selfDiag.at(), kSelfDiagErrors, kValueWidth);
    controller::AddVerification(tab, status.verify.at(), kValueWidth);
}

void TTarkel80_2AT_2TForm::OpenCalibration()
{
    OpenPicked(*this, DialogPick{QString::fromLatin1(variant_.dialogs.calibration), {CheckModeRead()}});
}

void TTarkel80_2AT_2TForm::OpenCheck()
{
    OpenPicked(*this, DialogPick{QString::fromLatin1(variant_.dialogs.check), {}});
}
