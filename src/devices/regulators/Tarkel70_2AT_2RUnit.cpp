/*
 * Describes six output variants of one settings page as constant tables and builds the page from
 * whichever entry it is given. Each entry in kVariants ties a type code to its tabs, output rows,
 * device codes, dialogs and settings, and its factory lambda passes the entry's own index to
 * makePage. The constructor keeps a reference to that entry, adds the tabs, then fills them by
 * position, so the order of a tab table and the order of the build calls have to agree. The
 * calibration and check buttons read the same entry to decide which dialog to open and whether the
 * device code must be read first.
 */
#include "devices/regulators/Tarkel70_2AT_2RUnit.h"

#include "core/features/DialogPick.h"
#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "core/registers/NumberText.h"
#include "devices/regulators/RegulatorsDialogs.h"
#include "devices/regulators/RegulatorsParts.h"
#include "devices/regulators/prTarkel7X.h"
#include "kits/parts/PageParts.h"

using namespace regulators;
using namespace page;

namespace {

// Declared ahead because the two depend on each other: the lambdas in kVariants call makePage, and
// its body indexes kVariants.
QWidget* makePage(TprNode& node, QWidget* host, int variant);

// Short names for the h and l fields of the variants, where one letter stands for each channel's
// output. The two-channel variants fill the unused places 3 and 4 of h with N.
constexpr Output C = Output::Current;
constexpr Output R = Output::Comparator;
constexpr Output N = Output::None;
constexpr OutputRow::Kind I = OutputRow::Currents;
constexpr OutputRow::Kind D = OutputRow::Lamps;

// clang-format off
constexpr TabDef kTabs70_2R_2R[] = {
    {"TabSheet1", "Интерфейс связи", 330},      {"TabSheet2", "Входы и выходы", 331},
    {"TabSheet3", "Параметры каналов 1-2", 332}, {"TabSheet5", "Общие", 333},
    {"TabSheet6", "Оперативные параметры", 334}, {"TabSheet7", "Служебные", 0},
};
// clang-format on
// clang-format off
constexpr TabDef kTabs70_2AT_2R[] = {
    {"TabSheet1", "Интерфейс связи", 324},      {"TabSheet2", "Входы и выходы", 325},
    {"TabSheet3", "Параметры каналов 1-2", 326}, {"TabSheet4", "Общие", 327},
    {"TabSheet5", "Оперативные параметры", 328}, {"TabSheet7", "Служебные", 0},
};
// clang-format on
// The general and the operative tab share their help.
// clang-format off
constexpr TabDef kTabs70_2AT_2AT[] = {
    {"TabSheet1", "Интерфейс связи", 278},      {"TabSheet2", "Входы и выходы", 279},
    {"TabSheet3", "Параметры каналов 1-2", 280}, {"TabSheet5", "Общие", 281},
    {"TabSheet6", "Оперативные параметры", 281}, {"TabSheet7", "Служебные", 0},
};
// clang-format on
// clang-format off
constexpr TabDef kTabs71_4R[] = {
    {"TabSheet1", "Интерфейс связи", 350},       {"TabSheet2", "Входы и выходы", 351},
    {"TabSheet3", "Параметры каналов 1-2", 352}, {"TabSheet4", "Параметры каналов 3-4", 353},
    {"TabSheet5", "Общие", 354},                 {"TabSheet6", "Оперативные параметры", 355},
    {"TabSheet7", "Служебные", 0},
};
// clang-format on
// clang-format off
constexpr TabDef kTabs71_2AT_2R[] = {
    {"TabSheet1", "Интерфейс связи", 343},         {"TabSheet2", "Входы и выходы", 344},
    {"TabSheet3", "Параметры каналов 1 и 3", 345}, {"TabSheet4", "Параметры каналов 2 и 4", 346},
    {"TabSheet5", "Общие", 347},                   {"TabSheet6", "Оперативные параметры", 348},
    {"TabSheet7", "Служебные", 0},
};
// clang-format on
// clang-format off
constexpr TabDef kTabs71_4AT[] = {
    {"TabSheet1", "Интерфейс связи", 336},       {"TabSheet2", "Входы и выходы", 337},
    {"TabSheet3", "Параметры каналов 1-2", 338}, {"TabSheet4", "Параметры каналов 3-4", 339},
    {"TabSheet5", "Общие", 340},                 {"TabSheet6", "Оперативные параметры", 341},
    {"TabSheet7", "Служебные", 0},
};
// clang-format on

constexpr OutputRow kOutputs70_2R_2R[] = {
    {D, "Компаратор H (выход):", 362, "H", {{{"lcH1", 0}, {"lcH2", 1}}}},
    {D, "Компаратор L (выход):", 356, "L", {{{"lcL1", 4}, {"lcL2", 5}}}},
    // F is bit 8 of DOUTS on every Tarkel-70 (bit 9 is Tarkel-71's common L).
    {D, "Выход F:", 288, nullptr, {{{"lcFCOM", 8}}}},
};
// The H outputs are currents here, so DOUTS bits 0 and 1 get no lamps. The L comparators still
// stand at bits 4 and 5, as on the variant with comparators throughout: the bits are fixed by the
// output, not packed by what a variant has.
constexpr OutputRow kOutputs70_2AT_2R[] = {
    {I, "Выходной ток H:", 286, "H", {{{"edOutValue1", 1}, {"edOutValue2", 2}}}},
    {D, "Компаратор L (выход):", 365, "L", {{{"lcL1", 4}, {"lcL2", 5}}}},
    {D, "Выход F:", 0, nullptr, {{{"lcFCOM", 8}}}},
};
// The L currents continue the numbering after the two H ones, so L1 is OUTVALUE3 and L2 is
// OUTVALUE4. That leaves F as the one lamp of this variant.
constexpr OutputRow kOutputs70_2AT_2AT[] = {
    {I, "Выходной ток H:", 286, "H", {{{"edOutValue1", 1}, {"edOutValue2", 2}}}},
    {I, "Выходной ток L:", 287, "L", {{{"edOutValue3", 3}, {"edOutValue4", 4}}}},
    {D, "Выход F:", 288, nullptr, {{{"lcFCOM", 8}}}},
};
// With four channels the H comparators take bits 0 to 3 and the L ones bits 4 to 7, so channel n
// has bits n-1 and n+3: channel 3 is bit 2 for H and bit 6 for L. The common L names one cell, and
// the other three keep their null names and stay empty.
constexpr OutputRow kOutputs71_4R[] = {
    {D, "Компаратор H (выход):", 362, "H", {{{"lcH1", 0}, {"lcH2", 1}, {"lcH3", 2}, {"lcH4", 3}}}},
    {D, "Компаратор L:", 369, "L", {{{"lcL1", 4}, {"lcL2", 5}, {"lcL3", 6}, {"lcL4", 7}}}},
    {D, "Выход L:", 368, nullptr, {{{"lcLCOM", 9}}}},
};
// Two rows share the four H columns. The empty cells are placeholders that hold the columns:
// without the {} between them edOutValue3 would move under H2. The comparator row has the
// complementary gaps and an empty heads string, so it goes on under the H1 to H4 heads above it.
constexpr OutputRow kOutputs71_2AT_2R[] = {
    {I, "Выходной ток H:", 286, "H", {{{"edOutValue1", 1}, {}, {"edOutValue3", 3}, {}}}},
    {D, "Компаратор H (выход):", 362, "", {{{}, {"lcH2", 1}, {}, {"lcH4", 3}}}},
    {D, "Компаратор L:", 369, "L", {{{"lcL1", 4}, {"lcL2", 5}, {"lcL3", 6}, {"lcL4", 7}}}},
    {D, "Выход L:", 368, nullptr, {{{"lcLCOM", 9}}}},
};
// clang-format off
constexpr OutputRow kOutputs71_4AT[] = {
    {I, "Выходной ток H:", 286, "H",
     {{{"edOutValue1", 1}, {"edOutValue2", 2}, {"edOutValue3", 3}, {"edOutValue4", 4}}}},
    {D, "Компаратор L:", 369, "L", {{{"lcL1", 4}, {"lcL2", 5}, {"lcL3", 6}, {"lcL4", 7}}}},
    {D, "Выход L:", 368, nullptr, {{{"lcLCOM", 9}}}},
};
// clang-format on

const char* const kCodes70_2R_2R[] = {"20h: Tarkel-70-2Р/2Р", "21h: Tarkel-70-2Т/2Р", "22h: Tarkel-70-2К/2Р",
                                      "23h: Tarkel-70-2С/2Р"};
// The order matters, because this variant's list also shows which instrument is connected, and
// item 1 has to be the heater one. A code added before it would shift that position.
const char* const kCodes70_2AT_2R[] = {"24h: Tarkel-70-2АТ/2Р", "26h: Tarkel-70-2АТ/2Р (НАКАЛ)"};
const char* const kCodes70_2AT_2AT[] = {"25h: Tarkel-70-2АТ/2АТ"};
// Four codes share one page because these instruments differ by code but not by output layout. The
// two variants with such a list are the ones whose deviceCodeSettable is true; the others merely
// list their codes.
const char* const kCodes71_4R[] = {"40h: Tarkel-71-4Р", "41h: Tarkel-71-4Т", "42h: Tarkel-71-4К", "43h: Tarkel-71-4С"};
const char* const kCodes71_2AT_2R[] = {"44h: Tarkel-71-2АТ/2Р"};
const char* const kCodes71_4AT[] = {"45h: Tarkel-71-4АТ"};

// The input functions by their codes from 1: Tarkel-70's fifteen, the
// controllers' ten and its own after them (the relay and four-current
// variants offer the first eleven), Tarkel-71's ten.
constexpr int kSharedFunctions70 = 10;
// These follow the ten shared functions, so their codes start at 11: the first entry is code 11
// and the last is code 15. Reordering them would change which code a choice stands for.
constexpr const char* kFunctions70[] = {
    "Умножение прямой - парный",        "Угл. потенциал, метод 1 (20% CO)", "Угл. потенциал, метод 1 (23% CO)",
    "Угл. потенциал, метод 2 (20% CO)", "Угл. потенциал, метод 3 (20% CO)",
};
// Takes just the first entry, code 11, on top of the ten shared ones. It depends on that entry
// staying first in kFunctions70.
constexpr std::span<const char* const> kFunctions70Short = std::span(kFunctions70).first(1);
// The Tarkel-71 settings leave sharedFunctions at 0, so this list stands alone and its first entry
// is code 1, its last code 10.
constexpr const char* kFunctions71[] = {
    "Прямая трансляция",           "Перекрёстная трансляция",  "Отклонение прямой - парный",
    "Отклонение парный - прямой",  "Среднее парный-прямой",    "Отклонение прямой - среднее",
    "Отклонение парный - среднее", "Влажность (психрометрия)", "Скорость нарастания прямого",
    "Скорость нарастания парного",
};

// SELECTDACCHANNEL of the outputs the service tab offers.
constexpr int kDac2[] = {0, 1};
constexpr int kDac4[] = {0, 1, 2, 3};
// Outputs are counted from 0 here, so 0 and 2 are H1 and H3, the same two outputs that OUTVALUE1
// and OUTVALUE3 show on the live tab.
constexpr int kDacH1H3[] = {0, 2};

// Each pair makes one channel tab, with channels counted from 1. The number of pairs must match
// the channel tabs named in the variant's tab table, because the constructor advances one tab per
// pair.
constexpr std::array<int, 2> kChannels70[] = {{1, 2}};
constexpr std::array<int, 2> kChannels71[] = {{1, 2}, {3, 4}};
// The mixed variant's current channels on one tab, its comparators on the other.
constexpr std::array<int, 2> kChannels71Mixed[] = {{1, 3}, {2, 4}};
// One of channel 3's set points carries a help of its own.
constexpr HelpAt kHelps71_4AT[] = {{"edCompLL3", 241}};

// The variants without a current output offer 8 operative values and the others 10. With no
// currents there is also no converter to show, so dacOutputs is empty and the service tab has no
// output group.
constexpr SettingsTabs kSettings70_2R_2R{.channelTabs = kChannels70,
                                         .sharedFunctions = kSharedFunctions70,
                                         .inputFunctions = kFunctions70Short,
                                         .operativeItems = 8,
                                         .adcChannels = 2,
                                         .dacOutputs = {},
                                         .codeShowsVariant = false};
// The one Tarkel-70 variant that offers all fifteen input functions, and the one whose device-code
// list follows the connected instrument, since the page serves both an ordinary and a heater
// model.
constexpr SettingsTabs kSettings70_2AT_2R{.channelTabs = kChannels70,
                                          .sharedFunctions = kSharedFunctions70,
                                          .inputFunctions = kFunctions70,
                                          .operativeItems = 10,
                                          .adcChannels = 2,
                                          .dacOutputs = kDac2,
                                          .codeShowsVariant = true};
// Both H and L are currents, so four converters are listed for two channels: 0 and 1 are H1 and
// H2, 2 and 3 are L1 and L2.
constexpr SettingsTabs kSettings70_2AT_2AT{.channelTabs = kChannels70,
                                           .sharedFunctions = kSharedFunctions70,
                                           .inputFunctions = kFunctions70Short,
                                           .operativeItems = 10,
                                           .adcChannels = 2,
                                           .dacOutputs = kDac4,
                                           .codeShowsVariant = false};
constexpr SettingsTabs kSettings71_4R{.channelTabs = kChannels71,
                                      .inputFunctions = kFunctions71,
                                      .operativeItems = 8,
                                      .adcChannels = 4,
                                      .dacOutputs = {},
                                      .codeShowsVariant = false,
                                      .commonL = true};
// The channels are paired 1 with 3 and 2 with 4 because the channels of one tab must have H
// outputs of one kind: the first tab holds the two currents, the second the two comparators.
// Pairing 1 with 2 would mix them.
constexpr SettingsTabs kSettings71_2AT_2R{.channelTabs = kChannels71Mixed,
                                          .inputFunctions = kFunctions71,
                                          .operativeItems = 10,
                                          .adcChannels = 4,
                                          .dacOutputs = kDacH1H3,
                                          .codeShowsVariant = false,
                                          .commonL = true};
constexpr SettingsTabs kSettings71_4AT{.channelTabs = kChannels71,
                                       .inputFunctions = kFunctions71,
                                       .operativeItems = 10,
                                       .adcChannels = 4,
                                       .dacOutputs = kDac4,
                                       .codeShowsVariant = false,
                                       .commonL = true,
                                       .helps = kHelps71_4AT};

// clang-format off
// In the order of their type codes.
const TRegulatorVariant kVariants[] = {
    {.typeCode = TprTarkel7X::kTarkel70_2R_2R,
     .formClass = "TTarkel70_2R_2RForm",
     .makePage = [](TprNode& node, QWidget* host) { return makePage(node, host, 0); },
     .help = 329,
     .channels = 2,
     .h = {R, R, N, N},
     .l = R,
     .tabs = kTabs70_2R_2R,
     .outputs = kOutputs70_2R_2R,
     .currentsFirst = false,
     .sensors = SensorSource::Page,
     .deviceCodes = kCodes70_2R_2R,
     .deviceCodeSettable = true,
     .dialogs = kTarkel70_2R_2R,
     .settings = &kSettings70_2R_2R},
    {.typeCode = TprTarkel7X::kTarkel70_2AT_2R,
     .formClass = "TTarkel70_2AT_2RForm",
     .makePage = [](TprNode& node, QWidget* host) { return makePage(node, host, 1); },
     .help = 323,
     .channels = 2,
     .h = {C, C, N, N},
     .l = R,
     .tabs = kTabs70_2AT_2R,
     .outputs = kOutputs70_2AT_2R,
     .currentsFirst = false,
     .sensors = SensorSource::Instrument,
     .deviceCodes = kCodes70_2AT_2R,
     .deviceCodeSettable = false,
     .dialogs = kTarkel70_2AT_2R,
     .nakalCalibrateDialog = kTarkel70_2AT_2RNAKAL.calibration,
     .nakalCheckCaption = "Поверка Tarkel-70-2АТ/2Р (НАКАЛ)",
     .settings = &kSettings70_2AT_2R},
    {.typeCode = TprTarkel7X::kTarkel70_2AT_2AT,
     .formClass = "TTarkel70_2AT_2ATForm",
     .makePage = [](TprNode& node, QWidget* host) { return makePage(node, host, 2); },
     .help = 277,
     .channels = 2,
     .h = {C, C, N, N},
     .l = C,
     .tabs = kTabs70_2AT_2AT,
     .outputs = kOutputs70_2AT_2AT,
     .currentsFirst = false,
     .sensors = SensorSource::Page,
     .deviceCodes = kCodes70_2AT_2AT,
     .deviceCodeSettable = false,
     .dialogs = kTarkel70_2AT_2AT,
     .settings = &kSettings70_2AT_2AT},
    {.typeCode = TprTarkel7X::kTarkel71_4R,
     .formClass = "TTarkel71_4RForm",
     .makePage = [](TprNode& node, QWidget* host) { return makePage(node, host, 3); },
     .help = 349,
     .channels = 4,
     .h = {R, R, R, R},
     .l = R,
     .tabs = kTabs71_4R,
     .outputs = kOutputs71_4R,
     .currentsFirst = true,
     .sensors = SensorSource::Page,
     .deviceCodes = kCodes71_4R,
     .deviceCodeSettable = true,
     .dialogs = kTarkel71_4R,
     .settings = &kSettings71_4R},
    {.typeCode = TprTarkel7X::kTarkel71_2AT_2R,
     .formClass = "TTarkel71_2AT_2RForm",
     .makePage = [](TprNode& node, QWidget* host) { return makePage(node, host, 4); },
     .help = 342,
     .channels = 4,
     .h = {C, R, C, R},
     .l = R,
     .tabs = kTabs71_2AT_2R,
     .outputs = kOutputs71_2AT_2R,
     .currentsFirst = true,
     .sensors = SensorSource::Page,
     .deviceCodes = kCodes71_2AT_2R,
     .deviceCodeSettable = false,
     .dialogs = kTarkel71_2AT_2R,
     .settings = &kSettings71_2AT_2R},
    {.typeCode = TprTarkel7X::kTarkel71_4AT,
     .formClass = "TTarkel71_4ATForm",
     .makePage = [](TprNode& node, QWidget* host) { return makePage(node, host, 5); },
     .help = 335,
     .channels = 4,
     .h = {C, C, C, C},
     .l = R,
     .tabs = kTabs71_4AT,
     .outputs = kOutputs71_4AT,
     .currentsFirst = true,
     .sensors = SensorSource::Page,
     .deviceCodes = kCodes71_4AT,
     .deviceCodeSettable = false,
     .dialogs = kTarkel71_4AT,
     .settings = &kSettings71_4AT},
};
// clang-format on

QWidget* makePage(TprNode& node, QWidget* host, int variant)
{
    // The index is used without a range check, so the literal in each lambda must be the position
    // of its own entry. Inserting a variant in the middle of kVariants means renumbering the
    // lambdas after it, or they would open another variant's page.
    return registration::ShownPage<TTarkel70_2AT_2RForm>(node, host, kVariants[variant]);
}

} // namespace

// The span views the static table and copies nothing, so it and references to its entries stay
// valid while the program runs.
std::span<const TRegulatorVariant> regulators::RegulatorVariants() { return kVariants; }

// The variant is held by reference and must outlive the page, which the entries of kVariants do.
// It is bound before the body runs, because the build methods read it.
TTarkel70_2AT_2RForm::TTarkel70_2AT_2RForm(TprNode& node, QWidget* host, const TRegulatorVariant& variant)
    : TDevicePage(node, host), variant_(variant)
{
    // Drops the leading T of the class name, so "TTarkel71_4RForm" gives the object name
    // "Tarkel71_4RForm".
    setObjectName(QString::fromLatin1(variant.formClass).mid(1));
    SetHelpContext(variant.help);
    OwnsContextHelp = true;
    CaptionAfterAddressChange = AddressChangeCaption::Parenthesised;
    // The protected tab is found as the last one of the table, so the service tab must stay last
    // there and the table must not be empty. The calibration button is protected along with it.
    ProtectedOnly = {{QString::fromLatin1(variant.tabs.back().name)}, {QStringLiteral("bbCalibrate")}};
    // Has to come first: the later build steps fetch their tabs by index and rely on them being
    // there.
    BuildTabs();
    BuildInterfaceTab();
    BuildInOutTab();
    // A variant with null settings still gets all its tabs, but those after the live tab stay
    // without controls.
    if (const SettingsTabs* settings = variant.settings) {
        UseConfigFiles(confignotice::kInterface, MainTimer);
        // The index starts at 2 and runs on through the rest of the page. With one channel tab the
        // general, operative and service tabs are 3, 4 and 5; with two they are 4, 5 and 6. In
        // both cases the service tab lands on the last entry of the tab table.
        int index = tabFirstChannels;
        for (const std::array<int, 2>& channels : settings->channelTabs)
            BuildChannelsTab(Tab(index++), channels);
        BuildCommonTab(Tab(index++));
        BuildOperativeTab(Tab(index++));
        BuildServiceTab(Tab(index));
    }
}

void TTarkel70_2AT_2RForm::BuildTabs()
{
    // The order is the page's; the tabs that have no controls yet stay in place.
    for (const TabDef& t : variant_.tabs)
        AddTab(QString::fromUtf8(t.caption), t.help, t.name);
}

// Resets the decimals and scale bounds kept from earlier reads, so that a new showing does not
// begin with values from the previous one.
void TTarkel70_2AT_2RForm::PrepareShow() { points_.Reset(); }

// Looks for an exception by control name and otherwise hands back the help it was given. On the
// four-current Tarkel-71, "edCompLL3" gives 241, while "edCompLL1" keeps the caller's number. It
// follows the settings pointer without a null test, so it may be called only for a variant that
// has settings.
int TTarkel70_2AT_2RForm::HelpOf(const QByteArray& name, int help) const
{
    // The comparison is by text, since one side is a QByteArray, so the name may be built at run
    // time from a stem and a channel number.
    for (const HelpAt& h : variant_.settings->helps)
        if (name == h.name)
            return h.help;
    return help;
}

void TTarkel70_2AT_2RForm::BuildInterfaceTab()
{
    TabSheet& tab = Tab(tabInterface);
    tab.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                            "<Enter>. "));
    AddProtocolAndLine(tab);
}

// Starts from the variant's ordinary dialog and lists the reads that may change or stop that
// choice; OpenPicked receives the finished list.
void TTarkel70_2AT_2RForm::OpenCalibration()
{
    DialogPick pick{QString::fromLatin1(variant_.dialogs.calibration), {}};
    if (const char* nakal = variant_.nakalCalibrateDialog)
        // An instrument whose variant cannot be read is not calibrated at
        // all: the ordinary dialog's cold-junction point would set a heater
        // instrument to its 1200 Ом range.
        pick.reads.push_back({QStringLiteral("DEVICECODE"),
                              [nakal](const QString& value) {
                                  // The heater code replaces the dialog chosen above. The lambda
                                  // holds just the pointer to the dialog's name, which comes from
                                  // the static variant table.
                                  if (numtext::toInt32(value) == TprTarkel7X::kNakalCode)
                                      return Picked::Dialog(QString::fromLatin1(nakal));
                                  return Picked::Open();
                              },
                              CheckModeRead().unread});
    // Added for each variant and after the device code, so on the variant with a heater model the
    // dialog is settled before the mode is looked at.
    pick.reads.push_back(CheckModeRead());
    OpenPicked(*this, pick);
}

// Differs from calibration in two ways: the heater model changes the caption but not the dialog,
// and no check-mode read is added.
void TTarkel70_2AT_2RForm::OpenCheck()
{
    DialogPick pick{QString::fromLatin1(variant_.dialogs.check), {}};
    // The check's table is the same for both variants: an instrument that
    // does not say which it is is checked under the ordinary caption.
    if (const char* caption = variant_.nakalCheckCaption)
        pick.reads.push_back({QStringLiteral("DEVICECODE"),
                              [caption](const QString& value) {
                                  if (numtext::toInt32(value) == TprTarkel7X::kNakalCode)
                                      return Picked::Captioned(QString::fromUtf8(caption));
                                  // A code other than the heater one leaves the pick as it was,
                                  // with the dialog's ordinary caption.
                                  return Picked::Open();
                              },
                              {},
                              true});
    // For a variant without a heater caption the list of reads is still empty here, so nothing
    // about the instrument affects the choice.
    OpenPicked(*this, pick);
}
