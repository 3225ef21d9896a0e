/*
 * Describes an eight-input analog module to the shared frame through constant tables, then fills
 * the tabs marked as Model. The frame's constructor takes the tables first; only after it can the
 * form's constructor ask for tabs by their place. The inputs' tab is built here, the parameters
 * and scaling come from builders given this module's counts and lists. The input types, flag keys
 * and flag offsets are static, so the check dialog works from the same ones as the page.
 */
#include "devices/iomodules/Brensa413Unit.h"

#include "core/page/PageLayout.h"

#include "core/page/ModelRegistration.h"
#include "core/page/Units.h"
#include "core/registers/Globals.h"
#include "devices/iomodules/AnalogInputTabs.h"
#include "devices/iomodules/IoModulesDialogs.h"

using namespace page;

namespace {

constexpr FrameTabDef kTabs[] = {
    {"TabSheet2", "Интерфейс связи", 0, FrameTab::Interface}, {"TabSheet1", "Входы", 0, FrameTab::Model},
    {"TabSheet3", "Индикация", 0, FrameTab::Indication},      {"TabSheet4", "Параметры входов", 0, FrameTab::Model},
    {"TabSheet5", "Масштабирование", 0, FrameTab::Model},     {"TabSheet6", "Общие", 0, FrameTab::Common},
};
// Places in kTabs, counted from 0. Moving a row there means changing these too, or a builder fills
// another tab.
enum { kInputsTab = 1, kInputParamsTab = 3, kScalingTab = 4 };

// Indicators 1 to 4 are the odd bits of group 1, 5 to 8 the even bits of group 2.
constexpr IndicatorColumn kIndicators[] = {
    {"1:", 1, 1}, {"2:", 1, 3}, {"3:", 1, 5}, {"4:", 1, 7}, {"5:", 2, 0}, {"6:", 2, 2}, {"7:", 2, 4}, {"8:", 2, 6},
};

constexpr int kHelp = 7;
constexpr int kInputs = 8;
constexpr int kValueDecimals = 3;
constexpr int kBoundDecimals = 5;
// TCOD, OVRD and UNRD are bytes, one bit an input.
constexpr int kFlagBits = 8;

const IoModuleSpec kSpec = {
    .series = ModuleSeries::Analog,
    .help = kHelp,
    .tabs = kTabs,
    .modes = kAnalogInputModes,
    .indicators = kIndicators,
    .channels = kInputs,
};

// An entry's place is the INPTYPE code, so the order is fixed: the calibration writes 7 for its
// current range, which is the -20...20 mA entry here.
const QStringList kInputTypes = {
    QStringLiteral("мВ, -150...150"), QStringLiteral("мВ, -250...250"), QStringLiteral("мВ, -500...500"),
    QStringLiteral("В, -1...1"),      QStringLiteral("В, -2...2"),      QStringLiteral("В, -5...5"),
    QStringLiteral("В, -10...10"),    QStringLiteral("мА, -20...20"),   QStringLiteral("В, 0...1"),
    QStringLiteral("В, 0...2"),       QStringLiteral("В, 0...5"),       QStringLiteral("В, 0...10"),
    QStringLiteral("мА, 0...20"),     QStringLiteral("мА, 4...20"),
};

} // namespace

const QStringList& TBrensa413Form::InputTypes() { return kInputTypes; }

// The sensor breaks, then the upper and the lower bounds, a byte each.
QStringList TBrensa413Form::FlagKeys()
{
    // The order is tied to the offsets in InputFlags, and the check dialog reads the first key
    // before the input types and the other two after them.
    return {QStringLiteral("TCOD"), QStringLiteral("OVRD"), QStringLiteral("UNRD")};
}

std::vector<InputRule::Flag> TBrensa413Form::InputFlags()
{
    // Offsets into the three bytes side by side: 0 for TCOD, 8 for OVRD, 16 for UNRD.
    return {{0, rsSensorBreak, clPurple}, {kFlagBits, rsUpperLimit, clPurple}, {2 * kFlagBits, rsLowerLimit, clPurple}};
}

TBrensa413Form::TBrensa413Form(TprNode& node, QWidget* host) : TIoModuleFrame(node, host, kSpec)
{
    setObjectName(QStringLiteral("Brensa413Form"));
    BuildInputsTab(Tab(kInputsTab));
    iomodules::BuildInputParams(
        Tab(kInputParamsTab),
        {.inputs = kInputs, .types = kInputTypes, .priorities = iomodules::ThreeRatePriorities()});
    iomodules::BuildScaling(Tab(kScalingTab), {.inputs = kInputs, .bounds = Fixed(kBoundDecimals)});
    // Names the button made in BuildInputsTab; the two names must stay equal.
    ProtectedOnly = {{}, {QStringLiteral("bbCalibrate")}};
}

void TBrensa413Form::BuildInputsTab(TabSheet& tab)
{
    const std::vector<Unit> inputs = repeat(kInputs);
    ColumnHeads heads;
    const int measured = heads.add("Измеренное значение:");
    // A row per channel.
    const std::vector<Row> rows =
        rowsOf(tab.rows(QStringLiteral("Каналы:"), heads.texts()), inputs, QStringLiteral("%1:"));
    // An input whose priority is unknown counts as polled; a flag byte that
    // did not answer raises none of its flags.
    const Published& switchedOff = tab.read(keys("PRIOR", kInputs), MaskOfCode(0)).read().published;
    const Guard flags = tab.read(FlagKeys(), Words(kFlagBits)).guard();
    // Priority 0 marks an input as switched off. The rule holds the mask's address, not a copy, so
    // the mask must outlive its use.
    const InputRule rule{&switchedOff, rsChannelOff, clWindowText, InputFlags()};
    // Keys count from 1 and tags from 0: channel 1 shows ANALOGINPUT1 in edInputValue1 under tag
    // 0.
    for (const Unit& u : inputs)
        tab.read(u.key("ANALOGINPUT"))
            .guardedBy(flags, InputStatus(rule, u.number()))
            .display(u.name("edInputValue"), rows.at(std::size_t(u.index())).at(measured), Fixed(kValueDecimals))
            .inWindowText()
            .tag(u.index());
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(),
               [](TDevicePage& p) { p.OpenDialog(QString::fromLatin1(iomodules::kBrensa413.calibration)); });
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(),
               [](TDevicePage& p) { p.OpenDialog(QString::fromLatin1(iomodules::kBrensa413.check)); });
}

QWidget* iomodules::MakeBrensa413Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TBrensa413Form>(node, host);
}
