#include "app/AppFixture.h"
#include "support/UserInput.h"

#include "app/SearchUnit.h"
#include "core/nodes/prPort.h"
#include "core/registers/Globals.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <utility>

class BusSearch : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Modbus: a converter, a code outside the catalogue, an extended code
        // that names a module and one whose second read fails; a Kelvo
        // instrument at an address of its own.
        modbusDevice(1, 149);
        modbusDevice(5, 9);
        modbusDevice(7, 200).setModbus(sim::Table::Input, 256, rtUINT, 203);
        modbusDevice(9, 200);
        modbusDevice(11, 203);
        kelvoDevice(3, 148);
        kelvoDevice(247, 200).setKelvo(1, 0, rtUBYTE, 201);
        start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
        select(port(0));
    }

    QStringList found() const { return captions(port(0)); }
    template <class T>
    T* control(const char* name) const
    {
        return page()->findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(BusSearch, ModbusFindsEveryInstrumentWithItsCaption)
{
    search();
    EXPECT_EQ(found(), (QStringList{DeviceName(7), DeviceName(0), DeviceName(47), DeviceName(0), DeviceName(0)}));
    EXPECT_EQ(tree()->currentItem(), port(0));
    EXPECT_TRUE(port(0)->isExpanded());
    // 248 identification reads and two second reads, each address followed by
    // its pause.
    EXPECT_EQ(bus.traffic.size(), 248 + 2);
    EXPECT_EQ(bus.traffic.first(), QByteArray::fromHex("000400000001301b"));
    EXPECT_EQ(bus.traffic.last(), QByteArray::fromHex("f70400000001255c"));

    select(port(0)->child(1));
    EXPECT_EQ(page()->findChild<QLabel*>(QStringLiteral("lbCaption"))->text(),
              QStringLiteral(" Неизвестный -  /адрес: 5"));
    test::snapshot(main.get(), QStringLiteral("main-window-searched"));
}

TEST_F(BusSearch, KelvoFindsOnlyKelvoInstruments)
{
    choose(control<QComboBox>("cbProtocol"), QStringLiteral("Kelvo"));
    search();
    EXPECT_EQ(found(), (QStringList{DeviceName(8), DeviceName(48)}));
    EXPECT_EQ(bus.traffic.size(), 248 + 1);
    EXPECT_EQ(bus.traffic[1], QByteArray::fromHex("0100000064"));
}

TEST_F(BusSearch, ANewSearchReplacesTheInstrumentsFound)
{
    search();
    ASSERT_EQ(port(0)->childCount(), 5);
    bus.remove(1);
    search();
    EXPECT_EQ(port(0)->childCount(), 4);
}

TEST_F(BusSearch, WrongLineSettingsFindNothing)
{
    choose(control<QComboBox>("cbBaud"), QStringLiteral("19200"));
    search();
    EXPECT_TRUE(found().isEmpty());
    choose(control<QComboBox>("cbBaud"), QStringLiteral("9600"));
    choose(control<QComboBox>("cbParity"), QStringLiteral("8-E-1 (Четность)"));
    search();
    EXPECT_TRUE(found().isEmpty());
}

TEST_F(BusSearch, InitModePollsAddressesZeroAndOne)
{
    modbusDevice(0, 104);
    choose(control<QComboBox>("cbBaud"), QStringLiteral("19200"));
    choose(control<QComboBox>("cbParity"), QStringLiteral("8-N-1"));
    QTest::mouseClick(control<QCheckBox>("chbInit"), Qt::LeftButton);
    auto* button = control<QPushButton>("bbSearch");
    EXPECT_EQ(button->text(), QStringLiteral("Поиск устройства"));
    EXPECT_EQ(control<QComboBox>("cbBaud")->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(control<QComboBox>("cbParity")->currentText(), QStringLiteral("8-N-2 (Нет)"));
    EXPECT_FALSE(control<QComboBox>("cbBaud")->isEnabled());
    EXPECT_FALSE(control<QComboBox>("cbParity")->isEnabled());
    test::snapshot(page(), QStringLiteral("port-page-init"));
    search();
    EXPECT_EQ(found(), (QStringList{DeviceName(15), DeviceName(7)}));
    EXPECT_EQ(bus.traffic.size(), 2);
}

TEST_F(BusSearch, StoppingKeepsWhatWasFound)
{
    int pauses = 0;
    test::clock().onSleep = [&](qint64 ms) {
        if (ms == kSearchPauseMs && ++pauses == 8)
            QTest::mouseClick(QApplication::activeModalWidget()->findChild<QPushButton*>(QStringLiteral("btStop")),
                              Qt::LeftButton);
    };
    search();
    EXPECT_EQ(found(), (QStringList{DeviceName(7), DeviceName(0), DeviceName(47)}));
    EXPECT_EQ(bus.traffic.size(), 8 + 1);
}

// A click on Stop made during a pause of the search, as the window system
// queues it, is taken before the next address.
TEST_F(BusSearch, AStopMadeWhileTheSearchWaitsIsTaken)
{
    int pauses = 0;
    test::clock().onSleep = [&](qint64 ms) {
        if (ms != kSearchPauseMs)
            return;
        auto* stop = QApplication::activeModalWidget()->findChild<QPushButton*>(QStringLiteral("btStop"));
        if (++pauses == 1)
            input::postMove(stop, input::screenTime(test::clock().nowMs()));
        if (pauses == 8)
            input::postClick(stop, input::screenTime(test::clock().nowMs() - 1));
    };
    search();
    EXPECT_EQ(found(), (QStringList{DeviceName(7), DeviceName(0), DeviceName(47)}));
    EXPECT_EQ(bus.traffic.size(), 8 + 1);
}

// Also right after an unanswered exchange with address 0: a search never
// waits for the line to go quiet, each request goes to a new address.
TEST_F(BusSearch, ASilentAddressCostsItsTimeoutAndThePause)
{
    bus.clear();
    auto* node = qobject_cast<TprPort*>(static_cast<TNodeItem*>(port(0))->Node());
    TModbusFrame request, reply;
    const std::uint8_t toZero[] = {0, 4, 0, 0, 0, 1, 0x30, 0x1B};
    std::copy(std::begin(toZero), std::end(toZero), request.Frame);
    request.Length = 8;
    request.Expected = 7;
    ASSERT_EQ(node->ModbusTransact(request, reply), 0);
    const qint64 start = test::clock().nowMs();
    search();
    // 9600 baud, 8-N-2, automatic: 7 × 2 + 68 ms per read, then 30 ms.
    EXPECT_EQ(test::clock().nowMs() - start, 248 * (7 * 2 + 68 + 30));
}

// Each setting of the port page is heard by its label.
TEST_F(BusSearch, ThePortPagesSettingsAreHeardByTheirLabels)
{
    for (const auto& [name, label] :
         {std::pair{"cbProtocol", "Протокол обмена:"}, std::pair{"cbBaud", "Скорость обмена:"},
          std::pair{"cbParity", "Четность (Modbus):"}, std::pair{"seTimeout", "Таймаут (0 - Авто):"}}) {
        QWidget* control = this->control<QWidget>(name);
        ASSERT_NE(control, nullptr) << name;
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(heard, nullptr) << name;
        QStringList labels;
        for (const auto& [by, relation] : heard->relations(QAccessible::Label))
            labels << by->text(QAccessible::Name);
        EXPECT_EQ(labels, QStringList{QString::fromUtf8(label)}) << name;
    }
}

TEST_F(BusSearch, PortPageRules)
{
    auto* protocol = control<QComboBox>("cbProtocol");
    auto* parity = control<QComboBox>("cbParity");
    auto* timeout = control<QSpinBox>("seTimeout");
    auto* init = control<QCheckBox>("chbInit");
    choose(parity, QStringLiteral("8-O-1 (Нечетность)"));
    timeout->setValue(500);
    EXPECT_EQ(line.timeouts().ReadTotalConstant, 500);

    // Another protocol resets the frame format and the time-out.
    choose(protocol, QStringLiteral("Kelvo"));
    EXPECT_EQ(parity->currentText(), QStringLiteral("8-N-2 (Нет)"));
    EXPECT_EQ(timeout->value(), 0);
    EXPECT_FALSE(parity->isEnabled());

    choose(protocol, QStringLiteral("Modbus"));
    choose(parity, QStringLiteral("8-E-1 (Четность)"));
    timeout->setValue(700);
    // Clearing INIT resets them too.
    QTest::mouseClick(init, Qt::LeftButton);
    QTest::mouseClick(init, Qt::LeftButton);
    EXPECT_EQ(parity->currentText(), QStringLiteral("8-N-2 (Нет)"));
    EXPECT_EQ(timeout->value(), 0);
    EXPECT_TRUE(parity->isEnabled());
    EXPECT_EQ(control<QPushButton>("bbSearch")->text(), QStringLiteral("Поиск устройств"));

    // The port keeps its settings across page switches; others keep theirs.
    choose(control<QComboBox>("cbBaud"), QStringLiteral("38400"));
    choose(protocol, QStringLiteral("Kelvo"));
    select(root());
    select(port(0));
    EXPECT_EQ(control<QComboBox>("cbBaud")->currentText(), QStringLiteral("38400"));
    EXPECT_EQ(control<QComboBox>("cbProtocol")->currentText(), QStringLiteral("Kelvo"));
    EXPECT_EQ(line.baudRate(), 38400);
    test::snapshot(page(), QStringLiteral("port-page"));
}

// A time-out typed beyond its range is never cut to fit: the box keeps the
// text in red with a beep, the line keeps the time-out it had, Enter takes
// nothing, and leaving the box keeps the text, red. A search asked for then
// beeps and puts the focus back in the box: it would not run with the
// time-out shown.
TEST_F(BusSearch, ATimeOutTypedBeyondItsRangeIsNotTaken)
{
    auto* timeout = control<QSpinBox>("seTimeout");
    timeout->setValue(500);
    timeout->setFocus();
    QTest::keyClick(timeout, Qt::Key_A, Qt::ControlModifier);
    const int beeps = test::beeper().beeps;
    QTest::keyClicks(timeout, QStringLiteral("70000"));
    EXPECT_EQ(timeout->text(), QStringLiteral("70000"));
    EXPECT_EQ(test::beeper().beeps, beeps + 1);
    QTest::keyClick(timeout, Qt::Key_Return);
    EXPECT_EQ(test::beeper().beeps, beeps + 2);
    EXPECT_EQ(timeout->text(), QStringLiteral("70000"));
    EXPECT_EQ(line.timeouts().ReadTotalConstant, 500);
    QTest::keyClick(timeout, Qt::Key_Tab);
    EXPECT_FALSE(timeout->hasFocus());
    EXPECT_EQ(timeout->text(), QStringLiteral("70000"));
    EXPECT_EQ(line.timeouts().ReadTotalConstant, 500);
    const QStringList modals = test::modal().shown;
    const qsizetype sent = bus.traffic.size();
    QTest::mouseClick(control<QPushButton>("bbSearch"), Qt::LeftButton);
    EXPECT_EQ(test::beeper().beeps, beeps + 3);
    EXPECT_TRUE(timeout->hasFocus());
    EXPECT_EQ(test::modal().shown, modals) << "no search";
    EXPECT_EQ(bus.traffic.size(), sent);
}
