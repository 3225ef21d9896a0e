// The regulators' check dialog against the simulated Tarkel-70-2АТ/2Р,
// opened from the page: its set-up and tick, the sensor presets, the boxes
// that command the compensation, the network control and the discrete
// outputs, the network currents, and every way of closing.

#include "app/PageFixture.h"

#include "core/dialogs/CheckDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/regulators/prTarkel7X.h"

#include <QTimer>

namespace {

QString put(const char* key, qint64 value) { return QStringLiteral("%1=%2").arg(QLatin1String(key)).arg(value); }
QString asked(const char* key) { return QLatin1String(key) + QLatin1Char('?'); }

const qint64 kGuard = chosen::kRegulatorServiceGuard;

QStringList tickReads()
{
    QStringList reads;
    for (const char* key :
         {"DEVICEDIAG", "INPUTDIAG", "INPUTVALUE1", "INPUTVALUE2", "INPUTVALUEPH1", "INPUTVALUEPH2", "DOUTS",
          "SENSORTYPE1", "SENSORTYPE2", "HOSTDOUTS", "OUTVALUE1", "OUTVALUE2", "HOSTOUTVALUE1", "HOSTOUTVALUE2"})
        reads << asked(key);
    return reads;
}

// What the set-up changes and the outputs the network drives, read before
// it and given back on closing; the states the commands switch come back
// only where the dialog switched them.
const QStringList kSaved = {asked("FILTER1"),       asked("FILTER2"),          asked("INPUTFUNC1"),
                            asked("INPUTFUNC2"),    asked("HOSTDOUTS"),        asked("HOSTOUTVALUE1"),
                            asked("HOSTOUTVALUE2"), asked("CALIBRATIONENABLE")};
const QStringList kClosing = {put("FILTER1", 2),      put("FILTER2", 1),   put("INPUTFUNC1", 1),
                              put("INPUTFUNC2", 1),   put("HOSTDOUTS", 0), put("HOSTOUTVALUE1", 0),
                              put("HOSTOUTVALUE2", 0)};

} // namespace

class RegulatorsCheck : public PageTest {
public:
    TCheckDialog* dialog = nullptr;

    void openRegulator(int deviceCode = 0x24)
    {
        open(TprTarkel7X::kTarkel70_2AT_2R, TprTarkel7X::Registers(), false);
        set("DEVICECODE", deviceCode);
        // The page's live tab reads the decimal points the dialog shows by.
        showTab(1);
        tick();
    }
    void check(const std::function<void()>& work) { workIn("bbCheck", dialog, work); }
    void tickDialog() { dialog->MainTimerTimer(); }

    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QString shown(const char* name) const { return in<TEdit>(name)->text(); }
    void click(const char* box) { QTest::mouseClick(in<TCheckBox>(box), Qt::LeftButton, {}, QPoint(6, 6)); }
    int mark() const { return int(bus.traffic.size()); }
    // The operator types into a current edit and presses a key.
    void typeInto(const char* edit, const QString& text, Qt::Key key)
    {
        auto* e = in<TEdit>(edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, key);
    }
};

TEST_F(RegulatorsCheck, OpeningSetsTheInputsUpAndTheTickShowsEverything)
{
    openRegulator();
    const int from = mark();
    check([&] {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("TTarkel70_2AT_2RCheckForm"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Поверка Tarkel-70-2АТ/2Р"));
        EXPECT_EQ(dialog->MainTimer->interval(), 500);
        // The page's read of the variant, the lists' own, the set-up, the first tick.
        EXPECT_EQ(requests(from), QStringList{asked("DEVICECODE")} + kSaved
                                      + QStringList({asked("DEVICECODE"), put("FILTER1", 0), put("FILTER2", 0),
                                                     put("INPUTFUNC1", 1), put("INPUTFUNC2", 1)})
                                      + tickReads());
        EXPECT_EQ(in<TComboBox>("cbSensor1")->count(), 29);
        EXPECT_EQ(in<TComboBox>("cbSensor2")->currentIndex(), 4);
        // The values keep the decimals the page last read; the signals three.
        EXPECT_EQ(shown("edInputValuePh1"), QStringLiteral("23,5"));
        EXPECT_EQ(shown("edInputValuePh2"), QStringLiteral("12,25"));
        EXPECT_EQ(shown("edInputValue1"), QStringLiteral("109,152"));
        EXPECT_EQ(shown("edOutValue1"), QStringLiteral("12,000"));
        // Compensation on, outputs not under network control: their boxes off.
        EXPECT_EQ(in<TCheckBox>("chbCJCOn")->checkState(), Qt::Unchecked);
        EXPECT_EQ(in<TCheckBox>("chbOutHost")->checkState(), Qt::Unchecked);
        for (const char* name : {"chbL1", "chbL2", "chbFCOM", "edHostOutValue1", "edHostOutValue2"})
            EXPECT_FALSE(in<QWidget>(name)->isEnabled()) << name;
        // DOUTS 272: L1 and F lit.
        EXPECT_TRUE(in<TLightCheck>("lcL1")->Checked());
        EXPECT_FALSE(in<TLightCheck>("lcL2")->Checked());
        EXPECT_TRUE(in<TLightCheck>("lcFCOM")->Checked());
        test::snapshot(dialog, QStringLiteral("TTarkel70_2AT_2RCheckForm"));
    });
    EXPECT_EQ(requests(from).mid(1 + int(kSaved.size()) + 5 + int(tickReads().size())), kClosing);
}

// The presets are written in the locale's form, so they reach the
// instrument under any locale.
TEST_F(RegulatorsCheck, ASensorComesWithItsRange)
{
    openRegulator();
    set("SENSORTYPE2", 3);
    check([&] {
        int from = mark();
        AppTest::choose(in<TComboBox>("cbSensor2"), QStringLiteral("Ток 4…20 мА"));
        EXPECT_EQ(requests(from),
                  (QStringList{put("SENSORTYPE2", 4), put("DECIMALPOINT2", 2), put("LBT2", 4), put("HBT2", 20)}));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        from = mark();
        AppTest::choose(in<TComboBox>("cbSensor1"), QStringLiteral("ХА(K)-Хромель-алюмель"));
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        EXPECT_EQ(requests(from).mid(requests(from).size() - 4),
                  (QStringList{put("SENSORTYPE1", 8), put("DECIMALPOINT1", 1), put("LBT1", 0), put("HBT1", 50)}));
        EXPECT_TRUE(test::messages().shown.isEmpty());
    });
}

// Each box commands by its bit as the last tick read it, and only when the
// operator clicks it: the tick that changes a box sends nothing.
TEST_F(RegulatorsCheck, TheCompensationAndNetworkBoxesCommandByTheirBits)
{
    openRegulator();
    check([&] {
        int from = mark();
        click("chbCJCOn");
        EXPECT_EQ(requests(from), (QStringList{put("CALIBRATIONENABLE", kGuard), put("CALIBRATIONCOMMAND", 21)}));
        from = mark();
        tickDialog();
        EXPECT_EQ(requests(from), tickReads());
        EXPECT_EQ(in<TCheckBox>("chbCJCOn")->checkState(), Qt::Checked);
        from = mark();
        click("chbCJCOn");
        EXPECT_EQ(requests(from), (QStringList{put("CALIBRATIONENABLE", kGuard), put("CALIBRATIONCOMMAND", 20)}));

        from = mark();
        click("chbOutHost");
        EXPECT_EQ(requests(from), (QStringList{put("CALIBRATIONENABLE", kGuard), put("CALIBRATIONCOMMAND", 30)}));
        tickDialog();
        EXPECT_EQ(in<TCheckBox>("chbOutHost")->checkState(), Qt::Checked);
        EXPECT_TRUE(in<QWidget>("chbFCOM")->isEnabled());
        // The instrument changes by itself: the boxes follow, nothing is sent.
        set("DEVICEDIAG", 0x10);
        from = mark();
        tickDialog();
        EXPECT_EQ(requests(from), tickReads());
        EXPECT_EQ(in<TCheckBox>("chbOutHost")->checkState(), Qt::Unchecked);
        // A word that cannot be read greys both boxes, leaves the network
        // controls as they were and commands nothing.
        set("DEVICEDIAG", 0x30);
        tickDialog();
        device->holding.erase(row("DEVICEDIAG").modbusRegister);
        tickDialog();
        EXPECT_EQ(in<TCheckBox>("chbCJCOn")->checkState(), Qt::PartiallyChecked);
        EXPECT_TRUE(in<QWidget>("edHostOutValue1")->isEnabled());
        from = mark();
        click("chbOutHost");
        EXPECT_TRUE(requests(from).isEmpty()) << qPrintable(requests(from).join('|'));
    });
}

TEST_F(RegulatorsCheck, AnOutputBoxSetsItsBitOfTheLastRead)
{
    openRegulator();
    set("DEVICEDIAG", 0x30);
    set("HOSTDOUTS", 0);
    check([&] {
        click("chbFCOM");
        EXPECT_EQ(writesTo("HOSTDOUTS"), QStringList{QStringLiteral("256")});
        set("HOSTDOUTS", 48);
        tickDialog();
        EXPECT_EQ(in<TCheckBox>("chbL1")->checkState(), Qt::Checked);
        click("chbL1");
        EXPECT_EQ(writesTo("HOSTDOUTS").last(), QStringLiteral("32"));
    });
}

// Both bounds are taken as typed; outside them, or no number, the text turns
// red with a beep and nothing is written; Esc gives the edit back to the tick.
TEST_F(RegulatorsCheck, ANetworkCurrentIsTakenWithinItsBounds)
{
    openRegulator();
    set("DEVICEDIAG", 0x30);
    check([&] {
        for (const char* refused : {"22,01", "3,5", "x"}) {
            const int beeps = test::beeper().beeps;
            typeInto("edHostOutValue1", QString::fromUtf8(refused), Qt::Key_Return);
            EXPECT_TRUE(in<TEdit>("edHostOutValue1")->Refused()) << refused;
            EXPECT_EQ(test::beeper().beeps, beeps + 1) << refused;
        }
        EXPECT_TRUE(writesTo("HOSTOUTVALUE1").isEmpty());
        typeInto("edHostOutValue1", QStringLiteral("22,001"), Qt::Key_Escape);
        EXPECT_FALSE(in<TEdit>("edHostOutValue1")->hasFocus());
        tickDialog();
        EXPECT_EQ(shown("edHostOutValue1"), QStringLiteral("0,000"));
        typeInto("edHostOutValue2", QStringLiteral("3,599"), Qt::Key_Return);
        typeInto("edHostOutValue1", QStringLiteral("22,001"), Qt::Key_Return);
        EXPECT_NEAR(get("HOSTOUTVALUE1"), 22.001, 1e-5);
        EXPECT_NEAR(get("HOSTOUTVALUE2"), 3.599, 1e-5);
        EXPECT_FALSE(in<TEdit>("edHostOutValue1")->Refused());
    });
}

TEST_F(RegulatorsCheck, TheDefaultsOfAHeaterInstrumentThenTheOutputsBackAndTheCompensationOn)
{
    openRegulator(0x26);
    int from = 0;
    check([&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Поверка Tarkel-70-2АТ/2Р (НАКАЛ)"));
        EXPECT_EQ(in<TComboBox>("cbSensor1")->count(), 38);
        from = mark();
        QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(requests(from), QStringList({put("SENSORTYPE1", 12), put("SENSORTYPE2", 12), put("DECIMALPOINT1", 1),
                                           put("DECIMALPOINT2", 1)})
                                  + kClosing);
}

TEST_F(RegulatorsCheck, EscapeClosesTheSameWay)
{
    openRegulator();
    int from = 0;
    check([&] {
        from = mark();
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(requests(from), kClosing);
}

// Closing over a line that answers gives back the set-up and the outputs
// the network drives once each, with their pauses; a lost reply is only
// tried again; over a dead line the first write is tried as a restore is,
// each after it once, and one error box says what the check changed that the instrument did not
// take back.
// The boxes' commands open the guard: whatever the operator switched,
// closing switches it back and then writes the guard back as found, with
// no box; over a line gone deaf once the boxes were used, the box names
// the guard by the caption of the window the operator sees (the heater
// variant's own), the key in brackets.
TEST_F(RegulatorsCheck, TheGuardTheBoxesOpenedGoesBackAsFound)
{
    openRegulator();
    // The button reads which variant it checks.
    for (const int code : {0x24, int(TprTarkel7X::kNakalCode)}) {
        set("DEVICECODE", code);
        ASSERT_EQ(get("CALIBRATIONENABLE"), 0);
        for (const bool deaf : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(code).arg(deaf ? "deaf" : "alive").toStdString());
            test::messages().shown.clear();
            QString caption;
            check([&] {
                caption = dialog->windowTitle();
                click("chbCJCOn");
                tickDialog();
                click("chbCJCOn");
                tickDialog();
                click("chbCJCOn");
                EXPECT_EQ(get("CALIBRATIONENABLE"), kGuard);
                device->faults.silent = deaf;
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
            device->faults.silent = false;
            if (!deaf) {
                EXPECT_EQ(get("CALIBRATIONENABLE"), 0);
                EXPECT_EQ(writesTo("CALIBRATIONENABLE").last(), QStringLiteral("0"));
                EXPECT_TRUE(test::messages().shown.isEmpty());
                continue;
            }
            EXPECT_EQ(caption, code == 0x24 ? QStringLiteral("Поверка Tarkel-70-2АТ/2Р")
                                            : QStringLiteral("Поверка Tarkel-70-2АТ/2Р (НАКАЛ)"));
            ASSERT_EQ(test::messages().shown.size(), 1);
            EXPECT_TRUE(test::messages()
                            .shown[0]
                            .text.split(QStringLiteral("\r\n"))
                            .contains(caption + QStringLiteral(": Режим настройки (CALIBRATIONENABLE) = 0")))
                << qPrintable(test::messages().shown[0].text);
        }
    }
}

TEST_F(RegulatorsCheck, ClosingOverADeadLineSaysTheOutputsMayStayUnderNetworkControl)
{
    openRegulator();
    // The first write finds the line silent after its retries; each after
    // it is tried once.
    const QStringList dead = QStringList{kClosing[0], kClosing[0]} + kClosing;
    struct Case {
        const char* what;
        bool dead;
        int lost; // replies lost from the first closing write on
        QStringList sent;
        QString box;
    };
    const Case cases[] = {
        {"a good line", false, 0, kClosing, {}},
        {"one reply lost", false, 1, QStringList{kClosing[0]} + kClosing, {}},
        {"a dead line", true, 0, dead,
         QStringLiteral("Прибор не подтвердил восстановление значений параметров:\r\n"
                        "Параметры каналов 1-2: Фильтр, Канал 1 (FILTER1) = 2 с\r\n"
                        "Параметры каналов 1-2: Фильтр, Канал 2 (FILTER2) = 1 с\r\n"
                        "Поверка Tarkel-70-2АТ/2Р: Управление по сети (HOSTDOUTS) = 0\r\n"
                        "В приборе могут остаться значения поверки.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::messages().shown.clear();
        int from = 0;
        qint64 started = 0;
        check([&] {
            // Over the dead line, the relay word the check drove under
            // network control may stay; the currents it never drove are
            // not named.
            if (c.dead) {
                set("DEVICEDIAG", 0x30);
                tickDialog();
                click("chbFCOM");
                EXPECT_EQ(writesTo("HOSTDOUTS").last(), QStringLiteral("256"));
            }
            device->faults.silent = c.dead;
            device->faults.loseReplies = c.lost;
            from = mark();
            started = test::clock().nowMs();
            QTest::keyClick(dialog, Qt::Key_Escape);
            EXPECT_FALSE(dialog->isVisible());
        });
        const qint64 took = test::clock().nowMs() - started;
        device->faults.silent = false;
        EXPECT_EQ(requests(from), c.sent);
        if (c.box.isEmpty()) {
            EXPECT_TRUE(test::messages().shown.isEmpty());
        } else {
            ASSERT_EQ(test::messages().shown.size(), 1);
            EXPECT_EQ(test::messages().shown[0].caption, QStringLiteral("Telvane"));
            EXPECT_EQ(QStringList{test::messages().shown[0].text}, QStringList{c.box});
        }
        if (!c.dead && !c.lost) {
            // Seven writes: 10 ms on the line, then the 500 ms pause.
            EXPECT_EQ(took, 7 * (10 + 500));
        }
    }
}

// An instrument that does not say its variant, asked with the retries of a
// parameter read, gets no sensor list, and the defaults leave its sensors
// alone: type K of one list is the heater's 1200 Ом range in the other. A
// reply lost once is asked again and the list is offered.
TEST_F(RegulatorsCheck, AnUnknownVariantOffersNoSensorsAndKeepsThem)
{
    openRegulator();
    loseReadsOf("DEVICECODE", 1);
    check([&] { EXPECT_GT(in<TComboBox>("cbSensor1")->count(), 0); });
    device->holding.erase(row("DEVICECODE").modbusRegister);
    int from = 0;
    check([&] {
        for (const char* list : {"cbSensor1", "cbSensor2"}) {
            EXPECT_EQ(in<TComboBox>(list)->count(), 0) << list;
            EXPECT_FALSE(in<TComboBox>(list)->isEnabled()) << list;
        }
        from = mark();
        QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
    });
    EXPECT_EQ(requests(from), QStringList({put("DECIMALPOINT1", 1), put("DECIMALPOINT2", 1)}) + kClosing);
}
