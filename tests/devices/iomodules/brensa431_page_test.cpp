// The pages of the Brensa-431 and the Brensa-432, the Brensa-430's page
// built for eight inputs (the 432 without outputs), against the simulated
// modules: their tabs and reads, the inputs' grouping, the indicators they
// show, the output functions and the test tab's masks, and their
// configuration files.

#include "MainsVariantPage.h"

class IoModulesBrensa431Page : public MainsVariantPage {
protected:
    // The values are tab indexes in page order, passed to showTab, readsOnTab and tabText, so a
    // tab added or moved must be added or moved here too.
    enum { kInterface, kInOut, kIndication, kParams, kOutParams, kCommon, kTest };
    void SetUp() override
    {
        // The call names PageTest directly, so a SetUp in MainsVariantPage would be passed over.
        // This fixture opens its own model with its own register table instead.
        PageTest::SetUp();
        open(TprBrensa431::kTypeCode, TprBrensa431::Registers());
    }
};

TEST_F(IoModulesBrensa431Page, TheBrensa430PageForEightInputsReadsItsOwnRegisters)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("Brensa431Form"));
    EXPECT_EQ(form->CaptionLabel(), form->Node().Caption() + QStringLiteral(" /адрес: 1"));
    ASSERT_EQ(form->pcMain->count(), 7);
    EXPECT_EQ(form->pcMain->tabText(kOutParams), QStringLiteral("Параметры выходов"));
    EXPECT_TRUE(form->pcMain->isTabVisible(kTest));
    EXPECT_EQ(readsOnTab(kInOut),
              (QStringList{"DIGINPUT?", "FDIGINPUT?", "LHDIGINPUT?", "LLDIGINPUT?", "DIGOUTPUT?", "SAVOUTPUT?"}));
    EXPECT_EQ(readsOnTab(kParams).size(), 20);
    EXPECT_EQ(readsOnTab(kOutParams).size(), 27);
    QStringList test = {"SLFDGNS?", "DIGINPUT?", "DIGOUTPUT?"};
    // The lists are compared in order, so the page must ask for FREQ1 to FREQ8 by ascending input,
    // after the two state words and before the case temperature.
    for (int k = 1; k <= 8; ++k)
        test << QStringLiteral("FREQ%1?").arg(k);
    test << QStringLiteral("CASETEMP?");
    EXPECT_EQ(readsOnTab(kTest), test);
    // A ninth input must have no controls at all; a hidden one would still be found by its name
    // and fail here.
    EXPECT_EQ(control<QCheckBox>("chbMask9_1"), nullptr);
    EXPECT_EQ(control<QComboBox>("cbInpFunc9"), nullptr);
    showTab(kCommon);
    EXPECT_EQ(textOf("edDaysOnline"), QStringLiteral("103"));
}

TEST_F(IoModulesBrensa431Page, InputsAreNumberedAndLightTheirBitsOnBothTabs)
{
    for (const int tab : {kInOut, kTest}) {
        SCOPED_TRACE(tab);
        // The same input has a lamp on each tab under its own stem, lcIn1 on one and lcI1 on the
        // other. One loop can therefore run the same values past both.
        const char* stem = tab == kInOut ? "lcIn" : "lcI";
        showTab(tab);
        set("DIGINPUT", 0x0005);
        // The new value is in the device already, but the page shows it only after the tick.
        // 0x0005 has bits 0 and 2 set, so lamps 1 and 3 light; 0x0080 is bit 7, lamp 8.
        tick();
        EXPECT_EQ(lit(stem), QStringLiteral("%1 %2").arg(QLatin1String(stem) + "1", QLatin1String(stem) + "3"));
        set("DIGINPUT", 0x0080);
        tick();
        EXPECT_EQ(lit(stem), QLatin1String(stem) + "8");
    }
    // Empties the record of received requests, so that the check below sees just the write the
    // click causes. Button 8 sends 1 << 7 = 128.
    device->received.clear();
    showTab(kInOut);
    control<QPushButton>("bbLatchReset8")->click();
    EXPECT_EQ(writesTo("RSTLATCH"), QStringList{QStringLiteral("128")});
}

TEST_F(IoModulesBrensa431Page, TheSecondGroupShowsIndicatorsThirteenToSixteenOnItsHighBits)
{
    showTab(kIndication);
    set("GR2IND", 15);
    tick();
    // GR2IND holds 15, bits 0 to 3, while these four boxes carry the bit numbers 4 to 7 in their
    // Tag (box 9 has 9 - 5 = 4). None of them may appear checked.
    for (int n = 9; n <= 12; ++n) {
        auto* box = control<QCheckBox>(QStringLiteral("chbInd%1").arg(n).toLatin1().constData());
        ASSERT_NE(box, nullptr) << n;
        EXPECT_FALSE(box->isChecked()) << n;
        EXPECT_EQ(box->property("Tag").toInt(), n - 5);
    }
    EXPECT_EQ(control<QCheckBox>("chbInd13"), nullptr);
    device->received.clear();
    input::click(control<QCheckBox>("chbInd9"));
    // The click adds bit 4 to the value read: 15 | 16 = 31. The low four bits have no box on this
    // page and must survive the write.
    EXPECT_EQ(writesTo("GR2IND"), QStringList{QStringLiteral("31")});
}

TEST_F(IoModulesBrensa431Page, MasksFiltersAndOutputFunctionsFollowTheEightInputs)
{
    showTab(kParams);
    set("INPUTMASK8", 0);
    tick();
    device->received.clear();
    input::click(control<QCheckBox>("chbMask8_8"));
    EXPECT_EQ(writesTo("INPUTMASK8"), QStringList{QStringLiteral("128")});
    auto* filter = control<QComboBox>("cbFilterAC4");
    // The caption is found either as the combo box's buddy or by its text. The fourth filter
    // serves inputs 7 and 8, as each filter covers a pair.
    const QLabel* caption = nullptr;
    for (const QLabel* l : form->findChildren<QLabel*>())
        if (l->buddy() == filter || l->text() == QStringLiteral("Фильтр входов 7-8"))
            caption = l;
    ASSERT_NE(caption, nullptr);
    choose(filter, QStringLiteral("40 мс (2 периода)"));
    // back() needs a non-empty list. Only the last write counts, so choosing an entry may pass
    // through others on the way.
    ASSERT_FALSE(writesTo("FILTERAC4").isEmpty());
    EXPECT_EQ(writesTo("FILTERAC4").back(), QStringLiteral("1"));

    showTab(kOutParams);
    auto* function = control<QComboBox>("cbOutDigFunc3");
    // The list has positions 0 to 6, yet the entry for FDI6 writes 7 below: the register value
    // isn't the position in the list, and the page has to translate between them.
    EXPECT_EQ(function->count(), 7);
    EXPECT_EQ(function->itemText(5), QStringLiteral("Трансл. FDI5"));
    device->received.clear();
    choose(function, QStringLiteral("Трансл. FDI6"));
    ASSERT_FALSE(writesTo("OUTDIGFUNC3").isEmpty());
    EXPECT_EQ(writesTo("OUTDIGFUNC3").back(), QStringLiteral("7"));
    set("OUTDIGFUNC3", 8);
    // No entry stands for 8, so the box must show no selection rather than a wrong function.
    tick();
    EXPECT_EQ(function->currentIndex(), -1);
}

TEST_F(IoModulesBrensa431Page, TheTestTabsMasksAreThoseOfEightInputs)
{
    showTab(kTest);
    // A lamp lights on an exact match of the whole word. 0x0055 is inputs 1, 3, 5 and 7, and
    // 0x00AA is inputs 2, 4, 6 and 8. 0x0555 and 0x0155 hold the same odd bits plus some above the
    // eighth, and must leave both lamps dark.
    const struct {
        quint16 inputs;
        bool odds;
        bool evens;
    } cases[] = {{0x0055, true, false}, {0x00AA, false, true}, {0x0555, false, false}, {0x0155, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inputs);
        set("DIGINPUT", c.inputs);
        tick();
        EXPECT_EQ(lamp("lcOdds"), c.odds ? TLightCheck::cbChecked : TLightCheck::cbUnchecked);
        EXPECT_EQ(lamp("lcEvens"), c.evens ? TLightCheck::cbChecked : TLightCheck::cbUnchecked);
    }
    // The last case, 0x0155, is still in the register: its low byte lights the four odd lamps, and
    // bit 8 has no lamp to light.
    EXPECT_EQ(lit("lcI"), QStringLiteral("lcI1 lcI3 lcI5 lcI7"));
    device->received.clear();
    // The button's action must last at least 700 by timed's measure. The masks sent are eight bits
    // wide: 170 is 0xAA, the even inputs, and 255 is 0xFF, all of them.
    EXPECT_GE(timed("btSetEven"), 700);
    timed("btSetAll");
    EXPECT_EQ(writesTo("SETTEMPCOMMAND"), (QStringList{QStringLiteral("170"), QStringLiteral("255")}));
    // The reference is tested by its button here too.
    control<TEdit>("edTemp")->setText(QStringLiteral("51"));
    // Nothing may be written for 51, neither the reference nor the command, and the field must
    // mark itself as refused.
    device->received.clear();
    timed("btSetTemp");
    EXPECT_TRUE(writtenKeys().isEmpty());
    EXPECT_TRUE(control<TEdit>("edTemp")->Refused());
}

TEST_F(IoModulesBrensa431Page, TheConfigurationFileHoldsTheIdentityAndFiftyEightParameters)
{
    // The 58 is the length of the model's ParamNames, which the protocol test checks as well.
    // KELVOID, the identity, isn't counted in it.
    savesGolden("Brensa431.xml", 58);
    refuses("Brensa430.xml");
}

TEST_F(IoModulesBrensa431Page, EveryTabFitsAndIsLookedAt) { looksAtEveryTab("Brensa431"); }

class IoModulesBrensa432Page : public MainsVariantPage {
protected:
    // Without the outputs' tab everything after kParams moves down by one, so kTest is 5 here and
    // 6 in the Brensa-431's fixture.
    enum { kInterface, kInputs, kIndication, kParams, kCommon, kTest };
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprBrensa432::kTypeCode, TprBrensa432::Registers());
    }
};

TEST_F(IoModulesBrensa432Page, SixTabsWithoutOutputsAndTheirReads)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("Brensa432Form"));
    const QStringList tabs = {QStringLiteral("Интерфейс связи"),  QStringLiteral("Входы"), QStringLiteral("Индикация"),
                              QStringLiteral("Параметры входов"), QStringLiteral("Общие"), QStringLiteral("Тест")};
    // Stops the test on a wrong count, since the loop below pairs each tab with a title by index.
    ASSERT_EQ(form->pcMain->count(), int(tabs.size()));
    for (int i = 0; i < int(tabs.size()); ++i)
        EXPECT_EQ(form->pcMain->tabText(i), tabs[i]);
    EXPECT_TRUE(form->pcMain->isTabVisible(kTest));
    EXPECT_EQ(readsOnTab(kInputs), (QStringList{"DIGINPUT?", "FDIGINPUT?", "LHDIGINPUT?", "LLDIGINPUT?"}));
    EXPECT_EQ(readsOnTab(kIndication), (QStringList{"ICON1?", "ICON2?", "GR1IND?", "GR1INDFL?", "GR1INDPH?"}));
    EXPECT_EQ(readsOnTab(kParams).size(), 20);
    // Unlike the Brensa-431's list, this one has no DIGOUTPUT: the module has no such register.
    QStringList test = {"SLFDGNS?", "DIGINPUT?"};
    for (int k = 1; k <= 8; ++k)
        test << QStringLiteral("FREQ%1?").arg(k);
    test << QStringLiteral("CASETEMP?");
    EXPECT_EQ(readsOnTab(kTest), test);
    // findChild searches the whole form, so this shows that the output controls and the second
    // indicator group were never built, not merely hidden.
    for (const char* none : {"chbOut1", "lcSaved1", "lcO1", "btLightOdd", "btUnLight", "chbInd9", "cbOutDigFunc1"})
        EXPECT_EQ(form->findChild<QWidget*>(QString::fromLatin1(none)), nullptr) << none;
    // The sum is zero only if each count is zero: none of the tabs visited so far polled the
    // second group.
    EXPECT_EQ(readsOf("GR2IND") + readsOf("GR2INDFL") + readsOf("GR2INDPH"), 0);
}

TEST_F(IoModulesBrensa432Page, ResetsMasksAndFiltersWorkOnEightInputs)
{
    showTab(kInputs);
    device->received.clear();
    control<QPushButton>("bbLatchReset8")->click();
    control<QPushButton>("bbLatchReset3")->click();
    // Each button sends its own bit alone, in the order of the clicks: 1 << 7 = 128, then 1 << 2 =
    // 4.
    EXPECT_EQ(writesTo("RSTLATCH"), (QStringList{QStringLiteral("128"), QStringLiteral("4")}));
    showTab(kParams);
    set("INPUTMASK3", 0x0003);
    tick();
    auto* box = control<QCheckBox>("chbMask3_6");
    // The Tag is the bit number, one less than the input's number. With 0x0003 already in the mask
    // the click must write 3 | 1 << 5 = 35, keeping the two inputs set before.
    EXPECT_EQ(box->property("Tag").toInt(), 5);
    device->received.clear();
    input::click(box);
    EXPECT_EQ(writesTo("INPUTMASK3"), QStringList{QStringLiteral("35")});
    auto* filter = control<QComboBox>("cbFilterAC4");
    choose(filter, QStringLiteral("80 мс (4 периода)"));
    ASSERT_FALSE(writesTo("FILTERAC4").isEmpty());
    EXPECT_EQ(writesTo("FILTERAC4").back(), QStringLiteral("2"));
    set("FILTERAC4", 9);
    // A filter value of 9 is shown as the 160 ms entry, whereas an output function without an
    // entry leaves its box empty.
    tick();
    EXPECT_EQ(filter->currentText(), QStringLiteral("160 мс (8 периодов)"));
}

TEST_F(IoModulesBrensa432Page, TheTestTabLightsTheOddHalfAndSendsTheLevelMasks)
{
    showTab(kTest);
    set("DIGINPUT", 0x0055);
    set("FREQ3", 49.96);
    tick();
    EXPECT_EQ(lit("lcI"), QStringLiteral("lcI1 lcI3 lcI5 lcI7"));
    EXPECT_EQ(lamp("lcOdds"), TLightCheck::cbChecked);
    // 49.96 is rounded to one decimal and shown with a decimal comma.
    EXPECT_EQ(textOf("edTahoInd3"), QStringLiteral("50,0"));
    set("DIGINPUT", 0x0155);
    erase("FREQ3");
    tick();
    // Bit 8 is now set as well, so the word no longer equals the odd mask. The erased FREQ3 shows
    // as not available instead of keeping its old number.
    EXPECT_EQ(lamp("lcOdds"), TLightCheck::cbUnchecked);
    EXPECT_EQ(textOf("edTahoInd3"), QStringLiteral("Н/Д"));
    device->received.clear();
    timed("btSetOdd");
    EXPECT_GE(timed("btSetAll"), 700);
    EXPECT_EQ(writesTo("SETTEMPCOMMAND"), (QStringList{QStringLiteral("85"), QStringLiteral("255")}));
}

TEST_F(IoModulesBrensa432Page, TheFileCarriesTheSecondIndicatorGroupNoControlShows)
{
    set("GR2IND", 0x0A);
    set("GR2INDPH", 0x30);
    savesGolden("Brensa432.xml", 31);
    // No control shows these keys, so only the file carries them. Each must be written exactly
    // once, GR2IND with the 0x0A set above, which is 10.
    for (const char* key : {"GR2IND", "GR2INDFL", "GR2INDPH"})
        EXPECT_EQ(writesTo(key).size(), 1) << key;
    EXPECT_EQ(writesTo("GR2IND"), QStringList{QStringLiteral("10")});
    refuses("Brensa431.xml");
}

class IoModulesBrensa432Unprotected : public MainsVariantPage {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The last argument opens the page without protected mode, the one difference from the
        // fixture above.
        open(TprBrensa432::kTypeCode, TprBrensa432::Registers(), false);
    }
};

TEST_F(IoModulesBrensa432Unprotected, FiveTabsWithoutProtectedMode)
{
    // count() includes hidden tabs, so the visible ones are counted one by one. The tab that must
    // be missing is number 5, the test tab.
    int shown = 0;
    for (int t = 0; t < form->pcMain->count(); ++t)
        shown += form->pcMain->isTabVisible(t) ? 1 : 0;
    EXPECT_EQ(shown, 5);
    EXPECT_FALSE(form->pcMain->isTabVisible(5));
}

TEST_F(IoModulesBrensa432Page, EveryTabFitsAndIsLookedAt) { looksAtEveryTab("Brensa432"); }

// The keyboard alone on the module without outputs: Tab walks from the
// reference to the level commands and the indicator test; the reference is
// tested by its button here too.
TEST_F(IoModulesBrensa432Page, TheTestTabsCommandsAreReachedByTheKeyboardAndTheReferenceIsTested)
{
    showTab(kTest);
    auto* edit = control<TEdit>("edTemp");
    focus(edit);
    QStringList walked;
    for (int i = 0; i < 5; ++i) {
        // The key goes to whichever widget has the focus at that moment, so the walk follows the
        // real tab order. Events are processed before the next name is read.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked, (QStringList{"btSetTemp", "btSetOdd", "btSetEven", "btSetAll", "sbTestInd"}));
    device->received.clear();
    // The fifth Tab left the focus on sbTestInd, so Space presses that button without the mouse.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(writesTo("ICON2"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(writesTo("ICON1"), QStringList{QStringLiteral("2")});
    // One value above the range, one below it and one that is no number: each must be refused
    // before anything reaches the device.
    for (const char* typed : {"51", "-1", "abc"}) {
        SCOPED_TRACE(typed);
        edit->setText(QString::fromUtf8(typed));
        device->received.clear();
        control<QPushButton>("btSetTemp")->click();
        EXPECT_TRUE(writtenKeys().isEmpty());
        EXPECT_TRUE(edit->Refused());
    }
    edit->setText(QStringLiteral("30"));
    device->received.clear();
    control<QPushButton>("btSetTemp")->click();
    // An accepted reference takes two writes, the value first and then the command that acts on
    // it.
    EXPECT_EQ(writtenKeys(), (QStringList{QStringLiteral("SETTEMP"), QStringLiteral("SETTEMPCOMMAND")}));
}
