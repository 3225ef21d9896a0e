/*
 * Drives the main window with key presses sent to whichever widget has the focus, and checks where
 * the focus goes. Simulated devices are put on the bus and added to the tree in the same order and
 * at the same addresses, so each Down moves on to the next entry. The tests then tab through the
 * opened page until the tree has the focus again, which is also what the next arrow key needs.
 */
#include "app/AppFixture.h"

#include "devices/converters/prRangedConverter.h"
#include "devices/meters/prTarkel6X.h"
#include "sim/SimConverters.h"
#include "sim/SimMeters.h"

#include <QApplication>

using namespace converters;
using namespace meters;

// The program driven from the keyboard alone: the tree keeps the focus
// while the user walks it, and Tab leads out of every page and back.
class Keyboard : public AppTest, public testing::WithParamInterface<bool> {
protected:
    // Two converters under one port, the tree focused on the root.
    void startWithConverters(bool protectedMode)
    {
        sim::populateConverter(bus.add(1, sim::Protocol::Modbus), TprUlvan110::kTypeCode);
        sim::populateConverter(bus.add(2, sim::Protocol::Modbus), TprUlvan112::kTypeCode);
        start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
        // Set before the devices are added and their pages opened; the address and protocol
        // controls can be tabbed to only in this mode.
        main->ProtectedMode = protectedMode;
        main->AddDevice(port(0), TprUlvan110::kTypeCode, 1);
        main->AddDevice(port(0), TprUlvan112::kTypeCode, 2);
        // Qt reports a focus widget only for the active window, so setting the focus on the tree
        // isn't enough by itself.
        QApplication::setActiveWindow(main.get());
        main->activateWindow();
        tree()->setFocus();
        QCoreApplication::processEvents();
    }

    static QWidget* focused() { return QApplication::focusWidget(); }
    static std::string nameOf(QWidget* w)
    {
        // Used in failure messages, so it must cope with no focus at all.
        return w ? (w->objectName() + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className())
                    + QStringLiteral(")"))
                       .toStdString()
                 : "nothing";
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        ASSERT_NE(focused(), nullptr);
        QTest::keyClick(focused(), key, modifiers);
        // Widgets given to deleteLater normally wait for the event loop, which doesn't run between
        // presses. Deleting them now keeps a page that was left out of later lookups and tab
        // order.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Presses Tab (or Shift+Tab) until the focus is on the tree; the
    // controls it passed on the way.
    QStringList tabToTree(Qt::KeyboardModifiers modifiers)
    {
        QStringList passed;
        // The limit ends a walk that circles without meeting the tree. The focus is checked after
        // each press, so a walk may start on the tree itself, and the tree isn't in the returned
        // list.
        for (int i = 0; i < 100; ++i) {
            press(Qt::Key_Tab, modifiers);
            if (focused() == tree())
                return passed;
            passed << (focused() ? focused()->objectName() : QString());
        }
        ADD_FAILURE() << "Tab never reached the tree: " << passed.join(QLatin1Char(' ')).toStdString();
        return passed;
    }
};

TEST_F(Keyboard, ArrowsWalkTheTreeWhilePagesOpen)
{
    startWithConverters(true);
    const char* const pages[] = {"PortForm", "Ulvan110Form", "Ulvan112Form"};
    for (const char* expected : pages) {
        press(Qt::Key_Down);
        ASSERT_NE(page(), nullptr);
        EXPECT_EQ(page()->objectName(), QString::fromLatin1(expected));
        EXPECT_EQ(focused(), tree()) << expected << " took it: " << nameOf(focused());
    }
    // From the second converter, two steps up pass the first converter and end on the port.
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(tree()->currentItem(), port(0));
    EXPECT_EQ(focused(), tree());
}

TEST_P(Keyboard, TabLeadsFromEveryPageBackToTheTree)
{
    // GetParam is valid only in TEST_P; the TEST_F tests on this fixture choose their mode
    // themselves.
    const bool protectedMode = GetParam();
    startWithConverters(protectedMode);
    // Outside protected mode a converter page offers no stop, so a single Tab returns to the tree
    // and the list is empty.
    const QStringList convertersControls =
        protectedMode ? QStringList{"qt_tabwidget_tabbar", "cbProtocol", "edAddress"} : QStringList{};
    const std::pair<QTreeWidgetItem*, QStringList> pages[] = {
        {root(), {"mMain"}},
        {port(0), {"cbProtocol", "cbBaud", "cbParity", "seTimeout", "chbInit", "bbSearch"}},
        {port(0)->child(0), convertersControls},
        {port(0)->child(1), convertersControls}};
    bool first = true;
    for (const auto& [entry, controls] : pages) {
        SCOPED_TRACE(entry->text(0).toStdString());
        // The tree starts on the root, so the first entry needs no key press.
        if (!first)
            press(Qt::Key_Down);
        first = false;
        ASSERT_EQ(tree()->currentItem(), entry);
        ASSERT_EQ(focused(), tree()) << nameOf(focused());
        EXPECT_EQ(tabToTree({}), controls);
        // Shift+Tab must meet the same controls in the opposite order.
        QStringList back = controls;
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(tabToTree(Qt::ShiftModifier), back);
    }
}

INSTANTIATE_TEST_SUITE_P(ProtectedOrNot, Keyboard, testing::Bool());

// Esc leaves an entry for the tab's own area; Tab goes on from there.
TEST_F(Keyboard, TabGoesOnFromWhereAnEntryLeftTheFocus)
{
    startWithConverters(true);
    // Two steps down from the root: the port, then the first converter, whose page has the address
    // entry.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ShiftModifier}}) {
        auto* address = find<QWidget>("edAddress");
        ASSERT_NE(address, nullptr);
        address->setFocus();
        press(Qt::Key_Escape);
        EXPECT_EQ(focused(), address->parentWidget()) << nameOf(focused());
        tabToTree(modifiers);
        EXPECT_EQ(focused(), tree());
    }
}

// The meter pages keep the tree's focus when shown and let Tab through.
TEST_F(Keyboard, MeterPagesTakeNoFocusAndLetTabThrough)
{
    const int codes[] = {TprTarkel60::kTypeCode, TprTarkel61::kTypeCode, TprTarkel62::kTypeCode,
                         TprTarkel63C::kTypeCode, TprTarkel64::kTypeCode};
    // Device i answers at address i + 1 here and is added with the same address below, so child i
    // of the port has codes[i].
    for (int i = 0; i < int(std::size(codes)); ++i)
        sim::populateMeter(bus.add(static_cast<std::uint8_t>(i + 1), sim::Protocol::Modbus), codes[i]);
    start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
    main->ProtectedMode = true;
    for (int i = 0; i < int(std::size(codes)); ++i)
        main->AddDevice(port(0), codes[i], i + 1);
    QApplication::setActiveWindow(main.get());
    main->activateWindow();
    tree()->setFocus();
    // Moves from the root to the port, so the first Down in the loop lands on child 0.
    press(Qt::Key_Down);
    for (int i = 0; i < int(std::size(codes)); ++i) {
        press(Qt::Key_Down);
        ASSERT_EQ(tree()->currentItem(), port(0)->child(i));
        EXPECT_EQ(focused(), tree()) << codes[i] << " took it: " << nameOf(focused());
        // Only the address entry is looked for, not the full list of controls. The walk also
        // brings the focus back to the tree for the next Down.
        EXPECT_TRUE(tabToTree({}).contains(QStringLiteral("edAddress"))) << codes[i];
    }
}
