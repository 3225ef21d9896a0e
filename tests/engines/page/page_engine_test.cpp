// What the page engine does with declarations that no family's page makes
// today but later families will: option combinations, values held in
// several registers, declaration mistakes. The pages here are declared in
// the test over the synthetic instrument on the bus.

#include "app/PageFixture.h"

#include "core/nodes/DeviceFactory.h"
#include "core/page/LongOperation.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/Families.h"
#include "kits/unbound/CommandToggle.h"
#include "synthetic/SyntheticRegistration.h"
#include "synthetic/prSynthetic.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>

using namespace page;

class PageEngine : public PageTest {
protected:
    std::unique_ptr<TDevicePage> custom;

    void SetUp() override
    {
        PageTest::SetUp();
        synthetic::registerFamily();
        open(TprSynthetic::kTypeCode, TprSynthetic::Registers());
    }
    void TearDown() override
    {
        custom.reset();
        PageTest::TearDown();
    }
    // A fresh page over the instrument's model, with one empty tab.
    TabSheet& sheet()
    {
        custom = std::make_unique<TDevicePage>(form->Model(), nullptr);
        custom->setObjectName(QStringLiteral("DeclaredForm"));
        return custom->AddTab(QStringLiteral("Проба"));
    }
    // Shown as a window of its own; showing runs its first tick.
    void showCustom()
    {
        custom->show();
        QApplication::setActiveWindow(custom.get());
    }
    template <class T>
    T* own(const char* name) const
    {
        return custom->findChild<T*>(QString::fromLatin1(name));
    }
};

// The synthetic instrument's own page: a status word gates the measured
// value, which gives way to the status text while the bit is set.
TEST_F(PageEngine, TheSyntheticPageGatesItsValueByTheStatusWord)
{
    showTab(0);
    EXPECT_EQ(textOf("edInputValue"), QStringLiteral("12,50"));
    EXPECT_FALSE(control<TLightCheck>("lcSensorBreak")->Checked());
    set("DIAGNOSTICS", 1);
    tick();
    EXPECT_EQ(textOf("edInputValue"), QStringLiteral("Обрыв датчика"));
    EXPECT_TRUE(control<TLightCheck>("lcSensorBreak")->Checked());
    const QStringList unfit = test::unfitTexts(form);
    EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
}

// An option a control's kind has not does not compile.
template <class Decl, class Option>
constexpr bool takes(Option option)
{
    return requires(Decl & d) { option(d); };
}

static_assert(!takes<ReadBuilder>([](auto& r) -> decltype(r.disabled()) {}), "an option before any control");
static_assert(!takes<ReadBuilder>([](auto& r) -> decltype(r.help(5)) {}), "help before any control");
static_assert(!takes<DisplayDecl>([](auto& d) -> decltype(d.onlyWhenDiffers()) {}), "onlyWhenDiffers on a display");
static_assert(!takes<EntryDecl>([](auto& e) -> decltype(e.onChanged([](int) {})) {}), "onChanged on an entry");
static_assert(!takes<EntryDecl>([](auto& e) -> decltype(e.extraPause(500)) {}), "a further pause on an entry");
static_assert(!takes<ChoiceDecl>([](auto& c) -> decltype(c.writes(write::Click{})) {}), "a click action on a list");
static_assert(!takes<IndicatorDecl>([](auto& i) -> decltype(i.writes(write::Action{})) {}),
              "a write action on an indicator");
static_assert(!takes<AddressDecl>([](auto& a) -> decltype(a.writes(write::Action{})) {}),
              "a write action on the address");
static_assert(!takes<FunctionBitDecl>([](auto& f) -> decltype(f.maxLength(3)) {}), "maxLength on a check box");
static_assert(!takes<DisplayDecl>([](auto& d) -> decltype(d.writes(write::Action{})) {}), "a display that writes");
static_assert(!takes<ChoiceDecl>([](auto& c) -> decltype(c.writes(write::AsInteger{})) {}), "an integer-writing list");
static_assert(!takes<DisplayDecl>([](auto& d) -> decltype(d.everyShow(AtShow::NoItem())) {}), "items of a display");
static_assert(!takes<SwitchDecl>([](auto& s) -> decltype(s.everyShow(AtShow::NoItem())) {}), "no item on a switch");
// The same forms with options the kind has do compile, so the checks above
// cannot pass for a reason of their own.
static_assert(takes<ChoiceDecl>([](auto& c) -> decltype(c.onlyWhenDiffers()) {}));
static_assert(takes<EntryDecl>([](auto& e) -> decltype(e.writes(write::AsInteger{})) {}));
static_assert(takes<FunctionBitDecl>([](auto& f) -> decltype(f.writes(write::Click{})) {}));
static_assert(takes<ChoiceDecl>([](auto& c) -> decltype(c.everyShow(AtShow::NoItem())) {}));

TEST_F(PageEngine, MistakesAreRefusedWhenThePageIsDeclared)
{
    const struct {
        const char* mistake;
        std::function<void(TabSheet&)> declare;
    } cases[] = {
        {"misspelt key", [](TabSheet& t) { t.read(QStringLiteral("DEVICEADRESS")); }},
        {"misspelt second key",
         [](TabSheet& t) {
             t.read({QStringLiteral("ALERTTHRESHOLD1"), QStringLiteral("ALERTTHRESHOLD3")}, JoinParts(2),
                    KeyReads::Every);
         }},
        {"writing parts of one register",
         [](TabSheet& t) {
             t.read(QStringLiteral("IOUTHOST")).input("edA", {}, IntRange(0, 5)).writes(write::Parts{2});
         }},
        {"a read that decides the next with nothing after it",
         [](TabSheet& t) {
             t.read(QStringLiteral("FILTER")).firstDecides(Unless([](const QString&) {
                 return std::optional<QString>();
             }));
         }},
        {"a misspelt key read on every tick",
         [](TabSheet& t) { t.page().EveryTick(QStringLiteral("DECIMALPIONT"), [](const QString*) {}); }},
        {"an entry beside a box the tab does not have",
         [](TabSheet& t) {
             t.read(QStringLiteral("IOUTHOST")).input("edA", Place::InRowOf("chbNone"), IntRange(0, 5));
         }},
        {"an entry beside a control that is no wide one",
         [](TabSheet& t) {
             t.read(QStringLiteral("FILTER")).display("edB", {});
             t.read(QStringLiteral("IOUTHOST")).input("edA", Place::InRowOf("edB"), IntRange(0, 5));
         }},
        {"a box across a row another control holds",
         [](TabSheet& t) {
             const Row filter = t.rows().row("Фильтр:");
             t.read(QStringLiteral("FILTER")).display("edA", filter.at());
             t.read(QStringLiteral("DEVICEFUNCTION")).functionBit("chbA", filter.across(), 0);
         }},
        {"a cell of a row a box lies across",
         [](TabSheet& t) {
             const Row filter = t.rows().row("Фильтр:");
             t.read(QStringLiteral("DEVICEFUNCTION")).functionBit("chbA", filter.across(), 0);
             t.read(QStringLiteral("FILTER")).display("edA", filter.at());
         }},
        {"an entry across a row",
         [](TabSheet& t) {
             t.read(QStringLiteral("FILTER")).input("edA", t.rows().row("Фильтр:").across(), IntRange(0, 5));
         }},
        {"an entry that writes two ways",
         [](TabSheet& t) {
             t.read(QStringLiteral("FILTER"))
                 .input("edA", {}, IntRange(0, 5))
                 .writes(write::AsInteger{})
                 .writes(write::AsSingle{});
         }},
        {"a cell another control holds",
         [](TabSheet& t) {
             const Row filter = t.rows().row("Фильтр:");
             t.read(QStringLiteral("FILTER")).display("edA", filter.at());
             t.read(QStringLiteral("IOUTHOST")).display("edB", filter.at());
         }},
        {"a cell beyond the one cell of rows without heads", [](TabSheet& t) { (void)t.rows().row("Фильтр:").at(1); }},
        {"a column beyond the heads",
         [](TabSheet& t) { (void)t.rows(QString(), {QStringLiteral("1")}).row("Фильтр:").at(1); }},
        {"a row made after a control laid out below its rows",
         [](TabSheet& t) {
             const Rows rows = t.rows();
             (void)rows.row("Фильтр:");
             t.read(QStringLiteral("IOUTHOST")).display("edA", "Выход:");
             (void)rows.row("Сдвиг:");
         }},
        {"a box beside a control the tab does not have",
         [](TabSheet& t) {
             t.read(QStringLiteral("DEVICEFUNCTION")).functionBit("chbA", QString(), 0).beside("cbNone");
         }},
        {"a button beside a control the tab does not have",
         [](TabSheet& t) { t.buttonBeside("edNone", "bbA", {}, {}, [](TDevicePage&) {}); }},
        {"the caption of a box whose text is its own",
         [](TabSheet& t) {
             (void)t.read(QStringLiteral("DEVICEFUNCTION")).functionBit("chbA", QStringLiteral("Бит"), 0).caption();
         }},
        {"the caption of a lamp whose text is its own",
         [](TabSheet& t) {
             (void)t.read(QStringLiteral("DIAGNOSTICS")).indicator("lcA", QStringLiteral("Обрыв"), BitSet(0)).caption();
         }},
    };
    for (const auto& c : cases)
        EXPECT_THROW(c.declare(sheet()), std::logic_error) << c.mistake;
}

// A caption the page sets itself (a limit's unit after the user's choice):
// the handle reaches the caption laid out with its control, in a row or in
// the first cell of rows, and does nothing once the page is gone.
TEST_F(PageEngine, ACaptionHandleSetsTheCaptionOfItsControl)
{
    TabSheet& t = sheet();
    const CaptionHandle low =
        t.read(QStringLiteral("ALERTTHRESHOLD1")).display("edLow", "Низ:").labelName("lbLow").caption();
    const Row top = t.rows().row("Верх:");
    const CaptionHandle high = t.read(QStringLiteral("ALERTTHRESHOLD2")).display("edHigh", top.at()).caption();
    t.read(QStringLiteral("FILTER"))
        .choice("cbUnit", "Единица:", {QStringLiteral("с"), QStringLiteral("мс")})
        .onChanged([low, high](int index) {
            const QString unit = index == 1 ? QStringLiteral(", мс:") : QStringLiteral(", с:");
            low.setText(QStringLiteral("Низ") + unit);
            high.setText(QStringLiteral("Верх") + unit);
        });
    set("FILTER", 1);
    showCustom();
    EXPECT_EQ(own<QLabel>("lbLow")->text(), QStringLiteral("Низ, мс:"));
    EXPECT_EQ(high.text(), QStringLiteral("Верх, мс:"));
    auto* list = own<TComboBox>("cbUnit");
    list->setCurrentIndex(0);
    Q_EMIT list->activated(0);
    EXPECT_EQ(writesTo("FILTER"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(low.text(), QStringLiteral("Низ, с:"));
    EXPECT_EQ(high.text(), QStringLiteral("Верх, с:"));
    custom.reset();
    low.setText(QStringLiteral("Низ:"));
    EXPECT_TRUE(low.text().isEmpty());
}

// Lists whose items the instrument's variant gives when the page shows:
// asked anew for each list at each show, a list shows no item until its
// read; an unknown variant leaves it empty and disabled until the page
// shows again, and a list declared disabled stays so. A narrow list drops
// its new items down in full.
TEST_F(PageEngine, ListsTakeTheirItemsFromTheVariantWhenThePageShows)
{
    sheet();
    std::optional<QStringList> variant =
        QStringList{QStringLiteral("Первый пункт списка вариантов"), QStringLiteral("Б"), QStringLiteral("В")};
    int asked = 0;
    const auto items = [&variant, &asked](TprModel&) {
        ++asked;
        return variant;
    };
    TabSheet& lists = custom->AddTab(QStringLiteral("Списки"));
    lists.read(QStringLiteral("FILTER"))
        .choice("cbFilter", "Фильтр:", {})
        .onlyWhenDiffers()
        .narrow(4)
        .everyShow(AtShow::ItemsOf(items));
    lists.read(QStringLiteral("ALERTFUNC"))
        .choice("cbAlert", "Функция:", {})
        .disabled()
        .everyShow(AtShow::ItemsOf(items));
    set("FILTER", 2);
    set("ALERTFUNC", 1);
    showCustom();
    auto* filter = own<TComboBox>("cbFilter");
    auto* alert = own<TComboBox>("cbAlert");
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(filter->count(), 3);
    EXPECT_EQ(filter->currentIndex(), -1);
    EXPECT_GE(filter->view()->minimumWidth(), filter->view()->sizeHintForColumn(0));
    custom->pcMain->setCurrentIndex(1);
    custom->MainTimerTimer();
    EXPECT_EQ(filter->currentText(), QStringLiteral("В"));
    EXPECT_EQ(alert->currentIndex(), 1);

    const struct {
        std::optional<QStringList> variant;
        int count;
        bool enabled;
    } shows[] = {{std::nullopt, 0, false}, {QStringList{QStringLiteral("А")}, 1, true}};
    for (const auto& show : shows) {
        SCOPED_TRACE(show.count);
        variant = show.variant;
        asked = 0;
        custom->FormShow();
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(filter->count(), show.count);
        EXPECT_EQ(filter->currentIndex(), -1);
        EXPECT_EQ(filter->isEnabled(), show.enabled);
        EXPECT_EQ(alert->count(), show.count);
        EXPECT_FALSE(alert->isEnabled());
    }
}

// A list set only when its position differs runs its hook on the first
// read after each show, where the page may have prepared what the hook
// gives (the range texts of a variant).
TEST_F(PageEngine, AListWithNoItemAtShowRunsItsHookOnTheFirstReadAgain)
{
    TabSheet& t = sheet();
    int hooked = 0;
    t.read(QStringLiteral("FILTER"))
        .choice("cbFilter", "Фильтр:", {QStringLiteral("А"), QStringLiteral("Б")})
        .onlyWhenDiffers()
        .everyShow(AtShow::NoItem())
        .onChanged([&hooked](int) { ++hooked; });
    set("FILTER", 1);
    showCustom();
    EXPECT_EQ(hooked, 1);
    custom->MainTimerTimer();
    EXPECT_EQ(hooked, 1);
    custom->FormShow();
    EXPECT_EQ(hooked, 2);
    EXPECT_EQ(own<TComboBox>("cbFilter")->currentIndex(), 1);
}

// Rows laid out first take their controls as the instrument is read: the
// tab reads in the order declared, each control stands in its cell, and a
// message names a cell by its row and its column. Units name keys and
// controls from a stem and their number.
TEST_F(PageEngine, RowsTakeTheirControlsByCellWhateverTheReadOrder)
{
    TabSheet& t = sheet();
    const Rows rows = t.rows(QString(), {QStringLiteral("Порог 1"), QStringLiteral("Порог 2")});
    const Row threshold = rows.row("Значение:");
    const Row filterRow = rows.row("Фильтр:");
    t.read(QStringLiteral("FILTER")).input("edFilter", filterRow.at(1), IntRange(0, 9));
    for (const Unit& u : {Unit(2), Unit(1)})
        t.read(u.key("ALERTTHRESHOLD"))
            .input(u.name("edThreshold"), threshold.at(u.index()), IntRange(0, 99))
            .tag(u.number());
    t.read(QStringLiteral("DEVICEFUNCTION")).switchBox("chbFunction", filterRow.at(0), 1, 0);
    QStringList order;
    for (const Read& r : t.plan().declared())
        order << r.key();
    EXPECT_EQ(order, (QStringList{QStringLiteral("FILTER"), QStringLiteral("ALERTTHRESHOLD2"),
                                  QStringLiteral("ALERTTHRESHOLD1"), QStringLiteral("DEVICEFUNCTION")}));
    showCustom();
    const auto* first = own<QWidget>("edThreshold1");
    const auto* second = own<QWidget>("edThreshold2");
    const auto* filter = own<QWidget>("edFilter");
    const auto* box = own<QWidget>("chbFunction");
    ASSERT_TRUE(first && second && filter && box);
    EXPECT_EQ(first->property("Tag").toInt(), 1);
    EXPECT_EQ(second->property("Tag").toInt(), 2);
    EXPECT_LT(first->x(), second->x());
    EXPECT_EQ(first->y(), second->y());
    EXPECT_LT(second->y(), filter->y());
    EXPECT_EQ(filter->x(), second->x());
    EXPECT_LT(box->x(), filter->x());
    EXPECT_EQ(custom->RegisterNaming().name(QStringLiteral("ALERTTHRESHOLD2")),
              QStringLiteral("Проба: Значение, Порог 2 (ALERTTHRESHOLD2)"));
    EXPECT_EQ(custom->RegisterNaming().name(QStringLiteral("FILTER")),
              QStringLiteral("Проба: Фильтр, Порог 2 (FILTER)"));
    // A screen reader names each cell under a head by its row and column.
    EXPECT_EQ(test::spokenName(first), QStringLiteral("Значение: Порог 1"));
    EXPECT_EQ(test::spokenName(second), QStringLiteral("Значение: Порог 2"));
    EXPECT_EQ(test::spokenName(filter), QStringLiteral("Фильтр: Порог 2"));
    // The refresh fills every cell from its own register.
    set("ALERTTHRESHOLD2", 7);
    custom->MainTimerTimer();
    EXPECT_EQ(static_cast<const TEdit*>(second)->text(), QStringLiteral("7"));

    EXPECT_EQ(Unit(3).key("SHIFT"), QStringLiteral("SHIFT3"));
    EXPECT_EQ(Unit(2).key("INCOUNT#STATE"), QStringLiteral("INCOUNT2STATE"));
    EXPECT_EQ(Unit(4).name("edShift"), QByteArray("edShift4"));
    EXPECT_EQ(Unit(2, 0).index(), 2);
    EXPECT_EQ(keys("FILTER", 3, 0),
              (QStringList{QStringLiteral("FILTER0"), QStringLiteral("FILTER1"), QStringLiteral("FILTER2")}));
}

// A row made where its caption is laid out places its controls by its
// handle: each stands beside its own caption whatever order the rows' reads
// come in, and a box across a row takes the row's caption. The rows of a
// block stand together, so a row made once something else stands below the
// block is refused, as is a column the rows have no head for.
TEST_F(PageEngine, RowHandlesPlaceTheirControlsBesideTheirCaptions)
{
    TabSheet& t = sheet();
    const Rows rows = t.rows(QString(), {QStringLiteral("Порог 1"), QStringLiteral("Порог 2")});
    const Row threshold = rows.row(QStringLiteral("Значение:"));
    const Row filter = rows.row("Фильтр:");
    const Row function = rows.row("Функция включена");
    t.read(QStringLiteral("FILTER")).input("edFilter", filter.at(1), IntRange(0, 9));
    t.read(QStringLiteral("DEVICEFUNCTION")).functionBit("chbFunction", function.across(), 0);
    for (const Unit& u : repeat(2))
        t.read(u.key("ALERTTHRESHOLD")).input(u.name("edThreshold"), threshold.at(u.index()), IntRange(0, 99));
    EXPECT_THROW((void)filter.at(2), std::logic_error);
    EXPECT_THROW((void)Row().at(), std::logic_error);
    t.read(QStringLiteral("IOUTHOST")).input("edHost", "Выход:", IntRange(0, 9));
    EXPECT_THROW((void)rows.row("Сдвиг:"), std::logic_error);
    showCustom();
    const auto* first = own<QWidget>("edThreshold1");
    const auto* second = own<QWidget>("edThreshold2");
    const auto* edFilter = own<QWidget>("edFilter");
    const auto* box = own<QCheckBox>("chbFunction");
    const auto* host = own<QWidget>("edHost");
    ASSERT_TRUE(first && second && edFilter && box && host);
    EXPECT_EQ(first->y(), second->y());
    EXPECT_LT(first->x(), second->x());
    EXPECT_LT(second->y(), edFilter->y());
    EXPECT_EQ(edFilter->x(), second->x());
    EXPECT_LT(edFilter->y(), box->y());
    EXPECT_LT(box->y(), host->y());
    EXPECT_EQ(box->text(), QStringLiteral("Функция включена"));
    EXPECT_EQ(edFilter->property(kRowCaption).toString(), QStringLiteral("Фильтр:"));
    EXPECT_EQ(custom->RegisterNaming().name(QStringLiteral("ALERTTHRESHOLD2")),
              QStringLiteral("Проба: Значение, Порог 2 (ALERTTHRESHOLD2)"));
}

// A control the instrument's variant hides names its register only where no
// control the user sees does: a dialog that writes it still says it in the
// page's words.
TEST_F(PageEngine, AControlTheVariantHidesNamesOnlyWhatNothingShownNames)
{
    TabSheet& t = sheet();
    t.read(QStringLiteral("FILTER")).input("edHiddenFilter", "Фильтр выхода 2:", IntRange(0, 9));
    t.read(QStringLiteral("ALERTTHRESHOLD1")).input("edHiddenThreshold", "Порог выхода 2:", IntRange(0, 99));
    t.read(QStringLiteral("FILTER")).input("edFilter", "Фильтр:", IntRange(0, 9));
    custom->ShowPart({QStringLiteral("edHiddenFilter"), QStringLiteral("edHiddenThreshold")},
                     Shown::ByModel([](TprModel&) { return qint64(1); }, [](qint64 code) { return code == 2; }));
    showCustom();
    ASSERT_FALSE(own<QWidget>("edHiddenThreshold")->isVisible());
    const RegisterNames names = custom->RegisterNaming();
    EXPECT_EQ(names.name(QStringLiteral("FILTER")), QStringLiteral("Проба: Фильтр (FILTER)"));
    EXPECT_EQ(names.name(QStringLiteral("ALERTTHRESHOLD1")), QStringLiteral("Проба: Порог выхода 2 (ALERTTHRESHOLD1)"));
}

// A register a check box shows whole is said as the box shows it, "да" or
// "нет": by its two codes, and by the box's own rule for any other value;
// a value a box of the on code alone neither shows nor writes is said as it
// is. A box over one bit that alone shows its register says the bit's value
// and 0 so too, any other value as it is; a word of several boxes' bits is
// said as it is.
TEST_F(PageEngine, ACheckBoxsRegisterIsSaidInWords)
{
    TabSheet& t = sheet();
    t.read(QStringLiteral("FILTER")).switchBox("chbCoded", QStringLiteral("Двумя кодами"), 2, 1);
    t.read(QStringLiteral("ALERTTHRESHOLD1"))
        .switchBox("chbAbove", QStringLiteral("Выше нуля"), 1, 0)
        .ticked(Ticked::AboveZero);
    t.read(QStringLiteral("DEVICEFUNCTION")).functionBit("chbBit", QStringLiteral("Бит"), 1);
    t.read(QStringLiteral("IOUTHOST")).functionBit("chbLow", QStringLiteral("Бит 0"), 0);
    t.read(QStringLiteral("IOUTHOST")).functionBit("chbHigh", QStringLiteral("Бит 1"), 1);
    showCustom();
    const RegisterNames names = custom->RegisterNaming();
    const struct {
        const char* key;
        const char* value;
        const char* said;
    } cases[] = {{"FILTER", "2", "да"},          {"FILTER", "1", "нет"},          {"FILTER", "0", "0"},
                 {"ALERTTHRESHOLD1", "7", "да"}, {"ALERTTHRESHOLD1", "0", "нет"}, {"DEVICEFUNCTION", "2", "да"},
                 {"DEVICEFUNCTION", "0", "нет"}, {"DEVICEFUNCTION", "1", "1"},    {"DEVICEFUNCTION", "3", "3"},
                 {"IOUTHOST", "0", "0"},         {"IOUTHOST", "2", "2"}};
    for (const auto& c : cases)
        EXPECT_EQ(names.value(QLatin1String(c.key), QLatin1String(c.value)), QString::fromUtf8(c.said))
            << c.key << " = " << c.value;
    EXPECT_EQ(names.named(QStringLiteral("FILTER"), QStringLiteral("2")),
              QStringLiteral("Проба: Двумя кодами (FILTER) = да"));
}

// The keyboard walks rows as they are laid out, row by row from the rows
// before them to the row after them, whatever order their controls were
// declared in.
TEST_F(PageEngine, TheKeyboardWalksRowsAsTheyAreLaidOut)
{
    TabSheet& t = sheet();
    t.read(QStringLiteral("IOUTHOST")).input("edBefore", "До:", IntRange(0, 9));
    const Rows rows = t.rows(QString(), {QStringLiteral("Порог 1"), QStringLiteral("Порог 2")});
    const Row threshold = rows.row("Значение:");
    const Row filter = rows.row("Фильтр:");
    const Row function = t.rows().row("Функция:");
    t.read(QStringLiteral("DEVICEFUNCTION")).input("edFunction", function.at(), IntRange(0, 9));
    t.read(QStringLiteral("FILTER")).input("edFilter", filter.at(0), IntRange(0, 9));
    for (const Unit& u : {Unit(2), Unit(1)})
        t.read(u.key("ALERTTHRESHOLD")).input(u.name("edThreshold"), threshold.at(u.index()), IntRange(0, 99));
    showCustom();
    focus(own<QWidget>("edBefore"));
    QStringList walked;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(walked, (QStringList{QStringLiteral("edThreshold1"), QStringLiteral("edThreshold2"),
                                   QStringLiteral("edFilter"), QStringLiteral("edFunction")}));
}

// A box read before the rows above it lies across a row of them, with the
// row's caption as its text, as a box declared outside rows stands; a
// masked entry declared after a section laid out below its rows keeps the
// reveal box right under them. The instrument is read as declared, and the
// keyboard walks everything as it stands.
TEST_F(PageEngine, BoxesAndTheRevealBoxStandInRowsWhateverTheReadOrder)
{
    TabSheet& t = sheet();
    const Rows rows = t.rows();
    const Row filterRow = rows.row("Фильтр:");
    const Row off = rows.row("Выход отключен");
    const Row passwordRow = rows.row("Пароль:");
    t.read(QStringLiteral("DEVICEFUNCTION")).functionBit("chbOff", off.across(), 0);
    t.read(QStringLiteral("FILTER")).input("edFilter", filterRow.at(), IntRange(0, 9));
    t.section(QStringLiteral("Сигнализация"), "pnAlarm");
    t.read(QStringLiteral("ALERTFUNC")).input("edAlert", "Функция:", IntRange(0, 9));
    t.read(QStringLiteral("IOUTHOST")).input("edPassword", passwordRow.at(), IntRange(0, 99)).masked();
    t.endSections();
    showCustom();
    const int from = int(bus.traffic.size());
    custom->MainTimerTimer();
    EXPECT_EQ(requests(from), (QStringList{"DEVICEFUNCTION?", "FILTER?", "ALERTFUNC?", "IOUTHOST?"}));

    auto* box = own<QCheckBox>("chbOff");
    const auto* filter = own<QWidget>("edFilter");
    const auto* password = own<QWidget>("edPassword");
    const auto* reveal = own<QWidget>("chbShowPasswords");
    const auto* alarm = own<QWidget>("pnAlarm");
    ASSERT_TRUE(box && filter && password && reveal && alarm);
    EXPECT_EQ(box->text(), QStringLiteral("Выход отключен"));
    for (const QLabel* l : custom->findChildren<QLabel*>())
        EXPECT_NE(l->text(), box->text()) << "the row keeps a caption beside the box";
    const QLabel* caption = t.layout().caption(filter);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(box->x(), caption->x());
    EXPECT_GT(box->width(), filter->x() - caption->x());
    const auto top = [this](const QWidget* w) { return w->mapTo(custom.get(), QPoint()).y(); };
    EXPECT_LT(top(filter), top(box));
    EXPECT_LT(top(box), top(password));
    EXPECT_LT(top(password), top(reveal));
    EXPECT_LT(top(reveal), top(alarm));

    focus(own<QWidget>("edFilter"));
    QStringList walked;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(walked, (QStringList{QStringLiteral("chbOff"), QStringLiteral("edPassword"),
                                   QStringLiteral("chbShowPasswords"), QStringLiteral("edAlert")}));
}

// Cells filled in the order of the reads take the Tab key as the rows lay
// them out; rows without heads lie across the columns where the tab's plain
// rows do, and a lamp keeps to the left of its cell.
TEST_F(PageEngine, RowsTakeTheTabKeyAndTheirWidthAsLaidOut)
{
    TabSheet& t = sheet();
    t.plainRowsAcrossColumns();
    const Rows plain = t.rows();
    const Row filterRow = plain.row("Фильтр:");
    const Row function = plain.row("Функция:");
    const Row pair = t.rows(QString(), {QStringLiteral("Порог 1"), QStringLiteral("Порог 2")}).row("Значение:");
    for (const Unit& u : {Unit(2), Unit(1)})
        t.read(u.key("ALERTTHRESHOLD")).input(u.name("edThreshold"), pair.at(u.index()), IntRange(0, 99));
    t.read(QStringLiteral("FILTER")).input("edFilter", filterRow.at(), IntRange(0, 9));
    t.read(QStringLiteral("DEVICEFUNCTION")).indicator("lcFunction", function.at(), [](qint64 v) { return v > 0; });
    showCustom();
    focus(own<QWidget>("edFilter"));
    QStringList walked{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked, (QStringList{QStringLiteral("edFilter"), QStringLiteral("edThreshold1"),
                                   QStringLiteral("edThreshold2")}));
    const auto* filter = own<QWidget>("edFilter");
    EXPECT_NEAR(filter->geometry().right(), own<QWidget>("edThreshold2")->geometry().right(), 2);
    EXPECT_EQ(own<QWidget>("lcFunction")->x(), filter->x());
}

// Rows in a grid of their own take column widths of their own: a table of
// narrow boxes under a row of wide entries ends left of the second entry,
// and the keyboard walks on into it. Sections keep their own layout.
TEST_F(PageEngine, ANewGridGivesItsRowsColumnWidthsOfTheirOwn)
{
    TabSheet& t = sheet();
    const Row wide = t.rows(QString(), {QStringLiteral("Порог 1"), QStringLiteral("Порог 2")}).row("Значение:");
    t.newGrid();
    const Row narrow = t.rows(QString(), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}).row("Бит:");
    for (const Unit& u : {Unit(1), Unit(2)})
        t.read(u.key("ALERTTHRESHOLD")).input(u.name("edThreshold"), wide.at(u.index()), IntRange(0, 99));
    ReadBuilder bits = t.read(QStringLiteral("DEVICEFUNCTION"));
    for (int bit = 0; bit < 3; ++bit)
        bits.functionBit(QByteArray("chbBit") + QByteArray::number(bit), narrow.at(bit), bit);
    t.section(QStringLiteral("Сигнализация"));
    EXPECT_THROW(t.newGrid(), std::logic_error);
    t.endSections();
    showCustom();
    const auto left = [this](const char* name) { return own<QWidget>(name)->mapTo(custom.get(), QPoint()).x(); };
    EXPECT_LT(left("chbBit0"), left("chbBit1"));
    EXPECT_LT(left("chbBit2"), left("edThreshold2"));
    focus(own<QWidget>("edThreshold2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), own<QWidget>("chbBit0"));
}

// What a family would otherwise search its page for: a width, a unit after
// a value, a button's Tag and glyph, the hint of every entry.
TEST_F(PageEngine, ControlOptionsSpareAFamilyItsOwnSearches)
{
    TabSheet& t = sheet();
    t.read(QStringLiteral("IOUTHOST"))
        .input("edA", "Ток:", DecimalRange(0, 20), Fixed(2))
        .fixedWidth(60)
        .unit(QStringLiteral("мА"));
    t.read(QStringLiteral("FILTER")).display("edB", "Фильтр:").minimumWidth(250).toolTip(QStringLiteral("Своя"));
    t.button("btReset", QStringLiteral("Сброс"), QStringLiteral("Сбросить счетчик"), [](TDevicePage&) {})
        .tag(3)
        .glyph(QStyle::SP_DialogResetButton, 28);
    custom->HintEntries(QStringLiteral("Enter - записать"));
    showCustom();
    const auto* a = own<QWidget>("edA");
    const auto* unit = own<QLabel>("edAUnit");
    ASSERT_TRUE(a && unit);
    EXPECT_EQ(a->width(), 60);
    EXPECT_EQ(unit->text(), QStringLiteral("мА"));
    EXPECT_GT(unit->x(), a->x());
    EXPECT_EQ(unit->geometry().center().y(), a->geometry().center().y());
    EXPECT_GE(own<QWidget>("edB")->width(), 250);
    const auto* button = own<QPushButton>("btReset");
    EXPECT_EQ(button->property("Tag").toInt(), 3);
    EXPECT_TRUE(button->text().isEmpty());
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->toolTip(), QStringLiteral("Сбросить счетчик"));
    EXPECT_EQ(button->width(), 28);
    // Only an entry the user writes in, and only one without a hint of its own.
    EXPECT_EQ(a->toolTip(), QStringLiteral("Enter - записать"));
    EXPECT_EQ(own<QWidget>("edB")->toolTip(), QStringLiteral("Своя"));
}

// On a tab whose plain rows lie across its columns, so do those of a
// block of rows laid out before their controls.
TEST_F(PageEngine, PlainRowsOfABlockLieAcrossTheColumnsAsOthers)
{
    TabSheet& t = sheet();
    t.plainRowsAcrossColumns();
    const Row plain = t.rows().row("Фильтр:");
    t.read(QStringLiteral("FILTER")).display("edFilter", plain.at());
    t.read(QStringLiteral("INPUTVALUE")).display("edValue", "Значение:");
    const Row thresholds = t.rows(QString(), {QStringLiteral("1"), QStringLiteral("2")}).row("Порог:");
    for (const Unit& u : repeat(2))
        t.read(u.key("ALERTTHRESHOLD")).display(u.name("edThreshold"), thresholds.at(u.index()));
    showCustom();
    const QRect filter = own<QWidget>("edFilter")->geometry();
    const QRect value = own<QWidget>("edValue")->geometry();
    EXPECT_EQ(filter.left(), value.left());
    EXPECT_EQ(filter.right(), value.right());
    EXPECT_GE(filter.right(), own<QWidget>("edThreshold2")->geometry().right());
}

// A button takes a cell of rows as a control does (a reset under each
// value), and rows without heads lie across the columns where the tab lays
// its plain rows so.
TEST_F(PageEngine, RowsTakeButtonsAndPlainRowsLieAcrossTheColumns)
{
    TabSheet& t = sheet();
    t.plainRowsAcrossColumns();
    const Row plain = t.rows().row("Фильтр:");
    const Rows rows = t.rows(QStringLiteral("Пороги:"), {QStringLiteral("1"), QStringLiteral("2")});
    const Row value = rows.row("Значение:");
    const Row reset = rows.row("Сброс:");
    int clicked = 0;
    for (const Unit& u : repeat(2)) {
        t.read(u.key("ALERTTHRESHOLD")).input(u.name("edThreshold"), value.at(u.index()), IntRange(0, 99));
        t.buttonRow(u.name("btReset"), reset.at(u.index()), QStringLiteral("Сброс"), QString(),
                    [&clicked, u](TDevicePage&) { clicked = u.number(); });
    }
    t.read(QStringLiteral("FILTER")).input("edFilter", plain.at(), IntRange(0, 9));
    EXPECT_THROW(t.buttonRow("btTaken", reset.at(0), QStringLiteral("Сброс"), QString(), [](TDevicePage&) {}),
                 std::logic_error);
    showCustom();
    const auto* first = own<QWidget>("edThreshold1");
    const auto* second = own<QWidget>("edThreshold2");
    auto* button = own<QPushButton>("btReset2");
    const auto* filter = own<QWidget>("edFilter");
    ASSERT_TRUE(first && second && button && filter);
    EXPECT_EQ(own<QWidget>("btTaken"), nullptr);
    EXPECT_EQ(button->x(), second->x());
    EXPECT_GT(button->y(), second->y());
    EXPECT_EQ(button->property(kRowCaption).toString(), QStringLiteral("Сброс:"));
    EXPECT_EQ(filter->x(), first->x());
    EXPECT_GE(filter->geometry().right(), second->geometry().right());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked, 2);
}

// Every page of every family built so far, declared against its own model.
TEST(PageDeclarations, EveryModelsPageFitsItsModel)
{
    registerFamilies();
    QWidget host; // never shown, so no page starts polling
    QStringList declared;
    for (int code = 0; code < 256; ++code) {
        if (!deviceFactory().isRegistered(code))
            continue;
        NewDevice device = deviceFactory().CreateDevice(code, 1, nullptr, &host);
        QWidget* made = nullptr;
        EXPECT_NO_THROW(made = device.node->FormClass()(*device.node, &host)) << code;
        if (qobject_cast<TDevicePage*>(made)) // not a model left on the base page
            declared << device.caption;
        delete made;
    }
    EXPECT_FALSE(declared.isEmpty());
}

TEST_F(PageEngine, ABitFieldKeepsItsOtherBitsWhateverItsOptions)
{
    QStringList handed;
    sheet()
        .read(QStringLiteral("ALERTFUNC"))
        .bitField("cbField", QStringLiteral("Поле:"),
                  {QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"), QStringLiteral("F4")},
                  BitField{0, 7, 0})
        .extraPause(300)
        .writes(write::Action{[&handed](TDevicePage& p, const QString& text) {
            handed << text;
            return p.Write(QStringLiteral("ALERTFUNC"), text);
        }});
    set("ALERTFUNC", 0x83);
    showCustom();
    auto* box = own<TComboBox>("cbField");
    ASSERT_EQ(box->currentIndex(), 3);

    focus(box);
    const qint64 start = test::clock().nowMs();
    QTest::keyClick(box, Qt::Key_Home);
    // The write with its pause, then the further pause.
    const qint64 blocked = test::clock().nowMs() - start;
    EXPECT_GE(blocked, form->Model().WritePauseMs() + 300);
    EXPECT_LT(blocked, form->Model().WritePauseMs() + 400);
    EXPECT_EQ(handed, QStringList{QStringLiteral("128")});
    // A second choice before the next tick builds on the first.
    focus(box);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(writesTo("ALERTFUNC"), (QStringList{QStringLiteral("128"), QStringLiteral("129")}));
}

TEST_F(PageEngine, AValueOneControlCannotConvertFailsEveryControlOfItsRegister)
{
    sheet()
        .read(QStringLiteral("INPUTVALUE"))
        .display("edValue", QStringLiteral("Значение:"), Fixed(2))
        .indicator("lcLowBit", QStringLiteral("Младший бит"), BitSet(0));
    set("INPUTVALUE", 12.5); // a number, but no whole one
    showCustom();
    EXPECT_EQ(own<TEdit>("edValue")->text(), rsError);
    EXPECT_EQ(own<TLightCheck>("lcLowBit")->State(), TLightCheck::cbGrayed);

    set("INPUTVALUE", 3);
    custom->MainTimerTimer();
    EXPECT_EQ(own<TEdit>("edValue")->text(), QStringLiteral("3,00"));
    EXPECT_TRUE(own<TLightCheck>("lcLowBit")->Checked());
}

TEST_F(PageEngine, AValueOfSeveralRegistersReadsThemAsDeclared)
{
    // clang-format off
    const struct { KeyReads reads; int secondReads; } cases[] = {
        {KeyReads::Every, 1},
        {KeyReads::UntilFirstFailure, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        sheet()
            .read({QStringLiteral("ALERTTHRESHOLD1"), QStringLiteral("ALERTTHRESHOLD2")}, JoinParts(2), c.reads)
            .display("edThreshold", QStringLiteral("Порог:"), Fixed(2));
        const auto saved = device->holding;
        device->holding.erase(row("ALERTTHRESHOLD1").modbusRegister);
        const int before = readsOf("ALERTTHRESHOLD2");
        custom->RefreshTab(0);
        EXPECT_EQ(readsOf("ALERTTHRESHOLD2") - before, c.secondReads);
        EXPECT_EQ(own<TEdit>("edThreshold")->text(), rsNoData);
        device->holding = saved;
        custom->RefreshTab(0);
        EXPECT_EQ(own<TEdit>("edThreshold")->text(), QStringLiteral("75,00"));
    }
}

// The port page's lists take the wheel only once the user has chosen them,
// like the lists of the instruments' pages.
class PagePortLists : public AppTest {};

TEST_F(PagePortLists, TheWheelOverThemChangesNoSetting)
{
    start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
    select(port(0));
    for (const char* name : {"cbProtocol", "cbBaud", "cbParity"}) {
        auto* box = page()->findChild<QComboBox*>(QString::fromLatin1(name));
        const QString before = box->currentText();
        wheelOver(box, -1);
        EXPECT_EQ(box->currentText(), before) << name;
    }
}

TEST_F(PageEngine, ALabelShowsAReadAndAReadEnablesAGroup)
{
    TabSheet& tab = sheet();
    tab.read(QStringLiteral("FILTER"))
        .label("lbFilter", QStringLiteral("Фильтр:"), Fixed(1))
        .enables({QStringLiteral("edA"), QStringLiteral("edB")}, [](qint64 v) { return v > 2; });
    tab.read(QStringLiteral("IOUTHOST")).input("edA", {}, IntRange(0, 5));
    tab.read(QStringLiteral("INPUTVALUE")).display("edB", {});
    set("FILTER", 3);
    showCustom();
    EXPECT_EQ(own<QLabel>("lbFilter")->text(), QStringLiteral("3,0"));
    EXPECT_TRUE(own<TEdit>("edA")->isEnabled());
    set("FILTER", 1);
    custom->MainTimerTimer();
    EXPECT_FALSE(own<TEdit>("edA")->isEnabled());
    EXPECT_FALSE(own<TEdit>("edB")->isEnabled());
    device->faults.silent = true;
    custom->MainTimerTimer();
    EXPECT_EQ(own<QLabel>("lbFilter")->text(), rsNoData);
    EXPECT_FALSE(own<TEdit>("edA")->isEnabled());
}

TEST_F(PageEngine, ATabSheetIsFoundByItsName)
{
    sheet();
    custom->AddTab(QStringLiteral("Седьмая"), 42, "TabSheet7");
    auto* named = own<QWidget>("TabSheet7");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->property("HelpContext").toInt(), 42);
}

// An entry accepts the bounds its label shows, also where the instrument,
// or the family's own bound, holds them in single precision; the next value
// beyond them is refused.
TEST(PageEntryRanges, TheBoundsAsShownAreAcceptedWhereverTheyAreHeld)
{
    const auto single = [](double v) { return numtext::single(v); };
    struct Case {
        const char* family;
        Range range;
        const char* low;
        const char* high;
        const char* belowLow;
        const char* aboveHigh;
    };
    const Case cases[] = {
        {"meter set points", DecimalRange(-999.9, 9999.9), "-999,9", "9999,9", "-999,91", "9999,91"},
        {"module parameters", DecimalRange(single(-9999.9), single(9999.9)), "-9999,9", "9999,9", "-9999,91",
         "9999,91"},
        {"module periods", DecimalRange(0, single(9999.9)), "0", "9999,9", "-0,001", "9999,91"},
        {"converter outputs", DecimalRange(0, 2.5), "0", "2,5", "-0,0001", "2,5001"},
        {"converter shift", DecimalRange(-9, 10), "-9", "10", "-9,001", "10,001"},
        {"tenths", DecimalRange(0.1, 0.3), "0,1", "0,3", "0,0999", "0,3001"},
        {"single tenths", DecimalRange(single(0.1), single(0.3)), "0,1", "0,3", "0,0999", "0,3001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        for (const char* text : {c.low, c.high})
            EXPECT_NO_THROW(CheckRange(c.range, QString::fromLatin1(text))) << text;
        for (const char* text : {c.belowLow, c.aboveHigh, "nan", "INF"})
            EXPECT_THROW(CheckRange(c.range, QString::fromLatin1(text)), EConvertError) << text;
    }
}

// A long operation of a page: its log and lamps start clean, only its stop
// reaches the page meanwhile, the polling pauses when the operation says
// so, and its final part restores everything also when the run throws.
TEST_F(PageEngine, ALongOperationRefusesThePageAndAlwaysRunsItsFinalPart)
{
    TabSheet& tab = sheet();
    tab.read(QStringLiteral("IOUTHOST")).input("edCurrent", QStringLiteral("Ток, мА:"), DecimalRange(0, 22));
    auto* log = new QPlainTextEdit(tab.sheet());
    log->setObjectName(QStringLiteral("mLog"));
    tab.addWide(log);
    for (int n = 1; n <= 2; ++n) {
        auto* lamp = new TLightCheck(tab.sheet());
        lamp->setObjectName(QStringLiteral("lcBad%1").arg(n));
        tab.addWide(lamp);
    }
    tab.button("bbRun", QStringLiteral("Пуск"), QString(), [](TDevicePage&) {});
    tab.button("bbHalt", QStringLiteral("Стоп"), QString(), [](TDevicePage& p) { p.RequestStop(); }).disabled();
    tab.button("bbOther", QStringLiteral("Другое"), QString(),
               [](TDevicePage& p) { p.Write(QStringLiteral("FILTER"), QStringLiteral("2")); });
    showCustom();
    own<TLightCheck>("lcBad1")->SetState(TLightCheck::cbChecked);
    log->setPlainText(QStringLiteral("старое"));

    page::LongOperation operation;
    operation.pausesTicks = true;
    operation.start = QStringLiteral("bbRun");
    operation.stop = QStringLiteral("bbHalt");
    operation.log = QStringLiteral("mLog");
    operation.lamps = QStringLiteral("lcBad");
    operation.lampCount = 2;
    int restored = 0;
    operation.restore = [&restored](TDevicePage&) { ++restored; };
    device->received.clear();
    bool stopped = false;
    EXPECT_THROW(custom->RunLongOperation(operation,
                                          [&](page::LongRun& run) {
                                              EXPECT_EQ(own<TLightCheck>("lcBad1")->State(), TLightCheck::cbUnchecked);
                                              EXPECT_FALSE(custom->MainTimer->isActive());
                                              EXPECT_FALSE(own<QPushButton>("bbRun")->isEnabled());
                                              run.Line(QStringLiteral("Шаг... "));
                                              run.Append(QStringLiteral("готово."));
                                              run.Light(2);
                                              // Other commands of the page do not reach the instrument.
                                              own<QPushButton>("bbOther")->click();
                                              own<TEdit>("edCurrent")->setText(QStringLiteral("5"));
                                              QTest::keyClick(own<TEdit>("edCurrent"), Qt::Key_Return);
                                              own<QPushButton>("bbHalt")->click();
                                              stopped = run.CheckPoint();
                                              throw std::runtime_error("line lost");
                                          }),
                 std::runtime_error);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(writtenKeys().isEmpty());
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(log->toPlainText(), QStringLiteral("Шаг... готово."));
    EXPECT_EQ(own<TLightCheck>("lcBad2")->State(), TLightCheck::cbChecked);
    EXPECT_TRUE(own<QPushButton>("bbRun")->isEnabled());
    EXPECT_FALSE(own<QPushButton>("bbHalt")->isEnabled());
    EXPECT_FALSE(custom->LongOperationRunning());
    EXPECT_FALSE(custom->StopRequested());
    EXPECT_TRUE(custom->MainTimer->isActive());
    // Afterwards the page's commands write again.
    own<QPushButton>("bbOther")->click();
    EXPECT_EQ(writtenKeys(), QStringList{QStringLiteral("FILTER")});
}

// A list that writes nothing: the user's choice reaches no register and
// stays shown while the list keeps the focus; once the focus has left it,
// the next read shows the instrument's value again.
TEST_F(PageEngine, AListThatWritesNothingShowsTheInstrumentOnceLeft)
{
    TabSheet& tab = sheet();
    tab.read(QStringLiteral("FILTER"))
        .choice("cbFilter", QStringLiteral("Фильтр:"), {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")})
        .writes(write::Nothing{});
    tab.read(QStringLiteral("IOUTHOST")).input("edOther", QStringLiteral("Другое:"), IntRange(0, 5));
    set("FILTER", 1);
    showCustom();
    auto* box = own<TComboBox>("cbFilter");
    ASSERT_EQ(box->currentIndex(), 1);
    focus(box);
    const int before = int(bus.traffic.size());
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(requestsSince(before), 0) << "nothing is written";
    EXPECT_TRUE(box->hasFocus()) << "the focus stays";
    custom->MainTimerTimer();
    EXPECT_EQ(box->currentIndex(), 2) << "kept while the list has the focus";
    focus(own<TEdit>("edOther"));
    custom->MainTimerTimer();
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_TRUE(writesTo("FILTER").isEmpty());
}

// A read whose register is chosen right before each exchange: the choice
// is made anew on every tick, and a key the model lacks fails the read.
TEST_F(PageEngine, AReadFollowsItsChoiceOfRegisterOnEveryTick)
{
    QString chosen = QStringLiteral("INPUTVALUE");
    int asked = 0;
    sheet()
        .read(QStringLiteral("INPUTVALUE"))
        .follows([&](TprModel&) {
            ++asked;
            return chosen;
        })
        .display("edValue", QStringLiteral("Значение:"), Fixed(1));
    set("INPUTVALUE", 12.5);
    set("IOUTHOST", 7.25);
    showCustom();
    EXPECT_EQ(own<TEdit>("edValue")->text(), QStringLiteral("12,5"));
    chosen = QStringLiteral("IOUTHOST");
    const int before = readsOf("INPUTVALUE");
    custom->MainTimerTimer();
    EXPECT_EQ(own<TEdit>("edValue")->text(), QStringLiteral("7,3"));
    EXPECT_EQ(readsOf("INPUTVALUE"), before);
    chosen = QStringLiteral("NOSUCHKEY");
    custom->MainTimerTimer();
    EXPECT_EQ(own<TEdit>("edValue")->text(), rsNoData);
    EXPECT_EQ(asked, 3);
    EXPECT_THROW(sheet()
                     .read({QStringLiteral("ALERTTHRESHOLD1"), QStringLiteral("ALERTTHRESHOLD2")}, JoinParts(2))
                     .follows([](TprModel&) { return QString(); }),
                 std::logic_error);
}

// The tab on view that protected mode hides gives way to its neighbour, or,
// where the page says so, to the first tab.
TEST_F(PageEngine, AProtectedTabHiddenUnderTheUserGivesWayAsThePageSays)
{
    for (const bool first : {false, true}) {
        SCOPED_TRACE(first);
        sheet();
        custom->AddTab(QStringLiteral("Вторая"));
        custom->AddTab(QStringLiteral("Защищенная"), 0, "tsProtected");
        custom->ProtectedOnly.tabs = {QStringLiteral("tsProtected")};
        custom->ProtectedOnly.firstTabWhenHidden = first;
        main->ProtectedMode = true;
        showCustom();
        custom->pcMain->setCurrentIndex(2);
        custom->MainTimerTimer();
        EXPECT_EQ(custom->pcMain->currentIndex(), 2);
        main->ProtectedMode = false;
        custom->MainTimerTimer();
        EXPECT_FALSE(custom->pcMain->isTabVisible(2));
        EXPECT_EQ(custom->pcMain->currentIndex(), first ? 0 : 1);
        // Hiding a tab not on view moves nothing.
        main->ProtectedMode = true;
        custom->MainTimerTimer();
        custom->pcMain->setCurrentIndex(1);
        main->ProtectedMode = false;
        custom->MainTimerTimer();
        EXPECT_EQ(custom->pcMain->currentIndex(), 1);
    }
}

// A row of columns may leave its first cells empty, so a value stands under
// its own head where the row has nothing for the heads before it.
TEST_F(PageEngine, ARowOfColumnsMayStartPastItsFirstCells)
{
    TabSheet& tab = sheet();
    tab.columns(QString(), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Сумма")});
    tab.read(QStringLiteral("INPUTVALUE")).display("edA", QStringLiteral("Значение:"), Fixed(1));
    tab.read(QStringLiteral("IOUTHOST")).display("edB", Place(), Fixed(1));
    tab.read(QStringLiteral("CLBU")).display("edSumOfRow", Place(), Fixed(1));
    tab.rowFrom(QStringLiteral("Только сумма:"), 2);
    tab.read(QStringLiteral("ALERTTHRESHOLD1")).display("edSum", Place());
    EXPECT_THROW(tab.rowFrom(QStringLiteral("Нет столбца:"), 3), std::logic_error);
    tab.endColumns();
    EXPECT_THROW(tab.rowFrom(QStringLiteral("Нет столбцов:"), 0), std::logic_error);
    showCustom();
    const QRect a = own<QWidget>("edA")->geometry();
    const QRect sumOfRow = own<QWidget>("edSumOfRow")->geometry();
    const QRect sum = own<QWidget>("edSum")->geometry();
    EXPECT_EQ(sum.x(), sumOfRow.x());
    EXPECT_GT(sum.y(), a.y());
    EXPECT_GT(sum.x(), a.x());
    // No label names a cell past the first: a screen reader hears its row
    // and its column.
    EXPECT_EQ(test::spokenName(own<QWidget>("edB")), QStringLiteral("Значение: B"));
    EXPECT_EQ(test::spokenName(own<QWidget>("edSum")), QStringLiteral("Только сумма: Сумма"));
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the page's tabs from a list as from any
// other control: the list neither takes them as typed text nor changes.
TEST_F(PageEngine, CtrlTabTurnsTheTabsFromAList)
{
    showTab(1);
    auto* list = control<QComboBox>("cbFilter");
    focus(list);
    const int chosen = list->currentIndex();
    QTest::keyClick(list, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form->pcMain->currentIndex(), 0);
    showTab(1);
    focus(list);
    QTest::keyClick(list, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(form->pcMain->currentIndex(), 0);
    EXPECT_EQ(list->currentIndex(), chosen);
    EXPECT_TRUE(writtenKeys().isEmpty());
}

// A tab hidden outside protected mode is passed over by every way of
// turning the tabs: Ctrl+Tab either way, the arrows and the wheel on the
// tab bar. None of them shows a blank sheet or polls the hidden tab.
TEST_F(PageEngine, TurningTheTabsPassesOverAHiddenTab)
{
    main->ProtectedMode = false;
    sheet();
    custom->AddTab(QStringLiteral("Вторая"), 0, "TabSheet2");
    custom->AddTab(QStringLiteral("Служебные"), 0, "TabSheet3");
    custom->ProtectedOnly.tabs = {QStringLiteral("TabSheet3")};
    showCustom();
    custom->MainTimerTimer();
    QTabWidget* tabs = custom->pcMain;
    ASSERT_FALSE(tabs->isTabVisible(2));
    const auto ctrlTab = [tabs](bool back) {
        QTest::keyClick(tabs, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        return tabs->currentIndex();
    };
    tabs->setCurrentIndex(1);
    EXPECT_EQ(ctrlTab(false), 0);
    EXPECT_EQ(ctrlTab(true), 1);
    EXPECT_EQ(ctrlTab(true), 0);
    tabs->setCurrentIndex(1);
    QTest::keyClick(tabs->tabBar(), Qt::Key_Right);
    EXPECT_EQ(tabs->currentIndex(), 1);
    wheelOver(tabs->tabBar(), -1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    main->ProtectedMode = true;
    custom->MainTimerTimer();
    EXPECT_EQ(ctrlTab(false), 2);
    // Protected mode ends while its tab shows.
    main->ProtectedMode = false;
    custom->MainTimerTimer();
    EXPECT_TRUE(tabs->isTabVisible(tabs->currentIndex())) << tabs->currentIndex();
}

// A press is the operator's request: over a line cut before its write, or
// between the two writes of a command behind its enable value, one box
// names what the instrument did not confirm, a register no control shows
// by the button on its tab (by its hint where a glyph stands for its
// caption or the hint says the caption more fully), an enable value, and
// only that, as the mode it may have left open, and registers one control
// shows together as the one value asked; a press that landed whole, or
// whose own handler said what failed, adds nothing. A command that
// silences the instrument, sent after its enable value landed, is told in
// an information box: as taken where its echo came, else as sent with no
// answer, which a line cut before it looks like too, with the enable value
// it may leave. A command toggle's press down and its press up are each
// told so.
TEST_F(PageEngine, APressTheInstrumentDidNotConfirmIsTold)
{
    TabSheet& t = sheet();
    t.read(QStringLiteral("FILTER")).display("edFilter", "Фильтр:");
    t.read({QStringLiteral("ALERTTHRESHOLD1"), QStringLiteral("ALERTTHRESHOLD2")}, [](const QStringList& texts) {
         return texts.join(QLatin1Char(':'));
     }).display("edPair", "Пара:");
    t.bitButton("bbReset", QStringLiteral("Фильтр:"), QStringLiteral("Сброс"), QString(), QStringLiteral("FILTER"), 2);
    const auto writes = [](std::vector<std::pair<const char*, const char*>> pairs) {
        return [pairs](TDevicePage& p) {
            for (const auto& [key, text] : pairs)
                p.Write(QLatin1String(key), QLatin1String(text));
        };
    };
    t.button("bbCommand", QStringLiteral("Команда"), QString(),
             writes({{"CALIBRATIONENABLE", "23205"}, {"CALIBRATIONCOMMAND", "30"}}));
    t.button("bbOwnBox", QStringLiteral("Своё"), QString(), [](TDevicePage& p) {
        if (!p.Write(QStringLiteral("ALERTFUNC"), QStringLiteral("1")))
            platform::errorBox(nullptr, QStringLiteral("Ошибка записи ALERTFUNC"));
    });
    t.button("bbHinted", QStringLiteral("Сброс"), QStringLiteral("Сброс сигнализации"), writes({{"ALERTFUNC", "3"}}));
    t.button("bbGlyph", QStringLiteral("Сброс диагностики"), QString(), writes({{"DIAGNOSTICS", "7"}}))
        .glyph(QStyle::SP_DialogResetButton, 24);
    t.button("bbPair", QStringLiteral("Пара"), QString(), writes({{"ALERTTHRESHOLD1", "1"}, {"ALERTTHRESHOLD2", "2"}}));
    t.button("bbSilence", QStringLiteral("Отключить"), QString(),
             writes({{"CALIBRATIONENABLE", "23205"}, {"CALIBRATIONCOMMAND", "31"}}))
        .silencesInstrument();
    AddCommandToggle(t, "sbTest", QStringLiteral("Тест"), [](TDevicePage& p, bool down) {
        p.Write(QStringLiteral("CALIBRATIONCOMMAND"), down ? QStringLiteral("2") : QStringLiteral("8"));
    });
    showCustom();
    const QString failed = QStringLiteral("Прибор не подтвердил запись:\r\n");
    const QString unanswered =
        QStringLiteral("Команда отправлена: Проба: Отключить (CALIBRATIONCOMMAND)\r\n"
                       "Ответа нет. Так бывает, когда прибор выполнил команду и отключился от сети, но так же "
                       "выглядит и обрыв связи до команды: выполнена ли она, неизвестно."
                       "\r\nЕсли связь прервалась до команды, в приборе может остаться:\r\n"
                       "Проба: Режим настройки (CALIBRATIONENABLE) = 23205");
    const QString taken = QStringLiteral("Прибор принял команду: Проба: Отключить (CALIBRATIONCOMMAND)\r\n"
                                         "По сети прибор больше не ответит.");
    const struct {
        const char* button;
        int landed;
        QString box;
    } cases[] = {
        {"bbReset", 1, {}},
        {"bbReset", 0, QStringLiteral("Прибор не подтвердил запись:\r\nПроба: Фильтр (FILTER) = 4")},
        {"bbCommand", 0,
         QStringLiteral("Прибор не подтвердил запись:\r\nПроба: Режим настройки (CALIBRATIONENABLE) = 23205\r\n"
                        "Проба: Команда (CALIBRATIONCOMMAND) = 30")},
        {"bbCommand", 1,
         QStringLiteral("Прибор не подтвердил запись:\r\nПроба: Команда (CALIBRATIONCOMMAND) = 30\r\n"
                        "В приборе могут остаться значения:\r\nПроба: Режим настройки (CALIBRATIONENABLE) = 23205")},
        {"bbCommand", 2, {}},
        {"bbOwnBox", 0, QStringLiteral("Ошибка записи ALERTFUNC")},
        {"bbHinted", 0, failed + QStringLiteral("Проба: Сброс сигнализации (ALERTFUNC) = 3")},
        {"bbGlyph", 0, failed + QStringLiteral("Проба: Сброс диагностики (DIAGNOSTICS) = 7")},
        {"bbPair", 0, failed + QStringLiteral("Проба: Пара (ALERTTHRESHOLD1, ALERTTHRESHOLD2) = 1:2")},
        {"bbPair", 1, failed + QStringLiteral("Проба: Пара (ALERTTHRESHOLD2) = 1:2")},
        {"bbPair", 2, {}},
        {"bbSilence", 0,
         failed
             + QStringLiteral("Проба: Режим настройки (CALIBRATIONENABLE) = 23205\r\n"
                              "Проба: Отключить (CALIBRATIONCOMMAND) = 31")},
        {"bbSilence", 1, unanswered},
        {"bbSilence", 2, taken},
        // Down, up, down and up again; -1: the line stays.
        {"sbTest", 0, failed + QStringLiteral("Проба: Тест (CALIBRATIONCOMMAND) = 2")},
        {"sbTest", 0, failed + QStringLiteral("Проба: Тест (CALIBRATIONCOMMAND) = 8")},
        {"sbTest", -1, {}},
        {"sbTest", -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << ", " << c.landed << " landed");
        test::messages().shown.clear();
        device->faults.cutAfter = c.landed;
        own<QPushButton>(c.button)->click();
        device->faults.cut = false;
        device->faults.cutAfter = -1;
        QStringList shown;
        for (const test::RecordedMessage& m : test::messages().shown)
            shown << m.text;
        EXPECT_EQ(shown, c.box.isEmpty() ? QStringList() : QStringList{c.box});
    }
}
