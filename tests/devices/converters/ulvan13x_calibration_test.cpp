// The second-generation RMS converters' calibration dialogs against the
// simulated instruments: what each variant's points write, in order and in
// time, the step doubled or not, the ranges of their edits, the completion
// by CALE, closing, and the high-voltage Ulvan-14X's preparation.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/widgets/Lightchk.h"
#include "devices/converters/prUlvan13X.h"
#include "devices/converters/prUlvan14X.h"
#include "sim/SimConverters.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstring>

using test::shownTexts;

class ConvertersRmsCalibration : public PageTest {
protected:
    TCalibrationDialog* dialog = nullptr;
    QList<std::pair<qint64, int>> marks;

    void openCode(int code, int deviceCode = -1)
    {
        open(code, code >= 186 ? TprUlvan14X::Registers() : TprUlvan13X::Registers());
        if (deviceCode >= 0) {
            set("DEVICECODE", deviceCode);
            select(port(0));
            select(port(0)->child(0));
            form = qobject_cast<TDevicePage*>(page());
        }
        showTab(1);
        marks = {{test::clock().nowMs(), int(bus.traffic.size())}};
        test::clock().onSleep = [this](qint64) { marks.append({test::clock().nowMs(), int(bus.traffic.size())}); };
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
    void type(const char* edit, const QString& text)
    {
        auto* e = in<QLineEdit>(edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    void leave() { in<QPushButton>("bbUpdate")->setFocus(); }
    int mark() const { return int(bus.traffic.size()); }
    qint64 sentAt(int index) const
    {
        qint64 at = 0;
        for (const auto& [time, traffic] : marks)
            if (traffic <= index)
                at = time;
        return at;
    }
};

// Choosing "20 мА": the output type, a pause, the enable value as a number,
// and the step doubled; the step left with 0,5 or 500 goes out doubled too,
// 0,4 and 501 are refused with nothing written.
TEST_F(ConvertersRmsCalibration, AnOutputPointTakesTheDoubledStep)
{
    openCode(161, 15);
    calibrate([&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Метрологическая настройка Ulvan-120"));
        int from = mark();
        choose(1);
        // The output type is kept before its first change.
        EXPECT_EQ(requests(from), (QStringList{"OUTTYPE?", "OUTTYPE=2", "CALIBRATIONENABLE=32", "CLBU=2"}));
        EXPECT_GE(sentAt(from + 2) - sentAt(from + 1), 600);
        for (const auto& [text, written] :
             {std::pair{"0,5", "CLBU=1"}, {"500", "CLBU=1000"}, {"0,4", ""}, {"501", ""}}) {
            SCOPED_TRACE(text);
            from = mark();
            const int beeps = test::beeper().beeps;
            type("edCLBUdelta", QString::fromLatin1(text));
            leave();
            EXPECT_EQ(requests(from), *written ? QStringList{QString::fromLatin1(written)} : QStringList());
            EXPECT_EQ(test::beeper().beeps, beeps + (*written ? 0 : 1));
        }
        // A step that is no number writes nothing, not even the output type.
        type("edCLBUdelta", QStringLiteral("abc"));
        from = mark();
        choose(0);
        EXPECT_TRUE(requests(from).isEmpty());
    });
}

// The span points' references within their ranges, written as typed.
TEST_F(ConvertersRmsCalibration, AReferenceIsHeldToItsPointsRange)
{
    openCode(161, 15);
    calibrate([&] {
        int from = mark();
        choose(5);
        EXPECT_EQ(requests(from),
                  (QStringList{"MEASURETYPE?", "MEASURETYPE=0", "INPUTRANGE?", "INPUTRANGE=0", "CLBU=150"}));
        for (const auto& [text, taken] : {std::pair{"135", true}, {"165", true}, {"134,9", false}, {"165,1", false}}) {
            SCOPED_TRACE(text);
            from = mark();
            type("edCLBU150V", QString::fromLatin1(text));
            leave();
            EXPECT_EQ(requests(from).size(), taken ? 1 : 0);
        }
        // The zero points never write CLBU.
        from = mark();
        choose(4);
        choose(7);
        EXPECT_FALSE(requests(from).join(QLatin1Char(' ')).contains(QStringLiteral("CLBU")));
    });
}

// A store that the instrument refuses by CALE: the LED stays dark, the
// error shows, the choice is cleared and no refresh follows.
TEST_F(ConvertersRmsCalibration, AStoreRefusedByCaleLeavesTheLedDark)
{
    openCode(161, 15);
    sim::calibrationKnobs(*device)->caleAfter = {10};
    calibrate([&] {
        choose(1);
        test::messages().shown.clear();
        const int from = mark();
        press("bbOutputSave");
        EXPECT_EQ(requests(from), (QStringList{"CALIBRATIONCOMMAND=10", "CALIBRATIONENABLE=0", "DIAGNOSTICS?"}));
        EXPECT_FALSE(lit("lc20mA"));
        EXPECT_EQ(shownTexts(),
                  QStringList{QStringLiteral("Настройка не проведена - ошибка CALE!\r\nПовторите настройку!")});
        EXPECT_EQ(dialog->ItemIndex(), -1);
        sim::calibrationKnobs(*device)->caleAfter.clear();
        choose(1);
        press("bbOutputSave");
        EXPECT_TRUE(lit("lc20mA"));
        test::messages().shown.clear();
    });
    // Closing with LEDs dark: both zeros, then the notice.
    EXPECT_EQ(writesTo("CALIBRATIONCOMMAND").last(), QStringLiteral("0"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Проведены не все настройки!")});
}

// An input point: the prompt (closed by its close box all the same), the
// enable value, the command after a second, the enable's end, the word.
TEST_F(ConvertersRmsCalibration, AnInputPointIsTakenAfterThePrompt)
{
    openCode(163);
    calibrate([&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Метрологическая настройка Ulvan-121"));
        choose(5);
        EXPECT_EQ(in<QLineEdit>("edCLBU150V")->text(), QStringLiteral("10,0"));
        for (const auto& [text, taken] : {std::pair{"9", true}, {"11", true}, {"8,9", false}}) {
            const int from = mark();
            type("edCLBU150V", QString::fromLatin1(text));
            leave();
            EXPECT_EQ(requests(from).size(), taken ? 1 : 0) << text;
        }
        type("edCLBU150V", QStringLiteral("10"));
        leave();
        test::messages().shown.clear();
        const int from = mark();
        press("bbInputCal");
        EXPECT_EQ(shownTexts(),
                  QStringList{QStringLiteral("Установите калибровочное напряжение 10,0 В\r\nи нажмите OK")});
        EXPECT_EQ(requests(from).mid(0, 4),
                  (QStringList{"CALIBRATIONENABLE=1", "CALIBRATIONCOMMAND=53", "CALIBRATIONENABLE=0", "DIAGNOSTICS?"}));
        EXPECT_GE(sentAt(from + 1) - sentAt(from), 1500);
        EXPECT_TRUE(lit("lc150V"));
        // The step of Ulvan-132 goes up to 50.
        choose(0);
        for (const auto& [text, taken] : {std::pair{"50", true}, {"50,1", false}}) {
            const int mark0 = mark();
            type("edCLBUdelta", QString::fromLatin1(text));
            leave();
            EXPECT_EQ(requests(mark0).size(), taken ? 1 : 0) << text;
        }
        test::messages().shown.clear();
    });
}

// The low-voltage Ulvan-14X: the 5 V output, the step never doubled, one
// range for every edit.
TEST_F(ConvertersRmsCalibration, TheLowVoltageGroupTakesTheStepAsEntered)
{
    openCode(187);
    calibrate([&] {
        EXPECT_EQ(item(2)->text(), QStringLiteral("5 В"));
        int from = mark();
        choose(2);
        EXPECT_EQ(requests(from), (QStringList{"OUTTYPE?", "OUTTYPE=5", "CALIBRATIONENABLE=64", "CLBU=1"}));
        from = mark();
        type("edCLBUdelta", QStringLiteral("60"));
        leave();
        EXPECT_EQ(requests(from), QStringList{"CLBU=60"});
        test::messages().shown.clear();
    });
}

// The 500 V point of a 500 V Ulvan-130, and the high-voltage Ulvan-14X's
// preparation and its one range.
TEST_F(ConvertersRmsCalibration, TheFiveHundredVoltVariants)
{
    openCode(161, 17);
    calibrate([&] {
        int from = mark();
        choose(7);
        EXPECT_EQ(requests(from),
                  (QStringList{"MEASURETYPE?", "MEASURETYPE=0", "INPUTRANGE?", "INPUTRANGE=3", "CLBU=500"}));
        EXPECT_EQ(in<QLineEdit>("edCLBU500V")->text(), QStringLiteral("500,0"));
        from = mark();
        type("edCLBU500V", QStringLiteral("449"));
        leave();
        EXPECT_TRUE(requests(from).isEmpty());
        test::messages().shown.clear();
    });
}

TEST_F(ConvertersRmsCalibration, TheHighVoltageGroupIsPreparedFirst)
{
    openCode(186);
    set("DEVICEFUNCTION", 4);
    set("FILTER", 2);
    set("DIAGNOSTICS", 1 << 9);
    const int from = mark();
    calibrate([&] {
        const QStringList sent = requests(from);
        // What it changes is read first: the function word and the filter
        // by their keys, the network control by the status word just
        // before its command.
        EXPECT_EQ(sent.mid(0, 9), (QStringList{"KELVOID?", "DEVICEFUNCTION?", "FILTER?", "DEVICEFUNCTION?",
                                               "DEVICEFUNCTION=5", "FILTER=0", "DIAGNOSTICS?",
                                               QStringLiteral("CALIBRATIONENABLE=%1").arg(chosen::kRmsServiceGuard),
                                               "CALIBRATIONCOMMAND=31"}));
        EXPECT_EQ(sent.value(9), QStringLiteral("DIAGNOSTICS?"));
        choose(0);
        for (const auto& [text, taken] : {std::pair{"600", true}, {"600,1", false}}) {
            const int mark0 = mark();
            type("edCLBUdelta", QString::fromLatin1(text));
            leave();
            EXPECT_EQ(requests(mark0).size(), taken ? 1 : 0) << text;
        }
        test::messages().shown.clear();
    });
    EXPECT_EQ(get("DEVICEFUNCTION"), 4);
    EXPECT_EQ(get("FILTER"), 2);
}

// Network control of the output, on when the calibration opened, is
// switched on again behind the guard once the calibration has ended and
// its settings are back, the converter locked after; off, it stays off.
TEST_F(ConvertersRmsCalibration, TheHighVoltageGroupGivesNetworkControlBack)
{
    openCode(186);
    for (const bool on : {true, false}) {
        set("DIAGNOSTICS", on ? 1 << 9 : 0);
        int closing = 0;
        calibrate([&] {
            closing = mark();
            test::messages().shown.clear();
        });
        const QStringList sent = requests(closing);
        EXPECT_EQ(sent.contains(QStringLiteral("CALIBRATIONCOMMAND=30")), on) << sent.join('|').toStdString();
        if (on) {
            EXPECT_EQ(sent.mid(sent.size() - 4),
                      (QStringList{"DIAGNOSTICS?", QStringLiteral("CALIBRATIONENABLE=%1").arg(chosen::kRmsServiceGuard),
                                   "CALIBRATIONCOMMAND=30", "CALIBRATIONENABLE=0"}));
        }
        EXPECT_EQ(get("DIAGNOSTICS"), on ? 1 << 9 : 0);
    }
}

// The LN variants, opened by the page of an LN instrument: the two current
// points alone, then the six input points; the step goes out as it stands.
TEST_F(ConvertersRmsCalibration, TheLNVariantTrimsItsCurrentOutputWithTheStepAsTyped)
{
    openCode(167);
    calibrate([&] {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("TUlvan130_LNCalibrateForm"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Метрологическая настройка Ulvan-130 LN"));
        QStringList items;
        for (const QRadioButton* b : in<QGroupBox>("rgCalibration")->findChildren<QRadioButton*>())
            items << b->text();
        EXPECT_EQ(items, (QStringList{"4 мА", "20 мА", "0 В", "150 В", "400 В", "0 А", "1 А", "5 А"}));
        EXPECT_EQ(in<TLightCheck>("lc1V"), nullptr);
        EXPECT_EQ(in<TLightCheck>("lc10V"), nullptr);
        int from = mark();
        choose(0);
        EXPECT_EQ(requests(from), (QStringList{"OUTTYPE?", "OUTTYPE=2", "CALIBRATIONENABLE=16", "CLBU=1"}));
        choose(1);
        for (const auto& [text, written] :
             {std::pair{"0,5", "CLBU=0.5"}, {"500", "CLBU=500"}, {"0,4", ""}, {"501", ""}}) {
            SCOPED_TRACE(text);
            from = mark();
            const int beeps = test::beeper().beeps;
            type("edCLBUdelta", QString::fromLatin1(text));
            leave();
            EXPECT_EQ(requests(from), *written ? QStringList{QString::fromLatin1(written)} : QStringList());
            EXPECT_EQ(test::beeper().beeps, beeps + (*written ? 0 : 1));
        }
        // A step refused by its range is refused before the next choice
        // writes anything: not even the output type goes out.
        type("edCLBUdelta", QStringLiteral("0,4"));
        from = mark();
        choose(0);
        EXPECT_TRUE(requests(from).isEmpty());
        test::messages().shown.clear();
    });
}

// Every point of an LN dialog taken: the zero of the voltage input is item
// 2 here, and closing after all eight shows no notice.
TEST_F(ConvertersRmsCalibration, AllEightLNPointsDoneCloseWithoutTheNotice)
{
    openCode(167);
    calibrate([&] {
        choose(2);
        test::messages().shown.clear();
        const int from = mark();
        press("bbInputCal");
        EXPECT_EQ(shownTexts(),
                  QStringList{QStringLiteral("Установите калибровочное напряжение 0,0 В\r\nи нажмите OK")});
        EXPECT_EQ(requests(from).mid(0, 4),
                  (QStringList{"CALIBRATIONENABLE=1", "CALIBRATIONCOMMAND=2", "CALIBRATIONENABLE=0", "DIAGNOSTICS?"}));
        for (const int point : {3, 4, 5, 6, 7}) {
            choose(point);
            press("bbInputCal");
        }
        for (const int point : {0, 1}) {
            choose(point);
            press("bbOutputSave");
        }
        for (const char* led : {"lc4ma", "lc20mA", "lc0V", "lc150V", "lc400V", "lc0A", "lc1A", "lc5A"})
            EXPECT_TRUE(lit(led)) << led;
        test::messages().shown.clear();
    });
    EXPECT_EQ(writesTo("CALIBRATIONENABLE").last(), QStringLiteral("0"));
    EXPECT_EQ(writesTo("CALIBRATIONCOMMAND").last(), QStringLiteral("0"));
    EXPECT_TRUE(shownTexts().isEmpty());
}

// The low-voltage LN variant: its own caption and voltage points, and a
// step of at most 50.
TEST_F(ConvertersRmsCalibration, TheLowVoltageLNVariantHoldsTheStepTo50)
{
    openCode(169);
    calibrate([&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Метрологическая настройка Ulvan-132 LN"));
        EXPECT_EQ(item(3)->text(), QStringLiteral("10 В"));
        EXPECT_EQ(in<QLineEdit>("edCLBU150V")->text(), QStringLiteral("10,0"));
        choose(0);
        for (const auto& [text, taken] : {std::pair{"50", true}, {"50,1", false}}) {
            SCOPED_TRACE(text);
            const int from = mark();
            type("edCLBUdelta", QString::fromLatin1(text));
            leave();
            EXPECT_EQ(requests(from), taken ? QStringList{QStringLiteral("CLBU=50")} : QStringList());
        }
        test::messages().shown.clear();
    });
}

// Under a locale that writes a dot the texts the dialog starts with and
// its prompts are that locale's, and a step typed in it is taken.
TEST_F(ConvertersRmsCalibration, TheLNTextsFollowTheLocale)
{
    struct DotLocale {
        QLocale saved;
        DotLocale() { QLocale::setDefault(QLocale::c()); }
        ~DotLocale() { QLocale::setDefault(saved); }
    } dot;
    openCode(167);
    calibrate([&] {
        EXPECT_EQ(in<QLineEdit>("edCLBU150V")->text(), QStringLiteral("150.0"));
        EXPECT_EQ(in<QLineEdit>("edCLBU1A")->text(), QStringLiteral("1.000"));
        choose(1);
        const int from = mark();
        type("edCLBUdelta", QStringLiteral("0.5"));
        leave();
        EXPECT_EQ(requests(from), QStringList{QStringLiteral("CLBU=0.5")});
        choose(2);
        test::messages().shown.clear();
        press("bbInputCal");
        EXPECT_EQ(shownTexts().value(0), QStringLiteral("Установите калибровочное напряжение 0.0 В\r\nи нажмите OK"));
        test::messages().shown.clear();
    });
}
