// The Tarkel-64 page: each tab's reads in order, the current output that is
// not read while it is off, lists showing the register value as their
// position, entries against their bounds, switch and bit boxes, the
// numbered families that find their registers by name, the restart and the
// logger resets, protected mode and the page's dialogs.

#include "app/PageFixture.h"
#include "support/UserInput.h"

#include "core/page/AppHelp.h"
#include "core/registers/Globals.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/meters/prTarkel6X.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QPushButton>
#include <cmath>

using namespace meters;

// Has to stay in the global namespace: QStringList belongs there, and GoogleTest finds PrintTo
// through the namespace of the argument. Inside the unnamed namespace below it would not be found.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// The values are the tab positions in pcMain, so the order here must follow the page's order.
enum Tab {
    kInterface,
    kInputs,
    kOutputs,
    kInputParams,
    kRegulator,
    kTimers,
    kComparators,
    kOutputParams,
    kAlarm,
    kMenu
};

// Appends the question mark that requests() puts after the key of a read, so "IOUT" becomes
// "IOUT?".
QStringList reads(std::initializer_list<const char*> keys)
{
    QStringList out;
    for (const char* k : keys)
        out << QString::fromLatin1(k) + QLatin1Char('?');
    return out;
}

} // namespace

// Opens the Tarkel-64 page on a simulated instrument built from the model's own register table, so
// a key used in a test leads to the register the page itself uses.
class MetersTarkel64Page : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprTarkel64::kTypeCode, TprTarkel64::Registers());
    }
    TComboBox* combo(const char* name) const { return control<TComboBox>(name); }
    TCheckBox* box(const char* name) const { return control<TCheckBox>(name); }
    // The register no longer answers: its reads fail.
    void silence(const char* key)
    {
        // The register's read function picks the bank. A float covers two registers, and both are
        // erased, so no half of it can still answer. A later set() of the same key puts the
        // register back.
        const RegDef& r = row(key);
        auto& bank = r.modbusFunction == 4 ? device->input : device->holding;
        for (int i = 0; i < (r.type == rtFLOAT ? 2 : 1); ++i)
            bank.erase(std::uint16_t(r.modbusRegister + i));
    }
    // A click of the user, who has the box in focus.
    void click(QAbstractButton* b)
    {
        // A click() made from code does not move the focus as a mouse click would, and the page
        // treats a focused box differently while polling.
        focus(b);
        b->click();
    }
};

// IOUTFUNC is set to 1 beforehand because the outputs tab reads IOUT and IOUTNORM only while the
// output is on; with 0 it would make fewer than the four reads expected.
TEST_F(MetersTarkel64Page, EachTabReadsItsRegistersInOrder)
{
    struct Case {
        int tab;
        int count;
        QStringList first;
    };
    // clang-format off
    const Case cases[] = {
        {kInterface, 3, reads({"DEVICEADDRESS", "DEVICEBAUDRATE", "DEVICEPARITY"})},
        {kInputs, 12, reads({"INPUTVALUE", "INPUTMV", "INPUTOHM", "INPUTMA", "DINPUTS", "CJCT", "VIRTUALINPUTS",
                             "ACTIVETIMER", "ACTIVETIMERS", "CURRENTSP", "ACTIVESP", "CURRENTDEVIATION"})},
        {kOutputs, 4, reads({"IOUTFUNC", "IOUT", "IOUTNORM", "DOUTPUTS"})},
        {kInputParams, 11, reads({"INPUTTYPE", "DECIMALPOINT", "SCALEBEGIN", "SCALEEND", "FILTER", "CORRECTIONVALUE",
                                  "SQRTENABLE", "DINPUTSTARTACTIVESTATE", "DINPUTPAUSEACTIVESTATE",
                                  "DINPUTTIMERACTIVESTATE", "DINPUTPRESETACTIVESTATE"})},
        {kRegulator, 20, reads({"REGULATIONMODE", "SETPOINT", "RAMP", "PBAND", "INTCOEFF", "DIFFCOEFF", "PIDREVERSE"})},
        {kTimers, 8, reads({"STARTTIMER", "DELAYTIMER", "READYTIMER", "DELAYTIMERSTARTMODE", "DELAYTIMERSTARTVALUE",
                            "AFTERDELAYTIMER", "DELAYTIMERPAUSEMODE", "READYTIMERSTARTMODE"})},
        {kComparators, 32, reads({"COMPFUNC1", "COMPHH1", "COMPH1", "COMPPREHH1", "COMPPREH1", "DELAYEDALARM1",
                                  "COMPONDELAY1", "COMPOFFDELAY1", "COMPFUNC2"})},
        {kOutputParams, 15, reads({"IOUTTYPE", "IOUTFUNC", "IOUTERRSTATE", "DOUTFUNC1", "DOUTINV1", "DOUTERRSTATE1",
                                   "DOUTFUNC2"})},
        {kAlarm, 8, reads({"INPUTERRTIME", "STARTBLOCKTIME", "LOOPDIAGMODE", "LOOPDIAGTIME", "LOOPDIAGRANGE",
                           "LOGGERMAX", "LOGGERMIN", "DAYSONLINE"})},
        {kMenu, 12, reads({"PERMISSIONSCONFIG", "PERMISSIONSCONTROL", "PERMISSIONSMODE", "DENYFRONTPANEL",
                           "OPERPARAM0", "OPERPARAM1"})},
    };
    // clang-format on
    set("IOUTFUNC", 1);
    // Ties the Tab enumeration to the page: a tab added or removed fails here before the wrong
    // ones are compared.
    ASSERT_EQ(form->pcMain->count(), 10);
    for (const Case& c : cases) {
        // Remembers how much traffic there was before the switch, so that requests() returns only
        // what this tab asked for.
        const int mark = int(bus.traffic.size());
        showTab(c.tab);
        const QStringList asked = requests(mark);
        EXPECT_EQ(asked.size(), c.count) << c.tab;
        // Long tabs are checked by their opening reads and their total. The comparators make 4
        // units of 8 reads, 32 in all, and the ninth key, COMPFUNC2, shows that they go unit by
        // unit.
        EXPECT_EQ(asked.mid(0, c.first.size()), c.first) << c.tab;
    }
}

TEST_F(MetersTarkel64Page, TheCurrentOutputIsNotReadWhileItIsOff)
{
    set("IOUT", 12.5);
    set("IOUTNORM", 53.125);
    struct Case {
        const char* setUp;
        QString mA, percent;
        int ioutReads, normReads;
    };
    // The function register decides first: if it reads 0 or fails, neither value is requested.
    // Once it reads as on, the two values stand alone, so a failed current leaves the percentage
    // intact.
    const Case cases[] = {
        {"off", rsOutputOff, rsOutputOff, 0, 0},
        {"on", QStringLiteral("12,500"), QStringLiteral("53,125"), 1, 1},
        {"function unreadable", rsNoData, rsNoData, 0, 0},
        {"current unreadable", rsNoData, QStringLiteral("53,125"), 1, 1},
    };
    for (const Case& c : cases) {
        // The case name also selects the preparation below, so renaming a case changes what it
        // tests.
        const QByteArray what(c.setUp);
        set("IOUTFUNC", what == "off" ? 0 : 2);
        if (what == "function unreadable")
            silence("IOUTFUNC");
        // Nothing restores IOUT afterwards, so this case has to stay last.
        if (what == "current unreadable")
            silence("IOUT");
        // The counters run over the whole test, so each case compares the difference since this
        // point.
        const int iout = readsOf("IOUT"), norm = readsOf("IOUTNORM");
        showTab(kOutputs);
        EXPECT_EQ(textOf("edOutputmA"), c.mA) << c.setUp;
        EXPECT_EQ(textOf("edOutputPerc"), c.percent) << c.setUp;
        EXPECT_EQ(readsOf("IOUT") - iout, c.ioutReads) << c.setUp;
        EXPECT_EQ(readsOf("IOUTNORM") - norm, c.normReads) << c.setUp;
        if (what == "function unreadable")
            set("IOUTFUNC", 2);
    }
}

// The value is used directly as the list position, and one past the last entry selects nothing:
// the parity list ends at 3, so 4 gives -1.
TEST_F(MetersTarkel64Page, ListsShowTheRegisterValueAsTheirPosition)
{
    struct Case {
        int tab;
        const char* key;
        const char* list;
        int value;
        int index;
    };
    // clang-format off
    const Case cases[] = {
        {kInterface, "DEVICEBAUDRATE", "cbBaud", 5, 5},          {kInterface, "DEVICEBAUDRATE", "cbBaud", 6, -1},
        {kInterface, "DEVICEPARITY", "cbParity", 3, 3},          {kInterface, "DEVICEPARITY", "cbParity", 4, -1},
        {kInputParams, "INPUTTYPE", "cbSensor", 26, 26},         {kRegulator, "WORKMODE", "cbWorkMode", 8, -1},
        {kOutputParams, "IOUTERRSTATE", "cbIOutErrState", 5, -1}, {kMenu, "OPERPARAM3", "cbOperParam3", 37, 37},
    };
    // clang-format on
    for (const Case& c : cases) {
        set(c.key, c.value);
        showTab(c.tab);
        EXPECT_EQ(combo(c.list)->currentIndex(), c.index) << c.key << " " << c.value;
    }
    // Relies on the last case, which left OPERPARAM3 at 37 and the menu tab open.
    EXPECT_EQ(combo("cbOperParam3")->currentText(), QStringLiteral("[параметр отстутствует]"));
}

// Captions may count from 1 while positions count from 0, so the item labelled 16 writes 15. Each
// case starts from another value, which makes the choice a real change.
TEST_F(MetersTarkel64Page, AChoiceWritesItsPositionToItsOwnRegisterOnly)
{
    struct Case {
        int tab;
        const char* key;
        const char* list;
        int from;
        QString item;
        QString written;
    };
    const Case cases[] = {
        {kComparators, "COMPFUNC3", "cbCompFunc3", 14,
         QStringLiteral("16: Вне интервала с центром от тек. уставки и интервала, гист. фикс."), QStringLiteral("15")},
        {kOutputParams, "DOUTINV2", "cbDoutInverse2", 0, QStringLiteral("С инверсией"), QStringLiteral("1")},
        {kRegulator, "WORKMODE", "cbWorkMode", 3, QStringLiteral("СТОП"), QStringLiteral("4")},
        {kMenu, "OPERPARAM7", "cbOperParam7", 36, QStringLiteral("[параметр отстутствует]"), QStringLiteral("37")},
    };
    for (const Case& c : cases) {
        set(c.key, c.from);
        showTab(c.tab);
        // Writes pile up over the cases; the count taken here lets mid() return only the new ones.
        const int writes = int(writtenKeys().size());
        choose(combo(c.list), c.item);
        EXPECT_EQ(writtenKeys().mid(writes), QStringList{QString::fromLatin1(c.key)}) << c.key;
        // Each key occurs in one case only, so its first write is this one. If nothing was
        // written, value(0) gives an empty string and the comparison fails without a crash.
        EXPECT_EQ(writesTo(c.key).value(0), c.written) << c.key;
    }
    // Stopping the instrument asks nothing first.
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

TEST_F(MetersTarkel64Page, EntriesAreWrittenOnlyWithinTheirBounds)
{
    struct Case {
        int tab;
        const char* edit;
        const char* key;
        QString text;
        std::optional<double> written; // none: refused
    };
    // Besides the bounds, the cases cover how text is read: "0012" is 12 and "-05" is -5. "nan"
    // has to be refused explicitly, since any ordering comparison with it is false and a simple
    // range check could let it through.
    const Case cases[] = {
        // The bounds the labels show are accepted, though they round
        // outward in single precision; the next value beyond is not.
        {kInputParams, "edScaleLow", "SCALEBEGIN", QStringLiteral("9999,9"), 9999.9},
        {kInputParams, "edScaleLow", "SCALEBEGIN", QStringLiteral("9999,89"), 9999.89},
        {kInputParams, "edScaleLow", "SCALEBEGIN", QStringLiteral("9999,91"), {}},
        {kInputParams, "edScaleHigh", "SCALEEND", QStringLiteral("-999,9"), -999.9},
        {kInputParams, "edScaleHigh", "SCALEEND", QStringLiteral("-999,89"), -999.89},
        {kInputParams, "edScaleHigh", "SCALEEND", QStringLiteral("-999,91"), {}},
        {kRegulator, "edSetPoint", "SETPOINT", QStringLiteral("9999,9"), 9999.9},
        {kRegulator, "edSetPoint", "SETPOINT", QStringLiteral("-999,9"), -999.9},
        {kRegulator, "edSetPoint", "SETPOINT", QStringLiteral("10000"), {}},
        {kComparators, "edCompHH3", "COMPHH3", QStringLiteral("-999,9"), -999.9},
        {kComparators, "edCompHH3", "COMPHH3", QStringLiteral("-1000"), {}},
        {kRegulator, "edPowerOut", "POWEROUT", QStringLiteral("0"), 0},
        {kRegulator, "edPowerOut", "POWEROUT", QStringLiteral("100"), 100},
        {kRegulator, "edPowerOut", "POWEROUT", QStringLiteral("100,1"), {}},
        {kRegulator, "edPowerPauseValue", "POWERPAUSEVALUE", QStringLiteral("-100"), -100},
        {kRegulator, "edPowerPauseValue", "POWERPAUSEVALUE", QStringLiteral("101"), {}},
        {kRegulator, "edPowerPauseValue", "POWERPAUSEVALUE", QStringLiteral("-05"), -5},
        {kRegulator, "edIntCoeff", "INTCOEFF", QStringLiteral("0012"), 12},
        {kRegulator, "edPowerMax", "POWERMAX", QStringLiteral("nan"), {}},
        {kTimers, "edStartTimer", "STARTTIMER", QStringLiteral("0012"), 12},
        {kComparators, "edCompOnDelay2", "COMPONDELAY2", QStringLiteral("10000"), {}},
        {kComparators, "edCompOnDelay2", "COMPONDELAY2", QStringLiteral("9999"), 9999},
        {kAlarm, "edStartBlockTime", "STARTBLOCKTIME", QStringLiteral("0"), {}},
        {kAlarm, "edStartBlockTime", "STARTBLOCKTIME", QStringLiteral("100"), 100},
        {kAlarm, "edInputErrTimer", "INPUTERRTIME", QStringLiteral("101"), {}},
        {kAlarm, "edLoopDiagRange", "LOOPDIAGRANGE", QStringLiteral("0"), 0},
        {kAlarm, "edLoopDiagRange", "LOOPDIAGRANGE", QStringLiteral("-0,1"), {}},
        {kAlarm, "edLoopDiagRange", "LOOPDIAGRANGE", QStringLiteral("9999,9"), 9999.9},
        {kAlarm, "edLoopDiagRange", "LOOPDIAGRANGE", QStringLiteral("9999,91"), {}},
    };
    // Every register starts at 1, a value no case enters, so an accepted entry has to change it.
    for (const Case& c : cases) {
        set(c.key, 1);
        showTab(c.tab);
        const int writes = int(writtenKeys().size());
        const int beeps = test::beeper().beeps;
        enter(c.edit, c.text);
        // Taken before escape() is called, which gives up the refused text.
        const bool refused = control<TEdit>(c.edit)->Refused();
        EXPECT_EQ(refused, !c.written) << c.edit << " " << c.text.toStdString();
        // A refusal beeps exactly once and an accepted entry stays silent.
        EXPECT_EQ(test::beeper().beeps - beeps, c.written ? 0 : 1) << c.edit;
        if (!c.written) {
            EXPECT_EQ(int(writtenKeys().size()), writes) << c.edit << " " << c.text.toStdString();
            // Drops the refused text, so that it is not still pending when the next case changes
            // tabs.
            escape(c.edit);
            continue;
        }
        EXPECT_EQ(writtenKeys().mid(writes), QStringList{QString::fromLatin1(c.key)}) << c.edit;
        // An rtINT register is taken as a signed 16-bit word, so that -5, stored as 0xFFFB,
        // compares as -5.
        const double held = row(c.key).type == rtINT ? double(qint16(get(c.key))) : get(c.key);
        // Single precision needs the tolerance: 9999.9 is held as about 9999.9004, which is 0.0004
        // off.
        EXPECT_NEAR(held, *c.written, 0.001) << c.edit << " " << c.text.toStdString();
    }
}

// Only the value 1 ticks a switch box. The value 2 leaves it clear, unlike a test for nonzero, and
// a failed read shows the third, partly checked state.
TEST_F(MetersTarkel64Page, SwitchBoxesTickOnlyForOne)
{
    auto* alarm4 = box("chbDelayedAlarm4");
    struct Case {
        std::optional<int> value; // none: the read fails
        Qt::CheckState shown;
    };
    const Case cases[] = {{1, Qt::Checked}, {2, Qt::Unchecked}, {0, Qt::Unchecked}, {{}, Qt::PartiallyChecked}};
    for (const Case& c : cases) {
        if (c.value)
            set("DELAYEDALARM4", *c.value);
        else
            silence("DELAYEDALARM4");
        showTab(kComparators);
        EXPECT_EQ(alarm4->checkState(), c.shown) << (c.value ? *c.value : -1);
    }
    set("DELAYEDALARM4", 0);
    // Shows the tab again after the silenced case, so that the box starts from a good read of 0
    // before it is clicked.
    showTab(kComparators);
    click(alarm4);
    click(alarm4);
    EXPECT_EQ(writesTo("DELAYEDALARM4"), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    // The full list of writes shows that neither click touched another register.
    EXPECT_EQ(writtenKeys(), (QStringList{QStringLiteral("DELAYEDALARM4"), QStringLiteral("DELAYEDALARM4")}));

    showTab(kInputParams);
    click(box("chbSquare"));
    EXPECT_EQ(writesTo("SQRTENABLE").size(), 1);
}

TEST_F(MetersTarkel64Page, LockBitsToggleTheCachedValue)
{
    set("DENYFRONTPANEL", 5);
    // The value 5 is binary 101: bit 0 is the configuration lock, bit 1 the mode lock and bit 2
    // the control lock.
    showTab(kMenu);
    EXPECT_EQ(box("chbDenyConfig")->checkState(), Qt::Checked);
    EXPECT_EQ(box("chbDenyMode")->checkState(), Qt::Unchecked);
    EXPECT_EQ(box("chbDenyControl")->checkState(), Qt::Checked);
    // A second click before the next tick builds on the first.
    click(box("chbDenyMode"));
    click(box("chbDenyMode"));
    // The first click sets bit 1, 5 + 2 = 7, and the second clears it again, 7 - 2 = 5. If both
    // had started from the last value read, 7 would have been written twice.
    EXPECT_EQ(writesTo("DENYFRONTPANEL"), (QStringList{QStringLiteral("7"), QStringLiteral("5")}));

    // The outputs and the virtual inputs are bits the same way.
    set("DOUTPUTS", 0);
    showTab(kOutputs);
    click(box("chbDo3"));
    // The third output is bit 2, hence 4.
    EXPECT_EQ(writesTo("DOUTPUTS"), QStringList{QStringLiteral("4")});
    set("VIRTUALINPUTS", 1);
    showTab(kInputs);
    click(box("chbVirtualPreset"));
    // Bit 3 is added to the bit already set, 8 + 1 = 9, so the other virtual input keeps its
    // state.
    EXPECT_EQ(writesTo("VIRTUALINPUTS"), QStringList{QStringLiteral("9")});
}

TEST_F(MetersTarkel64Page, ABitBoxWithoutAGoodReadOrInFocusIsLeftAlone)
{
    // With no good read there is no known word to change one bit in, and a write would overwrite
    // the other bits with guesses. The box therefore stays partly checked and its click sends
    // nothing.
    silence("VIRTUALINPUTS");
    showTab(kInputs);
    auto* pause = box("chbVirtualPause");
    EXPECT_EQ(pause->checkState(), Qt::PartiallyChecked);
    click(pause);
    EXPECT_TRUE(writesTo("VIRTUALINPUTS").isEmpty());

    // The user tabs onto a box and the instrument changes its bit.
    set("DOUTPUTS", 0);
    showTab(kOutputs);
    auto* out2 = box("chbDo2");
    // While the box has the focus, polling must not change it under the user's hand, even though
    // bit 1 is now set in the instrument.
    focus(out2);
    set("DOUTPUTS", 2);
    tick();
    EXPECT_EQ(out2->checkState(), Qt::Unchecked);
    // Neither the focus nor the changed bit may lead to a write.
    EXPECT_TRUE(writesTo("DOUTPUTS").isEmpty());
    // Moving the focus away releases the box, and the next tick shows the bit.
    focus(form->pcMain);
    tick();
    EXPECT_EQ(out2->checkState(), Qt::Checked);
}

// The controls of each comparator and discrete output carry their unit's
// number as their Tag and write their unit's own register.
TEST_F(MetersTarkel64Page, EachUnitsControlsWriteTheirOwnRegisters)
{
    // The action is stored as a function so that it runs inside the loop, after the tab is shown
    // and the earlier requests are cleared.
    struct Case {
        int tab;
        const char* name;
        int tag;
        const char* key;
        std::function<void()> act;
    };
    // clang-format off
    const Case cases[] = {
        {kComparators, "edCompHH3", 3, "COMPHH3", [this] { enter("edCompHH3", QStringLiteral("12,5")); }},
        {kComparators, "edCompOffDelay2", 2, "COMPOFFDELAY2", [this] { enter("edCompOffDelay2", QStringLiteral("5")); }},
        {kComparators, "cbCompFunc2", 2, "COMPFUNC2",
         [this] { choose(combo("cbCompFunc2"), QStringLiteral("2: Прямая с заданием центра и ширины гистерезиса")); }},
        {kComparators, "chbDelayedAlarm4", 4, "DELAYEDALARM4", [this] { click(box("chbDelayedAlarm4")); }},
        {kOutputParams, "cbDOutErrState1", 1, "DOUTERRSTATE1", [this] { choose(combo("cbDOutErrState1"), QStringLiteral("Отключен")); }},
    };
    // clang-format on
    for (const Case& c : cases) {
        showTab(c.tab);
        // Empties the instrument's log, so that writtenKeys() holds only what this control causes.
        device->received.clear();
        auto* w = form->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        // The number in the control's name, its Tag and the register's suffix must agree; a wrong
        // Tag would send the entry to another unit.
        EXPECT_EQ(w->property("Tag").toInt(), c.tag) << c.name;
        c.act();
        QStringList written = writtenKeys();
        // The check is about which registers were written, not how often.
        written.removeDuplicates();
        EXPECT_EQ(written, QStringList{QString::fromLatin1(c.key)}) << c.name;
        // A finished entry gives up the focus; a control that kept it could be passed over by the
        // polling.
        EXPECT_FALSE(w->hasFocus()) << c.name;
    }
}

TEST_F(MetersTarkel64Page, RestartAndLoggerResets)
{
    set("VIRTUALINPUTS", 0b1011);
    showTab(kInterface);
    QTest::mouseClick(control<QPushButton>("bbResetDevice"), Qt::LeftButton);
    // The restart writes 16384, bit 14 alone. The bits set before are not carried along, which
    // would have given 16384 + 11 = 16395.
    EXPECT_EQ(writesTo("VIRTUALINPUTS"), QStringList{QStringLiteral("16384")});
    showTab(kInputs);
    // The start bit was set before the restart, so a clear box shows that the page took up the new
    // value.
    EXPECT_EQ(box("chbVirtualStart")->checkState(), Qt::Unchecked);

    set("LOGGERMAX", 250.5);
    showTab(kAlarm);
    EXPECT_EQ(textOf("edLoggerMax"), QStringLiteral("250,500"));
    QTest::mouseClick(control<QPushButton>("bbLoggerMaxReset"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("bbLoggerMinReset"), Qt::LeftButton);
    // Lists the writes of the whole test in order, so the restart comes first and no button wrote
    // anything extra.
    EXPECT_EQ(writtenKeys(),
              (QStringList{QStringLiteral("VIRTUALINPUTS"), QStringLiteral("LOGGERMAX"), QStringLiteral("LOGGERMIN")}));
    // The maximum restarts from a low value and the minimum from a high one.
    EXPECT_EQ(get("LOGGERMAX"), -999.0);
    EXPECT_EQ(get("LOGGERMIN"), 9999.0);
    // The entry is compared after a tick, when polling has read the new value back.
    tick();
    EXPECT_EQ(textOf("edLoggerMax"), QStringLiteral("-999,000"));
}

TEST_F(MetersTarkel64Page, ProtectedModeEnablesCalibrationWithinOneTick)
{
    main->ProtectedMode = false;
    showTab(kInputs);
    auto* calibrate = control<QPushButton>("bbCalibrate");
    EXPECT_FALSE(calibrate->isEnabled());
    EXPECT_TRUE(control<QPushButton>("bbCheck")->isEnabled());
    main->ProtectedMode = true;
    // The page is not reopened; one tick must be enough for it to notice the changed mode.
    tick();
    EXPECT_TRUE(calibrate->isEnabled());
    // Protected mode affects the button only: no tab may be hidden or disabled by it.
    for (int t = 0; t < form->pcMain->count(); ++t)
        EXPECT_TRUE(form->pcMain->isTabEnabled(t) && form->pcMain->isTabVisible(t)) << t;
}

TEST_F(MetersTarkel64Page, TheButtonsOpenTheModelsDialogsWithThePollingStopped)
{
    showTab(kInputs);
    // An empty caption means that the dialog's title is not checked.
    const std::pair<const char*, QString> buttons[] = {
        {"bbCalibrate", QStringLiteral("Метрологическая настройка Tarkel-64")},
        {"bbCheck", QString()},
    };
    for (const auto& entry : buttons) {
        // Plain variables are used because a lambda cannot capture structured bindings before
        // C++20.
        const char* button = entry.first;
        const QString& caption = entry.second;
        QDialog* dialog = nullptr;
        // Starts as true, so the test also fails if the dialog never opens and the function below
        // never runs.
        bool polling = true;
        workIn<QDialog>(button, dialog, [&] {
            polling = form->MainTimer->isActive();
            if (!caption.isEmpty()) {
                EXPECT_EQ(dialog->windowTitle(), caption);
            }
        });
        EXPECT_FALSE(polling) << button;
        // Polling must resume once the dialog has closed, or the page would stop updating.
        EXPECT_TRUE(form->MainTimer->isActive()) << button;
    }
}

TEST_F(MetersTarkel64Page, TheHelpHandlerGoesWithThePage)
{
    // Exactly one handler is installed while the page is open, and the request below must name
    // this page as its owner.
    EXPECT_EQ(InstalledAppHelpHooks(), 1);
    RequestAppHelp(HelpCommand::ContextPopup, 239);
    ASSERT_EQ(test::help().owners.size(), 1);
    EXPECT_EQ(test::help().owners[0], form);
    // The page has its own help context, and a tab may carry another in a property: 204 for the
    // page, 207 for the input parameters.
    EXPECT_EQ(form->HelpContext(), 204);
    EXPECT_EQ(form->pcMain->widget(kInputParams)->property("HelpContext").toInt(), 207);
    // Selecting the root closes the page. Its handler must go with it, or a later help request
    // would reach a destroyed form. The form is not used after this line.
    select(root());
    EXPECT_EQ(InstalledAppHelpHooks(), 0);
}

// Tab walks a scrolling tab to its last row and brings each control into view.
TEST_F(MetersTarkel64Page, TabReachesTheLastRowOfAScrollingTab)
{
    showTab(kComparators);
    focus(combo("cbCompFunc1"));
    auto* last = control<TEdit>("edCompOffDelay4");
    // The limit ends the loop if the focus gets stuck or goes round without reaching the last
    // entry; the check after it then reports the failure.
    for (int i = 0; i < 40 && QApplication::focusWidget() != last; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), last);
    // Lets pending layout and scroll events finish before the position is measured.
    QCoreApplication::processEvents();
    auto* area = form->pcMain->widget(kComparators)->findChild<QAbstractScrollArea*>();
    ASSERT_NE(area, nullptr);
    // The entry's rectangle is taken in the viewport's coordinates, so it already includes the
    // scrolling, and contains() asks for the whole control to be visible.
    const QRect shown(last->mapTo(area->viewport(), QPoint(0, 0)), last->size());
    EXPECT_TRUE(area->viewport()->rect().contains(shown));
}

// Input made while the page polls acts as the user meant it: a key typed
// into an entry is kept, and what's-this mode takes its click.
TEST_F(MetersTarkel64Page, InputMadeWhileThePagePollsActs)
{
    // Posts one input event from inside the page's polling, at the first moment the simulated
    // clock sleeps. The event is stamped 1 ms before the current time, as if made while the page
    // was busy.
    const auto duringNextTick = [this](std::function<void(quint64 madeAt)> post) {
        // The callback stays installed after this helper returns, so it holds its own copy of
        // post. The done flag turns false to true at the first sleep, which keeps later sleeps
        // from posting the event again.
        test::clock().onSleep = [post, done = false](qint64) mutable {
            if (!std::exchange(done, true))
                post(input::screenTime(test::clock().nowMs() - 1));
        };
        tick();
        // Delivers any event the tick itself left in the queue.
        QCoreApplication::processEvents();
    };
    auto* edit = control<TEdit>("edAddress");
    input::postMove(edit, input::screenTime(test::clock().nowMs()));
    focus(edit);
    // With the old address selected, the typed 7 replaces it instead of being added to it.
    edit->selectAll();
    duringNextTick([edit](quint64 madeAt) { input::postKey(edit, Qt::Key_7, QStringLiteral("7"), madeAt); });
    EXPECT_EQ(edit->text(), QStringLiteral("7"));

    // Gives up the typed 7, so the second half starts without an unfinished entry.
    escape("edAddress");
    control<QPushButton>("btWhatsThis")->click();
    duringNextTick([edit](quint64 madeAt) { input::postClick(edit, madeAt); });
    // The click is taken as a help request for the address entry, whose context is 13, and only
    // once.
    EXPECT_EQ(test::help().contexts, QList<int>{13});
}
