// The Tarkel-80 page's input tabs and loop tabs over a simulated regulator
// of each variant: what each tab reads in which order, what it shows, and
// what the instrument receives from the user's entries and choices.

#include "app/PageFixture.h"

#include "core/registers/ChosenValues.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/regulators/prTarkel8X.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <span>

// The same inline function is defined in tarkel80_page_test.cpp. If both files are linked into one
// test program, the two bodies have to stay identical, as C++ requires of inline functions with
// external linkage.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// Positions on the page, counted from 0, so kInputs is 2 and kLoop2 is 4. They hold for both
// variants, because the converters tab that one of them lacks comes after the loops.
enum Tabs { kInOut = 1, kInputs, kLoop1, kLoop2 };

// Expected reads in the form requests() reports them, the key followed by a question mark, in the
// order given.
QStringList reads(std::initializer_list<const char*> keys)
{
    QStringList out;
    for (const char* k : keys)
        out << QString::fromLatin1(k) + u'?';
    return out;
}

const QString kAuto = QStringLiteral("АВТОНАСТРОЙКА");

QString Functions12() { return QStringLiteral("12: Вне интервала с зад. центра от тек. уст. и шир. интерв."); }

} // namespace

// Adds to PageTest short ways to read a control's state and to act as the user would, together
// with the checks that run once for each variant with different expectations.
class RegulatorsTarkel80Tabs : public PageTest {
protected:
    struct FactorCase {
        const char* edit;
        const char* key;
        const char* text;
        // True when the text has to reach the register, false when the entry has to refuse it.
        bool sent;
    };
    void expectLiveTab(bool analog);
    void expectCorrectionFactors(int code, std::span<const FactorCase> cases);
    void expectServiceTab(bool analog);
    void openRegulator(int code = TprTarkel8X::kTarkel80_2AT_2T) { open(code, TprTarkel8X::Registers(), false); }
    void drop(const char* key) { device->holding.erase(row(key).modbusRegister); }
    QComboBox* combo(const char* name) const { return control<QComboBox>(name); }
    TCheckBox* box(const char* name) const { return control<TCheckBox>(name); }
    // The text colour tells a measured signal, navy, from a diagnosis shown in its place, purple.
    QColor colourOf(const char* name) const { return control<TEdit>(name)->palette().color(QPalette::Text); }
    // A lamp has three states: lit, dark, and grey for a word that could not be read.
    TLightCheck::TCheckBoxState lamp(const char* name) const { return control<TLightCheck>(name)->State(); }
    void click(const char* name) const
    {
        // Aims at the check mark near the left edge, since the middle of a wide box may lie
        // outside the area that takes clicks.
        QTest::mouseClick(box(name), Qt::LeftButton, {}, QPoint(8, box(name)->height() / 2));
    }
    void pick(const char* name, const QString& item)
    {
        QComboBox* list = combo(name);
        // The match is exact, spaces included: some items carry a double space or a trailing one,
        // and the tests must spell them the same way. A missing item ends this helper only; the
        // calling test goes on with a failure recorded.
        const int index = list->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        focus(list);
        list->setCurrentIndex(index);
        // Qt emits activated() for a choice made by the user and not for setCurrentIndex(), so the
        // signal is sent by hand. Without it the list would change on the screen and the choice
        // would not be reported.
        Q_EMIT list->activated(index);
    }
    QStringList sentBy(const std::function<void()>& action)
    {
        // The number of requests so far marks the start, so the result holds just what the action
        // caused, reads and writes alike.
        const int mark = requestsSince(0);
        action();
        return requests(mark);
    }
    // Enters the text and says whether it reached the register; a refused
    // text is put back as the user would with Esc.
    bool written(const char* edit, const char* key, const QString& text)
    {
        // Empties the record of received writes, so that the check below sees this entry and not
        // an earlier one to the same register.
        device->received.clear();
        enter(edit, text);
        const bool sent = !writesTo(key).isEmpty();
        if (control<TEdit>(edit)->Refused())
            escape(edit);
        return sent;
    }
};

// The live tab of a variant: its reads in order, its values in their
// channels' formats, the compensation lamp.
void RegulatorsTarkel80Tabs::expectLiveTab(bool analog)
{
    // The order carries meaning. The decimal points come before the values they format, and
    // INPUTDIAG comes before the two signals because it decides whether they are read. These 17
    // reads are shared; the analog variant adds three and the discrete one a single read.
    const QStringList common =
        reads({"DECIMALPOINT1", "DECIMALPOINT2", "DEVICEDIAG", "INPUTDIAG", "INPUTVALUE1", "INPUTVALUE2",
               "INPUTVALUEPH1", "INPUTVALUEPH2", "INPUTFUNCVALUE1", "INPUTFUNCVALUE2", "VISSELECT1", "VISVALUE1",
               "VISSELECT2", "VISVALUE2", "DOUTS", "PIDPOWER1", "PIDPOWER2"});
    {
        openRegulator(analog ? TprTarkel8X::kTarkel80_2AT_2T : TprTarkel8X::kTarkel80_2R_2R);
        form->pcMain->setCurrentIndex(kInOut);
        const QStringList expected =
            common + (analog ? reads({"OUTVALUE1", "OUTVALUE3", "CJCTEMPERATURE"}) : reads({"CJCTEMPERATURE"}));
        EXPECT_EQ(sentBy([this] { tick(); }), expected);
        // Channel 1 in one decimal, channel 2 in two, the signal and the
        // power always in three.
        EXPECT_EQ(textOf("edInputFuncValue1"), QStringLiteral("23,5"));
        EXPECT_EQ(textOf("edInputValuePh2"), QStringLiteral("12,25"));
        EXPECT_EQ(textOf("edVisValue2"), QStringLiteral("51,56"));
        EXPECT_EQ(textOf("edInputValue1"), QStringLiteral("109,152"));
        EXPECT_EQ(colourOf("edInputValue1"), clNavy);
        EXPECT_EQ(textOf("edPIDPower2"), QStringLiteral("17,250"));
        EXPECT_EQ(textOf("edCoolJunction"), QStringLiteral("22,3"));
        EXPECT_EQ(combo("cbVisSelect1")->currentText(), QStringLiteral("Текущая уставка ПИД"));
        EXPECT_EQ(combo("cbVisSelect2")->currentText(), QStringLiteral("Уровень мощности ПИД (%)"));
        // control() gives a null pointer for a widget the variant does not have, so these two
        // lines check that the current fields and the lamp of output 1 exclude each other.
        EXPECT_EQ(control<QWidget>("edOutValue3") != nullptr, analog);
        EXPECT_EQ(control<QWidget>("lcDOut1") != nullptr, !analog);
        if (analog) {
            EXPECT_EQ(textOf("edOutValue3"), QStringLiteral("6,760"));
        }
        // Compensation on: its lamp is dark until bit 4 clears.
        EXPECT_EQ(lamp("lcCJCOff"), TLightCheck::cbUnchecked);
        set("DEVICEDIAG", 0);
        set("DECIMALPOINT2", 1);
        // The status word is now 0, so bit 4 is clear and the lamp lights. The same 12.25 is shown
        // with one decimal, as 12,3.
        tick();
        EXPECT_EQ(lamp("lcCJCOff"), TLightCheck::cbChecked);
        EXPECT_EQ(textOf("edInputValuePh2"), QStringLiteral("12,3"));
        // A point that cannot be read keeps the channel's last one.
        drop("DECIMALPOINT2");
        set("INPUTVALUEPH2", 7.25);
        // The new value 7.25 appears as 7,3: still one decimal, from the point read before. Two
        // decimals would have given 7,25.
        tick();
        EXPECT_EQ(textOf("edInputValuePh2"), QStringLiteral("7,3"));
        test::snapshot(main.get(), analog ? QStringLiteral("tarkel80-inout") : QStringLiteral("tarkel80r-inout"));
    }
}

TEST_F(RegulatorsTarkel80Tabs, TheLiveTabOfTheAnalogOutputVariantShowsItsCurrents) { expectLiveTab(true); }

TEST_F(RegulatorsTarkel80Tabs, TheLiveTabOfTheDiscreteOutputVariantShowsFiveOutputs) { expectLiveTab(false); }

TEST_F(RegulatorsTarkel80Tabs, TheDiagnosisWordReplacesAChannelsSignal)
{
    openRegulator();
    showTab(kInOut);
    // Channel 1 takes the low four bits and channel 2 the next four. In 0x96 the 6 sets both
    // limits of channel 1 and the 9 a break and a short on channel 2. A diagnosed channel's signal
    // is not read, so the 20 reads of this variant drop to 19 with one channel affected and to 18
    // with both.
    const struct {
        quint32 word;
        const char* first;
        const char* second;
        int reads;
    } cases[] = {
        // Break and short on channel 1: the break wins; channel 2 reads on.
        {0x09, "Обрыв датчика", "12,250", 19},
        // Upper and lower limit: the upper limit wins.
        {0x06, "Верхняя граница", "12,250", 19},
        {0x96, "Верхняя граница", "Обрыв датчика", 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        set("INPUTDIAG", c.word);
        // The tick has to be inside sentBy, because the reads it leaves out are part of what is
        // checked.
        const QStringList sent = sentBy([this] { tick(); });
        EXPECT_EQ(sent.size(), c.reads);
        EXPECT_EQ(textOf("edInputValue1"), QString::fromUtf8(c.first));
        EXPECT_EQ(textOf("edInputValue2"), QString::fromUtf8(c.second));
        EXPECT_EQ(colourOf("edInputValue1"), clPurple);
        EXPECT_FALSE(sent.contains(QStringLiteral("INPUTVALUE1?")));
    }
    // A word that cannot be read diagnoses nothing: both signals are read.
    drop("INPUTDIAG");
    const QStringList sent = sentBy([this] { tick(); });
    EXPECT_TRUE(sent.contains(QStringLiteral("INPUTVALUE1?")) && sent.contains(QStringLiteral("INPUTVALUE2?")));
    EXPECT_EQ(textOf("edInputValue1"), QStringLiteral("109,152"));
    EXPECT_EQ(colourOf("edInputValue1"), clNavy);
}

TEST_F(RegulatorsTarkel80Tabs, TheOutputLampsShowTheirBits)
{
    openRegulator();
    showTab(kInOut);
    set("DOUTS", (1 << 1) | (1 << 3) | (1 << 4) | (1 << 24));
    tick();
    // Output n has bit n - 1, so bits 1, 3 and 4 light the lamps of outputs 2, 4 and 5, the
    // discrete ones of this variant, and bit 24 lights lcPWM1. The remaining five lamps must stay
    // dark.
    for (const char* name : {"lcPWM1", "lcPWM2", "lcH1", "lcL1", "lcH2", "lcL2", "lcDOut2", "lcDOut4", "lcDOut5"}) {
        const bool lit = QByteArray(name) == "lcPWM1" || QByteArray(name).startsWith("lcDOut");
        EXPECT_EQ(lamp(name), lit ? TLightCheck::cbChecked : TLightCheck::cbUnchecked) << name;
    }
    // The tag is the lamp's bit number in DOUTS, as lcDOut5 shows with bit 4.
    EXPECT_EQ(control<QWidget>("lcL2")->property("Tag").toInt(), 11);
    EXPECT_EQ(control<QWidget>("lcDOut5")->property("Tag").toInt(), 4);
    // A word that cannot be read greys them all.
    drop("DOUTS");
    tick();
    for (const char* name : {"lcPWM1", "lcH1", "lcDOut4"})
        EXPECT_EQ(lamp(name), TLightCheck::cbGrayed) << name;
}

// Only the cold junction and the two lists are spared under the focus; the
// other live values follow the instrument whatever the focus.
TEST_F(RegulatorsTarkel80Tabs, TheLiveValuesIgnoreTheFocusButTheColdJunction)
{
    openRegulator();
    showTab(kInOut);
    set("CJCTEMPERATURE", 30);
    set("PIDPOWER1", 55);
    // With the focus in the field the tick leaves 22,3 standing, although the instrument already
    // holds 30.
    focus(control<QWidget>("edCoolJunction"));
    tick();
    EXPECT_EQ(textOf("edCoolJunction"), QStringLiteral("22,3"));
    // Moving the focus away releases the cold junction field, so the next tick brings 30,0. The
    // power field follows the instrument although it now has the focus itself.
    focus(control<QWidget>("edPIDPower1"));
    tick();
    EXPECT_EQ(textOf("edPIDPower1"), QStringLiteral("55,000"));
    EXPECT_EQ(textOf("edCoolJunction"), QStringLiteral("30,0"));
    pick("cbVisSelect2", QStringLiteral("Уровень выходного сигнала НП (мА)"));
    EXPECT_EQ(writesTo("VISSELECT2"), QStringList{QStringLiteral("6")});
}

TEST_F(RegulatorsTarkel80Tabs, TheInputsTabReadsSixteenRegistersInOrder)
{
    openRegulator();
    // Selects the tab without a tick, so that the tick inside sentBy is the one whose reads are
    // compared.
    form->pcMain->setCurrentIndex(kInputs);
    EXPECT_EQ(sentBy([this] { tick(); }),
              reads({"SENSORTYPE1", "FILTER1", "INPUTFUNC1", "DECIMALPOINT1", "LBT1", "HBT1", "SENSORTYPE2", "FILTER2",
                     "INPUTFUNC2", "DECIMALPOINT2", "LBT2", "HBT2", "SHIFT1", "SHIFT2", "CORRFACTOR1", "CORRFACTOR2"}));
    EXPECT_EQ(combo("cbSensor1")->count(), 38);
    EXPECT_EQ(combo("cbSensor1")->currentText(), QStringLiteral("(M)-Никель/никель-молибден18%"));
    EXPECT_EQ(combo("cbFilter2")->currentText(), QStringLiteral("1 с"));
    EXPECT_EQ(combo("cbDecimalPoint2")->currentText(), QStringLiteral("00,00"));
    // Scale and shift follow their own channel's decimal point: one decimal on channel 1 gives
    // -50,0 and two on channel 2 give 100,00.
    EXPECT_EQ(textOf("edScaleLow1"), QStringLiteral("-50,0"));
    EXPECT_EQ(textOf("edScaleHigh2"), QStringLiteral("100,00"));
    EXPECT_EQ(textOf("edShift1"), QStringLiteral("0,5"));
    // The correction factor keeps three decimals whatever the point.
    EXPECT_EQ(textOf("edCorrFactor1"), QStringLiteral("1,000"));
    EXPECT_EQ(control<QWidget>("edScaleLow2")->property("Tag").toInt(), 2);
    // The lists write codes, not their texts. For the decimal point the code is the number of
    // decimals, so 0,000 goes out as 3.
    pick("cbSensor2", QStringLiteral("Pt100 (W100=1,385)"));
    pick("cbFilter1", QStringLiteral("16 с"));
    pick("cbDecimalPoint1", QStringLiteral("0,000"));
    EXPECT_EQ(writesTo("SENSORTYPE2"), QStringList{QStringLiteral("26")});
    EXPECT_EQ(writesTo("FILTER1"), QStringList{QStringLiteral("5")});
    EXPECT_EQ(writesTo("DECIMALPOINT1"), QStringList{QStringLiteral("3")});
    test::snapshot(main.get(), QStringLiteral("tarkel80-inputs"));
}

// The function and the square root share INPUTFUNC: each writes its own
// field over the last value read and keeps every other bit.
TEST_F(RegulatorsTarkel80Tabs, TheFunctionAndTheSquareRootKeepTheOtherBits)
{
    openRegulator();
    showTab(kInputs);
    // The low byte holds the function and bit 8 the square root. 0x0105 with function 1 chosen
    // becomes 0x0101, or 257. Clicking the box on 0x0203 sets bit 8 and sends 0x0303, or 771.
    // 0x0600 has no function the list knows; choosing code 8 gives 0x0608, or 1544, with bits 9
    // and 10 kept.
    const struct {
        double read;
        const char* shown; // none: no item
        bool ticked;
        const char* item; // none: a click on the box
        const char* sent;
    } cases[] = {
        {0x0105, "Среднее парный - прямой", true, "Прямая трансляция", "257"},
        {0x0101, "Прямая трансляция", true, nullptr, "1"},
        // Bit 9 stays with the square root, as it does with the function.
        {0x0203, "Отклонение прямой - парный", false, nullptr, "771"},
        {0x0600, nullptr, false, "Влажность (психрометрия)", "1544"},
        {0x0009, nullptr, false, nullptr, "265"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.read);
        set("INPUTFUNC1", c.read);
        // The page builds its write on the value it read last, so the new value has to be fetched
        // before the user acts.
        tick();
        EXPECT_EQ(combo("cbInpFunc1")->currentIndex() >= 0, c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(combo("cbInpFunc1")->currentText(), QString::fromUtf8(c.shown));
        }
        EXPECT_EQ(box("chbSquare1")->isChecked(), c.ticked);
        const QStringList sent = sentBy([&] {
            if (c.item)
                pick("cbInpFunc1", QString::fromUtf8(c.item));
            else
                click("chbSquare1");
        });
        EXPECT_EQ(sent, QStringList{QStringLiteral("INPUTFUNC1=") + QString::fromLatin1(c.sent)});
    }
    // Without a good last read nothing of it is written.
    drop("INPUTFUNC1");
    tick();
    EXPECT_EQ(combo("cbInpFunc1")->currentIndex(), -1);
    EXPECT_TRUE(box("chbSquare1")->Grayed());
    // Both controls lean on the same failed read. Writing either field now would have to invent
    // the other bits of the register, so nothing may go out.
    const QStringList sent = sentBy([&] {
        pick("cbInpFunc1", QStringLiteral("Прямая трансляция"));
        click("chbSquare1");
    });
    EXPECT_TRUE(sent.isEmpty()) << sent.join(u' ').toStdString();
}

// The scale takes four digits with the channel's point, as the inputs tab
// read it last; the live tab's reads change the format only.
TEST_F(RegulatorsTarkel80Tabs, TheScaleTakesTheBoundsOfItsDecimalPoint)
{
    openRegulator();
    // Never read: the widest bounds.
    showTab(kInOut);
    set("DECIMALPOINT1", 2);
    tick();
    // Switches without a tick. The live tab has already read the point 2 for its format, but the
    // inputs tab has not read it yet, so -999 and 9999 are still taken.
    form->pcMain->setCurrentIndex(kInputs);
    EXPECT_TRUE(written("edScaleLow1", "LBT1", QStringLiteral("-999")));
    EXPECT_TRUE(written("edScaleHigh1", "HBT1", QStringLiteral("9999")));
    EXPECT_FALSE(written("edScaleHigh1", "HBT1", QStringLiteral("10000")));
    // Now the inputs tab reads the point itself, and the bounds shrink with it.
    tick();
    // With point 2 the bounds -999 and 9999 are divided by 100, so the scale runs from -9,99 to
    // 99,99 and both 100 and -10 are refused. The shift keeps -999 to 9999 whatever the point, and
    // a text that is no number is refused.
    const struct {
        const char* edit;
        const char* key;
        const char* text;
        bool sent;
    } cases[] = {
        {"edScaleLow1", "LBT1", "-9,99", true},  {"edScaleHigh1", "HBT1", "99,99", true},
        {"edScaleHigh1", "HBT1", "100", false},  {"edScaleLow1", "LBT1", "-10", false},
        {"edScaleHigh2", "HBT2", "99,99", true}, {"edShift1", "SHIFT1", "9999", true},
        {"edShift1", "SHIFT1", "-999", true},    {"edShift1", "SHIFT1", "10000", false},
        {"edShift2", "SHIFT2", "-999,5", false}, {"edScaleLow1", "LBT1", "x", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(written(c.edit, c.key, QString::fromUtf8(c.text)), c.sent);
    }
    // A point that cannot be read keeps the bounds of the last one.
    drop("DECIMALPOINT1");
    tick();
    EXPECT_EQ(combo("cbDecimalPoint1")->currentIndex(), -1);
    // 100 would fit the widest bounds, so its refusal shows that the page did not fall back to
    // them when the read failed.
    EXPECT_FALSE(written("edScaleLow1", "LBT1", QStringLiteral("100")));
    EXPECT_TRUE(written("edScaleLow1", "LBT1", QStringLiteral("99,99")));
}

// Each variant's correction factors take their own bounds; a bound the
// entry shows is taken although single precision puts it outside.
void RegulatorsTarkel80Tabs::expectCorrectionFactors(int code, std::span<const FactorCase> cases)
{
    openRegulator(code);
    showTab(kInputs);
    // The cases share one open page. That works because written() clears the record first and
    // takes a refused text back, so one row does not disturb the next.
    for (const FactorCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edit << " " << c.text);
        EXPECT_EQ(written(c.edit, c.key, QString::fromUtf8(c.text)), c.sent);
    }
}

TEST_F(RegulatorsTarkel80Tabs, TheAnalogOutputVariantsCorrectionFactorsTakeTheWiderBounds)
{
    // Each bound is tried from both sides: 1,20001 is taken and 1,2001 refused, -0,99901 is taken
    // and -0,9991 refused. The two factors of this variant are tested against the same limits.
    const FactorCase cases[] = {
        {"edCorrFactor1", "CORRFACTOR1", "-0,99901", true},
        {"edCorrFactor2", "CORRFACTOR2", "1,20001", true},
        {"edCorrFactor2", "CORRFACTOR2", "1,2001", false},
        {"edCorrFactor1", "CORRFACTOR1", "-0,9991", false},
    };
    expectCorrectionFactors(TprTarkel8X::kTarkel80_2AT_2T, cases);
}

TEST_F(RegulatorsTarkel80Tabs, TheDiscreteOutputVariantsSecondFactorTakesItsShownBounds)
{
    // On this variant the two factors differ. The first still takes 1,20001, while the second
    // stops at 1,2 and -0,999 and refuses the values the first row and the analog variant allow.
    const FactorCase cases[] = {
        {"edCorrFactor1", "CORRFACTOR1", "1,20001", true},   {"edCorrFactor2", "CORRFACTOR2", "1,2", true},
        {"edCorrFactor2", "CORRFACTOR2", "-0,999", true},    {"edCorrFactor2", "CORRFACTOR2", "1,20001", false},
        {"edCorrFactor2", "CORRFACTOR2", "-0,99901", false},
    };
    expectCorrectionFactors(TprTarkel8X::kTarkel80_2R_2R, cases);
}

TEST_F(RegulatorsTarkel80Tabs, EachLoopTabReadsItsOwnLoopInOrder)
{
    openRegulator();
    for (const int loop : {1, 2}) {
        SCOPED_TRACE(loop);
        form->pcMain->setCurrentIndex(loop == 1 ? kLoop1 : kLoop2);
        QStringList expected;
        // The loop number completes the register name, so PIDINPUT becomes "PIDINPUT2?" on the
        // second tab. Comparing the whole list also shows that a tab does not read the other
        // loop's registers.
        for (const char* stem :
             {"PIDINPUT", "WORKMODE", "SETPOINT", "CURSETPOINT", "RAMP", "PBAND", "INTCOEFF", "DIFFCOEFF", "PIDREVERSE",
              "PWMPERIOD", "POWERMAX", "POWERMIN", "POWERALARM", "TUNINGCORRECTION"})
            expected << QString::fromLatin1(stem) + QString::number(loop) + u'?';
        EXPECT_EQ(sentBy([this] { tick(); }), expected);
    }
    EXPECT_EQ(combo("cbPIDInput2")->currentText(), QStringLiteral("Входное значение канала 2"));
    EXPECT_EQ(combo("cbPidReverse2")->currentText(), QStringLiteral("Охлаждение"));
    EXPECT_EQ(textOf("edCurSetPoint2"), QStringLiteral("48,500"));
    EXPECT_EQ(textOf("edIntCoeff2"), QStringLiteral("60"));
    EXPECT_EQ(textOf("edPowerMax2"), QStringLiteral("80"));
    EXPECT_EQ(textOf("edTuningCorrection2"), QStringLiteral("1,500"));
    EXPECT_EQ(control<QWidget>("edRamp2")->property("Tag").toInt(), 2);
    // A mode beyond the list shows none; auto-tuning on loop 2 goes to loop 2 alone.
    set("WORKMODE2", 4);
    // Mode 4 has no item, so the list goes blank. Choosing auto-tuning from there still has to
    // send its code, 3.
    tick();
    EXPECT_EQ(combo("cbWorkMode2")->currentIndex(), -1);
    EXPECT_EQ(sentBy([this] { pick("cbWorkMode2", kAuto); }), QStringList{QStringLiteral("WORKMODE2=3")});
    test::snapshot(main.get(), QStringLiteral("tarkel80-loop2"));
}

TEST_F(RegulatorsTarkel80Tabs, TheLoopEntriesTakeTheirRangesAndWriteTheirWay)
{
    openRegulator();
    showTab(kLoop1);
    // The expected numbers are written with a decimal comma, as the user types them, so they need
    // a Russian locale to be turned back into doubles.
    const QLocale russian(QLocale::Russian);
    // Rows mostly sit on a limit or just past it. The integral coefficient takes whole numbers
    // from 0 to 9999, the PWM period starts at 1, and the maximum power ends at 100, so 100,5 is
    // refused. Leading zeros are dropped: 007 is written as 7.
    const struct {
        const char* edit;
        const char* key;
        const char* text;
        const char* sent; // none: refused
    } cases[] = {
        {"edIntCoeff1", "INTCOEFF1", "0", "0"},
        {"edIntCoeff1", "INTCOEFF1", "9999", "9999"},
        {"edIntCoeff1", "INTCOEFF1", "-1", nullptr},
        {"edIntCoeff1", "INTCOEFF1", "10000", nullptr},
        {"edIntCoeff1", "INTCOEFF1", "12,5", nullptr},
        {"edDiffCoeff1", "DIFFCOEFF1", "007", "7"},
        {"edPwmPeriod1", "PWMPERIOD1", "0", nullptr},
        {"edPwmPeriod1", "PWMPERIOD1", "1", "1"},
        {"edPowerMax1", "POWERMAX1", "0", "0"},
        {"edPowerMax1", "POWERMAX1", "100", "100"},
        {"edPowerMax1", "POWERMAX1", "100,5", nullptr},
        {"edPowerAlarm1", "POWERALARM1", "37,6", "37,6"},
        {"edSetPoint1", "SETPOINT1", "150,25", "150,25"},
        // The bounds as shown, though single precision holds neither.
        {"edCurSetPoint1", "CURSETPOINT1", "-999,9", "-999,9"},
        {"edTuningCorrection1", "TUNINGCORRECTION1", "9999,9", "9999,9"},
        {"edRamp1", "RAMP1", "10000", nullptr},
        {"edPBand1", "PBAND1", "-1000", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edit << " " << c.text);
        device->received.clear();
        enter(c.edit, QString::fromUtf8(c.text));
        EXPECT_EQ(writesTo(c.key).size(), c.sent ? 1 : 0);
        // The number on the wire, in the register's own width.
        if (c.sent) {
            const double sent = russian.toDouble(QString::fromUtf8(c.sent));
            // A float register holds 37,6 as the nearest single-precision number, which differs
            // from the double 37.6. Both sides are narrowed before they are compared; the other
            // register types must match exactly.
            if (row(c.key).type == rtFLOAT) {
                EXPECT_EQ(float(get(c.key)), float(sent));
            } else {
                EXPECT_EQ(get(c.key), sent);
            }
        }
        EXPECT_EQ(control<TEdit>(c.edit)->Refused(), c.sent == nullptr);
        if (!c.sent)
            escape(c.edit);
    }
    // Shown as the instrument holds them: the levels whole, the set point in three decimals.
    set("POWERMAX1", 37.6);
    // 37.6 is rounded for display alone and shows as 38, while the register keeps its fraction.
    tick();
    EXPECT_EQ(textOf("edPowerMax1"), QStringLiteral("38"));
    EXPECT_EQ(textOf("edSetPoint1"), QStringLiteral("150,250"));
    // The loop-1 tab writes loop 1's registers alone.
    EXPECT_TRUE(writesTo("SETPOINT2").isEmpty());
}

namespace {

// The tabs of the analog-output variant past the loops.
enum AnalogTabs { kConverters = 5, kComparators, kCommon = 8 };

} // namespace

TEST_F(RegulatorsTarkel80Tabs, TheConvertersTabReadsTwoConvertersAndKeepsTheAttributesOtherBits)
{
    openRegulator();
    form->pcMain->setCurrentIndex(kConverters);
    // The reads go parameter by parameter, converter 1 and then 2, unlike the loop tabs, where a
    // tab reads one loop from start to end.
    EXPECT_EQ(sentBy([this] { tick(); }),
              reads({"CONVINPUT1", "CONVINPUT2", "CONVREVERSE1", "CONVREVERSE2", "CONVSPHH1", "CONVSPHH2", "CONVSPH1",
                     "CONVSPH2", "CONVALARM1", "CONVALARM2", "PIDATTRIB1", "PIDATTRIB2"}));
    EXPECT_EQ(combo("cbConvInput2")->currentText(), QStringLiteral("Измеренное значение канала 2"));
    EXPECT_EQ(combo("cbConvFunc2")->currentText(), QStringLiteral("Обратное"));
    EXPECT_EQ(textOf("edConvSPH2"), QStringLiteral("-50,000"));
    EXPECT_EQ(textOf("edConvAlarm1"), QStringLiteral("3,600"));
    EXPECT_EQ(combo("cbConvAlarmState2")->currentText(), QStringLiteral("21,5 мА"));
    // Values beyond the lists show none.
    set("CONVINPUT1", 5);
    set("CONVREVERSE2", 2);
    tick();
    EXPECT_EQ(combo("cbConvInput1")->currentIndex(), -1);
    EXPECT_EQ(combo("cbConvFunc2")->currentIndex(), -1);
    // The signal in an alarm is bits 12-13; the bits around them stay.
    const struct {
        const char* key;
        double read;
        const char* list;
        const char* shown;
        const char* item;
        const char* sent;
    } cases[] = {
        {"PIDATTRIB1", 0x1234, "cbConvAlarmState1", "Текущий", "Аварийный уровень", "8756"},
        {"PIDATTRIB2", 0xF005, "cbConvAlarmState2", "21,5 мА", "3,6 мА", "49157"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        set(c.key, c.read);
        tick();
        EXPECT_EQ(combo(c.list)->currentText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(sentBy([&] { pick(c.list, QString::fromUtf8(c.item)); }),
                  QStringList{QString::fromLatin1(c.key) + u'=' + QString::fromLatin1(c.sent)});
    }
    drop("PIDATTRIB1");
    // After the failed read there is no value to lay the two bits over, so the choice below sends
    // nothing.
    tick();
    EXPECT_TRUE(sentBy([&] { pick("cbConvAlarmState1", QStringLiteral("Текущий")); }).isEmpty());
    // The alarm level takes its bounds as shown; the set points theirs.
    EXPECT_TRUE(written("edConvAlarm1", "CONVALARM1", QStringLiteral("21,5")));
    EXPECT_TRUE(written("edConvAlarm1", "CONVALARM1", QStringLiteral("3,6")));
    // One step of the displayed precision past either bound is refused, while 21,5 and 3,6
    // themselves are taken.
    EXPECT_FALSE(written("edConvAlarm1", "CONVALARM1", QStringLiteral("21,6")));
    EXPECT_FALSE(written("edConvAlarm1", "CONVALARM1", QStringLiteral("3,5")));
    EXPECT_FALSE(written("edConvAlarm2", "CONVALARM2", QStringLiteral("n/a")));
    EXPECT_FALSE(written("edConvSPHH2", "CONVSPHH2", QStringLiteral("-1000")));
    EXPECT_TRUE(written("edConvSPHH2", "CONVSPHH2", QStringLiteral("150")));
    tick();
    EXPECT_EQ(textOf("edConvSPHH2"), QStringLiteral("150,000"));
    test::snapshot(main.get(), QStringLiteral("tarkel80-converters"));
}

TEST_F(RegulatorsTarkel80Tabs, TheComparatorsTabReadsItsThirtySixRegistersInOrder)
{
    openRegulator(TprTarkel8X::kTarkel80_2R_2R);
    // One tab lower on the variant without converters.
    form->pcMain->setCurrentIndex(kComparators - 1);
    QStringList expected;
    // The first four parameters run over the four blocks one parameter at a time, 16 reads in all.
    for (const char* stem : {"COMPINPUT", "COMPFUNC", "COMPSPHH", "COMPSPH"})
        for (int n = 1; n <= 4; ++n)
            expected << QString::fromLatin1(stem) + QString::number(n) + u'?';
    // Here the order changes: the two PID thresholds of a block are read as a pair before the next
    // block, which makes 8 reads. The 12 that follow go by parameter again and complete the 36.
    for (int n = 1; n <= 4; ++n)
        expected << QStringLiteral("PIDSPHH%1?").arg(n) << QStringLiteral("PIDSPH%1?").arg(n);
    for (const char* stem : {"COMPDELAYON", "COMPDELAYOFF", "COMPATTRIB"})
        for (int n = 1; n <= 4; ++n)
            expected << QString::fromLatin1(stem) + QString::number(n) + u'?';
    EXPECT_EQ(sentBy([this] { tick(); }), expected);
    // Block 2 is L1, block 3 H2.
    EXPECT_EQ(combo("cbCompFuncL1")->currentText(), QStringLiteral("4: Обратная с независимым заданием порогов"));
    EXPECT_EQ(combo("cbCompInputH2")->currentText(), QStringLiteral("Измеренное значение канала 2"));
    EXPECT_EQ(textOf("edCompSPHL1"), QStringLiteral("15,000"));
    EXPECT_EQ(textOf("edPIDSPH1"), QStringLiteral("86,000"));
    EXPECT_EQ(textOf("edCompDelayOffH2"), QStringLiteral("12"));
    EXPECT_TRUE(box("chbCompSL1")->isChecked());
    // The tag is the block number. The blocks run H1, L1, H2, L2, so L2 is 4.
    EXPECT_EQ(control<QWidget>("edCompSPHHL2")->property("Tag").toInt(), 4);
    EXPECT_EQ(control<QWidget>("edCompSPHHH1")->property("HelpContext").toInt(), 240);
    EXPECT_EQ(control<QWidget>("edCompSPHHL1")->property("HelpContext").toInt(), 236);
    test::snapshot(main.get(), QStringLiteral("tarkel80r-comparators"));
}

TEST_F(RegulatorsTarkel80Tabs, TheComparatorsWriteTheirCodesEntriesAndDelayedAlarms)
{
    openRegulator();
    showTab(kComparators);
    set("COMPFUNC2", 13);
    tick();
    EXPECT_EQ(combo("cbCompFuncL1")->currentIndex(), -1);
    // Code 13 has no item, so the list was blank; the last function it offers here is written as
    // its plain code 12.
    EXPECT_EQ(sentBy([&] { pick("cbCompFuncL1", Functions12()); }), QStringList{QStringLiteral("COMPFUNC2=12")});
    EXPECT_EQ(sentBy([&] { pick("cbCompInputL2", QStringLiteral("Входное значение канала 2")); }),
              QStringList{QStringLiteral("COMPINPUT4=1")});
    // The delays take whole numbers from 0 and refuse 10000, and so does the PID threshold, where
    // 9999 still passes. The text 007 reaches the register as 7.
    const struct {
        const char* edit;
        const char* key;
        const char* text;
        const char* sent; // none: refused
    } entries[] = {
        {"edCompDelayOnH1", "COMPDELAYON1", "007", "7"},
        {"edCompDelayOnH1", "COMPDELAYON1", "-5", nullptr},
        {"edCompDelayOffL2", "COMPDELAYOFF4", "10000", nullptr},
        {"edPIDSPHH3", "PIDSPHH3", "10000", nullptr},
        {"edPIDSPHH3", "PIDSPHH3", "9999", "9999"},
    };
    for (const auto& c : entries) {
        SCOPED_TRACE(c.edit);
        device->received.clear();
        enter(c.edit, QString::fromUtf8(c.text));
        EXPECT_EQ(writesTo(c.key), c.sent ? QStringList{QString::fromUtf8(c.sent)} : QStringList());
        if (!c.sent)
            escape(c.edit);
    }
    tick();
    EXPECT_EQ(textOf("edPIDSPHH3"), QStringLiteral("9999,000"));
    // The delayed alarm is bit 1 of the output's attributes, over the last read.
    const struct {
        const char* key;
        double read;
        const char* box;
        const char* sent;
    } boxes[] = {{"COMPATTRIB3", 6, "chbCompSH2", "4"}, {"COMPATTRIB2", 0, "chbCompSL1", "2"}};
    // The value 6 has bits 1 and 2 set; the click clears bit 1 and sends 4. From 0 the click sets
    // bit 1 and sends 2.
    for (const auto& c : boxes) {
        SCOPED_TRACE(c.box);
        set(c.key, c.read);
        tick();
        EXPECT_EQ(sentBy([&] { click(c.box); }),
                  QStringList{QString::fromLatin1(c.key) + u'=' + QString::fromLatin1(c.sent)});
    }
    // The boxes follow the instrument whatever the focus, a dropped list is spared.
    set("COMPATTRIB1", 2);
    // Focus alone does not hold the box back: it takes over bit 1 of the value 2 at the next tick.
    focus(box("chbCompSH1"));
    tick();
    EXPECT_TRUE(box("chbCompSH1")->isChecked());
}

// The functional alarm's boxes write their bits over the last mask read,
// the bits above them and bit 31 included.
TEST_F(RegulatorsTarkel80Tabs, TheAlarmMaskBoxesKeepTheMasksOtherBits)
{
    openRegulator();
    showTab(kCommon);
    // Each row changes one bit: 15 plus bit 5 is 47, 15 without bit 0 is 14, and 256 plus bit 7 is
    // 384. The last mask is bit 31 alone, which a signed 32-bit number could not hold as a
    // positive value; it has to come back as 2147483649.
    const struct {
        double mask;
        const char* box;
        const char* sent;
    } cases[] = {
        {15, "chbOvr2", "47"},
        {15, "chbBurn1", "14"},
        {256, "chbShort2", "384"},
        {2147483648.0, "chbBurn1", "2147483649"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        set("ALARMMASK", c.mask);
        tick();
        EXPECT_EQ(sentBy([&] { click(c.box); }),
                  QStringList{QStringLiteral("ALARMMASK=") + QString::fromLatin1(c.sent)});
    }
    device->received.clear();
    enter("edDelayF", QStringLiteral("007"));
    EXPECT_EQ(writesTo("ALARMDELAY"), QStringList{QStringLiteral("7")});
}

TEST_F(RegulatorsTarkel80Tabs, TheOutputsTabReadsEachVariantsOutputsInOrder)
{
    // Builds the reads of one parameter for the outputs given, for example OUTINPUT1? to
    // OUTINPUT5?, so that the order of the long list below stays visible.
    const auto keys = [](const char* stem, std::initializer_list<int> outputs) {
        QStringList out;
        for (int n : outputs)
            out << QString::fromLatin1(stem) + QString::number(n) + u'?';
        return out;
    };
    openRegulator();
    form->pcMain->setCurrentIndex(kComparators + 1);
    // Outputs 1 and 3 of this variant are analog, so the PWM, delay and function registers are
    // read for 2, 4 and 5 alone.
    const std::initializer_list<int> discrete = {2, 4, 5};
    // Inversion and action have no register of their own for an output: outputs 2 and 4 use the
    // attributes of comparators 2 and 4, and output 5 uses ALARMATTRIB.
    EXPECT_EQ(sentBy([this] { tick(); }), keys("OUTINPUT", {1, 2, 3, 4, 5}) + keys("HOSTDOUTFUNC", discrete)
                                              + keys("HOSTPOWER", {1, 2, 3, 4, 5}) + keys("HOSTDOUTPWM", discrete)
                                              + keys("HOSTDOUTDELAY", discrete) + keys("COMPATTRIB", {2, 4})
                                              + reads({"ALARMATTRIB", "HOSTDOUTS"}) + keys("OUTTYPE", {1, 2, 3, 4, 5}));
    EXPECT_EQ(control<QWidget>("cbOutFunc1"), nullptr);
    EXPECT_EQ(combo("cbOutInput5")->currentText(), QStringLiteral("Выход функциональной сигнализации"));
    EXPECT_EQ(combo("cbOutFunc4")->currentText(), QStringLiteral("4: ШИМ - непрерывно"));
    EXPECT_EQ(combo("cbCompFSH5")->currentText(), QStringLiteral("Включает данный выход"));
    EXPECT_TRUE(box("chbOutInv5")->isChecked());
    EXPECT_TRUE(box("chbHostDO2")->isChecked());
    // The tag is the bit in HOSTDOUTS, one less than the output number.
    EXPECT_EQ(box("chbHostDO4")->property("Tag").toInt(), 3);
    // A current in three decimals, a power whole, a period in seconds.
    EXPECT_EQ(textOf("edHostPower1"), QStringLiteral("12,000"));
    EXPECT_EQ(textOf("edHostPower2"), QStringLiteral("50"));
    EXPECT_EQ(textOf("edHostDOutPWM4"), QStringLiteral("1,50"));
    EXPECT_EQ(control<QLabel>("lbOut1")->text(), QStringLiteral("1 (А)"));
    EXPECT_EQ(control<QLabel>("lbOut4")->text(), QStringLiteral("4 (Р)"));
    set("OUTTYPE1", 4);
    set("OUTTYPE3", 7);
    set("HOSTPOWER2", 37.6);
    set("HOSTDOUTDELAY2", 150);
    set("HOSTDOUTFUNC2", 0);
    set("HOSTDOUTFUNC4", 6);
    drop("OUTTYPE5");
    // A type the page does not know, 7, and a type it cannot read both leave the bare output
    // number without a letter. The functions 0 and 6 lie just outside the list and show no item,
    // and a delay of 150 hundredths is shown as 1,50.
    tick();
    EXPECT_EQ(control<QLabel>("lbOut1")->text(), QStringLiteral("1 (Т)"));
    EXPECT_EQ(control<QLabel>("lbOut3")->text(), QStringLiteral("3"));
    EXPECT_EQ(control<QLabel>("lbOut5")->text(), QStringLiteral("5"));
    EXPECT_EQ(textOf("edHostPower2"), QStringLiteral("38"));
    EXPECT_EQ(textOf("edHostDOutDelay2"), QStringLiteral("1,50"));
    EXPECT_EQ(combo("cbOutFunc2")->currentIndex(), -1);
    EXPECT_EQ(combo("cbOutFunc4")->currentIndex(), -1);
    test::snapshot(main.get(), QStringLiteral("tarkel80-outputs"));
}

// The variant without converters: five discrete outputs and a source list
// without the converters' two codes.
TEST_F(RegulatorsTarkel80Tabs, TheDiscreteOutputVariantsSourcesSkipTheConverters)
{
    openRegulator(TprTarkel8X::kTarkel80_2R_2R);
    // With the converters tab gone, this index is the outputs tab here and not the comparators
    // tab.
    form->pcMain->setCurrentIndex(kComparators);
    QStringList expected;
    for (const char* stem : {"OUTINPUT", "HOSTDOUTFUNC", "HOSTPOWER", "HOSTDOUTPWM", "HOSTDOUTDELAY"})
        for (int n = 1; n <= 5; ++n)
            expected << QString::fromLatin1(stem) + QString::number(n) + u'?';
    expected << reads({"COMPATTRIB1", "COMPATTRIB2", "COMPATTRIB3", "COMPATTRIB4", "ALARMATTRIB", "HOSTDOUTS"});
    for (int n = 1; n <= 5; ++n)
        expected << QStringLiteral("OUTTYPE%1?").arg(n);
    EXPECT_EQ(sentBy([this] { tick(); }), expected);
    EXPECT_EQ(combo("cbOutInput1")->count(), 18);
    EXPECT_EQ(combo("cbOutInput2")->currentText(), QStringLiteral("Выход компаратора  Н1"));
    EXPECT_EQ(sentBy([&] { pick("cbOutInput3", QStringLiteral("Выход компаратора  Н1")); }),
              QStringList{QStringLiteral("OUTINPUT3=4")});
    EXPECT_EQ(sentBy([&] { pick("cbOutInput3", QStringLiteral("Выход ПИД-регулятора 2")); }),
              QStringList{QStringLiteral("OUTINPUT3=1")});
    // The codes 0 to 19 without 2 and 3 make the 18 items counted above. From code 4 on, the item
    // lies two below its code, so 4 is item 2 and 19 is item 17. The two skipped codes and 20 show
    // nothing.
    const struct {
        double code;
        int item;
    } codes[] = {{19, 17}, {4, 2}, {1, 1}, {2, -1}, {3, -1}, {20, -1}};
    for (const auto& c : codes) {
        SCOPED_TRACE(c.code);
        set("OUTINPUT1", c.code);
        tick();
        EXPECT_EQ(combo("cbOutInput1")->currentIndex(), c.item);
    }
    EXPECT_EQ(control<QLabel>("lbOut1")->text(), QStringLiteral("1 (Р)"));
    // Output 1 is a discrete one here: its power in whole per cent.
    EXPECT_TRUE(written("edHostPower1", "HOSTPOWER1", QStringLiteral("100")));
    set("HOSTDOUTS", 13);
    tick();
    // 13 is binary 1101; output 1 owns bit 0, so the click sends 12 and leaves outputs 3 and 4
    // switched on.
    EXPECT_EQ(sentBy([&] { click("chbHostDO1"); }), QStringList{QStringLiteral("HOSTDOUTS=12")});
    test::snapshot(main.get(), QStringLiteral("tarkel80r-outputs"));
}

TEST_F(RegulatorsTarkel80Tabs, TheOutputsWriteTheirFieldsOverTheLastReadAndTheirEntriesInRange)
{
    openRegulator();
    showTab(kComparators + 1);
    // Inversion is bit 0, so 0x12 becomes 0x13, or 19, and the next row goes back to 18. Choosing
    // the switching-off action turns 0xC3 into 0xE3, or 227: bit 5 is added and bits 0, 1, 6 and 7
    // stay. Output 4 is bit 3 of the host word, so 5 becomes 13.
    const struct {
        const char* key;
        double read;
        const char* control;
        const char* item; // none: a click on the box
        const char* sent;
    } cases[] = {
        {"COMPATTRIB2", 0x12, "chbOutInv2", nullptr, "19"},
        {"COMPATTRIB2", 0x13, "chbOutInv2", nullptr, "18"},
        // The bits above the action stay.
        {"COMPATTRIB4", 0xC3, "cbCompFSH4", "Выключает данный выход", "227"},
        {"HOSTDOUTS", 5, "chbHostDO4", nullptr, "13"},
        {"HOSTDOUTFUNC5", 1, "cbOutFunc5", "5: ШИМ - импульс", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        set(c.key, c.read);
        tick();
        const QStringList sent = sentBy([&] {
            if (c.item)
                pick(c.control, QString::fromUtf8(c.item));
            else
                click(c.control);
        });
        EXPECT_EQ(sent, QStringList{QString::fromLatin1(c.key) + u'=' + QString::fromLatin1(c.sent)});
    }
    drop("ALARMATTRIB");
    tick();
    EXPECT_TRUE(box("chbOutInv5")->Grayed());
    // The box and the list of output 5 share ALARMATTRIB, so one failed read blocks both.
    EXPECT_TRUE(sentBy([&] {
                    click("chbOutInv5");
                    pick("cbCompFSH5", QStringLiteral("Включает данный выход"));
                }).isEmpty());
    // Periods and delays are typed in seconds and written in hundredths: 1,5 becomes 150. A period
    // must be at least 0,01 while a delay may be 0. The upper limit is the largest signed 32-bit
    // number, so 21474836,47 passes and one hundredth more does not. Outputs 1 and 3 take a
    // current from 4 to 20, output 2 a power up to 100.
    const struct {
        const char* edit;
        const char* key;
        const char* text;
        const char* sent; // none: refused
    } entries[] = {
        {"edHostDOutPWM2", "HOSTDOUTPWM2", "1,5", "150"},
        {"edHostDOutPWM2", "HOSTDOUTPWM2", "0", nullptr},
        {"edHostDOutPWM2", "HOSTDOUTPWM2", "0,01", "1"},
        {"edHostDOutDelay2", "HOSTDOUTDELAY2", "0", "0"},
        {"edHostDOutDelay4", "HOSTDOUTDELAY4", "21474836,47", "2147483647"},
        {"edHostDOutDelay4", "HOSTDOUTDELAY4", "21474836,48", nullptr},
        {"edHostPower1", "HOSTPOWER1", "3,9", nullptr},
        {"edHostPower1", "HOSTPOWER1", "20,5", nullptr},
        {"edHostPower1", "HOSTPOWER1", "4", "4"},
        {"edHostPower3", "HOSTPOWER3", "20", "20"},
        {"edHostPower2", "HOSTPOWER2", "100", "100"},
        {"edHostPower2", "HOSTPOWER2", "100,1", nullptr},
    };
    for (const auto& c : entries) {
        SCOPED_TRACE(testing::Message() << c.edit << " " << c.text);
        device->received.clear();
        enter(c.edit, QString::fromUtf8(c.text));
        EXPECT_EQ(writesTo(c.key), c.sent ? QStringList{QString::fromUtf8(c.sent)} : QStringList());
        if (!c.sent)
            escape(c.edit);
    }
}

TEST_F(RegulatorsTarkel80Tabs, TheOperativeListsAreNibblesOfTheirChannelsRegisters)
{
    openRegulator();
    form->pcMain->setCurrentIndex(kCommon + 1);
    set("OPERPARAM1_0", 4660);
    set("OPERPARAM1_1", 256);
    EXPECT_EQ(sentBy([this] { tick(); }), reads({"OPERPARAM1_0", "OPERPARAM1_1", "OPERPARAM2_0", "OPERPARAM2_1"}));
    // 4660 is 0x1234, and lists 0 to 3 take its four-bit groups from the lowest up: list 0 shows 4
    // and list 3 shows 1. Lists 4 and 5 begin again at the lowest group of the second register,
    // where 256 holds zeros.
    EXPECT_EQ(combo("cbOperParam0_1")->currentIndex(), 4);
    EXPECT_EQ(combo("cbOperParam3_1")->currentIndex(), 1);
    EXPECT_EQ(combo("cbOperParam4_1")->currentIndex(), 0);
    EXPECT_EQ(combo("cbOperParam5_1")->currentIndex(), 0);
    EXPECT_EQ(combo("cbOperParam2_1")->count(), 16);
    // The tag is the shift of the list's group in the register: list 2 starts at bit 8.
    EXPECT_EQ(combo("cbOperParam2_1")->property("Tag").toInt(), 8);
    EXPECT_EQ(combo("cbOperParam2_1")->maxVisibleItems(), 10);
    // Item 15 replaces the 2 in 0x1234 and gives 0x1F34, or 7988. In the next choice item 13 goes
    // into the second group of 0x0100 and gives 0x01D0, or 464, with the 1 above it kept.
    EXPECT_EQ(sentBy([&] { pick("cbOperParam2_1", QStringLiteral("(l) Уставка l компаратора L")); }),
              QStringList{QStringLiteral("OPERPARAM1_0=7988")});
    EXPECT_EQ(sentBy([&] { pick("cbOperParam5_1", QStringLiteral("(h) Уставка h компаратора H ")); }),
              QStringList{QStringLiteral("OPERPARAM1_1=464")});
    drop("OPERPARAM2_1");
    tick();
    EXPECT_EQ(combo("cbOperParam4_2")->currentIndex(), -1);
    EXPECT_TRUE(sentBy([&] { pick("cbOperParam4_2", QStringLiteral("(SP) Уставка ПИД")); }).isEmpty());
}

// The service tab: the converter data of the input and output chosen, and
// the compensation switch, which asks the instrument afresh at each click.
void RegulatorsTarkel80Tabs::expectServiceTab(bool analog)
{
    // Opened in protected mode, without which the service tab stays hidden. It is the last tab, at
    // 10 on the analog variant and at 9 on the other.
    open(analog ? TprTarkel8X::kTarkel80_2AT_2T : TprTarkel8X::kTarkel80_2R_2R, TprTarkel8X::Registers(), true);
    form->pcMain->setCurrentIndex(analog ? kCommon + 2 : kCommon + 1);
    const QStringList gains =
        reads({"ADCGAIN50MV", "ADCGAIN1V", "ADCGAIN5MA", "ADCGAIN20MA", "ADCGAIN100OHM", "ADCGAIN250OHM",
               "ADCGAIN500OHM", "ADCGAIN1200OHM", "ADCGAIN2400OHM", "ADCGAIN4800OHM", "IEX"});
    const QStringList offsets = reads({"ADC0OFFSET50MV", "ADC0OFFSET1V", "ADC0OFFSET5MA", "ADC0OFFSET20MA"});
    const QStringList junction = reads({"CJCTEMPERATURECALIBRATION", "CJCDIODECALIBRATION", "CJCDIODE"});
    // The selected channels are read first, before the data that belongs to them. The discrete
    // variant has no output converter, so it reads neither its channel nor its two samples.
    EXPECT_EQ(sentBy([this] { tick(); }), analog ? reads({"SELECTADCCHANNEL", "SELECTDACCHANNEL"}) + offsets + gains
                                                       + reads({"DAC4MASAMPLE", "DAC20MASAMPLE"}) + junction
                                                 : reads({"SELECTADCCHANNEL"}) + offsets + gains + junction);
    EXPECT_EQ(control<QWidget>("cbDAC") != nullptr, analog);
    set("ADCGAIN250OHM", 1);
    set("SELECTADCCHANNEL", 2);
    tick();
    EXPECT_EQ(textOf("edADCGain250Ohm"), QStringLiteral("1,000000000000000000"));
    // Channel code 2 is past the list, whose items 1 and 2 stand for the codes 0 and 1.
    EXPECT_EQ(combo("cbADC")->currentIndex(), -1);
    // The instrument answers for the input chosen.
    EXPECT_EQ(sentBy([&] { pick("cbADC", QStringLiteral("2")); }), QStringList{QStringLiteral("SELECTADCCHANNEL=1")});
    tick();
    EXPECT_EQ(textOf("edADCOffset1V"), QStringLiteral("12"));
    if (analog) {
        // The list offers the analog outputs 1 and 3, whose codes are 0 and 2. The codes 1 and 3
        // show no item, and choosing 3 sends code 2.
        const struct {
            double code;
            int item;
        } codes[] = {{0, 0}, {2, 1}, {1, -1}, {3, -1}};
        for (const auto& c : codes) {
            set("SELECTDACCHANNEL", c.code);
            tick();
            EXPECT_EQ(combo("cbDAC")->currentIndex(), c.item) << c.code;
        }
        EXPECT_EQ(sentBy([&] { pick("cbDAC", QStringLiteral("3")); }),
                  QStringList{QStringLiteral("SELECTDACCHANNEL=2")});
        tick();
        EXPECT_EQ(textOf("edDAC20mA"), QStringLiteral("32762"));
    }
    // Each click reads the status word first and sends the command that
    // turns compensation the other way; a silent word sends nothing.
    const QString guard = QStringLiteral("CALIBRATIONENABLE=%1").arg(qint64(quint16(chosen::kRegulatorServiceGuard)));
    // The order is fixed: status word, guard, command. Compensation is on at first, so the click
    // sends 21 and bit 4 of the status word clears. The second click reads that 0 and sends 20,
    // which brings the word back to 16.
    EXPECT_EQ(sentBy([&] { click("chbCJCOn"); }),
              (QStringList{QStringLiteral("DEVICEDIAG?"), guard, QStringLiteral("CALIBRATIONCOMMAND=21")}));
    EXPECT_EQ(get("DEVICEDIAG"), 0);
    EXPECT_EQ(sentBy([&] { click("chbCJCOn"); }),
              (QStringList{QStringLiteral("DEVICEDIAG?"), guard, QStringLiteral("CALIBRATIONCOMMAND=20")}));
    EXPECT_EQ(get("DEVICEDIAG"), 16);
    drop("DEVICEDIAG");
    // With the status word unreadable the page cannot tell which way to switch, so neither command
    // may appear. Other requests in the list are not checked.
    const QStringList silent = sentBy([&] { click("chbCJCOn"); });
    EXPECT_FALSE(silent.contains(QStringLiteral("CALIBRATIONCOMMAND=20")));
    EXPECT_FALSE(silent.contains(QStringLiteral("CALIBRATIONCOMMAND=21")));
    test::snapshot(main.get(), analog ? QStringLiteral("tarkel80-service") : QStringLiteral("tarkel80r-service"));
}

TEST_F(RegulatorsTarkel80Tabs, TheAnalogOutputVariantsServiceTabShowsBothConverters) { expectServiceTab(true); }

TEST_F(RegulatorsTarkel80Tabs, TheDiscreteOutputVariantsServiceTabReadsNoOutputConverter) { expectServiceTab(false); }
