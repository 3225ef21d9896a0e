// The Brensa-45X external control tab over a simulated module: what a
// refresh reads, the live state of the inputs and the regulators, each
// input's control function by the module's code table, its channel mask
// within the last read, and the mask boxes following the function shown.

#include "devices/brensa45x/Brensa45XPageTest.h"

#include "core/page/ConfigFileUnit.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa45x/Brensa45XUnit.h"
#include "devices/brensa45x/prBrensa45X.h"

#include <QComboBox>
#include <QTest>

namespace {

constexpr int kExternalControl = TBrensa45XForm::kExternalControlTab;

QString maskBox(int input, int channel) { return QStringLiteral("chbChannel%1Mask%2").arg(input).arg(channel); }

} // namespace

class Brensa45XExternalControl : public Brensa45XPageTest {
protected:
    void openTab()
    {
        openModule();
        showTab(kExternalControl);
    }
    TLightCheck::TCheckBoxState lamp(const char* name) const { return control<TLightCheck>(name)->State(); }
    // The check states of input n's four mask boxes, channels 1 to 4.
    QList<Qt::CheckState> mask(int input) const
    {
        QList<Qt::CheckState> states;
        for (int channel = 1; channel <= 4; ++channel)
            states << box(maskBox(input, channel))->checkState();
        return states;
    }
    QList<bool> maskEnabled(int input) const
    {
        QList<bool> states;
        for (int channel = 1; channel <= 4; ++channel)
            states << box(maskBox(input, channel))->isEnabled();
        return states;
    }
};

// A tick reads the inputs, the regulators' modes, the outputs word, then
// each input's function and each input's mask, and writes nothing.
TEST_F(Brensa45XExternalControl, ARefreshReadsFourteenRegistersInOrder)
{
    openTab();
    const int mark = requestsSince(0);
    tick();
    QStringList expected{QStringLiteral("DINPUTS?")};
    for (int n = 1; n <= 4; ++n)
        expected << QStringLiteral("WORKMODE%1?").arg(n);
    expected << QStringLiteral("DOUTS?");
    for (const char* stem : {"PIDNETCONTROLDIAUTOSTOP", "PIDNETCONTROLDIPAUSEONOFF"})
        for (int n = 1; n <= 4; ++n)
            expected << QString::fromLatin1(stem) + QString::number(n) + u'?';
    EXPECT_EQ(requests(mark), expected);

    set("PIDNETCONTROLDIAUTOSTOP1", 3);
    set("PIDNETCONTROLDIPAUSEONOFF1", 5);
    set("DINPUTS", 9);
    set("DOUTS", double(1U << 28 | 1U << 17));
    set("WORKMODE2", 1);
    tick();
    main->resize(main->minimumSize());
    QCoreApplication::processEvents();
    test::snapshot(main.get(), QStringLiteral("brensa45x-tab8"));
}

// The lamps show the inputs' bits, the lists the regulators' modes and the
// timers' bits of the outputs word, bit 31 included; a silent module shows
// grey lamps and no item.
TEST_F(Brensa45XExternalControl, TheStateRowsShowTheInputsModesAndTimers)
{
    openTab();
    set("DINPUTS", 9);
    set("WORKMODE3", 2);
    const struct {
        double douts;
        QStringList timers;
        QStringList ready;
    } cases[] = {
        {65536,
         {"ГОТОВНОСТЬ", "ГОТОВНОСТЬ", "ГОТОВНОСТЬ", "ГОТОВНОСТЬ"},
         {"ИСПОЛНЕНИЕ", "ГОТОВНОСТЬ", "ГОТОВНОСТЬ", "ГОТОВНОСТЬ"}},
        {2147483648.0,
         {"ГОТОВНОСТЬ", "ГОТОВНОСТЬ", "ГОТОВНОСТЬ", "ИСПОЛНЕНИЕ"},
         {"ГОТОВНОСТЬ", "ГОТОВНОСТЬ", "ГОТОВНОСТЬ", "ГОТОВНОСТЬ"}},
        {double(1U << 29 | 1U << 18),
         {"ГОТОВНОСТЬ", "ИСПОЛНЕНИЕ", "ГОТОВНОСТЬ", "ГОТОВНОСТЬ"},
         {"ГОТОВНОСТЬ", "ГОТОВНОСТЬ", "ИСПОЛНЕНИЕ", "ГОТОВНОСТЬ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.douts);
        set("DOUTS", c.douts);
        tick();
        QStringList timers;
        QStringList ready;
        for (int n = 1; n <= 4; ++n) {
            timers << list(QStringLiteral("cbTimerProgStateB%1").arg(n).toLatin1().constData())->currentText();
            ready << list(QStringLiteral("cbReadyTimerStateB%1").arg(n).toLatin1().constData())->currentText();
        }
        EXPECT_EQ(timers, c.timers);
        EXPECT_EQ(ready, c.ready);
    }
    const QList<TLightCheck::TCheckBoxState> lit{TLightCheck::cbChecked, TLightCheck::cbUnchecked,
                                                 TLightCheck::cbUnchecked, TLightCheck::cbChecked};
    EXPECT_EQ((QList<TLightCheck::TCheckBoxState>{lamp("lcDI1B"), lamp("lcDI2B"), lamp("lcDI3B"), lamp("lcDI4B")}),
              lit);
    EXPECT_EQ(list("cbWorkModeStateB3")->currentText(), QStringLiteral("РУЧНОЙ"));
    EXPECT_EQ(list("cbWorkModeStateB1")->currentText(), QStringLiteral("АВТОМАТИЧЕСКИЙ"));
    for (const char* name : {"cbWorkModeStateB1", "cbTimerProgStateB1", "cbReadyTimerStateB4"})
        EXPECT_FALSE(list(name)->isEnabled()) << name;

    drop("DINPUTS");
    drop("WORKMODE3");
    drop("DOUTS");
    tick();
    for (const char* name : {"lcDI1B", "lcDI2B", "lcDI3B", "lcDI4B"})
        EXPECT_EQ(lamp(name), TLightCheck::cbGrayed) << name;
    for (const char* name : {"cbWorkModeStateB3", "cbTimerProgStateB4", "cbReadyTimerStateB1"})
        EXPECT_EQ(list(name)->currentIndex(), -1) << name;
    EXPECT_EQ(list("cbWorkModeStateB1")->currentText(), QStringLiteral("АВТОМАТИЧЕСКИЙ"));
}

// The function list shows a code through the module's table: 8, 9 and
// anything above 11 have no item, and the row's masks stay enabled.
TEST_F(Brensa45XExternalControl, AFunctionShowsByTheModulesCodeTable)
{
    openTab();
    const struct {
        double code;
        const char* shown;
    } cases[] = {
        {10, "ПАУЗА ВКЛ/ВЫКЛ (Кнопка)"},
        {11, "ПАУЗА ВКЛ/ВЫКЛ (Тумблер)"},
        {7, "СБРОС ШАГА (Кнопка)"},
        {8, ""},
        {9, ""},
        {12, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        set("PIDNETCONTROLDIAUTOSTOP2", c.code);
        tick();
        EXPECT_EQ(list("cbRegFunc2")->currentText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(maskEnabled(2), QList<bool>(4, true));
    }
    EXPECT_TRUE(writesTo("PIDNETCONTROLDIAUTOSTOP2").isEmpty());
}

// A choice writes its item's code, also when the last read failed.
TEST_F(Brensa45XExternalControl, AChoiceWritesItsCodeWhateverTheLastRead)
{
    openTab();
    tick();
    EXPECT_EQ(sentBy([this] { pick("cbRegFunc3", 9); }), QStringList{QStringLiteral("PIDNETCONTROLDIAUTOSTOP3=11")});
    EXPECT_EQ(sentBy([this] { pick("cbRegFunc3", 7); }), QStringList{QStringLiteral("PIDNETCONTROLDIAUTOSTOP3=7")});
    EXPECT_NE(QApplication::focusWidget(), list("cbRegFunc3"));

    drop("PIDNETCONTROLDIAUTOSTOP3");
    tick();
    EXPECT_EQ(list("cbRegFunc3")->currentIndex(), -1);
    EXPECT_EQ(sentBy([this] { pick("cbRegFunc3", 8); }), QStringList{QStringLiteral("PIDNETCONTROLDIAUTOSTOP3=10")});
    EXPECT_TRUE(writesTo("PIDNETCONTROLDIAUTOSTOP1").isEmpty());
}

// A mask box sets its channel's bit within the last read; after a failed
// read the row is grey and a click writes nothing.
TEST_F(Brensa45XExternalControl, AMaskBoxSetsItsChannelsBitWithinTheLastRead)
{
    openTab();
    set("PIDNETCONTROLDIAUTOSTOP1", 1);
    set("PIDNETCONTROLDIPAUSEONOFF1", 5);
    tick();
    EXPECT_EQ(mask(1), (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked}));
    click(maskBox(1, 2));
    EXPECT_EQ(writesTo("PIDNETCONTROLDIPAUSEONOFF1"), QStringList{QStringLiteral("7")});
    // A second click before the next read builds on the first.
    click(maskBox(1, 1));
    EXPECT_EQ(writesTo("PIDNETCONTROLDIPAUSEONOFF1").last(), QStringLiteral("6"));
    tick();
    EXPECT_EQ(mask(1), (QList<Qt::CheckState>{Qt::Unchecked, Qt::Checked, Qt::Checked, Qt::Unchecked}));

    drop("PIDNETCONTROLDIPAUSEONOFF1");
    tick();
    EXPECT_EQ(mask(1), QList<Qt::CheckState>(4, Qt::PartiallyChecked));
    const QStringList before = writtenKeys();
    click(maskBox(1, 4));
    EXPECT_EQ(writtenKeys(), before);
    // Nothing was written, so the box does not pretend otherwise.
    EXPECT_EQ(mask(1), QList<Qt::CheckState>(4, Qt::PartiallyChecked));
}

// While the user is in one of a row's boxes none of the four follows the
// module; once the focus has gone they catch up.
TEST_F(Brensa45XExternalControl, ARowsMaskBoxesAreLeftAloneTogether)
{
    openTab();
    set("PIDNETCONTROLDIAUTOSTOP2", 2);
    tick();
    focus(box(maskBox(2, 3)));
    set("PIDNETCONTROLDIPAUSEONOFF2", 15);
    tick();
    EXPECT_EQ(mask(2), QList<Qt::CheckState>(4, Qt::Unchecked));
    focus(form->pcMain);
    tick();
    EXPECT_EQ(mask(2), QList<Qt::CheckState>(4, Qt::Checked));
}

// A row whose list shows "not used" has its boxes disabled, still showing
// the mask read; any other item, or none, enables them, right after the
// user's choice as after a read.
TEST_F(Brensa45XExternalControl, TheMaskBoxesFollowTheFunctionShown)
{
    openTab();
    set("PIDNETCONTROLDIAUTOSTOP4", 0);
    set("PIDNETCONTROLDIPAUSEONOFF4", 6);
    tick();
    EXPECT_EQ(list("cbRegFunc4")->currentIndex(), 0);
    EXPECT_EQ(maskEnabled(4), QList<bool>(4, false));
    EXPECT_EQ(mask(4), (QList<Qt::CheckState>{Qt::Unchecked, Qt::Checked, Qt::Checked, Qt::Unchecked}));
    EXPECT_EQ(maskEnabled(3), QList<bool>(4, false));

    pick("cbRegFunc4", 5);
    EXPECT_EQ(writesTo("PIDNETCONTROLDIAUTOSTOP4"), QStringList{QStringLiteral("5")});
    EXPECT_EQ(maskEnabled(4), QList<bool>(4, true));
    tick();
    EXPECT_EQ(maskEnabled(4), QList<bool>(4, true));
    // Choosing "not used" leaves the mask as it is.
    pick("cbRegFunc4", 0);
    EXPECT_EQ(writesTo("PIDNETCONTROLDIAUTOSTOP4").last(), QStringLiteral("0"));
    EXPECT_EQ(maskEnabled(4), QList<bool>(4, false));
    EXPECT_TRUE(writesTo("PIDNETCONTROLDIPAUSEONOFF4").isEmpty());
    tick();
    EXPECT_EQ(mask(4), (QList<Qt::CheckState>{Qt::Unchecked, Qt::Checked, Qt::Checked, Qt::Unchecked}));

    // The module's own change, and a silent function register.
    set("PIDNETCONTROLDIAUTOSTOP4", 11);
    tick();
    EXPECT_EQ(maskEnabled(4), QList<bool>(4, true));
    drop("PIDNETCONTROLDIAUTOSTOP3");
    tick();
    EXPECT_EQ(list("cbRegFunc3")->currentIndex(), -1);
    EXPECT_EQ(maskEnabled(3), QList<bool>(4, true));
}

// A file may carry only a function code some item writes.
TEST_F(Brensa45XExternalControl, AConfigurationFileCarriesOnlyListedFunctions)
{
    openTab();
    const ConfigCase cases[] = {
        {"PIDNETCONTROLDIAUTOSTOP2", "11", true},
        {"PIDNETCONTROLDIAUTOSTOP2", "9", false},
    };
    expectConfigLoads(cases, confignotice::kPrograms);
}
