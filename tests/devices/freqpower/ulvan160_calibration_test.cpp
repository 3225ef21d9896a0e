// The frequency converters' calibration against the simulated converter:
// each output point's set-up with its own step rule, the trim, the store
// with its CALE check, the step edit left with or without a point, and
// closing.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/freqpower/prUlvan16X.h"
#include "sim/SimFreqPower.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using test::shownTexts;

class FreqPowerCalibration : public PageTest {
protected:
    TCalibrationDialog* dialog = nullptr;

    void openModel(int code)
    {
        open(code, TprUlvan16X::Registers());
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
    void step(const QString& text)
    {
        auto* e = in<QLineEdit>("edCLBUdelta");
        e->setEnabled(true);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        in<QPushButton>("bbUpdate")->setFocus();
    }
    QStringList writes(int from) const { return requests(from).filter(QStringLiteral("=")); }
    static QString failed(const QString& message) { return message + QStringLiteral("\r\nПовторите настройку!"); }
};

// Step 2 (the Ulvan-160's own): ×2,5 for the currents, half but at least 1
// for 1 V, ×5 for 10 V; each point in its output type, 100 ms before its
// code; the store after 100 ms resets the enable value and reads CALE.
TEST_F(FreqPowerCalibration, EachOutputPointWritesItsStepByItsOwnRule)
{
    openModel(TprUlvan16X::kUlvan160);
    const struct {
        int index;
        const char* type;
        int code;
        const char* clbu;
        int up, down, store;
        const char* led;
    } points[] = {
        {0, "1", 0x10, "5", 5, 6, 7, "lc4ma"},
        {1, "1", 0x20, "5", 8, 9, 10, "lc20mA"},
        {2, "3", 0x40, "1", 11, 12, 13, "lc1V"},
        {3, "6", 0x80, "10", 14, 15, 16, "lc10V"},
    };
    calibrate([&] {
        EXPECT_EQ(in<QLineEdit>("edCLBUdelta")->text(), QStringLiteral("2"));
        for (const auto& p : points) {
            SCOPED_TRACE(p.led);
            int from = int(bus.traffic.size());
            const qint64 start = test::clock().nowMs();
            choose(p.index);
            EXPECT_EQ(writes(from), (QStringList{QStringLiteral("OUTTYPE=") + QString::fromLatin1(p.type),
                                                 QStringLiteral("CALIBRATIONENABLE=%1").arg(p.code),
                                                 QStringLiteral("CLBU=") + QString::fromLatin1(p.clbu)}));
            EXPECT_GE(test::clock().nowMs() - start, 3 * 500 + 100);
            from = int(bus.traffic.size());
            press("bbUp");
            press("bbDown");
            press("bbOutputSave");
            EXPECT_EQ(requests(from),
                      (QStringList{QStringLiteral("CALIBRATIONCOMMAND=%1").arg(p.up),
                                   QStringLiteral("CALIBRATIONCOMMAND=%1").arg(p.down),
                                   QStringLiteral("CALIBRATIONCOMMAND=%1").arg(p.store), "CALIBRATIONENABLE=0",
                                   "DIAGNOSTICS?", "DIAGNOSTICS?", "INPUTVALUEFREQ?", "INPUTVALUEPERIOD?",
                                   "INPUTVALUEPW?", "IOUTVALUE?"}));
            EXPECT_TRUE(lit(p.led));
            EXPECT_EQ(dialog->ItemIndex(), -1);
            EXPECT_FALSE(in<QPushButton>("bbOutputSave")->isEnabled());
        }
        EXPECT_TRUE(shownTexts().isEmpty()) << qPrintable(shownTexts().join('|'));
    });
    EXPECT_EQ(sim::freqPowerCommands(*device), (QList<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    // All four stored: closing resets the enable value and the command and warns of nothing.
    EXPECT_EQ(writesTo("CALIBRATIONENABLE").last(), QStringLiteral("0"));
    EXPECT_EQ(writesTo("CALIBRATIONCOMMAND").last(), QStringLiteral("0"));
    EXPECT_TRUE(shownTexts().isEmpty());
}

// Leaving the step edit writes the chosen point's step, its minimum taken
// in single precision; with no point chosen it writes nothing; a step
// beyond 0,5 ... 500 is refused, and a point chosen then writes nothing.
TEST_F(FreqPowerCalibration, LeavingTheStepWritesByThePointsRule)
{
    openModel(TprUlvan16X::kUlvan162);
    calibrate([&] {
        EXPECT_EQ(in<QLineEdit>("edCLBUdelta")->text(), QStringLiteral("1"));
        int from = int(bus.traffic.size());
        step(QStringLiteral("3"));
        EXPECT_TRUE(writes(from).isEmpty());
        EXPECT_NE(in<QLineEdit>("edCLBUdelta")->palette().color(QPalette::Text), QColor(Qt::red));

        const struct {
            int index;
            const char* step;
            const char* clbu;
        } cases[] = {
            {2, "0,5", "1"},    {2, "1,5", "1"},    {2, "3", "1,5"},
            {0, "1,5", "3,75"}, {3, "500", "2500"}, {1, "0,5", "1,25"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.step);
            choose(c.index);
            from = int(bus.traffic.size());
            step(QString::fromUtf8(c.step));
            EXPECT_EQ(writes(from), QStringList{QStringLiteral("CLBU=") + QString::fromUtf8(c.clbu).replace(',', '.')});
        }
        for (const char* refused : {"500,5", "0,4", "abc"}) {
            SCOPED_TRACE(refused);
            from = int(bus.traffic.size());
            const int beeps = test::beeper().beeps;
            step(QString::fromUtf8(refused));
            EXPECT_EQ(in<QLineEdit>("edCLBUdelta")->palette().color(QPalette::Text), QColor(Qt::red));
            EXPECT_EQ(test::beeper().beeps, beeps + 1);
            EXPECT_TRUE(writes(from).isEmpty());
        }
        // Refused, then a point chosen: nothing of the point is written.
        in<QPushButton>("bbUpdate")->setFocus();
        from = int(bus.traffic.size());
        choose(0);
        EXPECT_TRUE(writes(from).isEmpty());
        test::messages().shown.clear();
    });
}

// A store the instrument refuses by CALE leaves the LED dark, clears the
// choice and skips the refresh; closing with points left warns of them.
TEST_F(FreqPowerCalibration, ARefusedStoreLeavesTheLedDarkAndClosingWarns)
{
    openModel(TprUlvan16X::kUlvan160);
    calibrate([&] {
        sim::freqPowerKnobs(*device)->caleAfter = {7};
        choose(0);
        const int from = int(bus.traffic.size());
        press("bbOutputSave");
        EXPECT_EQ(shownTexts(), QStringList{failed(QStringLiteral("Настройка не проведена - ошибка CALE!"))});
        EXPECT_EQ(requests(from), (QStringList{"CALIBRATIONCOMMAND=7", "CALIBRATIONENABLE=0", "DIAGNOSTICS?"}));
        EXPECT_FALSE(lit("lc4ma"));
        EXPECT_EQ(dialog->ItemIndex(), -1);
        test::messages().shown.clear();
    });
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Проведены не все настройки!")});
}
