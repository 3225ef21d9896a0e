// The frequency and power converters as an engineer at a cabinet uses them:
// a reference refused and then a button, the keyboard alone, a line that
// turns silent or garbled under a dialog.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/freqpower/prUlvan16X.h"
#include "devices/freqpower/prUlvan17X.h"
#include "sim/SimFreqPower.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using test::shownTexts;

class FreqPowerField : public PageTest {
protected:
    TCalibrationDialog* dialog = nullptr;

    void openModel(int code, std::span<const RegDef> registers)
    {
        main.reset();
        bus.clear();
        open(code, registers);
        showTab(1);
    }
    void calibrate(const std::function<void()>& work) { workIn("bbCalibrate", dialog, work); }
    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QRadioButton* item(int index) const
    {
        return in<QGroupBox>("rgCalibration")->findChildren<QRadioButton*>().at(index);
    }
    void choose(int index) { QTest::mouseClick(item(index), Qt::LeftButton, {}, QPoint(8, item(index)->height() / 2)); }
    void press(const char* button) { QTest::mouseClick(in<QPushButton>(button), Qt::LeftButton); }
    bool lit(const char* led) const { return in<TLightCheck>(led)->Checked(); }
    // The operator types into an edit and leaves it for another control.
    void typeInto(const char* edit, const QString& text)
    {
        auto* e = in<QLineEdit>(edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    QStringList writes(int from) const { return requests(from).filter(QStringLiteral("=")); }
};

// A reference typed outside its point's range must never be the value the
// instrument takes: neither when the edit is left for the take button nor
// when the take button is pressed straight from the edit.
TEST_F(FreqPowerField, ARefusedReferenceIsNeverTaken)
{
    openModel(TprUlvan17X::kUlvan170, TprUlvan17X::Registers());
    calibrate([&] {
        for (const bool leftFirst : {true, false}) {
            SCOPED_TRACE(leftFirst);
            choose(5);
            typeInto("edCLBU150V", QStringLiteral("170"));
            if (leftFirst)
                in<QPushButton>("bbUpdate")->setFocus();
            test::messages().shown.clear();
            const int from = int(bus.traffic.size());
            press("bbInputCal");
            EXPECT_FALSE(writes(from).contains(QStringLiteral("CALIBRATIONCOMMAND=53")))
                << qPrintable(writes(from).join('|'));
            EXPECT_FALSE(lit("lc150V"));
            typeInto("edCLBU150V", QStringLiteral("150,0"));
            in<QPushButton>("bbUpdate")->setFocus();
        }
        test::messages().shown.clear();
    });
    EXPECT_TRUE(sim::freqPowerCommands(*device).isEmpty());
}

// With the keyboard alone: Tab to the points, an arrow to the 150 V point,
// Tab to its reference, a new value left with Tab, the take with Space;
// every control on the way is reached and the reference goes out once.
TEST_F(FreqPowerField, APowerConverterIsCalibratedWithTheKeyboardAlone)
{
    openModel(TprUlvan17X::kUlvan170, TprUlvan17X::Registers());
    calibrate([&] {
        const auto key = [](int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); };
        QStringList walked;
        for (int i = 0; i < 20 && !qobject_cast<QRadioButton*>(QApplication::focusWidget()); ++i) {
            key(Qt::Key_Tab);
            walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("-"));
        }
        ASSERT_TRUE(qobject_cast<QRadioButton*>(QApplication::focusWidget())) << qPrintable(walked.join('|'));
        // To the 150 V point, chosen with Space.
        while (QApplication::focusWidget() != item(5))
            key(Qt::Key_Down);
        key(Qt::Key_Space);
        EXPECT_EQ(dialog->ItemIndex(), 5);
        walked.clear();
        for (int i = 0; i < 20 && QApplication::focusWidget() != in<QWidget>("edCLBU150V"); ++i) {
            key(Qt::Key_Tab);
            walked << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("-"));
        }
        ASSERT_EQ(QApplication::focusWidget(), in<QWidget>("edCLBU150V")) << qPrintable(walked.join('|'));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("149,5"));
        int from = int(bus.traffic.size());
        key(Qt::Key_Tab);
        EXPECT_EQ(writes(from), QStringList{"CLBU=149.5"});
        EXPECT_EQ(QApplication::focusWidget(), in<QWidget>("bbInputCal"));
        test::messages().shown.clear();
        from = int(bus.traffic.size());
        key(Qt::Key_Space);
        EXPECT_EQ(shownTexts(), QStringList{"Установите калибровочное напряжение 150,0 В\r\nи нажмите OK"});
        EXPECT_EQ(writes(from).value(1), QStringLiteral("CALIBRATIONCOMMAND=53"));
        EXPECT_TRUE(lit("lc150V"));
        test::messages().shown.clear();
    });
}

// Two ports, each with a power converter at address 1 on a line of its own
// settings: the calibration opened under the second port talks only to the
// converter on that line, with that line's settings, and the first one's
// page afterwards still reaches its own.
TEST_F(FreqPowerField, ACalibrationUnderTheSecondPortReachesOnlyItsOwnConverter)
{
    main.reset();
    bus.clear();
    sim::Instrument& first = bus.add(1, sim::Protocol::Modbus, {});
    sim::populateFreqPower(first, TprUlvan17X::kUlvan170);
    sim::Instrument& second = bus.add(1, sim::Protocol::Kelvo, {.baud = 19200, .anyStopBits = true});
    sim::populateFreqPower(second, TprUlvan17X::kUlvan170);
    start({QStringLiteral("ttyS1"), QStringLiteral("ttyS2")}, {QStringLiteral("nocommcheck")});
    main->ProtectedMode = true;
    QApplication::setActiveWindow(main.get());
    select(port(0));
    AppTest::choose(find<QComboBox>("cbProtocol"), QStringLiteral("Modbus"));
    AppTest::choose(find<QComboBox>("cbBaud"), QStringLiteral("9600"));
    AppTest::choose(find<QComboBox>("cbParity"), QStringLiteral("8-N-2 (Нет)"));
    select(port(1));
    AppTest::choose(find<QComboBox>("cbProtocol"), QStringLiteral("Kelvo"));
    AppTest::choose(find<QComboBox>("cbBaud"), QStringLiteral("19200"));
    main->AddDevice(port(0), TprUlvan17X::kUlvan170, 1);
    main->AddDevice(port(1), TprUlvan17X::kUlvan170, 1);
    select(port(1)->child(0));
    form = qobject_cast<TDevicePage*>(page());
    ASSERT_NE(form, nullptr);
    showTab(1);
    const qsizetype firstBefore = first.received.size();
    calibrate([&] {
        choose(5);
        press("bbInputCal");
        choose(1);
        press("bbOutputSave");
        test::messages().shown.clear();
    });
    EXPECT_EQ(first.received.size(), firstBefore);
    EXPECT_EQ(sim::freqPowerCommands(second), (QList<int>{53, 10}));
    EXPECT_TRUE(sim::freqPowerCommands(first).isEmpty());

    select(port(0)->child(0));
    form = qobject_cast<TDevicePage*>(page());
    ASSERT_NE(form, nullptr);
    const qsizetype secondBefore = second.received.size();
    showTab(1);
    EXPECT_EQ(textOf("edVoltageRMS"), QStringLiteral("230,1"));
    EXPECT_EQ(second.received.size(), secondBefore);
}
