/*
 * Drives the main window through its device tree and checks what each step leaves in the shared
 * serial line, the page panel and the recorded messages. A test sets up the fake line and the
 * simulated bus, then start() brings the window up with a list of port names and optional
 * switches, and select() moves the tree to a node. Selecting a port or an instrument opens the
 * line on that port, while the root closes it. Message boxes and dialogs are answered by test
 * services, so their texts and counts can be compared.
 */
#include "app/AppFixture.h"

#include "core/nodes/DeviceFactory.h"
#include "core/nodes/prModel.h"
#include "core/page/AppHelp.h"
#include "core/page/prUnit.h"
#include "core/registers/AccessCode.h"
#include "sim/SimModels.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>

// Adds nothing to the fixture; it gives these tests their own suite name in GoogleTest.
class MainWindow : public AppTest {};

TEST_F(MainWindow, TreeOfPortsWithTheRootPageShown)
{
    start({QStringLiteral("ttyS1"), QStringLiteral("ttyS10"), QStringLiteral("ttyS2"), QStringLiteral("/dev/pts/7")});
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Telvane - конфигуратор устройств Zelvar"));
    EXPECT_EQ(root()->text(0), QStringLiteral("Мой компьютер"));
    // The expected order is by character, not by number or by the order given: '/' sorts before
    // 't', and "ttyS10" comes before "ttyS2" because '1' is less than '2'.
    EXPECT_EQ(captions(root()), (QStringList{"/dev/pts/7", "ttyS1", "ttyS10", "ttyS2"}));
    EXPECT_TRUE(root()->isExpanded());
    EXPECT_EQ(tree()->currentItem(), root());
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->objectName(), QStringLiteral("CompForm"));
    EXPECT_FALSE(line.isOpen());
    EXPECT_TRUE(test::messages().shown.isEmpty());
    test::snapshot(main.get(), QStringLiteral("main-window-root"));
}

TEST_F(MainWindow, NoPortsSaysSo)
{
    start({});
    // The count is asserted, not just expected, because the lines below index the first message
    // and would read past an empty list.
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(
        test::messages().shown[0].text,
        QStringLiteral("Последовательных COM-портов не обнаружено!\r\nКонфигурирование сетевых устройств недоступно."));
    EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Information);
    EXPECT_EQ(root()->childCount(), 0);
}

TEST_F(MainWindow, SelectingOpensAndClosesTheLine)
{
    start({QStringLiteral("ttyS1"), QStringLiteral("ttyS2")});
    select(port(1));
    EXPECT_TRUE(line.isOpen());
    EXPECT_EQ(line.portName(), QStringLiteral("ttyS2"));
    EXPECT_EQ(page()->objectName(), QStringLiteral("PortForm"));
    auto* caption = page()->findChild<QLabel*>(QStringLiteral("lbCaption"));
    EXPECT_EQ(caption->text(), QStringLiteral(" ttyS2 - Последовательный порт"));

    // The second argument is the model code and the third the address: code 0 gives a node
    // captioned as unknown, at address 5. It goes under ttyS1 while the line is open on ttyS2, so
    // selecting it has to move the line to its parent's port.
    main->AddDevice(port(0), 0, 5);
    select(port(0)->child(0));
    EXPECT_EQ(line.portName(), QStringLiteral("ttyS1"));
    EXPECT_TRUE(line.isOpen());
    EXPECT_EQ(page()->findChild<QLabel*>(QStringLiteral("lbCaption"))->text(),
              QStringLiteral(" Неизвестный -  /адрес: 5"));

    select(root());
    EXPECT_FALSE(line.isOpen());
    // One page at a time: the previous ones are gone.
    EXPECT_EQ(main->PagePanel()->findChildren<TprForm*>().size(), 1);
}

// The ports share one line. Whatever page is left, the line runs with the
// settings of the port the selected node belongs to: ttyS1 is set to 19200
// baud, ttyS2 keeps 9600, and each port's converter listens on its own rate.
TEST_F(MainWindow, ANodeRunsTheLineWithItsOwnPortsSettings)
{
    sim::registerModels();
    sim::LineFormat fast;
    // Only the instrument at address 4 gets this format. The one at address 3 keeps the default
    // format, which has to agree with the 9600 baud expected of ttyS2.
    fast.baud = 19200;
    sim::populateModel(bus.add(4, sim::Protocol::Modbus, fast), 149);
    sim::populateModel(bus.add(3, sim::Protocol::Modbus), 149);
    start({QStringLiteral("ttyS1"), QStringLiteral("ttyS2")});
    select(port(0));
    // The combo box is looked up by name, so the port's page has to be the one shown when the rate
    // is chosen; that is why port(0) is selected first.
    choose(find<QComboBox>("cbBaud"), QStringLiteral("19200"));
    main->AddDevice(port(0), 149, 4);
    main->AddDevice(port(1), 149, 3);
    QTreeWidgetItem* onFast = port(0)->child(0);
    QTreeWidgetItem* onSlow = port(1)->child(0);

    const struct {
        const char* name;
        QTreeWidgetItem* from;
        QTreeWidgetItem* to;
        const char* portName;
        int baud;
    } cases[] = {
        {"19200 page to a 9600 instrument", port(0), onSlow, "ttyS2", 9600},
        {"9600 page to a 19200 instrument", port(1), onFast, "ttyS1", 19200},
        {"instrument to instrument", onFast, onSlow, "ttyS2", 9600},
        {"instrument to instrument, back", onSlow, onFast, "ttyS1", 19200},
        {"instrument to its own port", onFast, port(0), "ttyS1", 19200},
    };
    // Each row first settles on one node and then makes the switch under test. In the first row
    // the line is at 19200 on ttyS1, and selecting the instrument under ttyS2 has to leave it on
    // ttyS2 at 9600.
    for (const auto& c : cases) {
        select(c.from);
        select(c.to);
        EXPECT_EQ(line.portName(), QLatin1String(c.portName)) << c.name;
        EXPECT_EQ(line.baudRate(), c.baud) << c.name;
        // A port node has no instrument to ask, so its row ends with the line's name and rate.
        if (c.to->parent() == root())
            continue;
        auto* model = qobject_cast<TprModel*>(static_cast<TNodeItem*>(c.to)->Node());
        ASSERT_NE(model, nullptr);
        QString address;
        // The line's own properties could be right while nothing answers, so the instrument is
        // read as well, and the address it returns as text is compared with the node's.
        EXPECT_TRUE(model->ReadParam(QStringLiteral("DEVICEADDRESS"), address)) << c.name;
        EXPECT_EQ(address, QString::number(model->Address)) << c.name;
    }
}

TEST_F(MainWindow, ABusyPortCannotBeSelected)
{
    // Set before start(), since the captions checked below are already marked when the window
    // comes up.
    line.busyPorts = {QStringLiteral("ttyS2")};
    start({QStringLiteral("ttyS1"), QStringLiteral("ttyS2")});
    EXPECT_EQ(port(1)->text(0), QStringLiteral("ttyS2 (занят)"));
    select(port(0));
    select(port(1));
    // The refused selection leaves both the tree and the line on ttyS1, and no box is shown: the
    // caption is the only notice.
    EXPECT_EQ(tree()->currentItem(), port(0));
    EXPECT_EQ(line.portName(), QStringLiteral("ttyS1"));
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

TEST_F(MainWindow, WithoutTheProbeABusyPortFailsOnSelection)
{
    line.busyPorts = {QStringLiteral("ttyS2")};
    start({QStringLiteral("ttyS1"), QStringLiteral("ttyS2")}, {QStringLiteral("NOCOMMCHECK")});
    // With the check switched off the caption carries no mark, so the busy port comes to light
    // only when selecting it tries to open the line.
    EXPECT_EQ(port(1)->text(0), QStringLiteral("ttyS2"));
    select(port(0));
    QWidget* before = page();
    select(port(1));
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text, QStringLiteral("Ошибка COM-порта."));
    EXPECT_EQ(tree()->currentItem(), port(0));
    // Comparing pointers shows that the very same page widget stayed, not a new page of the same
    // kind.
    EXPECT_EQ(page(), before);
}

// The page that stays after a port that cannot be opened keeps its line:
// its instrument still answers, with its own port's settings.
TEST_F(MainWindow, APortThatCannotBeOpenedLeavesThePageItsLine)
{
    sim::registerModels();
    sim::LineFormat fast;
    fast.baud = 19200;
    sim::populateModel(bus.add(4, sim::Protocol::Modbus, fast), 149);
    line.busyPorts = {QStringLiteral("ttyS2")};
    start({QStringLiteral("ttyS1"), QStringLiteral("ttyS2")}, {QStringLiteral("nocommcheck")});
    select(port(0));
    choose(find<QComboBox>("cbBaud"), QStringLiteral("19200"));
    main->AddDevice(port(0), 149, 4);
    QTreeWidgetItem* instrument = port(0)->child(0);
    auto* model = qobject_cast<TprModel*>(static_cast<TNodeItem*>(instrument)->Node());
    ASSERT_NE(model, nullptr);
    // The refusal is tried from the instrument's page and from its port's page, because both
    // depend on the line being put back to ttyS1 at 19200.
    for (QTreeWidgetItem* from : {instrument, port(0)}) {
        select(from);
        QWidget* before = page();
        // Cleared on each pass so that the comparison below demands exactly one new box.
        test::messages().shown.clear();
        select(port(1));
        EXPECT_EQ(test::shownTexts(), QStringList{QStringLiteral("Ошибка COM-порта.")});
        EXPECT_EQ(tree()->currentItem(), from);
        EXPECT_EQ(page(), before);
        EXPECT_TRUE(line.isOpen());
        EXPECT_EQ(line.portName(), QStringLiteral("ttyS1"));
        EXPECT_EQ(line.baudRate(), 19200);
        QString address;
        EXPECT_TRUE(model->ReadParam(QStringLiteral("DEVICEADDRESS"), address));
    }
}

TEST_F(MainWindow, CommandLineIsMatchedWithoutRegardToCase)
{
    // The rows build their switches from the code in force, so they hold whether it is the default
    // or comes from the environment. In the last row nothing matches: a leading dash or slash, a
    // digit too many after the code and a bare "p" are all ignored.
    const QString code = AccessCode();
    // clang-format off
    const struct { QStringList args; bool noCheck; bool protectedMode; int beeps; } cases[] = {
        {{"nocommcheck"}, true, false, 0},
        {{"NoCommCheck", "Beep", "beep"}, true, false, 2},
        {{"P" + code}, false, true, 0},
        {{"p" + code, "BEEP"}, false, true, 1},
        {{"-nocommcheck", "/beep", "p" + code + "0", "p"}, false, false, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Beeps are counted per window: the second row expects 2, one for each "beep" argument,
        // and the third expects 0, so the services are renewed before each window is built.
        test::installFreshServices();
        TMainForm window(line, c.args);
        EXPECT_EQ(window.NoCommCheck, c.noCheck) << c.args.join(' ').toStdString();
        EXPECT_EQ(window.ProtectedMode, c.protectedMode) << c.args.join(' ').toStdString();
        EXPECT_EQ(test::beeper().beeps, c.beeps) << c.args.join(' ').toStdString();
    }
}

// A code set in the environment that is not six digits is refused; the
// default stays, and the switch and the dialog agree on what the code is.
TEST_F(MainWindow, AnAccessCodeSettingOfOtherThanSixDigitsIsRefused)
{
    const QByteArray saved = qgetenv(kAccessCodeVariable);
    // qgetenv returns an empty array both for an unset variable and for one set to nothing, so
    // whether it was set is kept separately for the restore at the end.
    const bool wasSet = qEnvironmentVariableIsSet(kAccessCodeVariable);
    // Six characters long but not digits, so length alone must not be enough for a code to be
    // accepted.
    qputenv(kAccessCodeVariable, "AbCdEf");
    const QString fallback = QString::fromLatin1(kDefaultAccessCode);
    // clang-format off
    const struct { QString arg; bool protectedMode; } cases[] = {
        {"p" + fallback, true}, {"P" + fallback, true}, {"pAbCdEf", false}, {"pabcdef", false},
    };
    // clang-format on
    for (const auto& c : cases) {
        test::installFreshServices();
        TMainForm window(line, {c.arg});
        EXPECT_EQ(window.ProtectedMode, c.protectedMode) << c.arg.toStdString();
    }

    start({QStringLiteral("ttyS1")});
    QString typed;
    // The script captures typed by reference, so one script serves both attempts: each trigger
    // types whatever the variable holds at that moment.
    test::modal().script = [&](QDialog* dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("edPassword")), typed);
        return int(QDialog::Accepted);
    };
    typed = QStringLiteral("AbCdEf");
    find<QAction>("miProtected")->trigger();
    EXPECT_FALSE(main->ProtectedMode);
    typed = fallback;
    find<QAction>("miProtected")->trigger();
    EXPECT_TRUE(main->ProtectedMode);

    // The environment belongs to the whole process, so it is put back for later tests. The checks
    // above are EXPECTs, which do not return early and skip this.
    if (wasSet)
        qputenv(kAccessCodeVariable, saved);
    else
        qunsetenv(kAccessCodeVariable);
}

TEST_F(MainWindow, AccessCode)
{
    start({QStringLiteral("ttyS1")});
    QString typed;
    test::modal().script = [&](QDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("edPassword"));
        QTest::keyClicks(edit, typed);
        return int(QDialog::Accepted);
    };
    auto* item = find<QAction>("miProtected");
    typed = QStringLiteral("000000");
    item->trigger();
    EXPECT_FALSE(main->ProtectedMode);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text, QStringLiteral("Неверный пароль!"));

    typed = AccessCode();
    item->trigger();
    EXPECT_TRUE(main->ProtectedMode);
    // The count is still the one from the wrong code: the right one is accepted without a box.
    EXPECT_EQ(test::messages().shown.size(), 1);

    // Rejecting the dialog must not switch off a protected mode that is already on.
    test::modal().script = [](QDialog*) { return int(QDialog::Rejected); };
    item->trigger();
    EXPECT_TRUE(main->ProtectedMode);
}

TEST_F(MainWindow, ConfigurationItemsFollowTheSelection)
{
    start({QStringLiteral("ttyS1")});
    main->AddDevice(port(0), 103, 1);
    // Code 0 makes an instrument of unknown model, which offers no configuration to save or load,
    // unlike the one with code 103 above.
    main->AddDevice(port(0), 0, 2);
    auto* save = find<QAction>("miSaveConfig");
    auto* load = find<QAction>("miLoadConfig");
    EXPECT_FALSE(save->isEnabled());
    select(port(0)->child(0));
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(load->isEnabled());
    select(port(0)->child(1));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(load->isEnabled());
    select(port(0));
    EXPECT_FALSE(save->isEnabled());
}

TEST_F(MainWindow, ThePortPagesHelpHandlerGoesWithThePage)
{
    start({QStringLiteral("ttyS1")});
    select(port(0));
    QWidget* portPage = page();
    RequestAppHelp(HelpCommand::ContextPopup, 140);
    ASSERT_EQ(test::help().owners.size(), 1);
    EXPECT_EQ(test::help().owners[0], portPage);
    // The port page's handler is counted while the page lives and has to be gone once the root is
    // selected; the same request then falls to the main window.
    EXPECT_EQ(InstalledAppHelpHooks(), 1);

    select(root());
    EXPECT_EQ(InstalledAppHelpHooks(), 0);
    RequestAppHelp(HelpCommand::ContextPopup, 140);
    ASSERT_EQ(test::help().owners.size(), 2);
    EXPECT_EQ(test::help().owners[1], main.get());
}

TEST_F(MainWindow, ALostPortClosesTheWindowOnceTheHandlerHasReturned)
{
    for (int a = 0; a < 20; ++a)
        modbusDevice(a, 149);
    start({QStringLiteral("ttyS1")});
    select(port(0));
    // The bus has 20 instruments, but the reads fail after five, so the search ends with five
    // children under the port.
    line.failReadAfter = 5;
    search();
    // The search has returned with what it found before the failure.
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->PortFailed);
    EXPECT_FALSE(line.isOpen());
    EXPECT_EQ(port(0)->childCount(), 5);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text,
              QStringLiteral("Возможно, используемый COM-порт отключен!\r\nПрограмма будет закрыта."));
    // The window is still visible right after the search, so the close comes later through the
    // event loop; QTRY_VERIFY keeps processing events until it happens or the wait times out.
    QTRY_VERIFY(!main->isVisible());
    // Page switches no longer touch the line.
    EXPECT_TRUE(main->tvDevicesChanging(port(0)));
    // Selecting this port would normally open the line; after the failure the switch is allowed
    // but the line stays closed.
    EXPECT_FALSE(line.isOpen());
}
