// The I/O modules' live, discrete-input and service tabs as the user meets
// them, on the three models, against the simulated module.

#include "app/PageFixture.h"

#include "core/page/DialogRegistry.h"
#include "core/registers/ChosenValues.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa/Brensa400Unit.h"
#include "devices/brensa/prBrensa40X.h"
#include "sim/SimBrensa40X.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace brensa;

namespace {

// The write that comes before a calibration command in the request log. The log shows a write as
// KEY=value and a read as KEY?.
const QString kEnable = QStringLiteral("CALIBRATIONENABLE=%1").arg(chosen::kBrensaServiceEnable);

} // namespace

class Brensa400IoTabs : public PageTest {
protected:
    // Opens the page for one model against its simulated module. The models share one register
    // table and differ by their type code, so a test picks the model by that code alone.
    void openModule(int code = TprBrensa40X::kBrensa400Code, bool protectedMode = true)
    {
        open(code, TprBrensa40X::Registers(), protectedMode);
    }
    // These lookups give null for a control the model does not have, and several tests rely on
    // that to tell the models apart.
    QComboBox* combo(const char* name) const { return control<QComboBox>(name); }
    TCheckBox* box(const char* name) const { return control<TCheckBox>(name); }
    TLightCheck* lamp(const char* name) const { return control<TLightCheck>(name); }
    // A click on the box's square, as the user aims it.
    void click(const char* name) const
    {
        QTest::mouseClick(box(name), Qt::LeftButton, {}, QPoint(8, box(name)->height() / 2));
    }
    // The lamps' states in order: '1' lit, '0' dark, '?' grey, '-' absent.
    QString lamps(const char* stem) const
    {
        // The control's name is the stem plus a digit, so "lcDO" gives lcDO1 to lcDO4. Lamp 1
        // stands for bit 0, which makes the string read from the lowest bit up: a word of 10 comes
        // out as "0101".
        QString states;
        for (int n = 1; n <= 4; ++n) {
            const TLightCheck* l = control<TLightCheck>(QByteArray(stem).append(char('0' + n)).constData());
            states += !l ? u'-' : l->State() == TLightCheck::cbGrayed ? u'?' : l->Checked() ? u'1' : u'0';
        }
        return states;
    }
    QStringList tickRequests()
    {
        // The number of requests so far serves as a mark, so only what the tick itself sends is
        // returned.
        const int mark = requestsSince(0);
        tick();
        return requests(mark);
    }
};

TEST_F(Brensa400IoTabs, TheInputSignalGivesWayToTheFirstDiagnosticOfItsInput)
{
    // Each input gets its own value, 1.25 to 4.25, so a signal shown in the wrong field would be
    // noticed.
    openModule();
    showTab(TBrensa400Form::tabInOut);
    for (int n = 1; n <= 4; ++n)
        set(QByteArray("INPUTVALUE").append(char('0' + n)).constData(), n + 0.25);
    // Each input has four bits of the word, input 1 the lowest: 1 is a break, 2 the upper limit, 4
    // the lower limit, 8 a short. In 0x8600 the third digit is 6, both limits, and shows the upper
    // one; the fourth is 8, a short on input 4.
    const struct {
        qint64 word;
        const char* texts[4];
    } cases[] = {
        {0x0009, {"Обрыв датчика", "2,250", "3,250", "4,250"}},   // a break hides a short
        {0x0060, {"1,250", "Верхняя граница", "3,250", "4,250"}}, // the upper limit hides the lower
        {0x8600, {"1,250", "2,250", "Верхняя граница", "Замыкание датчика"}},
        {0x0400, {"1,250", "2,250", "Нижняя граница", "4,250"}},
        {0x80000000, {"1,250", "2,250", "3,250", "4,250"}}, // bit 31 is no sign and names no input
        {0x80000009, {"Обрыв датчика", "2,250", "3,250", "4,250"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        set("INPUTDIAG", double(c.word));
        // The lowest bit is set in exactly the rows that diagnose input 1, so it also tells
        // whether the tick may read that input's signal.
        const int before = readsOf("INPUTVALUE1");
        tick();
        for (int n = 1; n <= 4; ++n) {
            auto* edit = control<TEdit>(QByteArray("edInputValue").append(char('0' + n)).constData());
            EXPECT_EQ(edit->text(), QString::fromUtf8(c.texts[n - 1])) << n;
            // A number is shown with a decimal comma and none of the status texts has one, so the
            // comma tells which colour to expect.
            const bool status = !edit->text().contains(u',');
            EXPECT_EQ(edit->palette().color(QPalette::Text), status ? clPurple : clNavy) << n;
        }
        // A diagnosed input's signal is not read at all.
        EXPECT_EQ(readsOf("INPUTVALUE1") - before, c.word & 1 ? 0 : 1);
    }
    // An unread word counts as no diagnostic at all.
    set("INPUTDIAG", 0x0009);
    // With its register gone the module no longer answers for the word. The last row left input 1
    // showing a break, so the signal coming back proves that the old word is not kept.
    device->holding.erase(row("INPUTDIAG").modbusRegister);
    tick();
    EXPECT_EQ(textOf("edInputValue1"), QStringLiteral("1,250"));
}

TEST_F(Brensa400IoTabs, TheLiveTabReadsItsRegistersInOrderOnEachModel)
{
    // The read counts follow from the outputs. The first model has four analog outputs and no
    // DOUTS word. The second has two fewer and reads DOUTS: 38 - 2 + 1 = 37. The third has none
    // and reads DOUTS: 38 - 4 + 1 = 35.
    const struct {
        int code;
        int reads;
        const char* after; // what follows the cold-junction temperature
        const char* outputs;
        const char* states;
    } models[] = {
        {TprBrensa40X::kBrensa400Code, 38, nullptr, "1234", "----"},
        {TprBrensa40X::kBrensa401Code, 37, "DOUTS?", "1-3-", "-?-?"},
        {TprBrensa40X::kBrensa402Code, 35, "DOUTS?", "----", "????"},
    };
    for (const auto& m : models) {
        SCOPED_TRACE(m.code);
        openModule(m.code);
        showTab(TBrensa400Form::tabInOut);
        // A tick without answers turns every lamp the model has grey, so the string shows which
        // lamps exist without depending on their bits.
        device->faults.silent = true;
        tick();
        device->faults.silent = false;
        EXPECT_EQ(lamps("lcDO"), QString::fromLatin1(m.states));
        QString outputs;
        for (int n = 1; n <= 4; ++n)
            outputs += control<TEdit>(QByteArray("edOutValue").append(char('0' + n)).constData()) ? QChar(u'0' + n)
                                                                                                  : QChar(u'-');
        EXPECT_EQ(outputs, QString::fromLatin1(m.outputs));
        const QStringList reads = tickRequests();
        EXPECT_EQ(reads.size(), m.reads);
        // The first answer after the silent tick is asked for again.
        EXPECT_EQ(reads.mid(0, 5),
                  (QStringList{"DEVICEDIAG?", "DEVICEDIAG?", "INPUTDIAG?", "INPUTVALUE1?", "INPUTVALUE2?"}));
        // The position of the cold-junction read is looked up because the number of reads before
        // it differs between the models; the six before it and what follows it are fixed.
        const int cjc = int(reads.indexOf(QStringLiteral("CJCTEMPERATURE?")));
        EXPECT_EQ(reads.mid(cjc - 6, 6), (QStringList{"DI?", "FDI?", "LATCHHI?", "LATCHLO?", "OVERFLOW?", "BORROW?"}));
        EXPECT_EQ(reads.mid(cjc + 1), m.after ? QStringList{QString::fromLatin1(m.after)} : QStringList());
        // The window is closed before the bus is emptied, and both before the next model opens, so
        // that no page or module of this round is left in the next.
        main.reset();
        bus.clear();
    }
}

TEST_F(Brensa400IoTabs, TheLampsShowTheirBits)
{
    openModule(TprBrensa40X::kBrensa401Code);
    showTab(TBrensa400Form::tabInOut);
    set("DOUTS", 10);
    tick();
    EXPECT_EQ(lamps("lcDI"), QStringLiteral("1010"));
    EXPECT_EQ(lamps("lcFDI"), QStringLiteral("1000"));
    EXPECT_EQ(lamps("lcLatchHHi"), QStringLiteral("1100"));
    EXPECT_EQ(lamps("lcLatchHLo"), QStringLiteral("0010"));
    EXPECT_EQ(lamps("lcOverflow"), QStringLiteral("0001"));
    EXPECT_EQ(lamps("lcBorrow"), QStringLiteral("0000"));
    // DOUTS is 10, bits 1 and 3, so lamps 2 and 4 are lit. Outputs 1 and 3 are analog on this
    // model and have no lamp.
    EXPECT_EQ(lamps("lcDO"), QStringLiteral("-1-1"));
    // The tag holds the number of the bit a lamp shows, counted from 0: the third input is bit 2,
    // and the compensation lamp is bit 4, mask 0x10.
    EXPECT_EQ(lamp("lcDI3")->property("Tag").toInt(), 2);
    EXPECT_EQ(lamp("lcCJCOff")->property("Tag").toInt(), 4);
    EXPECT_EQ(textOf("edCounter2"), QStringLiteral("4294967295"));
    EXPECT_EQ(textOf("edCoolJunction"), QStringLiteral("22,3"));
    // Compensation off lights the lamp; bit 31 is no sign.
    const struct {
        // A double holds every 32-bit value exactly, so words with bit 31 set pass through
        // unchanged.
        double word;
        TLightCheck::TCheckBoxState state;
    } diags[] = {{0x10, TLightCheck::cbUnchecked},
                 {0, TLightCheck::cbChecked},
                 {double(0x80000010u), TLightCheck::cbUnchecked},
                 {double(0x80000000u), TLightCheck::cbChecked}};
    for (const auto& d : diags) {
        set("DEVICEDIAG", d.word);
        tick();
        EXPECT_EQ(lamp("lcCJCOff")->State(), d.state) << d.word;
    }
    // Only the word that cannot be read turns grey; DOUTS is still followed. Its new value 5 has
    // bits 0 and 2, which have no lamp here, so lamps 2 and 4 go dark.
    device->holding.erase(row("DI").modbusRegister);
    set("DOUTS", 5);
    tick();
    EXPECT_EQ(lamps("lcDI"), QStringLiteral("????"));
    EXPECT_EQ(lamps("lcDO"), QStringLiteral("-0-0"));
}

TEST_F(Brensa400IoTabs, CountersTakeTheWholeUnsignedRangeAndResetsWriteZero)
{
    openModule();
    showTab(TBrensa400Form::tabInOut);
    // The largest value is 4294967295, which is 2^32 - 1; one more, a negative number and a
    // fraction are refused and nothing is sent.
    const struct {
        const char* edit;
        const char* text;
        bool written;
    } cases[] = {
        {"edCounter1", "4294967296", false}, {"edCounter1", "-1", false}, {"edCounter1", "1,5", false},
        {"edCounter3", "4294967295", true},  {"edCounter1", "0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.text);
        const int before = int(writtenKeys().size());
        enter(c.edit, QString::fromLatin1(c.text));
        EXPECT_EQ(int(writtenKeys().size()) - before, c.written ? 1 : 0);
        EXPECT_EQ(control<TEdit>(c.edit)->Refused(), !c.written);
        // Escape drops a refused text, so the next row starts from a clean field.
        escape(c.edit);
    }
    EXPECT_EQ(get("COUNTER3"), 4294967295.0);
    EXPECT_EQ(get("COUNTER1"), 0);
    // Checked before the clicks, so that the zeros found later can only come from the buttons.
    for (const char* key : {"LATCHHI", "LATCHLO", "OVERFLOW", "BORROW"})
        EXPECT_TRUE(writesTo(key).isEmpty()) << key;
    for (const char* button : {"bbResetLatchHHi", "bbResetLatchHLo", "bbResetOverflow", "bbResetBorrow"})
        control<QPushButton>(button)->click();
    // The first two writes are the accepted counter values from the table above, so the buttons'
    // writes start at index 2.
    EXPECT_EQ(writtenKeys().mid(2), (QStringList{"LATCHHI", "LATCHLO", "OVERFLOW", "BORROW"}));
    for (const char* key : {"LATCHHI", "LATCHLO", "OVERFLOW", "BORROW"})
        EXPECT_EQ(writesTo(key), QStringList{QStringLiteral("0")}) << key;
    tick();
    EXPECT_EQ(lamps("lcLatchHHi"), QStringLiteral("0000"));
}

TEST_F(Brensa400IoTabs, TheLiveTabsButtonsOpenTheModelsDialogs)
{
    // The page opens without protected mode, so calibration is disabled at first. Turning the mode
    // on takes effect at the next tick, and it must come before the clicks because click() does
    // nothing on a disabled button.
    for (const TBrensaVariant& v : BrensaVariants()) {
        SCOPED_TRACE(v.formClass);
        openModule(v.typeCode, false);
        showTab(TBrensa400Form::tabInOut);
        EXPECT_FALSE(control<QPushButton>("bbCalibrate")->isEnabled());
        main->ProtectedMode = true;
        tick();
        QStringList saved;
        std::vector<dialogs::Factory> factories;
        // Both dialogs are replaced by empty ones that carry the registered name, which lets the
        // script see which dialog was asked for. The real factories are kept in the same order to
        // be put back.
        for (const char* name : {v.dialogs.calibration, v.dialogs.check}) {
            factories.push_back(dialogs::Find(QString::fromLatin1(name)));
            // The name is captured by value because the factory is called after this loop has
            // ended.
            dialogs::Register(QString::fromLatin1(name), [name](TprModel&) {
                auto* d = new QDialog;
                d->setObjectName(QString::fromLatin1(name));
                return d;
            });
        }
        QStringList opened;
        // The script runs while the dialog is open, and this is where the page's timer must be
        // found stopped; it has to run again once both dialogs are closed.
        test::modal().script = [&](QDialog* d) {
            opened << d->objectName();
            EXPECT_FALSE(form->MainTimer->isActive());
            return 0;
        };
        control<QPushButton>("bbCalibrate")->click();
        control<QPushButton>("bbCheck")->click();
        EXPECT_EQ(opened,
                  (QStringList{QString::fromLatin1(v.dialogs.calibration), QString::fromLatin1(v.dialogs.check)}));
        EXPECT_TRUE(form->MainTimer->isActive());
        // The registry outlives this test, so later tests would get the empty dialogs if the real
        // factories were not put back.
        dialogs::Register(QString::fromLatin1(v.dialogs.calibration), factories[0]);
        dialogs::Register(QString::fromLatin1(v.dialogs.check), factories[1]);
        // The script refers to the local list of opened names and must be gone before that list
        // is.
        test::modal().script = {};
        main.reset();
        bus.clear();
    }
}

TEST_F(Brensa400IoTabs, DiscreteInputFieldsAreWrittenIntoTheirSharedWords)
{
    openModule();
    showTab(TBrensa400Form::tabDiscreteInputs);
    set("FILTERS", 0x0321);
    const QStringList reads = tickRequests();
    EXPECT_EQ(reads, (QStringList{"FUNCTIONDI1?", "FUNCTIONDI2?", "FUNCTIONDI3?", "FUNCTIONDI4?", "COUNTERSENABLE?",
                                  "FILTERS?", "COUNTERSDIRECTION?", "ACTIVEFRONTS?", "TMAXTACHO1?", "TMAXTACHO2?",
                                  "TMAXTACHO3?", "TMAXTACHO4?"}));
    // Each filter takes four bits, input 1 the lowest. 0x0321 therefore gives 1, 2, 3 and 0: 35,
    // 70 and 140 ms, and filter off.
    const QStringList filters = {"35 мс", "70 мс", "140 мс", "Фильтр отключен"};
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(combo(QByteArray("cbFilters").append(char('0' + n)).constData())->currentText(), filters[n - 1]);
    // The two tags count differently: a filter list holds its position in the shared word, from 0,
    // while a function list holds the input's number, from 1, as each function has its own
    // register.
    EXPECT_EQ(combo("cbFilters3")->property("Tag").toInt(), 2);
    EXPECT_EQ(combo("cbFunctionDI3")->property("Tag").toInt(), 3);
    EXPECT_EQ(combo("cbFunctionDI1")->currentText(), QStringLiteral("Логическое И DI0...DI3"));

    // Each choice must change its own field and keep the others. Filter 1 set to 3 turns 0x0321
    // into 0x0323, which is 803. Clearing bit 1 of 15 for the second front gives 13. Direction 4
    // is bit 3, so 8.
    const struct {
        const char* key;
        double before;
        const char* list;
        const char* item;
        const char* written;
    } cases[] = {
        {"FILTERS", 0x0321, "cbFilters1", "140 мс", "803"},
        {"FILTERS", 0x0321, "cbFilters4", "35 мс", "4897"}, // 0x1321
        {"ACTIVEFRONTS", 15, "cbFronts2", "Передний", "13"},
        {"FUNCTIONDI2", 0, "cbFunctionDI2", "Инверсия DI", "3"},
        {"COUNTERSDIRECTION", 0, "cbDirection4", "Уменьшение", "8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        set(c.key, c.before);
        // The page must read the word first, because the written value is built from the last one
        // it knows.
        tick();
        choose(combo(c.list), QString::fromUtf8(c.item));
        // Only the last write is compared, since choosing an item can pass others on the way and
        // send them too.
        EXPECT_EQ(writesTo(c.key).last(), QString::fromLatin1(c.written));
    }
    // A second choice before the next read builds on the first.
    choose(combo("cbDirection1"), QStringLiteral("Уменьшение"));
    // No tick comes between the two choices, so the second starts from the 8 just written: 8 plus
    // bit 0 is 9. Starting from the word last read, 0, would give 1 and undo the first.
    EXPECT_EQ(writesTo("COUNTERSDIRECTION"), (QStringList{"8", "9"}));
}

TEST_F(Brensa400IoTabs, CountingBoxesToggleTheirBitAndAnUnreadWordIsLeftAlone)
{
    openModule();
    showTab(TBrensa400Form::tabDiscreteInputs);
    // All rows start from 5, bits 0 and 2. Box 2 adds bit 1 and gives 7, box 1 clears bit 0 and
    // gives 4, box 4 adds bit 3 and gives 13.
    const struct {
        const char* box;
        const char* written;
    } cases[] = {{"chbCountEnable2", "7"}, {"chbCountEnable1", "4"}, {"chbCountEnable4", "13"}};
    for (const auto& c : cases) {
        set("COUNTERSENABLE", 5);
        tick();
        click(c.box);
        EXPECT_EQ(writesTo("COUNTERSENABLE").last(), QString::fromLatin1(c.written)) << c.box;
    }
    // While one box has the focus the others still follow the module.
    set("COUNTERSENABLE", 0);
    focus(box("chbCountEnable4"));
    tick();
    // Box 4 was ticked by the last click and keeps its tick under the focus although the module
    // now says 0.
    EXPECT_TRUE(box("chbCountEnable4")->isChecked());
    EXPECT_FALSE(box("chbCountEnable1")->isChecked());
    // After a failed read nothing is guessed, and no error is raised.
    device->faults.silent = true;
    tick();
    // The module answers again before the clicks, so a write would get through and be counted;
    // none may come, because the other bits of the shared words are unknown.
    device->faults.silent = false;
    const int writes = int(writtenKeys().size());
    click("chbCountEnable3");
    choose(combo("cbFilters2"), QStringLiteral("140 мс"));
    choose(combo("cbFronts1"), QStringLiteral("Задний"));
    EXPECT_EQ(int(writtenKeys().size()), writes);
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

TEST_F(Brensa400IoTabs, TheLongestPeriodIsInRange)
{
    openModule();
    showTab(TBrensa400Form::tabDiscreteInputs);
    tick();
    EXPECT_EQ(textOf("edTmaxTaho1"), QStringLiteral("0,000"));
    // The upper end is 9999.9. A text just above it, 9999,95, is refused as well and not rounded
    // into the range.
    const struct {
        const char* text;
        bool written;
    } cases[] = {{"9999,9", true}, {"0", true}, {"10000", false}, {"-1", false}, {"9999,95", false}};
    for (const auto& c : cases) {
        const int before = int(writesTo("TMAXTACHO2").size());
        enter("edTmaxTaho2", QString::fromLatin1(c.text));
        EXPECT_EQ(int(writesTo("TMAXTACHO2").size()) - before, c.written ? 1 : 0) << c.text;
        escape("edTmaxTaho2");
    }
    device->holding.erase(row("TMAXTACHO3").modbusRegister);
    tick();
    // A register that gives no answer affects its own field only; the one after it is still read
    // and shown.
    EXPECT_EQ(textOf("edTmaxTaho3"), QStringLiteral("Н/Д"));
    EXPECT_EQ(textOf("edTmaxTaho4"), QStringLiteral("0,000"));
}

TEST_F(Brensa400IoTabs, TheCompensationBoxSendsTheCommandByTheModulesLastState)
{
    openModule();
    showTab(TBrensa400Form::tabService);
    // The box is ticked while bit 4 (0x10) of the word is clear. A click on a ticked box sends
    // command 20 and on an unticked one 21, each after the write that enables service commands.
    // Bit 31 changes nothing.
    const struct {
        double diag;
        bool ticked;
        const char* command;
    } cases[] = {
        {0x10, false, "CALIBRATIONCOMMAND=21"},
        {0, true, "CALIBRATIONCOMMAND=20"},
        {double(0x80000010u), false, "CALIBRATIONCOMMAND=21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diag);
        set("DEVICEDIAG", c.diag);
        tick();
        EXPECT_EQ(box("chbCJCOn")->isChecked(), c.ticked);
        // Taken after the tick, so the list below holds only what the click sent.
        const int mark = requestsSince(0);
        click("chbCJCOn");
        EXPECT_EQ(requests(mark), (QStringList{kEnable, QString::fromLatin1(c.command)}));
    }
    // The module did switch: the simulated firmware took the commands.
    EXPECT_EQ(sim::brensaCommands(*device).size(), 3);
}

TEST_F(Brensa400IoTabs, TheCompensationBoxFollowsTheModuleUnderTheFocusAndNeverCommandsOnItsOwn)
{
    openModule();
    showTab(TBrensa400Form::tabService);
    set("DEVICEDIAG", 0x10);
    tick();
    focus(box("chbCJCOn"));
    set("DEVICEDIAG", 0);
    const int mark = requestsSince(0);
    tick();
    // Unlike the counting boxes, this one follows the module even while it has the focus.
    EXPECT_TRUE(box("chbCJCOn")->isChecked());
    EXPECT_EQ(box("chbCJCOn")->property("Tag").toInt(), 4);
    // The refresh changes the tick by itself; if that counted as a click, a command would show up
    // here among the reads.
    for (const QString& r : requests(mark))
        EXPECT_TRUE(r.endsWith(u'?')) << r.toStdString();
    // Unread: grey, and a click sends nothing.
    device->holding.erase(row("DEVICEDIAG").modbusRegister);
    tick();
    EXPECT_TRUE(box("chbCJCOn")->Grayed());
    const int before = requestsSince(0);
    click("chbCJCOn");
    // Not even the enabling write may go out while the state is unknown.
    EXPECT_EQ(requestsSince(before), 0);
}

TEST_F(Brensa400IoTabs, TheConverterDataFollowTheChosenInputAndOutput)
{
    openModule();
    showTab(TBrensa400Form::tabService);
    // The two selectors are read first because they decide whose converter data follow; with input
    // 1 chosen, the data come from the registers of ADC0.
    EXPECT_EQ(tickRequests().mid(0, 3), (QStringList{"SELECTADCCHANNEL?", "SELECTDACCHANNEL?", "ADC0OFFSET50MV?"}));
    // The gain is shown with 18 decimals. The value is exactly 1 + 1/1024, so the digits end in
    // zeros; the third input's gain further down is 1 + 3/1024.
    EXPECT_EQ(textOf("edADCGain50mV"), QStringLiteral("1,000976562500000000"));
    choose(combo("cbADC"), QStringLiteral("3"));
    choose(combo("cbDAC"), QStringLiteral("4"));
    // The lists count from 1 and the registers from 0, so item 3 writes 2 and item 4 writes 3.
    EXPECT_EQ(writesTo("SELECTADCCHANNEL").last(), QStringLiteral("2"));
    EXPECT_EQ(writesTo("SELECTDACCHANNEL").last(), QStringLiteral("3"));
    // The fields show the data of the newly chosen channels after the next refresh.
    tick();
    EXPECT_EQ(textOf("edADCOffset50mV"), QStringLiteral("-21"));
    EXPECT_EQ(textOf("edADCOffset20mA"), QStringLiteral("24"));
    EXPECT_EQ(textOf("edADCGain50mV"), QStringLiteral("1,002929687500000000"));
    EXPECT_EQ(textOf("edDAC20mA"), QStringLiteral("30003"));
    EXPECT_EQ(textOf("edIex"), QStringLiteral("250,0"));
    EXPECT_EQ(textOf("edVCal"), QStringLiteral("598,250"));
    // The device code cannot be set on this model.
    EXPECT_FALSE(combo("cbDevCodeSet")->isEnabled());
    EXPECT_EQ(combo("cbDevCodeSet")->currentText(), QStringLiteral("60h: Brensa-400"));
    EXPECT_EQ(combo("cbDevCodeSet")->count(), 1);
}

TEST_F(Brensa400IoTabs, TheOutputListNamesOnlyAnalogOutputs)
{
    openModule(TprBrensa40X::kBrensa401Code);
    showTab(TBrensa400Form::tabService);
    // Only outputs 1 and 3 are analog here. The register still holds the output's real number from
    // 0, so item "3" writes 2, although it is second in the list.
    EXPECT_EQ(combo("cbDAC")->count(), 2);
    choose(combo("cbDAC"), QStringLiteral("3"));
    EXPECT_EQ(writesTo("SELECTDACCHANNEL").last(), QStringLiteral("2"));
    const struct {
        int value;
        const char* shown;
    } cases[] = {{0, "1"}, {2, "3"}, {1, ""}, {3, ""}};
    // Values 1 and 3 name the relay outputs, which the list does not have, so the choice is shown
    // empty and not moved to a neighbour.
    for (const auto& c : cases) {
        set("SELECTDACCHANNEL", c.value);
        tick();
        EXPECT_EQ(combo("cbDAC")->currentText(), QString::fromLatin1(c.shown)) << c.value;
    }
    EXPECT_EQ(combo("cbDevCodeSet")->currentText(), QStringLiteral("61h: Brensa-401"));
    EXPECT_FALSE(combo("cbDevCodeSet")->isEnabled());
}

TEST_F(Brensa400IoTabs, TheFourRelayModelSetsItsDeviceCodeAndHasNoOutputConverter)
{
    openModule(TprBrensa40X::kBrensa402Code);
    showTab(TBrensa400Form::tabService);
    const QStringList reads = tickRequests();
    EXPECT_FALSE(reads.contains(QStringLiteral("SELECTDACCHANNEL?")));
    EXPECT_FALSE(reads.contains(QStringLiteral("DAC4MASAMPLE?")));
    EXPECT_EQ(reads.size(), 16);
    // The fields are not created at all on this model, rather than hidden or disabled.
    for (const char* name : {"cbDAC", "edDAC4mA", "edDAC20mA"})
        EXPECT_EQ(control<QWidget>(name), nullptr) << name;
    QComboBox* codes = combo("cbDevCodeSet");
    EXPECT_TRUE(codes->isEnabled());
    EXPECT_EQ(codes->currentText(), QStringLiteral("62h: Brensa-402"));
    // The refresh never sets the list.
    set("DEVICECODE", 99);
    tick();
    EXPECT_EQ(codes->currentText(), QStringLiteral("62h: Brensa-402"));
    // The choice moves from 62h to 64h over one item between them. That item sends four requests
    // of its own, so the ones for 64h start at index 4; 64h is 100 in decimal.
    const int mark = requestsSince(0);
    choose(codes, QStringLiteral("64h: Brensa-404"));
    // The keys pass the middle item on their way, and it is sent too.
    EXPECT_EQ(requests(mark).mid(4),
              (QStringList{kEnable, "CLBU=100", "CALIBRATIONCOMMAND=100", "CALIBRATIONCOMMAND=0"}));
    EXPECT_EQ(get("DEVICECODE"), 100);
    showTab(TBrensa400Form::tabCommon);
    tick();
    // The common tab reads the code back from the module, which confirms that the command was
    // carried out there.
    EXPECT_EQ(textOf("edDevCode"), QStringLiteral("64h: Brensa-404"));
}

TEST_F(Brensa400IoTabs, TheTabsFitTheSmallestWindowOnEachModel)
{
    for (const TBrensaVariant& v : BrensaVariants()) {
        SCOPED_TRACE(v.formClass);
        openModule(v.typeCode);
        // The longest values: every digit shows, or the field marks that it is cut.
        for (int n = 1; n <= 4; ++n) {
            set(QByteArray("COUNTER").append(char('0' + n)).constData(), 4294967295.0);
            set(QByteArray("FREQ").append(char('0' + n)).constData(), -123456.789);
        }
        // The window is shrunk after the long values are set, and the events are processed so that
        // the layouts have settled before anything is measured.
        main->resize(main->minimumSize());
        QCoreApplication::processEvents();
        for (int index :
             {int(TBrensa400Form::tabInOut), int(TBrensa400Form::tabDiscreteInputs), int(TBrensa400Form::tabService)}) {
            showTab(index);
            tick();
            QCoreApplication::processEvents();
            QWidget* sheet = form->pcMain->widget(index);
            for (QWidget* w : sheet->findChildren<QWidget*>()) {
                // Hidden widgets take no room on the sheet, and their geometry says nothing about
                // the fit.
                if (!w->isVisible())
                    continue;
                // Rows in a scrolling area may lie below its bottom, never beside it.
                const auto* area = sheet->findChild<QScrollArea*>();
                const bool scrolled = area && area->widget()->isAncestorOf(w);
                // A widget's own position is relative to its parent, so it is mapped to the sheet
                // before the edges are compared.
                const QRect r(w->mapTo(sheet, QPoint(0, 0)), w->size());
                EXPECT_LE(r.right(), sheet->width()) << w->objectName().toStdString() << " on tab " << index;
                if (!scrolled) {
                    EXPECT_LE(r.bottom(), sheet->height()) << w->objectName().toStdString() << " on tab " << index;
                }
            }
            const QStringList cut = test::unfitTexts(sheet);
            EXPECT_TRUE(cut.isEmpty()) << "on tab " << index << ": " << cut.join(u'/').toStdString();
            // The name carries the form class and the tab index, so the pictures of different
            // models and tabs do not overwrite one another.
            test::snapshot(main.get(), QStringLiteral("%1-tab%2").arg(QString::fromLatin1(v.formClass)).arg(index));
            if (auto* area = sheet->findChild<QScrollArea*>()) {
                // A second picture is taken at the bottom of a scrolling tab, since the first one
                // shows only the rows at the top.
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
                test::snapshot(main.get(),
                               QStringLiteral("%1-tab%2-end").arg(QString::fromLatin1(v.formClass)).arg(index));
            }
        }
        main.reset();
        bus.clear();
    }
}
