// The regulators' channel, general, operative and service tabs over a
// simulated Tarkel-70-2АТ/2Р: what each tab reads in which order, what its
// controls show, and what the instrument receives from them.

#include "app/PageFixture.h"

#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/widgets/PageControls.h"
#include "devices/regulators/prTarkel7X.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

// Both overloads stay outside the unnamed namespace: GoogleTest finds PrintTo by
// argument-dependent lookup, which searches the global namespace where QString and QStringList
// live. With them a failed comparison prints readable text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// Tab indices in the page control. Counting starts at 2 because the interface and live tabs are 0
// and 1, which makes kService 5.
enum Tabs { kChannels = 2, kCommon, kOperative, kService };

// Builds the expected log of reads in the given order: "IEX" becomes "IEX?". A write is logged as
// "KEY=value" instead, so a list made here also rules out writes.
QStringList reads(std::initializer_list<const char*> keys)
{
    QStringList out;
    for (const char* k : keys)
        out << QString::fromLatin1(k) + u'?';
    return out;
}

} // namespace

// Fixture for the four remaining tabs. The tests work on the page's cycle: a tick reads the
// registers of the current tab, the controls show them, and a user's action is turned into a write
// based on the last values read. That is why a changed register is followed by a tick before the
// control is used.
class RegulatorsTarkel70Tabs : public PageTest {
protected:
    // Protected mode is the default here, because the service tab is hidden without it.
    void openRegulator(bool protectedMode = true)
    {
        open(TprTarkel7X::kTarkel70_2AT_2R, TprTarkel7X::Registers(), protectedMode);
    }
    // Makes one register unreadable while the rest keep answering. The tests use it to show that
    // the page does not treat a failed read as zero.
    void drop(const char* key) { device->holding.erase(row(key).modbusRegister); }
    QComboBox* combo(const char* name) const { return control<QComboBox>(name); }
    TCheckBox* box(const char* name) const { return control<TCheckBox>(name); }
    // A click on the box's square, as the user aims it.
    void click(const char* name) const
    {
        // The point lies 8 pixels from the left at half height. QTest would otherwise click the
        // centre of the widget, which on a wide box can miss both the square and its label.
        QTest::mouseClick(box(name), Qt::LeftButton, {}, QPoint(8, box(name)->height() / 2));
    }
    QStringList tickRequests()
    {
        // The mark leaves out earlier traffic, so the result holds the requests of one tick in the
        // order they were sent.
        const int mark = requestsSince(0);
        tick();
        return requests(mark);
    }
    // The user picks an item: one choice, whatever lies between.
    void pick(const char* name, const char* item)
    {
        QComboBox* list = combo(name);
        const int index = list->findText(QString::fromUtf8(item));
        // The text must match an item exactly, trailing blanks included. A failed ASSERT leaves
        // only this helper and not the calling test, so the checks after the call still run.
        ASSERT_GE(index, 0) << item;
        focus(list);
        list->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // the signal is sent by hand.
        Q_EMIT list->activated(index);
    }
    // What the user's action sent to the instrument.
    QStringList sentBy(const std::function<void()>& action)
    {
        // Reads are caught as well as writes. A test that expects a single "KEY=value" therefore
        // also proves that the action did not read the register first.
        const int mark = requestsSince(0);
        action();
        return requests(mark);
    }
    // The page shown again, as when the user comes back to the instrument.
    void showAgain()
    {
        // FormShow comes first because the variant is read at show and decides the sensor lists;
        // the tick then fills the controls of the channel tab.
        form->FormShow();
        form->pcMain->setCurrentIndex(kChannels);
        tick();
    }
};

TEST_F(RegulatorsTarkel70Tabs, TheChannelTabReadsThirteenRegistersPerChannelInOrder)
{
    openRegulator();
    form->pcMain->setCurrentIndex(kChannels);
    // Thirteen names for channel 1, then the same thirteen for channel 2, 26 in all. DECIMALPOINT
    // stands ahead of the thresholds and scale limits, which need it for their format.
    QStringList expected;
    for (const char* n : {"1", "2"})
        for (const char* stem : {"SENSORTYPE", "FILTER", "INPUTFUNC", "DECIMALPOINT", "LBT", "HBT", "SPHH", "SPH",
                                 "OUTATTRIB", "OUTFUNCLL", "SPLL", "SPL", "DELAYLL"})
            expected << QString::fromLatin1(stem) + QString::fromLatin1(n) + u'?';
    set("DELAYLL2", 120);
    EXPECT_EQ(tickRequests(), expected);
    EXPECT_EQ(combo("cbSensor1")->currentText(), QStringLiteral("Pt100"));
    EXPECT_EQ(combo("cbFilter1")->currentText(), QStringLiteral("2 с"));
    EXPECT_EQ(combo("cbInpFunc1")->currentText(), QStringLiteral("Прямая трансляция"));
    EXPECT_EQ(combo("cbDecimalPoint2")->currentText(), QStringLiteral("00,00"));
    EXPECT_EQ(combo("cbCompLFunc1")->currentText(), QStringLiteral("Прямая - независимые пороги"));
    // Each channel's values in its own format; the delay as read.
    EXPECT_EQ(textOf("edScaleLow1"), QStringLiteral("-50,0"));
    EXPECT_EQ(textOf("edScaleHigh2"), QStringLiteral("100,00"));
    EXPECT_EQ(textOf("edCompLDelay2"), QStringLiteral("120"));
    // The Tag property holds the channel number, here 2 for both controls.
    EXPECT_EQ(control<QWidget>("edCompHH2")->property("Tag").toInt(), 2);
    EXPECT_EQ(box("chbPendL2")->property("Tag").toInt(), 2);
    // A new decimal point formats the values read after it on the same tick.
    set("DECIMALPOINT1", 3);
    tick();
    // The same -50 that was shown as -50,0 now has three decimals. Had the point been read after
    // the scale limits, this tick would still show the old format.
    EXPECT_EQ(textOf("edScaleLow1"), QStringLiteral("-50,000"));
    test::snapshot(main.get(), QStringLiteral("regulator-channels"));
}

// Each list and box of the channel tab writes its register's last value
// with only its own field changed.
TEST_F(RegulatorsTarkel70Tabs, TheBitFieldsKeepTheirRegistersOtherBits)
{
    openRegulator();
    showTab(kChannels);
    // Each row gives a register's starting value, one action and the whole word that must be
    // written. In the first, 257 is 0x101; the new function replaces the low code 1 with 11 and
    // keeps bit 8, giving 0x10B, which is 267. In the last, 0x201 gains bit 10 and becomes 0x601,
    // or 1537.
    const struct {
        const char* key;
        double value;
        const char* control;
        const char* item; // none: a click on the box
        const char* written;
    } cases[] = {
        {"INPUTFUNC1", 257, "cbInpFunc1", "Умножение прямой - парный", "267"},
        // Bits 9 and 10 survive square-root extraction.
        {"INPUTFUNC1", 1537, "chbSquare1", nullptr, "1793"},
        {"INPUTFUNC2", 256, "chbSquare2", nullptr, "0"},
        {"OUTATTRIB2", 1031, "cbAlarmHState2", "Низкий аварийный уровень", "1030"},
        {"OUTATTRIB1", 0x400, "cbCurFunc1", "Функция П-регулирования", "1032"},
        {"OUTATTRIB1", 0x108, "cbCurDir1", "Обратный", "280"},
        {"OUTATTRIB1", 0x13, "cbAlarmLState1", "Выключен", "531"},
        {"OUTATTRIB2", 0x201, "chbPendL2", nullptr, "1537"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        set(c.key, c.value);
        // The page must read the new value first, since it merges the changed field into its last
        // read and not into what the instrument holds at the time of the click.
        tick();
        const QStringList sent = sentBy([&] {
            if (c.item)
                pick(c.control, c.item);
            else
                click(c.control);
        });
        // Exactly one request is expected: the merged word, with no read before it.
        EXPECT_EQ(sent, QStringList{QString::fromLatin1(c.key) + u'=' + QString::fromLatin1(c.written)});
    }
    // Without a good last read of OUTATTRIB1 nothing of it is written.
    drop("OUTATTRIB1");
    tick();
    // The four lists share OUTATTRIB1, so a single failed read blanks them together.
    for (const char* list : {"cbCurFunc1", "cbAlarmHState1", "cbCurDir1", "cbAlarmLState1"})
        EXPECT_EQ(combo(list)->currentIndex(), -1) << list;
    EXPECT_TRUE(box("chbPendL1")->Grayed());
    // Writing here would mean inventing the other fields of the word; a zero in their place would
    // reset the output function and the alarm states. The page therefore ignores the actions.
    const QStringList sent = sentBy([&] {
        pick("cbAlarmHState1", "Высокий аварийный уровень");
        pick("cbCurDir1", "Обратный");
        click("chbPendL1");
    });
    EXPECT_TRUE(sent.isEmpty()) << sent.join(u' ').toStdString();
}

TEST_F(RegulatorsTarkel70Tabs, TheListsWriteTheirCodes)
{
    openRegulator();
    showTab(kChannels);
    pick("cbSensor2", "50М");
    pick("cbFilter2", "16 с");
    pick("cbDecimalPoint1", "0,000");
    pick("cbCompLFunc2", "Вне интервала - центр и гистерезис");
    // The lists send codes and not the numbers in their texts: "16 с" is written as 5. For the
    // decimal point the code equals the number of decimals, so "0,000" gives 3.
    EXPECT_EQ(writesTo("SENSORTYPE2"), QStringList{QStringLiteral("21")});
    EXPECT_EQ(writesTo("FILTER2"), QStringList{QStringLiteral("5")});
    EXPECT_EQ(writesTo("DECIMALPOINT1"), QStringList{QStringLiteral("3")});
    EXPECT_EQ(writesTo("OUTFUNCLL2"), QStringList{QStringLiteral("8")});
}

// The bounds of a channel's entries follow the decimal point the tab read
// last, and a bound the edit shows is accepted even where single precision
// puts it just outside.
TEST_F(RegulatorsTarkel70Tabs, TheEntriesTakeTheBoundsTheirDecimalPointGives)
{
    openRegulator();
    showTab(kChannels);
    // The bounds are -999 and 9999 divided by ten for each decimal: one decimal gives -99,9 to
    // 999,9 and three give -0,999 to 9,999. In single precision 999,9 becomes about 999.90002,
    // slightly above the bound, and must still pass, while 99,991 at two decimals is really
    // outside. Text that is not a number is refused as well.
    const struct {
        int decimals;
        const char* text;
        bool written;
    } cases[] = {
        {0, "-999", true},    {0, "9999", true},    {0, "10000", false}, {0, "-1000", false}, {1, "-99,9", true},
        {1, "999,9", true},   {1, "1000", false},   {1, "-100", false},  {2, "-9,99", true},  {2, "99,99", true},
        {2, "99,991", false}, {2, "-9,991", false}, {3, "-0,999", true}, {3, "9,999", true},  {3, "9,9991", false},
        {3, "-1", false},     {3, "x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.decimals << ": " << c.text);
        set("DECIMALPOINT1", c.decimals);
        // The bounds change when the tab reads the new point, so the entry must wait for this
        // tick.
        tick();
        // Empties the instrument's log, so that the number of writes below belongs to this case.
        device->received.clear();
        enter("edCompHH1", QString::fromUtf8(c.text));
        EXPECT_EQ(writesTo("SPHH1").size(), c.written ? 1 : 0);
        EXPECT_EQ(control<TEdit>("edCompHH1")->Refused(), !c.written);
        escape("edCompHH1");
    }
    // Every entry of the channel follows its point; the other channel keeps its own.
    set("DECIMALPOINT1", 2);
    tick();
    // With two decimals the upper bound is 99,99, so 100 has to be refused by the channel's
    // remaining entries too. The log must stay empty, which rules out a write to a wrong register
    // as well.
    for (const char* edit : {"edScaleLow1", "edScaleHigh1", "edCompH1", "edCompLL1", "edCompL1"}) {
        device->received.clear();
        enter(edit, QStringLiteral("100"));
        EXPECT_TRUE(device->received.isEmpty()) << edit;
        escape(edit);
    }
    // Channel 2 has two decimals of its own, and 99,99 is the highest value they allow.
    enter("edCompHH2", QStringLiteral("99,99"));
    EXPECT_EQ(writesTo("SPHH2").size(), 1);
    // A point that cannot be read keeps the bounds of the last one.
    drop("DECIMALPOINT1");
    tick();
    EXPECT_EQ(combo("cbDecimalPoint1")->currentIndex(), -1);
    device->received.clear();
    enter("edCompL1", QStringLiteral("100"));
    // The list is blank, but 100 is still above 99,99. If the bounds had fallen back to those for
    // no decimals, 100 would have been accepted and sent.
    EXPECT_TRUE(device->received.isEmpty());
}

TEST_F(RegulatorsTarkel70Tabs, TheWholeNumberEntriesTakeTheirRanges)
{
    openRegulator();
    // Each row has a value that is refused and one that is accepted. STARTDELAY and
    // INDICATIONCYCLE test opposite ends: 0 is refused and 255 taken in the first, 256 refused and
    // 1 taken in the second.
    const struct {
        int tab;
        const char* edit;
        const char* key;
        const char* refused;
        const char* written;
    } cases[] = {
        {kChannels, "edCompLDelay1", "DELAYLL1", "-1", "9999"},
        {kCommon, "edConfigPass", "CONFIGPASS", "-1", "99"},
        {kCommon, "edOperPass", "OPERPASS", "-1", "0"},
        {kCommon, "edStartBlockTime", "STARTDELAY", "0", "255"},
        {kCommon, "edIndicationCycle", "INDICATIONCYCLE", "256", "1"},
        {kCommon, "edDelayF", "DELAYF", "-1", "9999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        showTab(c.tab);
        const int beeps = test::beeper().beeps;
        enter(c.edit, QString::fromLatin1(c.refused));
        EXPECT_TRUE(control<TEdit>(c.edit)->Refused());
        EXPECT_EQ(test::beeper().beeps, beeps + 1);
        // This works without clearing the log, because each register appears in just one row of
        // the table.
        EXPECT_TRUE(writesTo(c.key).isEmpty());
        // The refused text has to be given up before the accepted one is entered, so that the
        // second half starts from the value shown before.
        escape(c.edit);
        enter(c.edit, QString::fromLatin1(c.written));
        EXPECT_EQ(writesTo(c.key), QStringList{QString::fromLatin1(c.written)});
    }
}

// The sensor lists hold what the instrument's variant measures.
TEST_F(RegulatorsTarkel70Tabs, TheSensorListsFollowTheVariantReadAtShow)
{
    openRegulator();
    set("SENSORTYPE1", 29);
    set("SENSORTYPE2", 29);
    showTab(kChannels);
    EXPECT_EQ(combo("cbSensor1")->count(), 29);
    // Code 29 has no item in the ordinary list of 29 sensors, so the box stays blank; the same
    // code is valid on the heater variant below.
    EXPECT_EQ(combo("cbSensor1")->currentIndex(), -1);
    set("DEVICECODE", TprTarkel7X::kNakalCode);
    // Only a new show reads the variant.
    tick();
    // The list keeps its 29 items although DEVICECODE has already changed, because the channel tab
    // does not read that register on its ticks.
    EXPECT_EQ(combo("cbSensor2")->count(), 29);
    const int mark = requestsSince(0);
    showAgain();
    // The show begins by asking for DEVICECODE twice, ahead of the tab's own registers.
    EXPECT_EQ(requests(mark).mid(0, 2), reads({"DEVICECODE", "DEVICECODE"}));
    for (const char* list : {"cbSensor1", "cbSensor2"}) {
        // The heater list has 38 items, and code 29 now names a sensor without any change to
        // SENSORTYPE1 or SENSORTYPE2.
        EXPECT_EQ(combo(list)->count(), 38) << list;
        EXPECT_EQ(combo(list)->currentText(), QStringLiteral("Cu100 (W100=1,426)")) << list;
    }
}

// A heater instrument silent while the page shows gets no list at all: the
// ordinary names would mean other sensors on it.
TEST_F(RegulatorsTarkel70Tabs, ASilentHeaterInstrumentGetsNoSensorListUntilShownAgain)
{
    openRegulator();
    set("DEVICECODE", TprTarkel7X::kNakalCode);
    set("SENSORTYPE1", 8);
    // The silence has to cover the show itself, since that is when the variant is asked for.
    device->faults.silent = true;
    showAgain();
    // The instrument answers again before the tick. This proves that an ordinary tick does not
    // fill the lists, even with all registers readable.
    device->faults.silent = false;
    tick();
    for (const char* list : {"cbSensor1", "cbSensor2"}) {
        EXPECT_EQ(combo(list)->count(), 0) << list;
        EXPECT_FALSE(combo(list)->isEnabled()) << list;
    }
    showAgain();
    EXPECT_TRUE(combo("cbSensor1")->isEnabled());
    // Code 8 is shown with its heater name, so the variant was known before the list was filled.
    EXPECT_EQ(combo("cbSensor1")->currentText(), QStringLiteral("Сопротивление 0…1200 Ом"));
}

TEST_F(RegulatorsTarkel70Tabs, TheGeneralTabReadsTwelveRegistersAndShowsTheSelfDiagnosis)
{
    openRegulator();
    form->pcMain->setCurrentIndex(kCommon);
    // Twelve reads, with DEVICEDIAG last; it supplies the self-diagnosis text checked below.
    EXPECT_EQ(tickRequests(),
              reads({"DEVICENAME", "FIRMWARE", "DEVICECODE", "OPERATINGTIME", "CONFIGPASS", "OPERPASS",
                     "DEVICEFUNCTION", "STARTDELAY", "INDICATIONCYCLE", "FOUTFUNC", "DELAYF", "DEVICEDIAG"}));
    EXPECT_EQ(textOf("edDevCode"), QStringLiteral("24h: Tarkel-70-2АТ/2Р"));
    EXPECT_EQ(textOf("edVersion"), QStringLiteral("1.07"));
    EXPECT_EQ(textOf("edDaysOnline"), QStringLiteral("412"));
    // The error text leaves out bits that are not errors: 776 is 0x308 but is shown as 0300,
    // without bit 3. With no error bits set the whole word is shown, so 16 gives 0010. Four hex
    // digits are the least width, and 0x80010000 takes eight; its high bits do not count as
    // errors.
    const struct {
        double word;
        const char* text;
    } diagnoses[] = {
        {16, "Нет ошибок (0010)"},
        {258, "Код ошибки: 0102"},
        {776, "Код ошибки: 0300"},
        {double(0x80010000u), "Нет ошибок (80010000)"},
    };
    for (const auto& d : diagnoses) {
        set("DEVICEDIAG", d.word);
        tick();
        EXPECT_EQ(textOf("edSelfDiag"), QString::fromUtf8(d.text));
    }
    set("DEVICECODE", 0x55);
    tick();
    // An unknown code is still shown in hex, so it can be read off even though no variant name
    // belongs to it.
    EXPECT_EQ(textOf("edDevCode"), QStringLiteral("55h: ???"));
    test::snapshot(main.get(), QStringLiteral("regulator-common"));
}

// The protection boxes are ticked while their bit is clear; a click sets or
// clears only that bit.
TEST_F(RegulatorsTarkel70Tabs, ThePasswordSwitchesAndTheFOutputKeepTheOtherBits)
{
    openRegulator();
    set("DEVICEFUNCTION", 2);
    set("FOUTFUNC", 0x13);
    showTab(kCommon);
    // The value 2 has bit 0 clear and bit 1 set, so the operator box is ticked and the
    // configuration box is not.
    EXPECT_TRUE(box("chbOperPass")->isChecked());
    EXPECT_FALSE(box("chbConfigPass")->isChecked());
    EXPECT_FALSE(box("chbFOutInvert")->isChecked());
    EXPECT_EQ(sentBy([this] { click("chbConfigPass"); }), QStringList{QStringLiteral("DEVICEFUNCTION=0")});
    // The page reads back the 0 just written. Merged into the earlier 2, the next click would send
    // 3 instead of 1.
    tick();
    EXPECT_EQ(sentBy([this] { click("chbOperPass"); }), QStringList{QStringLiteral("DEVICEFUNCTION=1")});
    // This box works the other way round from its bit: inverting clears bit 4, so 0x13 becomes 3
    // and the low bits stay.
    EXPECT_EQ(sentBy([this] { click("chbFOutInvert"); }), QStringList{QStringLiteral("FOUTFUNC=3")});
    drop("DEVICEFUNCTION");
    tick();
    EXPECT_TRUE(box("chbOperPass")->Grayed());
    EXPECT_TRUE(box("chbConfigPass")->Grayed());
    // With no good read there is no word to merge the bit into, so a click on the greyed box sends
    // nothing.
    EXPECT_TRUE(sentBy([this] { click("chbOperPass"); }).isEmpty());
}

TEST_F(RegulatorsTarkel70Tabs, TheMenuPasswordsAreMaskedUntilRevealed)
{
    openRegulator();
    showTab(kCommon);
    auto* config = control<QLineEdit>("edConfigPass");
    auto* oper = control<QLineEdit>("edOperPass");
    // text() returns the real characters whatever the echo mode, so the values can be checked
    // while the edits are still masked.
    EXPECT_EQ(config->text(), QStringLiteral("12"));
    EXPECT_EQ(oper->text(), QStringLiteral("34"));
    for (QLineEdit* pass : {config, oper})
        EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
    // One box governs both edits, and a second click masks them again.
    control<QCheckBox>("chbShowPasswords")->click();
    for (QLineEdit* pass : {config, oper})
        EXPECT_EQ(pass->echoMode(), QLineEdit::Normal);
    control<QCheckBox>("chbShowPasswords")->click();
    EXPECT_EQ(oper->echoMode(), QLineEdit::Password);
}

TEST_F(RegulatorsTarkel70Tabs, TheOperativeListsAreNibblesOfTheirChannelsRegisters)
{
    openRegulator();
    set("OPERPARAM1_0", 4660);
    set("OPERPARAM2_1", 0xAB);
    form->pcMain->setCurrentIndex(kOperative);
    EXPECT_EQ(tickRequests(), reads({"OPERPARAM1_0", "OPERPARAM1_1", "OPERPARAM2_0", "OPERPARAM2_1"}));
    // 4660 is 0x1234, and the lists take the nibbles from the lowest up: 4 for parameter 0, then
    // 3, 2 and 1.
    const int shown[] = {4, 3, 2, 1};
    // The control names end in the channel, as in cbOperParam0_1. Parameters 0 to 3 come from the
    // channel's first register, and numbering goes on from 4 in the second.
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(combo(QByteArray("cbOperParam").append(char('0' + p)).append("_1").constData())->currentIndex(),
                  shown[p])
            << p;
    // A nibble of 10 to 15 is no item.
    EXPECT_EQ(combo("cbOperParam4_2")->currentIndex(), -1);
    // Parameters 4 and 5 of channel 2 hold 0xB and 0xA, the low and the next nibble of 0xAB. The
    // lists have items 0 to 9 only, so both are blank.
    EXPECT_EQ(combo("cbOperParam5_2")->currentIndex(), -1);
    EXPECT_EQ(combo("cbOperParam5_2")->count(), 10);
    pick("cbOperParam2_1", "(CL) Ток выходного сигнала в mA");
    // Parameter 2 is the third nibble: 0x1234 becomes 0x1934, which is 6452.
    EXPECT_EQ(writesTo("OPERPARAM1_0"), QStringList{QStringLiteral("6452")});
    pick("cbOperParam5_2", "(h) Уставка h ");
    // 0xAB becomes 0x5B, which is 91. The neighbouring nibble 0xB is written back unchanged
    // although its list cannot show it.
    EXPECT_EQ(writesTo("OPERPARAM2_1"), QStringList{QStringLiteral("91")});
    drop("OPERPARAM1_0");
    tick();
    // Parameter 3 shares its register with parameters 0 to 2, so it goes blank although it was not
    // touched itself.
    EXPECT_EQ(combo("cbOperParam3_1")->currentIndex(), -1);
    test::snapshot(main.get(), QStringLiteral("regulator-operative"));
}

TEST_F(RegulatorsTarkel70Tabs, TheServiceTabReadsTheConvertersAndTheCompensation)
{
    openRegulator();
    set("ADCGAIN50MV", 1.5);
    form->pcMain->setCurrentIndex(kService);
    // This tab makes 21 reads. DEVICEDIAG and DEVICECODE are read here again, because the
    // compensation box and the device code list depend on them.
    EXPECT_EQ(tickRequests(), reads({"SELECTADCCHANNEL",
                                     "SELECTDACCHANNEL",
                                     "ADC0OFFSET50MV",
                                     "ADC0OFFSET1V",
                                     "ADC0OFFSET5MA",
                                     "ADC0OFFSET20MA",
                                     "ADCGAIN50MV",
                                     "ADCGAIN1V",
                                     "ADCGAIN5MA",
                                     "ADCGAIN20MA",
                                     "ADCGAIN100OHM",
                                     "ADCGAIN500OHM",
                                     "IEX",
                                     "DAC4MASAMPLE",
                                     "DAC20MASAMPLE",
                                     "DEVICEDIAG",
                                     "CJCTEMPERATURECALIBRATION",
                                     "CJCDIODECALIBRATION",
                                     "CJCDIODE",
                                     "LOCKINTERFACE",
                                     "DEVICECODE"}));
    // 1.5 is exact in binary, so the long fraction ends in zeros and the text can be compared
    // without rounding.
    EXPECT_EQ(textOf("edADCGain50mV"), QStringLiteral("1,500000000000000000"));
    EXPECT_EQ(textOf("edIex"), QStringLiteral("250,0"));
    EXPECT_EQ(textOf("edTCal"), QStringLiteral("25,0"));
    EXPECT_EQ(textOf("edCJCDiodeVoltage"), QStringLiteral("601,500"));
    pick("cbDAC", "2");
    // The item "2" is written as 1, one less than the number the list shows.
    EXPECT_EQ(writesTo("SELECTDACCHANNEL"), QStringList{QStringLiteral("1")});
    test::snapshot(main.get(), QStringLiteral("regulator-service"));
}

// Every click turns compensation the other way from what the instrument
// said last, so two clicks switch it off and on again.
TEST_F(RegulatorsTarkel70Tabs, TwoCompensationClicksSwitchItOffAndOnAgain)
{
    openRegulator();
    showTab(kService);
    // The guard register has to be written before the command. It is expected again with the
    // second click, so one write does not serve for both.
    const QString guard = QStringLiteral("CALIBRATIONENABLE=%1").arg(chosen::kRegulatorServiceGuard);
    // Unticked means that compensation is on, whatever the control's name suggests. The first
    // click therefore sends 21 to switch it off, and the second sends 20 to switch it back on.
    EXPECT_FALSE(box("chbCJCOn")->isChecked());
    EXPECT_EQ(sentBy([this] { click("chbCJCOn"); }), (QStringList{guard, QStringLiteral("CALIBRATIONCOMMAND=21")}));
    // The box follows DEVICEDIAG as read back from the instrument, and the next click picks its
    // command from that read.
    tick();
    EXPECT_TRUE(box("chbCJCOn")->isChecked());
    EXPECT_EQ(sentBy([this] { click("chbCJCOn"); }), (QStringList{guard, QStringLiteral("CALIBRATIONCOMMAND=20")}));
    tick();
    EXPECT_FALSE(box("chbCJCOn")->isChecked());
    // Without a good last read nothing is sent.
    drop("DEVICEDIAG");
    tick();
    // Without knowing the present state the page cannot tell which of the two commands would
    // reverse it. Even the guard is not sent.
    EXPECT_TRUE(sentBy([this] { click("chbCJCOn"); }).isEmpty());
}

TEST_F(RegulatorsTarkel70Tabs, TheInterfaceLockIsTickedForEveryCodeButTheOpenOne)
{
    openRegulator();
    showTab(kService);
    // The simulated regulator holds what one from the works holds: its
    // interface open.
    EXPECT_FALSE(box("chbLockInterface")->isChecked());
    EXPECT_FALSE(box("chbLockInterface")->Grayed());
    // 11 is the code of an open interface. 5 is neither that nor the 0 the page writes to lock,
    // and it still has to be shown as locked.
    for (const auto& [code, ticked] : {std::pair{0, true}, std::pair{5, true}, std::pair{11, false}}) {
        set("LOCKINTERFACE", code);
        tick();
        EXPECT_EQ(box("chbLockInterface")->isChecked(), ticked) << code;
    }
    EXPECT_EQ(box("chbLockInterface")->toolTip(), QStringLiteral("Прибор будет недоступен!"));
    // The register holds 11 at this point, so this click locks and writes 0.
    click("chbLockInterface");
    set("LOCKINTERFACE", 5);
    tick();
    // Starting from 5, the click opens the interface and writes 11. The tick before it is needed,
    // as the box acts on the last code read.
    click("chbLockInterface");
    EXPECT_EQ(writesTo("LOCKINTERFACE"), (QStringList{QStringLiteral("0"), QStringLiteral("11")}));
    drop("LOCKINTERFACE");
    tick();
    // An unreadable code greys the box, so it is shown neither as locked nor as open.
    EXPECT_TRUE(box("chbLockInterface")->Grayed());
}

TEST_F(RegulatorsTarkel70Tabs, TheDeviceCodeListShowsTheVariantAndSetsNothing)
{
    openRegulator();
    showTab(kService);
    QComboBox* codes = combo("cbDevCodeSet");
    EXPECT_FALSE(codes->isEnabled());
    EXPECT_EQ(codes->currentText(), QStringLiteral("24h: Tarkel-70-2АТ/2Р"));
    set("DEVICECODE", TprTarkel7X::kNakalCode);
    tick();
    // The list follows DEVICECODE on each tick of this tab, unlike the sensor lists, which wait
    // for the next show.
    EXPECT_EQ(codes->currentText(), QStringLiteral("26h: Tarkel-70-2АТ/2Р (НАКАЛ)"));
    drop("DEVICECODE");
    tick();
    // An unreadable code puts this list on its first entry, where other lists on these tabs go
    // blank with -1.
    EXPECT_EQ(codes->currentIndex(), 0);
    // Covers the whole test: the changes of entry made by the page itself must not be sent to the
    // instrument as if the user had chosen them.
    EXPECT_TRUE(writtenKeys().isEmpty());
}

// The service tab exists only in protected mode.
TEST_F(RegulatorsTarkel70Tabs, TheServiceTabIsHiddenOutsideProtectedMode)
{
    openRegulator(false);
    EXPECT_FALSE(form->pcMain->isTabVisible(kService));
    // The neighbouring tab is checked too, so hiding must affect the service tab and not the ones
    // before it.
    EXPECT_TRUE(form->pcMain->isTabVisible(kOperative));
}
