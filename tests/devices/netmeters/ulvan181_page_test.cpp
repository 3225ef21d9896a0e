// The single-phase meters' settings page against the simulated meters: the
// variant's tabs and panels, what each tab reads and shows, and what the
// user's entries, lists, boxes and buttons write.

#include "app/PageFixture.h"

#include "core/features/DialogPick.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/netmeters/Ulvan181Unit.h"
#include "devices/netmeters/prUlvan18X.h"
#include "sim/SimNetMeters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QStackedWidget>

// Kept in the global namespace, where gtest's lookup by argument type finds them, and inline,
// because the configuration test defines the same two functions and both files may end up in one
// program.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

class NetMetersUlvan181Page : public PageTest {
protected:
    // Protected mode is on by default here, since the service tab and the calibration button are
    // withheld without it.
    void openMeter(int code = TprUlvan18X::kUlvan181Alarm, bool protectedMode = true)
    {
        open(code, TprUlvan18X::Registers(), protectedMode);
    }
    // Names come in the order of the tab indexes, hidden tabs skipped, so a comparison checks the
    // order as well as the set.
    QStringList visibleTabs() const
    {
        QStringList names;
        for (int i = 0; i < form->pcMain->count(); ++i)
            if (form->pcMain->isTabVisible(i))
                names << form->pcMain->widget(i)->objectName();
        return names;
    }
    // The node left and selected again: a new page shows.
    void showAgain()
    {
        select(port(0));
        select(port(0)->child(0));
        // Selecting the node again makes a new page, so the old form pointer must be replaced. A
        // control pointer fetched before this call belongs to the old page and must be fetched
        // again too.
        form = qobject_cast<TDevicePage*>(page());
        ASSERT_NE(form, nullptr);
    }
    // Not hidden, nor the row or panel it stands in, whether its tab is the one shown or not.
    bool shown(const char* name) const
    {
        // isVisible() would be false for everything on a tab that is not current, so the explicit
        // isHidden() flag is checked on the control and each parent up to the tab control. A
        // stacked widget hides its own pages that are not current; that kind of hiding is passed
        // over.
        for (const QWidget* w = control<QWidget>(name); w && w != form->pcMain; w = w->parentWidget())
            if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
                return false;
        return true;
    }
    TLightCheck::TCheckBoxState lamp(const char* name) const { return control<TLightCheck>(name)->State(); }
    QString caption(const char* label) const { return control<QLabel>(label)->text(); }
    // Every request since the mark, reads only.
    QStringList readsSince(int mark) const
    {
        // A read is listed as its key with a question mark and a write as key=value: "SECS?" gives
        // SECS, and "SECS=9" is left out.
        QStringList reads;
        for (const QString& r : requests(mark))
            if (r.endsWith(u'?'))
                reads << r.chopped(1);
        return reads;
    }
    void clickBox(const char* name)
    {
        // click() toggles the box and emits clicked as a user's press does; setChecked() would
        // change the state without that signal.
        auto* box = control<QCheckBox>(name);
        focus(box);
        box->click();
    }
    void choose(const char* list, int index)
    {
        // setCurrentIndex() does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is emitted by hand after the index is set.
        auto* box = control<QComboBox>(list);
        focus(box);
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
};

TEST_F(NetMetersUlvan181Page, EachVariantShowsItsTabsAndPanels)
{
    // Listed by tab index, not by the number in the name: TabSheet8 stands at index 5, ahead of
    // TabSheet6 and TabSheet7.
    const QString all[] = {QStringLiteral("TabSheet1"), QStringLiteral("TabSheet2"), QStringLiteral("TabSheet3"),
                           QStringLiteral("TabSheet4"), QStringLiteral("TabSheet5"), QStringLiteral("TabSheet8"),
                           QStringLiteral("TabSheet6"), QStringLiteral("TabSheet7")};
    // Drops the named tabs and keeps the others in order, so the result can be compared directly
    // with visibleTabs().
    const auto without = [&all](std::initializer_list<const char*> hidden) {
        QStringList tabs;
        for (const QString& t : all)
            if (std::none_of(hidden.begin(), hidden.end(), [&t](const char* h) { return t == QLatin1String(h); }))
                tabs << t;
        return tabs;
    };
    // 173 has both outputs, 174 lacks the discrete one, 179 the current one. 180 has neither and
    // so also loses TabSheet3, the tab with the outputs' state. The initialisation lamp appears
    // exactly where the current output's panel is absent.
    const struct {
        int code;
        QStringList tabs;
        bool currentPanel;
        bool discretePanel;
        bool init;
    } cases[] = {
        {173, without({}), true, true, false},
        {174, without({"TabSheet8"}), true, false, false},
        {179, without({"TabSheet5"}), false, true, true},
        {180, without({"TabSheet3", "TabSheet5", "TabSheet8"}), false, false, true},
    };
    // One meter serves all four cases. Only its type code changes, and the page follows it because
    // showAgain() builds a new page that reads the code again.
    openMeter();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        set("KELVOID", c.code);
        showAgain();
        EXPECT_EQ(form->CaptionLabel(), form->Node().Caption() + QStringLiteral(" /адрес: 1"));
        EXPECT_EQ(visibleTabs(), c.tabs);
        EXPECT_EQ(shown("edAOut"), c.currentPanel);
        EXPECT_EQ(shown("lcOutBreaks"), c.currentPanel);
        EXPECT_EQ(shown("lcDOut"), c.discretePanel);
        EXPECT_EQ(shown("lcInitStatus"), c.init);
        // The tabs keep their indexes: "Общие" is read by its own plan.
        const int mark = int(bus.traffic.size());
        showTab(TUlvan181Form::tabCommon);
        // value(0) gives an empty string when there were no reads, so the comparison fails instead
        // of the test reading past the list.
        EXPECT_EQ(readsSince(mark).value(0), QStringLiteral("SECS"));
    }
}

TEST_F(NetMetersUlvan181Page, AMeterThatCannotTellIsTakenForTheVariantWithNeither)
{
    // The type code's reply lost once: the read is made again, and the
    // meter keeps its output and its alarm.
    openMeter(173);
    device->faults.loseReplies = 1;
    showAgain();
    EXPECT_TRUE(form->pcMain->isTabVisible(TUlvan181Form::tabAOut));
    EXPECT_TRUE(form->pcMain->isTabVisible(TUlvan181Form::tabDOut));
    EXPECT_FALSE(shown("lcInitStatus"));

    // A silent meter: the fewest tabs, and every value "Н/Д".
    device->faults.loseReplies = 1000;
    // A thousand lost replies outlast the retries, so the type code stays unknown. The page then
    // hides the three tabs a meter without either output lacks, rather than offer settings the
    // meter may not have.
    showAgain();
    EXPECT_FALSE(form->pcMain->isTabVisible(TUlvan181Form::tabOutputs));
    EXPECT_FALSE(form->pcMain->isTabVisible(TUlvan181Form::tabAOut));
    EXPECT_FALSE(form->pcMain->isTabVisible(TUlvan181Form::tabDOut));
    showTab(TUlvan181Form::tabMeasured);
    EXPECT_EQ(textOf("edURMS"), QStringLiteral("Н/Д"));
    EXPECT_EQ(control<QComboBox>("cbIRangeInd")->currentIndex(), -1);
    // With the energy unit unread the caption names no unit, rather than a default one.
    EXPECT_EQ(caption("lbEnergyActive"), QStringLiteral("Активная энергия:"));

    // The next show asks again.
    device->faults.loseReplies = 0;
    // The answer of the silent meter must not be remembered: with the line back, a new page finds
    // the current output again.
    showAgain();
    EXPECT_TRUE(form->pcMain->isTabVisible(TUlvan181Form::tabAOut));
}

// The read that picks the calibration or the check is retried as a
// parameter read is: a reply lost once still opens the dialogs of the
// meter with its current output; a meter that never answers gets a box
// saying why and no dialog, never those of the meter without the output.
TEST_F(NetMetersUlvan181Page, ALostPickReplyNeverOpensTheDialogsOfTheMeterWithoutTheOutput)
{
    openMeter(173);
    const struct {
        const char* button;
        const char* dialog;
    } buttons[] = {{"bbCalibrate", "TUlvan181CalibrateForm"}, {"bbCheck", nullptr}};
    for (const auto& b : buttons) {
        // With three attempts, two lost replies are the last case that still gets an answer on the
        // final try; a thousand stand for a meter that never answers.
        for (const int lost : {1, 2, 1000}) {
            SCOPED_TRACE(testing::Message() << b.button << " lost " << lost);
            test::messages().shown.clear();
            QStringList opened;
            // The script stands in for the user at each modal dialog: it notes the object name and
            // returns 0, so the click comes back and the test goes on.
            test::modal().script = [&opened](QDialog* d) {
                opened << d->objectName();
                return 0;
            };
            device->faults.loseReplies = lost;
            control<QPushButton>(b.button)->click();
            // The script holds a reference to opened, which ends with this pass of the loop, so it
            // must be removed before then.
            test::modal().script = {};
            device->faults.loseReplies = 0;
            if (lost < kParamAttempts) {
                // A check dialog bears no class name: one dialog opened.
                if (b.dialog) {
                    EXPECT_EQ(opened, QStringList{QString::fromLatin1(b.dialog)});
                }
                EXPECT_EQ(opened.size(), 1);
                EXPECT_TRUE(test::messages().shown.isEmpty());
                continue;
            }
            EXPECT_TRUE(opened.isEmpty()) << opened.join(u' ').toStdString();
            ASSERT_EQ(test::messages().shown.size(), 1);
            // The box names KELVOID, the key whose read failed, and its text comes from the
            // function the page uses for this case.
            EXPECT_EQ(test::messages().shown[0].text, page::UnknownVariant(QStringLiteral("KELVOID")));
        }
    }
}

TEST_F(NetMetersUlvan181Page, ProtectedModeShowsTheServiceTabAtTheNextTick)
{
    // Opened without protected mode: the service tab and the calibration are withheld, while the
    // check stays available.
    openMeter(180, false);
    EXPECT_FALSE(form->pcMain->isTabVisible(TUlvan181Form::tabService));
    EXPECT_FALSE(control<QPushButton>("bbCalibrate")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("bbCheck")->isEnabled());
    // Only the flag on the main form changes and no new page is made, so the open page has to pick
    // it up on its refresh.
    main->ProtectedMode = true;
    tick();
    EXPECT_TRUE(form->pcMain->isTabVisible(TUlvan181Form::tabService));
    EXPECT_TRUE(control<QPushButton>("bbCalibrate")->isEnabled());
}

TEST_F(NetMetersUlvan181Page, EachTabReadsItsRegistersInOrder)
{
    openMeter();
    // Each list is compared whole, order and repeats included. Some orders matter: DOUTFUNC comes
    // before DOUTDELAY because the function decides the delay's unit. DEVICEFUNC is read on tabs 3
    // and 4 since each has a box for one of its bits.
    const struct {
        int tab;
        QStringList reads;
    } cases[] = {
        {0, {"DEVICEADDRESS", "DEVICEBAUDRATE", "MODBUSFORMAT"}},
        {1,
         {"INPUTDIAG",
          "DEVICEDIAG",
          "FREQ",
          "URMS",
          "URMSAVERAGE",
          "URMSMIN",
          "URMSMAX",
          "IRMS",
          "IRMSAVERAGE",
          "IRMSMIN",
          "IRMSMAX",
          "FULLPOWER",
          "FULLPOWERAVERAGE",
          "FULLPOWERMIN",
          "FULLPOWERMAX",
          "ACTIVEPOWER",
          "ACTIVEPOWERAVERAGE",
          "ACTIVEPOWERMIN",
          "ACTIVEPOWERMAX",
          "REACTIVEPOWER",
          "REACTIVEPOWERAVERAGE",
          "REACTIVEPOWERMIN",
          "REACTIVEPOWERMAX",
          "COSPHI",
          "COSPHIAVERAGE",
          "PHI",
          "PHIAVERAGE",
          "ENERGYACTIVE",
          "ENERGYREACTIVE",
          "ENERGYACTIVEKWTCH",
          "ENERGYUNITSACTIVE",
          "ENERGYUNITSREACTIVE",
          "URANGE",
          "IRANGE"}},
        {2, {"AOUTVALUE", "DEVICEDIAG"}},
        {3,
         {"URANGE", "IRANGE", "ULOWRANGE", "UHIGHRANGE", "ILOWRANGE", "IHIGHRANGE", "UCOEFF", "ICOEFF", "PHASECORR",
          "MEANTIME", "ENERGYMEASURETIME", "ENERGYUNITSACTIVE", "ENERGYUNITSREACTIVE", "DEVICEFUNC"}},
        {4,
         {"AOUTFUNC", "AOUTSOURCE", "AOUTLOW", "AOUTHIGH", "HOSTAOUTVALUE", "DEVICEFUNC", "OUTPARAMS",
          "AOUTALARMMASK"}},
        {5,
         {"DOUTFUNC", "DOUTSOURCE", "DOUTSS", "DOUTS", "DOUTHYST", "DOUTDELAY", "DOUTPWM", "OUTPARAMS", "HOSTDOUTPWM",
          "HOSTDOUTVALUE", "DOUTALARMMASK"}},
        {6,
         {"SECS", "MINS", "HOURS", "SERIALNUM", "FIRMWARE", "OPERATINGTIME", "DAYS", "NETTIMEOUT", "NETWDTSTATUS",
          "RESTARTSTATUS", "DEVICEDIAG", "STARTDELAY", "INDALARMMASK", "SYSREQ"}},
        {7,
         {"DAC4MASAMPLE", "DAC20MASAMPLE", "OFFSETU", "OFFSETI", "UGAIN", "IGAIN", "PHASECODE", "INPUTCHANNELSELECT",
          "URMSVALUE", "IRMSVALUE"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        // The tab is switched before the mark is taken, so only the requests of the tick are
        // compared, not what the switch itself may ask.
        form->pcMain->setCurrentIndex(c.tab);
        const int mark = int(bus.traffic.size());
        tick();
        EXPECT_EQ(readsSince(mark), c.reads);
    }
    // The clock stops at its first failure.
    form->pcMain->setCurrentIndex(TUlvan181Form::tabCommon);
    // With MINS gone the clock can't be put together, so HOURS is not asked and the plan goes on
    // with SERIALNUM. MINS appears once: a refresh does not repeat a failed read.
    device->holding.erase(row("MINS").modbusRegister);
    const int mark = int(bus.traffic.size());
    tick();
    EXPECT_EQ(readsSince(mark).mid(0, 3),
              (QStringList{QStringLiteral("SECS"), QStringLiteral("MINS"), QStringLiteral("SERIALNUM")}));
    EXPECT_EQ(textOf("edTime"), QStringLiteral("Н/Д"));
}

TEST_F(NetMetersUlvan181Page, ValuesShowByTheirRules)
{
    openMeter();
    showTab(TUlvan181Form::tabMeasured);
    EXPECT_EQ(textOf("edURMS"), QStringLiteral("230,1"));
    EXPECT_EQ(textOf("edIRMS"), QStringLiteral("2,004"));
    EXPECT_EQ(textOf("edPhi"), QStringLiteral("26"));
    EXPECT_EQ(textOf("edEnergyActive"), QStringLiteral("1234"));
    // The unit in the caption comes from ENERGYUNITSACTIVE, read after the energies. Below, 1
    // turns it into kJ, and 7, which stands for no known unit, leaves the reactive caption bare.
    EXPECT_EQ(caption("lbEnergyActive"), QStringLiteral("Активная энергия, кВт*ч:"));
    set("ENERGYUNITSACTIVE", 1);
    set("ENERGYUNITSREACTIVE", 7);
    device->holding.erase(row("IRANGE").modbusRegister);
    tick();
    EXPECT_EQ(caption("lbEnergyActive"), QStringLiteral("Активная энергия, кДж:"));
    EXPECT_EQ(caption("lbEnergyReactive"), QStringLiteral("Реактивная энергия:"));
    // An unread range empties its own list only; the voltage range next to it keeps its value.
    EXPECT_EQ(control<QComboBox>("cbIRangeInd")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>("cbURangeInd")->currentIndex(), 1);

    showTab(TUlvan181Form::tabInputs);
    set("MEANTIME", 25);
    tick();
    // One count is 0,08, so 25 counts show as 2,00.
    EXPECT_EQ(textOf("edMeanTime"), QStringLiteral("2,00"));

    // The delay's unit follows the function read just before it.
    form->pcMain->setCurrentIndex(TUlvan181Form::tabDOut);
    // The same raw 150 is read three ways: in hundredths for function 2 (1,50), in tenths for 11
    // (15,0), and as it stands for 4, whose caption has no unit.
    const struct {
        int function;
        const char* delay;
        const char* label;
    } delays[] = {
        {2, "1,50", "Задержка автовозврата, с"}, {11, "15,0", "Задержка срабатывания, с"}, {4, "150", "Задержка"}};
    set("DOUTDELAY", 150);
    for (const auto& d : delays) {
        SCOPED_TRACE(d.function);
        set("DOUTFUNC", d.function);
        tick();
        EXPECT_EQ(textOf("edDOutDelay"), QString::fromLatin1(d.delay));
        EXPECT_EQ(caption("lbDOutDelay"), QString::fromUtf8(d.label));
    }
    // A failed read of the function keeps the delay's caption, the value shows raw.
    set("DOUTFUNC", 2);
    tick();
    // Only the function is lost; DOUTDELAY still answers. The value therefore shows as the plain
    // number and not as "Н/Д", while the function's own list goes empty.
    device->holding.erase(row("DOUTFUNC").modbusRegister);
    tick();
    EXPECT_EQ(caption("lbDOutDelay"), QStringLiteral("Задержка автовозврата, с"));
    EXPECT_EQ(textOf("edDOutDelay"), QStringLiteral("150"));
    EXPECT_EQ(control<QComboBox>("cbDOutFunc")->currentIndex(), -1);

    showTab(TUlvan181Form::tabCommon);
    // Three registers make one text, each part padded to two digits: 13, 5 and 9 give 13:05:09.
    EXPECT_EQ(textOf("edTime"), QStringLiteral("13:05:09"));
    // The timeout is kept in tenths, so 50 counts show as 5,0. The next field is hexadecimal: 1A2B
    // is 6699.
    EXPECT_EQ(textOf("edWD"), QStringLiteral("5,0"));
    EXPECT_EQ(textOf("edSysReq"), QStringLiteral("1A2B"));
    // 1048576 is bit 20 alone and reads as no error. 34 is hexadecimal 22. The third word is 34
    // with bit 31 added and shows the same code, so that bit does not enter the text. The words
    // are doubles because the last one is beyond a signed 32-bit int.
    const struct {
        double word;
        const char* text;
        TLightCheck::TCheckBoxState init;
    } diags[] = {{1048576, "Нет ошибок", TLightCheck::cbChecked},
                 {34, "Код ошибки: 0022", TLightCheck::cbUnchecked},
                 {2147483682.0, "Код ошибки: 0022", TLightCheck::cbUnchecked}};
    for (const auto& d : diags) {
        SCOPED_TRACE(d.text);
        set("DEVICEDIAG", d.word);
        tick();
        EXPECT_EQ(textOf("edSelfDiag"), QString::fromUtf8(d.text));
        EXPECT_EQ(lamp("lcInitStatus"), d.init);
    }
    set("HOURS", 24);
    // All three clock registers answer here, but 24 is no hour, so the field says there is an
    // error rather than that there is no data.
    tick();
    EXPECT_EQ(textOf("edTime"), QStringLiteral("Ошибка"));

    showTab(TUlvan181Form::tabService);
    set("INPUTCHANNELSELECT", 2);
    tick();
    // The list knows no channel with code 2, so no entry is selected. Code 4 belongs to index 1:
    // the register holds a code, not the position in the list.
    EXPECT_EQ(control<QComboBox>("cbChannel")->currentIndex(), -1);
    set("INPUTCHANNELSELECT", 4);
    tick();
    EXPECT_EQ(control<QComboBox>("cbChannel")->currentIndex(), 1);
}

TEST_F(NetMetersUlvan181Page, AnEntryBeingTypedKeepsItsTextUntilAReadFails)
{
    openMeter();
    showTab(TUlvan181Form::tabInputs);
    auto* edit = control<TEdit>("edULowRange");
    focus(edit);
    edit->setText(QStringLiteral("12"));
    // The register answers, so the tick has a value to show; the focus is what protects the
    // half-typed text. A failed read overrides that protection, as the last check shows.
    tick();
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    device->holding.erase(row("ULOWRANGE").modbusRegister);
    tick();
    EXPECT_EQ(edit->text(), QStringLiteral("Н/Д"));
}

TEST_F(NetMetersUlvan181Page, EntriesWriteWhatTheyAcceptAndRefuseTheRest)
{
    openMeter();
    // Both sides of each limit are tried. An address runs from 1 to 247, so 0 and 248 are refused.
    // With a step of 0,08 the averaging time 0,4 becomes 5 and 8 becomes 100, while 0,05 is below
    // one step and refused. A timeout of 6553,5 gives 65535, the largest 16-bit word; 6553,6 would
    // need 65536. The duty 2,5 is sent in hundredths, as 250.
    const struct {
        int tab;
        const char* edit;
        const char* typed;
        const char* key;
        const char* written; // nullptr: refused, nothing sent
    } cases[] = {
        {0, "edAddress", "0", "DEVICEADDRESS", nullptr},   {0, "edAddress", "248", "DEVICEADDRESS", nullptr},
        {0, "edAddress", "abc", "DEVICEADDRESS", nullptr}, {4, "edAOutHost", "-2,5", "HOSTAOUTVALUE", "-2,5"},
        {4, "edAOutHost", "110", "HOSTAOUTVALUE", "110"},  {4, "edAOutHost", "110,5", "HOSTAOUTVALUE", nullptr},
        {3, "edMeanTime", "0,4", "MEANTIME", "5"},         {3, "edMeanTime", "8", "MEANTIME", "100"},
        {3, "edMeanTime", "0,05", "MEANTIME", nullptr},    {6, "edWD", "6553,5", "NETTIMEOUT", "65535"},
        {6, "edWD", "6553,6", "NETTIMEOUT", nullptr},      {5, "edDOutPWM", "2,5", "DOUTPWM", "250"},
        {6, "edStartDelay", "0", "STARTDELAY", nullptr},   {6, "edName", "Shelf 3", "SERIALNUM", "Shelf 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
        showTab(c.tab);
        // Cleared after the tab is shown, since showing it reads registers and a refused entry is
        // expected to leave this list empty.
        device->received.clear();
        test::beeper().beeps = 0;
        enter(c.edit, QString::fromUtf8(c.typed));
        if (c.written) {
            EXPECT_EQ(writesTo(c.key), QStringList{QString::fromUtf8(c.written)});
            // An accepted entry gives up the focus, which lets the next refresh show what the
            // meter holds. A refused one keeps it, so the text stays there to be corrected.
            EXPECT_FALSE(control<TEdit>(c.edit)->hasFocus());
        } else {
            EXPECT_TRUE(device->received.isEmpty());
            EXPECT_EQ(test::beeper().beeps, 1);
            EXPECT_TRUE(control<TEdit>(c.edit)->hasFocus());
        }
    }
}

TEST_F(NetMetersUlvan181Page, TheDelayIsWrittenInTheUnitOfTheFunctionLastRead)
{
    openMeter();
    showTab(TUlvan181Form::tabDOut);
    // 12,5 is sent as 1250 in hundredths for function 2 and as 125 in tenths for 11. Function 4
    // gives the delay no unit, so there is no number to send.
    const struct {
        int function; // 0: its read failed
        const char* written;
    } cases[] = {{2, "1250"}, {11, "125"}, {4, nullptr}, {0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        if (c.function)
            set("DOUTFUNC", c.function);
        else
            device->holding.erase(row("DOUTFUNC").modbusRegister);
        // The tick makes the page read the function, or fail to. The entry is scaled by what that
        // read left, not by a new read at the moment of entry.
        tick();
        device->received.clear();
        test::beeper().beeps = 0;
        enter("edDOutDelay", QStringLiteral("12,5"));
        EXPECT_EQ(writesTo("DOUTDELAY"), c.written ? QStringList{QString::fromLatin1(c.written)} : QStringList{});
        // An unknown function refuses the entry; a function without a unit lets it go.
        EXPECT_EQ(test::beeper().beeps, c.function ? 0 : 1);
        EXPECT_EQ(control<TEdit>("edDOutDelay")->hasFocus(), c.function == 0);
    }
}

TEST_F(NetMetersUlvan181Page, TheAddressMovesThePageAndTheTimeGoesInThreeFields)
{
    openMeter();
    showTab(TUlvan181Form::tabInterface);
    // The write goes out to the old address, 1. From then on the page must ask at 12, or its next
    // refresh would get no answer.
    enter("edAddress", QStringLiteral("12"));
    EXPECT_EQ(device->address, 12);
    EXPECT_TRUE(form->CaptionLabel().endsWith(QStringLiteral(" -  (адрес: 12)")));
    const int mark = int(bus.traffic.size());
    tick();
    // The first byte of a Modbus RTU frame is the address, so the first request after the mark
    // shows where the page now sends.
    EXPECT_EQ(quint8(bus.traffic.at(mark).at(0)), 12);
    EXPECT_EQ(textOf("edAddress"), QStringLiteral("12"));

    showTab(TUlvan181Form::tabCommon);
    const int before = int(bus.traffic.size());
    enter("edTime", QStringLiteral("13:05:09"));
    // The fields go as plain numbers, seconds first, and 09 becomes 9. The whole list of requests
    // is compared, so an extra read or write between them would fail the test.
    EXPECT_EQ(requests(before),
              (QStringList{QStringLiteral("SECS=9"), QStringLiteral("MINS=5"), QStringLiteral("HOURS=13")}));
}

// Enable 64, 250 ms, command 29: after the phase correction, after a click
// on either function bit, never after a refresh.
TEST_F(NetMetersUlvan181Page, APhaseOrFunctionChangeIsTakenOver)
{
    openMeter();
    showTab(TUlvan181Form::tabInputs);
    set("DEVICEFUNC", 0);
    tick();
    // Opening the page and refreshing it must not start a take-over; the counts further down build
    // on this zero.
    EXPECT_EQ(sim::netMeterTakeOvers(*device), 0);
    EXPECT_EQ(control<QCheckBox>("chbTrans")->checkState(), Qt::Unchecked);

    int mark = int(bus.traffic.size());
    const qint64 start = test::clock().nowMs();
    // -5 travels as its sixteen-bit word.
    enter("edPhaseCorr", QStringLiteral("-5"));
    // As a sixteen-bit word -5 is 65536 - 5 = 65531. The order matters: the value first, then the
    // enable, then the command that takes it over.
    EXPECT_EQ(requests(mark), (QStringList{QStringLiteral("PHASECORR=65531"), QStringLiteral("CALIBRATIONENABLE=64"),
                                           QStringLiteral("CALIBRATIONCOMMAND=29")}));
    // Three writes of 200 ms each and the pause between the last two.
    EXPECT_GE(test::clock().nowMs() - start, 3 * 200 + 250);
    EXPECT_EQ(sim::netMeterTakeOvers(*device), 1);

    mark = int(bus.traffic.size());
    clickBox("chbTrans");
    // The box adds its bit to the word last read: 0 becomes 16.
    EXPECT_EQ(requests(mark), (QStringList{QStringLiteral("DEVICEFUNC=16"), QStringLiteral("CALIBRATIONENABLE=64"),
                                           QStringLiteral("CALIBRATIONCOMMAND=29")}));
    EXPECT_EQ(sim::netMeterTakeOvers(*device), 2);

    // The meter changes the bit itself: the refresh ticks the box, nothing is written.
    set("DEVICEFUNC", 0);
    // This tick shows the cleared bit first, so that the next one has a real change from 0 to 16
    // to put into the box.
    tick();
    set("DEVICEFUNC", 16);
    device->received.clear();
    tick();
    EXPECT_EQ(control<QCheckBox>("chbTrans")->checkState(), Qt::Checked);
    EXPECT_TRUE(writtenKeys().isEmpty());

    showTab(TUlvan181Form::tabAOut);
    mark = int(bus.traffic.size());
    clickBox("chbANetAlarm");
    // Bit 8 joins the 16 already set, giving 24, so a click on one tab keeps the bit that belongs
    // to the other. The count of 3 below also proves that the refreshes in between took nothing
    // over.
    EXPECT_EQ(requests(mark), (QStringList{QStringLiteral("DEVICEFUNC=24"), QStringLiteral("CALIBRATIONENABLE=64"),
                                           QStringLiteral("CALIBRATIONCOMMAND=29")}));
    EXPECT_EQ(sim::netMeterTakeOvers(*device), 3);
}

// A second click before the next tick starts from what the first wrote.
TEST_F(NetMetersUlvan181Page, TwoQuickClicksToggleBack)
{
    openMeter();
    showTab(TUlvan181Form::tabAOut);
    set("AOUTALARMMASK", 258);
    set("OUTPARAMS", 8);
    tick();
    // 258 is 256 + 2. The first click adds 512 and writes 770; the second takes 512 away again and
    // writes 258. There is no tick in between, so the page must work from its own last write.
    clickBox("chbPGA");
    clickBox("chbPGA");
    EXPECT_EQ(writesTo("AOUTALARMMASK"), (QStringList{QStringLiteral("770"), QStringLiteral("258")}));

    showTab(TUlvan181Form::tabDOut);
    // A list can drive a single bit as well: index 1 adds 2 to the 8 in OUTPARAMS, index 0 removes
    // it.
    choose("cbDHiAlarm", 1);
    choose("cbDHiAlarm", 0);
    EXPECT_EQ(writesTo("OUTPARAMS"), (QStringList{QStringLiteral("10"), QStringLiteral("8")}));
    // A bit box whose register was not read writes nothing.
    device->holding.erase(row("DOUTALARMMASK").modbusRegister);
    // The tick makes the page notice that the mask is unreadable. The box knows only its own bit,
    // so a write without the rest of the word would overwrite the other alarms' bits.
    tick();
    device->received.clear();
    clickBox("chbFreqD");
    EXPECT_TRUE(device->received.isEmpty());
}

// The resets beside the values, an icon and a button captioned "Сброс":
// over a live line a press says nothing; over a dead one its box names the
// reset by the button's hint, never as a mode it opened.
TEST_F(NetMetersUlvan181Page, AResetNotConfirmedIsNamedByItsButtonsHint)
{
    openMeter();
    showTab(TUlvan181Form::tabMeasured);
    const QString failed = QStringLiteral("Прибор не подтвердил запись:\r\n");
    // The expected box is made of the tab's title, the button's hint, the key and the value that
    // was sent.
    const struct {
        const char* button;
        QString box;
    } cases[] = {
        {"btUReset", failed + QStringLiteral("Измеренные значения: Сброс минимума-максимума (RESETMINMAX) = 1")},
        {"btEnergyReactiveReset", failed + QStringLiteral("Измеренные значения: Сброс энергии (RESETENERGY) = 17")},
    };
    for (const auto& c : cases)
        for (const bool dead : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.button << (dead ? ", dead line" : ", live line"));
            test::messages().shown.clear();
            device->faults.cut = dead;
            control<QPushButton>(c.button)->click();
            // The line is restored before the next case, which starts with a live one.
            device->faults.cut = false;
            EXPECT_EQ(test::shownTexts(), dead ? QStringList{c.box} : QStringList{});
        }
}

TEST_F(NetMetersUlvan181Page, ListsAndButtonsWriteTheirValues)
{
    openMeter();
    showTab(TUlvan181Form::tabMeasured);
    // The reads made by showing the tab are dropped. Later tabs need no such clearing, because
    // writesTo() picks out the writes of one key.
    device->received.clear();
    control<QPushButton>("btSReset")->click();
    control<QPushButton>("btEnergyReactiveReset")->click();
    control<QPushButton>("btUReset")->click();
    // Two buttons share one register and differ in the value they send. The values come in the
    // order of the clicks, 16 before 1.
    EXPECT_EQ(writesTo("RESETMINMAX"), (QStringList{QStringLiteral("16"), QStringLiteral("1")}));
    EXPECT_EQ(writesTo("RESETENERGY"), QStringList{QStringLiteral("17")});

    showTab(TUlvan181Form::tabDOut);
    choose("cbDOutFunc", 7);
    showTab(TUlvan181Form::tabInterface);
    choose("cbBaud", 4);
    showTab(TUlvan181Form::tabService);
    choose("cbChannel", 1);
    showTab(TUlvan181Form::tabCommon);
    control<QPushButton>("bbRestartStatusReset")->click();
    // The lists send the code behind the chosen entry and not its index: 7 gives 11, 4 gives 10
    // and 1 gives 4.
    EXPECT_EQ(writesTo("DOUTFUNC"), QStringList{QStringLiteral("11")});
    EXPECT_EQ(writesTo("DEVICEBAUDRATE"), QStringList{QStringLiteral("10")});
    EXPECT_EQ(writesTo("INPUTCHANNELSELECT"), QStringList{QStringLiteral("4")});
    EXPECT_EQ(writesTo("RESTARTSTATUS"), QStringList{QStringLiteral("0")});
}

// The page's captions as the meter's documentation writes them, the colon
// and the trailing blank included: each shows exactly so, and none of them
// without its colon. With the active energy counted in kW*h the two energy
// rows both read so, the fixed row and the one that follows the unit.
TEST_F(NetMetersUlvan181Page, CaptionsKeepTheirColonsAndBlanks)
{
    openMeter();
    QStringList texts;
    // findChildren() goes through every level, so captions on tabs that are not shown or are
    // hidden are gathered too. Buttons are added because check boxes carry captions of their own.
    for (const QLabel* label : form->findChildren<QLabel*>())
        texts << label->text();
    for (const QAbstractButton* button : form->findChildren<QAbstractButton*>())
        texts << button->text();
    // contains() compares whole strings, so a missing colon or trailing blank fails here. The next
    // loop checks the opposite, that no caption equals the text without its colon.
    for (const char* text :
         {"Ошибка установки границ преобразования:", "Обрыв токового выхода:", "Дискретный выход:",
          "Частота вне диапазона (45 ... 55) Гц:", "Нарушение предупредительных границ тока или напряжения: ",
          "Выход за предупредительные границы тока или напряжения: ",
          "Выход за аварийные границы тока или напряжения: ", "Нет связи по RS-485 за время \"Таймаута\":",
          "Используются измерительные трансформаторы тока и напряжения:"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    for (const char* bare :
         {"Ошибка установки границ преобразования", "Частота вне диапазона (45 ... 55) Гц", "Обрыв токового выхода"})
        EXPECT_FALSE(texts.contains(QString::fromUtf8(bare))) << bare;
    showTab(TUlvan181Form::tabMeasured);
    // The texts were gathered before this tab was shown, so this count speaks of the captions at
    // that moment. The row that follows the unit is asked afresh on the next line.
    EXPECT_GE(texts.count(QStringLiteral("Активная энергия, кВт*ч:")), 1);
    EXPECT_EQ(caption("lbEnergyActive"), QStringLiteral("Активная энергия, кВт*ч:"));
}
