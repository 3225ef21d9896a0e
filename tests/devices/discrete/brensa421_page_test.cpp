// The sixteen-channel module's page against the simulated module: what
// each tab reads per tick, what it shows, and what the user's entries,
// boxes, lists and buttons write; its loop-back test and defaults.

#include "app/PageFixture.h"

#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/discrete/Brensa420Unit.h"
#include "devices/discrete/LoopBackTest.h"
#include "devices/discrete/prDiscrete.h"
#include "sim/SimDiscrete.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

using namespace discrete;

// GoogleTest finds this function by its name and argument type, and prints a failed list as one
// line. The bar keeps items apart that have spaces of their own.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

class DiscreteBrensa421Page : public PageTest {
protected:
    void openModule() { open(TprBrensa421::kTypeCode, TprBrensa421::Registers(), true); }
    // Takes the key's register out of the simulated module, so that the next read of it fails; the
    // value last shown stays until the page reads again.
    void erase(const char* key) { device->holding.erase(row(key).modbusRegister); }
    // Gives the writes made since the mark, in the order they were sent and across all keys, which
    // writesTo cannot show for it takes one key. A write reads "KEY=value" and a read "KEY?", so
    // the equals sign tells them apart. A mark of 0 takes the whole log.
    QStringList writes(int mark) const
    {
        QStringList w;
        for (const QString& r : requests(mark))
            if (r.contains(QLatin1Char('=')))
                w << r;
        return w;
    }
};

TEST_F(DiscreteBrensa421Page, EachTabReadsItsRegistersOnce)
{
    openModule();
    EXPECT_EQ(form->objectName(), QStringLiteral("Brensa421Form"));
    EXPECT_STREQ(form->metaObject()->className(), "TBrensa421Form");
    // Requests of one tick, by tab index. The count is exact, so a register read twice, or one
    // added to a tab, fails here and needs its number changed.
    const int perTick[] = {5, 14, 8, 20, 10, 34, 64, 3};
    for (int t = 0; t < 8; ++t) {
        SCOPED_TRACE(t);
        form->pcMain->setCurrentIndex(t);
        // Taken after the tab is changed, so that only the tick's own requests are counted.
        const int mark = requestsSince(0);
        tick();
        EXPECT_EQ(requestsSince(mark), perTick[t]);
        EXPECT_TRUE(form->pcMain->isTabVisible(t));
    }
    // The direction first, the controls named as the module's documents do.
    form->pcMain->setCurrentIndex(TBrensa420Form::tabInOut);
    const int mark = requestsSince(0);
    tick();
    EXPECT_EQ(requests(mark).front(), QStringLiteral("DIRECTION?"));
    for (const char* name : {"BbbResetCounter10", "BitBtn16", "BitBtn31", "bbResetOverflow", "BitBtn1", "BitBtn15",
                             "chbInpDirection16", "chbInd16", "lcErr16", "cbFilter4"})
        EXPECT_NE(form->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // The regular spelling must stay absent: the button for channel 10 is found by its odd name,
    // and the button test below clicks it by that name.
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("bbResetCounter10")), nullptr);
    // The second group's indicators count their tags from 0 again, as bits of that group's own
    // register: chbInd16 has 7, the bit of value 128. The power edits are tagged with the channel
    // number itself, so 7 there means channel 7.
    EXPECT_EQ(control<QCheckBox>("chbInd9")->property("Tag").toInt(), 0);
    EXPECT_EQ(control<QCheckBox>("chbInd16")->property("Tag").toInt(), 7);
    EXPECT_EQ(control<QWidget>("edHostPower7")->property("Tag").toInt(), 7);
}

TEST_F(DiscreteBrensa421Page, ValuesShowAsTheirItemsTextsAndBoxes)
{
    openModule();
    // SETPOWER1 is listed twice because the tabs format it differently, with two decimals and with
    // one. In the bit registers channel n has bit n - 1: COUNTFRONT 2 sets channel 2, and
    // COUNTDIRECTION 32768 sets channel 16. Code 0 of OUTDIGFUNC3 has no item, so the list shows
    // empty.
    const struct {
        int tab;
        const char* key;
        double value;
        const char* control;
        const char* shown;
    } cases[] = {
        {TBrensa420Form::tabExtraParameters, "OUTDIGFUNC3", 0, "cbOutDigFunc3", ""},
        {TBrensa420Form::tabExtraParameters, "OUTDIGFUNC3", 5, "cbOutDigFunc3", "Импульс ШИМ"},
        {TBrensa420Form::tabExtraParameters, "SETPOWER1", 50, "edHostPower1", "50,00"},
        {TBrensa420Form::tabExtraInOut, "SETPOWER1", 50, "edOutPower1", "50,0"},
        {TBrensa420Form::tabExtraInOut, "COUNTERB16", 4294967295.0, "edCounterB16", "4294967295"},
        {TBrensa420Form::tabCounters, "COUNTFRONT", 2, "cbFront2", "Спад"},
        {TBrensa420Form::tabCounters, "COUNTDIRECTION", 32768, "cbDirection16", "Обратный"},
        {TBrensa420Form::tabInOut, "FILTER2", 7, "cbFilter2", "140 мс"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(c.value));
        set(c.key, c.value);
        showTab(c.tab);
        // Null when the control is no list; its text is then read as that of an edit.
        const auto* box = control<QComboBox>(c.control);
        EXPECT_EQ(box ? box->currentText() : textOf(c.control), QString::fromUtf8(c.shown));
    }
    // Channel 16's box and the second group's indicators by their bits.
    set("DIRECTION", 32768);
    set("GR2IND", 128);
    // Shown again after both values are set, so that the page reads them. 32768 is bit 15, channel
    // 16 and not channel 1. 128 is bit 7 of the second group, so a ticked chbInd8 would mean the
    // groups were mixed up.
    showTab(TBrensa420Form::tabInOut);
    EXPECT_TRUE(control<QCheckBox>("chbInpDirection16")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chbInpDirection1")->isChecked());
    showTab(TBrensa420Form::tabIndication);
    EXPECT_TRUE(control<QCheckBox>("chbInd16")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chbInd8")->isChecked());
}

// A value of several registers reads no further than its first failure.
TEST_F(DiscreteBrensa421Page, TheIndicationAndTheClockStopAtTheirFirstFailedRead)
{
    openModule();
    erase("ICON1");
    showTab(TBrensa420Form::tabIndication);
    // ICON1 is read first, and without it the code cannot be told, so ICON2 is not even asked for
    // and no item is selected.
    EXPECT_EQ(readsOf("ICON2"), 0);
    EXPECT_EQ(control<QComboBox>("cbIndControl")->currentIndex(), -1);
    erase("SECNS");
    showTab(TBrensa420Form::tabCommon);
    // The seconds are read first here. Counts cannot be negative, so a sum of 0 means neither of
    // the others was read.
    EXPECT_EQ(readsOf("MINTS") + readsOf("HOURS"), 0);
    EXPECT_EQ(textOf("edTime"), QStringLiteral("Н/Д"));
}

TEST_F(DiscreteBrensa421Page, EntriesWriteOnlyWhatTheirRangesTake)
{
    openModule();
    // The rows sit on both sides of a limit: 99999 is taken and 100000 refused, and 4294967296 is
    // one more than 32 bits hold. The comma is the decimal sign, so "100,5" is refused for its
    // size.
    const struct {
        int tab;
        const char* edit;
        const char* key;
        const char* text;
        const char* written; // null: refused
    } cases[] = {
        {TBrensa420Form::tabCounters, "edCounter3", "COUNTER3", "70000", nullptr},
        {TBrensa420Form::tabCounters, "edCounter3", "COUNTER3", "65535", "65535"},
        {TBrensa420Form::tabExtraInOut, "edCounterB2", "COUNTERB2", "4294967296", nullptr},
        {TBrensa420Form::tabExtraParameters, "edPWM4", "TPWM4", "99999", "99999"},
        {TBrensa420Form::tabExtraParameters, "edPWM4", "TPWM4", "100000", nullptr},
        {TBrensa420Form::tabExtraParameters, "edPWM4", "TPWM4", "-5", nullptr},
        {TBrensa420Form::tabExtraParameters, "edSRTime9", "SRTIME9", "-1", nullptr},
        {TBrensa420Form::tabExtraParameters, "edSRTime9", "SRTIME9", "0", "0"},
        {TBrensa420Form::tabExtraParameters, "edHostPower1", "SETPOWER1", "100,5", nullptr},
        {TBrensa420Form::tabExtraParameters, "edHostPower1", "SETPOWER1", "-100", "-100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.text);
        device->received.clear();
        showTab(c.tab);
        enter(c.edit, QString::fromUtf8(c.text));
        if (c.written)
            EXPECT_EQ(writesTo(c.key), QStringList{QString::fromUtf8(c.written)});
        else
            EXPECT_TRUE(writesTo(c.key).isEmpty());
        // Checked for accepted entries too: edCounter3 is refused with 70000 and then takes 65535,
        // which has to clear the mark left by the row before.
        EXPECT_EQ(control<TEdit>(c.edit)->Refused(), !c.written);
    }
}

TEST_F(DiscreteBrensa421Page, BoxesListsAndButtonsWriteTheirChannelsBits)
{
    openModule();
    set("DIGOUTPUT", 0);
    showTab(TBrensa420Form::tabInOut);
    // No tick comes between the clicks. Channel 5 is bit 4, value 16; the second click writes 0
    // only because it starts from the 16 just written and not from the 0 last read.
    input::click(control<QCheckBox>("chbOut5"));
    input::click(control<QCheckBox>("chbOut5"));
    EXPECT_EQ(writesTo("DIGOUTPUT"), (QStringList{QStringLiteral("16"), QStringLiteral("0")}));

    const struct {
        int tab;
        const char* list;
        const char* item;
        QStringList writes;
    } cases[] = {
        // COUNTFRONT holds 1.
        {TBrensa420Form::tabCounters, "cbFront2", "Спад", {"COUNTFRONT=3"}},
        {TBrensa420Form::tabIndication, "cbIndControl", "Выходы", {"ICON2=2", "ICON1=8"}},
        {TBrensa420Form::tabExtraParameters, "cbOutDigFunc7", "ШИМ", {"OUTDIGFUNC7=4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        showTab(c.tab);
        const int mark = requestsSince(0);
        choose(control<QComboBox>(c.list), QString::fromUtf8(c.item));
        const QStringList w = writes(mark);
        // Only the last writes are compared, as the keyboard may pass other items on its way to
        // the chosen one. For cbFront2 the held 1 is kept and bit 1 added, which gives 3.
        EXPECT_EQ(w.mid(w.size() - c.writes.size()), c.writes);
    }
    // The value is 1 << (channel - 1): 512 for channel 10, 256 for channel 9. The BitBtn numbers
    // do not give the channel: BitBtn31 resets the counter of channel 16, and BitBtn15 the
    // overflow flag of the same channel.
    const struct {
        int tab;
        const char* button;
        const char* key;
        const char* value;
    } buttons[] = {
        {TBrensa420Form::tabCounters, "bbResetCounter16", "COUNTRESET", "32768"},
        {TBrensa420Form::tabCounters, "BbbResetCounter10", "COUNTRESET", "512"},
        {TBrensa420Form::tabExtraInOut, "BitBtn31", "COUNTRESET", "32768"},
        {TBrensa420Form::tabExtraInOut, "bbResetOverflow", "FLAGRESET", "1"},
        {TBrensa420Form::tabExtraInOut, "BitBtn15", "FLAGRESET", "32768"},
        {TBrensa420Form::tabInOut, "bbLatchReset9", "RSTLATCH", "256"},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        showTab(b.tab);
        // Neighbouring rows write the same key, so an earlier reset left in the log would add to
        // the list compared below.
        device->received.clear();
        control<QPushButton>(b.button)->click();
        EXPECT_EQ(writesTo(b.key), QStringList{QString::fromLatin1(b.value)});
    }
}

// Revision 17: every channel an output first, then sixteen output
// functions, and seventeen patterns.
TEST_F(DiscreteBrensa421Page, TheLoopBackTestDrivesAllSixteenChannels)
{
    openModule();
    showTab(TBrensa420Form::tabTest);
    set("DIRECTION", 0);
    device->received.clear();
    int patterns = 0;
    // Sleeps of other lengths are passed over. The pattern pause comes 18 times, once more than
    // there are patterns.
    test::clock().onSleep = [&](qint64 ms) { patterns += ms == kPatternPauseMs; };
    control<QPushButton>("bbTest")->click();
    // The handler refers to the local count, so it must be gone before this test returns.
    test::clock().onSleep = nullptr;
    EXPECT_EQ(patterns, 18);
    const QStringList w = writes(0);
    ASSERT_GE(w.size(), 3);
    // DIRECTION was set to 0 above, so 65535, all sixteen bits, has to come from the test itself,
    // and it does so before the first write to the outputs.
    EXPECT_EQ(w.mid(0, 3), (QStringList{"NETWDT=0", "DIRECTION=65535", "DIGOUTPUT=0"}));
    QStringList outputs;
    for (const QString& r : w)
        if (r.startsWith(QStringLiteral("DIGOUTPUT=")))
            outputs << r.mid(10);
    // The set-up's, the seventeen patterns, off, and back as found.
    EXPECT_EQ(outputs.size(), 1 + 17 + 1 + 1);
    // Index 0 is the set-up's zero, so the patterns are at 1 to 17, and the last of them drives
    // channel 16 alone.
    EXPECT_EQ(outputs.at(17), QStringLiteral("32768"));
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(writesTo(QStringLiteral("OUTDIGFUNC%1").arg(n).toLatin1().constData()).value(0), QStringLiteral("1"));
    // The end of the log is enough: the last line reports that the settings found at the start
    // were put back.
    const QStringList log = control<QPlainTextEdit>("mTest")->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(log.mid(log.size() - 2),
              (QStringList{QStringLiteral("Тест закончен. "),
                           QStringLiteral("Восстановление параметров... Завершено успешно.")}));

    // Cleared so that the keys below are those of the defaults button alone, in the order it
    // writes them.
    device->received.clear();
    control<QPushButton>("bbDefault")->click();
    EXPECT_EQ(writtenKeys(), (QStringList{"DIRECTION", "COUNTENABLE", "COUNTFRONT", "COUNTDIRECTION"}));
}

TEST_F(DiscreteBrensa421Page, EveryTabFitsAndIsLookedAt)
{
    openModule();
    // The smallest window is the hardest case for the texts to fit.
    main->resize(main->minimumSize());
    for (int t = 0; t < form->pcMain->count(); ++t) {
        SCOPED_TRACE(t);
        // The tab is shown before it is measured, so that the texts tested are those of the values
        // read and not of empty controls.
        showTab(t);
        EXPECT_EQ(test::unfitTexts(form), QStringList());
        test::snapshot(main.get(), QStringLiteral("Brensa421-tab%1").arg(t));
    }
}
