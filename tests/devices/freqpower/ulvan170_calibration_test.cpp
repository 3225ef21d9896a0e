// The power converters' calibration against the simulated converter: the
// output points with their doubled step, the input points' set-up by
// channel and range, their references' ranges, a take under the channel's
// enable value with the point staying chosen, CALE on a take, and closing.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/freqpower/prUlvan17X.h"
#include "sim/SimFreqPower.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using test::shownTexts;

class FreqPowerUlvan170Calibration : public PageTest {
protected:
    TCalibrationDialog* dialog = nullptr;

    void SetUp() override
    {
        PageTest::SetUp();
        open(TprUlvan17X::kUlvan170, TprUlvan17X::Registers());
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
    bool enabled(const char* name) const { return in<QWidget>(name)->isEnabled(); }
    bool red(const char* edit) const { return in<QLineEdit>(edit)->palette().color(QPalette::Text) == QColor(Qt::red); }
    // The operator types into an edit and leaves it.
    void leave(const char* edit, const QString& text)
    {
        auto* e = in<QLineEdit>(edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        in<QPushButton>("bbUpdate")->setFocus();
    }
    QStringList writes(int from) const { return requests(from).filter(QStringLiteral("=")); }
    // Every point taken or stored but the one at skip.
    void takeAllBut(int skip)
    {
        for (int index = 0; index < 10; ++index) {
            if (index == skip)
                continue;
            choose(index);
            press(index < 4 ? "bbOutputSave" : "bbInputCal");
        }
    }
};

// The step "1" goes out doubled at every output point, in the power
// converters' own output types; 0,5 on the 1 V point goes out as 1.
TEST_F(FreqPowerUlvan170Calibration, OutputPointsWriteTheStepDoubled)
{
    const struct {
        const char* type;
        int code;
    } points[] = {{"2", 0x10}, {"2", 0x20}, {"3", 0x40}, {"6", 0x80}};
    calibrate([&] {
        EXPECT_EQ(in<QLineEdit>("edCLBUdelta")->text(), QStringLiteral("1"));
        for (int index = 0; index < 4; ++index) {
            SCOPED_TRACE(index);
            const int from = int(bus.traffic.size());
            choose(index);
            EXPECT_EQ(writes(from),
                      (QStringList{QStringLiteral("OUTTYPE=") + QString::fromLatin1(points[index].type),
                                   QStringLiteral("CALIBRATIONENABLE=%1").arg(points[index].code), "CLBU=2"}));
            EXPECT_TRUE(enabled("bbUp") && enabled("edCLBUdelta"));
            EXPECT_FALSE(enabled("bbInputCal") || enabled("edCLBU150V"));
        }
        choose(2);
        int from = int(bus.traffic.size());
        leave("edCLBUdelta", QStringLiteral("0,5"));
        EXPECT_EQ(writes(from), QStringList{"CLBU=1"});
        choose(3);
        from = int(bus.traffic.size());
        choose(2);
        EXPECT_EQ(writes(from), (QStringList{"OUTTYPE=3", "CALIBRATIONENABLE=64", "CLBU=1"}));
        EXPECT_TRUE(shownTexts().isEmpty()) << qPrintable(shownTexts().join('|'));
        test::messages().shown.clear();
    });
}

// Each input point sets its channel's measure type and range and, for a
// reference point, its reference; only the take button and its own edit
// are armed.
TEST_F(FreqPowerUlvan170Calibration, InputPointsSetTheirChannelRangeAndReference)
{
    const struct {
        int index;
        QStringList writes;
        const char* edit;
    } cases[] = {
        {4, {"MEASURETYPE=4", "URANGE=2"}, nullptr},
        {5, {"MEASURETYPE=4", "URANGE=0", "CLBU=150"}, "edCLBU150V"},
        {6, {"MEASURETYPE=4", "URANGE=2", "CLBU=400"}, "edCLBU400V"},
        {7, {"MEASURETYPE=5", "IRANGE=0"}, nullptr},
        {8, {"MEASURETYPE=5", "IRANGE=0", "CLBU=1"}, "edCLBU1A"},
        {9, {"MEASURETYPE=5", "IRANGE=1", "CLBU=5"}, "edCLBU5A"},
    };
    calibrate([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.index);
            const int from = int(bus.traffic.size());
            choose(c.index);
            EXPECT_EQ(writes(from), c.writes);
            EXPECT_TRUE(enabled("bbInputCal"));
            EXPECT_FALSE(enabled("edCLBUdelta") || enabled("bbUp") || enabled("bbDown") || enabled("bbOutputSave"));
            for (const char* edit : {"edCLBU150V", "edCLBU400V", "edCLBU1A", "edCLBU5A"})
                EXPECT_EQ(enabled(edit), c.edit && qstrcmp(edit, c.edit) == 0) << edit;
        }
        EXPECT_TRUE(shownTexts().isEmpty()) << qPrintable(shownTexts().join('|'));
    });
}

// A reference left goes out exactly as typed within its point's range; one
// outside is refused (red, a beep, nothing written) and stays refused when
// its point is chosen again.
TEST_F(FreqPowerUlvan170Calibration, ReferencesGoOutAsTypedWithinTheirPointsRange)
{
    const struct {
        int index;
        const char* edit;
        const char* text;
        bool accepted;
    } cases[] = {
        {5, "edCLBU150V", "149,5", true}, {5, "edCLBU150V", "170", false}, {8, "edCLBU1A", "1,05", true},
        {8, "edCLBU1A", "1,2", false},    {9, "edCLBU5A", "4,5", true},    {9, "edCLBU5A", "5,5", true},
        {9, "edCLBU5A", "5,6", false},    {6, "edCLBU400V", "300", true},  {6, "edCLBU400V", "299,9", false},
    };
    calibrate([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            choose(c.index);
            const int from = int(bus.traffic.size());
            const int beeps = test::beeper().beeps;
            leave(c.edit, QString::fromUtf8(c.text));
            EXPECT_EQ(writes(from),
                      c.accepted ? QStringList{QStringLiteral("CLBU=") + QString::fromUtf8(c.text).replace(',', '.')}
                                 : QStringList());
            EXPECT_EQ(red(c.edit), !c.accepted);
            EXPECT_EQ(test::beeper().beeps, beeps + (c.accepted ? 0 : 1));
            if (!c.accepted) {
                in<QPushButton>("bbUpdate")->setFocus();
                choose(4);
                const int again = int(bus.traffic.size());
                choose(c.index);
                EXPECT_TRUE(writes(again).isEmpty());
                EXPECT_EQ(dialog->ItemIndex(), -1);
                EXPECT_TRUE(red(c.edit));
                leave(c.edit, QString::fromUtf8(c.index == 5   ? "150,0"
                                                : c.index == 8 ? "1,000"
                                                : c.index == 9 ? "5,000"
                                                               : "400,0"));
            }
        }
        test::messages().shown.clear();
    });
}

// A take: the prompt, the channel's enable value, the command, the enable
// value's end and CALE, then the values; the point stays chosen and is
// taken again at once, its LED dark first. A take refused by CALE leaves
// the LED dark, the point chosen and the values unread.
TEST_F(FreqPowerUlvan170Calibration, InputTakesRunUnderTheChannelsValueAndStayChosen)
{
    calibrate([&] {
        choose(5);
        int from = int(bus.traffic.size());
        const qint64 start = test::clock().nowMs();
        press("bbInputCal");
        EXPECT_EQ(shownTexts(), QStringList{"Установите калибровочное напряжение 150,0 В\r\nи нажмите OK"});
        EXPECT_EQ(requests(from), (QStringList{QStringLiteral("CALIBRATIONENABLE=%1").arg(chosen::kRestartGuard),
                                               "CALIBRATIONCOMMAND=53", "CALIBRATIONENABLE=0", "DIAGNOSTICS?",
                                               "DIAGNOSTICS?", "VOLTAGERMS?", "CURRENTRMS?", "TOTALPOWER?",
                                               "ACTIVEPOWER?", "REACTIVEPOWER?", "COSFI?", "MODFI?", "IOUTVALUE?"}));
        EXPECT_GE(test::clock().nowMs() - start, 2000 + 3 * 500);
        EXPECT_TRUE(lit("lc150V"));
        EXPECT_EQ(dialog->ItemIndex(), 5);
        EXPECT_TRUE(enabled("bbInputCal") && enabled("edCLBU150V"));

        test::messages().shown.clear();
        sim::freqPowerKnobs(*device)->caleAfter = {53};
        from = int(bus.traffic.size());
        press("bbInputCal");
        EXPECT_EQ(requests(from).mid(3), QStringList{"DIAGNOSTICS?"});
        EXPECT_EQ(shownTexts().value(1),
                  QStringLiteral("Настройка не проведена - ошибка CALE!\r\nПовторите настройку!"));
        EXPECT_FALSE(lit("lc150V"));
        EXPECT_EQ(dialog->ItemIndex(), 5);
        EXPECT_TRUE(enabled("bbInputCal"));

        sim::freqPowerKnobs(*device)->caleAfter.clear();
        choose(8);
        from = int(bus.traffic.size());
        press("bbInputCal");
        EXPECT_EQ(writes(from).value(0), QStringLiteral("CALIBRATIONENABLE=%1").arg(chosen::kCurrentChannelEnable));
        EXPECT_TRUE(lit("lc1A"));
        test::messages().shown.clear();
    });
    EXPECT_EQ(sim::freqPowerCommands(*device), (QList<int>{53, 53, 53}));
}

// Closing warns unless all ten points are done.
TEST_F(FreqPowerUlvan170Calibration, ClosingWarnsUnlessAllTenPointsAreDone)
{
    for (const int skip : {9, -1}) {
        SCOPED_TRACE(skip);
        calibrate([&] {
            takeAllBut(skip);
            EXPECT_EQ(shownTexts().filter(QStringLiteral("Повторите")), QStringList());
            test::messages().shown.clear();
        });
        EXPECT_EQ(shownTexts(), skip < 0 ? QStringList() : QStringList{"Проведены не все настройки!"});
        test::messages().shown.clear();
    }
    EXPECT_EQ(sim::freqPowerCommands(*device),
              (QList<int>{7, 10, 13, 16, 2, 53, 3, 2, 53, 7, 10, 13, 16, 2, 53, 3, 2, 53, 3}));
}
