/*
 * Checks the converter pages against a simulated instrument, from the texts a tab shows to the
 * registers an entry writes. A fixture opens one model by its type code and register table. A test
 * then either sets registers, runs a tick and compares the controls, or works a control and
 * compares what reached the device. The counts of reads, writes and beeps run on through a test,
 * so several checks take a count before the action and compare the difference. The last parts test
 * the splitting and joining of two-register values without a page, and the shape that all the
 * listed models share.
 */
#include "app/PageFixture.h"

#include "core/link/SerialLine.h"
#include "core/nodes/prPort.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/ConvertersParts.h"
#include "devices/converters/prRangedConverter.h"
#include "sim/SimConverters.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

using namespace converters;

namespace {

// The page's label of a control, as the user reads it beside the control.
QString labelOf(QWidget* page, QWidget* control)
{
    for (auto* label : page->findChildren<QLabel*>())
        if (label->buddy() == control)
            return label->text();
    return QStringLiteral("<none>");
}

} // namespace

// Opens the Ulvan-112 page and holds the shorthands for its controls. The Ulvan-113 fixture
// derives from it for these helpers, so a change here reaches both sets of tests.
class ConvertersUlvan112Page : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprUlvan112::kTypeCode, TprUlvan112::Registers());
    }
    TComboBox* combo(const char* name) const { return control<TComboBox>(name); }
    TLightCheck* light(const char* name) const { return control<TLightCheck>(name); }

    // Enter on an entry that must be refused: red, a beep, the focus kept.
    void expectRefused(const char* edit, const QString& text)
    {
        // The beeper is shared and keeps counting, so one refusal is proved by a rise of exactly
        // one, not by the total.
        const int beeps = test::beeper().beeps;
        enter(edit, text);
        auto* e = control<TEdit>(edit);
        EXPECT_TRUE(e->Refused()) << qPrintable(text);
        EXPECT_TRUE(e->hasFocus()) << qPrintable(text);
        EXPECT_EQ(test::beeper().beeps, beeps + 1) << qPrintable(text);
    }
};

TEST_F(ConvertersUlvan112Page, EveryTabShowsTheInstrument)
{
    EXPECT_STREQ(form->metaObject()->className(), "TUlvan112Form");
    showTab(1);
    EXPECT_EQ(textOf("edInputValue"), QStringLiteral("12,0000"));
    EXPECT_EQ(textOf("edOutputC"), QStringLiteral("12,0000"));
    EXPECT_EQ(combo("cbOutTypeInd")->currentText(), QStringLiteral("J3: Ток 4 ... 20 мА"));
    EXPECT_FALSE(combo("cbOutTypeInd")->isEnabled());
    test::snapshot(form, QStringLiteral("ulvan112-tab1"));
    showTab(2);
    EXPECT_EQ(combo("cbOutType")->currentText(), QStringLiteral("J3: Ток 4 ... 20 мА"));
    EXPECT_EQ(combo("cbSensor")->currentText(), QStringLiteral("2: Ток"));
    EXPECT_EQ(combo("cbSubrange")->count(), 4);
    EXPECT_EQ(combo("cbSubrange")->currentText(), QStringLiteral("3:  4 ... 20 мА"));
    EXPECT_EQ(combo("cbAlertFunc")->currentText(), QStringLiteral("F1: Прямая функция"));
    EXPECT_EQ(textOf("edAlertThreshold"), QStringLiteral("75,00"));
    EXPECT_EQ(textOf("edOutHost"), QStringLiteral("0,000"));
    EXPECT_TRUE(control<TCheckBox>("chbScaleOff")->isChecked()); // flags 2: bit 1
    // A control that the page does not have comes back as a null pointer. The hysteresis entry
    // belongs to the Ulvan-113 page, which is tested below.
    EXPECT_EQ(control<TEdit>("edAlertHyst"), nullptr);
    test::snapshot(form, QStringLiteral("ulvan112-tab2"));
    showTab(3);
    EXPECT_EQ(textOf("edDevCode"), QString::number(TprUlvan112::kTypeCode) + QStringLiteral(" - Ulvan-112"));
    set("DIAGNOSTICS", 0x3547 | 0x8);
    tick();
    // The register holds 0x3547 | 0x8 = 0x354F, yet the text shows 3547: bit 3 is left out of the
    // error code.
    EXPECT_EQ(textOf("edSelfDiag"), QStringLiteral("Код ошибки: 3547"));
    test::snapshot(form, QStringLiteral("ulvan112-tab3"));
    showTab(4);
    EXPECT_EQ(textOf("edADCGain1V"), QStringLiteral("1,001200"));
    EXPECT_EQ(textOf("edDACXV"), QStringLiteral("52428"));
    EXPECT_EQ(labelOf(form, control<QWidget>("edADCOffset")), QStringLiteral("Смещение АЦП:"));
    test::snapshot(form, QStringLiteral("ulvan112-tab4"));
    showTab(0);
    // The wrapped hint gets the height of all its lines.
    auto* hint = control<QLabel>("lbHint");
    EXPECT_TRUE(test::unfitTexts(hint).isEmpty());
    test::snapshot(form, QStringLiteral("ulvan112-tab0"));
}

TEST_F(ConvertersUlvan112Page, AlarmIndicatorsAndTheInputStatus)
{
    showTab(1);
    set("DIAGNOSTICS", (1 << 3) | (1 << 7));
    tick();
    EXPECT_TRUE(light("lcAlertOn")->Checked());
    EXPECT_TRUE(light("lcAlertOnLatch")->Checked());
    EXPECT_FALSE(light("lcOutBreaks")->Checked());
    EXPECT_EQ(textOf("edInputValue"), QStringLiteral("12,0000"));

    set("DIAGNOSTICS", (1 << 6) | (1 << 1));
    // Counted before the tick, because an input reported out of range must not be read at all: the
    // limit text comes from the diagnostics word alone.
    const int reads = readsOf("INPUTVALUE");
    tick();
    EXPECT_FALSE(light("lcAlertOn")->Checked());
    // Bit 6 lights the break lamp and bit 1 puts the upper limit text, in purple, in place of the
    // input value. The alarm lamp goes dark as its bit is no longer set.
    EXPECT_TRUE(light("lcOutBreaks")->Checked());
    EXPECT_EQ(textOf("edInputValue"), rsUpperLimit);
    EXPECT_EQ(control<TEdit>("edInputValue")->palette().color(QPalette::Text), clPurple);
    EXPECT_EQ(readsOf("INPUTVALUE"), reads);
    EXPECT_EQ(textOf("edOutputC"), QStringLiteral("12,0000")); // the output is still shown

    set("DEVICEFUNCTION", 1);
    tick();
    EXPECT_TRUE(light("lcHostInd")->Checked());

    device->faults.silent = true;
    tick();
    // With no answer from the device the lamps turn grey instead of unchecked, so an unknown state
    // cannot be taken for "no alarm".
    for (const char* name : {"lcAlertOn", "lcAlertOnLatch", "lcOutBreaks"})
        EXPECT_EQ(light(name)->State(), TLightCheck::cbGrayed) << name;
    EXPECT_EQ(textOf("edInputValue"), rsNoData);
}

TEST_F(ConvertersUlvan112Page, ThresholdShownFromBothRegisters)
{
    showTab(2);
    set("ALERTTHRESHOLD1", 12);
    set("ALERTTHRESHOLD2", 34);
    tick();
    EXPECT_EQ(textOf("edAlertThreshold"), QStringLiteral("12,34"));
    set("ALERTTHRESHOLD2", 5);
    tick();
    // The second register counts hundredths, so 5 means 0,05 and must be padded to two digits: 12
    // and 5 give 12,05, not 12,5.
    EXPECT_EQ(textOf("edAlertThreshold"), QStringLiteral("12,05"));

    // Either register missing leaves nothing to show; both are read all the same.
    for (const char* key : {"ALERTTHRESHOLD1", "ALERTTHRESHOLD2"}) {
        // The whole register map is copied so that the erased register can be put back. The second
        // round must start with both registers present, and the tick after the restore shows that
        // the value recovers by itself.
        const auto saved = device->holding;
        device->holding.erase(row(key).modbusRegister);
        const int first = readsOf("ALERTTHRESHOLD1");
        const int second = readsOf("ALERTTHRESHOLD2");
        tick();
        EXPECT_EQ(readsOf("ALERTTHRESHOLD1") - first, 1) << key;
        EXPECT_EQ(readsOf("ALERTTHRESHOLD2") - second, 1) << key;
        EXPECT_EQ(textOf("edAlertThreshold"), rsNoData) << key;
        device->holding = saved;
        tick();
        EXPECT_EQ(textOf("edAlertThreshold"), QStringLiteral("12,05")) << key;
    }
}

TEST_F(ConvertersUlvan112Page, ThresholdEntriesSplitTheirDecimalText)
{
    showTab(2);
    // Cut from the text as typed, so no value loses a hundredth to binary
    // rounding; digits beyond the hundredths are dropped.
    // clang-format off
    const struct { const char* text; const char* whole; const char* hundredths; } cases[] = {
        {"0,29", "0", "29"},  {"99,99", "99", "99"}, {"12,34", "12", "34"},
        {"0,01", "0", "1"},   {"12,345", "12", "34"}, {"7", "7", "0"},
        {"0", "0", "0"},      {"50,5", "50", "50"},  {"1,999", "1", "99"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const int before = int(device->received.size());
        enter("edAlertThreshold", QString::fromUtf8(c.text));
        // An accepted entry gives up the focus, while a refused one keeps it. That is how the two
        // outcomes differ for the user.
        EXPECT_FALSE(control<TEdit>("edAlertThreshold")->hasFocus()) << c.text;
        EXPECT_EQ(writesTo("ALERTTHRESHOLD1").last(), QString::fromLatin1(c.whole)) << c.text;
        // With "0,29" the number 0.29 * 100 comes out as 28.999999999999996 in binary and would be
        // cut to 28, while the text gives 29. "1,999" gives 1 and 99, as it is cut and not rounded
        // up to 2,00. The part is written as a plain number, so "0,01" sends "1" and not "01".
        EXPECT_EQ(writesTo("ALERTTHRESHOLD2").last(), QString::fromLatin1(c.hundredths)) << c.text;
        // Exactly two requests per entry: one write for each register and no reading back between
        // them.
        EXPECT_EQ(int(device->received.size()) - before, 2) << c.text;
    }
    // The whole part goes out first, then the hundredths. The order matters for the failed write
    // tested at the end.
    EXPECT_EQ(writtenKeys().mid(0, 2),
              (QStringList{QStringLiteral("ALERTTHRESHOLD1"), QStringLiteral("ALERTTHRESHOLD2")}));

    const int writes = int(writtenKeys().size());
    // The range is tested on the value before it is cut: "99,991" is refused although its first
    // two decimals would fit, and "12,345" above is taken because it lies inside the range.
    for (const char* text : {"100", "99,991", "-0,01", "abc", "nan"})
        expectRefused("edAlertThreshold", QString::fromUtf8(text));
    EXPECT_EQ(writtenKeys().size(), writes);

    // The hundredths go out even when the whole part was not taken.
    focus(combo("cbFilter"));
    device->holding.erase(row("ALERTTHRESHOLD1").modbusRegister);
    // The whole part has no register to go to now, so its write fails. The second write must still
    // follow, and the entry still ends as an accepted one, without the focus.
    enter("edAlertThreshold", QStringLiteral("12,34"));
    EXPECT_EQ(get("ALERTTHRESHOLD2"), 34);
    EXPECT_FALSE(control<TEdit>("edAlertThreshold")->hasFocus());
}

TEST_F(ConvertersUlvan112Page, AlarmFunctionKeepsTheHighBits)
{
    showTab(2);
    set("ALERTFUNC", 0x83);
    tick();
    auto* box = combo("cbAlertFunc");
    // 0x83 is 0x80 plus 3. The low part 3 picks the fourth item, F4, and the high bit has no part
    // in the choice.
    EXPECT_EQ(box->currentText(), QStringLiteral("F4: Обратная функция с защелкой"));
    test::snapshot(form, QStringLiteral("ulvan112-tab2-f4"));
    focus(box);
    QTest::keyClick(box, Qt::Key_Home); // "F1: Прямая функция"
    // Home picks item 0, and the bit read earlier is put back: 0x80 | 0 = 128. Writing a bare 0
    // would clear a bit that the list does not show.
    EXPECT_EQ(writesTo("ALERTFUNC"), QStringList{QStringLiteral("128")});

    // A function number beyond the list shows no item.
    set("ALERTFUNC", 0x85);
    tick();
    EXPECT_EQ(box->currentIndex(), -1);
}

TEST_F(ConvertersUlvan112Page, UserValueFollowsTheOutputType)
{
    showTab(2);
    // The limits of the user value come from the output type shown, so the test stops here if the
    // list shows another one.
    ASSERT_EQ(combo("cbOutType")->currentText(), QStringLiteral("J3: Ток 4 ... 20 мА"));
    for (const char* text : {"21", "3,99", "20,01"})
        expectRefused("edOutHost", QString::fromLatin1(text));
    EXPECT_TRUE(writesTo("IOUTHOST").isEmpty());
    enter("edOutHost", QStringLiteral("4"));
    enter("edOutHost", QStringLiteral("20"));
    // Both ends of 4 ... 20 belong to the range, while 3,99 and 20,01, one hundredth outside, were
    // refused above.
    EXPECT_EQ(writesTo("IOUTHOST"), (QStringList{QStringLiteral("4"), QStringLiteral("20")}));

    set("OUTTYPE", 4);
    tick();
    ASSERT_EQ(combo("cbOutType")->currentText(), QStringLiteral("U2: Напряжение 0 ... 2,5 В"));
    enter("edOutHost", QStringLiteral("2,5"));
    EXPECT_EQ(writesTo("IOUTHOST").last(), QStringLiteral("2,5"));
    // The same entry now follows the new type: 2,5 was below the range of J3 and is the upper end
    // of U2.
    expectRefused("edOutHost", QStringLiteral("2,6"));

    // With no output type shown there is nothing to test against: nothing
    // is written and nothing is signalled.
    set("OUTTYPE", 9);
    tick();
    ASSERT_EQ(combo("cbOutType")->currentIndex(), -1);
    const int beeps = test::beeper().beeps;
    const int writes = int(writtenKeys().size());
    enter("edOutHost", QStringLiteral("3"));
    EXPECT_EQ(writtenKeys().size(), writes);
    EXPECT_EQ(test::beeper().beeps, beeps);
    EXPECT_FALSE(control<TEdit>("edOutHost")->Refused());
    // The entry ends like an accepted one, though nothing was sent. A focus kept here would look
    // like a refusal.
    EXPECT_FALSE(control<TEdit>("edOutHost")->hasFocus());
}

TEST_F(ConvertersUlvan112Page, TheWheelOverAListTheUserNeverChoseWritesNothing)
{
    showTab(2);
    auto* box = combo("cbOutType");
    ASSERT_EQ(box->currentText(), QStringLiteral("J3: Ток 4 ... 20 мА"));
    EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus); // the wheel gives it no focus either
    // The list has no focus at this point, so turning the wheel over it must not change the output
    // type of the instrument by accident.
    wheelOver(box, -1);
    EXPECT_EQ(box->currentText(), QStringLiteral("J3: Ток 4 ... 20 мА"));
    EXPECT_FALSE(box->hasFocus());
    EXPECT_TRUE(writtenKeys().isEmpty());

    // Chosen by Tab, the list takes the wheel as it takes the arrow keys.
    focus(control<QWidget>("chbHost"));
    // A real Tab press from the neighbouring check box, so the test also depends on the tab order
    // of the page: the output type list must come right after chbHost.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(box->hasFocus());
    wheelOver(box, -1);
    // One wheel step down moves from J3 to the next item, and the choice is written at once as 3.
    EXPECT_EQ(writesTo("OUTTYPE"), QStringList{QStringLiteral("3")});
}

TEST_F(ConvertersUlvan112Page, AListClosedWithoutItsOwnCloseIsRefreshedAgain)
{
    showTab(2);
    auto* box = combo("cbFilter");
    QTest::mouseClick(box, Qt::LeftButton);
    // The view of an open combo box lives in a popup window of its own. Hiding that window
    // directly goes past the combo box's own hidePopup call.
    QWidget* list = box->view()->window();
    ASSERT_TRUE(list->isVisible());
    set("FILTER", 3);
    tick();
    EXPECT_NE(box->currentIndex(), 3); // an open list is left to the user

    // Closed by the window system, as when the window loses the focus.
    list->hide();
    // The open state must follow the real popup. If it stayed set after such a close, ticks would
    // go on skipping this list and it would show an old value.
    EXPECT_FALSE(box->DroppedDown());
    tick();
    EXPECT_EQ(box->currentIndex(), 3);
    // Showing the value read from the device is not a choice of the user, so the refresh must not
    // write it back.
    EXPECT_TRUE(writesTo("FILTER").isEmpty());
}

TEST_F(ConvertersUlvan112Page, OutputTypeChangeTakesOneSecond)
{
    showTab(2);
    form->MainTimer->stop(); // only the choices run in the measured intervals
    // The time a choice blocks the page, beside the exchange on the line.
    const auto blocked = [this](const char* name) {
        // Measures one choice on the test clock. The key press returns when the choice has been
        // handled, so the difference covers the write with its pauses, and the lost focus shows
        // that the choice was completed.
        auto* box = combo(name);
        focus(box);
        const qint64 start = test::clock().nowMs();
        QTest::keyClick(box, Qt::Key_Down);
        EXPECT_FALSE(box->hasFocus()) << name;
        return test::clock().nowMs() - start;
    };
    const qint64 outType = blocked("cbOutType"); // J3 → U1
    const qint64 filter = blocked("cbFilter");
    EXPECT_EQ(writesTo("OUTTYPE"), QStringList{QStringLiteral("3")});
    EXPECT_EQ(writesTo("FILTER"), QStringList{QStringLiteral("2")});
    // Write pause plus the further pause; a plain choice has the write pause only.
    EXPECT_EQ(outType - filter, 500);
    EXPECT_GE(outType, 1000);
    // The two pauses make up 1000 ms, which leaves less than 100 ms for the exchange on the line.
    EXPECT_LT(outType, 1100);
}

TEST_F(ConvertersUlvan112Page, CalibrationRaisesDtrAfterwards)
{
    int opened = 0;
    TConverterForm::SetDialog(QStringLiteral("TUlvan112CalibrateForm"), [&](TprModel& node) {
        ++opened;
        node.PortNode()->ComPort()->setDtr(false); // as the dialog leaves it
        return new QDialog;
    });
    // Ends the dialog at once with 0, the value of QDialog::Rejected, so DTR must come back even
    // when the calibration was not accepted.
    test::modal().script = [](QDialog*) { return 0; };
    showTab(1);
    QTest::mouseClick(control<QPushButton>("bbCalibrate"), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(line.dtr());
    // The registered function refers to the local counter opened, so it must be removed before the
    // test returns. A later call would write to a variable that is gone.
    TConverterForm::SetDialog(QStringLiteral("TUlvan112CalibrateForm"), {});
}

class ConvertersUlvan113Page : public ConvertersUlvan112Page {
protected:
    void SetUp() override
    {
        // Calls the set-up of PageTest directly and passes over the one of the Ulvan-112 fixture,
        // which would open the wrong page first.
        PageTest::SetUp();
        open(TprUlvan113::kTypeCode, TprUlvan113::Registers());
    }
};

TEST_F(ConvertersUlvan113Page, AddsTheHysteresisAndDropsTheVoltageDac)
{
    EXPECT_STREQ(form->metaObject()->className(), "TUlvan113Form");
    showTab(2);
    EXPECT_EQ(textOf("edAlertHyst"), QStringLiteral("1,50"));
    EXPECT_EQ(combo("cbSubrange")->currentText(), QStringLiteral("3:  0 ... 1000 мВ"));
    test::snapshot(form, QStringLiteral("ulvan113-tab2"));
    enter("edAlertHyst", QStringLiteral("99,99"));
    // 99.99 has no exact binary form, so both sides are compared as float. Against a double
    // literal the check could fail on a correctly stored value.
    EXPECT_EQ(float(get("ALERTHYST")), 99.99f);
    enter("edAlertHyst", QStringLiteral("0"));
    EXPECT_EQ(get("ALERTHYST"), 0);
    for (const char* text : {"100", "-0,5"})
        expectRefused("edAlertHyst", QString::fromLatin1(text));
    // The two accepted entries are the only writes; the refused ones added none.
    EXPECT_EQ(writesTo("ALERTHYST").size(), 2);
    // The threshold is the Ulvan-112's.
    enter("edAlertThreshold", QStringLiteral("0,29"));
    EXPECT_EQ(writesTo("ALERTTHRESHOLD2"), QStringList{QStringLiteral("29")});

    showTab(3);
    EXPECT_EQ(textOf("edDevCode"), QString::number(TprUlvan113::kTypeCode) + QStringLiteral(" - Ulvan-112"));
    test::snapshot(form, QStringLiteral("ulvan113-tab3"));
    showTab(4);
    EXPECT_EQ(control<TEdit>("edDACXV"), nullptr);
    // Leaving out the control must also leave out its register: this model is not asked for
    // DACXVSAMPLE even with the tab open.
    EXPECT_EQ(readsOf("DACXVSAMPLE"), 0);
    EXPECT_EQ(labelOf(form, control<QWidget>("edADCOffset")), QStringLiteral("Смещение АЦП 100 мВ:"));
    EXPECT_EQ(labelOf(form, control<QWidget>("edADCGain1V")), QStringLiteral("Усиление АЦП 100 мВ:"));
    EXPECT_EQ(labelOf(form, control<QWidget>("edADCGain10V")), QStringLiteral("Усиление АЦП 1000 мВ:"));
    EXPECT_EQ(textOf("edDAC10V"), QStringLiteral("65535"));
    test::snapshot(form, QStringLiteral("ulvan113-tab4"));
    for (int t : {0, 1}) {
        showTab(t);
        test::snapshot(form, QStringLiteral("ulvan113-tab%1").arg(t));
    }
}

// Opens the Ulvan-114 page. It derives from PageTest directly, so expectRefused is not at hand and
// the tests below look at Refused() themselves.
class ConvertersUlvan114Page : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprUlvan114::kTypeCode, TprUlvan114::Registers());
    }
};

TEST_F(ConvertersUlvan114Page, PositionStatusTexts)
{
    showTab(1);
    // Pairs a diagnostics word with the texts and the reads it must cause. Bit 0 outranks bit 5
    // and puts the break text in both fields. Bit 5 gives the limit error, but bit 2 names the
    // lower limit in the local field: 4 + 32 = 36 shows the lower limit there and the limit error
    // in the absolute one. Bits 1 and 2 alone leave the absolute position readable, and bit 6
    // touches neither field.
    const struct {
        int diagnostics;
        QString local;
        QString absolute;
        bool localRead;
        bool absoluteRead;
    } cases[] = {
        {0, QStringLiteral("50,00"), QStringLiteral("49,82"), true, true},
        {(1 << 2) | (1 << 5), rsLowerLimit, rsLimitError, false, false},
        {1 << 5, rsLimitError, rsLimitError, false, false},
        {1 << 1, rsUpperLimit, QStringLiteral("49,82"), false, true},
        {1 << 2, rsLowerLimit, QStringLiteral("49,82"), false, true},
        {(1 << 0) | (1 << 5), rsSensorBreak, rsSensorBreak, false, false},
        {1 << 6, QStringLiteral("50,00"), QStringLiteral("49,82"), true, true},
    };
    for (const auto& c : cases) {
        set("DIAGNOSTICS", c.diagnostics);
        const int local = readsOf("LOCALPOS");
        const int absolute = readsOf("ABSPOS");
        tick();
        EXPECT_EQ(textOf("edLocalPos"), c.local) << c.diagnostics;
        EXPECT_EQ(textOf("edAbsPos"), c.absolute) << c.diagnostics;
        // A field filled from the status must cost no request, and a field showing a number costs
        // exactly one read per tick.
        EXPECT_EQ(readsOf("LOCALPOS") - local, c.localRead ? 1 : 0) << c.diagnostics;
        EXPECT_EQ(readsOf("ABSPOS") - absolute, c.absoluteRead ? 1 : 0) << c.diagnostics;
        // Navy marks a field whose register was read, purple a text that stands in for the
        // reading.
        const QColor localColour = c.localRead ? clNavy : clPurple;
        const QColor absoluteColour = c.absoluteRead ? clNavy : clPurple;
        EXPECT_EQ(control<TEdit>("edLocalPos")->palette().color(QPalette::Text), localColour) << c.diagnostics;
        EXPECT_EQ(control<TEdit>("edAbsPos")->palette().color(QPalette::Text), absoluteColour) << c.diagnostics;
        EXPECT_EQ(control<TLightCheck>("lcOutBreaks")->Checked(), ((c.diagnostics >> 6) & 1) != 0);
        if (c.diagnostics == ((1 << 2) | (1 << 5)))
            test::snapshot(form, QStringLiteral("ulvan114-tab1-limits"));
    }
    // A failed read shows "Н/Д" in navy.
    set("DIAGNOSTICS", 0);
    // The diagnostics word is 0, so the read is tried and fails. The colour depends on the status
    // and not on the success of the read, which keeps this case apart from the purple limit texts.
    device->holding.erase(row("LOCALPOS").modbusRegister);
    tick();
    EXPECT_EQ(textOf("edLocalPos"), rsNoData);
    EXPECT_EQ(control<TEdit>("edLocalPos")->palette().color(QPalette::Text), clNavy);
}

TEST_F(ConvertersUlvan114Page, PositionCompensation)
{
    showTab(2);
    set("SHIFTOFPOS", 3.6);
    tick();
    // The shift is shown rounded to the nearest whole number: 3.6 gives 4, and -2.4 below gives
    // -2.
    EXPECT_EQ(textOf("edShiftPos"), QStringLiteral("4"));
    set("SHIFTOFPOS", -2.4);
    tick();
    EXPECT_EQ(textOf("edShiftPos"), QStringLiteral("-2"));

    enter("edShiftPos", QStringLiteral("-9"));
    enter("edShiftPos", QStringLiteral("10"));
    enter("edShiftPos", QStringLiteral("2,5"));
    // Rounding is for the display only: "2,5" goes out with its fraction. Both ends of the range,
    // -9 and 10, are accepted.
    EXPECT_EQ(writesTo("SHIFTOFPOS"), (QStringList{QStringLiteral("-9"), QStringLiteral("10"), QStringLiteral("2,5")}));
    // The range is not symmetric, so "-10" is refused although "10" was taken just above.
    for (const char* text : {"-9,5", "10,5", "-10", "x"}) {
        enter("edShiftPos", QString::fromLatin1(text));
        EXPECT_TRUE(control<TEdit>("edShiftPos")->Refused()) << text;
    }
    EXPECT_EQ(writesTo("SHIFTOFPOS").size(), 3);
}

TEST_F(ConvertersUlvan114Page, LimitCommandsOnTwoLineButtons)
{
    showTab(2);
    auto* low = control<QPushButton>("bbLowBorder");
    auto* high = control<QPushButton>("bbHighBorder");
    EXPECT_EQ(low->text(), QStringLiteral("Нижняя граница\nпреобразования"));
    EXPECT_EQ(high->text(), QStringLiteral("Верхняя граница\nпреобразования"));
    for (QPushButton* b : {low, high}) {
        EXPECT_GE(b->height(), 2 * b->fontMetrics().height()) << qPrintable(b->objectName());
        EXPECT_TRUE(test::unfitTexts(b).isEmpty()) << qPrintable(b->objectName());
    }
    test::snapshot(form, QStringLiteral("ulvan114-tab2"));
    test::snapshot(low->parentWidget(), QStringLiteral("ulvan114-limit-buttons"));

    // The instrument takes its current position as the limit.
    set("CURRENTPOSSAMPLE", 1500);
    // The position sample is set before each click, as the instrument stores what it has at the
    // moment of the command. The page sends just the command, 27 for the lower limit and 28 for
    // the upper.
    QTest::mouseClick(low, Qt::LeftButton);
    set("CURRENTPOSSAMPLE", 3500);
    QTest::mouseClick(high, Qt::LeftButton);
    EXPECT_EQ(sim::acceptedCommands(*device), (QList<int>{27, 28}));
    EXPECT_FALSE(high->hasFocus());
    showTab(4);
    EXPECT_EQ(textOf("edLowBorder"), QStringLiteral("1500"));
    EXPECT_EQ(textOf("edHighBorder"), QStringLiteral("3500"));
}

TEST_F(ConvertersUlvan114Page, EveryTabShowsTheInstrument)
{
    EXPECT_STREQ(form->metaObject()->className(), "TUlvan114Form");
    showTab(1);
    EXPECT_EQ(textOf("edOutputC"), QStringLiteral("12,000"));
    EXPECT_EQ(control<TComboBox>("cbOutTypeInd")->currentText(), QStringLiteral("4-20 mA"));
    test::snapshot(form, QStringLiteral("ulvan114-tab1"));
    showTab(2);
    EXPECT_EQ(control<TComboBox>("cbSensor")->currentText(), QStringLiteral("Линейная шкала (тип А)"));
    EXPECT_FALSE(control<TComboBox>("cbSensor")->isEnabled());
    EXPECT_EQ(control<TComboBox>("cbFilter")->currentText(), QStringLiteral("0 - Фильтр отключен"));
    EXPECT_FALSE(control<TComboBox>("cbFilter")->isEnabled());
    EXPECT_TRUE(control<TCheckBox>("chbScaleOff")->isChecked()); // flags 0x200: bit 9
    // The output type is bits 10-11 of the flags, the rest kept.
    choose(control<TComboBox>("cbOutType"), QStringLiteral("0-5 mA"));
    // The flags start as 0x200 and "0-5 mA" has code 2: 0x200 | (2 << 10) = 0x200 | 0x800 = 0xA00.
    // Bit 9, the scale switch checked above, survives the write.
    EXPECT_EQ(writesTo("DEVICEFUNCTION").last(), QString::number(0xA00));
    showTab(3);
    EXPECT_EQ(textOf("edDevCode"), QString::number(TprUlvan114::kTypeCode) + QStringLiteral(" - Ulvan-114(X)"));
    set("DIAGNOSTICS", 0x20);
    tick();
    // The code is shown in hexadecimal, padded to four digits, so 0x20 reads 0020.
    EXPECT_EQ(textOf("edSelfDiag"), QStringLiteral("Код ошибки: 0020"));
    test::snapshot(form, QStringLiteral("ulvan114-tab3"));
    showTab(4);
    EXPECT_EQ(textOf("edMaxPosSample"), QStringLiteral("3968"));
    EXPECT_EQ(textOf("edCurPosSample"), QStringLiteral("2040"));
    EXPECT_EQ(control<TComboBox>("cbDAC")->currentText(), QStringLiteral("16 разрядов"));
    test::snapshot(form, QStringLiteral("ulvan114-tab4"));
    showTab(0);
    test::snapshot(form, QStringLiteral("ulvan114-tab0"));
}

// The parts of a two-register value, beyond what the threshold's range lets through.
TEST(ConvertersValueParts, JoinAndSplitExactly)
{
    const auto join = page::JoinParts(2);
    EXPECT_EQ(join({QStringLiteral("12"), QStringLiteral("5")}), QStringLiteral("12,05"));
    // A second part above 99 carries over: 0 * 100 + 150 = 150 hundredths, which is 1,50.
    EXPECT_EQ(join({QStringLiteral("0"), QStringLiteral("150")}), QStringLiteral("1,50"));
    EXPECT_THROW(join({QStringLiteral("12"), QStringLiteral("x")}), EConvertError);
    // The whole part is the largest 64-bit signed number, so scaling it by 100 cannot fit. The
    // join must throw instead of wrapping round to a false value.
    EXPECT_THROW(join({QStringLiteral("9223372036854775807"), QStringLiteral("0")}), EConvertError);

    // The sign goes to both parts, so that they add up again: -1 * 100 - 50 = -150 hundredths. A
    // single decimal counts as tens of hundredths, hence 50.
    EXPECT_EQ(page::SplitParts(QStringLiteral("-1,5"), 2), std::make_pair(QStringLiteral("-1"), QStringLiteral("-50")));
    EXPECT_EQ(page::SplitParts(QStringLiteral("2,5e1"), 2), std::make_pair(QStringLiteral("25"), QStringLiteral("0")));
    // Exponents are worked out before the cut: 2,5e1 is 25 with no hundredths, and 1e-9 lies below
    // one hundredth and becomes zero without an error.
    EXPECT_EQ(page::SplitParts(QStringLiteral("1e-9"), 2), std::make_pair(QStringLiteral("0"), QStringLiteral("0")));
    EXPECT_THROW(page::SplitParts(QStringLiteral("1e300"), 2), EConvertError);
    EXPECT_THROW(page::SplitParts(QStringLiteral("1,2.3"), 2), EConvertError);
}

// Every converter page is a declaration over the frame: the frame's engine
// runs its one timer and its cycle, and the page adds neither. With the
// engine's timer held, nothing of the page reaches the line, however long
// the page is left alone.
struct PageShape {
    int code;
    // A pointer to the function and not its result, so the register table is fetched when the test
    // opens the page and not while the test list is being built.
    std::span<const RegDef> (*registers)();
    const char* className;
};

// Joins the page fixture with a parameter, so that one test body runs for every model in the list
// at the end.
class ConvertersPageShape : public PageTest, public testing::WithParamInterface<PageShape> {};

TEST_P(ConvertersPageShape, DeclaresOverTheFrameAndRunsNoCycleOfItsOwn)
{
    open(GetParam().code, GetParam().registers());
    EXPECT_STREQ(form->metaObject()->className(), GetParam().className);
    EXPECT_TRUE(form->inherits("TConverterForm"));
    // findChildren searches the whole tree below the form, so a timer owned by a tab or a control
    // would show up here too.
    EXPECT_EQ(form->findChildren<QTimer*>(), QList<QTimer*>{form->MainTimer});
    EXPECT_EQ(form->pcMain->count(), 5);
    EXPECT_EQ(form->MainTimer->interval(), 100);
    const auto leftAlone = [this] {
        const int mark = int(bus.traffic.size());
        // qWait keeps the event loop running, so a timer left active would fire. 250 ms is two and
        // a half times the 100 ms interval, enough for a forgotten cycle to put a request on the
        // line.
        QTest::qWait(250);
        return requestsSince(mark);
    };
    EXPECT_EQ(leftAlone(), 0);
    for (int t = 1; t < 5; ++t)
        showTab(t);
    // Asked again after tabs 1 to 4 have been shown, as opening a tab could start a cycle that the
    // fresh page did not have.
    EXPECT_EQ(leftAlone(), 0);
}

// A new converter page joins the check with one more row. GoogleTest numbers the cases from 0 in
// this order, so a failure ending in /4 is the Ulvan-114.
INSTANTIATE_TEST_SUITE_P(Models, ConvertersPageShape,
                         testing::Values(PageShape{TprUlvan110::kTypeCode, &TprUlvan110::Registers, "TUlvan110Form"},
                                         PageShape{TprUlvan111::kTypeCode, &TprUlvan111::Registers, "TUlvan111Form"},
                                         PageShape{TprUlvan112::kTypeCode, &TprUlvan112::Registers, "TUlvan112Form"},
                                         PageShape{TprUlvan113::kTypeCode, &TprUlvan113::Registers, "TUlvan113Form"},
                                         PageShape{TprUlvan114::kTypeCode, &TprUlvan114::Registers, "TUlvan114Form"},
                                         PageShape{TprUlvan120::kTypeCode, &TprUlvan120::Registers, "TUlvan120Form"},
                                         PageShape{TprUlvan121::kTypeCode, &TprUlvan121::Registers, "TUlvan121Form"}));
