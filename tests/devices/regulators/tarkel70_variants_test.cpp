// The Tarkel-70 pages whose outputs are all current outputs or all
// comparators, over simulated instruments: only what differs from the
// Tarkel-70-2АТ/2Р page.

#include "app/PageFixture.h"

#include "core/registers/ChosenValues.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/regulators/prTarkel7X.h"

#include <QComboBox>
#include <QTest>

// Opens the regulator page for a four-current or a relay variant over a simulated instrument and
// checks what each tab reads, shows and writes. A test sets or drops registers, selects a tab and
// lets tick() run a round of polling, after which the controls must show the new state. User
// actions go through pick(), click() or enter(), and sentBy() returns the requests that one of
// them caused. Register changes reach the controls by polling, so a tick belongs between changing
// a value and acting on it. Requests are compared in order as text, KEY? for a read and KEY=value
// for a write.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// Values are page indexes of pcMain, from 1 for kInOut to 5 for kService, so their order must
// follow the tabs. Unscoped, they pass as plain int.
enum Tabs { kInOut = 1, kChannels, kCommon, kOperative, kService };

// Turns register names into the form in which requests() reports reads: LBT1 becomes LBT1?.
QStringList reads(const QStringList& keys)
{
    QStringList out;
    for (const QString& k : keys)
        out << k + u'?';
    return out;
}

QStringList numbered(std::initializer_list<const char*> stems, std::initializer_list<int> channels)
{
    QStringList keys;
    // The channel is the outer loop, so all registers of channel 1 come before those of channel 2:
    // LBT and HBT for 1 and 2 give LBT1, HBT1, LBT2, HBT2. The page is expected to poll in that
    // order.
    for (int n : channels)
        for (const char* stem : stems)
            keys << QString::fromLatin1(stem) + QString::number(n);
    return keys;
}

// clang-format off
const QStringList kLive{QStringLiteral("DECIMALPOINT1"), QStringLiteral("DECIMALPOINT2"),
                        QStringLiteral("DEVICEDIAG"),    QStringLiteral("INPUTDIAG"),
                        QStringLiteral("INPUTVALUE1"),   QStringLiteral("INPUTVALUE2"),
                        QStringLiteral("INPUTVALUEPH1"), QStringLiteral("INPUTVALUEPH2"),
                        QStringLiteral("INPUTFUNCVALUE1"), QStringLiteral("INPUTFUNCVALUE2"),
                        QStringLiteral("DOUTS")};
// clang-format on

// clang-format off
const QStringList kConverters{QStringLiteral("ADC0OFFSET50MV"), QStringLiteral("ADC0OFFSET1V"),
                              QStringLiteral("ADC0OFFSET5MA"),  QStringLiteral("ADC0OFFSET20MA"),
                              QStringLiteral("ADCGAIN50MV"),    QStringLiteral("ADCGAIN1V"),
                              QStringLiteral("ADCGAIN5MA"),     QStringLiteral("ADCGAIN20MA"),
                              QStringLiteral("ADCGAIN100OHM"),  QStringLiteral("ADCGAIN500OHM"),
                              QStringLiteral("IEX")};
// clang-format on

const QStringList kCompensationAndLock{QStringLiteral("DEVICEDIAG"), QStringLiteral("CJCTEMPERATURECALIBRATION"),
                                       QStringLiteral("CJCDIODECALIBRATION"), QStringLiteral("CJCDIODE"),
                                       QStringLiteral("LOCKINTERFACE")};

} // namespace

class RegulatorsTarkel70Variants : public PageTest {
protected:
    void openFourCurrents() { open(TprTarkel7X::kTarkel70_2AT_2AT, TprTarkel7X::Registers(), true); }
    void openRelay() { open(TprTarkel7X::kTarkel70_2R_2R, TprTarkel7X::Registers(), true); }
    // Removes the register from the simulated instrument by its address. After the next tick the
    // page must show that it has no value: an empty list, a grayed box or the text Н/Д.
    void drop(const char* key) { device->holding.erase(row(key).modbusRegister); }
    QComboBox* combo(const char* name) const { return control<QComboBox>(name); }
    TCheckBox* box(const char* name) const { return control<TCheckBox>(name); }
    // Gives the three-way state, so that a lamp without a value can be told from one that is off.
    TLightCheck::TCheckBoxState lamp(const char* name) const { return control<TLightCheck>(name)->State(); }
    QString shown(const char* list) const { return combo(list)->currentText(); }
    void click(const char* name) const
    {
        // Clicks at the left edge at half height, on the indicator; the widget's centre may lie
        // outside the label.
        QTest::mouseClick(box(name), Qt::LeftButton, {}, QPoint(8, box(name)->height() / 2));
    }
    void pick(const char* name, const char* item)
    {
        QComboBox* list = combo(name);
        const int index = list->findText(QString::fromUtf8(item));
        // Leaves only this helper when the item is missing; the calling test goes on and then
        // fails on the write it expects.
        ASSERT_GE(index, 0) << item;
        focus(list);
        list->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which stands for a user's choice, so it is
        // emitted by hand. The index is set first because a slot may read it from the list.
        Q_EMIT list->activated(index);
    }
    QStringList sentBy(const std::function<void()>& action)
    {
        // The number of requests so far serves as the mark, so only those caused by the action are
        // returned.
        const int mark = requestsSince(0);
        action();
        return requests(mark);
    }
    QStringList tickRequests()
    {
        // One round of polling and nothing else, which lets a test state the tab's whole read
        // list.
        return sentBy([this] { tick(); });
    }
};

TEST_F(RegulatorsTarkel70Variants, TheFourCurrentPageReadsElevenRegistersPerChannelAndShowsSixLists)
{
    openFourCurrents();
    set("OUTATTRIB1", 0x1808);
    form->pcMain->setCurrentIndex(kChannels);
    // Eleven registers for each of two channels, 22 reads in all.
    EXPECT_EQ(tickRequests(), reads(numbered({"SENSORTYPE", "FILTER", "INPUTFUNC", "DECIMALPOINT", "LBT", "HBT", "SPHH",
                                              "SPH", "OUTATTRIB", "SPLL", "SPL"},
                                             {1, 2})));
    // Both outputs of a channel share one attribute register: the low byte serves H, the high byte
    // L. In 0x1808 the low byte 08 has the function bit alone, so output 1 is direct; the high
    // byte 18 adds the direction bit, so output 3 is reverse. The two lowest bits of each byte are
    // 0, which leaves both alarm states unchanged.
    EXPECT_EQ(shown("cbCurFunc1"), QStringLiteral("Функция П-регулирования"));
    EXPECT_EQ(shown("cbCurDir1"), QStringLiteral("Прямой"));
    EXPECT_EQ(shown("cbCurFunc3"), QStringLiteral("Функция П-регулирования"));
    EXPECT_EQ(shown("cbCurDir3"), QStringLiteral("Обратный"));
    EXPECT_EQ(shown("cbAlarmHState1"), QStringLiteral("Без изменения"));
    EXPECT_EQ(shown("cbAlarmLState1"), QStringLiteral("Без изменения"));
    EXPECT_EQ(combo("cbAlarmLState2")->itemText(2), QStringLiteral("Низкий аварийный уровень"));
    // The tag holds the channel, not the output: output 4 is the L output of channel 2.
    EXPECT_EQ(control<QWidget>("cbCurDir4")->property("Tag").toInt(), 2);
    // The L group is a current output: no comparator controls at all.
    for (const char* name : {"cbCompLFunc1", "edCompLDelay1", "chbPendL1", "cbCompHFunc1"})
        EXPECT_EQ(control<QWidget>(name), nullptr) << name;
    // The page's own sensor names, and the eleven input functions.
    EXPECT_EQ(combo("cbSensor1")->count(), 29);
    EXPECT_EQ(combo("cbSensor1")->itemText(8), QStringLiteral("ХА(K) -  Хромель-алюмель"));
    // Eleven items leave no place for the code 12 set below. Sensor codes count from 0, so with 29
    // items the last is 28 and 29 is the first without one.
    EXPECT_EQ(combo("cbInpFunc2")->count(), 11);
    set("INPUTFUNC1", 12);
    set("SENSORTYPE1", 29);
    tick();
    // An unknown code empties the list instead of leaving the previous choice on show.
    EXPECT_EQ(combo("cbInpFunc1")->currentIndex(), -1);
    EXPECT_EQ(combo("cbSensor1")->currentIndex(), -1);
    drop("OUTATTRIB2");
    tick();
    // All six lists are fed by OUTATTRIB2, so losing that one register empties the lists of both
    // outputs of channel 2.
    for (const char* list : {"cbCurFunc2", "cbCurDir2", "cbAlarmHState2", "cbCurFunc4", "cbCurDir4", "cbAlarmLState2"})
        EXPECT_EQ(combo(list)->currentIndex(), -1) << list;
    test::snapshot(main.get(), QStringLiteral("regulator-2at2at-channels"));
}

TEST_F(RegulatorsTarkel70Variants, TheLOutputListsWriteTheirBitsOfTheChannelsAttributes)
{
    openFourCurrents();
    // Never read: nothing of it is written, whatever the user picks.
    drop("OUTATTRIB1");
    showTab(kChannels);
    // The other bits of the register are unknown, and a write would have to make them up.
    EXPECT_TRUE(sentBy([this] { pick("cbCurFunc3", "Функция П-регулирования"); }).isEmpty());
    // Each row changes one field and keeps the rest. 259 is 0x103, and the direction bit 0x1000
    // makes it 0x1103, or 4355. 0x1903 without the function bit 0x800 is 4355 again. In 0x1103 the
    // alarm field 0x300 goes from 1 to 2, giving 0x1203, or 4611.
    const struct {
        double value;
        const char* list;
        const char* item;
        const char* written;
    } cases[] = {
        {259, "cbCurDir4", "Обратный", "4355"},
        {0x1903, "cbCurFunc4", "Функция трансляции", "4355"},
        {0x1103, "cbAlarmLState2", "Низкий аварийный уровень", "4611"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        set("OUTATTRIB2", c.value);
        // The page builds the write from the value it last read, so it must poll the new one
        // before the pick.
        tick();
        EXPECT_EQ(sentBy([&] { pick(c.list, c.item); }),
                  QStringList{QStringLiteral("OUTATTRIB2=") + QString::fromLatin1(c.written)});
    }
}

TEST_F(RegulatorsTarkel70Variants, TheFourCurrentLiveTabReadsFourCurrentsAndLightsF)
{
    openFourCurrents();
    set("DOUTS", 0x130);
    form->pcMain->setCurrentIndex(kInOut);
    // Eleven live registers, four currents and the compensation temperature make 16 reads.
    EXPECT_EQ(tickRequests(),
              reads(kLive
                    + QStringList{QStringLiteral("OUTVALUE1"), QStringLiteral("OUTVALUE2"), QStringLiteral("OUTVALUE3"),
                                  QStringLiteral("OUTVALUE4"), QStringLiteral("CJCTEMPERATURE")}));
    // 0x130 has bits 4, 5 and 8 set. Bit 8 lights F, while bits 4 and 5 have no lamp on this page.
    EXPECT_EQ(lamp("lcFCOM"), TLightCheck::cbChecked);
    EXPECT_EQ(control<QWidget>("lcL1"), nullptr);
    EXPECT_EQ(textOf("edOutValue3"), QStringLiteral("8,000"));
    EXPECT_EQ(textOf("edOutValue4"), QStringLiteral("20,000"));
    set("DOUTS", 0x30);
    // Only bit 8 has gone from DOUTS, so the lamp must follow that bit and not the rest.
    tick();
    EXPECT_EQ(lamp("lcFCOM"), TLightCheck::cbUnchecked);
    test::snapshot(main.get(), QStringLiteral("regulator-2at2at-inout"));
}

TEST_F(RegulatorsTarkel70Variants, TheFourCurrentServiceTabOffersFourOutputsAndOneFixedCode)
{
    openFourCurrents();
    form->pcMain->setCurrentIndex(kService);
    // 20 reads: two channel selectors, eleven converter values, two DAC samples and the five of
    // compensation and lock.
    EXPECT_EQ(tickRequests(),
              reads(QStringList{QStringLiteral("SELECTADCCHANNEL"), QStringLiteral("SELECTDACCHANNEL")} + kConverters
                    + QStringList{QStringLiteral("DAC4MASAMPLE"), QStringLiteral("DAC20MASAMPLE")}
                    + kCompensationAndLock));
    EXPECT_EQ(combo("cbDAC")->count(), 4);
    pick("cbDAC", "4");
    // The list counts outputs from 1, the register from 0, so item 4 is written as 3.
    EXPECT_EQ(writesTo("SELECTDACCHANNEL"), QStringList{QStringLiteral("3")});
    QComboBox* codes = combo("cbDevCodeSet");
    EXPECT_EQ(codes->count(), 1);
    EXPECT_EQ(codes->currentText(), QStringLiteral("25h: Tarkel-70-2АТ/2АТ"));
    // With a single code on offer there is nothing to choose, and the list is disabled.
    EXPECT_FALSE(codes->isEnabled());
    test::snapshot(main.get(), QStringLiteral("regulator-2at2at-service"));
}

// Runs each TEST_P below once per variant; the parameter is the device code that open() takes.
class RegulatorsTarkel70BothVariants : public RegulatorsTarkel70Variants, public testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(FourCurrentsAndRelay, RegulatorsTarkel70BothVariants,
                         testing::Values(TprTarkel7X::kTarkel70_2AT_2AT, TprTarkel7X::kTarkel70_2R_2R));

// The service tab shows the compensation as the instrument has it, also
// while the user is in the box.
TEST_P(RegulatorsTarkel70BothVariants, TheCompensationBoxFollowsTheInstrumentWhileFocused)
{
    open(GetParam(), TprTarkel7X::Registers(), true);
    showTab(kService);
    EXPECT_FALSE(box("chbCJCOn")->isChecked());
    focus(box("chbCJCOn"));
    set("DEVICEDIAG", 0);
    tick();
    // A DEVICEDIAG of 0 ticks the box, although it has the focus: here a cleared register means
    // that the compensation is on.
    EXPECT_TRUE(box("chbCJCOn")->isChecked());
    drop("DEVICEDIAG");
    tick();
    // Without the register the box turns gray, so it doesn't keep the last known state.
    EXPECT_TRUE(box("chbCJCOn")->Grayed());
}

// The general tab reads FOUTFUNC as the other Tarkel-70 pages do, so the F
// box shows and writes the instrument's value.
TEST_P(RegulatorsTarkel70BothVariants, TheGeneralTabShowsTheFOutput)
{
    open(GetParam(), TprTarkel7X::Registers(), true);
    set("FOUTFUNC", 0x03);
    form->pcMain->setCurrentIndex(kCommon);
    // Only the number of reads is stated here, not their names or order.
    EXPECT_EQ(tickRequests().size(), 12);
    EXPECT_TRUE(box("chbFOutInvert")->isChecked());
    // The box is ticked while bit 4 is clear, so unticking it sets the bit: 3 + 16 = 19, with the
    // two low bits kept.
    EXPECT_EQ(sentBy([this] { click("chbFOutInvert"); }), QStringList{QStringLiteral("FOUTFUNC=19")});
    // The device code in the name keeps the snapshots of the two variants apart.
    test::snapshot(main.get(), QStringLiteral("regulator-%1-common").arg(GetParam()));
}

// F is bit 8 of DOUTS, as on every Tarkel-70 page and in the relay check
// dialog; bit 9 drives nothing here.
TEST_F(RegulatorsTarkel70Variants, TheRelayLiveTabShowsFiveOutputsFromTheirBits)
{
    openRelay();
    form->pcMain->setCurrentIndex(kInOut);
    // Twelve reads, with no OUTVALUE among them, as the variant has no current output.
    EXPECT_EQ(tickRequests(), reads(kLive + QStringList{QStringLiteral("CJCTEMPERATURE")}));
    // In the order of the lit flags below; the two arrays are walked with one index.
    const char* const lamps[] = {"lcH1", "lcH2", "lcL1", "lcL2", "lcFCOM"};
    // H1, H2, L1 and L2 are bits 0, 1, 4 and 5, so 0x33 lights all four and 0x13 leaves out L2.
    // The order of the rows also makes each lamp go out again.
    const struct {
        double douts;
        std::array<bool, 5> lit;
    } cases[] = {
        {0x33, {true, true, true, true, false}},
        {0x100, {false, false, false, false, true}},
        {0x200, {false, false, false, false, false}},
        {0x13, {true, true, true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.douts);
        set("DOUTS", c.douts);
        tick();
        for (std::size_t i = 0; i < std::size(lamps); ++i)
            EXPECT_EQ(lamp(lamps[i]), c.lit[i] ? TLightCheck::cbChecked : TLightCheck::cbUnchecked) << lamps[i];
    }
    // The tag is the number of the lamp's bit in DOUTS.
    EXPECT_EQ(control<QWidget>("lcFCOM")->property("Tag").toInt(), 8);
    EXPECT_EQ(control<QWidget>("edOutValue1"), nullptr);
    drop("DOUTS");
    tick();
    for (const char* name : lamps)
        EXPECT_EQ(lamp(name), TLightCheck::cbGrayed) << name;
    test::snapshot(main.get(), QStringLiteral("regulator-2r2r-inout"));
}

TEST_F(RegulatorsTarkel70Variants, TheRelayChannelTabReadsBothComparatorGroups)
{
    openRelay();
    set("OUTATTRIB1", 0x405);
    set("OUTFUNCHH2", 8);
    set("DELAYHH1", 25);
    form->pcMain->setCurrentIndex(kChannels);
    // Fifteen registers per channel, 30 reads: the four-current list plus a function and a delay
    // for each of the H and L comparators.
    EXPECT_EQ(tickRequests(),
              reads(numbered({"SENSORTYPE", "FILTER", "INPUTFUNC", "DECIMALPOINT", "LBT", "HBT", "OUTFUNCHH", "SPHH",
                              "SPH", "DELAYHH", "OUTATTRIB", "OUTFUNCLL", "SPLL", "SPL", "DELAYLL"},
                             {1, 2})));
    // 0x405 splits into a low byte 05 for H, alarm state 1 plus the pending bit 4, and a high byte
    // 04 for L, state 0 with its pending bit set.
    EXPECT_EQ(shown("cbAlarmHState1"), QStringLiteral("Включен"));
    EXPECT_TRUE(box("chbPendH1")->isChecked());
    EXPECT_EQ(shown("cbAlarmLState1"), QStringLiteral("Без изменения"));
    EXPECT_TRUE(box("chbPendL1")->isChecked());
    EXPECT_EQ(shown("cbCompHFunc2"), QStringLiteral("Вне интервала - центр и гистерезис"));
    EXPECT_EQ(textOf("edCompHDelay1"), QStringLiteral("25"));
    EXPECT_EQ(control<QWidget>("cbCurFunc1"), nullptr);
    EXPECT_EQ(combo("cbInpFunc1")->count(), 11);
    // Comparator functions are coded from 1 to 8, so 0 and 9 are the nearest codes without an
    // item.
    for (double code : {0.0, 9.0}) {
        set("OUTFUNCHH1", code);
        tick();
        EXPECT_EQ(combo("cbCompHFunc1")->currentIndex(), -1) << code;
    }
    // The list is empty at this point; a pick still writes, and the first function is sent as 1.
    pick("cbCompHFunc1", "Прямая - независимые пороги");
    EXPECT_EQ(writesTo("OUTFUNCHH1"), QStringList{QStringLiteral("1")});
    // The H pending box writes bit 2 and keeps every other bit.
    set("OUTATTRIB1", 0x318);
    tick();
    // 0x318 is 792, and bit 2 adds 4, which gives 796; the second click below starts from 796 and
    // takes the 4 away again.
    EXPECT_EQ(sentBy([this] { click("chbPendH1"); }), QStringList{QStringLiteral("OUTATTRIB1=796")});
    set("OUTATTRIB1", 0x31C);
    tick();
    EXPECT_EQ(sentBy([this] { click("chbPendH1"); }), QStringList{QStringLiteral("OUTATTRIB1=792")});
    drop("OUTATTRIB2");
    drop("DELAYHH2");
    tick();
    // Each kind of control has its own sign for a missing value: no item, a gray box, or Н/Д in an
    // edit.
    EXPECT_EQ(combo("cbAlarmHState2")->currentIndex(), -1);
    EXPECT_TRUE(box("chbPendH2")->Grayed());
    EXPECT_EQ(textOf("edCompHDelay2"), QStringLiteral("Н/Д"));
    test::snapshot(main.get(), QStringLiteral("regulator-2r2r-channels"));
}

TEST_F(RegulatorsTarkel70Variants, TheRelayHDelayTakesZeroTo9999AsTyped)
{
    openRelay();
    showTab(kChannels);
    // One above the range, one below it, and a text that is no number.
    for (const char* refused : {"10000", "-1", "x"}) {
        SCOPED_TRACE(refused);
        const int beeps = test::beeper().beeps;
        enter("edCompHDelay1", QString::fromLatin1(refused));
        EXPECT_TRUE(control<TEdit>("edCompHDelay1")->Refused());
        // At least one beep is required; their exact number is left open.
        EXPECT_GT(test::beeper().beeps, beeps);
        // Gives up the refused text, so that the next round starts from the box's normal state.
        escape("edCompHDelay1");
    }
    EXPECT_TRUE(writesTo("DELAYHH1").isEmpty());
    // Both ends of the range are accepted. They go to different channels, so each register shows
    // exactly one write.
    enter("edCompHDelay1", QStringLiteral("0"));
    enter("edCompHDelay2", QStringLiteral("9999"));
    EXPECT_EQ(writesTo("DELAYHH1"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(writesTo("DELAYHH2"), QStringList{QStringLiteral("9999")});
}

TEST_F(RegulatorsTarkel70Variants, TheRelayServiceTabSetsTheDeviceCode)
{
    openRelay();
    form->pcMain->setCurrentIndex(kService);
    // 17 reads: the ADC selector, eleven converter values and five of compensation and lock.
    // Without current outputs there are no DAC registers to ask for.
    EXPECT_EQ(tickRequests(),
              reads(QStringList{QStringLiteral("SELECTADCCHANNEL")} + kConverters + kCompensationAndLock));
    EXPECT_EQ(control<QWidget>("cbDAC"), nullptr);
    EXPECT_EQ(control<QWidget>("edDAC4mA"), nullptr);
    QComboBox* codes = combo("cbDevCodeSet");
    EXPECT_TRUE(codes->isEnabled());
    EXPECT_EQ(codes->currentText(), QStringLiteral("20h: Tarkel-70-2Р/2Р"));
    // The new code travels through CLBU in decimal, 22h being 34. Order matters: the guard value
    // is written to CALIBRATIONENABLE first, then the code, then command 100, and the command
    // register is returned to 0 last.
    EXPECT_EQ(sentBy([this] { pick("cbDevCodeSet", "22h: Tarkel-70-2К/2Р"); }),
              (QStringList{QStringLiteral("CALIBRATIONENABLE=%1").arg(chosen::kRegulatorServiceGuard),
                           QStringLiteral("CLBU=34"), QStringLiteral("CALIBRATIONCOMMAND=100"),
                           QStringLiteral("CALIBRATIONCOMMAND=0")}));
    test::snapshot(main.get(), QStringLiteral("regulator-2r2r-service"));
}

TEST_F(RegulatorsTarkel70Variants, TheRelayOperativeListsHoldEightItems)
{
    openRelay();
    set("OPERPARAM1_0", 0x0087);
    // The register is set before the tab is shown, so the tab finds the new value when it opens.
    showTab(kOperative);
    EXPECT_EQ(combo("cbOperParam0_1")->count(), 8);
    EXPECT_EQ(combo("cbOperParam0_1")->currentText(), QStringLiteral("(l) Уставка l"));
    // No item is shown here, while the neighbouring list fed in the same round does show one.
    EXPECT_EQ(combo("cbOperParam1_1")->currentIndex(), -1);
    test::snapshot(main.get(), QStringLiteral("regulator-2r2r-operative"));
}
