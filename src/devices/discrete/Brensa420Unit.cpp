/*
 * Describes three discrete modules in one table of variants and builds the page of each from its
 * row. makePage picks the form class by type code; the constructor then sets the page's options,
 * adds the tabs in table order and fills them role by role through BuildTab. The variant steers
 * the rest: its flags choose between column and row layouts, and its loop-back row feeds the test
 * tab. Reset buttons of either layout end in BuildReset, which alone knows how they look.
 */
#include "devices/discrete/Brensa420Unit.h"

#include "core/features/SelfDiagnosis.h"
#include "core/page/ConfigFileUnit.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/Lightchk.h"
#include "devices/discrete/LoopBackTest.h"
#include "devices/discrete/prDiscrete.h"
#include "kits/iomodule/IoModuleFrame.h"
#include "kits/iomodule/IoModuleRows.h"
#include "kits/parts/PageParts.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

using namespace discrete;
using namespace page;

namespace {

// Declared ahead because the two need each other: the functions in kVariants call makePage, and
// makePage reads kVariants.
QWidget* makePage(TprNode& node, QWidget* host, int variant);

// The order here is the order of the tabs on the page, which the numbers in the names do not
// follow. The role decides which builder fills a tab, but the revision rule finds its tabs by
// name, so a renamed TabSheet6 or TabSheet7 has to be renamed in kRevision17Tabs too.
constexpr TabDef kTabs420[] = {
    {"TabSheet2", "Интерфейс связи", 168, TabRole::Interface},
    {"TabSheet4", "Входы и выходы", 169, TabRole::InOut},
    {"TabSheet1", "Индикация", 170, TabRole::Indication},
    {"TabSheet3", "Счетчики", 171, TabRole::Counters},
    {"TabSheet5", "Общие", 172, TabRole::Common},
    {"TabSheet6", "Доп.: входы и выходы", 0, TabRole::ExtraInOut},
    {"TabSheet7", "Доп.: параметры", 0, TabRole::ExtraParameters},
    {"TabSheet8", "Тест", 0, TabRole::Test},
};

// The same tabs, their sixteen channels laid out otherwise.
constexpr const TabDef (&kTabs421)[std::size(kTabs420)] = kTabs420;

// TabSheet7 is the output functions here, not a revision-17 tab as in kTabs420. The constructor
// applies the revision rule only where an ExtraInOut tab exists, which this table has not, so the
// shared name does not get the tab hidden.
constexpr TabDef kTabs422[] = {
    {"TabSheet2", "Интерфейс связи", 168, TabRole::Interface},
    {"TabSheet4", "Входы и выходы", 169, TabRole::InOut},
    {"TabSheet1", "Индикация", 170, TabRole::Indication},
    {"TabSheet3", "Счетчики", 171, TabRole::Counters},
    {"TabSheet5", "Общие", 172, TabRole::Common},
    {"TabSheet7", "Функции выходов", 0, TabRole::OutputFunctions},
    {"TabSheet8", "Тест", 0, TabRole::Test},
};

// The number each makePage entry passes is the row's own position in this table. Rows that are
// moved or inserted need their numbers changed with them, or a module would open with another
// one's variant.
const TDiscreteVariant kVariants[] = {
    {.typeCode = TprBrensa420::kTypeCode,
     .formClass = "TBrensa420Form",
     .makePage = [](TprNode& node, QWidget* host) { return makePage(node, host, 0); },
     .help = 167,
     .channels = 4,
     .indicatorGroup = 4,
     .tabs = kTabs420,
     .multiKeyReads = KeyReads::Every,
     .loopBack = Brensa420LoopBack},
    // The time chain stops at its first failure.
    {.typeCode = TprBrensa421::kTypeCode,
     .formClass = "TBrensa421Form",
     .makePage = [](TprNode& node, QWidget* host) { return makePage(node, host, 1); },
     .help = 167,
     .channels = 16,
     .indicatorGroup = 8,
     .tabs = kTabs421,
     .multiKeyReads = KeyReads::UntilFirstFailure,
     .loopBack = Brensa421LoopBack,
     .directions = true,
     .channelRows = true},
    // No firmware variants: the test tab follows protected mode on every tick.
    {.typeCode = TprBrensa422::kTypeCode,
     .formClass = "TBrensa422Form",
     .makePage = [](TprNode& node, QWidget* host) { return makePage(node, host, 2); },
     .help = 167,
     .channels = 16,
     .indicatorGroup = 8,
     .tabs = kTabs422,
     .multiKeyReads = KeyReads::UntilFirstFailure,
     .loopBack = Brensa422LoopBack,
     .directions = true,
     .channelRows = true,
     .protectedRead = ProtectedModeRead::EveryTick,
     .overflowLamp = "lcOverflow"},
};

// Creates, shows and returns the page for one row. The row is static, so a form may go on using it
// for as long as it lives.
QWidget* makePage(TprNode& node, QWidget* host, int variant)
{
    const TDiscreteVariant& v = kVariants[variant];
    TBrensa420Form* page = nullptr;
    // The class follows the type code and not the index. TBrensa420Form is both the base of the
    // other two and the page of the first row, so it takes whatever the two tests leave.
    if (v.typeCode == TprBrensa421::kTypeCode)
        page = new TBrensa421Form(node, host, v);
    else if (v.typeCode == TprBrensa422::kTypeCode)
        page = new TBrensa422Form(node, host, v);
    else
        page = new TBrensa420Form(node, host, v);
    page->show();
    return page;
}

// SLFDGNS: the error code below the bit that tells INIT mode.
constexpr quint32 kErrorBits = 0x7FFF;
constexpr int kLampHelp = 58;
constexpr int kTestHelp = 142;
// The test's log keeps a few lines when the window is at its smallest.
constexpr int kLogHeight = 96;
constexpr int kLampCellWidth = 24;
constexpr int kLampSpacing = 12;
// Sixteen lamps a row: narrow cells, close together.
constexpr int kNarrowLampCellWidth = 18;
constexpr int kNarrowLampSpacing = 2;
constexpr int kGlyphButtonSize = 18;

// The revision-17 tabs, hidden for the page's life on a module of another revision.
const QStringList kRevision17Tabs = {QStringLiteral("TabSheet7"), QStringLiteral("TabSheet6")};

} // namespace

std::span<const TDiscreteVariant> discrete::DiscreteVariants() { return kVariants; }

// Sets the page up in a fixed order: its options, then empty tabs, then their contents, and last
// the rules that name tabs and registers.
TBrensa420Form::TBrensa420Form(TprNode& node, QWidget* host, const TDiscreteVariant& variant)
    : TDevicePage(node, host), variant_(variant)
{
    // The object is named after its class without the leading T: TBrensa420Form becomes
    // Brensa420Form.
    setObjectName(QString::fromLatin1(variant.formClass).mid(1));
    SetHelpContext(variant.help);
    pcMain->setProperty("HelpContext", variant.help);
    OwnsContextHelp = true;
    CaptionAfterAddressChange = AddressChangeCaption::Parenthesised;
    // Looked up by role because the test tab's position differs between the tables. Each table has
    // to hold one: IndexOf is negative for a missing role, and the cast would turn that into a
    // huge index.
    ProtectedOnly = {{QString::fromLatin1(variant.tabs[std::size_t(IndexOf(TabRole::Test))].name)}, {}};
    ProtectedRead = variant.protectedRead;
    // The test tab gone under the user leaves the page where it starts.
    ProtectedOnly.firstTabWhenHidden = true;
    MultiKeyReads = variant.multiKeyReads;
    UseConfigFiles(confignotice::kInterface, MainTimer);
    // The tabs are all added before the first is filled, so a builder can rely on its tab being
    // there.
    BuildTabs();
    for (const TabDef& t : variant.tabs)
        BuildTab(t.role);
    // The revision's tabs are settled when the page shows.
    if (IndexOf(TabRole::ExtraInOut) >= 0)
        ShowPart(kRevision17Tabs, Shown::AtShow(QStringLiteral("REVID"), [](const QString* revision) {
                     return revision && TprIoModule::IsRevision17Text(*revision);
                 }));
    // The list writes the code's two bytes; a file may hold only those.
    AddStoredRule(QStringLiteral("ICON1"), IndicationByte(kMainsModes, 0));
    // The second argument is the byte's shift: 0 for ICON1, the low byte of the mode code, and 8
    // for ICON2, the high one.
    AddStoredRule(QStringLiteral("ICON2"), IndicationByte(kMainsModes, 8));
}

// The cast is unchecked, so this page may only be opened on a node that derives from TprIoModule.
TprIoModule& TBrensa420Form::Module() const { return static_cast<TprIoModule&>(Model()); }

// Negative when the variant has no tab of that role, which is how the constructor tells whether
// the revision-17 tabs exist.
int TBrensa420Form::IndexOf(TabRole role) const { return TabIndexOf(variant_.tabs, role); }

// Adds the tabs empty, in the table's order, the same order in which IndexOf counts them.
void TBrensa420Form::BuildTabs()
{
    for (const TabDef& t : variant_.tabs)
        AddTab(QString::fromUtf8(t.caption), t.help, t.name);
}

// Fills the tab of one role. The counters and the two extra tabs have two builders each: with
// channelRows the sixteen channels run down the page as rows, otherwise they are columns. There is
// no default branch, so a compiler that warns of unhandled enumerators can point out a new role.
void TBrensa420Form::BuildTab(TabRole role)
{
    switch (role) {
    case TabRole::Interface:
        return BuildInterfaceTab();
    case TabRole::InOut:
        return BuildInOutTab();
    case TabRole::Indication:
        return BuildIndicationTab();
    case TabRole::Counters:
        return variant_.channelRows ? BuildCounterRows() : BuildCountersTab();
    case TabRole::Common:
        return BuildCommonTab();
    case TabRole::ExtraInOut:
        return variant_.channelRows ? BuildExtraInOutRows() : BuildExtraInOutTab();
    case TabRole::ExtraParameters:
        return variant_.channelRows ? BuildExtraParameterRows() : BuildExtraParametersTab();
    case TabRole::OutputFunctions:
        return BuildOutputFunctionsTab();
    case TabRole::Test:
        return BuildTestTab();
    }
}

// For buttons whose names follow no pattern: the position in the list gives both the bit and the
// cell, so the row needs a cell for each name.
void TBrensa420Form::BuildResets(TabSheet& tab, const Row& row, const QStringList& names, const QString& hint,
                                 const QString& key)
{
    for (int bit = 0; bit < int(names.size()); ++bit)
        BuildReset(tab, names[bit].toLatin1(), bit, row.at(bit), hint, key);
}

// For buttons named by a stem and the channel's number, one for every channel. The name counts
// from 1 and the bit from 0: channel 3 gets bit 2 and the third cell.
void TBrensa420Form::BuildResets(TabSheet& tab, const Row& row, const char* stem, const QString& hint,
                                 const QString& key)
{
    for (const Unit& u : repeat(variant_.channels))
        BuildReset(tab, u.name(stem), u.index(), row.at(u.index()), hint, key);
}

void TBrensa420Form::BuildReset(TabSheet& tab, const ControlName& name, int bit, const Place& place,
                                const QString& hint, const QString& key)
{
    ButtonDecl b = tab.bitButton(name, place, QStringLiteral("Сброс"), hint, key, bit);
    // Sixteen columns leave room for the glyph alone; its hint names it.
    if (variant_.channelRows) {
        b.glyph(QStyle::SP_DialogResetButton, kGlyphButtonSize);
        // As high as the glyph itself, so that the button does not stretch its row.
        b->setFixedHeight(kGlyphButtonSize);
        // A glyph offers a screen reader no text, so the hint serves as the name.
        b->setAccessibleName(hint);
    }
}

void TBrensa420Form::BuildInterfaceTab()
{
    // The checksum format is shown only: a module that took it from here
    // would stop answering a program that does not frame its requests so,
    // and the box could not reach it again.
    IoModuleInterfaceRows(
        TabFor(TabRole::Interface), Module(), initRead_,
        {QStringLiteral("Нет"), QStringLiteral("Нечетность"), QStringLiteral("Четность"), QStringLiteral("8-N-1")},
        LrcBox::Shown);
}

// The diagnosis mask 0x7FFF keeps bits 0 to 14 and drops bit 15: of a word 0x8005 it leaves the
// error code 5.
void TBrensa420Form::BuildCommonTab()
{
    // The clock is read as the variant says.
    IoModuleCommonRows(TabFor(TabRole::Common), IoModuleCommon{.readOnlyFocus = Focus::Kept,
                                                               .clockReads = std::nullopt,
                                                               .beforeVersion = {},
                                                               .diagnosis = {kErrorBits, kErrorBits},
                                                               .lampHelp = kLampHelp,
                                                               .daysOnline = false});
}

// Lays out the lamps of inputs, outputs and errors, the log and the buttons of the loop-back test.
// The test itself runs in RunLoopBackTest, started by a button here; this method only prepares
// what is on the tab.
void TBrensa420Form::BuildTestTab()
{
    TabSheet& tab = TabFor(TabRole::Test);
    tab.compact();
    // The name's row lies across the lamps' columns.
    tab.plainRowsAcrossColumns();
    // Made before the channel block and in a block without heads, so the module's name stands
    // above the lamps.
    const Row name = tab.rows().row(QStringLiteral("Имя модуля:"));
    QStringList heads;
    for (const Unit& u : repeat(variant_.channels))
        heads << (variant_.channelRows ? QString::number(u.number()) : u.text(QStringLiteral("%1:")));
    const Rows rows = tab.rows(QStringLiteral("Каналы:"), heads);
    const Row inputs = rows.row(QStringLiteral("Входы:"));
    const Row outputs = rows.row(QStringLiteral("Выходы:"));
    const Row errors = rows.row(QStringLiteral("Ошибка:"));
    const std::vector<Unit> units = repeat(variant_.channels);
    // A lamp per channel on one word. The outputs are lamps here too, unlike the check boxes of
    // the inputs and outputs tab, so they cannot be switched by hand from this tab.
    const auto lamps = [&](const char* key, const char* lamp, const Row& row) {
        ReadBuilder word = tab.read(QString::fromLatin1(key));
        for (const Unit& u : units)
            word.indicator(u.name(lamp), row.at(u.index()), BitSet(u.index())).help(kLampHelp).tag(u.index());
    };
    lamps("DIGINPUT", "lcI", inputs);
    lamps("DIGOUTPUT", "lcO", outputs);
    tab.read(QStringLiteral("MNAME")).display("edTestName", name.at()).disabled().maxLength(14);
    // The test's own lamps, lit by the test alone.
    for (const Unit& u : units) {
        // Made directly and not through tab.read, so no register feeds it. The object name counts
        // channels from 1 while the tag counts from 0, as with the other lamps.
        auto* lamp = new TLightCheck(tab.sheet());
        lamp->setObjectName(QString::fromLatin1(u.name("lcErr")));
        lamp->setProperty("Tag", u.index());
        lamp->setProperty("HelpContext", kLampHelp);
        lamp->SetOnColor(Qt::red);
        lamp->SetOffColor(tab.sheet()->palette().color(QPalette::Button));
        lamp->SetState(TLightCheck::cbUnchecked);
        tab.layout().add(errors.at(u.index()), lamp);
    }
    tab.heading(QStringLiteral("Проведите необходимые для теста подключения и нажмите кнопку Пуск."));
    auto* log = new QPlainTextEdit(tab.sheet());
    log->setObjectName(QStringLiteral("mTest"));
    log->setReadOnly(true);
    log->setProperty("HelpContext", 1);
    log->setMinimumHeight(kLogHeight);
    tab.addWide(log);
    // The buttons below hold a reference to this row long after the method has returned, so
    // loopBack must return one that outlives the page and not a temporary.
    const LoopBackRow& row = variant_.loopBack();
    // The cast inside holds because the button exists only on pages of this class and those
    // derived from it. The test tab's index is looked up at each press.
    tab.button("bbTest", QStringLiteral("Пуск"), QString(),
               [&row](TDevicePage& p) {
                   auto& page = static_cast<TBrensa420Form&>(p);
                   RunLoopBackTest(page, page.Module(), row, page.IndexOf(TabRole::Test));
               })
        .help(kTestHelp);
    // Disabled at first, as there is no test to stop. A press only puts in a request to the page;
    // it does not break off the test on the spot.
    tab.button("bbStop", QStringLiteral("Стоп"), QString(), [](TDevicePage& p) { p.RequestStop(); })
        .disabled()
        .help(kTestHelp);
    tab.newButtonRow();
    // Writes defaults from the same loop-back row the test uses, so the two cannot disagree on the
    // module they are for.
    tab.button("bbDefault", QStringLiteral("Восстановить значения по умолчанию"), QString(),
               [&row](TDevicePage& p) { WriteLoopBackDefaults(p, row); })
        .help(kTestHelp);
    // Sixteen narrow cells with their gaps take 16 * 18 + 15 * 2 = 318, where the wide ones would
    // take 16 * 24 + 15 * 12 = 564. Four wide ones need only 4 * 24 + 3 * 12 = 132.
    if (variant_.channelRows)
        tab.narrowColumns(kNarrowLampCellWidth, kNarrowLampSpacing);
    else
        tab.narrowColumns(kLampCellWidth, kLampSpacing);
}
