// What the page engine offers a page whose controls follow the instrument's
// variant and each other: a display whose form follows a choice, a list
// whose items follow another list, parts of the page shown by a read when
// it shows, by the model's variant or by a read on every tick, and entries of the whole width of their registers.

#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/page/DevicePage.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "kits/iomodule/IoModuleRows.h"
#include "sim/SimBus.h"
#include "sim/SimLine.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QTimer>
#include <memory>
#include <stdexcept>

using namespace page;

namespace {

constexpr RegDef kRegisters[] = {
    {"KIND", 0, 1, 10, 0, rtUBYTE, 3}, {"RANGE", 0, 2, 11, 0, rtUBYTE, 3}, {"VALUE", 0, 3, 12, 0, rtFLOAT, 3},
    {"WHOLE", 0, 4, 14, 0, rtLONG, 3}, {"REAL", 0, 5, 16, 0, rtFLOAT, 3},
};
constexpr ModelSpec kModel{kRegisters, 20};

const RegDef& row(const char* key)
{
    for (const RegDef& r : kRegisters)
        if (qstrcmp(r.key, key) == 0)
            return r;
    throw std::logic_error(key);
}

} // namespace

class PageEngineVariants : public test::Test {
protected:
    sim::Bus bus;
    sim::SimLine line{bus};
    TprPort port;
    std::unique_ptr<TprModel> model;
    sim::Instrument* device = nullptr;
    std::unique_ptr<TDevicePage> page;

    void SetUp() override
    {
        test::Test::SetUp();
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        device = &bus.add(1, sim::Protocol::Modbus);
        port.SetComPort(&line);
        line.open();
        port.ApplySettings();
        model = std::make_unique<TprModel>(kModel);
        model->SetPort(&port);
        model->SetAddress(1);
        set("KIND", 0);
        set("RANGE", 1);
        set("VALUE", 12);
        set("WHOLE", 0);
        set("REAL", 0);
        page = std::make_unique<TDevicePage>(*model, nullptr);
        page->setObjectName(QStringLiteral("SyntheticForm"));
        page->AddTab(QStringLiteral("Проба"));
    }
    void TearDown() override
    {
        page.reset();
        QLocale::setDefault(QLocale::c());
    }

    TabSheet& tab() { return page->Tab(0); }
    void show()
    {
        page->show();
        QApplication::setActiveWindow(page.get());
        page->MainTimer->stop();
    }
    void set(const char* key, double value)
    {
        const RegDef& r = row(key);
        if (r.type == rtFLOAT)
            device->setModbus(sim::Table::Holding, r.modbusRegister, r.type, value);
        else
            device->setModbus(sim::Table::Holding, r.modbusRegister, r.type, static_cast<qint64>(value));
    }
    QString text(const char* name) const { return page->findChild<TEdit*>(QString::fromLatin1(name))->text(); }
    // The register stops answering: its reads fail.
    void drop(const char* key) { device->holding.erase(row(key).modbusRegister); }
    int readsOf(const char* key) const
    {
        int reads = 0;
        for (const QByteArray& f : device->received)
            if (f.size() >= 4 && quint8(f[1]) == 3 && ((quint8(f[2]) << 8) | quint8(f[3])) == row(key).modbusRegister)
                ++reads;
        return reads;
    }
    // The page shown again, as when its node is selected anew.
    void showAgain()
    {
        page->FormShow();
        page->MainTimer->stop();
    }
    void tick()
    {
        page->MainTimerTimer();
        page->MainTimer->stop();
    }
    // Three tabs, each reading a register of its own; the second holds a
    // section and a control with its caption.
    void threeTabs()
    {
        tab().read(QStringLiteral("RANGE")).display("edRange", QStringLiteral("Диапазон:"));
        TabSheet& second = page->AddTab(QStringLiteral("Вторая"), 0, "tsSecond");
        second.section(QStringLiteral("Сигнализация"), "pnAlarm");
        second.read(QStringLiteral("VALUE")).display("edValue", QStringLiteral("Значение:"));
        second.endSections();
        second.read(QStringLiteral("REAL")).display("edReal", QStringLiteral("Вещественное:"));
        page->AddTab(QStringLiteral("Третья"), 0, "tsThird")
            .read(QStringLiteral("WHOLE"))
            .display("edWhole", QStringLiteral("Целое:"));
    }
    bool tabShown(const char* name) const
    {
        return page->pcMain->isTabVisible(page->pcMain->indexOf(page->findChild<QWidget*>(QString::fromLatin1(name))));
    }
    // Not hidden itself, and its caption neither.
    bool partShown(const char* name) const
    {
        const auto* part = page->findChild<QWidget*>(QString::fromLatin1(name));
        for (int i = 0; i < page->pcMain->count(); ++i)
            if (const QLabel* caption = page->Tab(i).layout().caption(part); caption && caption->isHidden())
                return false;
        return !part->isHidden();
    }
};

// The display reads before the choice it follows, so the first tick knows
// no item yet: it shows "Ошибка" while its neighbour shows the value.
TEST_F(PageEngineVariants, ADisplayFollowsTheItemAChoiceShows)
{
    const auto times = [](double factor) {
        return [factor](const QString& v) { return numtext::fixed(numtext::toDouble(v) * factor, 1); };
    };
    tab()
        .read(QStringLiteral("VALUE"))
        .display("edValue", QStringLiteral("Значение:"), Fixed(3))
        .display("edShare", QStringLiteral("Доля, %:"), FormatByChoice(*page, "cbKind", {times(5), times(10)}));
    tab()
        .read(QStringLiteral("KIND"))
        .choice("cbKind", QStringLiteral("Вид:"), {QStringLiteral("А"), QStringLiteral("Б")});
    show();
    EXPECT_EQ(text("edValue"), QStringLiteral("12,000"));
    EXPECT_EQ(text("edShare"), QStringLiteral("Ошибка"));
    page->RefreshTab(0);
    EXPECT_EQ(text("edShare"), QStringLiteral("60,0"));
    set("KIND", 1);
    page->RefreshTab(0); // the display still follows the item of the tick before
    EXPECT_EQ(text("edShare"), QStringLiteral("60,0"));
    page->RefreshTab(0);
    EXPECT_EQ(text("edShare"), QStringLiteral("120,0"));
    set("KIND", 5); // an item the choice has not
    page->RefreshTab(0);
    page->RefreshTab(0);
    EXPECT_EQ(text("edValue"), QStringLiteral("12,000"));
    EXPECT_EQ(text("edShare"), QStringLiteral("Ошибка"));
}

// A range list follows the kind read before it: renamed in place on one
// tab, rebuilt with another count on the other; a kind with no items
// leaves the lists, and the captions follow the kind with the list.
TEST_F(PageEngineVariants, AListsItemsAndCaptionsFollowAnotherList)
{
    const QStringList kinds = {QStringLiteral("Напряжение"), QStringLiteral("Ток")};
    const auto ranges = [](int count) {
        return [count](int kind) -> std::optional<QStringList> {
            if (kind < 0 || kind > 1)
                return std::nullopt;
            QStringList items;
            for (int i = 0; i < (kind == 0 ? count : 3); ++i)
                items << QStringLiteral("%1:  %2%3").arg(i + 1).arg(kind == 0 ? "U" : "I").arg(i);
            return items;
        };
    };
    // The kind is read first, though its list stands last.
    const Rows rows = tab().rows();
    const Row lowRow = rows.row("Низ:");
    const Row shownRow = rows.row("Показан:");
    const Row rangeRow = rows.row("Диапазон:");
    const Row kindRow = rows.row("Вид:");
    tab()
        .read(QStringLiteral("KIND"))
        .choice("cbKind", kindRow.at(), kinds)
        .onlyWhenDiffers()
        .itemsFollow("cbShown", ranges(4), FollowedItems::Renamed)
        .itemsFollow("cbRange", ranges(4), FollowedItems::Rebuilt);
    tab().read(QStringLiteral("RANGE")).choice("cbShown", shownRow.at(), {"a", "b", "c", "d"}).disabled();
    tab().readOf(QStringLiteral("RANGE")).choice("cbRange", rangeRow.at(), {"a", "b", "c"});
    tab().read(QStringLiteral("VALUE")).display("edLow", lowRow.at()).labelName("lbLow");
    ChoiceDecl(tab().readOf(QStringLiteral("KIND")), *tab().readOf(QStringLiteral("KIND")).read().bindings.front())
        .captionsFollow({QStringLiteral("lbLow")}, [](std::optional<qint64> kind) {
            if (kind == 0 || kind == 1)
                return QStringList{*kind == 0 ? QStringLiteral("Низ, В:") : QStringLiteral("Низ, А:")};
            return QStringList{QStringLiteral("Низ:")};
        });
    device->received.clear();
    show();
    // The kind is asked first, then the range, then the value.
    QList<int> asked;
    for (const QByteArray& r : std::as_const(device->received))
        asked << (quint8(r[2]) << 8 | quint8(r[3]));
    EXPECT_EQ(asked.mid(0, 3),
              (QList<int>{row("KIND").modbusRegister, row("RANGE").modbusRegister, row("VALUE").modbusRegister}));
    const auto* shown = page->findChild<QComboBox*>(QStringLiteral("cbShown"));
    const auto* range = page->findChild<QComboBox*>(QStringLiteral("cbRange"));
    const auto* low = page->findChild<QLabel*>(QStringLiteral("lbLow"));
    EXPECT_EQ(range->count(), 4);
    EXPECT_EQ(range->itemText(3), QStringLiteral("4:  U3"));
    EXPECT_EQ(range->currentIndex(), 1);
    EXPECT_EQ(shown->count(), 4);
    EXPECT_EQ(low->text(), QStringLiteral("Низ, В:"));
    set("KIND", 1);
    page->RefreshTab(0);
    EXPECT_EQ(range->count(), 3);
    EXPECT_EQ(range->itemText(0), QStringLiteral("1:  I0"));
    // Renamed in place: the fourth item keeps its last text.
    EXPECT_EQ(shown->count(), 4);
    EXPECT_EQ(shown->itemText(0), QStringLiteral("1:  I0"));
    EXPECT_EQ(shown->itemText(3), QStringLiteral("4:  U3"));
    EXPECT_EQ(low->text(), QStringLiteral("Низ, А:"));
    set("KIND", 2);
    page->RefreshTab(0);
    EXPECT_EQ(range->count(), 3);
    EXPECT_EQ(range->itemText(0), QStringLiteral("1:  I0"));
    EXPECT_EQ(page->findChild<QComboBox*>(QStringLiteral("cbKind"))->currentIndex(), -1);
    EXPECT_EQ(low->text(), QStringLiteral("Низ:"));
}

// A list whose items also depend on what moved the list they follow: the
// instrument's reads number the ranges one way, the user's pick another.
TEST_F(PageEngineVariants, AListsItemsKnowWhetherAReadOrTheUserMovedIt)
{
    tab()
        .read(QStringLiteral("KIND"))
        .choice("cbKind", QStringLiteral("Вид:"), {QStringLiteral("Напряжение"), QStringLiteral("Ток")})
        .onlyWhenDiffers()
        .itemsFollow(
            "cbRange",
            [](int kind, MovedBy by) -> std::optional<QStringList> {
                const QString mark = by == MovedBy::Read ? QStringLiteral("read") : QStringLiteral("user");
                return QStringList{QStringLiteral("%1 %2").arg(kind).arg(mark)};
            },
            FollowedItems::Rebuilt);
    tab().read(QStringLiteral("RANGE")).choice("cbRange", QStringLiteral("Диапазон:"), {});
    show();
    auto* kind = page->findChild<QComboBox*>(QStringLiteral("cbKind"));
    const auto* range = page->findChild<QComboBox*>(QStringLiteral("cbRange"));
    EXPECT_EQ(range->itemText(0), QStringLiteral("0 read"));
    kind->setCurrentIndex(1);
    Q_EMIT kind->activated(1);
    EXPECT_EQ(range->itemText(0), QStringLiteral("1 user"));
    EXPECT_EQ(device->modbusInt(sim::Table::Holding, row("KIND").modbusRegister, rtUBYTE), 1);
    // The instrument moves it back: a read again.
    set("KIND", 0);
    page->RefreshTab(0);
    EXPECT_EQ(range->itemText(0), QStringLiteral("0 read"));
}

// A variant read when the page shows hides a named section; the section
// beside it takes the room of their row.
TEST_F(PageEngineVariants, ASectionIsHiddenForThePagesLife)
{
    tab().section(QStringLiteral("Вход"), "pnIn");
    tab().read(QStringLiteral("VALUE")).display("edValue", QStringLiteral("Значение:"));
    tab().section(QStringLiteral("Сигнализация"), "pnAlarm");
    tab().read(QStringLiteral("KIND")).choice("cbKind", QStringLiteral("Вид:"), {QStringLiteral("А")});
    tab().endSections();
    set("WHOLE", 1);
    page->ShowPart({QStringLiteral("pnAlarm")}, Shown::AtShow(QStringLiteral("WHOLE"), [](const QString* v) {
                       return v && *v == QLatin1String("1");
                   }));
    page->resize(600, 400);
    show();
    auto* in = page->findChild<QWidget*>(QStringLiteral("pnIn"));
    auto* alarm = page->findChild<QWidget*>(QStringLiteral("pnAlarm"));
    ASSERT_TRUE(in && alarm);
    const int width = in->width();
    // The page shown again over an instrument of the other variant.
    set("WHOLE", 0);
    page->FormShow();
    page->MainTimer->stop();
    QApplication::processEvents();
    page->layout()->activate();
    tab().sheet()->layout()->activate();
    EXPECT_FALSE(alarm->isVisible());
    EXPECT_TRUE(in->isVisible());
    EXPECT_GT(in->width(), width);
    // The tick still reads what the hidden section shows.
    device->received.clear();
    page->RefreshTab(0);
    EXPECT_EQ(device->received.size(), 2);
}

// Parts shown by one read when the page shows: the parts of one key share
// that read and keep their state through the ticks until the page shows
// again. A lost reply is asked again, as a parameter read is; a read that
// still fails hands none to the question.
TEST_F(PageEngineVariants, PartsShownAtShowFollowOneReadOfTheirKey)
{
    threeTabs();
    page->ShowPart({QStringLiteral("tsSecond")}, Shown::AtShow(QStringLiteral("KIND"), [](const QString* v) {
                       return v && *v == QLatin1String("1");
                   }));
    page->ShowPart(
        {QStringLiteral("pnAlarm"), QStringLiteral("edReal")},
        Shown::AtShow(QStringLiteral("KIND"), [](const QString* v) { return !v || *v != QLatin1String("2"); }));
    set("KIND", 1);
    show();
    EXPECT_TRUE(tabShown("tsSecond"));
    EXPECT_TRUE(partShown("pnAlarm"));
    EXPECT_TRUE(partShown("edReal"));
    const struct {
        int kind; // -1: the read fails
        int lost; // replies lost before the first answer
        bool tab;
        bool parts;
    } cases[] = {{2, 0, false, false}, {1, 0, true, true}, {2, 2, false, false}, {-1, 0, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.kind < 0)
            drop("KIND");
        else
            set("KIND", c.kind);
        // A tick neither reads the key nor changes what shows.
        const bool tabBefore = tabShown("tsSecond");
        const bool partsBefore = partShown("pnAlarm");
        device->received.clear();
        tick();
        EXPECT_EQ(readsOf("KIND"), 0);
        EXPECT_EQ(tabShown("tsSecond"), tabBefore);
        EXPECT_EQ(partShown("pnAlarm"), partsBefore);
        device->received.clear();
        device->faults.loseReplies = c.lost;
        showAgain();
        // The answer after lost ones counts once it is asked again.
        EXPECT_EQ(readsOf("KIND"), c.kind < 0 ? kParamAttempts : c.lost > 0 ? c.lost + 2 : 1);
        EXPECT_EQ(tabShown("tsSecond"), c.tab);
        EXPECT_EQ(partShown("pnAlarm"), c.parts);
        EXPECT_EQ(partShown("edReal"), c.parts);
    }
}

namespace {

int variantAsked = 0;

qint64 kindOf(TprModel& model)
{
    ++variantAsked;
    return model.ReadVariant(QStringLiteral("KIND")).value_or(-1);
}

} // namespace

// Parts shown by the model's variant, asked once each time the page shows
// whatever number of parts follow it. A hidden tab keeps its index: the
// tabs after it read their own registers, and Ctrl+Tab passes it by both
// ways.
TEST_F(PageEngineVariants, PartsShownByTheModelAskItOnceAndHiddenTabsKeepTheirIndexes)
{
    threeTabs();
    page->ShowPart({QStringLiteral("tsSecond")}, Shown::ByModel(kindOf, [](qint64 kind) { return kind == 1; }));
    page->ShowPart({QStringLiteral("edRange")}, Shown::ByModel(kindOf, [](qint64 kind) { return kind != 1; }));
    set("KIND", 0);
    variantAsked = 0;
    show();
    EXPECT_EQ(variantAsked, 1);
    EXPECT_FALSE(tabShown("tsSecond"));
    EXPECT_TRUE(partShown("edRange"));
    ASSERT_EQ(page->pcMain->count(), 3);
    EXPECT_EQ(page->pcMain->indexOf(page->Tab(2).sheet()), 2);
    device->received.clear();
    page->RefreshTab(2);
    EXPECT_EQ(readsOf("WHOLE"), 1);
    EXPECT_EQ(readsOf("VALUE"), 0);

    const auto ctrlTab = [this](Qt::KeyboardModifiers more) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier | more);
        QApplication::sendEvent(page->pcMain, &press);
        return page->pcMain->currentIndex();
    };
    page->pcMain->setCurrentIndex(0);
    EXPECT_EQ(ctrlTab(Qt::NoModifier), 2);
    EXPECT_EQ(ctrlTab(Qt::NoModifier), 0);
    EXPECT_EQ(ctrlTab(Qt::ShiftModifier), 2);

    set("KIND", 1);
    variantAsked = 0;
    showAgain();
    EXPECT_EQ(variantAsked, 1);
    EXPECT_TRUE(tabShown("tsSecond"));
    EXPECT_FALSE(partShown("edRange"));
    page->pcMain->setCurrentIndex(0);
    EXPECT_EQ(ctrlTab(Qt::NoModifier), 1);
}

// Parts shown by the page's read of a key on every tick, the one read the
// page already makes of it: a failed read, or a value that is no integer,
// shows them as otherwise says, or leaves them without it. A tab shown so
// keeps its index too.
TEST_F(PageEngineVariants, PartsShownEveryTickFollowThePagesReadOfTheKey)
{
    threeTabs();
    int taken = 0;
    page->EveryTick(QStringLiteral("KIND"), [&taken](const QString*) { ++taken; });
    page->ShowPart({QStringLiteral("edValue"), QStringLiteral("tsThird")},
                   Shown::EveryTick(
                       QStringLiteral("KIND"), [](qint64 kind) { return kind == 2; }, true));
    page->ShowPart({QStringLiteral("pnAlarm")},
                   Shown::EveryTick(QStringLiteral("KIND"), [](qint64 kind) { return kind != 2; }));
    set("KIND", 0);
    show();
    EXPECT_FALSE(partShown("edValue"));
    EXPECT_FALSE(tabShown("tsThird"));
    EXPECT_TRUE(partShown("pnAlarm"));
    EXPECT_EQ(page->pcMain->indexOf(page->Tab(2).sheet()), 2);
    set("KIND", 2);
    device->received.clear();
    taken = 0;
    tick();
    EXPECT_EQ(readsOf("KIND"), 1);
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(partShown("edValue"));
    EXPECT_TRUE(tabShown("tsThird"));
    EXPECT_FALSE(partShown("pnAlarm"));
    set("KIND", 0);
    tick();
    EXPECT_FALSE(partShown("edValue"));
    EXPECT_TRUE(partShown("pnAlarm"));
    drop("KIND");
    tick();
    EXPECT_TRUE(partShown("edValue"));
    EXPECT_TRUE(tabShown("tsThird"));
    EXPECT_TRUE(partShown("pnAlarm"));
}

// A part the page does not have, or a key its model lacks, is refused when
// the part is declared, whatever shows it.
TEST_F(PageEngineVariants, AMisspeltPartOrKeyIsRefusedWhenDeclared)
{
    threeTabs();
    const auto yes = [](qint64) { return true; };
    const Shown good[] = {Shown::AtShow(QStringLiteral("KIND"), [](const QString*) { return true; }),
                          Shown::ByModel(kindOf, yes), Shown::EveryTick(QStringLiteral("KIND"), yes)};
    for (const Shown& when : good) {
        EXPECT_THROW(page->ShowPart({QStringLiteral("pnAlarm"), QStringLiteral("pnAlram")}, when), std::logic_error);
        EXPECT_NO_THROW(page->ShowPart({QStringLiteral("pnAlarm")}, when));
    }
    EXPECT_THROW(page->ShowPart({QStringLiteral("pnAlarm")},
                                Shown::AtShow(QStringLiteral("KINDS"), [](const QString*) { return true; })),
                 std::logic_error);
    EXPECT_THROW(page->ShowPart({QStringLiteral("pnAlarm")}, Shown::EveryTick(QStringLiteral("KINDS"), yes)),
                 std::logic_error);
}

// Entries of a test area: any integer of the register's width unchecked and
// written as its integer, any number written as the single-precision value
// the instrument holds; a text that is no number still refused.
TEST_F(PageEngineVariants, EntriesOfTheWholeWidthOfTheirRegisters)
{
    tab()
        .read(QStringLiteral("WHOLE"))
        .input("edWhole", QStringLiteral("Целое:"), AnyInteger())
        .writes(write::AsInteger{});
    tab().read(QStringLiteral("REAL")).input("edReal", QStringLiteral("Число:"), AnyNumber()).writes(write::AsSingle{});
    show();
    const auto enter = [&](const char* name, const QString& text) {
        auto* edit = page->findChild<TEdit*>(QString::fromLatin1(name));
        edit->setFocus();
        edit->setText(text);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &key);
    };
    const int beeps = test::beeper().beeps;
    enter("edWhole", QStringLiteral("+0004294967297"));
    page->RefreshTab(0);
    // The register keeps the low 32 bits of what went out.
    EXPECT_EQ(page->findChild<TEdit*>(QStringLiteral("edWhole"))->text(), QStringLiteral("1"));
    enter("edReal", QStringLiteral("0,1"));
    page->RefreshTab(0);
    EXPECT_EQ(page->findChild<TEdit*>(QStringLiteral("edReal"))->text(), QStringLiteral("0,100000001490116"));
    EXPECT_EQ(test::beeper().beeps, beeps);
    enter("edReal", QStringLiteral("abc"));
    enter("edWhole", QStringLiteral("1,5"));
    EXPECT_EQ(test::beeper().beeps, beeps + 2);
}

// Controls enabled by one read when the page shows, for the page's life; a
// read whose display is disabled so is not made, and the display shows a
// fixed text instead. The guard follows the display its declaration made.
TEST_F(PageEngineVariants, ControlsEnabledAtShowAndTheirReadsLeftUnmade)
{
    DisplayDecl value = tab().read(QStringLiteral("VALUE")).display("edValue", QStringLiteral("Значение:"));
    UnreadWhileDisabled(value, QStringLiteral("0"));
    tab().read(QStringLiteral("RANGE")).display("edRange", QStringLiteral("Диапазон:"));
    page->EnablePart({QStringLiteral("edValue")}, Shown::AtShow(QStringLiteral("KIND"), [](const QString* v) {
                         return v && *v == QLatin1String("1");
                     }));
    set("VALUE", 12);
    show();
    auto* edit = page->findChild<TEdit*>(QStringLiteral("edValue"));
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(edit->isVisible());
    device->received.clear();
    tick();
    EXPECT_EQ(readsOf("VALUE"), 0);
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
    set("KIND", 1);
    tick();
    EXPECT_FALSE(edit->isEnabled());
    page->FormShow();
    page->MainTimer->stop();
    EXPECT_TRUE(edit->isEnabled());
    tick();
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_THROW(page->EnablePart({QStringLiteral("edRange")},
                                  Shown::EveryTick(QStringLiteral("KIND"), [](qint64) { return true; })),
                 std::logic_error);
}
