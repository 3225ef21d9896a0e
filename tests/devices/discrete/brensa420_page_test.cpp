// The discrete module's settings page against the simulated module: the
// tabs settled when the page shows, what each tab shows of the module, and
// what the user's entries, lists, boxes and buttons write.

#include "app/PageFixture.h"

#include "core/registers/TimeText.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/discrete/Brensa420Unit.h"
#include "devices/discrete/prDiscrete.h"
#include "sim/SimDiscrete.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QComboBox>

using namespace discrete;

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

class DiscreteBrensa420Page : public PageTest {
protected:
    void openModule(bool protectedMode = true)
    {
        open(TprBrensa420::kTypeCode, TprBrensa420::Registers(), protectedMode);
    }
    // The node left and selected again: a new page shows.
    void showAgain()
    {
        select(port(0));
        select(port(0)->child(0));
        form = qobject_cast<TDevicePage*>(page());
        ASSERT_NE(form, nullptr);
    }
    TprIoModule& module() const { return static_cast<TprIoModule&>(form->Model()); }
    QString itemOf(const char* list) const { return control<QComboBox>(list)->currentText(); }
    TLightCheck::TCheckBoxState lamp(const char* name) const { return control<TLightCheck>(name)->State(); }
    QStringList visibleTabs() const
    {
        QStringList names;
        for (int i = 0; i < form->pcMain->count(); ++i)
            if (form->pcMain->isTabVisible(i))
                names << form->pcMain->widget(i)->objectName();
        return names;
    }
    void erase(const char* key) { device->holding.erase(row(key).modbusRegister); }
};

TEST_F(DiscreteBrensa420Page, TheTabsAreSettledWhenThePageShowsAndKeepTheirIndexes)
{
    openModule();
    EXPECT_EQ(form->objectName(), QStringLiteral("Brensa420Form"));
    EXPECT_EQ(form->CaptionLabel(), form->Node().Caption() + QStringLiteral(" /адрес: 1"));
    const QStringList all = {QStringLiteral("TabSheet2"), QStringLiteral("TabSheet4"), QStringLiteral("TabSheet1"),
                             QStringLiteral("TabSheet3"), QStringLiteral("TabSheet5"), QStringLiteral("TabSheet6"),
                             QStringLiteral("TabSheet7"), QStringLiteral("TabSheet8")};
    EXPECT_EQ(visibleTabs(), all);
    EXPECT_EQ(form->pcMain->tabText(5), QStringLiteral("Доп.: входы и выходы"));

    // Another revision and no protected mode: three tabs hidden, the rest
    // where they were, and the tick still reads the tab by its index.
    set("REVID", 16);
    main->ProtectedMode = false;
    showAgain();
    EXPECT_EQ(visibleTabs(), all.mid(0, 5));
    EXPECT_EQ(form->pcMain->widget(7)->objectName(), QStringLiteral("TabSheet8"));
    form->pcMain->setCurrentIndex(4);
    const int mark = requestsSince(0);
    tick();
    EXPECT_EQ(requests(mark).front(), QStringLiteral("SECNS?"));

    // Neither a change of mode nor of revision reaches the shown page...
    main->ProtectedMode = true;
    set("REVID", 17);
    tick();
    EXPECT_EQ(visibleTabs(), all.mid(0, 5));
    // ...only the next one; a failed read of the revision hides its tabs.
    showAgain();
    EXPECT_EQ(visibleTabs(), all);
    erase("REVID");
    showAgain();
    EXPECT_EQ(visibleTabs(), all.mid(0, 5) << QStringLiteral("TabSheet8"));
}

TEST_F(DiscreteBrensa420Page, TheInterfaceTabReadsTheInitModeFirstAndTheAddressHeedsIt)
{
    openModule();
    const int mark = requestsSince(0);
    tick();
    EXPECT_EQ(requests(mark),
              (QStringList{QStringLiteral("SLFDGNS?"), QStringLiteral("NETADDR?"), QStringLiteral("NETBDRT?"),
                           QStringLiteral("MDBFMT?"), QStringLiteral("DCSFMT?")}));
    EXPECT_EQ(module().InitMode, 0);
    EXPECT_EQ(itemOf("cbBaud"), QStringLiteral("9600"));
    EXPECT_EQ(itemOf("cbParity"), QStringLiteral("Нет"));

    for (const char* wrong : {"248", "0", "abc"}) {
        enter("edAddress", QString::fromLatin1(wrong));
        EXPECT_TRUE(control<TEdit>("edAddress")->Refused()) << wrong;
        EXPECT_TRUE(writesTo("NETADDR").isEmpty()) << wrong;
    }
    EXPECT_EQ(test::beeper().beeps, 3);

    // In INIT mode the module takes the address but answers where it did.
    sim::setInitMode(*device, true);
    tick();
    EXPECT_EQ(module().InitMode, 1);
    const QString shown = form->CaptionLabel();
    enter("edAddress", QStringLiteral("247"));
    EXPECT_EQ(writesTo("NETADDR"), QStringList{QStringLiteral("247")});
    EXPECT_EQ(form->Model().Address, 1u);
    EXPECT_EQ(form->CaptionLabel(), shown);

    sim::setInitMode(*device, false);
    tick();
    EXPECT_EQ(module().InitMode, 0);
    enter("edAddress", QStringLiteral("12"));
    EXPECT_EQ(form->Model().Address, 12u);
    EXPECT_TRUE(form->CaptionLabel().endsWith(QStringLiteral(" (адрес: 12)")));
    tick();
    EXPECT_EQ(textOf("edAddress"), QStringLiteral("12"));

    // No answer about the mode is INIT mode.
    erase("SLFDGNS");
    tick();
    EXPECT_EQ(module().InitMode, 1);
}

TEST_F(DiscreteBrensa420Page, CodesAndWordsShowAsTheirItemsTextsAndLamps)
{
    openModule();
    const struct {
        int tab;
        std::vector<std::pair<const char*, double>> values;
        const char* control;
        const char* shown;
    } cases[] = {
        {TBrensa420Form::tabIndication, {{"ICON1", 8}, {"ICON2", 1}}, "cbIndControl", "Входы"},
        {TBrensa420Form::tabIndication, {{"ICON1", 8}, {"ICON2", 0}}, "cbIndControl", ""},
        {TBrensa420Form::tabIndication, {{"ICON1", 6}, {"ICON2", 0}}, "cbIndControl", "Тест"},
        {TBrensa420Form::tabInOut, {{"FILTER2", 7}}, "cbFilter2", "140 мс"},
        {TBrensa420Form::tabInterface, {{"MDBFMT", 1}}, "cbParity", ""},
        {TBrensa420Form::tabInterface, {{"MDBFMT", 3}}, "cbParity", "Нечетность"},
        {TBrensa420Form::tabCommon, {{"SLFDGNS", 32768}}, "edSelfDiag", "Нет ошибок"},
        {TBrensa420Form::tabCommon, {{"SLFDGNS", 10}}, "edSelfDiag", "Код ошибки: 000A"},
        {TBrensa420Form::tabCommon, {{"SLFDGNS", 32778}}, "edSelfDiag", "Код ошибки: 000A"},
        {TBrensa420Form::tabCommon, {{"HOURS", 25}}, "edTime", "Ошибка"},
        {TBrensa420Form::tabExtraParameters, {{"OUTDIGFUNC3", 0}}, "cbOutDigFunc3", ""},
        {TBrensa420Form::tabExtraParameters, {{"SETPOWER1", 50}}, "edHostPower1", "50,00"},
        {TBrensa420Form::tabExtraInOut, {{"OUTPOWER1", 50}}, "edOutPower1", "50,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        for (const auto& [key, value] : c.values)
            set(key, value);
        showTab(c.tab);
        const auto* box = control<QComboBox>(c.control);
        EXPECT_EQ(box ? box->currentText() : textOf(c.control), QString::fromUtf8(c.shown));
    }
    // The INIT lamp follows bit 15 alone, as the last word set it.
    EXPECT_EQ(lamp("lcInitStatus"), TLightCheck::cbChecked);
    set("SLFDGNS", 10);
    showTab(TBrensa420Form::tabCommon);
    EXPECT_EQ(lamp("lcInitStatus"), TLightCheck::cbUnchecked);
    set("HOURS", 12);
    tick();
    EXPECT_EQ(textOf("edTime"), timetext::TimeText(QTime(12, 34, 56)));
    // A failed read of any of the three shows no time.
    erase("MINTS");
    tick();
    EXPECT_EQ(textOf("edTime"), QStringLiteral("Н/Д"));
    // Both bytes of the indication are needed.
    erase("ICON2");
    showTab(TBrensa420Form::tabIndication);
    EXPECT_EQ(control<QComboBox>("cbIndControl")->currentIndex(), -1);
    // A failed read of one edit leaves its neighbours as they are.
    erase("TMAXTACHO3");
    showTab(TBrensa420Form::tabExtraParameters);
    EXPECT_EQ(textOf("edTmaxTaho3"), QStringLiteral("Н/Д"));
    EXPECT_EQ(textOf("edTmaxTaho2"), QStringLiteral("10,000"));
}

// Each entry tested against its range (and the register's own conversion)
// before anything is written.
TEST_F(DiscreteBrensa420Page, EntriesWriteOnlyWhatTheirRangesAndRegistersTake)
{
    openModule();
    const struct {
        int tab;
        const char* edit;
        const char* key;
        const char* text;
        const char* written; // null: refused
    } cases[] = {
        {TBrensa420Form::tabCounters, "edCounter1", "COUNTER1", "65535", "65535"},
        {TBrensa420Form::tabCounters, "edCounter1", "COUNTER1", "65536", nullptr},
        {TBrensa420Form::tabCommon, "edDays", "DAYS", "65536", nullptr},
        {TBrensa420Form::tabCommon, "edWD", "NETWDT", "600", "600"},
        {TBrensa420Form::tabExtraInOut, "edCounterB1", "COUNTERB1", "4294967296", nullptr},
        {TBrensa420Form::tabExtraInOut, "edCounterB1", "COUNTERB1", "-1", nullptr},
        // The low word of the whole range's top.
        {TBrensa420Form::tabExtraInOut, "edCounterB1", "COUNTERB1", "4294967295", "4294967295"},
        {TBrensa420Form::tabExtraParameters, "edPMax2", "PMAX2", "100,5", nullptr},
        {TBrensa420Form::tabExtraParameters, "edPMax2", "PMAX2", "50.5", nullptr},
        {TBrensa420Form::tabExtraParameters, "edPMax2", "PMAX2", "50,5", "50,5"},
        {TBrensa420Form::tabExtraParameters, "edPMax2", "PMAX2", "100", "100"},
        {TBrensa420Form::tabExtraParameters, "edPMin4", "PMIN4", "-100", "-100"},
        {TBrensa420Form::tabExtraParameters, "edTmaxTaho1", "TMAXTACHO1", "9999,9", "9999,900390625"},
        // In range, but no integer for the register.
        {TBrensa420Form::tabExtraParameters, "edPWM3", "TPWM3", "2,5", nullptr},
        {TBrensa420Form::tabExtraParameters, "edPWM3", "TPWM3", "99999", "99999"},
        {TBrensa420Form::tabExtraParameters, "edSRTime1", "SRTIME1", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.text);
        device->received.clear();
        showTab(c.tab);
        const int beeps = test::beeper().beeps;
        enter(c.edit, QString::fromUtf8(c.text));
        if (c.written) {
            EXPECT_EQ(writesTo(c.key), QStringList{QString::fromUtf8(c.written)});
            EXPECT_FALSE(control<TEdit>(c.edit)->Refused());
        } else {
            EXPECT_TRUE(writesTo(c.key).isEmpty());
            EXPECT_TRUE(control<TEdit>(c.edit)->Refused());
            EXPECT_EQ(test::beeper().beeps, beeps + 1);
        }
    }
}

// Periods and self-return times are kept unsigned: a negative one would
// become a delay of years.
TEST_F(DiscreteBrensa420Page, NegativePeriodsAndSelfReturnTimesAreRefused)
{
    openModule();
    showTab(TBrensa420Form::tabExtraParameters);
    for (const char* edit : {"edPWM1", "edSRTime2"}) {
        SCOPED_TRACE(edit);
        enter(edit, QStringLiteral("-5"));
        EXPECT_TRUE(control<TEdit>(edit)->Refused());
    }
    EXPECT_TRUE(writtenKeys().isEmpty());
}

TEST_F(DiscreteBrensa420Page, TheTimeOfDayIsWrittenSecondsFirst)
{
    openModule();
    showTab(TBrensa420Form::tabCommon);
    enter("edTime", QStringLiteral("25:00:00"));
    EXPECT_TRUE(control<TEdit>("edTime")->Refused());
    EXPECT_TRUE(writtenKeys().isEmpty());
    enter("edTime", QStringLiteral("12:34:56"));
    EXPECT_EQ(writtenKeys(), (QStringList{QStringLiteral("SECNS"), QStringLiteral("MINTS"), QStringLiteral("HOURS")}));
    EXPECT_EQ(writesTo("SECNS") + writesTo("MINTS") + writesTo("HOURS"),
              (QStringList{QStringLiteral("56"), QStringLiteral("34"), QStringLiteral("12")}));
    // A refused field leaves the others written.
    device->received.clear();
    erase("MINTS");
    enter("edTime", QStringLiteral("01:02:03"));
    EXPECT_EQ(writesTo("SECNS"), QStringList{QStringLiteral("3")});
    EXPECT_EQ(writesTo("HOURS"), QStringList{QStringLiteral("1")});
}

// A locale of the 12-hour clock shows the clock with its designator, and the
// text as shown is taken back.
TEST_F(DiscreteBrensa420Page, TheClockReadsBackAsAClockOfTwelveHoursShowsIt)
{
    const QLocale russian;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    openModule();
    set("HOURS", 13);
    showTab(TBrensa420Form::tabCommon);
    const QString shown = textOf("edTime");
    device->received.clear();
    enter("edTime", shown);
    const bool refused = control<TEdit>("edTime")->Refused();
    const QStringList written = writesTo("SECNS") + writesTo("MINTS") + writesTo("HOURS");
    // clang-format off
    const struct { const char* text; const char* hours; } cases[] = {
        {"12:00:00 AM", "0"}, {"12:00:00 PM", "12"}, {"1:02:03 pm", "13"}, {"13:00:00 PM", nullptr},
        {"0:00:00 AM", nullptr}, {"1:00:00 XM", nullptr}, {"17:00:00", "17"},
    };
    // clang-format on
    QStringList hours;
    for (const auto& c : cases) {
        device->received.clear();
        enter("edTime", QString::fromLatin1(c.text));
        hours << (writesTo("HOURS").isEmpty() ? QStringLiteral("-") : writesTo("HOURS").front());
        TDevicePage::FocusParent(control<TEdit>("edTime"));
    }
    QLocale::setDefault(russian);
    EXPECT_EQ(shown, QStringLiteral("1:34:56 PM"));
    EXPECT_FALSE(refused);
    EXPECT_EQ(written, (QStringList{QStringLiteral("56"), QStringLiteral("34"), QStringLiteral("13")}));
    QStringList expected;
    for (const auto& c : cases)
        expected << QString::fromLatin1(c.hours ? c.hours : "-");
    EXPECT_EQ(hours, expected);
    // A locale of the 24-hour clock takes no designator.
    showTab(TBrensa420Form::tabCommon);
    device->received.clear();
    enter("edTime", QStringLiteral("1:00:00 PM"));
    EXPECT_TRUE(control<TEdit>("edTime")->Refused());
    EXPECT_TRUE(writtenKeys().isEmpty());
}

TEST_F(DiscreteBrensa420Page, ABoxTogglesItsBitInTheValueLastReadOrWritten)
{
    openModule();
    showTab(TBrensa420Form::tabInOut);
    EXPECT_TRUE(control<QCheckBox>("chbOut2")->isChecked());
    // Two clicks before the next tick: off, then on again.
    input::click(control<QCheckBox>("chbOut2"));
    input::click(control<QCheckBox>("chbOut2"));
    EXPECT_EQ(writesTo("DIGOUTPUT"), (QStringList{QStringLiteral("0"), QStringLiteral("2")}));
    input::click(control<QCheckBox>("chbInv3"));
    EXPECT_EQ(writesTo("INPUTLOGIC"), QStringList{QStringLiteral("4")});
    showTab(TBrensa420Form::tabIndication);
    input::click(control<QCheckBox>("chbPhase8"));
    EXPECT_EQ(writesTo("GR2INDPH"), QStringList{QStringLiteral("0")});
    // Without a value last read, a click writes nothing.
    erase("DIGOUTPUT");
    showTab(TBrensa420Form::tabInOut);
    device->received.clear();
    input::click(control<QCheckBox>("chbOut1"));
    EXPECT_TRUE(writtenKeys().isEmpty());
}

// The checksum format is shown, never written: a module that took LRC from
// here would no longer answer this program, and the box could not undo it.
TEST_F(DiscreteBrensa420Page, TheLrcBoxShowsTheFormatAndWritesNothing)
{
    openModule();
    for (const int format : {0, 64}) {
        SCOPED_TRACE(format);
        set("DCSFMT", format);
        showTab(TBrensa420Form::tabInterface);
        auto* box = control<TCheckBox>("chbLRC");
        ASSERT_EQ(box->isChecked(), format == 64);
        EXPECT_TRUE(box->isEnabled());
        device->received.clear();
        input::click(box);
        box->setFocus();
        input::key(box, Qt::Key_Space, QStringLiteral(" "));
        box->click();
        EXPECT_TRUE(writtenKeys().isEmpty());
        EXPECT_EQ(box->isChecked(), format == 64);
        EXPECT_EQ(get("DCSFMT"), format);
        // Left, so that the next read reaches it.
        form->pcMain->setFocus();
    }
}

TEST_F(DiscreteBrensa420Page, ListsWriteTheirCodesAndBits)
{
    openModule();
    const struct {
        int tab;
        const char* list;
        const char* item;
        QStringList writes; // "KEY=value" in order, the item's own
    } cases[] = {
        {TBrensa420Form::tabInterface, "cbBaud", "115200", {"NETBDRT=10"}},
        {TBrensa420Form::tabInterface, "cbParity", "8-N-1", {"MDBFMT=4"}},
        {TBrensa420Form::tabIndication, "cbIndControl", "Тест", {"ICON2=0", "ICON1=2"}},
        {TBrensa420Form::tabIndication, "cbIndControl", "Входы и выходы", {"ICON2=4", "ICON1=8"}},
        {TBrensa420Form::tabInOut, "cbFilter3", "35 мс", {"FILTER3=1"}},
        // OUTCONTROL holds 2: the other bit is kept.
        {TBrensa420Form::tabInOut, "cbOnPUP", "Сохраненные выходы", {"OUTCONTROL=3"}},
        {TBrensa420Form::tabCounters, "cbFront1", "Спад", {"COUNTFRONT=3"}},
        {TBrensa420Form::tabCounters, "cbDirection3", "Прямой", {"COUNTDIRECTION=0"}},
        {TBrensa420Form::tabExtraParameters, "cbOutDigFunc2", "Импульс ШИМ", {"OUTDIGFUNC2=5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        showTab(c.tab);
        const int mark = requestsSince(0);
        choose(control<QComboBox>(c.list), QString::fromUtf8(c.item));
        QStringList writes;
        for (const QString& r : requests(mark))
            if (r.contains(QLatin1Char('=')))
                writes << r;
        // The keyboard passes the items on the way, and each writes.
        EXPECT_EQ(writes.mid(writes.size() - c.writes.size()), c.writes);
    }
}

TEST_F(DiscreteBrensa420Page, ResetButtonsWriteTheirChannelsBit)
{
    openModule();
    const struct {
        int tab;
        const char* button;
        const char* key;
        const char* value;
    } cases[] = {
        {TBrensa420Form::tabInOut, "bbLatchReset1", "RSTLATCH", "1"},
        {TBrensa420Form::tabCounters, "bbResetCounter1", "COUNTRESET", "1"},
        {TBrensa420Form::tabCounters, "bbOverflowReset4", "FLAGRESET", "8"},
        {TBrensa420Form::tabExtraInOut, "BitBtn3", "COUNTRESET", "8"},
        {TBrensa420Form::tabExtraInOut, "BitBtn5", "FLAGRESET", "2"},
        {TBrensa420Form::tabCommon, "bbWDStatusReset", "NWDTSTATUS", "0"},
        {TBrensa420Form::tabCommon, "bbRestartStatusReset", "RSTSTATUS", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        showTab(c.tab);
        device->received.clear();
        control<QPushButton>(c.button)->click();
        EXPECT_EQ(writesTo(c.key), QStringList{QString::fromLatin1(c.value)});
    }
    // The module carried the resets out, and the next tick shows it.
    showTab(TBrensa420Form::tabInOut);
    EXPECT_EQ(lamp("lcHLatch1"), TLightCheck::cbUnchecked);
    EXPECT_EQ(lamp("lcLLatch2"), TLightCheck::cbChecked);
    showTab(TBrensa420Form::tabCounters);
    EXPECT_EQ(textOf("edCounter1"), QStringLiteral("0"));
    EXPECT_EQ(lamp("lcLOverflow4"), TLightCheck::cbUnchecked);
}

TEST_F(DiscreteBrensa420Page, EveryTabFitsAndIsLookedAt)
{
    openModule();
    main->resize(main->minimumSize());
    for (int t = 0; t < form->pcMain->count(); ++t) {
        SCOPED_TRACE(t);
        showTab(t);
        EXPECT_EQ(test::unfitTexts(form), QStringList());
        test::snapshot(main.get(), QStringLiteral("Brensa420-tab%1").arg(t));
    }
}
