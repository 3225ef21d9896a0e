// The three-phase meters' calibration dialogs against the simulated
// meters: the dialog each variant gets, what the meter receives for each
// kind of point, phase by phase, what the operator sees when a step fails.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/widgets/Lightchk.h"
#include "devices/netmeters/prUlvan19X.h"
#include "sim/SimNetMeters.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using test::shownTexts;

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// The Ulvan-191 dialog's points; the Ulvan-190's are two lower from "0 В" on.
enum { k4mA1, k20mA1, k4mA2, k20mA2, k0V, k100V, k500V, k0A, k1A, k5A, kPhaseA, kPhaseB, kPhaseC };

QString failed(const QString& message) { return message + QStringLiteral("\r\nПовторите настройку!"); }

const QStringList kRefresh191 = {"URMSA?",          "URMSB?",          "URMSC?",         "IRMSA?",
                                 "IRMSB?",          "IRMSC?",          "AOUTVALUE1?",    "AOUTVALUE2?",
                                 "REACTIVEPOWERA?", "REACTIVEPOWERB?", "REACTIVEPOWERC?"};

} // namespace

class NetMetersThreePhaseCalibration : public PageTest {
protected:
    TCalibrationDialog* dialog = nullptr;

    void calibrate(int code, const std::function<void()>& work)
    {
        open(code, TprUlvan19X::Registers());
        workIn("bbCalibrate", dialog, work);
    }
    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QList<QRadioButton*> items() const { return in<QGroupBox>("rgCalibration")->findChildren<QRadioButton*>(); }
    QStringList itemTexts() const
    {
        QStringList texts;
        for (const QRadioButton* item : items())
            texts << item->text();
        return texts;
    }
    void choose(int index)
    {
        QRadioButton* item = items().at(index);
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    }
    void press(const char* button) { QTest::mouseClick(in<QPushButton>(button), Qt::LeftButton); }
    bool lit(const char* led) const { return in<TLightCheck>(led)->Checked(); }
    bool enabled(const char* name) const { return in<QWidget>(name)->isEnabled(); }
    void type(const char* edit, const QString& text)
    {
        auto* e = in<QLineEdit>(edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    void leave() { in<QPushButton>("bbUpdate")->setFocus(); }
    bool red(const char* edit) const { return in<QLineEdit>(edit)->palette().color(QPalette::Text) == QColor(Qt::red); }
    int mark() const { return int(bus.traffic.size()); }
};

TEST_F(NetMetersThreePhaseCalibration, TheDialogFollowsTheSecondOutput)
{
    const struct {
        int code;
        bool silent;
        const char* form;
    } cases[] = {{175, false, "TUlvan191CalibrateForm"},
                 {176, false, "TUlvan191CalibrateForm"},
                 {177, false, "TUlvan190CalibrateForm"},
                 {178, false, "TUlvan190CalibrateForm"},
                 {175, true, "TUlvan191CalibrateForm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        bus.clear();
        open(c.code, TprUlvan19X::Registers());
        if (c.silent)
            device->faults.loseReplies = 1;
        workIn("bbCalibrate", dialog, [&] {
            EXPECT_EQ(dialog->objectName(), QString::fromLatin1(c.form));
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Метрологическая настройка Ulvan-18"));
        });
    }
}

// The live values stand in a grid: a row per quantity, named once, and
// each phase's value in the column under its phase's head; the outputs'
// values below it. A screen reader names each value by its row and phase.
TEST_F(NetMetersThreePhaseCalibration, ThePhasesValuesStandUnderTheirHeads)
{
    const std::pair<const char*, const char*> heads[] = {{"Label22", "A"}, {"Label23", "B"}, {"Label26", "C"}};
    const struct {
        const char* label;
        const char* displays[3];
    } rows[] = {{"Напряжение, В:", {"edURMSA", "edURMSB", "edURMSC"}},
                {"Ток, А:", {"edIRMSA", "edIRMSB", "edIRMSC"}},
                {"Реактивная мощность, вар:", {"edReactivePowerA", "edReactivePowerB", "edReactivePowerC"}}};
    for (const int code : {175, 177}) {
        SCOPED_TRACE(code);
        bus.clear();
        calibrate(code, [&] {
            test::snapshot(dialog, QStringLiteral("ulvan19x-calibration-%1").arg(code));
            const auto centre = [this](const QWidget* w) { return w->mapTo(dialog, w->rect().center()); };
            for (const auto& r : rows) {
                const QLabel* label = nullptr;
                for (const QLabel* l : dialog->findChildren<QLabel*>())
                    if (l->buddy() == in<QWidget>(r.displays[0]))
                        label = l;
                ASSERT_NE(label, nullptr) << r.label;
                EXPECT_EQ(label->text(), QString::fromUtf8(r.label));
                for (int phase = 0; phase < 3; ++phase) {
                    const QWidget* display = in<QWidget>(r.displays[phase]);
                    const auto* head = in<QLabel>(heads[phase].first);
                    ASSERT_NE(display, nullptr) << r.displays[phase];
                    ASSERT_NE(head, nullptr) << heads[phase].first;
                    EXPECT_EQ(head->text(), QString::fromLatin1(heads[phase].second));
                    EXPECT_LE(std::abs(centre(display).x() - centre(head).x()), 1) << r.displays[phase];
                    EXPECT_GT(centre(display).y(), centre(head).y()) << r.displays[phase];
                    EXPECT_LE(std::abs(centre(display).y() - centre(label).y()), 1) << r.displays[phase];
                    EXPECT_EQ(test::spokenName(in<QWidget>(r.displays[phase])),
                              QString::fromUtf8(r.label).chopped(1) + QStringLiteral(": ")
                                  + QLatin1String(heads[phase].second));
                }
            }
            // The second output's value has its own named label where the
            // meter has that output.
            const auto* second = dialog->findChild<QLabel*>(QStringLiteral("lbAOut2"));
            if (code == 175) {
                ASSERT_NE(second, nullptr);
                EXPECT_EQ(second->buddy(), in<QWidget>("edAOut2"));
            } else {
                EXPECT_EQ(second, nullptr);
            }
            // No label names a phase: the heads do.
            for (const QLabel* l : dialog->findChildren<QLabel*>())
                for (const char* phase : {" A,", " B,", " C,"})
                    EXPECT_FALSE(l->text().contains(QLatin1String(phase))) << qPrintable(l->text());
        });
    }
}

// "0 В": a pass in each range, each phase under its own code with the
// meter's word on it; a refusal names the phase and the range.
// The two trims' buttons are told apart by their trims' titles: the
// output's and the phase shift's.
TEST_F(NetMetersThreePhaseCalibration, EachTrimsButtonsAreHeardByTheirTrim)
{
    calibrate(175, [&] {
        const struct {
            const char* button;
            const char* name;
        } buttons[] = {
            {"bbUp", "Выходной канал: Увеличить значение"},       {"bbDown", "Выходной канал: Уменьшить значение"},
            {"bbOutputSave", "Выходной канал: Сохранить"},        {"bbUpPhase", "Фазовый сдвиг: Увеличить значение"},
            {"bbDownPhase", "Фазовый сдвиг: Уменьшить значение"}, {"bbPhaseSave", "Фазовый сдвиг: Сохранить"}};
        for (const auto& b : buttons) {
            ASSERT_NE(in<QWidget>(b.button), nullptr) << b.button;
            EXPECT_EQ(in<QWidget>(b.button)->accessibleName(), QString::fromUtf8(b.name)) << b.button;
        }
    });
}

TEST_F(NetMetersThreePhaseCalibration, TheVoltageZeroTakesEachPhaseInBothRanges)
{
    calibrate(TprUlvan19X::kUlvan191Alarm, [&] {
        int from = mark();
        choose(k0V);
        EXPECT_EQ(requests(from), (QStringList{"URANGEA=0", "URANGEB=0", "URANGEC=0", "CALIBRATIONENABLE=16"}));
        from = mark();
        press("bbInputCal");
        QStringList sent;
        for (const char* range : {"0", "1"}) {
            sent << QStringLiteral("URANGEA=%1").arg(QLatin1String(range))
                 << QStringLiteral("URANGEB=%1").arg(QLatin1String(range))
                 << QStringLiteral("URANGEC=%1").arg(QLatin1String(range)) << QStringLiteral("AOUTSOURCE1=0")
                 << (range[0] == '0' ? QStringLiteral("AOUTHIGH1=100") : QStringLiteral("AOUTHIGH1=500"));
            for (int phase = 0; phase < 3; ++phase)
                sent << QStringLiteral("CALIBRATIONENABLE=%1").arg(16 + phase) << QStringLiteral("CALIBRATIONCOMMAND=2")
                     << QStringLiteral("DEVICEDIAG?");
        }
        sent << QStringLiteral("AOUTHIGH1=100");
        EXPECT_EQ(requests(from), sent + kRefresh191);
        EXPECT_EQ(shownTexts(),
                  QStringList{QStringLiteral("Установите на все фазы калибровочное напряжение 0,0 В\r\nи нажмите OK")});
        EXPECT_TRUE(lit("lc0V"));

        // The fifth command, phase B in the 500 V range, is refused: its
        // text, the LED dark, nothing after it but the refresh skipped too.
        test::messages().shown.clear();
        sim::refuseThreePhaseCommand(*device, 5);
        from = mark();
        press("bbInputCal");
        EXPECT_EQ(shownTexts().value(1), failed(QStringLiteral("Настройка не проведена - ошибка CALE B500!")));
        EXPECT_FALSE(lit("lc0V"));
        EXPECT_EQ(requests(from).last(), QStringLiteral("DEVICEDIAG?"));
        EXPECT_EQ(requests(from).filter(QStringLiteral("CALIBRATIONCOMMAND")).size(), 5);
    });
}

// A phase's point: every range on the lower one, output 1 on the phase's
// reactive power, the phase's code; each press re-reads the reactive powers.
TEST_F(NetMetersThreePhaseCalibration, APhaseShiftIsTrimmedUnderItsOwnPhase)
{
    calibrate(TprUlvan19X::kUlvan191Alarm, [&] {
        int from = mark();
        choose(kPhaseB);
        EXPECT_EQ(requests(from),
                  (QStringList{"URANGEA=0", "URANGEB=0", "URANGEC=0", "IRANGEA=0", "IRANGEB=0", "IRANGEC=0",
                               "AOUTSOURCE1=16", "AOUTHIGH1=100", "CALIBRATIONENABLE=65", "CLBU=10"}));
        for (const char* name : {"edCLBUPhase", "bbUpPhase", "bbDownPhase", "bbPhaseSave"})
            EXPECT_TRUE(enabled(name)) << name;
        EXPECT_FALSE(enabled("bbInputCal"));
        from = mark();
        press("bbUpPhase");
        press("bbDownPhase");
        EXPECT_EQ(requests(from),
                  (QStringList{"CALIBRATIONCOMMAND=26", "REACTIVEPOWERA?", "REACTIVEPOWERB?", "REACTIVEPOWERC?",
                               "CALIBRATIONCOMMAND=27", "REACTIVEPOWERA?", "REACTIVEPOWERB?", "REACTIVEPOWERC?"}));
        from = mark();
        press("bbPhaseSave");
        EXPECT_EQ(requests(from).mid(0, 3),
                  (QStringList{"CALIBRATIONCOMMAND=28", "CALIBRATIONENABLE=0", "DEVICEDIAG?"}));
        EXPECT_TRUE(lit("lcPhaseB"));
        EXPECT_FALSE(lit("lcPhaseA"));
        EXPECT_FALSE(enabled("bbUpPhase"));
    });
}

// The 4 mA point of output 2: stored under its own code, lighting its LED alone.
TEST_F(NetMetersThreePhaseCalibration, TheSecondOutputsPointIsStoredUnderItsCode)
{
    calibrate(TprUlvan19X::kUlvan191, [&] {
        int from = mark();
        choose(k4mA2);
        EXPECT_EQ(requests(from), (QStringList{"CALIBRATIONENABLE=257", "CLBU=1"}));
        press("bbUp");
        press("bbDown");
        from = mark();
        press("bbOutputSave");
        EXPECT_EQ(requests(from).mid(0, 3),
                  (QStringList{"CALIBRATIONCOMMAND=9", "CALIBRATIONENABLE=0", "DEVICEDIAG?"}));
        EXPECT_TRUE(lit("lc4ma2"));
        for (const char* other : {"lc4ma1", "lc20mA1", "lc20mA2"})
            EXPECT_FALSE(lit(other)) << other;
        EXPECT_FALSE(items().at(k4mA2)->isChecked());
        EXPECT_FALSE(enabled("bbOutputSave"));
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'/').toStdString();
    });
}

// A choice whose first write the meter refuses arms nothing; a step of
// 0,4 is refused and 500 taken.
TEST_F(NetMetersThreePhaseCalibration, AFailedChoiceArmsNothingAndTheStepKeepsItsRange)
{
    calibrate(TprUlvan19X::kUlvan191Alarm, [&] {
        device->faults.exceptionCode = 4;
        choose(k100V);
        device->faults.exceptionCode = 0;
        EXPECT_EQ(shownTexts().value(0), failed(QStringLiteral("Ошибка записи URANGEA")));
        EXPECT_FALSE(enabled("bbInputCal"));
        EXPECT_FALSE(enabled("edCLBU100V"));

        // A reference that is no number is refused before anything is sent.
        in<QLineEdit>("edCLBU500V")->setText(QStringLiteral("abc"));
        int from = mark();
        choose(k500V);
        EXPECT_TRUE(requests(from).isEmpty());
        EXPECT_FALSE(enabled("bbInputCal"));
        EXPECT_TRUE(red("edCLBU500V"));

        choose(k20mA1);
        for (const auto& [text, refused] : {std::pair{"0,4", true}, std::pair{"500", false}}) {
            SCOPED_TRACE(text);
            from = mark();
            type("edCLBUdelta", QString::fromLatin1(text));
            leave();
            EXPECT_EQ(red("edCLBUdelta"), refused);
            EXPECT_EQ(requests(from).isEmpty(), refused);
        }
    });
}

TEST_F(NetMetersThreePhaseCalibration, TheOneOutputDialogHasElevenPointsAndTheSameLimits)
{
    calibrate(TprUlvan19X::kUlvan190Alarm, [&] {
        EXPECT_EQ(itemTexts(), (QStringList{"4 мА", "20 мА", "0 В", "100 В", "500 В", "0 А", "1 А", "5 А",
                                            "Фазовый сдвиг A", "Фазовый сдвиг B", "Фазовый сдвиг C"}));
        EXPECT_EQ(in<QLineEdit>("edAOut2"), nullptr);
        // The 1 A reference is item 6 here, its limits those of the other dialog.
        choose(k1A - 2);
        for (const auto& [text, refused] : {std::pair{"1,11", true}, std::pair{"0,9", false}}) {
            SCOPED_TRACE(text);
            type("edCLBU1A", QString::fromLatin1(text));
            leave();
            EXPECT_EQ(red("edCLBU1A"), refused);
        }
        int from = mark();
        choose(kPhaseC - 2);
        EXPECT_TRUE(requests(from).contains(QStringLiteral("CALIBRATIONENABLE=66")));
        // The zero of the current leaves output 1's source alone.
        choose(k0A - 2);
        from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from).mid(requests(from).size() - 11, 1), QStringList{"AOUTHIGH1=1"});
    });
}

// Every phase's ranges and output 1 go back as the meter held them when the
// dialog closes.
TEST_F(NetMetersThreePhaseCalibration, ClosingGivesThePhasesRangesAndOutputOneBack)
{
    open(TprUlvan19X::kUlvan191, TprUlvan19X::Registers());
    const std::vector<std::pair<const char*, double>> held = {{"URANGEA", 1},     {"URANGEB", 1},   {"URANGEC", 1},
                                                              {"IRANGEA", 1},     {"IRANGEB", 1},   {"IRANGEC", 1},
                                                              {"AOUTSOURCE1", 5}, {"AOUTLOW1", 10}, {"AOUTHIGH1", 300}};
    for (const auto& [key, value] : held)
        set(key, value);
    workIn("bbCalibrate", dialog, [&] {
        choose(kPhaseB);
        EXPECT_EQ(get("URANGEC"), 0);
        EXPECT_EQ(get("AOUTSOURCE1"), 16);
    });
    for (const auto& [key, value] : held)
        EXPECT_EQ(get(key), value) << key;
}
