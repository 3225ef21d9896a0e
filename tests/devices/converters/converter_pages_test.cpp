/*
 * Drives the converter settings pages as a user would and checks both ends: what the widgets show
 * and what reaches the simulated instrument. Tests change register values or fault flags on that
 * instrument, let tick() carry a poll to the page, then read the controls; entries and clicks go
 * the other way and are checked through writesTo or the list of accepted commands. The control has
 * to be on the shown tab, so showTab comes first, and a changed register needs a tick before its
 * control is read. Beeps, messages, the modal script and the dialog factories sit outside the
 * fixture's widgets, so tests compare beeps by difference and take their factories back at the
 * end.
 */
#include "app/PageFixture.h"

#include "core/registers/Globals.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/ConvertersParts.h"
#include "devices/converters/prRangedConverter.h"
#include "sim/SimConverters.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

using namespace converters;

// Opens a fresh page for every test on the model's own type code and register table, after the
// base SetUp has run. The two helpers only shorten typed lookups of controls by object name.
class ConvertersUlvan110Page : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprUlvan110::kTypeCode, TprUlvan110::Registers());
    }
    TComboBox* combo(const char* name) const { return control<TComboBox>(name); }
    TLightCheck* light(const char* name) const { return control<TLightCheck>(name); }
};

TEST_F(ConvertersUlvan110Page, ShowsTheFirstTabAndKeepsPolling)
{
    EXPECT_EQ(form->CaptionLabel(), DeviceName(7) + QStringLiteral(" /адрес: 1"));
    EXPECT_EQ(form->pcMain->currentIndex(), 0);
    EXPECT_EQ(textOf("edAddress"), QStringLiteral("1"));
    EXPECT_EQ(combo("cbProtocol")->currentText(), QStringLiteral("Modbus"));
    EXPECT_EQ(combo("cbBaud")->currentText(), QStringLiteral("115200"));
    EXPECT_EQ(combo("cbParity")->currentText(), QStringLiteral("Нет"));
    EXPECT_TRUE(form->MainTimer->isActive());
    EXPECT_EQ(form->MainTimer->interval(), 100);
    test::snapshot(main.get(), QStringLiteral("ulvan110-interface"));
    // Starts at 1 because tab 0 is already in the picture of the main window taken just before.
    for (int t = 1; t < 5; ++t) {
        showTab(t);
        test::snapshot(form, QStringLiteral("ulvan110-tab%1").arg(t));
    }
}

TEST_F(ConvertersUlvan110Page, PollingPausesWhileTheWindowIsMinimisedAndResumes)
{
    // Minimised and restored by the window system, as the user's click on
    // the title bar does.
    main->windowHandle()->setWindowStates(Qt::WindowMinimized);
    // The state change arrives as an event, so it must be delivered before the timer is checked.
    // The ASSERT after it stops the test where the platform ignored the request, instead of
    // blaming the timer.
    QCoreApplication::processEvents();
    ASSERT_TRUE(main->isMinimized());
    EXPECT_FALSE(form->MainTimer->isActive());
    main->windowHandle()->setWindowStates(Qt::WindowNoState);
    QCoreApplication::processEvents();
    ASSERT_FALSE(main->isMinimized());
    EXPECT_TRUE(form->MainTimer->isActive());
}

TEST_F(ConvertersUlvan110Page, AnInstrumentThatDoesNotAnswer)
{
    device->faults.silent = true;
    tick();
    EXPECT_EQ(textOf("edAddress"), rsNoData);
    EXPECT_EQ(combo("cbProtocol")->currentIndex(), -1);
    EXPECT_EQ(combo("cbBaud")->currentIndex(), -1);
    EXPECT_TRUE(form->MainTimer->isActive());
    // No tick follows showTab here, so showing a tab must by itself bring that tab's failed reads
    // to its controls. Each kind of control has its own way to say there is no value: text for an
    // edit, index -1 for a combo, grey for a box or light.
    showTab(2);
    EXPECT_TRUE(control<TCheckBox>("chbReverse")->Grayed());
    EXPECT_EQ(textOf("edIOutHost"), rsNoData);
    showTab(1);
    EXPECT_EQ(light("lcOutBreaks")->State(), TLightCheck::cbGrayed);
    EXPECT_EQ(textOf("edInputT"), rsNoData);
    // Polling goes on and picks the instrument up again.
    device->faults.silent = false;
    tick();
    EXPECT_EQ(textOf("edInputT"), QStringLiteral("23,5"));
}

// Register codes are not combo indexes: baud code 10 is entry 0, and code 9 has no entry. The
// order of the cases matters, since a known code comes before an unknown one: parity goes from
// index 0 to -1, which shows that an unknown code clears the earlier choice instead of leaving it
// on screen.
TEST_F(ConvertersUlvan110Page, CodesOfTheInterfaceTab)
{
    // clang-format off
    const struct { const char* key; int value; const char* box; int index; } cases[] = {
        {"DEVICEBAUDRATE", 10, "cbBaud", 0},   {"DEVICEBAUDRATE", 9, "cbBaud", -1},
        {"MODBUSFORMAT", 0, "cbParity", 0},    {"MODBUSFORMAT", 2, "cbParity", -1},
        {"MODBUSFORMAT", 7, "cbParity", -1},   {"DATACOMMUNICATIONPROTOCOL", 1, "cbProtocol", 1},
    };
    // clang-format on
    for (const auto& c : cases) {
        set(c.key, c.value);
        tick();
        EXPECT_EQ(combo(c.box)->currentIndex(), c.index) << c.key << "=" << c.value;
    }
}

TEST_F(ConvertersUlvan110Page, ProtectedModeShowsTheTabsWithinOneTick)
{
    main->ProtectedMode = false;
    tick();
    EXPECT_FALSE(form->pcMain->isVisible());
    EXPECT_FALSE(control<QPushButton>("bbCalibrate")->isEnabled());
    // Marks the current end of the traffic log so that requestsSince counts only what the next
    // tick sends.
    const int mark = int(bus.traffic.size());
    tick();
    EXPECT_EQ(requestsSince(mark), 4); // the hidden first tab is still read
    main->ProtectedMode = true;
    tick();
    EXPECT_TRUE(form->pcMain->isVisible());
    EXPECT_TRUE(control<QPushButton>("bbCalibrate")->isEnabled());
}

// While an edit has the focus, a successful poll must leave its text alone, or typing would be
// overwritten every 100 ms. Escape gives up the focus without writing, which lets the next tick
// put the instrument's value back.
TEST_F(ConvertersUlvan110Page, TypedTextSurvivesPollingAndEscapeRestores)
{
    auto* edit = control<TEdit>("edAddress");
    focus(edit);
    edit->setText(QStringLiteral("12"));
    tick();
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    escape("edAddress");
    EXPECT_FALSE(edit->hasFocus());
    tick();
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    EXPECT_TRUE(writesTo("DEVICEADDRESS").isEmpty());

    // A failed read reaches the focused edit all the same.
    focus(edit);
    // Sets up the exception to that protection: with typed text in a focused edit, the no-data
    // text still replaces it.
    edit->setText(QStringLiteral("12"));
    device->faults.silent = true;
    tick();
    EXPECT_EQ(edit->text(), rsNoData);
}

// Refusals happen before anything goes out on the bus. The pairs with the accepted values further
// down frame the limits: 22,5 is refused and 22 taken for the current, 100 is refused and 99 taken
// for the password. Numbers use a decimal comma.
TEST_F(ConvertersUlvan110Page, RefusedEntriesWriteNothing)
{
    showTab(2);
    // clang-format off
    const struct { const char* edit; const char* text; const char* key; } refused[] = {
        {"edIOutHost", "22,5", "IOUTHOST"}, {"edIOutHost", "abc", "IOUTHOST"},
        {"edIOutHost", "nan", "IOUTHOST"},  {"edCompResistance", "-0,1", "COMPRESISTANCE"},
        {"edParole", "100", "PAROLE"},      {"edParole", "5,5", "PAROLE"},
    };
    // clang-format on
    for (const auto& c : refused) {
        // The beep counter runs on through the cases, so each one compares with its own starting
        // value.
        const int beeps = test::beeper().beeps;
        enter(c.edit, QString::fromUtf8(c.text));
        auto* edit = control<TEdit>(c.edit);
        EXPECT_TRUE(edit->Refused()) << c.text;
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red)) << c.text;
        EXPECT_TRUE(edit->hasFocus()) << c.text;
        EXPECT_EQ(test::beeper().beeps, beeps + 1) << c.text;
        EXPECT_TRUE(writesTo(c.key).isEmpty()) << c.text;
    }
    // Leaving the edit takes the red away; the next tick restores the value.
    focus(control<QWidget>("cbFilter"));
    // The last refused text was 5,5. Losing the focus ends the refused state at once, but the text
    // itself is replaced only by the following tick.
    EXPECT_FALSE(control<TEdit>("edParole")->Refused());
    tick();
    EXPECT_EQ(textOf("edParole"), QStringLiteral("0"));

    // Accepted entries are written exactly as typed, once each. Comparing the whole list also
    // proves that none of the refused texts above slipped out late.
    enter("edIOutHost", QStringLiteral("22"));
    enter("edCompResistance", QStringLiteral("100"));
    enter("edParole", QStringLiteral("99"));
    EXPECT_EQ(writesTo("IOUTHOST"), QStringList{QStringLiteral("22")});
    EXPECT_EQ(writesTo("COMPRESISTANCE"), QStringList{QStringLiteral("100")});
    EXPECT_EQ(writesTo("PAROLE"), QStringList{QStringLiteral("99")});
    EXPECT_FALSE(control<TEdit>("edParole")->hasFocus());
}

TEST_F(ConvertersUlvan110Page, AddressChange)
{
    // 0 and 248 lie just outside the range 1 to 247 that the page accepts.
    for (const char* bad : {"0", "248", "abc"}) {
        enter("edAddress", QString::fromLatin1(bad));
        EXPECT_TRUE(control<TEdit>("edAddress")->Refused()) << bad;
    }
    EXPECT_TRUE(writesTo("DEVICEADDRESS").isEmpty());

    // A write the instrument refuses keeps the old address.
    device->faults.exceptionCode = 4;
    // The entry itself is valid; it is the instrument that answers with an exception. The model's
    // address and the caption may change only after a successful write, otherwise the page would
    // go on polling an address where nothing answers.
    enter("edAddress", QStringLiteral("5"));
    device->faults.exceptionCode = 0;
    EXPECT_EQ(form->Model().Address, 1u);
    EXPECT_EQ(form->CaptionLabel(), DeviceName(7) + QStringLiteral(" /адрес: 1"));

    enter("edAddress", QStringLiteral("5"));
    EXPECT_EQ(form->Model().Address, 5u);
    // The caption after a change of address is worded differently from the one the page opens
    // with, so the two strings are not interchangeable.
    EXPECT_EQ(form->CaptionLabel(), DeviceName(7) + QStringLiteral(" -  (адрес: 5)"));
    EXPECT_EQ(port(0)->child(0)->text(0), DeviceName(7));
    // The first byte of a Modbus request is the address, so the first frame after the mark shows
    // that polling itself has moved to 5, not just the caption.
    const int mark = int(bus.traffic.size());
    tick();
    EXPECT_EQ(quint8(bus.traffic[mark][0]), 5);
    EXPECT_EQ(textOf("edAddress"), QStringLiteral("5"));
}

// A key or a paste beyond the address's three characters cuts nothing: the
// edit keeps the whole text, beeps and stays red, also after leaving it,
// and Enter writes nothing; once the text fits again, Enter writes it.
TEST_F(ConvertersUlvan110Page, TextBeyondTheLengthLimitIsKeptRedAndNeverWritten)
{
    auto* edit = control<TEdit>("edAddress");
    // Both inputs are four characters long, one above the limit. The field written holds what is
    // left after one Backspace: 1000 becomes 100 and 2470 becomes 247, both valid addresses.
    const struct {
        const char* how;
        std::function<void()> give;
        const char* written;
    } cases[] = {
        {"typed", [edit] { QTest::keyClicks(edit, QStringLiteral("1000")); }, "100"},
        {"pasted",
         [edit] {
             QGuiApplication::clipboard()->setText(QStringLiteral("2470"));
             QTest::keySequence(edit, QKeySequence::Paste);
         },
         "247"},
    };
    // Grows along with the cases, as writesTo returns the whole history: it is empty during the
    // first case, then 100, then 100 and 247.
    QStringList written;
    for (const auto& c : cases) {
        focus(edit);
        // With everything selected, the keys or the paste replace the present address instead of
        // being added to it.
        edit->selectAll();
        const int beeps = test::beeper().beeps;
        c.give();
        EXPECT_EQ(edit->text().size(), 4) << c.how;
        EXPECT_TRUE(edit->Refused()) << c.how;
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red)) << c.how;
        // One beep for the excess, however it came in. Enter on the refused text then adds a
        // second one, hence the + 2 below.
        EXPECT_EQ(test::beeper().beeps, beeps + 1) << c.how;
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(test::beeper().beeps, beeps + 2) << c.how;
        EXPECT_TRUE(edit->hasFocus()) << c.how;
        // Unlike a value out of range, whose red goes when the focus leaves, a text that is too
        // long stays refused after the edit is left.
        focus(control<QWidget>("pcMain"));
        EXPECT_TRUE(edit->Refused()) << c.how;
        EXPECT_EQ(writesTo("DEVICEADDRESS"), written) << c.how;

        focus(edit);
        // Puts the cursor behind the last character without selecting, so that Backspace removes
        // just the surplus one.
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_FALSE(edit->Refused()) << c.how;
        QTest::keyClick(edit, Qt::Key_Return);
        written << QString::fromLatin1(c.written);
        EXPECT_EQ(writesTo("DEVICEADDRESS"), written) << c.how;
    }
}

// Several controls share one register, so each change must be a read-modify-write that keeps the
// bits of the others. Here 0x300 with the reverse box clicked becomes 0x304, which is the 772
// expected below.
TEST_F(ConvertersUlvan110Page, BitsOfTheFlagsWord)
{
    showTab(2);
    // A refresh that changes the boxes writes nothing back.
    set("DEVICEFUNCTION", 0x300);
    tick();
    EXPECT_TRUE(control<TCheckBox>("chbHost")->isChecked());
    EXPECT_TRUE(writesTo("DEVICEFUNCTION").isEmpty());

    QTest::mouseClick(control<TCheckBox>("chbReverse"), Qt::LeftButton);
    EXPECT_EQ(writesTo("DEVICEFUNCTION"), QStringList{QStringLiteral("772")});

    // Two quick changes of the same word build on each other.
    set("DEVICEFUNCTION", 0x104);
    // Brings the word 0x104 to the page before two changes follow with no tick in between. The
    // first sets 0x400 and gives 0x504; the second sets 0xC000 and must start from 0x504, giving
    // 0xC504. Starting from the last polled word would give 0xC104 and lose the output type.
    tick();
    auto* outType = combo("cbOutType");
    focus(outType);
    QTest::keyClick(outType, Qt::Key_Down); // 0-20 mA
    auto* wiring = combo("cbSensorConnection");
    focus(wiring);
    QTest::keyClick(wiring, Qt::Key_End); // four-wire
    EXPECT_EQ(writesTo("DEVICEFUNCTION").mid(1), (QStringList{QString::number(0x504), QString::number(0xC504)}));

    set("DEVICEFUNCTION", 0x104);
    // The refresh also drops the wiring bits written before, so the last entry of the output list
    // gives 0x904 and not 0xC904.
    tick();
    focus(outType);
    QTest::keyClick(outType, Qt::Key_End); // 0-5 mA
    EXPECT_EQ(writesTo("DEVICEFUNCTION").last(), QString::number(0x904));
}

TEST_F(ConvertersUlvan110Page, AGrayedBoxWritesNothing)
{
    showTab(2);
    device->faults.silent = true;
    tick();
    // The instrument can answer again, but no tick has told the page yet. An empty list of writes
    // therefore shows that the page held them back, not that they were lost on a silent line.
    device->faults.silent = false;
    auto* box = control<TCheckBox>("chbReverse");
    ASSERT_TRUE(box->Grayed());
    QTest::mouseClick(box, Qt::LeftButton);
    combo("cbOutType")->setFocus();
    QTest::keyClick(combo("cbOutType"), Qt::Key_Down);
    EXPECT_TRUE(writesTo("DEVICEFUNCTION").isEmpty());
}

// In these cases bit 0 means a broken sensor and wins over the limits, as 0x7 shows. Without it,
// bit 2 reports a limit and bit 1 tells which: 0x6 is the upper one, 0x4 the lower one.
TEST_F(ConvertersUlvan110Page, StatusTextsReplaceTheMeasuredValues)
{
    showTab(1);
    // clang-format off
    const struct { int diagnostics; const char* text; } cases[] = {
        {0x6, "Верхняя граница"}, {0x4, "Нижняя граница"}, {0x41, "Обрыв датчика"}, {0x7, "Обрыв датчика"},
    };
    // clang-format on
    for (const auto& c : cases) {
        set("DIAGNOSTICS", c.diagnostics);
        // Counted on the instrument's side, to see how many requests this single tick costs.
        const int before = int(device->received.size());
        tick();
        EXPECT_EQ(textOf("edInputT"), QString::fromUtf8(c.text));
        EXPECT_EQ(textOf("edInputOhm"), QString::fromUtf8(c.text));
        EXPECT_EQ(control<TEdit>("edInputT")->palette().color(QPalette::Text), clPurple);
        EXPECT_EQ(int(device->received.size()) - before, 4); // no input register read
    }
    set("DIAGNOSTICS", 0);
    // Once the status is clear, the numbers and their normal colour must come back without
    // reopening the tab.
    tick();
    EXPECT_EQ(textOf("edInputT"), QStringLiteral("23,5"));
    EXPECT_EQ(textOf("edInputOhm"), QStringLiteral("109,152"));
    EXPECT_EQ(control<TEdit>("edInputT")->palette().color(QPalette::Text), clNavy);
}

TEST_F(ConvertersUlvan110Page, DiagnosticsAndTheCalibrationPrecondition)
{
    int opened = 0;
    // Puts a plain dialog in place of the calibration form and counts its creations. The factory
    // holds a reference to the local counter, so it is taken back at the end of the test.
    TConverterForm::SetDialog(QStringLiteral("TUlvan110CalibrateForm"), [&](TprModel&) {
        ++opened;
        return new QDialog;
    });
    test::modal().script = [](QDialog*) { return 0; };

    set("DIAGNOSTICS", (1 << 9) | (3 << 14));
    // The word is 0xC200. Bit 9 only lights the restart lamp and does not count as an error; bits
    // 14 and 15 hold the wiring in use, where 3 is four-wire and 2 is three-wire.
    showTab(3);
    EXPECT_EQ(textOf("edSelfDiag"), QStringLiteral("Нет ошибок"));
    EXPECT_TRUE(light("lcRestartStatus")->Checked());
    showTab(1);
    EXPECT_EQ(combo("cbSensorConnectionInd")->currentText(), QStringLiteral("Четырехпроводная"));
    QTest::mouseClick(control<QPushButton>("bbCalibrate"), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(line.dtr());

    set("DIAGNOSTICS", (1 << 9) | (2 << 14));
    tick();
    EXPECT_EQ(combo("cbSensorConnectionInd")->currentText(), QStringLiteral("Трехпроводная"));
    // With three-wire wiring the page warns instead of calling the factory, so the counter stays
    // at 1.
    QTest::mouseClick(control<QPushButton>("bbCalibrate"), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text, QStringLiteral("Метрологическая настройка возможна только при\r\n"
                                                             "четырехпроводной схеме подключения датчика"));
    EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Warning);

    set("DIAGNOSTICS", 0x41);
    // 0x41 leaves the wiring bits at zero, which matches no entry of the combo, and the diagnosis
    // shows the word as four hexadecimal digits, 0041.
    tick();
    EXPECT_EQ(combo("cbSensorConnectionInd")->currentIndex(), -1);
    EXPECT_TRUE(light("lcOutBreaks")->Checked());
    EXPECT_EQ(textOf("edInputT"), QStringLiteral("Обрыв датчика"));
    showTab(3);
    EXPECT_EQ(textOf("edSelfDiag"), QStringLiteral("Код ошибки: 0041"));
    TConverterForm::SetDialog(QStringLiteral("TUlvan110CalibrateForm"), {});
}

TEST_F(ConvertersUlvan110Page, NoReadWhileADialogIsOpen)
{
    // Starts at -1 so that a script that never ran cannot pass for a dialog without reads.
    int readsDuringDialog = -1;
    TConverterForm::SetDialog(QStringLiteral("TUlvan110CheckForm"), [](TprModel&) { return new QDialog; });
    showTab(1);
    // The timer must start again both when the dialog returns and when it ends in an exception.
    for (bool fails : {false, true}) {
        test::modal().script = [&](QDialog*) -> int {
            const int mark = int(bus.traffic.size());
            EXPECT_FALSE(form->MainTimer->isActive());
            // Longer than two polling intervals of 100 ms, so a timer still running would have
            // produced requests by now.
            QTest::qWait(250);
            readsDuringDialog = requestsSince(mark);
            if (fails)
                throw std::runtime_error("диалог прерван");
            return 0;
        };
        QTest::mouseClick(control<QPushButton>("bbCheck"), Qt::LeftButton);
        EXPECT_EQ(readsDuringDialog, 0);
        EXPECT_TRUE(form->MainTimer->isActive());
    }
    // One message for both passes together: the exception is reported, the normal return is not.
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text, QStringLiteral("диалог прерван"));
    TConverterForm::SetDialog(QStringLiteral("TUlvan110CheckForm"), {});
}

TEST_F(ConvertersUlvan110Page, SensorChoiceRebuildsTheSubranges)
{
    showTab(2);
    auto* sensor = combo("cbSensor");
    auto* subrange = combo("cbSubrange");
    EXPECT_EQ(subrange->count(), 13);
    // The cast holds because the fixture opened the page with this model's type code. Rows of the
    // table are sensors and columns are subranges; the page starts on sensor 5.
    const auto& texts = static_cast<TprUlvan110&>(form->Model()).RangeTexts;
    EXPECT_EQ(subrange->itemText(0), QStringLiteral("1:  ") + texts.Text(5, 0));

    focus(sensor);
    // Every Up has to move the index for the loop to end, so the combo needs the focus first.
    // Steps on the way may write too, which is why only the last write is checked.
    while (sensor->currentIndex() > 3)
        QTest::keyClick(sensor, Qt::Key_Up); // "4: 100П  (a = 0,00391 /°C)"
    EXPECT_EQ(writesTo("SENSORTYPE").last(), QStringLiteral("3"));
    EXPECT_EQ(subrange->count(), 13);
    EXPECT_EQ(subrange->itemText(0), QStringLiteral("1:  ") + texts.Text(3, 0));
    EXPECT_FALSE(texts.Text(3, 0).isEmpty());

    focus(sensor);
    // The user's own characteristic has no range texts. The list keeps its 13 numbered entries, so
    // an index still stands for the same subrange code.
    QTest::keyClick(sensor, Qt::Key_End); // "12: НСХ пользователя"
    EXPECT_EQ(subrange->itemText(0), QStringLiteral("1:  "));
    EXPECT_EQ(subrange->itemText(12), QStringLiteral("13:  "));
}

TEST_F(ConvertersUlvan110Page, ServiceCommandsAndTheSerialNumber)
{
    showTab(3);
    EXPECT_EQ(control<QPushButton>("bbRestart")->text(), QStringLiteral("Рестарт устройства"));
    QTest::mouseClick(control<QPushButton>("bbRestartStatusReset"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("bbRestart"), Qt::LeftButton);
    // 22 resets the restart status and 23 restarts the device; the list keeps the order of the
    // clicks.
    EXPECT_EQ(sim::acceptedCommands(*device), (QList<int>{22, 23}));
    showTab(4);
    EXPECT_EQ(textOf("edSerialNumber"), QStringLiteral("1100000417"));
    enter("edSerialNumber", QStringLiteral("SN-42"));
    EXPECT_EQ(writesTo("SERIALNUM"), QStringList{QStringLiteral("SN-42")});
    // Three in all, over the two commands and the serial number.
    EXPECT_EQ(writesTo("CALIBRATIONENABLE").size(), 3);
}

class ConvertersUlvan111Page : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprUlvan111::kTypeCode, TprUlvan111::Registers());
    }
};

TEST_F(ConvertersUlvan111Page, CompensationBoxSendsItsCommand)
{
    showTab(2);
    auto* box = control<TCheckBox>("chbCJCOn");
    EXPECT_FALSE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(sim::acceptedCommands(*device), QList<int>{21});
    // The box must take its state from the instrument's answer. After this tick it is checked, so
    // the second click asks for the opposite and sends 20 instead of 21.
    tick();
    EXPECT_TRUE(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(sim::acceptedCommands(*device), (QList<int>{21, 20}));
    EXPECT_EQ(control<TComboBox>("cbSubrange")->count(), 9);
    for (int t = 0; t < 5; ++t) {
        showTab(t);
        test::snapshot(form, QStringLiteral("ulvan111-tab%1").arg(t));
    }
}

// The menu password of every converter that has one shows masked, with a
// box that reveals it; what the page says in place of a value shows plain.
class ConvertersPassword : public PageTest {};

TEST_F(ConvertersPassword, IsMaskedWithABoxThatRevealsIt)
{
    const struct {
        int code;
        std::span<const RegDef> registers;
    } models[] = {
        {TprUlvan110::kTypeCode, TprUlvan110::Registers()}, {TprUlvan111::kTypeCode, TprUlvan111::Registers()},
        {TprUlvan112::kTypeCode, TprUlvan112::Registers()}, {TprUlvan113::kTypeCode, TprUlvan113::Registers()},
        {TprUlvan114::kTypeCode, TprUlvan114::Registers()},
    };
    for (const auto& m : models) {
        SCOPED_TRACE(m.code);
        // The old page goes first, then its instrument, so each model starts with an empty history
        // and PAROLE shows only its own write.
        main.reset();
        bus.clear();
        open(m.code, m.registers);
        showTab(2);
        auto* password = control<TEdit>("edParole");
        auto* reveal = control<QCheckBox>("chbShowPasswords");
        ASSERT_NE(reveal, nullptr);
        EXPECT_TRUE(reveal->isVisible());
        EXPECT_EQ(reveal->text(), QStringLiteral("Показать пароль"));
        EXPECT_EQ(password->text(), QStringLiteral("0"));
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        reveal->click();
        EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
        reveal->click();
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        device->faults.silent = true;
        // Without an answer the edit holds a message and not a password, so masking is lifted for
        // it although the reveal box is off. After the entry of 42 the mask is back.
        tick();
        EXPECT_EQ(password->text(), rsNoData);
        EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
        device->faults.silent = false;
        // Typed while masked, it is written as typed.
        enter("edParole", QStringLiteral("42"));
        EXPECT_EQ(writesTo("PAROLE"), QStringList{QStringLiteral("42")});
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    }
}
