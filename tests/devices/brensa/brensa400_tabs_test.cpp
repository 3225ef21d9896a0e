// The I/O modules' page as the user meets it: its eight tabs, the general
// tab, the analog inputs and the dialogs the page opens, against the
// simulated module.

#include "app/PageFixture.h"

#include "core/page/DialogRegistry.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa/Brensa400Unit.h"
#include "devices/brensa/prBrensa40X.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <limits>

using namespace brensa;

// Drives the page with clicks and keys against a simulated module and checks both sides of it:
// what the widgets show and which requests reach the bus. Each test calls openModule() before it
// touches form, main or the page's controls, and most then bring one tab to the front. A value
// planted with set() reaches the screen at the next tick(), which makes the page read the shown
// tab. Requests are compared as text, KEY? for a read and KEY=value for a write, counted from a
// mark taken just before the step under test. Silencing the device is how the tests produce values
// that could not be read.
class Brensa400Tabs : public PageTest {
protected:
    // With the defaults the module opens outside protected mode, so the service tab is hidden; a
    // test that has to visit all eight tabs passes true.
    void openModule(int code = TprBrensa40X::kBrensa400Code, bool protectedMode = false)
    {
        open(code, TprBrensa40X::Registers(), protectedMode);
    }
    // The cast gives null if the form is of another class, and the callers use the result
    // unchecked, so a module of this family must be open.
    TBrensa400Form* page() const { return qobject_cast<TBrensa400Form*>(form); }
    QComboBox* combo(const char* name) const { return control<QComboBox>(name); }
    TCheckBox* box(const char* name) const { return control<TCheckBox>(name); }
    // A click on the box's square, as the user aims it.
    void tickOff(const char* name) const
    {
        // The click toggles in either direction, whatever the box held: a ticked box writes 0 and
        // an empty one writes 1. The point 8 pixels from the left at half height lands on the
        // square and not on the caption.
        QTest::mouseClick(box(name), Qt::LeftButton, {}, QPoint(8, box(name)->height() / 2));
    }
};

// The order of the table is the order on screen, which does not follow the numbers in the object
// names: TabSheet6 and TabSheet8 come before TabSheet5.
TEST_F(Brensa400Tabs, EightTabsInTheirPlacesAndOnlyTheShownOneIsRead)
{
    openModule();
    const struct {
        const char* name;
        const char* caption;
        int help;
    } tabs[] = {
        {"TabSheet1", "Интерфейс связи", 336},
        {"TabSheet2", "Входы и выходы", 337},
        {"TabSheet3", "Параметры аналоговых входов", 338},
        {"TabSheet4", "Параметры дискретных входов", 339},
        {"TabSheet6", "Параметры выходов 1-2", 341},
        {"TabSheet8", "Параметры выходов 3-4", 0},
        {"TabSheet5", "Общие", 340},
        {"TabSheet7", "Служебные", 0},
    };
    ASSERT_EQ(form->pcMain->count(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(tabs[i].name);
        EXPECT_EQ(form->pcMain->widget(i)->objectName(), QString::fromLatin1(tabs[i].name));
        EXPECT_EQ(form->pcMain->tabText(i), QString::fromUtf8(tabs[i].caption));
        // A tab without the property yields an invalid variant, whose toInt() is 0, so a 0 in the
        // table also stands for a tab with no help topic of its own.
        EXPECT_EQ(form->pcMain->widget(i)->property("HelpContext").toInt(), tabs[i].help);
    }
    EXPECT_EQ(form->HelpContext(), 335);

    showTab(TBrensa400Form::tabAnalogInputs);
    // The mark is taken after the tab is shown, so the list holds just what the one tick reads.
    int mark = requestsSince(0);
    tick();
    const QStringList analog = requests(mark);
    // Four inputs with six registers each make the 24 reads. They go input by input, which is why
    // the seventh request is already the sensor type of input 2.
    ASSERT_EQ(analog.size(), 24);
    EXPECT_EQ(analog.mid(0, 7),
              (QStringList{"SENSORTYPE1?", "FILTER1?", "INPUTFUNC1?", "LBT1?", "HBT1?", "SQRT1?", "SENSORTYPE2?"}));
    EXPECT_EQ(analog.last(), QStringLiteral("SQRT4?"));

    showTab(TBrensa400Form::tabCommon);
    mark = requestsSince(0);
    tick();
    EXPECT_EQ(requests(mark), (QStringList{"DEVICENAME?", "FIRMWARE?", "DEVICECODE?", "OPERATINGTIME?", "STARTDELAY?",
                                           "DEVICEDIAG?", "NETTIMEOUT?", "VERIFYCRC?"}));
}

// The flag is changed on the main window while the page is open, so the page has to pick it up
// during its own tick in both directions; opening it again is not needed.
TEST_F(Brensa400Tabs, TheServiceTabFollowsProtectedModeWithinOneTick)
{
    openModule();
    EXPECT_FALSE(form->pcMain->isTabVisible(TBrensa400Form::tabService));
    main->ProtectedMode = true;
    tick();
    EXPECT_TRUE(form->pcMain->isTabVisible(TBrensa400Form::tabService));
    main->ProtectedMode = false;
    tick();
    EXPECT_FALSE(form->pcMain->isTabVisible(TBrensa400Form::tabService));
}

// The status word is shown as eight hexadecimal digits. When an error bit is set, the other bits
// are masked away: 0x2FF00 loses bits 8 to 15 and shows as 00020000. Without an error the word is
// shown as it came, so 0x10 gives 00000010.
TEST_F(Brensa400Tabs, TheGeneralTabShowsTheModulesWords)
{
    openModule();
    showTab(TBrensa400Form::tabCommon);
    const struct {
        double diag;
        const char* text;
    } diags[] = {
        {0x10, "Нет ошибок (00000010)"},        {0x10003, "Код ошибки: 00010003"},
        {0x2FF00, "Код ошибки: 00020000"},      // only the error bits
        {0x80000000u, "Нет ошибок (80000000)"}, // bit 31 is no sign
        {0, "Нет ошибок (00000000)"},
    };
    for (const auto& d : diags) {
        set("DEVICEDIAG", d.diag);
        tick();
        EXPECT_EQ(textOf("edSelfDiag"), QString::fromUtf8(d.text));
    }
    set("DEVICECODE", 96);
    set("VERIFYCRC", 0xBEEF);
    // The device code is shown in hexadecimal, so 96 becomes 60h followed by the model's name, and
    // the check value is shown as bare hexadecimal digits.
    tick();
    EXPECT_EQ(textOf("edDevCode"), QStringLiteral("60h: Brensa-400"));
    EXPECT_EQ(textOf("edVerifyCRC"), QStringLiteral("BEEF"));
    device->faults.silent = true;
    // After a failed read the earlier text must give way to the mark for no data, so that an old
    // diagnosis is not taken for a current one.
    tick();
    EXPECT_EQ(textOf("edSelfDiag"), QStringLiteral("Н/Д"));
}

// The start delay takes 1 to 255 and the network timeout 0 to 9999, both whole numbers. The cases
// sit on each limit and one step beyond it where there is a neighbour to try, and 1,5 shows that a
// fraction is refused rather than rounded.
TEST_F(Brensa400Tabs, TheGeneralTabsEntriesKeepTheirRanges)
{
    openModule();
    showTab(TBrensa400Form::tabCommon);
    const struct {
        const char* edit;
        const char* key;
        const char* text;
        bool written;
    } cases[] = {
        {"edStartBlockTime", "STARTDELAY", "0", false},
        {"edStartBlockTime", "STARTDELAY", "1", true},
        {"edStartBlockTime", "STARTDELAY", "255", true},
        {"edStartBlockTime", "STARTDELAY", "256", false},
        {"edNetTimeOut", "NETTIMEOUT", "0", true},
        {"edNetTimeOut", "NETTIMEOUT", "9999", true},
        {"edNetTimeOut", "NETTIMEOUT", "10000", false},
        {"edNetTimeOut", "NETTIMEOUT", "1,5", false},
        {"edDeviceName", "DEVICENAME", "Line 2", true},
        // A character the name's code page cannot hold.
        {"edDeviceName", "DEVICENAME", "Sämple", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.text);
        // Writes and beeps are counted as differences, because the same register comes up in
        // several cases. An accepted entry gives one write and no beep, a refused one gives one
        // beep and no write.
        const int before = int(writesTo(c.key).size());
        const int beeps = test::beeper().beeps;
        enter(c.edit, QString::fromUtf8(c.text));
        EXPECT_EQ(int(writesTo(c.key).size()) - before, c.written ? 1 : 0);
        EXPECT_EQ(test::beeper().beeps - beeps, c.written ? 0 : 1);
        escape(c.edit);
    }
    // The last accepted value is still in the module: neither 10000 nor 1,5 replaced it.
    EXPECT_EQ(get("NETTIMEOUT"), 9999);
}

// Each list translates between its items and the module's codes, in both directions. Going out,
// the text Pt100 is sent as 25 and the 16 s filter as 5; coming in, function code 13 selects the
// discrete counter's text.
TEST_F(Brensa400Tabs, TheAnalogInputListsWriteTheChosenCodes)
{
    openModule();
    showTab(TBrensa400Form::tabAnalogInputs);
    choose(combo("cbSensor3"), QStringLiteral("Pt100"));
    EXPECT_EQ(writesTo("SENSORTYPE3").last(), QStringLiteral("25"));
    choose(combo("cbFilter2"), QStringLiteral("16 с"));
    EXPECT_EQ(writesTo("FILTER2").last(), QStringLiteral("5"));
    choose(combo("cbInpFunc4"), QStringLiteral("Влажность (психрометрия)"));
    EXPECT_EQ(writesTo("INPUTFUNC4").last(), QStringLiteral("8"));
    EXPECT_EQ(combo("cbSensor1")->maxVisibleItems(), 16);
    EXPECT_EQ(combo("cbInpFunc4")->property("Tag").toInt(), 4);

    // Codes beyond the lists show no item.
    set("SENSORTYPE3", 30);
    set("INPUTFUNC1", 0);
    set("FILTER1", 6);
    // All three codes lie outside their lists: a filter of 6 is one past the 5 written above, and
    // functions do not include 0. The index must become -1, since keeping the former item would
    // show a setting the module does not have.
    tick();
    for (const char* name : {"cbSensor3", "cbInpFunc1", "cbFilter1"})
        EXPECT_EQ(combo(name)->currentIndex(), -1) << name;
    set("INPUTFUNC1", 13);
    tick();
    EXPECT_EQ(combo("cbInpFunc1")->currentText(), QStringLiteral("Счётчик дискретного входа"));
}

// The two lists behave differently while the module is silent: a choice of function is dropped
// when the last read failed, whereas a filter is sent all the same.
TEST_F(Brensa400Tabs, AnInputFunctionIsWrittenOnlyAfterAGoodRead)
{
    openModule();
    showTab(TBrensa400Form::tabAnalogInputs);
    device->faults.silent = true;
    // This tick fails to read the registers, which puts the function list into its unread state
    // before the user touches it.
    tick();
    const int mark = requestsSince(0);
    choose(combo("cbInpFunc1"), QStringLiteral("Прямая трансляция"));
    choose(combo("cbFilter1"), QStringLiteral("1 с"));
    // The function is dropped; the filter is sent (every item the keys
    // pass on the way), and goes unanswered.
    EXPECT_TRUE(writesTo("INPUTFUNC1").isEmpty());
    EXPECT_EQ(requests(mark).last(), QStringLiteral("FILTER1=1"));
    // The dropped choice also leaves the list without the focus.
    EXPECT_NE(QApplication::focusWidget(), combo("cbInpFunc1"));
    device->faults.silent = false;
    // The first good read puts the module's own function back on screen, so nothing remains of the
    // dropped choice.
    tick();
    EXPECT_EQ(combo("cbInpFunc1")->currentIndex(), 0);
}

// Each entry is checked alone against -999 and 9999, both limits included. The begin and end of a
// scale are not compared with each other, so input 4 may hold 5000 and -5 at once.
TEST_F(Brensa400Tabs, ScaleEntriesKeepThePagesLimitsOnly)
{
    openModule();
    showTab(TBrensa400Form::tabAnalogInputs);
    set("LBT2", 12.5);
    tick();
    EXPECT_EQ(textOf("edScaleLow2"), QStringLiteral("12,500"));
    set("HBT2", std::numeric_limits<double>::quiet_NaN());
    // A value that is not a number gets the error text, which differs from the mark for a value
    // that was not read. Typed in by the user, the text nan is refused like abc.
    tick();
    EXPECT_EQ(textOf("edScaleHigh2"), QStringLiteral("Ошибка"));
    const struct {
        const char* edit;
        const char* key;
        const char* text;
        bool written;
    } cases[] = {
        {"edScaleLow1", "LBT1", "-999", true},
        {"edScaleHigh1", "HBT1", "9999", true},
        {"edScaleLow3", "LBT3", "-999,5", false},
        {"edScaleHigh3", "HBT3", "10000", false},
        {"edScaleHigh4", "HBT4", "abc", false},
        {"edScaleHigh4", "HBT4", "nan", false},
        // A begin above the end is the user's business.
        {"edScaleLow4", "LBT4", "5000", true},
        {"edScaleHigh4", "HBT4", "-5", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.text);
        const int before = int(writesTo(c.key).size());
        enter(c.edit, QString::fromUtf8(c.text));
        EXPECT_EQ(int(writesTo(c.key).size()) - before, c.written ? 1 : 0);
        // The edit itself must know that it refused the text, in step with the missing write.
        EXPECT_EQ(control<TEdit>(c.edit)->Refused(), !c.written);
        escape(c.edit);
    }
    EXPECT_EQ(get("LBT4"), 5000);
    EXPECT_EQ(get("HBT4"), -5);
    EXPECT_EQ(page()->ScaleLimits(0).low, -999.0);
}

TEST_F(Brensa400Tabs, ASquareRootBoxWritesOnlyTheUsersClick)
{
    openModule();
    showTab(TBrensa400Form::tabAnalogInputs);
    set("SQRT2", 3); // bit 0 is the one that counts
    // The count serves only the failure message below, where it tells how many requests the two
    // ticks made.
    const int writes = int(bus.traffic.size());
    tick();
    tick();
    EXPECT_TRUE(box("chbSquare2")->isChecked());
    EXPECT_FALSE(box("chbSquare1")->isChecked());
    // Setting the box from a read must not look like a click, or each poll would write the value
    // back to the module.
    EXPECT_TRUE(writtenKeys().isEmpty()) << int(bus.traffic.size()) - writes;
    tickOff("chbSquare2");
    tickOff("chbSquare1");
    // The click writes the whole register as 0 or 1. The value 3 planted above becomes 0, so bit 1
    // is not carried over.
    EXPECT_EQ(writesTo("SQRT2"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(writesTo("SQRT1"), QStringList{QStringLiteral("1")});
    // An unread box is grey and its click writes nothing.
    device->faults.silent = true;
    tick();
    EXPECT_TRUE(box("chbSquare3")->Grayed());
    tickOff("chbSquare3");
    EXPECT_TRUE(writesTo("SQRT3").isEmpty());
}

// Every model names its own pair of dialogs in the table of variants. The real factories are
// replaced by bare dialogs that carry the requested name, which shows what the page asked for
// without running a calibration.
TEST_F(Brensa400Tabs, EachModelOpensItsOwnDialogsWithThePollingStopped)
{
    struct Saved {
        QString name;
        dialogs::Factory factory;
    };
    for (const TBrensaVariant& v : BrensaVariants()) {
        SCOPED_TRACE(v.formClass);
        openModule(v.typeCode);
        std::vector<Saved> saved;
        QStringList opened;
        for (const char* name : {v.dialogs.calibration, v.dialogs.check}) {
            const QString n = QString::fromLatin1(name);
            saved.push_back({n, dialogs::Find(n)});
            // The name is captured by value, because the loop variable is gone by the time the
            // page calls the factory.
            dialogs::Register(n, [n](TprModel&) {
                auto* d = new QDialog;
                d->setObjectName(n);
                return d;
            });
        }
        bool pollingStopped = false;
        int traffic = 0;
        // The script runs while the dialog is up, so it sees the timer as the dialog would. It
        // refers to locals of this loop pass and is therefore cleared before they go out of scope.
        test::modal().script = [&](QDialog* d) {
            opened << d->objectName();
            pollingStopped = !form->MainTimer->isActive();
            traffic = int(bus.traffic.size());
            return 0;
        };
        page()->OpenCalibration();
        EXPECT_TRUE(pollingStopped);
        page()->OpenCheck();
        // The count taken inside the check dialog still holds after it has closed: no request was
        // sent in between.
        EXPECT_EQ(traffic, int(bus.traffic.size()));
        EXPECT_EQ(opened,
                  (QStringList{QString::fromLatin1(v.dialogs.calibration), QString::fromLatin1(v.dialogs.check)}));
        EXPECT_TRUE(form->MainTimer->isActive());
        // The registry outlives the test, so the former factories go back for the tests that
        // follow.
        for (const Saved& s : saved)
            dialogs::Register(s.name, s.factory);
        test::modal().script = {};
        // The window of this model is closed and the bus log emptied, so that the next model
        // starts from nothing.
        main.reset();
        bus.clear();
    }
}

// Protected mode is on so that the service tab is visible and measured like the rest.
TEST_F(Brensa400Tabs, EveryTabFitsTheSmallestWindow)
{
    openModule(TprBrensa40X::kBrensa400Code, true);
    main->resize(main->minimumSize());
    QCoreApplication::processEvents();
    for (int i = 0; i < form->pcMain->count(); ++i) {
        showTab(i);
        QCoreApplication::processEvents();
        QWidget* sheet = form->pcMain->widget(i);
        // Nothing the tab lays out reaches past its edges; the rows of a
        // scrolling tab may lie below its bottom.
        const auto* area = sheet->findChild<QScrollArea*>();
        for (QWidget* w : sheet->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            // Positions are mapped to the sheet because widgets sit in nested parents. QRect puts
            // the right edge at left + width - 1, so a widget at 0 that is as wide as the sheet
            // passes.
            const QRect r(w->mapTo(sheet, QPoint(0, 0)), w->size());
            EXPECT_LE(r.right(), sheet->width()) << w->objectName().toStdString() << " on tab " << i;
            if (!area || !area->widget()->isAncestorOf(w)) {
                EXPECT_LE(r.bottom(), sheet->height()) << w->objectName().toStdString() << " on tab " << i;
            }
        }
        const QStringList unfit = test::unfitTexts(main.get());
        EXPECT_TRUE(unfit.isEmpty()) << "tab " << i << ":\n" << unfit.join(QLatin1Char('\n')).toStdString();
        test::snapshot(main.get(), QStringLiteral("Brensa400Form-tab%1").arg(i));
    }
}

TEST_F(Brensa400Tabs, TheKeyboardWalksTheAnalogInputsAndLeavesForTheTree)
{
    openModule();
    showTab(TBrensa400Form::tabAnalogInputs);
    focus(combo("cbSensor1"));
    QStringList passed;
    // The limit of 40 steps ends the walk if the focus circles without reaching the tree; the
    // check below then fails and prints the path taken.
    for (int i = 0; i < 40 && QApplication::focusWidget() != tree(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        passed << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    EXPECT_EQ(QApplication::focusWidget(), tree()) << passed.join(u' ').toStdString();
    // Row by row across the two inputs of a block, the square-root boxes included.
    EXPECT_EQ(passed.mid(0, 6),
              (QStringList{"cbSensor2", "cbFilter1", "cbFilter2", "cbInpFunc1", "cbInpFunc2", "edScaleLow1"}));
    EXPECT_TRUE(passed.contains(QStringLiteral("chbSquare2")));
    EXPECT_TRUE(passed.contains(QStringLiteral("chbSquare4")));
    // Space on a box is the user's click as well.
    focus(box("chbSquare1"));
    QTest::keyClick(box("chbSquare1"), Qt::Key_Space);
    EXPECT_EQ(writesTo("SQRT1"), QStringList{QStringLiteral("1")});
}
