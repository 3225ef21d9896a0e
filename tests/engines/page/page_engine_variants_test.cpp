// What the page engine offers a page whose controls follow the instrument's
// variant and each other: a display whose form follows a choice, a list
// whose items follow another list, parts of the page shown for its life,
// and entries of the whole width of their registers.

#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/page/DevicePage.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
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
    tab().read(QStringLiteral("VALUE")).display("edLow", QStringLiteral("Низ:")).labelName("lbLow");
    tab().read(QStringLiteral("RANGE")).choice("cbShown", QStringLiteral("Показан:"), {"a", "b", "c", "d"}).disabled();
    tab().readOf(QStringLiteral("RANGE")).choice("cbRange", QStringLiteral("Диапазон:"), {"a", "b", "c"});
    tab()
        .read(QStringLiteral("KIND"))
        .choice("cbKind", QStringLiteral("Вид:"), kinds)
        .onlyWhenDiffers()
        .itemsFollow("cbShown", ranges(4), FollowedItems::Renamed)
        .itemsFollow("cbRange", ranges(4), FollowedItems::Rebuilt)
        .captionsFollow({QStringLiteral("lbLow")}, [](std::optional<qint64> kind) {
            if (kind == 0 || kind == 1)
                return QStringList{*kind == 0 ? QStringLiteral("Низ, В:") : QStringLiteral("Низ, А:")};
            return QStringList{QStringLiteral("Низ:")};
        });
    tab().readOrder({QStringLiteral("KIND"), QStringLiteral("RANGE")});
    show();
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

// A variant read when the page shows hides a named section; the section
// beside it takes the room of their row.
TEST_F(PageEngineVariants, ASectionIsHiddenForThePagesLife)
{
    tab().section(QStringLiteral("Вход"), "pnIn");
    tab().read(QStringLiteral("VALUE")).display("edValue", QStringLiteral("Значение:"));
    tab().section(QStringLiteral("Сигнализация"), "pnAlarm");
    tab().read(QStringLiteral("KIND")).choice("cbKind", QStringLiteral("Вид:"), {QStringLiteral("А")});
    tab().endSections();
    page->resize(600, 400);
    show();
    auto* in = page->findChild<QWidget*>(QStringLiteral("pnIn"));
    auto* alarm = page->findChild<QWidget*>(QStringLiteral("pnAlarm"));
    ASSERT_TRUE(in && alarm);
    const int width = in->width();
    page->ShowParts({QStringLiteral("pnAlarm"), QStringLiteral("pnNone")}, false);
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
