// The Brensa-412's page: the frame's three tabs with one indicator group
// and three channel rows, the inputs' values with what stands in their
// place (not polled, a sensor break, past a bound), and their parameters.

#include "devices/iomodules/Brensa412Unit.h"

#include "core/page/PageLayout.h"

#include "core/page/ModelRegistration.h"
#include "core/page/Units.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "devices/iomodules/AnalogInputTabs.h"
#include "devices/iomodules/IoModulesDialogs.h"

using namespace page;

namespace {

constexpr FrameTabDef kTabs[] = {
    {"TabSheet2", "Интерфейс связи", 0, FrameTab::Interface},
    {"TabSheet4", "Входы", 0, FrameTab::Model},
    {"TabSheet3", "Индикация", 0, FrameTab::Indication},
    {"TabSheet5", "Параметры входов", 0, FrameTab::Model},
    {"TabSheet1", "Общие", 0, FrameTab::Common},
};
enum { kInputsTab = 1, kInputParamsTab = 3 };

// One indicator per input, bits 4 to 6 of group 1.
constexpr IndicatorColumn kIndicators[] = {{"1:", 1, 4}, {"2:", 1, 5}, {"3:", 1, 6}};

constexpr int kHelp = 7;
constexpr int kInputs = 3;
// Types above this are resistance thermometers, shown with two decimals.
constexpr qint64 kLastRange = 4;
constexpr int kLongestValue = 16;
constexpr int kByte = 8;
constexpr int kVisibleTypes = 13;
// The longest type drops down in full; the closed list leaves its
// neighbours room in the smallest window.
constexpr int kTypeCharacters = 15;

const IoModuleSpec kSpec = {
    .series = ModuleSeries::Analog,
    .help = kHelp,
    .tabs = kTabs,
    .modes = kAnalogInputModes,
    .indicators = kIndicators,
    .channels = kInputs,
};

const QStringList kInputTypes = {
    QStringLiteral("R 100"),
    QStringLiteral("R 250"),
    QStringLiteral("R 500"),
    QStringLiteral("R 1000"),
    QStringLiteral("R 2000"),
    QStringLiteral("Cu' 50 W=1,4280"),
    QStringLiteral("Cu' 100 W=1,4280"),
    QStringLiteral("50П Pt 50 W=1,3850"),
    QStringLiteral("100П Pt 100 W=1,3850"),
    QStringLiteral("500П Pt 500 W=1,3850"),
    QStringLiteral("Pt' 50 W=1,3910"),
    QStringLiteral("Pt' 100 W=1,3910"),
    QStringLiteral("100Н Ni100 W=1,6170"),
    QStringLiteral("Ni500 W=1,6170"),
};

} // namespace

const QStringList& TBrensa412Form::InputTypes() { return kInputTypes; }

std::vector<InputRule::Flag> TBrensa412Form::InputFlags()
{
    return {{0, rsSensorBreak, clPurple}, {kByte, rsUpperLimit, clPurple}, {2 * kByte, rsLowerLimit, clPurple}};
}

Format TBrensa412Form::ValueForm(const QString* type)
{
    qint64 t = 0;
    return type && numtext::tryInt64(*type, t) && t > kLastRange ? Fixed(2) : Fixed(3);
}

TBrensa412Form::TBrensa412Form(TprNode& node, QWidget* host) : TIoModuleFrame(node, host, kSpec)
{
    setObjectName(QStringLiteral("Brensa412Form"));
    BuildInputsTab(Tab(kInputsTab));
    BuildInputParamsTab(Tab(kInputParamsTab));
    ProtectedOnly = {{}, {QStringLiteral("bbCalibrate")}};
}

void TBrensa412Form::BuildInputsTab(TabSheet& tab)
{
    ColumnHeads heads;
    const int measured = heads.add("Измеренное значение:");
    // A row per channel.
    const std::vector<Unit> inputs = repeat(kInputs);
    const std::vector<Row> rows =
        rowsOf(tab.rows(QStringLiteral("Каналы:"), heads.texts()), inputs, QStringLiteral("%1:"));
    // An input whose priority is unknown counts as polled; one whose type is
    // unknown shows three decimals; a flag byte that did not answer raises
    // none of its flags.
    const Published& notPolled = tab.read(keys("PRIOR", kInputs), MaskOfCode(0)).read().published;
    std::vector<const Published*> types;
    types.reserve(inputs.size());
    for (const Unit& u : inputs)
        types.push_back(&tab.read(u.key("INPTYPE")).read().published);
    const Guard flags =
        tab.read({QStringLiteral("TCOD"), QStringLiteral("OVRD"), QStringLiteral("UNRD")}, Words(kByte)).guard();
    const InputRule rule{&notPolled, rsChannelOff, clWindowText, InputFlags()};
    for (const Unit& u : inputs) {
        DisplayDecl value = tab.read(u.key("ANALOGINPUT"))
                                .guardedBy(flags, InputStatus(rule, u.number()))
                                .display(u.name("edInputValue"), rows.at(std::size_t(u.index())).at(measured),
                                         FormatByRead(*types[std::size_t(u.index())], ValueForm))
                                .inWindowText()
                                .maxLength(kLongestValue)
                                .tag(u.index());
        KeepColourOnFailure(value);
    }
    tab.button("bbCalibrate", QStringLiteral("Настройка..."), QString(),
               [](TDevicePage& p) { p.OpenDialog(QString::fromLatin1(iomodules::kBrensa412.calibration)); });
    tab.button("bbCheck", QStringLiteral("Поверка..."), QString(),
               [](TDevicePage& p) { p.OpenDialog(QString::fromLatin1(iomodules::kBrensa412.check)); });
}

void TBrensa412Form::BuildInputParamsTab(TabSheet& tab)
{
    // Two polling rates.
    iomodules::BuildInputParams(
        tab, {.inputs = kInputs,
              .types = InputTypes(),
              .priorities = {QStringLiteral("Нет опроса"), QStringLiteral("Низкий"), QStringLiteral("Высокий")},
              .wholeLists = true,
              .visibleTypes = kVisibleTypes,
              .typeCharacters = kTypeCharacters});
}

QWidget* iomodules::MakeBrensa412Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TBrensa412Form>(node, host);
}
