// The Brensa-45X regulator tabs over a simulated module: what a refresh
// reads and the one write it may make, the entries' ranges and the texts
// they write, the time control kept in step with its algorithm, the pause
// signal's bits, the state lamps and lists, and the command row.

#include "devices/brensa45x/Brensa45XPageTest.h"

#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa45x/prBrensa45X.h"
#include "sim/SimBrensa45X.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

// Regulator n's tab.
int regulatorTab(int n) { return 8 + n; }

QStringList numbered(std::initializer_list<const char*> stems, int n)
{
    QStringList out;
    for (const char* stem : stems)
        out << QString::fromLatin1(stem) + QString::number(n) + u'?';
    return out;
}

// A tick of regulator n's tab reads these, in this order.
QStringList tickOf(int n)
{
    QStringList reads = numbered({"PIDSTATE",   "DECIMALPOINT",     "WORKMODE",
                                  "PIDATTRIB",  "SETPOINT",         "CURSETPOINT",
                                  "RAMP",       "CURRAMPSTATE",     "PBAND",
                                  "INTCOEFF",   "DIFFCOEFF",        "PIDREVERSE",
                                  "PWMPERIOD",  "POWERMAX",         "POWERMIN",
                                  "POWERALARM", "TUNINGCORRECTION", "PIDMANUAL",
                                  "MINPULSE",   "TIMERPAUSEVALUE",  "TIMERPAUSECONTROL",
                                  "PIDEOUT",    "PIDDIFFSTATE",     "CURENDSPSTATE",
                                  "PIDCURSP",   "INPUTFUNCVALUE"},
                                 n);
    return reads << QStringLiteral("DOUTS?") << QStringLiteral("DINPUTS?");
}

} // namespace

class Brensa45XRegulators : public Brensa45XPageTest {
protected:
    TLightCheck::TCheckBoxState lamp(const char* name) const { return control<TLightCheck>(name)->State(); }
    void press(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
};

// A first refresh of a module under time control 1 writes PIDATTRIB1 once,
// between its read and the next one; the next refresh writes nothing.
TEST_F(Brensa45XRegulators, ARefreshReadsTheTabInOrderAndWritesAtMostOnce)
{
    openModule();
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        set(QStringLiteral("PIDATTRIB%1").arg(n).toLatin1().constData(), 0x10);
        const int mark = requestsSince(0);
        showTab(regulatorTab(n));
        QStringList expected = tickOf(n);
        expected.insert(4, QStringLiteral("PIDATTRIB%1=16").arg(n));
        EXPECT_EQ(requests(mark), expected);
        const int again = requestsSince(0);
        tick();
        EXPECT_EQ(requests(again), tickOf(n));
    }
    test::snapshot(main.get(), QStringLiteral("brensa45x-regulator"));
}

// A module that stalls on one read (storing to its memory) and does not
// hear the requests that come meanwhile sends its late reply into the window
// of a later read, with nothing after it. The word the refresh writes back
// comes only from a read that belongs to its request: the module's
// PIDATTRIB3 is never written, whatever the stall and wherever it falls.
TEST_F(Brensa45XRegulators, AStallingModulesLateReplyIsNeverWrittenBack)
{
    openModule();
    set("PIDATTRIB3", 0);
    showTab(regulatorTab(3));
    const quint16 attrib = row("PIDATTRIB3").modbusRegister;
    for (const char* stalled : {"PIDSTATE3", "DECIMALPOINT3", "WORKMODE3"}) {
        const quint16 reg = row(stalled).modbusRegister;
        // Taken for the word, its value would put the regulator under
        // program control and the refresh would write the algorithm it fixes.
        const std::uint16_t held = device->holding[reg];
        device->holding[reg] = 0x20;
        for (int ms = 100; ms <= 900; ms += 40) {
            SCOPED_TRACE(testing::Message() << stalled << " " << ms << " ms");
            bool once = true;
            device->faults.stallMs = ms;
            device->faults.stallsOn = [&once, reg](const QByteArray& request) {
                const bool hit =
                    once && quint8(request[1]) == 3 && ((quint8(request[2]) << 8) | quint8(request[3])) == reg;
                once = once && !hit;
                return hit;
            };
            for (int t = 0; t < 3; ++t)
                tick();
            device->faults.stallsOn = nullptr;
            EXPECT_TRUE(writesTo("PIDATTRIB3").isEmpty()) << writesTo("PIDATTRIB3").join(u' ').toStdString();
            EXPECT_EQ(device->holding[attrib], 0);
        }
        device->holding[reg] = held;
    }
    tick();
    EXPECT_EQ(list("cbControlStateR3")->currentIndex(), 0);
}

TEST_F(Brensa45XRegulators, EntriesTakeTheirRangesAndWriteTheirForms)
{
    openModule();
    showTab(regulatorTab(1));
    struct Case {
        const char* edit;
        const char* key;
        const char* text;
        const char* written; // none: refused
    };
    const Case cases[] = {
        {"edPidSPR1", "SETPOINT1", "9999,9", "9999,900390625"},
        {"edPidSPR1", "SETPOINT1", "-999,9", "-999,900024414063"},
        {"edPidSPR1", "SETPOINT1", "9999,91", nullptr},
        {"edPidOpSPR1", "CURSETPOINT1", "abc", nullptr},
        {"edPBand1", "PBAND1", "12,5", "12,5"},
        {"edTuningCorrection1", "TUNINGCORRECTION1", "-1000", nullptr},
        {"edRampR1", "RAMP1", "12,3", "12,3000001907349"},
        {"edRampR1", "RAMP1", "-1", nullptr},
        {"edPowerMax1", "POWERMAX1", "100", "100"},
        {"edPowerMin1", "POWERMIN1", "100,5", nullptr},
        {"edPowerAlarm1", "POWERALARM1", "0", "0"},
        {"edIntCoeff1", "INTCOEFF1", "007", "7"},
        {"edDiffCoeff1", "DIFFCOEFF1", "10000", nullptr},
        {"edPwmPeriod1", "PWMPERIOD1", "0", nullptr},
        {"edPwmPeriod1", "PWMPERIOD1", "9999", "9999"},
        {"edPIDManual1", "PIDMANUAL1", "101", nullptr},
        {"edPIDManual1", "PIDMANUAL1", "100", "100"},
        {"edMinPulse1", "MINPULSE1", "0,01", "1"},
        {"edMinPulse1", "MINPULSE1", "2,55", "255"},
        {"edMinPulse1", "MINPULSE1", "2,56", nullptr},
        {"edMinPulse1", "MINPULSE1", "0,009", "1"},
        {"edMinPulse1", "MINPULSE1", "0,008", nullptr},
        {"edTimerPauseValue1", "TIMERPAUSEVALUE1", "-999", "-999"},
        {"edTimerPauseValue1", "TIMERPAUSEVALUE1", "9999,5", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edit << " " << c.text);
        const QStringList before = writesTo(c.key);
        enter(c.edit, QString::fromUtf8(c.text));
        EXPECT_EQ(control<TEdit>(c.edit)->Refused(), c.written == nullptr);
        if (c.written)
            EXPECT_EQ(writesTo(c.key), before + QStringList{QString::fromUtf8(c.written)});
        else
            EXPECT_EQ(writesTo(c.key), before);
        escape(c.edit);
    }
}

// The minimum pulse counts hundredths; the channel's values take its
// decimal point, three decimals while it cannot be read.
TEST_F(Brensa45XRegulators, ValuesShowInTheirChannelsFormat)
{
    openModule();
    set("MINPULSE2", 50);
    set("DECIMALPOINT2", 1);
    set("SETPOINT2", 12.25);
    set("INPUTFUNCVALUE2", 51.5625);
    set("PBAND2", 10);
    showTab(regulatorTab(2));
    EXPECT_EQ(textOf("edMinPulse2"), QStringLiteral("0,50"));
    EXPECT_EQ(textOf("edPidSPR2"), QStringLiteral("12,3"));
    EXPECT_EQ(textOf("edInputFuncValueR2"), QStringLiteral("51,6"));
    EXPECT_EQ(textOf("edPBand2"), QStringLiteral("10,000"));
    drop("DECIMALPOINT2");
    tick();
    EXPECT_EQ(textOf("edPidSPR2"), QStringLiteral("12,250"));
    EXPECT_EQ(textOf("edInputFuncValueR2"), QStringLiteral("51,563"));
}

// Time control 2 with bit 0 clear: the first refresh writes bit 0 set, the
// algorithm shows the program and cannot be changed; later refreshes write
// nothing while the list agrees. Under 0 the list follows bit 0 and is the
// user's; under 3 neither list shows an item and nothing is written.
TEST_F(Brensa45XRegulators, TheTimeControlKeepsItsAlgorithmInStep)
{
    openModule();
    set("PIDATTRIB3", 0x24);
    const int mark = requestsSince(0);
    showTab(regulatorTab(3));
    EXPECT_EQ(writesTo("PIDATTRIB3"), QStringList{QStringLiteral("37")});
    EXPECT_EQ(requests(mark).indexOf(QStringLiteral("PIDATTRIB3=37")), 4);
    EXPECT_EQ(list("cbControlStateR3")->currentText(), QStringLiteral("РЕГУЛЯТОР и ПРОГРАММА"));
    EXPECT_EQ(list("cbProgramTimerR3")->currentText(), QStringLiteral("ПРОГРАММА"));
    EXPECT_FALSE(list("cbProgramTimerR3")->isEnabled());
    set("PIDATTRIB3", 0x24); // the module ignores the write
    tick();
    EXPECT_EQ(writesTo("PIDATTRIB3").size(), 1);

    for (const int attrib : {0x05, 0x04}) {
        set("PIDATTRIB3", attrib);
        tick();
        EXPECT_EQ(list("cbControlStateR3")->currentIndex(), 0);
        EXPECT_EQ(list("cbProgramTimerR3")->currentIndex(), attrib & 1);
        EXPECT_TRUE(list("cbProgramTimerR3")->isEnabled());
    }
    set("PIDATTRIB3", 0x31);
    tick();
    EXPECT_EQ(list("cbControlStateR3")->currentIndex(), -1);
    EXPECT_EQ(list("cbProgramTimerR3")->currentIndex(), -1);
    EXPECT_TRUE(list("cbProgramTimerR3")->isEnabled());
    EXPECT_EQ(writesTo("PIDATTRIB3").size(), 1);

    // The user picks: the control with the algorithm it fixes, the other
    // bits of the last read kept; the algorithm alone while it is free.
    set("PIDATTRIB3", 0x105);
    tick();
    pick("cbProgramTimerR3", 0);
    EXPECT_EQ(writesTo("PIDATTRIB3").last(), QStringLiteral("260"));
    tick();
    pick("cbControlStateR3", 1);
    EXPECT_EQ(writesTo("PIDATTRIB3").last(), QStringLiteral("276"));
    EXPECT_FALSE(list("cbProgramTimerR3")->isEnabled());
    tick();
    pick("cbControlStateR3", 0);
    EXPECT_TRUE(list("cbProgramTimerR3")->isEnabled());
}

// While the user is in either list of the time control, a refresh leaves
// both alone and writes nothing; once the focus has gone it catches up.
TEST_F(Brensa45XRegulators, TheTimeControlsListsAreLeftAloneTogether)
{
    openModule();
    set("PIDATTRIB1", 0x00);
    showTab(regulatorTab(1));
    ASSERT_EQ(list("cbProgramTimerR1")->currentIndex(), 0);
    focus(list("cbProgramTimerR1"));
    set("PIDATTRIB1", 0x20);
    tick();
    EXPECT_EQ(list("cbControlStateR1")->currentIndex(), 0);
    EXPECT_EQ(list("cbProgramTimerR1")->currentIndex(), 0);
    EXPECT_TRUE(list("cbProgramTimerR1")->isEnabled());
    EXPECT_TRUE(writesTo("PIDATTRIB1").isEmpty());
    focus(form->pcMain);
    tick();
    EXPECT_EQ(list("cbControlStateR1")->currentIndex(), 2);
    EXPECT_EQ(writesTo("PIDATTRIB1"), QStringList{QStringLiteral("33")});
}

// A list that changes part of a word writes nothing after its failed read.
TEST_F(Brensa45XRegulators, PartsOfAWordAreWrittenIntoItsLastRead)
{
    openModule();
    set("TIMERPAUSECONTROL2", 0x23);
    showTab(regulatorTab(2));
    EXPECT_EQ(list("cbTimerPauseState2")->currentIndex(), 2);
    pick("cbTimerPauseState2", 1);
    EXPECT_EQ(writesTo("TIMERPAUSECONTROL2"), QStringList{QStringLiteral("19")});
    drop("PIDATTRIB2");
    drop("TIMERPAUSECONTROL2");
    tick();
    EXPECT_EQ(list("cbControlStateR2")->currentIndex(), -1);
    EXPECT_EQ(list("cbProgramTimerR2")->currentIndex(), -1);
    const bool enabled = list("cbProgramTimerR2")->isEnabled();
    EXPECT_TRUE(sentBy([this] {
                    pick("cbControlStateR2", 2);
                    pick("cbProgramTimerR2", 1);
                    pick("cbTimerPauseState2", 0);
                }).isEmpty());
    EXPECT_EQ(list("cbProgramTimerR2")->isEnabled(), enabled);
}

// The state the module reports: run and pause, the timers' bits of DOUTS
// (each regulator its own), values without an item, the discrete inputs.
TEST_F(Brensa45XRegulators, TheStateShowsInLampsListsAndThePauseCaption)
{
    openModule();
    set("PIDSTATE1", 12);
    set("DOUTS", double((1u << 16) | (1u << 28) | (1u << 31)));
    set("WORKMODE1", 4);
    set("PIDREVERSE1", 2);
    set("TIMERPAUSECONTROL1", 0x30);
    set("DINPUTS", 5);
    showTab(regulatorTab(1));
    EXPECT_EQ(lamp("lcPidNetControlPauseR1"), TLightCheck::cbChecked);
    EXPECT_EQ(lamp("lcPidNetControlRunR1"), TLightCheck::cbChecked);
    EXPECT_EQ(control<QPushButton>("bbPidNetControlPauseOnOffR1")->text(), QStringLiteral("ПАУЗА ВЫКЛ"));
    EXPECT_EQ(list("cbTimerProgStateR1")->currentText(), QStringLiteral("ИСПОЛНЕНИЕ"));
    EXPECT_EQ(list("cbReadyTimerStateR1")->currentText(), QStringLiteral("ИСПОЛНЕНИЕ"));
    for (const char* name : {"cbWorkModeStateR1", "cbPidReverse1", "cbTimerPauseState1"})
        EXPECT_EQ(list(name)->currentIndex(), -1) << name;
    const QList<TLightCheck::TCheckBoxState> inputs = {lamp("lcDI1R1"), lamp("lcDI2R1"), lamp("lcDI3R1"),
                                                       lamp("lcDI4R1")};
    EXPECT_EQ(inputs, (QList<TLightCheck::TCheckBoxState>{TLightCheck::cbChecked, TLightCheck::cbUnchecked,
                                                          TLightCheck::cbChecked, TLightCheck::cbUnchecked}));
    set("PIDSTATE1", 8);
    tick();
    EXPECT_EQ(control<QPushButton>("bbPidNetControlPauseOnOffR1")->text(), QStringLiteral("ПАУЗА ВКЛ"));
    EXPECT_EQ(lamp("lcPidNetControlPauseR1"), TLightCheck::cbUnchecked);
    drop("PIDSTATE1");
    drop("DOUTS");
    tick();
    EXPECT_EQ(control<QPushButton>("bbPidNetControlPauseOnOffR1")->text(), QStringLiteral("ПАУЗА ВКЛ/ВЫКЛ"));
    EXPECT_EQ(lamp("lcPidNetControlRunR1"), TLightCheck::cbGrayed);
    EXPECT_EQ(list("cbTimerProgStateR1")->currentIndex(), -1);

    set("PIDSTATE2", 0);
    set("DOUTS", double((1u << 16) | (1u << 28)));
    showTab(regulatorTab(2));
    EXPECT_EQ(list("cbTimerProgStateR2")->currentText(), QStringLiteral("ГОТОВНОСТЬ"));
    EXPECT_EQ(list("cbReadyTimerStateR2")->currentText(), QStringLiteral("ГОТОВНОСТЬ"));
}

// Each button sends its code to its regulator, unasked and as often as it
// is pressed; the module's answer shows on the next refresh.
TEST_F(Brensa45XRegulators, TheCommandRowSendsItsCodes)
{
    openModule();
    showTab(regulatorTab(2));
    const struct {
        const char* button;
        int code;
    } buttons[] = {
        {"bbPidNetControlStopR2", 1}, {"bbPidNetControlAutoR2", 2},        {"bbPidNetControlManualR2", 3},
        {"bbPidNetControlTuneR2", 4}, {"bbPidNetControlPauseOnOffR2", 11}, {"bbPidNetControlRunR2", 7},
        {"bbPidNetControlHaltR2", 8}, {"bbPidNetControlHaltStepR2", 9},
    };
    QList<std::pair<int, int>> expected;
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        EXPECT_EQ(control<QPushButton>(b.button)->property("Tag").toInt(), 2);
        EXPECT_EQ(sentBy([&] { press(b.button); }), QStringList{QStringLiteral("PIDNETCONTROLCMD2=%1").arg(b.code)});
        EXPECT_FALSE(control<QPushButton>(b.button)->hasFocus());
        expected.append({2, b.code});
    }
    press("bbPidNetControlStopR2");
    press("bbPidNetControlStopR2");
    expected.append({2, 1});
    expected.append({2, 1});
    drop("PIDSTATE2");
    tick();
    press("bbPidNetControlPauseOnOffR2");
    expected.append({2, 11});
    EXPECT_EQ(sim::brensa45XCommands(*device), expected);
    set("PIDSTATE2", 0);
    press("bbPidNetControlRunR2");
    tick();
    EXPECT_EQ(lamp("lcPidNetControlRunR2"), TLightCheck::cbChecked);
    EXPECT_EQ(list("cbTimerProgStateR2")->currentText(), QStringLiteral("ИСПОЛНЕНИЕ"));
}
