// The three-phase meters' settings page against the simulated meters: the
// variant's tabs and panels, what each tab reads and in which order, how
// the values show, and what the user's entries, lists, boxes and buttons
// write.

#include "app/PageFixture.h"

#include "core/registers/ChosenValues.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/netmeters/Ulvan191Unit.h"
#include "devices/netmeters/prUlvan19X.h"
#include "sim/SimNetMeters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

// Being inline, the same printers can be defined in several test files of one program without a
// clash at link time.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// Gives a stem's three phase keys in the order A, B, C: "URMS" becomes URMSA, URMSB, URMSC. The
// order matters, as the lists built from it are compared with the order of the requests.
QStringList abc(const char* stem)
{
    const QString s = QString::fromLatin1(stem);
    return {s + u'A', s + u'B', s + u'C'};
}

QStringList keys(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* k : list)
        out << QString::fromLatin1(k);
    return out;
}

} // namespace

class NetMetersUlvan191Page : public PageTest {
protected:
    // Protected mode is on unless a test asks otherwise, so the service tab is there to be shown.
    // What was sent while opening stays in the traffic, so tests take a mark or clear what was
    // received before they look.
    void openMeter(int code = TprUlvan19X::kUlvan191Alarm, bool protectedMode = true)
    {
        open(code, TprUlvan19X::Registers(), protectedMode);
    }
    // Walks the tabs by index, hidden ones included, and collects object names instead of
    // captions, so the result follows the tab order and doesn't depend on the texts.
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
        // Moving to the port and back to its child replaces the page, so the form pointer has to
        // be fetched again. The old one must not be used after this.
        select(port(0));
        select(port(0)->child(0));
        form = qobject_cast<TDevicePage*>(page());
        ASSERT_NE(form, nullptr);
    }
    // Not hidden, nor the row it stands in, whether its tab is the one shown or not.
    bool shown(const char* name) const
    {
        // Climbs from the control to the tab widget and fails on the first hidden ancestor. A
        // stacked widget hides each page but the current one, so a hidden widget directly inside
        // one is let through: that is a tab not selected, not a control taken away by the variant.
        for (const QWidget* w = control<QWidget>(name); w && w != form->pcMain; w = w->parentWidget())
            if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
                return false;
        return true;
    }
    // A request's text ends in a question mark for a read and has the form KEY=value for a write.
    // Writes are left out and the mark is cut off, which leaves bare keys in the order sent.
    QStringList readsSince(int mark) const
    {
        QStringList reads;
        for (const QString& r : requests(mark))
            if (r.endsWith(u'?'))
                reads << r.chopped(1);
        return reads;
    }
    // Focus goes to the box first, as it would under a user's mouse, since a click made from code
    // doesn't move it.
    void clickBox(const char* name)
    {
        auto* box = control<QCheckBox>(name);
        focus(box);
        box->click();
    }
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the signal is sent by
    // hand. Without it the index would change and a handler of the user's choice would not run.
    void choose(const char* list, int index)
    {
        auto* box = control<QComboBox>(list);
        focus(box);
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    // What a control shows, whatever its kind: a list its item ("" for
    // none), a box or a lamp its state.
    QString shownBy(const char* name) const
    {
        // Looked up as a plain QObject so that one name can stand for a list, a box, a label or an
        // edit. The casts are tried in turn, and whatever is none of the first three goes to
        // textOf().
        QObject* c = form->findChild<QObject*>(QString::fromLatin1(name));
        if (auto* list = qobject_cast<QComboBox*>(c))
            return list->currentIndex() < 0 ? QString() : list->currentText();
        // A box has three states, and the third gets a word of its own so that it can't pass for a
        // clear one.
        if (auto* box = qobject_cast<QCheckBox*>(c))
            return box->checkState() == Qt::Checked     ? QStringLiteral("ticked")
                   : box->checkState() == Qt::Unchecked ? QStringLiteral("clear")
                                                        : QStringLiteral("grey");
        if (auto* label = qobject_cast<QLabel*>(c))
            return label->text();
        return textOf(name);
    }
};

TEST_F(NetMetersUlvan191Page, EachVariantShowsItsTabsAndPanels)
{
    // The names run in tab order from 1, while tab indexes run from 0: TabSheet7 is index 6, the
    // second analog output, and TabSheet8 and TabSheet9 are indexes 7 and 8, the two discrete
    // ones.
    QStringList all;
    for (int i = 1; i <= 11; ++i)
        all << QStringLiteral("TabSheet%1").arg(i);
    const auto without = [&all](const QStringList& hidden) {
        QStringList tabs = all;
        for (const QString& h : hidden)
            tabs.removeAll(h);
        return tabs;
    };
    // The four codes cover both choices: with or without discrete outputs, with or without the
    // second analog one. 175 has both, 178 neither. The two flags follow the same choice for the
    // controls that stand on other tabs or in the outputs' panels.
    const struct {
        int code;
        QStringList hidden;
        bool discrete;
        bool second;
    } cases[] = {
        {175, {}, true, true},
        {176, {QStringLiteral("TabSheet8"), QStringLiteral("TabSheet9")}, false, true},
        {177, {QStringLiteral("TabSheet7")}, true, false},
        {178, {QStringLiteral("TabSheet7"), QStringLiteral("TabSheet8"), QStringLiteral("TabSheet9")}, false, false},
    };
    openMeter();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        set("KELVOID", c.code);
        // The layout is checked on a new page, opened after the type code has changed.
        showAgain();
        EXPECT_EQ(form->CaptionLabel(), form->Node().Caption() + QStringLiteral(" /адрес: 1"));
        // The new page starts on the link's tab, whichever tab the page before it was left on.
        EXPECT_EQ(form->pcMain->currentIndex(), TUlvan191Form::tabInterface);
        EXPECT_EQ(visibleTabs(), without(c.hidden));
        EXPECT_EQ(shown("lcDOut1"), c.discrete);
        EXPECT_EQ(shown("lcDOut2"), c.discrete);
        EXPECT_EQ(shown("edAOut2"), c.second);
        EXPECT_EQ(shown("lcOutBreaks2"), c.second);
        EXPECT_TRUE(shown("edAOut1"));
        // The tabs keep their indexes: "Общие" is read by its own plan.
        const int mark = int(bus.traffic.size());
        showTab(TUlvan191Form::tabCommon);
        EXPECT_EQ(readsSince(mark).value(0), QStringLiteral("SECS"));
    }
    // A silent meter gets the layout of the variant with the fewest outputs.
    device->faults.loseReplies = 1000;
    showAgain();
    // The last case, 178, is the layout with neither the discrete outputs nor the second analog
    // one.
    EXPECT_EQ(visibleTabs(), without(cases[3].hidden));
    EXPECT_FALSE(shown("lcDOut1"));
    EXPECT_FALSE(shown("edAOut2"));
}

TEST_F(NetMetersUlvan191Page, ProtectedModeShowsTheServiceTabWithinOneTick)
{
    // Starts outside protected mode with the variant that hides the most tabs, so the service tab
    // comes and goes while others beside it stay hidden.
    openMeter(178, false);
    EXPECT_FALSE(form->pcMain->isTabVisible(TUlvan191Form::tabService));
    EXPECT_FALSE(control<QPushButton>("bbCalibrate")->isEnabled());
    // The check button doesn't depend on the mode, unlike the calibration button next to it.
    EXPECT_TRUE(control<QPushButton>("bbCheck")->isEnabled());
    main->ProtectedMode = true;
    // Changing the mode on the main window doesn't reach the page by itself in this test. The page
    // takes it over at its tick, so the checks come after one.
    tick();
    EXPECT_TRUE(form->pcMain->isTabVisible(TUlvan191Form::tabService));
    EXPECT_EQ(form->pcMain->tabText(TUlvan191Form::tabService), QStringLiteral("Служебные"));
    EXPECT_TRUE(control<QPushButton>("bbCalibrate")->isEnabled());
    main->ProtectedMode = false;
    tick();
    EXPECT_FALSE(form->pcMain->isTabVisible(TUlvan191Form::tabService));
    EXPECT_FALSE(control<QPushButton>("bbCalibrate")->isEnabled());
}

TEST_F(NetMetersUlvan191Page, EachTabReadsItsRegistersInOrder)
{
    openMeter();
    // The expected lists are spelled out in reading order. Where a sum or mean stands relative to
    // its phases differs between quantities: FULLPOWERMEAN follows its averages, REACTIVEPOWERMEAN
    // comes before them. Don't reorder them for tidiness, since the comparison is exact.
    QStringList measured1 = keys({"INPUTDIAG", "DEVICEDIAG", "FREQ"});
    measured1 << abc("URMS") << abc("IRMS") << abc("FULLPOWER") << QStringLiteral("FULLPOWERSUMM") << abc("ACTIVEPOWER")
              << QStringLiteral("ACTIVEPOWERSUMM") << abc("REACTIVEPOWER") << QStringLiteral("REACTIVEPOWERSUMM")
              << abc("COSPHI") << abc("PHI") << abc("ENERGYACTIVE") << QStringLiteral("ENERGYACTIVESUMM")
              << abc("ENERGYREACTIVE") << QStringLiteral("ENERGYREACTIVESUMM")
              << keys({"ENERGYACTIVEKWTCHSUMM", "ENERGYUNITSACTIVE", "ENERGYUNITSREACTIVE", "URMSAB", "URMSBC",
                       "URMSCA"});
    QStringList measured2 = abc("URMSAVERAGE");
    measured2 << keys({"UPHASEMEAN", "ULINEMEAN"}) << abc("URMSMIN") << abc("URMSMAX") << QStringLiteral("IPHASEMEAN")
              << abc("IRMSAVERAGE") << abc("IRMSMIN") << abc("IRMSMAX") << abc("FULLPOWERAVERAGE")
              << QStringLiteral("FULLPOWERMEAN") << abc("FULLPOWERMIN") << abc("FULLPOWERMAX")
              << abc("ACTIVEPOWERAVERAGE") << QStringLiteral("ACTIVEPOWERMEAN") << abc("ACTIVEPOWERMIN")
              << abc("ACTIVEPOWERMAX") << QStringLiteral("REACTIVEPOWERMEAN") << abc("REACTIVEPOWERAVERAGE")
              << abc("REACTIVEPOWERMIN") << abc("REACTIVEPOWERMAX") << abc("COSPHIAVERAGE")
              << QStringLiteral("COSPHIMEAN") << abc("PHIAVERAGE");
    QStringList inputs;
    for (const char* stem : {"URANGE", "IRANGE", "ULOWRANGE", "UHIGHRANGE", "ILOWRANGE", "IHIGHRANGE", "UCOEFF",
                             "ICOEFF", "PHASECORR", "MEANTIME"})
        inputs << abc(stem);
    // The three-phase settings come first, ten stems of three keys each. These five single
    // registers close the list and bring it to 35.
    inputs << keys({"ENERGYMEASURETIME", "ENERGYUNITSACTIVE", "ENERGYUNITSREACTIVE", "DEVICEFUNC", "MEASURECIRCUIT"});
    // Builds one analog output's list by appending its number to each stem. DEVICEFUNC gets no
    // number, because both outputs share that register: "1" gives AOUTFUNC1 and so on, eight keys
    // in total.
    const auto aout = [](const char* n) {
        QStringList out;
        for (const char* k : {"AOUTFUNC", "AOUTSOURCE", "AOUTLOW", "AOUTHIGH", "HOSTAOUTVALUE"})
            out << QLatin1String(k) + QLatin1String(n);
        return out << QStringLiteral("DEVICEFUNC") << QStringLiteral("OUTPARAMS") + QLatin1String(n)
                   << QStringLiteral("AOUTALARMMASK") + QLatin1String(n);
    };
    // The same for a discrete output, eleven keys. HOSTDOUTVALUE has no number, as each output has
    // its own bit in that single register.
    const auto dout = [](const char* n) {
        QStringList out;
        for (const char* k : {"DOUTFUNC", "DOUTSOURCE", "DOUTSS", "DOUTS", "DOUTHYST", "DOUTDELAY", "DOUTPWM",
                              "OUTPARAMS", "HOSTDOUTPWM"})
            out << QLatin1String(k) + QLatin1String(n);
        return out << QStringLiteral("HOSTDOUTVALUE") << QStringLiteral("DOUTALARMMASK") + QLatin1String(n);
    };
    QStringList service = keys({"DAC4MASAMPLE1", "DAC4MASAMPLE2", "DAC20MASAMPLE1", "DAC20MASAMPLE2", "OFFSETU",
                                "OFFSETI", "UGAIN", "IGAIN", "PHASECODE", "INPUTCHANNELSELECT"});
    service << abc("URMSVALUE") << abc("IRMSVALUE");
    // Indexed by tab, so the entries must stay in the order of the tabs.
    const QStringList reads[] = {
        keys({"DEVICEADDRESS", "DEVICEBAUDRATE", "MODBUSFORMAT"}),
        measured1,
        measured2,
        keys({"AOUTVALUE1", "AOUTVALUE2", "DEVICEDIAG"}),
        inputs,
        aout("1"),
        aout("2"),
        dout("1"),
        dout("2"),
        keys({"SECS", "MINS", "HOURS", "SERIALNUM", "FIRMWARE", "OPERATINGTIME", "DAYS", "NETTIMEOUT", "NETWDTSTATUS",
              "RESTARTSTATUS", "DEVICEDIAG", "STARTDELAY", "INDALARMMASK", "SYSREQ"}),
        service,
    };
    // The sizes are written out by hand as a second check on the lists, most of which are put
    // together from stems. A stem lost from both the page and the list would still show here. For
    // example, 41 is 27 phase values, 5 sums and 9 single registers.
    const int counts[] = {3, 41, 58, 3, 35, 8, 8, 11, 11, 14, 16};
    for (int tab = 0; tab < 11; ++tab) {
        SCOPED_TRACE(tab);
        form->pcMain->setCurrentIndex(tab);
        // The mark is taken after the tab is switched, so just the reads of the tick that follows
        // are compared.
        const int mark = int(bus.traffic.size());
        tick();
        EXPECT_EQ(readsSince(mark), reads[tab]);
        EXPECT_EQ(reads[tab].size(), counts[tab]);
    }
    // The clock stops at its first failed read: no minutes, no hours.
    form->pcMain->setCurrentIndex(TUlvan191Form::tabCommon);
    // Without its register the meter can't answer the read of SECS. MINS and HOURS are then
    // skipped, and the plan goes on with SERIALNUM, so one failure costs the clock and not the
    // rest of the tab.
    device->holding.erase(row("SECS").modbusRegister);
    const int mark = int(bus.traffic.size());
    tick();
    EXPECT_EQ(readsSince(mark).mid(0, 2), keys({"SECS", "SERIALNUM"}));
    EXPECT_EQ(textOf("edTime"), QStringLiteral("Н/Д"));
}

TEST_F(NetMetersUlvan191Page, ValuesShowByTheirRules)
{
    openMeter();
    // Values are raw registers, texts are what the user sees. MEANTIMEA counts steps of 0,16 s: 25
    // shows 4,00. DOUTDELAY1 is scaled by the function: 35 under function 12 shows 3,5, 150 under
    // function 3 shows 1,50, and under function 4 it stays 150. A code with no item, such as
    // function 8 or channel 3, leaves the list empty. DEVICEDIAG shows its low 16 bits, so 0x80000
    // reads as no error and 2147483650, which is 0x80000002, as 0002.
    const struct {
        int tab;
        std::vector<std::pair<const char*, double>> values;
        // The prefix matters: names starting with "lc" are lamps and are checked by state, the
        // others by text.
        const char* control;
        // Stays empty for a lamp, where it isn't compared. For a list, empty means that no item is
        // selected.
        const char* shows;
    } cases[] = {
        {TUlvan191Form::tabMeasured1, {{"ENERGYUNITSACTIVE", 2}}, "lbEnergyActive", "Активная энергия, МДж:"},
        {TUlvan191Form::tabMeasured1, {{"ENERGYUNITSACTIVE", 5}}, "lbEnergyActive", "Активная энергия:"},
        {TUlvan191Form::tabMeasured1, {{"ENERGYUNITSREACTIVE", 0}}, "lbEnergyReactive", "Реактивная энергия, вар*с:"},
        {TUlvan191Form::tabMeasured1, {{"URMSB", 229.84}}, "edURMSB", "229,8"},
        {TUlvan191Form::tabMeasured1, {{"ENERGYACTIVESUMM", 3705}}, "edEnergyActiveSumm", "3705"},
        {TUlvan191Form::tabMeasured1, {{"INPUTDIAG", 1 << 25}}, "lcUVPGB", ""},
        {TUlvan191Form::tabInputs, {{"ENERGYUNITSACTIVE", 5}}, "cbEnergyUnitsActive", ""},
        {TUlvan191Form::tabInterface, {{"DEVICEBAUDRATE", 8}}, "cbBaud", "38400"},
        {TUlvan191Form::tabInputs, {{"MEANTIMEA", 25}}, "edMeanTimeA", "4,00"},
        {TUlvan191Form::tabInputs, {{"IRANGEC", 0}}, "cbIRangeC", "0 … 1 A"},
        {TUlvan191Form::tabInputs, {{"DEVICEFUNC", 1 << 5}}, "chbTransB", "ticked"},
        {TUlvan191Form::tabInputs, {{"DEVICEFUNC", 1 << 5}}, "chbTransA", "clear"},
        {TUlvan191Form::tabAOut1, {{"AOUTFUNC1", 2}}, "cbAOutFunc1", "2 - Управление по сети, задание в % диапазона"},
        {TUlvan191Form::tabAOut1, {{"AOUTFUNC1", 2}}, "lbAOutHost1", "Значение выхода по сети, %:"},
        {TUlvan191Form::tabAOut2, {{"DEVICEFUNC", 8}}, "chbANetAlarm2", "ticked"},
        {TUlvan191Form::tabAOut2, {{"OUTPARAMS2", 1}}, "cbAHiAlarm2", "Высокий"},
        {TUlvan191Form::tabDOut1,
         {{"DOUTFUNC1", 12}, {"DOUTDELAY1", 35}},
         "cbDOutFunc1",
         "12 - Компаратор: В интервал - независимые границы"},
        {TUlvan191Form::tabDOut1, {{"DOUTFUNC1", 12}, {"DOUTDELAY1", 35}}, "lbDOutDelay1", "Задержка срабатывания, с"},
        {TUlvan191Form::tabDOut1, {{"DOUTFUNC1", 12}, {"DOUTDELAY1", 35}}, "edDOutDelay1", "3,5"},
        {TUlvan191Form::tabDOut1, {{"DOUTFUNC1", 3}, {"DOUTDELAY1", 150}}, "edDOutDelay1", "1,50"},
        {TUlvan191Form::tabDOut1, {{"DOUTFUNC1", 3}, {"DOUTDELAY1", 150}}, "lbDOutDelay1", "Задержка автовозврата, с"},
        {TUlvan191Form::tabDOut1, {{"DOUTFUNC1", 4}, {"DOUTDELAY1", 150}}, "edDOutDelay1", "150"},
        {TUlvan191Form::tabDOut1, {{"DOUTFUNC1", 4}}, "lbDOutDelay1", "Задержка"},
        {TUlvan191Form::tabDOut1, {{"DOUTFUNC1", 8}}, "cbDOutFunc1", ""},
        {TUlvan191Form::tabDOut1, {{"DOUTFUNC1", 8}}, "lbDOutDelay1", "Задержка"},
        {TUlvan191Form::tabDOut1, {{"HOSTDOUTVALUE", 2}}, "chbDoutHost1", "clear"},
        {TUlvan191Form::tabDOut2, {{"HOSTDOUTVALUE", 2}}, "chbDoutHost2", "ticked"},
        {TUlvan191Form::tabDOut2, {{"DOUTALARMMASK2", 1 << 14}}, "chb2PhaseErr", "ticked"},
        {TUlvan191Form::tabService, {{"INPUTCHANNELSELECT", 5}}, "cbChannel", "Фаза B (0 … 500) В и (0 … 5) A"},
        {TUlvan191Form::tabService, {{"INPUTCHANNELSELECT", 3}}, "cbChannel", ""},
        {TUlvan191Form::tabService, {{"INPUTCHANNELSELECT", 2}}, "cbChannel", "Фаза C (0 … 100) В и (0 … 1) A"},
        {TUlvan191Form::tabCommon, {{"DEVICEDIAG", 0x80000}}, "edSelfDiag", "Нет ошибок"},
        {TUlvan191Form::tabCommon, {{"DEVICEDIAG", 0x12}}, "edSelfDiag", "Код ошибки: 0012"},
        // Bit 31 set is no negative number.
        {TUlvan191Form::tabCommon, {{"DEVICEDIAG", 2147483650.0}}, "edSelfDiag", "Код ошибки: 0002"},
        {TUlvan191Form::tabCommon, {{"SECS", 5}, {"MINS", 7}, {"HOURS", 13}}, "edTime", "13:07:05"},
        {TUlvan191Form::tabCommon, {{"HOURS", 25}}, "edTime", "Ошибка"},
        {TUlvan191Form::tabCommon, {{"NETTIMEOUT", 600}}, "edWD", "60,0"},
        {TUlvan191Form::tabCommon, {{"SYSREQ", 0xAB}}, "edSysReq", "00AB"},
        {TUlvan191Form::tabCommon, {{"INDALARMMASK", 1 << 7}}, "chbOutOpenInd2", "ticked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        // Each case gets a newly opened meter, so a function or unit set by an earlier row can't
        // change how a later one shows.
        bus.clear();
        openMeter();
        for (const auto& [key, value] : c.values)
            set(key, value);
        // The values have to be set before the tab is shown, since showing it is what reads them.
        showTab(c.tab);
        if (QByteArray(c.control).startsWith("lc"))
            EXPECT_EQ(control<TLightCheck>(c.control)->State(), TLightCheck::cbChecked);
        else
            EXPECT_EQ(shownBy(c.control), QString::fromUtf8(c.shows));
    }
    // A failed read of the rate leaves its list without an item.
    showTab(TUlvan191Form::tabInterface);
    // The tab has been shown with a good rate just before, so this also checks that the old item
    // doesn't stay on display once the read fails.
    device->holding.erase(row("DEVICEBAUDRATE").modbusRegister);
    tick();
    EXPECT_EQ(shownBy("cbBaud"), QString());
}

TEST_F(NetMetersUlvan191Page, EntriesAreCheckedAndWrittenAsTheirRulesSay)
{
    openMeter();
    // Mostly pairs at the edges of a range. Addresses 0 and 248 fall just outside 1 to 247. A mean
    // time is written in steps of 0,16 s, so 0,16 gives 1, 16 gives 100 and 0,15 is below the
    // first step. Negative phase corrections go out as 16-bit two's complement: -127 becomes 65536
    // - 127 = 65409. The watchdog's time is in tenths, so 6553,5 fills the register with 65535 and
    // 6553,6 would need 65536.
    const struct {
        int tab;
        const char* edit;
        const char* typed;
        const char* key;
        const char* written; // nullptr: refused, nothing sent
    } cases[] = {
        {TUlvan191Form::tabInterface, "edAddress", "0", "DEVICEADDRESS", nullptr},
        {TUlvan191Form::tabInterface, "edAddress", "248", "DEVICEADDRESS", nullptr},
        {TUlvan191Form::tabInterface, "edAddress", "abc", "DEVICEADDRESS", nullptr},
        {TUlvan191Form::tabInputs, "edMeanTimeA", "0,16", "MEANTIMEA", "1"},
        {TUlvan191Form::tabInputs, "edMeanTimeC", "16", "MEANTIMEC", "100"},
        {TUlvan191Form::tabInputs, "edMeanTimeB", "0,15", "MEANTIMEB", nullptr},
        {TUlvan191Form::tabInputs, "edPhaseCorrA", "-127", "PHASECORRA", "65409"},
        {TUlvan191Form::tabInputs, "edPhaseCorrB", "127", "PHASECORRB", "127"},
        {TUlvan191Form::tabInputs, "edPhaseCorrC", "128", "PHASECORRC", nullptr},
        {TUlvan191Form::tabInputs, "edULowRangeB", "210,5", "ULOWRANGEB", "210,5"},
        {TUlvan191Form::tabInputs, "edICoeffC", "-1000001", "ICOEFFC", nullptr},
        {TUlvan191Form::tabInputs, "edEnergyMeasureTime", "16", "ENERGYMEASURETIME", nullptr},
        {TUlvan191Form::tabAOut1, "edAOutHost1", "-2,5", "HOSTAOUTVALUE1", "-2,5"},
        {TUlvan191Form::tabAOut2, "edAOutHost2", "110", "HOSTAOUTVALUE2", "110"},
        {TUlvan191Form::tabAOut2, "edAOutHost2", "110,5", "HOSTAOUTVALUE2", nullptr},
        {TUlvan191Form::tabDOut2, "edDOutPWM2", "2,5", "DOUTPWM2", "250"},
        {TUlvan191Form::tabDOut1, "edDOutHyst1", "-1", "DOUTHYST1", nullptr},
        {TUlvan191Form::tabCommon, "edWD", "6553,5", "NETTIMEOUT", "65535"},
        {TUlvan191Form::tabCommon, "edWD", "6553,6", "NETTIMEOUT", nullptr},
        {TUlvan191Form::tabCommon, "edStartDelay", "0", "STARTDELAY", nullptr},
        {TUlvan191Form::tabCommon, "edDays", "65535", "DAYS", "65535"},
        {TUlvan191Form::tabCommon, "edName", "Shelf 3", "SERIALNUM", "Shelf 3"},
    };
    for (const auto& c : cases) {
        // The typed text is part of the trace because the same edit appears in several rows.
        SCOPED_TRACE(std::string(c.edit) + " " + c.typed);
        showTab(c.tab);
        // Cleared after the tab is shown and before the entry, so nothing from the switch is
        // counted as the entry's doing.
        device->received.clear();
        test::beeper().beeps = 0;
        enter(c.edit, QString::fromUtf8(c.typed));
        if (c.written) {
            // Comparing the list of writes also catches a value sent twice.
            EXPECT_EQ(writesTo(c.key), QStringList{QString::fromUtf8(c.written)});
            // An accepted entry gives up the focus; a refused one keeps it, so the user can
            // correct the text in place.
            EXPECT_FALSE(control<TEdit>(c.edit)->hasFocus());
        } else {
            // Nothing at all may arrive for a refused entry, so the row's key isn't looked at
            // here.
            EXPECT_TRUE(device->received.isEmpty());
            EXPECT_EQ(test::beeper().beeps, 1);
            EXPECT_TRUE(control<TEdit>(c.edit)->hasFocus());
        }
    }
}

TEST_F(NetMetersUlvan191Page, EachOutputsDelayIsWrittenInTheUnitOfItsFunction)
{
    openMeter();
    // Function 2 counts in hundredths and function 10 in tenths, and both stop at 1000000 in the
    // register: 10000 * 100 and 100000 * 10 just reach it, while 100001 * 10 = 1000010 is over and
    // refused. Under function 4 the entry of 12,5 is dropped without a beep. With the function
    // unknown the unit is unknown too, and the entry is refused with one. That row comes last
    // because the erased register isn't put back.
    const struct {
        int output;
        int function; // 0: its read failed
        const char* typed;
        const char* written;
        bool refused;
    } cases[] = {
        {1, 2, "10000", "1000000", false}, {2, 10, "100000", "1000000", false}, {2, 10, "100001", nullptr, true},
        {1, 4, "12,5", nullptr, false},    {2, 0, "12,5", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.output) + " " + c.typed);
        const QByteArray function = "DOUTFUNC" + QByteArray::number(c.output);
        const QByteArray delay = "DOUTDELAY" + QByteArray::number(c.output);
        showTab(c.output == 1 ? TUlvan191Form::tabDOut1 : TUlvan191Form::tabDOut2);
        if (c.function)
            set(function.constData(), c.function);
        else
            device->holding.erase(row(function.constData()).modbusRegister);
        // The page converts by the function it last read, so the new one has to be read before
        // anything is typed.
        tick();
        device->received.clear();
        test::beeper().beeps = 0;
        enter(("edDOutDelay" + QByteArray::number(c.output)).constData(), QString::fromUtf8(c.typed));
        EXPECT_EQ(writesTo(delay.constData()), c.written ? QStringList{QString::fromLatin1(c.written)} : QStringList{});
        // The beep separates the two ways of writing nothing: a refused entry sounds once, an
        // entry left without effect stays silent.
        EXPECT_EQ(test::beeper().beeps, c.refused ? 1 : 0);
    }
}

TEST_F(NetMetersUlvan191Page, TheAddressMovesOnlyWhenTakenAndTheTimeGoesInThreeFields)
{
    openMeter();
    showTab(TUlvan191Form::tabInterface);
    enter("edAddress", QStringLiteral("247"));
    // The simulated meter has taken the new address, so from here on a request to the old one
    // would get no answer.
    EXPECT_EQ(device->address, 247);
    EXPECT_TRUE(form->CaptionLabel().endsWith(QStringLiteral(" -  (адрес: 247)")));
    const int mark = int(bus.traffic.size());
    tick();
    // The first byte of a Modbus RTU frame is the device address. The cast is needed because char
    // may be signed, and 247 would then compare as -9.
    EXPECT_EQ(quint8(bus.traffic.at(mark).at(0)), 247);
    // The meter refuses the next one: the page stays where it was.
    const QString shown = form->CaptionLabel();
    // The meter now answers the write with an exception. It is back to normal right after the
    // entry, so the checks below see the state that the refusal left behind.
    device->faults.exceptionCode = 4;
    enter("edAddress", QStringLiteral("1"));
    device->faults.exceptionCode = 0;
    EXPECT_EQ(device->address, 247);
    // The meter, the model and the caption must agree on 247. If the model moved to 1 without the
    // meter, the page would lose contact with it.
    EXPECT_EQ(form->Model().Address, 247U);
    EXPECT_EQ(form->CaptionLabel(), shown);

    showTab(TUlvan191Form::tabCommon);
    const int before = int(bus.traffic.size());
    enter("edTime", QStringLiteral("12:34"));
    // Seconds that weren't typed are sent as 0, and they go first, followed by minutes and hours.
    EXPECT_EQ(requests(before),
              (QStringList{QStringLiteral("SECS=0"), QStringLiteral("MINS=34"), QStringLiteral("HOURS=12")}));
    device->received.clear();
    enter("edTime", QStringLiteral("25:00"));
    // An hour of 25 is caught before the first of the three writes. Otherwise the seconds would
    // already be reset by the time the hour was refused.
    EXPECT_TRUE(device->received.isEmpty());
}

// After a phase's correction or transformer box the meter takes the phase's
// setting over: enable 0x40 + phase, 250 ms, command 29. The watchdog's
// alarm boxes share one bit, followed by the enable value left open.
TEST_F(NetMetersUlvan191Page, APhaseChangeIsTakenOverUnderItsPhase)
{
    openMeter();
    showTab(TUlvan191Form::tabInputs);
    set("DEVICEFUNC", 16);
    // The page has to read 16 first, because the box clicked below changes one bit of the value it
    // last read.
    tick();
    int mark = int(bus.traffic.size());
    const qint64 start = test::clock().nowMs();
    enter("edPhaseCorrC", QStringLiteral("5"));
    // 66 is 0x40 + 2, phase C counted from A = 0. The correction itself is written first, so that
    // the command takes over the new value.
    EXPECT_EQ(requests(mark), (QStringList{QStringLiteral("PHASECORRC=5"), QStringLiteral("CALIBRATIONENABLE=66"),
                                           QStringLiteral("CALIBRATIONCOMMAND=29")}));
    // The test clock must have moved by at least 200 ms for each of the three writes, plus the 250
    // ms wait between the enable and the command: 850 ms in total.
    EXPECT_GE(test::clock().nowMs() - start, 3 * 200 + 250);
    // Counted by the simulated meter, so this checks that the sequence had its effect there and
    // not merely that it was sent.
    EXPECT_EQ(sim::threePhaseTakeOvers(*device, 0x42), 1);

    mark = int(bus.traffic.size());
    clickBox("chbTransB");
    // Phase B's box is bit 5: 16 + 32 = 48, which leaves bit 4 as it was. 65 is 0x40 + 1, the same
    // phase.
    EXPECT_EQ(requests(mark), (QStringList{QStringLiteral("DEVICEFUNC=48"), QStringLiteral("CALIBRATIONENABLE=65"),
                                           QStringLiteral("CALIBRATIONCOMMAND=29")}));
    EXPECT_EQ(sim::threePhaseTakeOvers(*device, 0x41), 1);

    // The meter changes the bits itself: the refresh ticks the boxes, nothing is written.
    set("DEVICEFUNC", 16 | 64);
    device->received.clear();
    // A box ticked by the refresh must not act like a box ticked by the user, or each tick could
    // write the meter's own change back to it.
    tick();
    EXPECT_EQ(control<QCheckBox>("chbTransC")->checkState(), Qt::Checked);
    EXPECT_TRUE(writtenKeys().isEmpty());

    // Either output's box toggles bit 3 of the one register, each click
    // from what the one before wrote.
    showTab(TUlvan191Form::tabAOut1);
    mark = int(bus.traffic.size());
    clickBox("chbANetAlarm1");
    showTab(TUlvan191Form::tabAOut2);
    // The second output's box is already ticked, from the bit that the first one's click has just
    // set.
    EXPECT_EQ(control<QCheckBox>("chbANetAlarm2")->checkState(), Qt::Checked);
    clickBox("chbANetAlarm2");
    const QString enable = QStringLiteral("CALIBRATIONENABLE=%1").arg(chosen::kNetMeterWatchdogAlarmEnable);
    // Showing the second output's tab reads registers between the two clicks, so the reads are
    // filtered out and the two write sequences are compared as one list.
    QStringList sent;
    for (const QString& r : requests(mark))
        if (!r.endsWith(u'?'))
            sent << r;
    // The register held 16 + 64 = 80. The first click adds 8 and gives 88, the second takes it
    // away again and gives 80. Each change is followed by its own enable and command.
    EXPECT_EQ(sent, (QStringList{QStringLiteral("DEVICEFUNC=88"), enable, QStringLiteral("CALIBRATIONCOMMAND=29"),
                                 QStringLiteral("DEVICEFUNC=80"), enable, QStringLiteral("CALIBRATIONCOMMAND=29")}));
    EXPECT_EQ(sim::threePhaseTakeOvers(*device, chosen::kNetMeterWatchdogAlarmEnable), 2);
}

// A second click before the next tick starts from what the first wrote.
TEST_F(NetMetersUlvan191Page, TwoQuickClicksToggleBack)
{
    openMeter();
    showTab(TUlvan191Form::tabAOut1);
    set("AOUTALARMMASK1", 258);
    // Gives the page the starting value 258 to work from. There is no tick between the two clicks
    // below, which is what the test is about.
    tick();
    clickBox("chbPGA1");
    clickBox("chbPGA1");
    // The box stands for 512: 258 + 512 = 770, then back to 258. If the second click started from
    // the last value read instead of the last one written, it would send 770 again.
    EXPECT_EQ(writesTo("AOUTALARMMASK1"), (QStringList{QStringLiteral("770"), QStringLiteral("258")}));

    showTab(TUlvan191Form::tabDOut2);
    set("OUTPARAMS2", 8);
    set("HOSTDOUTVALUE", 0);
    tick();
    // The same rule for a list that stands for one bit: item 1 sets bit 1 and turns 8 into 10,
    // item 0 clears it and gives 8, with bit 3 kept both times.
    choose("cbDHiAlarm2", 1);
    choose("cbDHiAlarm2", 0);
    EXPECT_EQ(writesTo("OUTPARAMS2"), (QStringList{QStringLiteral("10"), QStringLiteral("8")}));
    // The two outputs' switches are two bits of one register.
    clickBox("chbDoutHost2");
    showTab(TUlvan191Form::tabDOut1);
    set("HOSTDOUTVALUE", 2);
    tick();
    clickBox("chbDoutHost1");
    // Both writes are in the list, since nothing was cleared in between. The first output's bit is
    // added to the second's, 2 + 1 = 3, so switching one output leaves the other as it was.
    EXPECT_EQ(writesTo("HOSTDOUTVALUE"), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    // A bit box whose register was not read writes nothing.
    device->holding.erase(row("DOUTALARMMASK1").modbusRegister);
    // The failed read leaves no value to set the bit in. Writing from a guess would change the
    // other bits of the mask, so the click sends nothing.
    tick();
    device->received.clear();
    clickBox("chb1FreqD");
    EXPECT_TRUE(device->received.isEmpty());
}

// The resets beside the values, icons with no caption: over a live line a
// press says nothing; over a dead one its box names the reset by the
// button's hint, never as a mode it opened.
TEST_F(NetMetersUlvan191Page, AResetNotConfirmedIsNamedByItsButtonsHint)
{
    openMeter();
    // The box names the tab, the button's hint, the register key in brackets and the value, in
    // that order.
    const QString failed = QStringLiteral("Прибор не подтвердил запись:\r\n");
    const struct {
        int tab;
        const char* button;
        QString box;
    } cases[] = {
        {TUlvan191Form::tabMeasured2, "btIReset",
         failed + QStringLiteral("Измеренные значения 2: Сброс минимума-максимума (RESETMINMAX) = 448")},
        {TUlvan191Form::tabMeasured1, "btEnergyActiveReset",
         failed + QStringLiteral("Измеренные значения 1: Сброс энергии (RESETENERGY) = 255")},
    };
    for (const auto& c : cases)
        for (const bool dead : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.button << (dead ? ", dead line" : ", live line"));
            showTab(c.tab);
            // Messages are cleared for each press, because the dead line's box would otherwise
            // count against the next button's live one.
            test::messages().shown.clear();
            // The line is cut for the press alone. The tab was shown over a working line, so a box
            // can come from nothing but the reset.
            device->faults.cut = dead;
            control<QPushButton>(c.button)->click();
            device->faults.cut = false;
            EXPECT_EQ(test::shownTexts(), dead ? QStringList{c.box} : QStringList{});
        }
}

TEST_F(NetMetersUlvan191Page, ListsAndButtonsWriteTheirValues)
{
    openMeter();
    showTab(TUlvan191Form::tabMeasured2);
    device->received.clear();
    // The buttons are pressed in the order of the expected values. Each value is three
    // neighbouring bits: 7, then 7 shifted left by 6, 9, 12 and 15 to give 448, 3584, 28672 and
    // 229376.
    for (const char* reset : {"btUReset", "btIReset", "btQReset1", "btSReset1", "btSReset"})
        control<QPushButton>(reset)->click();
    EXPECT_EQ(writesTo("RESETMINMAX"), (QStringList{QStringLiteral("7"), QStringLiteral("448"), QStringLiteral("3584"),
                                                    QStringLiteral("28672"), QStringLiteral("229376")}));
    showTab(TUlvan191Form::tabMeasured1);
    control<QPushButton>("btEnergyActiveReset")->click();
    control<QPushButton>("btEnergyReactiveReset")->click();
    // Both energy buttons write the same value to the same register, so two equal entries are
    // expected.
    EXPECT_EQ(writesTo("RESETENERGY"), (QStringList{QStringLiteral("255"), QStringLiteral("255")}));

    // Some lists write the item's index and others a code that differs from it. The discrete
    // function's item 7 is code 11, and the channel list has no item for code 3, so index 2 writes
    // 2 but index 3 writes 4. Both channel rows are needed to show the gap.
    const struct {
        int tab;
        const char* list;
        int index;
        const char* key;
        const char* written;
    } lists[] = {
        {TUlvan191Form::tabInterface, "cbBaud", 4, "DEVICEBAUDRATE", "10"},
        {TUlvan191Form::tabInputs, "cbURangeB", 0, "URANGEB", "0"},
        {TUlvan191Form::tabInputs, "cbMeasureCircuit", 3, "MEASURECIRCUIT", "3"},
        {TUlvan191Form::tabAOut1, "cbAOutFunc1", 1, "AOUTFUNC1", "2"},
        {TUlvan191Form::tabAOut2, "cbAOutSource2", 34, "AOUTSOURCE2", "34"},
        {TUlvan191Form::tabDOut2, "cbDOutFunc2", 7, "DOUTFUNC2", "11"},
        {TUlvan191Form::tabService, "cbChannel", 3, "INPUTCHANNELSELECT", "4"},
        {TUlvan191Form::tabService, "cbChannel", 2, "INPUTCHANNELSELECT", "2"},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        showTab(l.tab);
        device->received.clear();
        choose(l.list, l.index);
        // The key's writes are compared as a list, so a choice that was sent twice would fail.
        EXPECT_EQ(writesTo(l.key), QStringList{QString::fromLatin1(l.written)});
    }
    showTab(TUlvan191Form::tabCommon);
    device->received.clear();
    control<QPushButton>("bbWDStatusReset")->click();
    EXPECT_EQ(writesTo("NETWDTSTATUS"), QStringList{QStringLiteral("0")});
}

// A meter that answers every request right but later than the line waits,
// by more than two time-outs (86 ms each for a float at 9600 baud): its
// replies come in the windows of later requests to it. The measured values
// show their own registers' values or none, never a neighbour's, and the
// page reads them all again a tick or two after the meter is back in time.
TEST_F(NetMetersUlvan191Page, ALateMeterNeverShowsAnotherRegistersValue)
{
    openMeter();
    set("URMSA", 231.1);
    set("URMSB", 232.2);
    set("URMSC", 233.3);
    showTab(TUlvan191Form::tabMeasured1);
    QWidget* sheet = form->pcMain->widget(TUlvan191Form::tabMeasured1);
    // Collects every named edit of the sheet as name=text. Edits without a name are left out,
    // since a difference in one couldn't be reported usefully. The order is the same at each call,
    // which lets the snapshots be compared by position.
    const auto shown = [sheet] {
        QStringList texts;
        for (const QLineEdit* e : sheet->findChildren<QLineEdit*>())
            if (!e->objectName().isEmpty())
                texts << e->objectName() + u'=' + e->text();
        return texts;
    };
    const QStringList healthy = shown();
    // Makes sure that the snapshot was taken from a tab with real values. With empty edits in it,
    // the comparisons below would prove little.
    ASSERT_TRUE(healthy.contains(QStringLiteral("edURMSB=232,2")));
    // Each delay is longer than two time-outs of 86 ms, 172 ms in total, so a reply falls into the
    // window of a later request and not the next one.
    for (const int delay : {200, 300, 1000}) {
        SCOPED_TRACE(testing::Message() << "late by " << delay << " ms");
        device->faults.delayMs = delay;
        // Three ticks in a row, so that replies left over from one round can also run into the
        // next.
        for (int t = 0; t < 3; ++t) {
            tick();
            const QStringList now = shown();
            // An ASSERT, because the loop below uses one index for both lists.
            ASSERT_EQ(now.size(), healthy.size());
            // An edit may keep its healthy value, show that there is none, or be empty. Any other
            // text is a value taken from somebody else's reply. ADD_FAILURE doesn't stop the loop,
            // so each wrong edit is named along with what it should hold.
            for (qsizetype i = 0; i < now.size(); ++i)
                if (now[i] != healthy[i] && !now[i].endsWith(QStringLiteral("=Н/Д")) && !now[i].endsWith(u'='))
                    ADD_FAILURE() << now[i].toStdString() << " where the meter holds " << healthy[i].toStdString();
        }
        // The values were not changed in the meantime, so once replies are on time again the sheet
        // must match the first snapshot exactly, with no edit left without its value.
        device->faults.delayMs = 0;
        tick();
        tick();
        EXPECT_EQ(shown(), healthy);
    }
}
