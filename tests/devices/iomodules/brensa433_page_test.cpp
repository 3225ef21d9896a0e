// The pages of the Brensa-433 and the Brensa-434, the Brensa-430's page
// built for relay outputs only (eight, or sixteen whose settings take two
// tabs), against the simulated modules: their tabs and reads, the output
// states and settings by the output's number, the test tab's patterns, and
// their configuration files.

#include "MainsVariantPage.h"

#include "core/page/Units.h"

using page::keys;

// Drives the module pages through their widgets and compares the requests that reach the simulated
// device, written as texts such as DIGOUTPUT? for a read. Each fixture opens one module type with
// its own register map; the two Unprotected ones pass false to open and expect one visible tab
// fewer. A typical test shows a tab, sets register values, calls tick so that the page takes them
// up, clears device->received and then acts, so that the writes compared are those of the action
// alone.
class IoModulesBrensa433Page : public MainsVariantPage {
protected:
    // Tab indexes, which must follow the order of the page's tabs. The sixteen-output fixture has
    // its own enum, because the extra settings tab moves kCommon and kTest up by one there, kTest
    // from 5 to 6.
    enum { kInterface, kOutputs, kIndication, kOutParams, kCommon, kTest };
    void SetUp() override
    {
        // This override replaces the inherited SetUp, so the base one has to be called by hand,
        // and before open.
        PageTest::SetUp();
        open(TprBrensa433::kTypeCode, TprBrensa433::Registers());
    }
    // An entry typed and taken: what it wrote, or nothing when refused.
    QStringList entered(const char* edit, const char* typed)
    {
        // The mark is taken before typing, so that the list returned leaves out requests made
        // earlier.
        const int mark = requestsSince(0);
        enter(edit, QString::fromUtf8(typed));
        // Collected before escape, so that nothing the restoring of the edit might cause is
        // counted as the entry's.
        const QStringList sent = requests(mark);
        escape(edit);
        return sent;
    }
};

TEST_F(IoModulesBrensa433Page, SixTabsWithoutInputsAndTheirReads)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("Brensa433Form"));
    const QStringList tabs = {QStringLiteral("Интерфейс связи"), QStringLiteral("Выходы"),
                              QStringLiteral("Индикация"),       QStringLiteral("Параметры выходов"),
                              QStringLiteral("Общие"),           QStringLiteral("Тест")};
    ASSERT_EQ(form->pcMain->count(), int(tabs.size()));
    for (int i = 0; i < int(tabs.size()); ++i)
        EXPECT_EQ(form->pcMain->tabText(i), tabs[i]);
    EXPECT_EQ(readsOnTab(kOutputs), (QStringList{"DIGOUTPUT?", "SAVOUTPUT?"}));
    EXPECT_EQ(readsOnTab(kIndication), (QStringList{"ICON1?", "ICON2?", "GR1IND?", "GR1INDFL?", "GR1INDPH?"}));
    // Eight keys for each of four settings and three shared registers make 35 reads. The lists are
    // compared whole, so the order of the reads counts too.
    QStringList params = keys("OUTDIGFUNC", 8) + keys("SETPOWER", 8) + keys("P1", 8) + keys("P0", 8);
    params << "PUPDIGOUTPUT"
           << "SAFEDIGOUTPUT"
           << "OUTCONTROL";
    for (QString& p : params)
        p += QLatin1Char('?');
    EXPECT_EQ(readsOnTab(kOutParams), params);
    EXPECT_EQ(readsOnTab(kTest), (QStringList{"SLFDGNS?", "DIGOUTPUT?", "CASETEMP?"}));
    // Names end in the output's number: edP09 is setting P0 of output 9, which an eight-output
    // page must not have. The other names stand for inputs and for further controls that must be
    // absent here.
    for (const char* none :
         {"lcIn1", "lcI1", "edTahoInd1", "btSetOdd", "edPMax1", "chbInd9", "cbOutDigFunc9", "edP09", "lcO9", "chbOut9"})
        EXPECT_EQ(form->findChild<QWidget*>(QString::fromLatin1(none)), nullptr) << none;
    const auto* function = control<QComboBox>("cbOutDigFunc8");
    ASSERT_EQ(function->count(), 5);
    EXPECT_EQ(function->itemText(4), QStringLiteral("Импульс ШИМ"));
}

TEST_F(IoModulesBrensa433Page, OutputBitsAndEntriesWriteTheRegistersOfTheirOutput)
{
    showTab(kOutputs);
    set("DIGOUTPUT", 0);
    tick();
    device->received.clear();
    input::click(control<QCheckBox>("chbOut8"));
    // Output n is bit n-1 of the register, so output 8 switched on from 0 writes 1 << 7 = 128.
    EXPECT_EQ(writesTo("DIGOUTPUT"), QStringList{QStringLiteral("128")});

    showTab(kOutParams);
    set("PUPDIGOUTPUT", 1);
    set("OUTDIGFUNC4", 6);
    set("SETPOWER8", 12.5);
    set("OUTCONTROL", 1);
    tick();
    // Value 6 has no item in the list, so the box must show no selection rather than a wrong
    // function.
    EXPECT_EQ(control<QComboBox>("cbOutDigFunc4")->currentIndex(), -1);
    EXPECT_EQ(textOf("edHostPower8"), QStringLiteral("12,50"));
    device->received.clear();
    input::click(control<QCheckBox>("chbPUP5"));
    // The click has to keep the other outputs' bits: 1 for output 1 was already set, output 5 adds
    // 16, and 17 is written.
    EXPECT_EQ(writesTo("PUPDIGOUTPUT"), QStringList{QStringLiteral("17")});
    choose(control<QComboBox>("cbOutDigFunc4"), QStringLiteral("Импульс ШИМ"));
    // back() on an empty list is undefined, so the write is asserted first.
    ASSERT_FALSE(writesTo("OUTDIGFUNC4").isEmpty());
    // The item at index 4 writes 5: the index in the list is not the register's value.
    EXPECT_EQ(writesTo("OUTDIGFUNC4").back(), QStringLiteral("5"));
    choose(control<QComboBox>("cbOnWD"), QStringLiteral("Выходы SAFE"));
    ASSERT_FALSE(writesTo("OUTCONTROL").isEmpty());
    EXPECT_EQ(writesTo("OUTCONTROL").back(), QStringLiteral("3"));
    // The key is P0 or P1 followed by the output's number, so P05 and P15 are two settings of the
    // same output 5. Their registers, checked below, lie 16 apart.
    EXPECT_EQ(entered("edP05", "150"), QStringList{QStringLiteral("P05=150")});
    EXPECT_EQ(entered("edP15", "150"), QStringList{QStringLiteral("P15=150")});
    EXPECT_EQ(row("P05").modbusRegister, 275);
    EXPECT_EQ(row("P15").modbusRegister, 291);
    // The upper limit itself is accepted, while 100,5 is refused and sends nothing, which entered
    // returns as an empty list.
    EXPECT_EQ(entered("edHostPower8", "100"), QStringList{QStringLiteral("SETPOWER8=100")});
    EXPECT_EQ(entered("edHostPower8", "100,5"), QStringList());
}

TEST_F(IoModulesBrensa433Page, TheTestTabsPatternsAreThoseOfEightOutputs)
{
    showTab(kTest);
    set("CASETEMP", 253);
    tick();
    // The register holds tenths: 253 is shown as 25,3.
    EXPECT_EQ(textOf("edTempInd"), QStringLiteral("25,3"));
    device->received.clear();
    EXPECT_LT(timed("btLightOdd"), 700);
    tick();
    EXPECT_EQ(lit("lcO"), QStringLiteral("lcO1 lcO3 lcO5 lcO7"));
    timed("btLightEven");
    timed("btUnLight");
    // Odd outputs 1, 3, 5 and 7 give 1 + 4 + 16 + 64 = 85, even ones 2 + 8 + 32 + 128 = 170. The
    // list holds the writes since the clear in order, so a button writing twice would fail here.
    EXPECT_EQ(writesTo("DIGOUTPUT"), (QStringList{QStringLiteral("85"), QStringLiteral("170"), QStringLiteral("0")}));
    // Without the register the box must turn to its no-data text and not keep the last
    // temperature.
    erase("CASETEMP");
    tick();
    EXPECT_EQ(textOf("edTempInd"), QStringLiteral("Н/Д"));
}

// The keyboard alone: Tab walks from the reference over its button, the
// output patterns and the indicator test; the reference is tested by its
// button here too.
TEST_F(IoModulesBrensa433Page, TheTestTabIsWalkedByTheKeyboardAndTheReferenceIsTested)
{
    showTab(kTest);
    auto* edit = control<TEdit>("edTemp");
    focus(edit);
    QStringList walked;
    for (int i = 0; i < 5; ++i) {
        // The key goes to whichever widget has the focus at that moment, so the walk follows the
        // real tab order; events are processed before the name is taken.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        walked << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(walked, (QStringList{"btSetTemp", "btLightOdd", "btLightEven", "btUnLight", "sbTestInd"}));
    // Above the range, below it, and not a number: a refusal must mark the edit and write neither
    // the reference nor its command.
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
    // The value goes out before the command, so that the command finds the new reference in place.
    EXPECT_EQ(writtenKeys(), (QStringList{QStringLiteral("SETTEMP"), QStringLiteral("SETTEMPCOMMAND")}));
}

TEST_F(IoModulesBrensa433Page, TheFileCarriesFortySixParametersAndNeverTheOutputStates)
{
    // The sixteen-output file has 78 parameters: 32 more, for four settings of eight further
    // outputs.
    savesGolden("Brensa433.xml", 46);
    // A load must not switch outputs, so their states are missing among the writes while each
    // setting checked below is written once.
    EXPECT_TRUE(writesTo("DIGOUTPUT").isEmpty());
    for (const char* key : {"OUTDIGFUNC8", "P08", "P18", "SETPOWER8", "PUPDIGOUTPUT", "SAFEDIGOUTPUT", "GR2IND"})
        EXPECT_EQ(writesTo(key).size(), 1) << key;
    // The two modules' files are not interchangeable, and the refusal is tested in both
    // directions.
    refuses("Brensa434.xml");
}

TEST_F(IoModulesBrensa433Page, EveryTabFitsAndIsLookedAt) { looksAtEveryTab("Brensa433"); }

class IoModulesBrensa433Unprotected : public MainsVariantPage {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprBrensa433::kTypeCode, TprBrensa433::Registers(), false);
    }
};

TEST_F(IoModulesBrensa433Unprotected, FiveTabsWithoutProtectedMode)
{
    // A hidden tab still counts in count(), so visibility is asked tab by tab.
    int shown = 0;
    for (int t = 0; t < form->pcMain->count(); ++t)
        shown += form->pcMain->isTabVisible(t) ? 1 : 0;
    EXPECT_EQ(shown, 5);
    // Index 5 is the test tab, as kTest in the protected fixture's enum.
    EXPECT_FALSE(form->pcMain->isTabVisible(5));
}

class IoModulesBrensa434Page : public MainsVariantPage {
protected:
    enum { kInterface, kOutputs, kIndication, kOutParams, kOutParams2, kCommon, kTest };
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprBrensa434::kTypeCode, TprBrensa434::Registers());
    }
};

TEST_F(IoModulesBrensa434Page, SevenTabsAndTheOutputsSettingsSplitOverTwo)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("Brensa434Form"));
    ASSERT_EQ(form->pcMain->count(), 7);
    EXPECT_EQ(form->pcMain->tabText(kOutParams), QStringLiteral("Параметры выходов 1-8"));
    EXPECT_EQ(form->pcMain->tabText(kOutParams2), QStringLiteral("Параметры выходов 9-16"));
    EXPECT_EQ(form->pcMain->tabText(kTest), QStringLiteral("Тест"));
    EXPECT_EQ(readsOnTab(kIndication).size(), 8);
    const QStringList first = readsOnTab(kOutParams);
    EXPECT_EQ(first.size(), 35);
    EXPECT_EQ(first.back(), QStringLiteral("OUTCONTROL?"));
    // The third argument of keys is the first number, so each group runs from 9 to 16.
    QStringList second = keys("OUTDIGFUNC", 8, 9) + keys("SETPOWER", 8, 9) + keys("P1", 8, 9) + keys("P0", 8, 9);
    second << "PUPDIGOUTPUT"
           << "SAFEDIGOUTPUT";
    for (QString& p : second)
        p += QLatin1Char('?');
    EXPECT_EQ(readsOnTab(kOutParams2), second);
    // Eight OUTDIGFUNC and eight SETPOWER keys come first, so index 16 is P1 of output 9 and index
    // 17 is P1 of output 10, read as P110.
    EXPECT_EQ(second.at(16), QStringLiteral("P19?"));
    EXPECT_EQ(second.at(17), QStringLiteral("P110?"));
    // The lists that set all outputs stand on the first tab only.
    const auto* onPup = control<QComboBox>("cbOnPUP");
    EXPECT_TRUE(form->pcMain->widget(kOutParams)->isAncestorOf(onPup));
    EXPECT_EQ(readsOnTab(kTest), (QStringList{"SLFDGNS?", "DIGOUTPUT?", "CASETEMP?"}));
    for (const char* named : {"edP09", "edP010", "edP016", "edP19", "edP110", "edP116", "chbSAFE16", "lcO16"})
        EXPECT_NE(form->findChild<QWidget*>(QString::fromLatin1(named)), nullptr) << named;
    // P0 of output 10 is edP010; a name that lost the setting's digit would turn up as edP10.
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("edP10")), nullptr);
}

TEST_F(IoModulesBrensa434Page, TheSecondHalfWritesItsOwnOutputsRegisters)
{
    showTab(kOutputs);
    set("DIGOUTPUT", 0);
    tick();
    device->received.clear();
    input::click(control<QCheckBox>("chbOut16"));
    // Bit 15, the highest of the word: 1 << 15 = 32768.
    EXPECT_EQ(writesTo("DIGOUTPUT"), QStringList{QStringLiteral("32768")});

    showTab(kOutParams2);
    set("PUPDIGOUTPUT", 1);
    set("SETPOWER12", 12.5);
    tick();
    EXPECT_EQ(textOf("edHostPower12"), QStringLiteral("12,50"));
    device->received.clear();
    input::click(control<QCheckBox>("chbPUP9"));
    // Output 1 is not shown on this tab, yet its bit must survive: 1 + 256 for output 9 gives 257.
    EXPECT_EQ(writesTo("PUPDIGOUTPUT"), QStringList{QStringLiteral("257")});
    input::click(control<QCheckBox>("chbSAFE16"));
    EXPECT_EQ(writesTo("SAFEDIGOUTPUT"), QStringList{QStringLiteral("32768")});
    for (const char* edit : {"edP013", "edP113"}) {
        const int mark = requestsSince(0);
        enter(edit, QStringLiteral("150"));
        // Dropping the leading "ed" leaves the key, so edP013 must send P013=150.
        EXPECT_EQ(requests(mark), QStringList{QString::fromLatin1(edit).mid(2) + QStringLiteral("=150")}) << edit;
        escape(edit);
    }
    EXPECT_EQ(row("P013").modbusRegister, 299);
    EXPECT_EQ(row("P113").modbusRegister, 331);
    EXPECT_EQ(readsOf("OUTCONTROL"), 0);
}

TEST_F(IoModulesBrensa434Page, TheOddPatternLightsTheOddOfSixteenOutputs)
{
    showTab(kTest);
    device->received.clear();
    timed("btLightOdd");
    tick();
    EXPECT_EQ(lit("lcO", 16), QStringLiteral("lcO1 lcO3 lcO5 lcO7 lcO9 lcO11 lcO13 lcO15"));
    timed("btLightEven");
    timed("btUnLight");
    // The same patterns over sixteen bits: 0x5555 is 21845 and 0xAAAA is 43690.
    EXPECT_EQ(writesTo("DIGOUTPUT"),
              (QStringList{QStringLiteral("21845"), QStringLiteral("43690"), QStringLiteral("0")}));
}

TEST_F(IoModulesBrensa434Page, ALoadSetsEverySettingOfSixteenOutputsButNeverTheirStates)
{
    savesGolden("Brensa434.xml", 78);
    EXPECT_TRUE(writesTo("DIGOUTPUT").isEmpty());
    for (const QString& key : keys("OUTDIGFUNC", 16) + keys("P0", 16) + keys("P1", 16) + keys("SETPOWER", 16)
                                  + QStringList{"PUPDIGOUTPUT", "SAFEDIGOUTPUT"})
        EXPECT_EQ(writesTo(key.toLatin1().constData()).size(), 1) << key.toStdString();
    refuses("Brensa433.xml");
}

TEST_F(IoModulesBrensa434Page, EveryTabFitsAndIsLookedAt) { looksAtEveryTab("Brensa434"); }

class IoModulesBrensa434Unprotected : public MainsVariantPage {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprBrensa434::kTypeCode, TprBrensa434::Registers(), false);
    }
};

TEST_F(IoModulesBrensa434Unprotected, SixTabsWithoutProtectedMode)
{
    int shown = 0;
    for (int t = 0; t < form->pcMain->count(); ++t)
        shown += form->pcMain->isTabVisible(t) ? 1 : 0;
    EXPECT_EQ(shown, 6);
    // Index 6 is the test tab here, since the second settings tab comes before it.
    EXPECT_FALSE(form->pcMain->isTabVisible(6));
}
