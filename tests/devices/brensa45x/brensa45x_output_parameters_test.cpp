// The Brensa-45X outputs' settings over a simulated module: what each tab
// reads, the heads that name an output's type, the two source lists over
// one register, the network function, the entries' ranges, the bits each
// box and list owns in a shared word, and what a configuration file may carry.

#include "devices/brensa45x/Brensa45XPageTest.h"

#include "core/page/ConfigFileUnit.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa45x/Brensa45XUnit.h"
#include "devices/brensa45x/prBrensa45X.h"
#include "support/TextFit.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <cmath>
#include <optional>

namespace {

constexpr int kAnalog = TBrensa45XForm::kAnalogOutputParametersTab;
constexpr int kDiscrete = TBrensa45XForm::kDiscreteOutputParametersTab;

// Stem by stem, outputs 1 to 4 of each; a stem without a number is read once.
QStringList reads(const QStringList& stems)
{
    QStringList out;
    for (const QString& stem : stems) {
        if (stem == QStringLiteral("HOSTDOUTS") || stem == QStringLiteral("DOUTSAFESTATE")) {
            out << stem + u'?';
            continue;
        }
        for (int n = 1; n <= 4; ++n)
            out << stem + QString::number(n) + u'?';
    }
    return out;
}

} // namespace

class Brensa45XOutputParameters : public Brensa45XPageTest {
protected:
    // A module whose device code cannot be read: both tabs show.
    // A device code of no variant shows both kinds of output tab, and its
    // file saves and loads.
    void openBothTabs()
    {
        openModule();
        set("DEVICECODE", 60);
        reopen();
    }
    QString head(const char* name) const { return control<QLabel>(name)->text(); }
};

// With a device code of no variant both tabs show; a tick of each reads its registers in
// order and writes nothing; the one network value shows as a current on
// one tab and as a whole percentage on the other. Every text fits the
// smallest window.
TEST_F(Brensa45XOutputParameters, BothTabsShowAndReadTheirRegistersInOrder)
{
    openBothTabs();
    ASSERT_TRUE(form->pcMain->isTabVisible(kAnalog));
    ASSERT_TRUE(form->pcMain->isTabVisible(kDiscrete));
    set("HOSTPOWER1", 12.5);
    set("OUTINPUT3", 22);
    main->resize(main->minimumSize());
    const struct {
        int tab;
        QStringList reads;
    } cases[] = {
        {kAnalog, reads({"OUTINPUT", "HOSTPOWER", "HOSTOUTSAFE", "OUTTYPE", "COMPATTRIB"})},
        {kDiscrete, reads({"OUTINPUT", "HOSTPOWER", "HOSTDOUTFUNC", "HOSTDOUTS", "DOUTSAFESTATE", "HOSTDOUTDELAY",
                           "HOSTDOUTPWM", "OUTTYPE", "COMPATTRIB"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        showTab(c.tab);
        const int mark = requestsSince(0);
        tick();
        EXPECT_EQ(requests(mark), c.reads);
        QCoreApplication::processEvents();
        EXPECT_EQ(main->size(), QSize(640, 494));
        test::snapshot(main.get(), QStringLiteral("brensa45x-tab%1").arg(c.tab));
        const QStringList unfit = test::unfitTexts(main.get());
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(textOf("edHostPower1"), QStringLiteral("12,500"));
    EXPECT_EQ(textOf("edHostPowerD1"), QStringLiteral("13"));
    EXPECT_EQ(textOf("edHostOutSafe1"), QStringLiteral("4,000"));
    EXPECT_EQ(textOf("edHostDOutDelay2"), QStringLiteral("1,50"));
    EXPECT_EQ(textOf("edHostDOutDelay1"), QStringLiteral("0,00"));
}

// An output's head is its number and the type letter the module reports;
// a type without a letter, or one that cannot be read, leaves the number.
TEST_F(Brensa45XOutputParameters, HeadsNameTheOutputsType)
{
    openBothTabs();
    const struct {
        std::optional<int> type;
        const char* shown;
    } cases[] = {
        {2, "2 (Р)"}, {5, "2 (К)"}, {0, "2"}, {6, "2"}, {std::nullopt, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        if (c.type)
            set("OUTTYPE2", *c.type);
        else
            drop("OUTTYPE2");
        for (int tab : {kAnalog, kDiscrete})
            showTab(tab);
        EXPECT_EQ(head("lbAOut2"), QString::fromUtf8(c.shown));
        EXPECT_EQ(head("lbDOut2"), QString::fromUtf8(c.shown));
    }
    // Each head its own output's.
    EXPECT_EQ(head("lbAOut1"), QStringLiteral("1 (А)"));
    EXPECT_EQ(head("lbDOut4"), QStringLiteral("4 (А)"));
}

// Both lists show the one source register by their own items: the timers'
// codes differ, and a code past the analog list shows no item there. The
// user's choice is written at once, whatever the last read.
TEST_F(Brensa45XOutputParameters, SourceListsShowTheirOwnItemsForOneRegister)
{
    openBothTabs();
    const QString timer1 = QStringLiteral("Выход Таймера1/Завершение программы1");
    const struct {
        int code;
        QString analog;
        QString discrete;
    } cases[] = {
        {24, timer1, QStringLiteral("Выход Таймера готовности1")},
        {28, QString(), timer1},
        {31, QString(), QStringLiteral("Выход Таймера4/Завершение программы4")},
        // Two blanks and a Cyrillic Н, as the module's lists name it.
        {8, QStringLiteral("Выход компаратора  \u041d1"), QStringLiteral("Выход компаратора  \u041d1")},
        {9, QStringLiteral("Выход компаратора  H2"), QStringLiteral("Выход компаратора  H2")},
        {32, QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        set("OUTINPUT1", c.code);
        showTab(kAnalog);
        EXPECT_EQ(list("cbOutInput1")->currentText(), c.analog);
        showTab(kDiscrete);
        EXPECT_EQ(list("cbOutInputD1")->currentText(), c.discrete);
    }
    EXPECT_EQ(list("cbOutInput1")->count(), 28);
    EXPECT_EQ(list("cbOutInputD1")->count(), 32);
    EXPECT_TRUE(writesTo("OUTINPUT1").isEmpty());

    drop("OUTINPUT2");
    tick();
    EXPECT_EQ(list("cbOutInputD2")->currentIndex(), -1);
    EXPECT_EQ(sentBy([this] { pick("cbOutInputD2", 31); }), QStringList{QStringLiteral("OUTINPUT2=31")});
    EXPECT_FALSE(list("cbOutInputD2")->hasFocus());
    showTab(kAnalog);
    EXPECT_EQ(sentBy([this] { pick("cbOutInput3", 13); }), QStringList{QStringLiteral("OUTINPUT3=13")});
}

// The network function counts from one: 0 and 6 show no item; the user's
// choice writes its number.
TEST_F(Brensa45XOutputParameters, NetworkFunctionCountsFromOne)
{
    openBothTabs();
    set("HOSTDOUTFUNC1", 0);
    set("HOSTDOUTFUNC2", 4);
    set("HOSTDOUTFUNC3", 6);
    showTab(kDiscrete);
    EXPECT_EQ(list("cbOutFunc1")->currentIndex(), -1);
    EXPECT_EQ(list("cbOutFunc2")->currentText(), QStringLiteral("4: ШИМ - непрерывно"));
    EXPECT_EQ(list("cbOutFunc3")->currentIndex(), -1);
    EXPECT_EQ(list("cbOutFunc4")->currentText(), QStringLiteral("1: Сигнал по сети"));
    EXPECT_EQ(sentBy([this] { pick("cbOutFunc1", 3); }), QStringList{QStringLiteral("HOSTDOUTFUNC1=4")});
    EXPECT_EQ(sentBy([this] { pick("cbOutFunc3", 4); }), QStringList{QStringLiteral("HOSTDOUTFUNC3=5")});
}

// The shown bounds pass as typed; the currents and the level go as typed,
// the period and the delay as counts of hundredths.
TEST_F(Brensa45XOutputParameters, EntriesTakeTheirRanges)
{
    openBothTabs();
    const struct {
        int tab;
        const char* edit;
        const char* key;
        const char* text;
        const char* written; // none: refused
    } cases[] = {
        {kAnalog, "edHostPower1", "HOSTPOWER1", "22,001", "22,001"},
        {kAnalog, "edHostPower1", "HOSTPOWER1", "3,599", "3,599"},
        {kAnalog, "edHostPower1", "HOSTPOWER1", "22,01", nullptr},
        {kAnalog, "edHostPower2", "HOSTPOWER2", "3,59", nullptr},
        {kAnalog, "edHostOutSafe3", "HOSTOUTSAFE3", "22,001", "22,001"},
        {kAnalog, "edHostOutSafe3", "HOSTOUTSAFE3", "3,599", "3,599"},
        {kAnalog, "edHostOutSafe3", "HOSTOUTSAFE3", "22,01", nullptr},
        {kAnalog, "edHostOutSafe4", "HOSTOUTSAFE4", "abc", nullptr},
        {kDiscrete, "edHostPowerD2", "HOSTPOWER2", "100", "100"},
        {kDiscrete, "edHostPowerD2", "HOSTPOWER2", "0", "0"},
        {kDiscrete, "edHostPowerD2", "HOSTPOWER2", "100,5", nullptr},
        {kDiscrete, "edHostPowerD2", "HOSTPOWER2", "-1", nullptr},
        {kDiscrete, "edHostDOutPWM1", "HOSTDOUTPWM1", "0,02", "2"},
        {kDiscrete, "edHostDOutPWM1", "HOSTDOUTPWM1", "0,01", "1"},
        {kDiscrete, "edHostDOutPWM1", "HOSTDOUTPWM1", "21474836,47", "2147483647"},
        {kDiscrete, "edHostDOutPWM1", "HOSTDOUTPWM1", "0", nullptr},
        {kDiscrete, "edHostDOutPWM1", "HOSTDOUTPWM1", "21474836,48", nullptr},
        {kDiscrete, "edHostDOutDelay3", "HOSTDOUTDELAY3", "0", "0"},
        {kDiscrete, "edHostDOutDelay3", "HOSTDOUTDELAY3", "1,5", "150"},
        {kDiscrete, "edHostDOutDelay3", "HOSTDOUTDELAY3", "-0,01", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edit << " " << c.text);
        showTab(c.tab);
        const QStringList before = writesTo(c.key);
        enter(c.edit, QString::fromUtf8(c.text));
        EXPECT_EQ(control<TEdit>(c.edit)->Refused(), c.written == nullptr);
        if (c.written) {
            ASSERT_EQ(writesTo(c.key).size(), before.size() + 1);
            // A float as the module holds it: about seven digits.
            const QString last = writesTo(c.key).last();
            const double expected = QLocale().toDouble(QString::fromUtf8(c.written));
            EXPECT_NEAR(QLocale().toDouble(last), expected, std::abs(expected) * 1e-6) << last.toStdString();
        } else {
            EXPECT_EQ(writesTo(c.key), before);
        }
        escape(c.edit);
    }
}

// A refused entry stays red and keeps the focus; leaving it for another
// control writes nothing.
TEST_F(Brensa45XOutputParameters, ARefusedEntryWritesNothingWhenLeft)
{
    openBothTabs();
    showTab(kAnalog);
    const int mark = requestsSince(0);
    enter("edHostPower1", QStringLiteral("22,01"));
    EXPECT_TRUE(control<TEdit>("edHostPower1")->Refused());
    EXPECT_TRUE(control<TEdit>("edHostPower1")->hasFocus());
    QTest::mouseClick(control<TEdit>("edHostOutSafe2"), Qt::LeftButton);
    QTest::keyClick(control<TEdit>("edHostOutSafe2"), Qt::Key_Tab);
    EXPECT_TRUE(requests(mark).isEmpty());
}

// The alarm's action is bits 4-5 of the channel's word and goes in with
// bits 0-3 as last read; each inversion box sets bit 0 as it shows. Nothing
// goes without a good last read.
TEST_F(Brensa45XOutputParameters, AlarmActionAndInversionKeepTheWordsOtherBits)
{
    openBothTabs();
    set("COMPATTRIB1", 47);
    showTab(kDiscrete);
    EXPECT_EQ(box("chbOutInvD1")->checkState(), Qt::Checked);
    EXPECT_EQ(list("cbOutAlarm1")->currentText(), QStringLiteral("Выключает выход"));
    pick("cbOutAlarm1", 1);
    EXPECT_EQ(writesTo("COMPATTRIB1"), QStringList{QStringLiteral("31")});
    tick();
    EXPECT_EQ(box("chbOutInvD1")->checkState(), Qt::Checked);
    EXPECT_EQ(list("cbOutAlarm1")->currentText(), QStringLiteral("Включает выход"));
    click("chbOutInvD1");
    EXPECT_EQ(writesTo("COMPATTRIB1").last(), QStringLiteral("30"));

    showTab(kAnalog);
    EXPECT_EQ(box("chbOutInv1")->checkState(), Qt::Unchecked);
    click("chbOutInv1");
    EXPECT_EQ(writesTo("COMPATTRIB1").last(), QStringLiteral("31"));
    EXPECT_FALSE(box("chbOutInv1")->hasFocus());

    drop("COMPATTRIB2");
    tick();
    EXPECT_EQ(box("chbOutInv2")->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(sentBy([this] { click("chbOutInv2"); }).isEmpty());
    showTab(kDiscrete);
    EXPECT_EQ(box("chbOutInvD2")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(list("cbOutAlarm2")->currentIndex(), -1);
    EXPECT_TRUE(sentBy([this] {
                    pick("cbOutAlarm2", 2);
                    click("chbOutInvD2");
                }).isEmpty());
}

// While the user is in the alarm's list (or has it dropped down) or in the
// inversion box, neither follows the module; the analog tab's box alone is
// kept while it has the focus. Once the focus has gone they catch up.
TEST_F(Brensa45XOutputParameters, InversionAndAlarmAreLeftAloneTogether)
{
    openBothTabs();
    set("COMPATTRIB3", 1);
    showTab(kAnalog);
    focus(box("chbOutInv3"));
    set("COMPATTRIB3", 0);
    tick();
    EXPECT_EQ(box("chbOutInv3")->checkState(), Qt::Checked);
    focus(form->pcMain);
    tick();
    EXPECT_EQ(box("chbOutInv3")->checkState(), Qt::Unchecked);

    showTab(kDiscrete);
    const auto expectShown = [this](Qt::CheckState inverted, int action) {
        EXPECT_EQ(box("chbOutInvD3")->checkState(), inverted);
        EXPECT_EQ(list("cbOutAlarm3")->currentIndex(), action);
    };
    focus(list("cbOutAlarm3"));
    set("COMPATTRIB3", 0x21);
    tick();
    expectShown(Qt::Unchecked, 0);
    focus(box("chbOutInvD3"));
    tick();
    expectShown(Qt::Unchecked, 0);
    focus(form->pcMain);
    list("cbOutAlarm3")->showPopup();
    tick();
    expectShown(Qt::Unchecked, 0);
    list("cbOutAlarm3")->hidePopup();
    focus(form->pcMain);
    tick();
    expectShown(Qt::Checked, 2);
}

// The network values and the safe states are each one word, bit n - 1 for
// output n, set as the box now shows within the last read; the boxes follow
// the module even under the focus, and write nothing after a failed read.
TEST_F(Brensa45XOutputParameters, NetworkAndSafeStatesAreBitsOfOneWord)
{
    openBothTabs();
    set("HOSTDOUTS", 1);
    showTab(kDiscrete);
    EXPECT_EQ(box("chbHostDO1")->checkState(), Qt::Checked);
    EXPECT_EQ(box("chbHostDO3")->checkState(), Qt::Unchecked);
    EXPECT_EQ(box("chbSafeDO1")->checkState(), Qt::Checked);
    EXPECT_EQ(box("chbSafeDO2")->checkState(), Qt::Unchecked);
    EXPECT_EQ(box("chbSafeDO3")->checkState(), Qt::Checked);
    EXPECT_EQ(box("chbHostDO3")->property("Tag").toInt(), 2);
    EXPECT_EQ(sentBy([this] { click("chbHostDO3"); }), QStringList{QStringLiteral("HOSTDOUTS=5")});
    set("HOSTDOUTS", 1);
    tick();
    EXPECT_EQ(sentBy([this] { click("chbHostDO1"); }), QStringList{QStringLiteral("HOSTDOUTS=0")});
    EXPECT_EQ(sentBy([this] { click("chbSafeDO2"); }), QStringList{QStringLiteral("DOUTSAFESTATE=7")});
    // Bit 31 is kept as it was read.
    set("HOSTDOUTS", 2147483648.0);
    tick();
    EXPECT_EQ(sentBy([this] { click("chbHostDO4"); }), QStringList{QStringLiteral("HOSTDOUTS=2147483656")});

    focus(box("chbHostDO2"));
    set("HOSTDOUTS", 2);
    tick();
    EXPECT_EQ(box("chbHostDO2")->checkState(), Qt::Checked);

    drop("HOSTDOUTS");
    tick();
    EXPECT_EQ(box("chbHostDO1")->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(sentBy([this] { click("chbHostDO1"); }).isEmpty());
}

// A file loads only what these tabs could have written: a source of either
// list, a network function, the shown bounds, counts of hundredths, an
// alarm action of the list.
TEST_F(Brensa45XOutputParameters, AConfigurationFileCarriesOnlyWhatTheTabsCouldWrite)
{
    openBothTabs();
    const ConfigCase cases[] = {
        {"OUTINPUT1", "31", true},        {"OUTINPUT1", "32", false},    {"HOSTDOUTFUNC2", "5", true},
        {"HOSTDOUTFUNC2", "0", false},    {"HOSTDOUTFUNC2", "6", false}, {"HOSTOUTSAFE3", "3,599", true},
        {"HOSTOUTSAFE3", "22,01", false}, {"HOSTDOUTPWM4", "0", false},  {"HOSTDOUTDELAY4", "0", true},
        {"COMPATTRIB2", "47", true},      {"COMPATTRIB2", "48", false},
    };
    expectConfigLoads(cases, confignotice::kPrograms);
}

// A variant keeps the outputs it lacks at values of its own, which its
// file carries back: the tab it hides has no say over them, the one it
// shows keeps its rules.
TEST_F(Brensa45XOutputParameters, AVariantsFileKeepsTheOutputsItLacks)
{
    openModule();
    const ConfigCase current[] = {
        {"HOSTDOUTFUNC2", "0", true},
        {"HOSTDOUTPWM4", "0", true},
        {"HOSTOUTSAFE3", "0", false},
    };
    expectConfigLoads(current, confignotice::kPrograms);

    // The loads above left those outputs as the file had them.
    set("HOSTDOUTFUNC2", 1);
    set("HOSTDOUTPWM4", 100);
    set("DEVICECODE", TprBrensa45X::kBrensa451);
    reopen();
    const ConfigCase discrete[] = {
        {"HOSTOUTSAFE3", "0", true},
        {"HOSTDOUTFUNC2", "0", false},
        {"HOSTDOUTPWM4", "0", false},
    };
    expectConfigLoads(discrete, confignotice::kPrograms);
}

// Tab leads through every control of the discrete tab, row by row in each
// block, and on to the tree; a list changes with the arrow keys.
TEST_F(Brensa45XOutputParameters, TheKeyboardWalksTheDiscreteTab)
{
    openBothTabs();
    showTab(kDiscrete);
    QStringList expected;
    for (int first : {1, 3})
        for (const char* stem : {"cbOutInputD", "cbOutFunc", "chbHostDO", "chbSafeDO", "edHostDOutDelay",
                                 "edHostDOutPWM", "edHostPowerD", "chbOutInvD", "cbOutAlarm"})
            for (int n = first; n <= first + 1; ++n)
                expected << QString::fromLatin1(stem) + QString::number(n);
    QStringList walked;
    focus(form->pcMain);
    for (int i = 0; i < 2 * expected.size() && QApplication::focusWidget() != tree(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QString name = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        if (expected.contains(name))
            walked << name;
    }
    EXPECT_EQ(QApplication::focusWidget(), tree());
    EXPECT_EQ(walked, expected);

    focus(list("cbOutFunc2"));
    EXPECT_EQ(sentBy([this] { QTest::keyClick(list("cbOutFunc2"), Qt::Key_Down); }),
              QStringList{QStringLiteral("HOSTDOUTFUNC2=2")});
}

// A silent module leaves nothing known: "Н/Д", no item, grey boxes, the
// bare numbers; a value that is no number shows "Ошибка".
TEST_F(Brensa45XOutputParameters, ASilentModuleAndAValueThatIsNoNumber)
{
    openBothTabs();
    set("HOSTPOWER1", std::nan(""));
    for (int tab : {kAnalog, kDiscrete})
        showTab(tab);
    EXPECT_EQ(textOf("edHostPowerD1"), QStringLiteral("Ошибка"));
    showTab(kAnalog);
    EXPECT_EQ(textOf("edHostPower1"), QStringLiteral("Ошибка"));

    device->faults.silent = true;
    tick();
    EXPECT_EQ(textOf("edHostOutSafe2"), QStringLiteral("Н/Д"));
    EXPECT_EQ(list("cbOutInput2")->currentIndex(), -1);
    EXPECT_EQ(box("chbOutInv2")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(head("lbAOut2"), QStringLiteral("2"));
    showTab(kDiscrete);
    for (const char* edit : {"edHostPowerD3", "edHostDOutDelay3", "edHostDOutPWM3"})
        EXPECT_EQ(textOf(edit), QStringLiteral("Н/Д")) << edit;
    for (const char* name : {"cbOutInputD3", "cbOutFunc3", "cbOutAlarm3"})
        EXPECT_EQ(list(name)->currentIndex(), -1) << name;
    for (const char* name : {"chbHostDO3", "chbSafeDO3", "chbOutInvD3"})
        EXPECT_EQ(box(name)->checkState(), Qt::PartiallyChecked) << name;
    EXPECT_EQ(head("lbDOut3"), QStringLiteral("3"));
}
