#include "devices/regulators/Tarkel80_2AT_2TUnit.h"

#include "core/features/DialogPick.h"
#include "core/features/SelfDiagnosis.h"
#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "devices/regulators/RegulatorsDialogs.h"
#include "devices/regulators/RegulatorsParts.h"
#include "devices/regulators/prTarkel8X.h"
#include "kits/parts/PageParts.h"

#include <array>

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
     .calibrateDialog = kTarkel80_2R_2RCalibration,
     .checkDialog = kTarkel80_2R_2RCheck},
    {.typeCode = TprTarkel8X::kTarkel80_2AT_2T,
     .formClass = "TTarkel80_2AT_2TForm",
     .makePage = [](TprNode& node, QWidget* host) { return makePage(node, host, 1); },
     .analog = true,
     .corrFactor2 = {.low = -0.99901, .high = 1.20001, .decimal = true},
     .calibrateDialog = kTarkel80_2AT_2TCalibration,
     .checkDialog = kTarkel80_2AT_2TCheck},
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
// ALARMMASK: four faults of each of the first two inputs, a bit each from
// bit 4 (n - 1); a set bit keeps the fault out of the functional alarm.
constexpr int kFaultsPerInput = 4;
constexpr int kAlarmInputs = 2;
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

// A row per fault, in the order of the fault's bit within an input's.
std::array<Row, kFaultsPerInput> FaultRows(const Rows& alarm)
{
    return {alarm.row(QStringLiteral("Обрыв датчика:")),
            alarm.row(QStringLiteral("Выход за верхнюю границу диапазона:")),
            alarm.row(QStringLiteral("Выход за нижнюю границу диапазона:")),
            alarm.row(QStringLiteral("Замыкание датчика:"))};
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
    tab.read(QStringLiteral("DEVICENAME"))
        .text("edDeviceName", QStringLiteral("Имя устройства:"))
        .maxLength(14)
        .help(309);
    tab.read(QStringLiteral("FIRMWARE"))
        .display("edVersion", QStringLiteral("Версия ПО:"))
        .focus(Focus::Kept)
        .help(310);
    tab.read(QStringLiteral("DEVICECODE"))
        .display("edDevCode", QStringLiteral("Код устройства:"),
                 [](const QString& value) { return TprTarkel8X::DeviceCodeText(value); })
        .focus(Focus::Kept)
        .help(311);
    const StatusRows status = StatusRowsOf(tab.rows());
    tab.read(QStringLiteral("OPERATINGTIME")).display("edDaysOnline", status.days.at()).focus(Focus::Kept).help(312);
    AddPasswordsAndTimings(tab);
    // The rows so far keep their captions on one line beside narrow values;
    // the alarm block's heading, laid out next, wraps.
    tab.oneLineRows(kValueWidth);
    // Which faults of the first two inputs form no functional alarm: a box
    // a fault, its bit its Tag; the boxes follow the instrument even under
    // the user's focus.
    const std::vector<Unit> inputs = repeat(kAlarmInputs);
    QStringList heads;
    for (const Unit& u : inputs)
        heads << u.text(QStringLiteral("Канал %1"));
    const char* const faults[] = {"chbBurn#", "chbOvr#", "chbUnr#", "chbShort#"};
    const std::array<Row, kFaultsPerInput> faultRows = FaultRows(
        tab.rows(QStringLiteral("Блокировать аварии при формировании признака функциональной сигнализации:"), heads));
    ReadBuilder mask = tab.read(QStringLiteral("ALARMMASK"));
    for (int f = 0; f < kFaultsPerInput; ++f)
        for (const Unit& u : inputs) {
            const int bit = kFaultsPerInput * (u.number() - 1) + f;
            mask.functionBit(u.name(faults[f]), faultRows.at(std::size_t(f)).at(u.index()), bit)
                .focus(Focus::Ignored)
                .tag(bit)
                .help(319);
        }
    tab.read(QStringLiteral("ALARMDELAY"))
        .input("edDelayF", QStringLiteral("Задержка срабатывания ФС, с:"), IntRange(0, 9999))
        .writes(write::AsInteger{})
        .fixedWidth(kValueWidth)
        .maxLength(4)
        .help(320);
    tab.read(QStringLiteral("DEVICEDIAG"))
        .display("edSelfDiag", status.selfDiag.at(), SelfDiagnosis({kSelfDiagErrors, kSelfDiagErrors}))
        .fixedWidth(kValueWidth)
        .focus(Focus::Kept)
        .help(321);
    tab.read(QStringLiteral("VERIFYCRC"))
        .display("edVerifyCRC", status.verify.at(), HexWord(4))
        .fixedWidth(kValueWidth)
        .focus(Focus::Kept)
        .help(321);
}

void TTarkel80_2AT_2TForm::OpenCalibration()
{
    OpenPicked(*this, DialogPick{QString::fromLatin1(variant_.calibrateDialog), {CheckModeRead()}});
}

void TTarkel80_2AT_2TForm::OpenCheck() { OpenPicked(*this, DialogPick{QString::fromLatin1(variant_.checkDialog), {}}); }
