// The Tarkel-71 pages over simulated instruments: only what the four
// channels, the common output L and each variant's outputs change from the
// Tarkel-70 pages.

#include "app/PageFixture.h"

#include "core/registers/ChosenValues.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/regulators/prTarkel7X.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

// Must stay in the global namespace, where QString is declared: GoogleTest finds PrintTo by
// argument-dependent lookup and would miss it inside the unnamed namespace below. Without it a
// failed comparison prints the string as a container, character by character.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// The values are page indexes of pcMain, so their order must follow the order of the tabs:
// kFirstChannels is 2 and kService is 6. Index 0 has no name here because no test below opens it.
enum Tabs { kInOut = 1, kFirstChannels, kSecondChannels, kCommon, kOperative, kService };

// Turns register keys into the form the request log gives a read, "LBT1?"; a write appears there
// as "LBT1=value". The order is kept, so comparing the result with a poll checks the sequence as
// well as the set.
QStringList reads(const QStringList& keys)
{
    QStringList out;
    for (const QString& k : keys)
        out << k + u'?';
    return out;
}

// The channel is the outer loop: stems A and B over channels 1 and 2 give A1, B1, A2, B2. Where a
// tab reads one quantity across all channels first, call it with a single stem at a time.
QStringList numbered(std::initializer_list<const char*> stems, std::initializer_list<int> channels)
{
    QStringList keys;
    for (int n : channels)
        for (const char* stem : stems)
            keys << QString::fromLatin1(stem) + QString::number(n);
    return keys;
}

// Both stem lists are in polling order, because the tests compare whole request lists. Reordering
// an entry here changes what every channel tab is expected to read.
const std::initializer_list<const char*> kInputStems = {"SENSORTYPE",   "FILTER", "INPUTFUNC",
                                                        "DECIMALPOINT", "LBT",    "HBT"};
const std::initializer_list<const char*> kLStems = {"OUTFUNCLL", "SPLL", "SPL", "DELAYLL"};

// One channel of each kind of H output, as its tab reads it.
QStringList comparatorChannel(int n)
{
    // Fifteen registers: six of the input, five of the H comparator and four of L.
    return numbered(kInputStems, {n}) + numbered({"OUTFUNCHH", "SPHH", "SPH", "DELAYHH", "OUTATTRIB"}, {n})
           + numbered(kLStems, {n});
}
// Thirteen registers: a current output has no comparator function and no H delay, so OUTFUNCHH and
// DELAYHH drop out of the fifteen of a comparator channel.
QStringList currentChannel(int n)
{
    return numbered(kInputStems, {n}) + numbered({"SPHH", "SPH", "OUTATTRIB"}, {n}) + numbered(kLStems, {n});
}

// The eighteen reads that begin a poll of the live tab on every variant when no input is diagnosed
// as faulty. A test appends what its own outputs add, and takes out the value of a faulty input.
QStringList liveInputs()
{
    QStringList keys = numbered({"DECIMALPOINT"}, {1, 2, 3, 4});
    keys << QStringLiteral("DEVICEDIAG") << QStringLiteral("INPUTDIAG");
    // One stem per call keeps the four channels of a quantity together: INPUTVALUE1 to
    // INPUTVALUE4, then INPUTVALUEPH1 and so on.
    for (const char* stem : {"INPUTVALUE", "INPUTVALUEPH", "INPUTFUNCVALUE"})
        keys << numbered({stem}, {1, 2, 3, 4});
    return keys;
}

} // namespace

// Each test opens one variant, puts values into the simulated registers, and lets a tick carry
// them to the page. It then checks either what the controls show or which requests an action
// caused. A register changed or dropped after a poll stays unnoticed by the page until the next
// tick.
class RegulatorsTarkel71Pages : public PageTest {
protected:
    void openRelay() { open(TprTarkel7X::kTarkel71_4R, TprTarkel7X::Registers(), true); }
    void openFourCurrents() { open(TprTarkel7X::kTarkel71_4AT, TprTarkel7X::Registers(), true); }
    void openMixed() { open(TprTarkel7X::kTarkel71_2AT_2R, TprTarkel7X::Registers(), true); }
    // Removes the register from the simulated instrument, so that later reads of it fail. The page
    // still holds the value of its last poll until a tick follows.
    void drop(const char* key) { device->holding.erase(row(key).modbusRegister); }
    QComboBox* combo(const char* name) const { return control<QComboBox>(name); }
    TCheckBox* box(const char* name) const { return control<TCheckBox>(name); }
    // Gives the full state rather than a yes or no, so a test can tell an output that is off
    // (cbUnchecked) from one that could not be read (cbGrayed).
    TLightCheck::TCheckBoxState lamp(const char* name) const { return control<TLightCheck>(name)->State(); }
    QString shown(const char* list) const { return combo(list)->currentText(); }
    void click(const char* name) const
    {
        // Aims 8 pixels in from the left edge at mid height. The default target of QTest is the
        // centre of the widget, which on a wide check box can lie beyond the indicator and text
        // that react to the mouse.
        QTest::mouseClick(box(name), Qt::LeftButton, {}, QPoint(8, box(name)->height() / 2));
    }
    // Chooses an entry as a user would. The text must match exactly, trailing spaces included. A
    // missing entry fails the test but returns only from this method, so the caller runs on.
    void pick(const char* name, const char* item)
    {
        QComboBox* list = combo(name);
        const int index = list->findText(QString::fromUtf8(item));
        ASSERT_GE(index, 0) << item;
        focus(list);
        list->setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is raised by hand; handlers tied to it would otherwise not run.
        Q_EMIT list->activated(index);
    }
    // Notes the end of the request log, runs the action and returns what was added since, reads
    // and writes alike. A tick inside the action therefore brings its whole poll into the result.
    QStringList sentBy(const std::function<void()>& action)
    {
        const int mark = requestsSince(0);
        action();
        return requests(mark);
    }
    QStringList tickRequests()
    {
        return sentBy([this] { tick(); });
    }
    // Finds a caption through the buddy link, not by position. The control must exist: a missing
    // one is looked up as null, which equals the buddy of a label that has none.
    QString labelBefore(const char* name) const
    {
        for (QLabel* label : form->findChildren<QLabel*>())
            if (label->buddy() == control<QWidget>(name))
                return label->text();
        return {};
    }
};

TEST_F(RegulatorsTarkel71Pages, EachChannelTabReadsItsOwnPairOfChannels)
{
    openRelay();
    form->pcMain->setCurrentIndex(kFirstChannels);
    // The whole list is compared, so the check also fails if the tab polls a register of the other
    // pair, or reads one twice.
    EXPECT_EQ(tickRequests(), reads(comparatorChannel(1) + comparatorChannel(2)));
    form->pcMain->setCurrentIndex(kSecondChannels);
    EXPECT_EQ(tickRequests(), reads(comparatorChannel(3) + comparatorChannel(4)));
    EXPECT_EQ(form->pcMain->tabText(kSecondChannels), QStringLiteral("Параметры каналов 3-4"));
    // The channel-3 controls carry their channel; the L comparators have no
    // fault state of their own.
    EXPECT_EQ(control<QWidget>("cbSensor3")->property("Tag").toInt(), 3);
    EXPECT_EQ(control<QWidget>("chbPendL4")->property("Tag").toInt(), 4);
    EXPECT_EQ(control<QWidget>("cbAlarmLState3"), nullptr);
    // Agrees with the configuration file test, where SENSORTYPE4 accepts 28 and refuses 29: codes
    // 0 to 28 make 29 entries.
    EXPECT_EQ(combo("cbSensor4")->count(), 29);
    EXPECT_EQ(combo("cbInpFunc3")->count(), 10);
    EXPECT_EQ(combo("cbInpFunc3")->itemText(4), QStringLiteral("Среднее парный-прямой"));
    test::snapshot(main.get(), QStringLiteral("regulator-71-4r-channels-3-4"));
}

TEST_F(RegulatorsTarkel71Pages, TheFourCurrentSecondChannelTabReadsThirteenRegistersPerChannel)
{
    openFourCurrents();
    form->pcMain->setCurrentIndex(kSecondChannels);
    EXPECT_EQ(tickRequests(), reads(currentChannel(3) + currentChannel(4)));
    EXPECT_EQ(labelBefore("cbCurDir3"), QStringLiteral("Наклон токовой\nхарактеристики H:"));
    EXPECT_EQ(control<QWidget>("cbCompHFunc3"), nullptr);
    // One set point keeps a help of its own.
    EXPECT_EQ(control<QWidget>("edCompLL3")->property("HelpContext").toInt(), 241);
    EXPECT_EQ(control<QWidget>("edCompLL4")->property("HelpContext").toInt(), 358);
    test::snapshot(main.get(), QStringLiteral("regulator-71-4at-channels-3-4"));
}

// Every write of a channel's attributes gives bits 8 and 9 back as read,
// on channels 3 and 4 as on the first two.
TEST_F(RegulatorsTarkel71Pages, TheAttributeWritesCarryTheLFaultBits)
{
    openRelay();
    showTab(kSecondChannels);
    // The values follow bit by bit. 0x300 is 768: the state adds 2 for 770, the H box adds 4 for
    // 772. 0x304 is 772, and the L box adds 1024 for 1796; from 0x702, which is 1794, the same box
    // takes 1024 away for 770. 0xFE03 is 65027, and the square root box adds 256 for 65283.
    const struct {
        const char* key;
        double value;
        const char* control;
        const char* item; // none: a click on the box
        const char* written;
    } cases[] = {
        {"OUTATTRIB3", 0x300, "cbAlarmHState3", "Выключен", "770"},
        {"OUTATTRIB3", 0x300, "chbPendH3", nullptr, "772"},
        {"OUTATTRIB4", 0x304, "chbPendL4", nullptr, "1796"},
        {"OUTATTRIB4", 0x702, "chbPendL4", nullptr, "770"},
        // Square-root extraction keeps bits 9 to 15.
        {"INPUTFUNC4", 0xFE03, "chbSquare4", nullptr, "65283"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        set(c.key, c.value);
        // The page builds a write on the value it last read, so the new one has to be polled
        // before the control is touched.
        tick();
        const QStringList sent = sentBy([&] {
            if (c.item)
                pick(c.control, c.item);
            else
                click(c.control);
        });
        // Exactly one request is allowed: the write goes out without a fresh read before it.
        EXPECT_EQ(sent, QStringList{QString::fromLatin1(c.key) + u'=' + QString::fromLatin1(c.written)});
    }
    // Without a good last read nothing of it is written.
    showTab(kFirstChannels);
    // The tab has just been opened with the register present, so this checks that a failed read
    // cancels the earlier good value instead of letting a write build on it.
    drop("OUTATTRIB2");
    tick();
    EXPECT_TRUE(box("chbPendH2")->Grayed());
    EXPECT_TRUE(sentBy([&] {
                    click("chbPendH2");
                    pick("cbAlarmHState2", "Включен");
                }).isEmpty());
}

TEST_F(RegulatorsTarkel71Pages, TheCommonOutputLFollowsTheLowNibbleOfFOutFunc)
{
    openRelay();
    set("FOUTFUNC", 21);
    form->pcMain->setCurrentIndex(kCommon);
    EXPECT_EQ(tickRequests().size(), 12);
    // 21 is 16 + 5: the low nibble 5 selects the OR of the four comparators, and the remaining 16
    // leaves the box unchecked.
    EXPECT_EQ(shown("cbFOutFunc"), QStringLiteral("Выходы компараторов L1…L4 по ИЛИ"));
    EXPECT_FALSE(box("chbFOutInvert")->isChecked());
    // The caption is split between the box and the label tied to it, so the two texts are joined
    // to check it whole.
    EXPECT_EQ(box("chbFOutInvert")->text() + labelBefore("chbFOutInvert"),
              QStringLiteral("Размыкать L при срабатывании ФС:"));
    set("FOUTFUNC", 16);
    tick();
    // Starting from 16, choosing L3 replaces only the low nibble: 16 + 3 = 19. The space that ends
    // the item is part of the list's text and is needed for the match.
    EXPECT_EQ(sentBy([this] { pick("cbFOutFunc", "Выход компаратора L3 "); }),
              QStringList{QStringLiteral("FOUTFUNC=19")});
    test::snapshot(main.get(), QStringLiteral("regulator-71-4r-common"));
    // A value never read gives nothing to build on.
    drop("FOUTFUNC");
    tick();
    EXPECT_EQ(combo("cbFOutFunc")->currentIndex(), -1);
    EXPECT_TRUE(box("chbFOutInvert")->Grayed());
    EXPECT_TRUE(sentBy([this] { pick("cbFOutFunc", "Выход компаратора L1 "); }).isEmpty());
}

TEST_F(RegulatorsTarkel71Pages, TheRelayLiveTabDiagnosesEachChannelAndShowsNineOutputs)
{
    openRelay();
    set("INPUTDIAG", 256);
    set("DOUTS", 0x2A5);
    form->pcMain->setCurrentIndex(kInOut);
    QStringList expected = liveInputs();
    // The fault bit 256 belongs to input 3. Its INPUTVALUE is not requested and the edit shows the
    // diagnosis instead, while its other two values are still read.
    expected.removeOne(QStringLiteral("INPUTVALUE3"));
    expected << QStringLiteral("DOUTS") << QStringLiteral("CJCTEMPERATURE");
    EXPECT_EQ(tickRequests(), reads(expected));
    EXPECT_EQ(textOf("edInputValue3"), QStringLiteral("Обрыв датчика"));
    EXPECT_EQ(textOf("edInputValue4"), QStringLiteral("108,200"));
    const char* const lamps[] = {"lcH1", "lcH2", "lcH3", "lcH4", "lcL1", "lcL2", "lcL3", "lcL4", "lcLCOM"};
    // 0x2A5 has bits 0, 2, 5, 7 and 9 set. Bits 0 to 3 light H1 and H3, bits 4 to 7 light L2 and
    // L4. The common lamp is lit although bit 8 is clear, so it does not simply take the next bit
    // after L4.
    const bool lit[] = {true, false, true, false, false, true, false, true, true};
    for (std::size_t i = 0; i < std::size(lamps); ++i)
        EXPECT_EQ(lamp(lamps[i]), lit[i] ? TLightCheck::cbChecked : TLightCheck::cbUnchecked) << lamps[i];
    test::snapshot(main.get(), QStringLiteral("regulator-71-4r-inout"));
    drop("DOUTS");
    tick();
    for (const char* name : lamps)
        EXPECT_EQ(lamp(name), TLightCheck::cbGrayed) << name;
}

TEST_F(RegulatorsTarkel71Pages, ChannelFourTakesTheBoundsOfItsDecimalPoint)
{
    openRelay();
    set("DECIMALPOINT4", 2);
    showTab(kSecondChannels);
    // With two decimals the four digits end at 99,99, so 100 is refused, and -10 is too low where
    // -9,99 passes. Channel 3 has its own decimal point and takes 100. The delays keep to 0 to
    // 9999 whatever the point is.
    const struct {
        const char* edit;
        const char* text;
        const char* key; // none: refused
    } cases[] = {
        {"edScaleHigh4", "100", nullptr}, {"edScaleHigh4", "99,99", "HBT4"},     {"edScaleLow4", "-9,99", "LBT4"},
        {"edCompHH4", "-10", nullptr},    {"edScaleHigh3", "100", "HBT3"},       {"edCompHDelay4", "10000", nullptr},
        {"edCompHDelay4", "-1", nullptr}, {"edCompHDelay4", "9999", "DELAYHH4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edit << ": " << c.text);
        // Emptied for each case, so that the count of writes and the check for silence concern
        // this entry alone.
        device->received.clear();
        const int beeps = test::beeper().beeps;
        enter(c.edit, QString::fromUtf8(c.text));
        EXPECT_EQ(control<TEdit>(c.edit)->Refused(), !c.key);
        if (c.key)
            EXPECT_EQ(writesTo(c.key).size(), 1);
        else
            EXPECT_TRUE(device->received.isEmpty());
        if (c.key)
            EXPECT_EQ(test::beeper().beeps, beeps);
        else
            EXPECT_GT(test::beeper().beeps, beeps);
        // Leaves the entry, so that a refused text is not carried into the next case.
        escape(c.edit);
    }
    // A point that cannot be read keeps the bounds of the last one.
    drop("DECIMALPOINT4");
    tick();
    device->received.clear();
    // 100 was refused with two decimals and must still be: losing the register does not widen the
    // range.
    enter("edScaleHigh4", QStringLiteral("100"));
    EXPECT_TRUE(device->received.isEmpty());
}

TEST_F(RegulatorsTarkel71Pages, TheRelayServiceTabSetsAnyOfItsFourCodes)
{
    openRelay();
    form->pcMain->setCurrentIndex(kService);
    EXPECT_EQ(tickRequests().size(), 17);
    EXPECT_EQ(combo("cbADC")->count(), 4);
    EXPECT_EQ(control<QWidget>("cbDAC"), nullptr);
    QComboBox* codes = combo("cbDevCodeSet");
    EXPECT_TRUE(codes->isEnabled());
    EXPECT_EQ(codes->count(), 4);
    // The code travels through CLBU, the register that also carries the calibration references:
    // 43h is 67. It has to be there before command 100 goes out, the enabling write comes first of
    // all, and a command of 0 ends the sequence.
    EXPECT_EQ(sentBy([this] { pick("cbDevCodeSet", "43h: Tarkel-71-4С"); }),
              (QStringList{QStringLiteral("CALIBRATIONENABLE=%1").arg(chosen::kRegulatorServiceGuard),
                           QStringLiteral("CLBU=67"), QStringLiteral("CALIBRATIONCOMMAND=100"),
                           QStringLiteral("CALIBRATIONCOMMAND=0")}));
    test::snapshot(main.get(), QStringLiteral("regulator-71-4r-service"));
}

TEST_F(RegulatorsTarkel71Pages, TheRelayOperativeTabListsFourChannelsOfEightItems)
{
    openRelay();
    set("OPERPARAM4_1", 0x97);
    form->pcMain->setCurrentIndex(kOperative);
    QStringList keys;
    // Each channel has two registers, read one after the other before the next channel's.
    for (int n = 1; n <= 4; ++n)
        keys << QStringLiteral("OPERPARAM%1_0").arg(n) << QStringLiteral("OPERPARAM%1_1").arg(n);
    EXPECT_EQ(tickRequests(), reads(keys));
    EXPECT_EQ(combo("cbOperParam4_4")->count(), 8);
    // A register packs one list per nibble, the lowest first. 0x97 gives 7 to list 4, and 9 to
    // list 5, which is beyond its eight items and so leaves it without a selection.
    EXPECT_EQ(shown("cbOperParam4_4"), QStringLiteral("(l) Уставка l"));
    EXPECT_EQ(combo("cbOperParam5_4")->currentIndex(), -1);
    test::snapshot(main.get(), QStringLiteral("regulator-71-4r-operative"));
}

TEST_F(RegulatorsTarkel71Pages, TheFourCurrentOperativeListsOfferTheCurrents)
{
    openFourCurrents();
    set("OPERPARAM4_1", 0x97);
    showTab(kOperative);
    EXPECT_EQ(combo("cbOperParam4_4")->count(), 10);
    // The same 0x97 as on the relay variant, but with ten items the nibble 9 now has an entry.
    EXPECT_EQ(shown("cbOperParam5_4"), QStringLiteral("(CL) Ток выходного сигнала в mA"));
}

TEST_F(RegulatorsTarkel71Pages, TheFourCurrentLiveTabReadsFourCurrentsBeforeTheLamps)
{
    openFourCurrents();
    form->pcMain->setCurrentIndex(kInOut);
    EXPECT_EQ(tickRequests(), reads(liveInputs() + numbered({"OUTVALUE"}, {1, 2, 3, 4})
                                    + QStringList{QStringLiteral("DOUTS"), QStringLiteral("CJCTEMPERATURE")}));
    EXPECT_EQ(textOf("edOutValue4"), QStringLiteral("20,000"));
    EXPECT_EQ(control<QWidget>("lcH1"), nullptr);
    test::snapshot(main.get(), QStringLiteral("regulator-71-4at-inout"));
    drop("DOUTS");
    tick();
    for (const char* name : {"lcL1", "lcL2", "lcL3", "lcL4", "lcLCOM"})
        EXPECT_EQ(lamp(name), TLightCheck::cbGrayed) << name;
    // The currents come from registers of their own, so losing DOUTS greys the lamps and leaves
    // these values standing.
    EXPECT_EQ(textOf("edOutValue3"), QStringLiteral("8,000"));
}

TEST_F(RegulatorsTarkel71Pages, TheFourCurrentAttributesShowTheCurrentOutput)
{
    openFourCurrents();
    set("OUTATTRIB2", 0x40A);
    form->pcMain->setCurrentIndex(kFirstChannels);
    EXPECT_EQ(tickRequests(), reads(currentChannel(1) + currentChannel(2)));
    // 0x40A is 1024 + 8 + 2: 2 is the alarm state, 8 the proportional function, and 1024 the L
    // box. The reverse direction adds 16, so 1034 becomes 1050 with the rest untouched.
    EXPECT_EQ(shown("cbAlarmHState2"), QStringLiteral("Низкий аварийный уровень"));
    EXPECT_EQ(shown("cbCurFunc2"), QStringLiteral("Функция П-регулирования"));
    EXPECT_EQ(shown("cbCurDir2"), QStringLiteral("Прямой"));
    EXPECT_TRUE(box("chbPendL2")->isChecked());
    EXPECT_EQ(sentBy([this] { pick("cbCurDir2", "Обратный"); }), QStringList{QStringLiteral("OUTATTRIB2=1050")});
    test::snapshot(main.get(), QStringLiteral("regulator-71-4at-channels-1-2"));
}

TEST_F(RegulatorsTarkel71Pages, TheFourCurrentServiceTabAnalysesAnyOutputAndKeepsItsCode)
{
    openFourCurrents();
    set("SELECTDACCHANNEL", 2);
    form->pcMain->setCurrentIndex(kService);
    EXPECT_EQ(tickRequests().size(), 20);
    // The register counts outputs from zero while the list shows them from one: 2 reads as "3",
    // and choosing "1" writes 0.
    EXPECT_EQ(shown("cbDAC"), QStringLiteral("3"));
    EXPECT_EQ(sentBy([this] { pick("cbDAC", "1"); }), QStringList{QStringLiteral("SELECTDACCHANNEL=0")});
    QComboBox* codes = combo("cbDevCodeSet");
    EXPECT_EQ(codes->count(), 1);
    EXPECT_EQ(codes->currentText(), QStringLiteral("45h: Tarkel-71-4АТ"));
    EXPECT_FALSE(codes->isEnabled());
    test::snapshot(main.get(), QStringLiteral("regulator-71-4at-service"));
}

// The mixed variant: current outputs on channels 1 and 3, comparators on 2
// and 4, each pair on a tab of its own.
TEST_F(RegulatorsTarkel71Pages, TheMixedChannelTabsPairTheChannelsByTheirOutputs)
{
    openMixed();
    set("OUTATTRIB1", 24);
    form->pcMain->setCurrentIndex(kFirstChannels);
    EXPECT_EQ(tickRequests(), reads(currentChannel(1) + currentChannel(3)));
    EXPECT_EQ(form->pcMain->tabText(kFirstChannels), QStringLiteral("Параметры каналов 1 и 3"));
    EXPECT_EQ(shown("cbCurFunc1"), QStringLiteral("Функция П-регулирования"));
    EXPECT_EQ(shown("cbCurDir1"), QStringLiteral("Обратный"));
    // 24 is 16 + 8: dropping the proportional function takes the 8 away, and the 16 of the reverse
    // direction stays.
    EXPECT_EQ(sentBy([this] { pick("cbCurFunc1", "Функция трансляции"); }),
              QStringList{QStringLiteral("OUTATTRIB1=16")});
    EXPECT_EQ(control<QWidget>("cbCompHFunc1"), nullptr);
    test::snapshot(main.get(), QStringLiteral("regulator-71-2at2r-channels-1-3"));
    form->pcMain->setCurrentIndex(kSecondChannels);
    EXPECT_EQ(tickRequests(), reads(comparatorChannel(2) + comparatorChannel(4)));
    EXPECT_EQ(form->pcMain->tabText(kSecondChannels), QStringLiteral("Параметры каналов 2 и 4"));
    EXPECT_EQ(control<QWidget>("cbCurFunc2"), nullptr);
    EXPECT_EQ(control<QWidget>("chbPendH4")->property("Tag").toInt(), 4);
    test::snapshot(main.get(), QStringLiteral("regulator-71-2at2r-channels-2-4"));
}

TEST_F(RegulatorsTarkel71Pages, TheMixedLiveTabShowsTwoCurrentsAndTheComparatorsByTheirBits)
{
    openMixed();
    set("DOUTS", 5);
    form->pcMain->setCurrentIndex(kInOut);
    EXPECT_EQ(tickRequests(), reads(liveInputs() + numbered({"OUTVALUE"}, {1, 3})
                                    + QStringList{QStringLiteral("DOUTS"), QStringLiteral("CJCTEMPERATURE")}));
    // Bits 0 and 2 are the currents' outputs: nothing shows them.
    for (const char* name : {"lcH2", "lcH4", "lcL1", "lcL2", "lcL3", "lcL4", "lcLCOM"})
        EXPECT_EQ(lamp(name), TLightCheck::cbUnchecked) << name;
    EXPECT_EQ(textOf("edOutValue3"), QStringLiteral("8,000"));
    EXPECT_EQ(control<QWidget>("edOutValue2"), nullptr);
    set("DOUTS", 10);
    tick();
    // 10 sets bits 1 and 3, so H2 and H4 keep the bit positions they have on the relay variant
    // instead of moving up into the places of the currents.
    EXPECT_EQ(lamp("lcH2"), TLightCheck::cbChecked);
    EXPECT_EQ(lamp("lcH4"), TLightCheck::cbChecked);
    test::snapshot(main.get(), QStringLiteral("regulator-71-2at2r-inout"));
}

TEST_F(RegulatorsTarkel71Pages, TheMixedServiceTabAnalysesH1OrH3)
{
    openMixed();
    form->pcMain->setCurrentIndex(kService);
    EXPECT_EQ(tickRequests().size(), 20);
    EXPECT_EQ(combo("cbDAC")->count(), 2);
    const struct {
        double value;
        const char* shown;
    } cases[] = {{0, "1"}, {1, "1"}, {2, "3"}, {3, "1"}, {7, "1"}};
    // Only 2 stands for H3; the other values tried, also those outside the list, show as "1". The
    // written value is likewise not the list index: the second entry sends 2.
    for (const auto& c : cases) {
        set("SELECTDACCHANNEL", c.value);
        tick();
        EXPECT_EQ(shown("cbDAC"), QString::fromLatin1(c.shown)) << c.value;
    }
    EXPECT_EQ(sentBy([this] { pick("cbDAC", "3"); }), QStringList{QStringLiteral("SELECTDACCHANNEL=2")});
    EXPECT_EQ(sentBy([this] { pick("cbDAC", "1"); }), QStringList{QStringLiteral("SELECTDACCHANNEL=0")});
    QComboBox* codes = combo("cbDevCodeSet");
    EXPECT_EQ(codes->count(), 1);
    EXPECT_EQ(codes->currentText(), QStringLiteral("44h: Tarkel-71-2АТ/2Р"));
    EXPECT_FALSE(codes->isEnabled());
    test::snapshot(main.get(), QStringLiteral("regulator-71-2at2r-service"));
}

TEST_F(RegulatorsTarkel71Pages, TheMixedOperativeListsOfferTheCurrentsOnEveryChannel)
{
    openMixed();
    set("OPERPARAM2_0", 0x8);
    set("OPERPARAM4_1", 0x90);
    showTab(kOperative);
    // Channels 2 and 4 have comparators on H, yet their lists hold the ten items with the
    // currents. Nibble 8 in the low place of OPERPARAM2_0 reaches list 0, and 0x90 puts 9 into
    // list 5.
    for (const char* list : {"cbOperParam0_2", "cbOperParam5_4"})
        EXPECT_EQ(combo(list)->count(), 10) << list;
    EXPECT_EQ(shown("cbOperParam0_2"), QStringLiteral("(CP) Ток выходного сигнала в %"));
    EXPECT_EQ(shown("cbOperParam5_4"), QStringLiteral("(CL) Ток выходного сигнала в mA"));
}
