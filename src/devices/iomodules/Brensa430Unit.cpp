#include "devices/iomodules/Brensa430Unit.h"

#include "core/page/PageLayout.h"

#include "core/page/ModelRegistration.h"
#include "core/page/Units.h"

#include <QPushButton>
#include <QTabWidget>

using namespace page;
using iomodules::MainsVariant;

namespace {

constexpr FrameTabDef kTabs430[] = {
    {"TabSheet2", "Интерфейс связи", 168, FrameTab::Interface},
    {iomodules::kInOutTab, "Входы и выходы", 169, FrameTab::Model},
    {"TabSheet1", "Индикация", 170, FrameTab::Indication},
    {iomodules::kInputParamsTab, "Параметры входов", 0, FrameTab::Model},
    {iomodules::kOutputParamsTab, "Параметры выходов", 0, FrameTab::Model},
    {"TabSheet5", "Общие", 172, FrameTab::Common},
    {iomodules::kTestTab, "Тест", 0, FrameTab::Model},
};

// Sixteen indicators in two groups of eight, each a bit of its group.
// clang-format off
constexpr IndicatorColumn kIndicators430[] = {
    {"1:", 1, 0}, {"2:", 1, 1}, {"3:", 1, 2}, {"4:", 1, 3}, {"5:", 1, 4}, {"6:", 1, 5}, {"7:", 1, 6}, {"8:", 1, 7},
    {"9:", 2, 0}, {"10:", 2, 1}, {"11:", 2, 2}, {"12:", 2, 3}, {"13:", 2, 4}, {"14:", 2, 5}, {"15:", 2, 6}, {"16:", 2, 7},
};
// clang-format on

// The same tabs on the 431, the inputs' tab without outputs and no output
// parameters on the 432.
constexpr const FrameTabDef (&kTabs431)[std::size(kTabs430)] = kTabs430;
constexpr FrameTabDef kTabs432[] = {
    {"TabSheet2", "Интерфейс связи", 168, FrameTab::Interface},
    {iomodules::kInOutTab, "Входы", 169, FrameTab::Model},
    {"TabSheet1", "Индикация", 170, FrameTab::Indication},
    {iomodules::kInputParamsTab, "Параметры входов", 0, FrameTab::Model},
    {"TabSheet5", "Общие", 172, FrameTab::Common},
    {iomodules::kTestTab, "Тест", 0, FrameTab::Model},
};

// No inputs: the outputs' tab, and on the 434 their settings over two tabs.
constexpr FrameTabDef kTabs433[] = {
    {"TabSheet2", "Интерфейс связи", 168, FrameTab::Interface},
    {iomodules::kInOutTab, "Выходы", 169, FrameTab::Model},
    {"TabSheet1", "Индикация", 170, FrameTab::Indication},
    {iomodules::kOutputParamsTab, "Параметры выходов", 0, FrameTab::Model},
    {"TabSheet5", "Общие", 172, FrameTab::Common},
    {iomodules::kTestTab, "Тест", 0, FrameTab::Model},
};
constexpr FrameTabDef kTabs434[] = {
    {"TabSheet2", "Интерфейс связи", 168, FrameTab::Interface},
    {iomodules::kInOutTab, "Выходы", 169, FrameTab::Model},
    {"TabSheet1", "Индикация", 170, FrameTab::Indication},
    {iomodules::kOutputParamsTab, "Параметры выходов 1-8", 0, FrameTab::Model},
    {iomodules::kOutputParams2Tab, "Параметры выходов 9-16", 0, FrameTab::Model},
    {"TabSheet5", "Общие", 172, FrameTab::Common},
    {iomodules::kTestTab, "Тест", 0, FrameTab::Model},
};

// Eight indicators of the first group; the 431 shows four of the second
// group's too, on its bits 4 to 7, right after them.
// clang-format off
constexpr IndicatorColumn kIndicators431[] = {
    {"1:", 1, 0}, {"2:", 1, 1}, {"3:", 1, 2}, {"4:", 1, 3}, {"5:", 1, 4}, {"6:", 1, 5}, {"7:", 1, 6}, {"8:", 1, 7},
    {"13:", 2, 4}, {"14:", 2, 5}, {"15:", 2, 6}, {"16:", 2, 7},
};
// clang-format on
constexpr std::span<const IndicatorColumn> kIndicators432(kIndicators431, 8);
constexpr std::span<const IndicatorColumn> kIndicators433 = kIndicators432;
constexpr const IndicatorColumn (&kIndicators434)[std::size(kIndicators430)] = kIndicators430;

constexpr int kHelp = 167;
constexpr int kLampHelp = 58;
constexpr int kFunctionHelp = 299;
constexpr int kFilterHelp = 293;
constexpr int kFilters = 4;
// Two filter lists side by side fit beside the narrowest mask grid.
constexpr int kFilterCharacters = 12;
// Twelve columns of lamps, boxes or glyphs fit the smallest window.
constexpr int kCellWidth = 30;
constexpr int kCellSpacing = 2;
constexpr int kGlyphSize = 24;
constexpr int kBoxWidth = 18;
// Bit 0 of SLFDGNS tells an error, whose code the word's other bits but the
// INIT bit hold.
constexpr quint32 kErrorTested = 0x0001;
constexpr quint32 kErrorShown = 0x7FFF;

IoModuleSpec mainsSpec(std::span<const FrameTabDef> tabs, std::span<const IndicatorColumn> indicators)
{
    return {
        .series = ModuleSeries::Mains,
        .help = kHelp,
        .tabs = tabs,
        .modes = kMainsModes,
        .indicators = indicators,
        .diagnosis = {kErrorTested, kErrorShown},
        .lampHelp = kLampHelp,
        .slashCaption = true,
    };
}

// An input by its group and its place in it: input 5 of groups of three is "2.2".
QString groupPlace(const MainsVariant& v, int input)
{
    return QStringLiteral("%1.%2").arg((input - 1) / v.perFilter + 1).arg((input - 1) % v.perFilter + 1);
}

} // namespace

const MainsVariant iomodules::kBrensa430Variant = {
    .formName = "Brensa430Form",
    .frame = mainsSpec(kTabs430, kIndicators430),
    .inputs = 12,
    .perFilter = 3,
    .groupPlaces = true,
    .inputsHead = "Каналы DI:",
    .functionalRow = "Функциональные входы:",
    .outputs = 4,
    .translated = 3,
    .oddInputs = 0x0555,
    .evenInputs = 0x0AAA,
};

const MainsVariant iomodules::kBrensa431Variant = {
    .formName = "Brensa431Form",
    .frame = mainsSpec(kTabs431, kIndicators431),
    .inputs = 8,
    .perFilter = 2,
    .groupPlaces = false,
    .inputsHead = "Каналы DI:",
    .functionalRow = "Функц. входы FDI:",
    .outputs = 4,
    .translated = 2,
    .oddInputs = 0x0055,
    .evenInputs = 0x00AA,
};

const MainsVariant iomodules::kBrensa432Variant = {
    .formName = "Brensa432Form",
    .frame = mainsSpec(kTabs432, kIndicators432),
    .inputs = 8,
    .perFilter = 2,
    .groupPlaces = false,
    .inputsHead = "Каналы:",
    .functionalRow = "Функциональные входы:",
    .outputs = 0,
    .translated = 0,
    .oddInputs = 0x0055,
    .evenInputs = 0x00AA,
};

const MainsVariant iomodules::kBrensa433Variant = {
    .formName = "Brensa433Form",
    .frame = mainsSpec(kTabs433, kIndicators433),
    .inputs = 0,
    .perFilter = 0,
    .groupPlaces = false,
    .inputsHead = "",
    .functionalRow = "",
    .outputs = 8,
    .translated = 0,
    .oddInputs = 0,
    .evenInputs = 0,
    .outputsHead = "Каналы:",
    .powerLimits = false,
    .oddOutputs = 0x0055,
    .evenOutputs = 0x00AA,
};

const MainsVariant iomodules::kBrensa434Variant = {
    .formName = "Brensa434Form",
    .frame = mainsSpec(kTabs434, kIndicators434),
    .inputs = 0,
    .perFilter = 0,
    .groupPlaces = false,
    .inputsHead = "",
    .functionalRow = "",
    .outputs = 16,
    .translated = 0,
    .oddInputs = 0,
    .evenInputs = 0,
    .outputsHead = "Каналы:",
    .powerLimits = false,
    .oddOutputs = 0x5555,
    .evenOutputs = 0xAAAA,
    .sharedListsHead = "Для всех каналов 1 - 16:",
};

TBrensa430Form::TBrensa430Form(TprNode& node, QWidget* host, const MainsVariant& variant)
    : TIoModuleFrame(node, host, variant.frame), variant_(variant)
{
    setObjectName(QString::fromLatin1(variant.formName));
    // The test tab follows protected mode as it stood when the page showed.
    ProtectedOnly.tabs = {QString::fromLatin1(iomodules::kTestTab)};
    ProtectedRead = ProtectedModeRead::AtShow;
    if (TabSheet* t = TabNamed(iomodules::kInOutTab))
        BuildInOutTab(*t);
    if (TabSheet* t = TabNamed(iomodules::kInputParamsTab))
        BuildInputParamsTab(*t);
    // A second tab of the outputs' settings takes their second half; the
    // lists that set all outputs stand on the first.
    TabSheet* second = TabNamed(iomodules::kOutputParams2Tab);
    const int perTab = second ? variant.outputs / 2 : variant.outputs;
    if (TabSheet* t = TabNamed(iomodules::kOutputParamsTab))
        BuildOutputParamsTab(*t, 1, perTab, true);
    if (second)
        BuildOutputParamsTab(*second, perTab + 1, variant.outputs - perTab, false);
    if (TabSheet* t = TabNamed(iomodules::kTestTab))
        BuildTestTab(*t);
}

TabSheet* TBrensa430Form::TabNamed(const char* name)
{
    for (std::size_t i = 0; i < variant_.frame.tabs.size(); ++i)
        if (qstrcmp(variant_.frame.tabs[i].name, name) == 0)
            return &Tab(int(i));
    return nullptr;
}

QStringList TBrensa430Form::InputHeads() const
{
    QStringList heads;
    for (const Unit& u : repeat(variant_.inputs))
        heads << (variant_.groupPlaces ? groupPlace(variant_, u.number()) : u.text(QStringLiteral("%1:")));
    return heads;
}

QStringList TBrensa430Form::FunctionRows() const
{
    QStringList rows;
    for (const Unit& u : repeat(variant_.inputs))
        rows << (variant_.groupPlaces ? groupPlace(variant_, u.number()) : QString::number(u.number()));
    return rows;
}

QStringList TBrensa430Form::TestRows() const
{
    QStringList rows;
    for (const Unit& u : repeat(variant_.inputs))
        rows << (variant_.groupPlaces ? QStringLiteral("%1  (%2)").arg(u.number()).arg(groupPlace(variant_, u.number()))
                                      : u.text(QStringLiteral("%1:")));
    return rows;
}

void TBrensa430Form::BuildInOutTab(TabSheet& tab)
{
    if (variant_.inputs > 0)
        BuildInputRows(tab);
    if (variant_.outputs > 0)
        BuildOutputRows(tab);
    tab.narrowColumns(kCellWidth, kCellSpacing);
}

void TBrensa430Form::BuildInputRows(TabSheet& tab)
{
    const Rows rows = tab.rows(QString::fromUtf8(variant_.inputsHead), InputHeads());
    const Row states = rows.row(QStringLiteral("Входы:"));
    const Row functional = rows.row(QString::fromUtf8(variant_.functionalRow));
    const Row latchHigh = rows.row(QStringLiteral("Защелка \"1\":"));
    const Row latchLow = rows.row(QStringLiteral("Защелка \"0\":"));
    const Row latchReset = rows.row(QStringLiteral("Сброс защелок:"));
    const std::vector<Unit> inputs = repeat(variant_.inputs);
    const auto lamps = [&](const char* key, const char* stem, const Row& row) {
        ReadBuilder word = tab.read(QString::fromLatin1(key));
        for (const Unit& u : inputs)
            word.indicator(u.name(stem), row.at(u.index()), BitSet(u.index())).help(kLampHelp).tag(u.index());
    };
    lamps("DIGINPUT", "lcIn", states);
    lamps("FDIGINPUT", "lcFIn", functional);
    lamps("LHDIGINPUT", "lcHLatch", latchHigh);
    lamps("LLDIGINPUT", "lcLLatch", latchLow);
    // A glyph each, its hint naming it: twelve captions would not fit.
    const QString hint = QStringLiteral("Сброс защелок");
    for (const Unit& u : inputs) {
        ButtonDecl b = tab.bitButton(u.name("bbLatchReset"), latchReset.at(u.index()), QString(), hint,
                                     QStringLiteral("RSTLATCH"), u.index());
        b.glyph(QStyle::SP_DialogResetButton, kGlyphSize);
        b->setFixedHeight(kGlyphSize);
        b->setAccessibleName(hint);
    }
}

void TBrensa430Form::BuildInputParamsTab(TabSheet& tab)
{
    const std::vector<Unit> inputs = repeat(variant_.inputs);
    // The filters stand above the functions, two groups a column, each
    // list under its caption; they are read last all the same.
    for (const Unit& g : repeat(kFilters)) {
        if (g.index() % 2 == 0)
            tab.section(QString());
        const QString caption = QStringLiteral("Фильтр входов %1-%2")
                                    .arg(g.index() * variant_.perFilter + 1)
                                    .arg(g.number() * variant_.perFilter);
        tab.read(g.key("FILTERAC"))
            .choice(g.name("cbFilterAC"), caption,
                    {QStringLiteral("20 мс (1 период)"), QStringLiteral("40 мс (2 периода)"),
                     QStringLiteral("80 мс (4 периода)"), QStringLiteral("160 мс (8 периодов)")},
                    UpToLast(3))
            .narrow(kFilterCharacters)
            .help(kFilterHelp)
            .tag(g.number());
    }
    tab.endSections();
    // Functional input n stands in the row labelled as input n.
    ColumnHeads heads;
    const int functionColumn = heads.add("Функция входа");
    std::vector<int> maskColumns;
    maskColumns.reserve(inputs.size());
    for (const Unit& u : inputs)
        maskColumns.push_back(heads.add(u.text(QStringLiteral("%1:"))));
    tab.heading(QStringLiteral("Маска входов"));
    // A row per input: its function, then the boxes of its mask.
    const std::vector<Row> rows = rowsOf(tab.rows(QString(), heads.texts()), FunctionRows());
    // Lists carry their function's or group's number in Tag.
    for (const Unit& u : inputs)
        tab.read(u.key("INPUTFUNC"))
            .choice(u.name("cbInpFunc"), rows.at(std::size_t(u.index())).at(functionColumn),
                    {QStringLiteral("Трансляция входа"), QStringLiteral("Лог. И по маске"),
                     QStringLiteral("Лог. ИЛИ по маске"), QStringLiteral("Инверсия входа"),
                     QStringLiteral("Лог. И-НЕ по маске"), QStringLiteral("Лог. ИЛИ-НЕ по маске")},
                    Offset(1))
            .whole()
            .help(kFunctionHelp)
            .tag(u.number());
    // The box of row n, column k is bit k - 1 of the mask numbered n.
    for (const Unit& n : inputs) {
        ReadBuilder mask = tab.read(n.key("INPUTMASK"));
        for (const Unit& k : inputs)
            mask.functionBit(QStringLiteral("chbMask%1_%2").arg(n.number()).arg(k.number()).toLatin1(),
                             rows.at(std::size_t(n.index())).at(maskColumns[std::size_t(k.index())]), k.index());
    }
    tab.plan().order(keys("INPUTFUNC", variant_.inputs) + keys("INPUTMASK", variant_.inputs));
    tab.compact();
    tab.scrolls(TabLayout::BarRoom::Kept);
    tab.narrowColumns(kBoxWidth, kCellSpacing);
}

PageFactory iomodules::MainsPage(const MainsVariant& variant)
{
    return [&variant](TprNode& node, QWidget* host) {
        return registration::ShownPage<TBrensa430Form>(node, host, variant);
    };
}
