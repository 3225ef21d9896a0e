/*
 * Drives the logger's page as an operator would, by clicks, keys and dialogs, against a simulated
 * logger on a test bus. A test opens the page, acts on it, then checks three things: the requests
 * recorded in the bus traffic, the message boxes shown, and the state of the page's slot list or
 * of the simulated logger. Tests that look at traffic take a mark of its length first and read
 * what was sent after it. Hooks on the test clock and on the message box let a test act in the
 * middle of a transfer, because the page's pauses and questions call back into it.
 */
#include "app/PageFixture.h"
#include "core/registers/Globals.h"
#include "core/widgets/PageControls.h"
#include "devices/logger/HavroTraffic.h"
#include "logger/HavroDevUnit.h"
#include "logger/HavroSlotWindow.h"
#include "logger/HavroUnit.h"
#include "logger/RTCSelectUnit.h"
#include "logger/prHavro.h"
#include "sim/SimHavro.h"

#include <QCalendarWidget>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeEdit>

using namespace logger;

namespace {

// These two texts are compared whole in several tests below, with a tail added that tells what
// became of the list or of the logger's archives.
const QString kCountUnread = QStringLiteral("Ошибка чтения количества параметров из Havro!");
const QString kNotSelected = QStringLiteral("Ошибка записи номера параметра в Havro!");

// The logger's side of slot i, in the simulator's field order: device, protocol, address,
// register, register space (or Kelvo channel), data type, post-processing, name. The address wraps
// within 1..247: slot 246 has 247 and slot 247 has 1 again.
sim::HavroSlot simSlot(int i) { return {255, 1, 1 + i % 247, i, 3, 7, 0, QByteArray("S") + QByteArray::number(i)}; }

// The page's side of the same slot i. It must stay in step with simSlot(): a list of these written
// to the logger is compared with simSlot() field by field, so a change to the address rule or the
// type in one needs the same change in the other.
THavroSlot pageSlot(int i)
{
    return {
        QStringLiteral("S%1").arg(i), 1 + i % 247, logger::spModbus, mo3X, i, 0, 0, 7, kManualDevId, kManualName, 0};
}

} // namespace

class LoggerHavroPage : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The expected texts, such as dates written 31.01.2024, are those of a Russian system.
        // Qt's default locale belongs to the whole process, so TearDown() has to put the C locale
        // back or later tests would inherit this one.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }
    void TearDown() override
    {
        // The base class is torn down first, while the locale is still the one the page ran under.
        // The application path is cleared as well, because some tests point it at their own
        // directory, which goes away with the fixture.
        PageTest::TearDown();
        QLocale::setDefault(QLocale::c());
        SetAppPath(QString());
    }

    void openLogger() { open(TprHavro::kTypeCode, TprHavro::Registers()); }

    // The cast gives null if the open page is of another class, so a test that opened the wrong
    // page would crash here at its first use of the list.
    THavroForm* havroForm() const { return qobject_cast<THavroForm*>(form); }
    // Returns the simulator's own state by reference. Tests read it to see what was stored, and
    // also assign to it to plant faults or to start again with a new logger.
    sim::HavroLogger& logger() { return *sim::havroLogger(*device); }
    QPushButton* button(const char* name) const { return control<QPushButton>(name); }
    QTableWidget* table() const { return control<QTableWidget>("lvSlots"); }
    // mark is the length of the bus traffic taken before the action under test. A write comes back
    // as KEY=value and a read as KEY?, in the order sent, so one list comparison checks both the
    // values and their order.
    QStringList sentSince(int mark) const { return HavroRequests(bus.traffic, mark); }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto& m : test::messages().shown)
            texts << m.text;
        return texts;
    }
    // The user saves the list under path, or loads it from there.
    void saveTo(const QString& path)
    {
        // The file name has to be queued before the click, since the button's handler asks for it
        // while click() is still running.
        test::files().answers = {path};
        button("bbSaveSlotsToFile")->click();
    }
    void loadFrom(const QString& path)
    {
        test::files().answers = {path};
        button("bbLoadSlotsFromFile")->click();
    }
    // Fills the page's list from a file of n slots.
    void loadSlots(int n)
    {
        // Goes through a real file and the page's own load button, so the list passes the same
        // checks as an operator's file. The asserts here leave only this helper, not the test that
        // called it, so a failed load is reported but the caller runs on.
        THavroSlotList list;
        for (int i = 0; i < n; ++i)
            list.Slots.push_back(pageSlot(i));
        const QString path = dir.filePath(QStringLiteral("list%1.xml").arg(n));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(WriteSlotList(list));
        // Closing flushes the buffered bytes to the disk; the page opens the same path itself in
        // the next step.
        f.close();
        loadFrom(path);
        ASSERT_EQ(int(havroForm()->Slots().size()), n);
    }

    QTemporaryDir dir;
};

TEST_F(LoggerHavroPage, TheClockTabShowsTheLoggersClock)
{
    openLogger();
    // The page has three tabs, and tests address them by index: 0 is the clock, 1 the settings and
    // 2 the slot table.
    EXPECT_EQ(form->pcMain->count(), 3);
    EXPECT_EQ(textOf("edRTCDateTime"), QStringLiteral("31.01.2024 09:05:00"));
    EXPECT_TRUE(form->CaptionLabel().endsWith(QStringLiteral(" /адрес: 1")));
    // Month 0 is no date; a logger that does not answer shows no data.
    sim::setHavroNumber(*device, "RTCDATE", 0);
    // The simulator's registers changed behind the page's back, and the edit shows the new state
    // only after the next poll, which tick() runs.
    tick();
    EXPECT_EQ(textOf("edRTCDateTime"), rsError);
    device->faults.silent = true;
    tick();
    EXPECT_EQ(textOf("edRTCDateTime"), rsNoData);
}

TEST_F(LoggerHavroPage, TheClockIsSetByHandOrFromTheComputer)
{
    openLogger();
    // The computer's clock is fixed, so that the words the synchronise button sends can be
    // compared as literals.
    test::computerTime().fixed = QDateTime(QDate(2024, 2, 29), QTime(10, 20, 30));
    int mark = int(bus.traffic.size());
    TRTCSelectForm* dialog = nullptr;
    workIn("bbRTCChange", dialog, [&] {
        // The calendar's limits are those of the date word: its six bits of year hold 0..63,
        // counted from 2000. The polling timer stands still while the dialog is open and must run
        // again once it closes, whichever way it closed.
        EXPECT_EQ(dialog->mcDate->minimumDate(), QDate(2000, 1, 1));
        EXPECT_EQ(dialog->mcDate->maximumDate(), QDate(2063, 12, 31));
        EXPECT_FALSE(form->MainTimer->isActive());
        test::snapshot(dialog, QStringLiteral("havro-clock-dialog"));
    });
    EXPECT_TRUE(sentSince(mark).isEmpty()) << "cancelled";
    EXPECT_TRUE(form->MainTimer->isActive());

    // 31 December 2063 is the largest date the word can carry: 31 * 2048 + 12 * 64 + 63 = 64319.
    // The time 23:59:58 splits into the hour 23 and 59 * 256 + 58 = 15162. The date goes first,
    // then the hour, then the minutes with the seconds.
    workIn("bbRTCChange", dialog, [&] {
        dialog->mcDate->setSelectedDate(QDate(2063, 12, 31));
        dialog->dtpTime->setTime(QTime(23, 59, 58));
        dialog->findChild<QPushButton*>(QStringLiteral("btOk"))->click();
    });
    EXPECT_EQ(sentSince(mark), (QStringList{"RTCDATE=64319", "RTCHOUR=23", "RTCMINSEC=15162"}));

    mark = int(bus.traffic.size());
    button("bbRTCSync")->click();
    EXPECT_EQ(sentSince(mark), (QStringList{"RTCDATE=59544", "RTCHOUR=10", "RTCMINSEC=5150"}));

    // A computer clock the logger's six bits of years cannot hold is refused.
    for (const int year : {1999, 2064}) {
        // One year beyond each end of the range. The message list is emptied in every pass, so
        // that the count of one below belongs to this click alone.
        test::computerTime().fixed = QDateTime(QDate(year, 1, 1), QTime(0, 0, 0));
        mark = int(bus.traffic.size());
        test::messages().shown.clear();
        button("bbRTCSync")->click();
        EXPECT_TRUE(sentSince(mark).isEmpty()) << year;
        ASSERT_EQ(test::messages().shown.size(), 1);
        EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Error);
    }
}

// Hours cleared from the time box (":03:37") are no hour: OK clicked next
// beeps, puts the focus back on the box and keeps the dialog open, where
// Qt's box would have taken 00:03:37. An hour typed then is what the logger
// gets.
TEST_F(LoggerHavroPage, TheClockDialogRefusesATimeWithItsHoursCleared)
{
    openLogger();
    const int mark = int(bus.traffic.size());
    TRTCSelectForm* dialog = nullptr;
    workIn("bbRTCChange", dialog, [&] {
        TTimeEdit* time = dialog->dtpTime;
        auto* text = time->findChild<QLineEdit*>();
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btOk"));
        // The time is set first, then the hour section alone is selected and deleted, which leaves
        // the minutes and seconds standing in the text as ":03:37".
        time->setTime(QTime(10, 3, 37));
        time->setFocus();
        time->setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClick(time, Qt::Key_Delete);
        ASSERT_EQ(text->text(), QStringLiteral(":03:37"));
        // The count is taken right before the click, as the beeper may have sounded earlier; the
        // check asks only that it has grown.
        const int beeps = test::beeper().beeps;
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(time->hasFocus());
        EXPECT_GT(test::beeper().beeps, beeps);
        EXPECT_EQ(text->text(), QStringLiteral(":03:37"));
        EXPECT_TRUE(time->Refused());
        EXPECT_EQ(text->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_TRUE(sentSince(mark).isEmpty());
        // No label stands beside it: a screen reader hears it by its own name.
        EXPECT_EQ(time->accessibleName(), QStringLiteral("Время"));

        // The hour is typed into the same section that was cleared, with the dialog still open
        // from the refused attempt. The second OK must then close it without any other step.
        time->setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(time, QStringLiteral("07"));
        EXPECT_EQ(text->text(), QStringLiteral("07:03:37"));
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
    });
    // The test chooses no date in the dialog, so the date word is left out of the comparison. The
    // other two follow from 07:03:37: hour 7, and 3 * 256 + 37 = 805.
    const QStringList sent = sentSince(mark);
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent.mid(1), (QStringList{"RTCHOUR=7", "RTCMINSEC=805"}));
}

// The clock set by the dialog's OK and by "Синхронизировать" over a line cut
// before each of its three writes and after the last: one line of one box
// names the clock as the page does, the registers that did not land in
// brackets, with the date and time the operator asked for, never the
// registers' codes; one that landed whole says nothing.
TEST_F(LoggerHavroPage, AClockSetTheLineCutShortIsTold)
{
    openLogger();
    test::computerTime().fixed = QDateTime(QDate(2024, 2, 29), QTime(10, 20, 30));
    const QStringList keys = {"RTCDATE", "RTCHOUR", "RTCMINSEC"};
    // Two ways of setting the clock, each with 0, 1, 2 and 3 writes landed, make eight runs. The
    // two ways ask for different times, so a message that named the wrong source would not match.
    for (const bool byDialog : {true, false})
        for (int landed = 0; landed <= 3; ++landed) {
            SCOPED_TRACE(testing::Message() << (byDialog ? "dialog" : "sync") << ", " << landed << " landed");
            test::messages().shown.clear();
            const int mark = int(bus.traffic.size());
            if (byDialog) {
                TRTCSelectForm* dialog = nullptr;
                workIn("bbRTCChange", dialog, [&] {
                    dialog->mcDate->setSelectedDate(QDate(2030, 6, 1));
                    dialog->dtpTime->setTime(QTime(12, 0, 0));
                    // The cut is armed just before OK, after the dialog has been opened and
                    // filled, so that the count of landed requests starts with the clock's first
                    // write.
                    device->faults.cutAfter = landed;
                    dialog->findChild<QPushButton*>(QStringLiteral("btOk"))->click();
                });
            } else {
                device->faults.cutAfter = landed;
                button("bbRTCSync")->click();
            }
            // Both fields are put back, so the next pass starts on a whole line and can open its
            // dialog as usual.
            device->faults.cut = false;
            device->faults.cutAfter = -1;
            // All three writes are sent even when the first is not confirmed: the page does not
            // stop at a failure but collects the registers that did not land.
            EXPECT_EQ(sentSince(mark).size(), 3);
            const QStringList texts = messageTexts();
            if (landed == 3) {
                EXPECT_TRUE(texts.isEmpty()) << texts.join(QLatin1Char('\n')).toStdString();
                continue;
            }
            ASSERT_EQ(texts.size(), 1);
            EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Error);
            // keys.mid(landed) is the tail that failed. With one write landed the brackets hold
            // "RTCHOUR, RTCMINSEC"; with none landed they hold all three keys.
            EXPECT_EQ(texts[0],
                      QStringLiteral("Прибор не подтвердил запись:\r\nВремя и дата: Дата и время часов "
                                     "реального времени (")
                          + keys.mid(landed).join(QStringLiteral(", ")) + QStringLiteral(") = ")
                          + (byDialog ? QStringLiteral("01.06.2030 12:00:00") : QStringLiteral("29.02.2024 10:20:30")));
        }
}

TEST_F(LoggerHavroPage, TheSettingsTabReadsAndWritesTheLoggersSettings)
{
    openLogger();
    int mark = int(bus.traffic.size());
    // Opening the tab reads its registers at once, each one a single time and in this order. The
    // clock's registers are absent, as they belong to the tab that was left.
    showTab(1);
    EXPECT_EQ(sentSince(mark), (QStringList{"EXCHHOUR?", "EXCHMINSEC?", "DEVICEBAUDRATE?", "KELVOFORMAT?",
                                            "MODBUSFORMAT?", "HAVRONAME?", "WRMODE?", "FLASHMODE?"}));
    EXPECT_EQ(textOf("edExchTime"), QStringLiteral("00:10:00"));
    EXPECT_EQ(textOf("edHavroName"), QStringLiteral("HAVRO1"));
    EXPECT_EQ(control<QComboBox>("cbBaud")->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(control<QComboBox>("cbKelvoFormat")->currentIndex(), 1);

    mark = int(bus.traffic.size());
    // Hour 25 is refused and sends nothing: the first request recorded is the hour of the next,
    // valid period. "0:00:30" is written as the hour 0 and 0 * 256 + 30 = 30. The name loses its
    // outer blanks before it is shown and sent, while a dot in it is refused.
    enter("edExchTime", QStringLiteral("25:00:00"));
    EXPECT_TRUE(control<TEdit>("edExchTime")->Refused());
    enter("edExchTime", QStringLiteral("0:00:30"));
    enter("edHavroName", QStringLiteral(" LOG1 "));
    EXPECT_EQ(textOf("edHavroName"), QStringLiteral("LOG1"));
    enter("edHavroName", QStringLiteral("LOG.1"));
    EXPECT_TRUE(control<TEdit>("edHavroName")->Refused());
    choose(control<QComboBox>("cbModbusFormat"), QStringLiteral("Контроль по нечетности, 2 стоп-бита"));
    // The keyboard walks the list item by item; each one chosen is written.
    const QStringList sent = sentSince(mark);
    // Only the first three requests and the last one are fixed. Between them lie the writes of the
    // items the keyboard passed on its way down the list, ending at 513 = 2 * 256 + 1.
    EXPECT_EQ(sent.mid(0, 3), (QStringList{"EXCHHOUR=0", "EXCHMINSEC=30", "HAVRONAME=LOG1"}));
    EXPECT_EQ(sent.last(), QStringLiteral("MODBUSFORMAT=513"));

    // A format the list has not shows no item; a period that is no time shows an error.
    sim::setHavroNumber(*device, "MODBUSFORMAT", 2);
    sim::setHavroNumber(*device, "EXCHHOUR", 24);
    // The focus is moved off the lists and edits before the poll, so the new values arrive in
    // controls that nobody is editing.
    focus(form->pcMain);
    tick();
    EXPECT_EQ(control<QComboBox>("cbModbusFormat")->currentIndex(), -1);
    EXPECT_EQ(textOf("edExchTime"), rsError);
}

// A file writes only what the page could: the lists' codes, the name's
// form and the period's fields.
TEST_F(LoggerHavroPage, TheLoggersFileWritesOnlyWhatItsPageCould)
{
    openLogger();
    // clang-format off
    const ConfigCase cases[] = {
        {"DEVICEBAUDRATE", "200", false}, {"DEVICEBAUDRATE", "7", true},    {"KELVOFORMAT", "2", false},
        {"MODBUSFORMAT", "513", true},    {"WRMODE", "2", false},           {"HAVRONAME", "LOG.1", false},
        {"HAVRONAME", "LOG 1", false},    {"HAVRONAME", "LONGNAME9", false}, {"HAVRONAME", "LOG1", true},
        {"EXCHHOUR", "24", false},        {"EXCHHOUR", "23", true},         {"EXCHMINSEC", "60", false},
        {"EXCHMINSEC", "15163", true},    {"EXCHMINSEC", "15360", false},
    };
    // clang-format on
    expectConfigLoads(cases, QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                            "Параметры на вкладках \"Время и дата\" и \"Таблица данных\" необходимо "
                                            "установить самостоятельно."));
}

// The clock dialog and the slot editor stand over the window of the page that
// opens them, as the page's other dialogs do.
TEST_F(LoggerHavroPage, ItsDialogsOpenCentredOnThePagesWindow)
{
    openLogger();
    // The window is moved off its first position, so that the check measures the distance from
    // this window's centre and not from wherever it happened to open.
    main->move(40, 30);
    const QPoint centre = main->frameGeometry().center();
    const auto expectCentred = [&centre](const QDialog* dialog) {
        const QPoint off = dialog->frameGeometry().center() - centre;
        // The centre of a rectangle is rounded to whole pixels, so the two centres may differ
        // slightly even when the dialog is placed correctly.
        EXPECT_LE(off.manhattanLength(), 2)
            << dialog->objectName().toStdString() << " is off by " << off.x() << ", " << off.y();
    };
    TRTCSelectForm* clock = nullptr;
    workIn("bbRTCChange", clock, [&] { expectCentred(clock); });
    showTab(2);
    THavroDevForm* editor = nullptr;
    workIn("bbAddSlot", editor, [&] { expectCentred(editor); });
}

TEST_F(LoggerHavroPage, ASlotEnteredByHandKeepsWhatTheManualTabHolds)
{
    openLogger();
    showTab(2);
    THavroDevForm* editor = nullptr;
    workIn("bbAddSlot", editor, [&] {
        // Tab 0 of the editor offers the catalogue and tab 1 takes a slot by hand. Choosing Kelvo
        // swaps the boxes: the channel appears and the Modbus register space is hidden.
        editor->pcDev->setCurrentIndex(1);
        editor->edArchName->setText(QStringLiteral("K1"));
        choose(editor->cbDevProtocolMan, QStringLiteral("Kelvo"));
        EXPECT_TRUE(editor->seDevCha->isVisible());
        EXPECT_FALSE(editor->cbDevOffset->isVisible());
        editor->seDevCha->setValue(3);
        editor->seDevReg->setValue(10);
        test::snapshot(editor, QStringLiteral("havro-slot-editor-manual"));
        editor->findChild<QPushButton*>(QStringLiteral("btOk"))->click();
    });
    ASSERT_EQ(havroForm()->Slots().size(), 1u);
    // The one register box fills both addresses, so 10 stands in the Kelvo and in the Modbus
    // field, and the hidden register space keeps mo3X. In the table, column 3 shows the protocol,
    // column 4 the channel and column 5 the register.
    const THavroSlot& s = havroForm()->Slots()[0];
    EXPECT_EQ(s.ParamKelvoCha, 3);
    EXPECT_EQ(s.ParamKelvoAddr, 10);
    EXPECT_EQ(s.ParamMBAddr, 10);
    EXPECT_EQ(s.ParamMBOffset, mo3X);
    EXPECT_EQ(s.DevID, kManualDevId);
    EXPECT_EQ(table()->item(0, 4)->text(), QStringLiteral("3"));
    EXPECT_EQ(table()->item(0, 5)->text(), QStringLiteral("10"));
    EXPECT_EQ(table()->item(0, 3)->text(), QStringLiteral("Kelvo"));
}

// An address or a register typed beyond its box's range stays as typed, in
// red, however OK is reached (Enter in the box, a click, the keyboard): OK
// beeps, puts the focus on that box and keeps the editor open, so no slot
// takes the box's previous value and the logger gets only what it held. A
// value of the range typed is taken.
TEST_F(LoggerHavroPage, OkOverANumberBeyondItsRangeKeepsTheEditorOpen)
{
    openLogger();
    showTab(2);
    // The logger starts with one slot of its own, read into the page. It serves as a witness: at
    // the end it has to be written back exactly as it was.
    sim::setHavroSlots(*device, {simSlot(4)});
    button("bbReadSlots")->click();
    ASSERT_EQ(havroForm()->Slots().size(), 1u);
    enum class Ok { Click, Keyboard, EnterInBox };
    struct Case {
        const char* what;
        int tab; // 0: the catalogue, 1: by hand
        const char* box;
        const char* typed;
        Ok ok;
        int taken; // -1: refused
    };
    // clang-format off
    const Case cases[] = {
        {"an address, the catalogue tab",  0, "seDevAddress", "300",   Ok::Click,      -1},
        {"an address, by hand",            1, "seDevAddress", "300",   Ok::Click,      -1},
        {"an address, the keyboard",       1, "seDevAddress", "300",   Ok::Keyboard,   -1},
        {"an address, Enter, then a click", 1, "seDevAddress", "300",  Ok::EnterInBox, -1},
        {"a register",                     1, "seDevReg",     "70000", Ok::Click,      -1},
        {"a register, the keyboard",       1, "seDevReg",     "70000", Ok::Keyboard,   -1},
        {"an address taken",               1, "seDevAddress", "200",   Ok::Click,      200},
        {"a register taken",               1, "seDevReg",     "60000", Ok::Keyboard,   60000},
    };
    // clang-format on
    std::vector<int> taken;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int mark = int(bus.traffic.size());
        THavroDevForm* editor = nullptr;
        workIn("bbAddSlot", editor, [&] {
            editor->pcDev->setCurrentIndex(c.tab);
            editor->edArchName->setText(QStringLiteral("K1"));
            auto* box = editor->findChild<QSpinBox*>(QString::fromLatin1(c.box));
            auto* ok = editor->findChild<QPushButton*>(QStringLiteral("btOk"));
            box->setFocus();
            // Ctrl+A selects the box's text, so the typed number replaces it instead of being
            // added to its digits.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QString::fromLatin1(c.typed));
            const int beeps = test::beeper().beeps;
            if (c.ok == Ok::Keyboard) {
                // Tab must really take the focus out of the box before Return is pressed. That is
                // the path on which a spin box would normally correct an out-of-range text by
                // itself.
                QTest::keyClick(box, Qt::Key_Tab);
                EXPECT_FALSE(box->hasFocus());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            } else {
                // Enter in the box must not close the editor either, and the click that follows
                // must still find the text refused, not replaced by an earlier value.
                if (c.ok == Ok::EnterInBox) {
                    QTest::keyClick(box, Qt::Key_Return);
                    EXPECT_TRUE(editor->isVisible());
                }
                QTest::mouseClick(ok, Qt::LeftButton);
            }
            if (c.taken >= 0) {
                EXPECT_FALSE(editor->isVisible());
                return;
            }
            EXPECT_TRUE(editor->isVisible());
            EXPECT_TRUE(box->hasFocus());
            EXPECT_GT(test::beeper().beeps, beeps);
            EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
        });
        // The editor works on the page's list alone, so neither an accepted nor a refused slot
        // sends anything to the logger. The list grows by one for each accepted case and stays as
        // it is for each refused one.
        EXPECT_EQ(sentSince(mark), QStringList());
        if (c.taken >= 0)
            taken.push_back(c.taken);
        ASSERT_EQ(havroForm()->Slots().size(), 1 + taken.size());
    }
    // Index 0 is the slot read from the logger, so the two accepted cases are at 1 and 2 in the
    // order of the table above. The second set only the register, and its address is 1.
    const auto& added = havroForm()->Slots();
    EXPECT_EQ(added[1].DevAddr, 200);
    EXPECT_EQ(added[2].ParamMBAddr, 60000);
    EXPECT_EQ(added[2].DevAddr, 1);

    button("bbWriteSlots")->click();
    ASSERT_EQ(logger().slots.size(), 3u);
    EXPECT_EQ(logger().slots[0], simSlot(4));
    EXPECT_EQ(logger().slots[1].address, 200);
    EXPECT_EQ(logger().slots[2].reg, 60000);
}

TEST_F(LoggerHavroPage, ACatalogueSlotTakesTheParameterAndTheEditorShowsItAgain)
{
    openLogger();
    showTab(2);
    // The test needs the program's catalogue: with no devices in it, the parameter list would have
    // no item to choose.
    ASSERT_FALSE(havroForm()->Catalogue().Devices.empty());
    THavroDevForm* editor = nullptr;
    workIn("bbAddSlot", editor, [&] {
        editor->edArchName->setText(QStringLiteral("T"));
        test::snapshot(editor, QStringLiteral("havro-slot-editor-catalogue"));
        // The second parameter is taken, not the first, so a slot that merely kept the list's
        // opening choice would fail the comparison.
        choose(editor->cbParameter, editor->cbParameter->itemText(1));
        editor->findChild<QPushButton*>(QStringLiteral("btOk"))->click();
    });
    ASSERT_EQ(havroForm()->Slots().size(), 1u);
    const THavroDevice& d = havroForm()->Catalogue().Devices[0];
    // A copy, while the device above is held by reference: the slot is compared with the list
    // again after the editor has been opened on it, and a reference would compare the slot with
    // itself.
    const THavroSlot s = havroForm()->Slots()[0];
    EXPECT_EQ(s.DevID, d.DevID);
    EXPECT_EQ(s.FullName, d.DevName + QLatin1Char('.') + d.Params[1].ParamName);
    EXPECT_EQ(s.ParamMBAddr, d.Params[1].ParamMBAddr);

    table()->selectRow(0);
    // The editor finds the catalogue tab and the parameter again from the stored slot alone. OK is
    // not clicked this time, so the list must still hold the same slot.
    workIn("bbEditSlot", editor, [&] {
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Изменить параметр"));
        EXPECT_EQ(editor->pcDev->currentIndex(), 0);
        EXPECT_EQ(editor->cbParameter->currentIndex(), 1);
        EXPECT_EQ(editor->edArchName->text(), QStringLiteral("T"));
    });
    EXPECT_EQ(havroForm()->Slots()[0], s);
}

// A slot the logger holds may carry a value the editor has no item or
// bound for: renaming it keeps that value, in the list and in the logger,
// while a value the user sets is taken.
TEST_F(LoggerHavroPage, RenamingASlotKeepsWhatTheEditorCannotShow)
{
    openLogger();
    showTab(2);
    struct Case {
        const char* what;
        sim::HavroSlot held;
        int newAddress; // 0: the user leaves the address alone
        int address;    // what the slot's address becomes
    };
    // clang-format off
    const Case cases[] = {
        {"an unlisted data type",       {255, 1, 5, 100, 3, 12, 0, "T"},  0, 5},
        {"an unlisted post-processing", {255, 1, 5, 100, 3, 7, 40, "T"},  0, 5},
        {"an unlisted protocol",        {255, 5, 5, 0, 0, 7, 0, "T"},     0, 5},
        {"an unlisted register space",  {255, 1, 5, 100, 9, 7, 0, "T"},   0, 5},
        {"address 0",                   {255, 1, 0, 100, 3, 7, 0, "T"},   0, 0},
        {"address 250",                 {255, 1, 250, 100, 3, 7, 0, "T"}, 0, 250},
        {"address 250 set to 12",       {255, 1, 250, 100, 3, 7, 0, "T"}, 12, 12},
        {"a catalogue slot's post-processing", {149, 1, 5, 43, 4, 7, 40, "T"}, 0, 5},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::setHavroSlots(*device, {c.held});
        button("bbReadSlots")->click();
        ASSERT_EQ(havroForm()->Slots().size(), 1u);
        // The row is selected and one tick passes before the edit button is used, because the
        // buttons' enabled state follows the table at the poll.
        table()->setFocus();
        table()->selectRow(0);
        tick();
        THavroDevForm* editor = nullptr;
        workIn("bbEditSlot", editor, [&] {
            editor->edArchName->setText(QStringLiteral("U"));
            if (c.newAddress)
                editor->seDevAddress->setValue(c.newAddress);
            editor->findChild<QPushButton*>(QStringLiteral("btOk"))->click();
        });
        // These columns show values that the editor may have no list item for. A "-1" among them
        // would mean that the index of a missing item had been stored in place of the logger's
        // value.
        const QStringList shown = {table()->item(0, 0)->text(), table()->item(0, 2)->text(),
                                   table()->item(0, 6)->text(), table()->item(0, 7)->text()};
        EXPECT_EQ(shown.filter(QStringLiteral("-1")), QStringList());
        EXPECT_EQ(shown[1], QString::number(c.address));

        button("bbWriteSlots")->click();
        // The expected slot is the held one with only the name and the address replaced, so any
        // other field changed by the editor makes the comparison fail. For address 250 set to 12,
        // for example, just those two fields differ.
        sim::HavroSlot written = c.held;
        written.name = "U";
        written.address = c.address;
        EXPECT_EQ(logger().slots, std::vector<sim::HavroSlot>{written});
    }
}

// A slot whose instrument the catalogue lacks, or whose register none of its
// instrument's parameters names, shows no item in the lists (the first would
// be another instrument's register): renaming it keeps its device, register
// and name, in the table and in the logger, while a device or a parameter
// the user picks is taken as the catalogue gives it.
TEST_F(LoggerHavroPage, RenamingASlotTheCatalogueDoesNotKnowKeepsItsRegister)
{
    openLogger();
    showTab(2);
    enum class Pick { Nothing, Device, Parameter };
    struct Case {
        const char* what;
        sim::HavroSlot held;
        int device;    // the item the device list shows
        int parameter; // and the parameter list
        Pick pick;
        sim::HavroSlot written; // the name aside
    };
    // Ulvan-110 (149) holds its temperature at 4X 43 and Kelvo 0/24, its
    // next parameter at 4X 41 and Kelvo 0/23; Tarkel-60 (103, the second
    // device) starts at 3X 5 and Kelvo 0/0.
    // clang-format off
    const Case cases[] = {
        {"an unknown device",                 {77, 1, 5, 100, 3, 7, 0, "T"},  -1, -1, Pick::Nothing,   {77, 1, 5, 100, 3, 7, 0, {}}},
        {"an unknown device on Kelvo",        {77, 2, 5, 9, 1, 4, 2, "T"},    -1, -1, Pick::Nothing,   {77, 2, 5, 9, 1, 4, 2, {}}},
        {"a register no parameter names",     {149, 1, 5, 100, 3, 7, 0, "T"},  0, -1, Pick::Nothing,   {149, 1, 5, 100, 3, 7, 0, {}}},
        {"a Kelvo register no parameter names", {149, 2, 5, 99, 0, 7, 0, "T"}, 0, -1, Pick::Nothing,   {149, 2, 5, 99, 0, 7, 0, {}}},
        {"an unknown device, Tarkel-60 picked", {77, 1, 5, 100, 4, 3, 0, "T"}, -1, -1, Pick::Device,   {103, 1, 5, 5, 3, 7, 0, {}}},
        {"an unknown register, one picked",   {149, 2, 5, 99, 0, 7, 0, "T"},   0, -1, Pick::Parameter, {149, 2, 5, 23, 0, 7, 0, {}}},
        // The table names no parameter on another protocol: the editor must
        // not find one by the Kelvo channel and register, 0/0 here.
        {"Modbus ASCII on a listed device",   {103, 3, 5, 15, 3, 7, 0, "T"},   1, -1, Pick::Nothing,   {103, 3, 5, 15, 3, 7, 0, {}}},
        {"protocol 0 on a listed device",     {103, 0, 5, 0, 0, 7, 0, "T"},    1, -1, Pick::Nothing,   {103, 0, 5, 0, 0, 7, 0, {}}},
    };
    // clang-format on
    const auto rowTexts = [this] {
        QStringList texts;
        for (int c = 1; c < table()->columnCount(); ++c)
            texts << table()->item(0, c)->text();
        return texts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::setHavroSlots(*device, {c.held});
        button("bbReadSlots")->click();
        ASSERT_EQ(havroForm()->Slots().size(), 1u);
        const QStringList before = rowTexts();
        test::messages().shown.clear();
        table()->setFocus();
        table()->selectRow(0);
        tick();
        THavroDevForm* editor = nullptr;
        workIn("bbEditSlot", editor, [&] {
            // These slots carry a device number of their own, so they open on the catalogue tab
            // even where the catalogue has no such device; the lists then show index -1.
            EXPECT_EQ(editor->pcDev->currentIndex(), 0);
            EXPECT_EQ(editor->cbDevice->currentIndex(), c.device);
            EXPECT_EQ(editor->cbParameter->currentIndex(), c.parameter);
            test::snapshot(editor, QStringLiteral("havro-slot-editor-kept-%1").arg(&c - cases));
            editor->edArchName->setText(QStringLiteral("U"));
            if (c.pick == Pick::Device)
                choose(editor->cbDevice, QStringLiteral("Tarkel-60"));
            if (c.pick == Pick::Parameter)
                choose(editor->cbParameter, editor->cbParameter->itemText(1));
            editor->findChild<QPushButton*>(QStringLiteral("btOk"))->click();
            EXPECT_FALSE(editor->isVisible());
        });
        EXPECT_TRUE(test::messages().shown.isEmpty());
        EXPECT_EQ(table()->item(0, 0)->text(), QStringLiteral("U"));
        // When nothing is picked, the rest of the row must read as before. When a device or
        // parameter is picked, the row changes, and the slot written to the logger is checked
        // instead.
        if (c.pick == Pick::Nothing) {
            EXPECT_EQ(rowTexts(), before);
        }

        button("bbWriteSlots")->click();
        // With the other device picked, the slot keeps address 5 but takes that device's first
        // parameter: register 100 in space 4 with type 3 becomes register 5 in space 3 with type
        // 7. With a parameter picked, only the register moves, from 99 to 23.
        sim::HavroSlot written = c.written;
        written.name = "U";
        EXPECT_EQ(logger().slots, std::vector<sim::HavroSlot>{written});
    }
}

TEST_F(LoggerHavroPage, TheEditorRefusesAHalfChosenSlotAndANameWithMarkup)
{
    // A catalogue that does not read: its error shows, the page goes on empty.
    ASSERT_TRUE(dir.isValid());
    QFile broken(dir.filePath(QStringLiteral("Havro.xml")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<THavroDeviceList><Devices><THavroDevice><DevName>A</DevName></THavroDevice></Devices>"
                 "<header>x</header></THavroDeviceList>");
    broken.close();
    // The path must be set before the page is opened, since the catalogue is read from there on
    // opening and its error is the first message shown.
    SetAppPath(dir.path() + QLatin1Char('/'));
    openLogger();
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_TRUE(messageTexts()[0].contains(QStringLiteral("Неизвестное свойство: header")));
    EXPECT_TRUE(havroForm()->Catalogue().Devices.empty());
    EXPECT_EQ(textOf("edRTCDateTime"), QStringLiteral("31.01.2024 09:05:00")) << "the page polls";

    showTab(2);
    THavroDevForm* editor = nullptr;
    // The first pass clicks OK with the catalogue empty and nothing chosen. The second enters a
    // name with "<" by hand. Each pass shows one message and adds no slot.
    for (const bool markup : {false, true}) {
        test::messages().shown.clear();
        workIn("bbAddSlot", editor, [&] {
            if (markup) {
                editor->pcDev->setCurrentIndex(1);
                editor->edArchName->setText(QStringLiteral("a<b"));
            }
            editor->findChild<QPushButton*>(QStringLiteral("btOk"))->click();
            EXPECT_TRUE(editor->isVisible()) << "refused, the editor stays";
        });
        EXPECT_EQ(test::messages().shown.size(), 1);
        EXPECT_TRUE(havroForm()->Slots().empty());
        EXPECT_EQ(table()->rowCount(), 0);
    }
}

// A name typed beyond the archive's 32 characters is kept whole and red;
// OK refuses it with a beep until it fits, so no slot is stored cut.
TEST_F(LoggerHavroPage, ANameTypedBeyondItsLengthIsNotStoredCut)
{
    openLogger();
    showTab(2);
    THavroDevForm* editor = nullptr;
    workIn("bbAddSlot", editor, [&] {
        editor->pcDev->setCurrentIndex(1);
        TEdit* name = editor->edArchName;
        name->setFocus();
        // One character more than fits. The text must keep all 33, so that the operator sees what
        // was typed and the refusal has something to act on.
        QTest::keyClicks(name, QString(33, u'A'));
        EXPECT_EQ(name->text().size(), 33);
        EXPECT_TRUE(name->Refused());
        const int beeps = test::beeper().beeps;
        auto* ok = editor->findChild<QPushButton*>(QStringLiteral("btOk"));
        ok->click();
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(test::beeper().beeps, beeps + 1);
        // One character less brings the name to exactly 32, which is accepted: the limit itself
        // belongs to the range.
        QTest::keyClick(name, Qt::Key_Backspace);
        ok->click();
    });
    ASSERT_EQ(havroForm()->Slots().size(), 1u);
    EXPECT_EQ(havroForm()->Slots()[0].ArchName, QString(32, u'A'));
}

TEST_F(LoggerHavroPage, TheButtonsFollowTheTableAndMovesStayInside)
{
    openLogger();
    showTab(2);
    // 250 slots are a full table, so nothing can be added, and with no row chosen there is nothing
    // to edit. Deleting the last row, index 249, makes room again at the next tick.
    loadSlots(250);
    tick();
    EXPECT_FALSE(button("bbAddSlot")->isEnabled());
    EXPECT_FALSE(button("bbEditSlot")->isEnabled());
    table()->selectRow(249);
    button("bbDeleteSlot")->click();
    tick();
    EXPECT_TRUE(button("bbAddSlot")->isEnabled());
    EXPECT_EQ(table()->rowCount(), 249);

    loadSlots(3);
    table()->selectRow(0);
    tick();
    // The arrows have no caption: a screen reader hears their hints.
    EXPECT_EQ(button("bbUp")->accessibleName(), QStringLiteral("Переместить выше"));
    EXPECT_EQ(button("bbDown")->accessibleName(), QStringLiteral("Переместить ниже"));
    EXPECT_EQ(table()->accessibleName(), QStringLiteral("Список параметров"));
    // Qt ignores click() on a disabled button, so the first row stays where it is.
    EXPECT_FALSE(button("bbUp")->isEnabled());
    button("bbUp")->click();
    EXPECT_EQ(havroForm()->Slots()[0].ArchName, QStringLiteral("S0"));
    button("bbDown")->click();
    EXPECT_EQ(havroForm()->Slots()[1].ArchName, QStringLiteral("S0"));
    EXPECT_EQ(table()->item(1, 0)->text(), QStringLiteral("S0"));
    // The selection travels with the moved slot, so pressing the button again would move the same
    // slot further.
    EXPECT_EQ(table()->currentRow(), 1);
    // No tick runs between choosing the last row and the click. The slot has to stay in its place
    // however the button stood at that moment.
    table()->selectRow(2);
    button("bbDown")->click();
    EXPECT_EQ(havroForm()->Slots()[2].ArchName, QStringLiteral("S2"));
}

TEST_F(LoggerHavroPage, TheTableIsWrittenIntoTheLoggerAfterTheQuestion)
{
    openLogger();
    showTab(2);
    loadSlots(3);
    // The mark is taken once for both answers: after "No" nothing may have been sent, so the list
    // taken after "Yes" still begins with that write's own first request.
    test::messages().answer = platform::mbNo;
    int mark = int(bus.traffic.size());
    button("bbWriteSlots")->click();
    EXPECT_TRUE(sentSince(mark).isEmpty());

    test::messages().answer = platform::mbYes;
    test::messages().shown.clear();
    // What the progress line says at each pause of the logger's.
    QStringList progress;
    // The hook runs inside the transfer, at each pause of the page. Shorter pauses are passed
    // over, which leaves one text for the start of the table and one for each of the three slots.
    test::clock().onSleep = [&](qint64 ms) {
        if (ms >= kSelectPauseMs)
            progress << control<QLabel>("lbProgress")->text();
    };
    button("bbWriteSlots")->click();
    // The hook refers to a local list of this test, so it is removed as soon as the click has
    // returned.
    test::clock().onSleep = nullptr;
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("Внимание! Архивы Havro будут очищены.\r\nПродолжить операцию?")});
    const QStringList sent = sentSince(mark);
    // 255 starts the new table and has to come first. The count of slots goes last, after the
    // slots themselves, so a write that stops earlier has not announced a full table.
    EXPECT_EQ(sent.first(), QStringLiteral("SLOTNUM=255"));
    EXPECT_EQ(sent.mid(sent.size() - 2), (QStringList{"SLOTNUM=4", "SLOTS=3"}));
    ASSERT_EQ(logger().slots.size(), 3u);
    EXPECT_EQ(logger().slots[2], simSlot(2));
    EXPECT_EQ(progress, (QStringList{"Идет запись, подождите...", "Запись параметра 1...", "Запись параметра 2...",
                                     "Запись параметра 3..."}));
    EXPECT_TRUE(control<QLabel>("lbProgress")->text().isEmpty());
}

TEST_F(LoggerHavroPage, AListTooLongForTheLoggerIsRefusedBeforeAnythingIsWritten)
{
    openLogger();
    showTab(2);
    // The page's list itself takes 251 slots from a file; the limit of 250 is applied when
    // writing. The single message is the error, so the question about clearing the archives is not
    // even asked.
    loadSlots(251);
    test::messages().answer = platform::mbYes;
    test::messages().shown.clear();
    const int mark = int(bus.traffic.size());
    button("bbWriteSlots")->click();
    EXPECT_TRUE(sentSince(mark).isEmpty());
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Error);
}

TEST_F(LoggerHavroPage, ReadingTheTableShowsWhatTheLoggerHolds)
{
    openLogger();
    showTab(2);
    sim::setHavroSlots(*device, {simSlot(0), simSlot(1), simSlot(2)});
    button("bbReadSlots")->click();
    ASSERT_EQ(table()->rowCount(), 3);
    EXPECT_EQ(table()->item(2, 0)->text(), QStringLiteral("S2"));
    EXPECT_EQ(table()->item(2, 1)->text(), kManualName);
    EXPECT_TRUE(messageTexts().isEmpty());

    // A read that fails partway replaces nothing: the table the user has,
    // edited since, stays on screen and in the list, and the box says so.
    const QString kept = QStringLiteral("\r\nСписок параметров на вкладке не изменен.");
    table()->selectRow(2);
    button("bbDeleteSlot")->click();
    ASSERT_EQ(table()->rowCount(), 2);
    // The simulator now answers the selection of slot 1 with a wrong number, so slot 0 is read
    // well and the transfer fails after it. The two slots already on the page must survive that.
    logger().slotNumberMismatch = 1;
    button("bbReadSlots")->click();
    EXPECT_EQ(messageTexts(), QStringList{kNotSelected + kept});
    EXPECT_EQ(havroForm()->Slots().size(), 2u);
    EXPECT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(table()->item(1, 0)->text(), QStringLiteral("S1"));

    // A count beyond what the logger holds is a failed read.
    logger().slotNumberMismatch = -1;
    test::messages().shown.clear();
    // 251 is one more than a full table. The page stops after reading the count, so SLOTS? is the
    // one request sent.
    sim::setHavroNumber(*device, "SLOTS", 251);
    const int mark = int(bus.traffic.size());
    button("bbReadSlots")->click();
    EXPECT_EQ(messageTexts(), QStringList{kCountUnread + kept});
    EXPECT_EQ(sentSince(mark), QStringList{"SLOTS?"});
    EXPECT_EQ(table()->rowCount(), 2);

    // A logger that holds none was read whole: the table is emptied.

    test::messages().shown.clear();
    sim::setHavroNumber(*device, "SLOTS", 0);
    button("bbReadSlots")->click();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Параметры отсутствуют.")});
    EXPECT_EQ(table()->rowCount(), 0);
}

TEST_F(LoggerHavroPage, WhileTheTableTravelsThePageCannotBeLeftOrReleased)
{
    openLogger();
    showTab(2);
    sim::setHavroSlots(*device, {simSlot(0), simSlot(1), simSlot(2)});
    // A guarded pointer turns null when the page is destroyed, which lets the end of the test see
    // the release without touching the page.
    QPointer<TDevicePage> page(form);
    bool checked = false;
    test::clock().onSleep = [&](qint64 ms) {
        // The checks run once, at the first pause for a slot. Later pauses return at once, so the
        // window is closed and the release queued a single time.
        if (ms != kSelectPauseMs || checked)
            return;
        checked = true;
        EXPECT_FALSE(button("bbAddSlot")->isEnabled());
        EXPECT_FALSE(button("bbReadSlots")->isEnabled());
        EXPECT_FALSE(tree()->isEnabled());
        EXPECT_FALSE(form->pcMain->tabBar()->isEnabled());
        form->MainTimerTimer(); // a tick on the way enables nothing
        EXPECT_FALSE(button("bbWriteSlots")->isEnabled());
        // Closing the window waits; a release that an event brings on the
        // way (as a page switch does) takes effect at the end.
        main->close();
        // Queued, so the release arrives as an event during the transfer. Deleting the page at
        // that point would pull it from under the handler that is still running the read.
        QMetaObject::invokeMethod(
            form, [p = form] { p->deleteLater(); }, Qt::QueuedConnection);
    };
    button("bbReadSlots")->click();
    test::clock().onSleep = nullptr;
    // Without this a transfer that made no such pause would pass with nothing checked. All three
    // slot numbers were selected, so the closing and the release did not cut the read short.
    ASSERT_TRUE(checked);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(tree()->isEnabled());
    EXPECT_EQ(logger().selected, (QList<int>{0, 1, 2}));
    // Back in the event loop, the release takes effect.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(page.isNull()) << "released once the transfer ended";
    // The page is gone, so the fixture's pointer is cleared before TearDown() can use it.
    form = nullptr;
}

TEST_F(LoggerHavroPage, TheKeyboardReachesNoOtherTabWhileTheTableTravels)
{
    openLogger();
    showTab(2);
    loadSlots(2);
    test::messages().answer = platform::mbYes;
    // Each key on its own, with a tick of the polling after it.
    const auto ctrlTabs = [this] {
        for (QWidget* w : {static_cast<QWidget*>(form->pcMain), static_cast<QWidget*>(table())})
            for (const auto& [key, modifiers] : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                                 std::pair{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}}) {
                QTest::keyClick(w, key, modifiers);
                EXPECT_EQ(form->pcMain->currentIndex(), 2);
                tick();
            }
    };
    for (const char* command : {"bbReadSlots", "bbWriteSlots"}) {
        SCOPED_TRACE(command);
        sim::setHavroSlots(*device, {simSlot(0), simSlot(1)});
        bool pressed = false;
        test::clock().onSleep = [&](qint64 ms) {
            if (ms != kSelectPauseMs || pressed)
                return;
            pressed = true;
            test::snapshot(main.get(), QStringLiteral("havro-slot-transfer"));
            ctrlTabs();
        };
        const int mark = int(bus.traffic.size());
        button(command)->click();
        test::clock().onSleep = nullptr;
        ASSERT_TRUE(pressed);
        // The transfer uses the slot and DEV registers. A poll let in by a tab change would show
        // here as a request of another kind, such as RTCDATE? of the clock tab or EXCHHOUR? of the
        // settings.
        for (const QString& request : sentSince(mark))
            EXPECT_TRUE(request.startsWith(QStringLiteral("SLOT")) || request.startsWith(QStringLiteral("DEV")))
                << request.toStdString();
        EXPECT_EQ(form->pcMain->currentIndex(), 2);
    }
    // Once the table is in, the keyboard switches tabs again.
    QTest::keyClick(form->pcMain, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form->pcMain->currentIndex(), 0);
    for (int i = 0; i < form->pcMain->count(); ++i)
        EXPECT_TRUE(form->pcMain->isTabEnabled(i)) << i;
}

TEST_F(LoggerHavroPage, SlotListsAreSavedAndLoadedBack)
{
    openLogger();
    showTab(2);
    test::messages().shown.clear();
    // With an empty list the page says so and asks for no file name; no answer has been queued for
    // one.
    button("bbSaveSlotsToFile")->click();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Нечего сохранять - cписок пуст!")});

    sim::setHavroSlots(*device, {simSlot(0), simSlot(1)});
    button("bbReadSlots")->click();
    const QString path = dir.filePath(QStringLiteral("slots.xml"));
    saveTo(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file's opening is fixed to the byte, with the encoding declared and CR LF after the
    // declaration. The footer carries a changing time, so just its beginning is looked for.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<THavroSlotList>"));
    EXPECT_TRUE(bytes.contains("<Footer>Last updated: "));
    f.close();
    // A copy of the list, since the next steps delete a slot from it and load the file back over
    // it.
    const THavroSlots saved = havroForm()->Slots();
    table()->selectRow(0);
    button("bbDeleteSlot")->click();
    loadFrom(path);
    EXPECT_EQ(havroForm()->Slots(), saved);
    EXPECT_EQ(table()->rowCount(), 2);

    // A broken file leaves the list as it was, and the screen with it.
    QFile bad(dir.filePath(QStringLiteral("bad.xml")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<nothing/>");
    bad.close();
    test::messages().shown.clear();
    loadFrom(bad.fileName());
    EXPECT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(havroForm()->Slots(), saved);
    EXPECT_EQ(table()->rowCount(), 2);

    // A name the format cannot carry is not saved; the old file stays.
    device->faults = {};
    // The logger may hold a name that the file format cannot carry. The save goes to the path of
    // the earlier good file, and its bytes must come out unchanged, so the check has to happen
    // before the file is replaced.
    logger().slots[0].name = "a<b";
    button("bbReadSlots")->click();
    test::messages().shown.clear();
    saveTo(path);
    EXPECT_EQ(test::messages().shown.size(), 1);
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), bytes);
}

TEST_F(LoggerHavroPage, AWriteThatStopsMidwaySaysWhatTheClearedLoggerHolds)
{
    openLogger();
    showTab(2);
    loadSlots(3);
    test::messages().answer = platform::mbYes;
    const QString cleared = QStringLiteral("\r\nАрхивы Havro очищены, в Havro записано параметров: 1 из 3.");
    // The archives are said to be cleared only where the logger confirmed
    // the new table.
    const QString mayBeCleared = QStringLiteral("\r\nHavro не подтвердил начало новой таблицы: архивы Havro могли быть "
                                                "очищены, в Havro записано параметров: 1 из 3.");
    const struct {
        const char* what;
        std::function<void(sim::HavroLogger&)> fault;
        QString message;
        int lostReplies = 0;
    } cases[] = {
        {"the second slot's number is not read back",
         [](sim::HavroLogger& l) {
             l.loseReadBackOf = 1;
             l.lostReadBacks = 3;
         },
         kNotSelected + cleared},
        {"a field of the second slot is not taken",
         [](sim::HavroLogger& l) {
             l.devWrites = 0;
             l.failDevWrite = 11;
         },
         QStringLiteral("Ошибка записи параметра в Havro!") + cleared},
        {"the new table's echo lost, then a field of the second slot not taken",
         [](sim::HavroLogger& l) {
             l.devWrites = 0;
             l.failDevWrite = 11;
         },
         QStringLiteral("Ошибка записи параметра в Havro!") + mayBeCleared, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts with a new simulated logger, since the one before left its faults and
        // a half-written table behind.
        logger() = sim::HavroLogger();
        c.fault(logger());
        test::messages().shown.clear();
        // The fault is set while the question is on screen, after the click and before the first
        // write. The reply that gets lost is therefore the one to SLOTNUM=255, which starts the
        // new table.
        test::messages().whileShown = [&](const QString&) { device->faults.loseReplies = c.lostReplies; };
        button("bbWriteSlots")->click();
        test::messages().whileShown = nullptr;
        device->faults.loseReplies = 0;
        // The first message is the question about the archives and the second is the error. Both
        // texts count one slot of three, since the faults strike in the second.
        ASSERT_EQ(test::messages().shown.size(), 2);
        EXPECT_EQ(test::messages().shown[1].text, c.message);
        EXPECT_EQ(test::messages().shown[1].icon, platform::MsgIcon::Error);
    }
    // One lost reply costs nothing.
    logger() = sim::HavroLogger();
    // Here one read-back is lost instead of the three in the first case. The page asks again and
    // finishes, so the question is the only message and all three slots arrive.
    logger().loseReadBackOf = 1;
    test::messages().shown.clear();
    button("bbWriteSlots")->click();
    EXPECT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(logger().slots.size(), 3u);
}

TEST_F(LoggerHavroPage, AListFileThatFailsItsChecksLeavesTheListAsItWas)
{
    openLogger();
    showTab(2);
    // A slot the logger holds but the editor never gives: saved with a warning.
    sim::HavroSlot odd = simSlot(0);
    // The protocol 9 comes from the logger and is kept in the list. Saving writes the file and
    // only warns, while loading that same file further below is refused with the same fault text.
    odd.protocol = 9;
    sim::setHavroSlots(*device, {odd});
    button("bbReadSlots")->click();
    const QString oddFile = dir.filePath(QStringLiteral("odd.xml"));
    test::messages().shown.clear();
    saveTo(oddFile);
    const QString oddFault = QStringLiteral("Параметр 1: неверное значение свойства ParamProtocol: \"9\"");
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Warning);
    EXPECT_TRUE(test::messages().shown[0].text.endsWith(oddFault));
    EXPECT_TRUE(QFileInfo::exists(oddFile));

    loadSlots(2);
    const THavroSlots before = havroForm()->Slots();
    THavroSlotList list{{}, {pageSlot(0), pageSlot(1), pageSlot(2)}, {}};
    // The second slot, index 1, gets a register beyond 65535. The message counts slots from 1, so
    // it names parameter 2.
    list.Slots[1].ParamMBAddr = 70000;
    const QString wide = dir.filePath(QStringLiteral("wide.xml"));
    QFile f(wide);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(WriteSlotList(list));
    f.close();
    // A gigabyte of nothing is refused by its size, unread.
    const QString huge = dir.filePath(QStringLiteral("huge.xml"));
    QFile h(huge);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    // resize() sets the length without writing any data, so the test gets a file far over the 4 MB
    // limit quickly.
    ASSERT_TRUE(h.resize(qint64(1) << 30));
    h.close();
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {wide, QStringLiteral("Параметр 2: значение свойства ParamMBAddr (70000) вне пределов 0..65535")},
        {oddFile, oddFault},
        {huge, QStringLiteral("Файл слишком велик (больше 4 МБ):\r\n") + huge},
    };
    // Each bad file is loaded over the same list of two slots. One message, the same slots and the
    // same two rows show that a file is checked whole before it replaces anything.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        test::messages().shown.clear();
        loadFrom(c.path);
        EXPECT_EQ(messageTexts(), QStringList{c.message});
        EXPECT_EQ(havroForm()->Slots(), before);
        EXPECT_EQ(table()->rowCount(), 2);
    }
}

TEST_F(LoggerHavroPage, ACatalogueTooLargeIsNotRead)
{
    ASSERT_TRUE(dir.isValid());
    QFile huge(dir.filePath(QStringLiteral("Havro.xml")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(qint64(1) << 30));
    huge.close();
    // As the page looks for its catalogue while it opens, the path comes before openLogger(). The
    // refused file leaves an empty catalogue, and the clock on the page shows that polling started
    // all the same.
    SetAppPath(dir.path() + QLatin1Char('/'));
    openLogger();
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Файл слишком велик (больше 4 МБ):\r\n") + huge.fileName()});
    EXPECT_TRUE(havroForm()->Catalogue().Devices.empty());
    EXPECT_EQ(textOf("edRTCDateTime"), QStringLiteral("31.01.2024 09:05:00")) << "the page polls";
}

TEST_F(LoggerHavroPage, ThePageShowsEachTab)
{
    openLogger();
    // The smallest window is where texts and controls are most likely to be cut off, so the layout
    // is checked at that size.
    main->resize(main->minimumSize());
    QCoreApplication::processEvents();
    loadSlots(3);
    const struct {
        const char* sheet;
        QString caption;
        const char* control; // one that shows what the tab is for
        const char* snapshot;
    } tabs[] = {
        {"TabSheet2", QStringLiteral("Время и дата"), "edRTCDateTime", "havro-clock-tab"},
        {"TabSheet4", QStringLiteral("Параметры накопителя"), "cbBaud", "havro-settings-tab"},
        {"TabSheet1", QStringLiteral("Таблица данных"), "lvSlots", "havro-slot-tab"},
    };
    // The count must match before the loop, since the tabs are addressed by index and the table
    // above lists them in their order on screen.
    ASSERT_EQ(form->pcMain->count(), int(std::size(tabs)));
    for (int i = 0; i < int(std::size(tabs)); ++i) {
        SCOPED_TRACE(tabs[i].sheet);
        showTab(i);
        QCoreApplication::processEvents();
        EXPECT_EQ(form->pcMain->currentWidget()->objectName(), QString::fromLatin1(tabs[i].sheet));
        EXPECT_EQ(form->pcMain->tabText(i), tabs[i].caption);
        auto* shown = control<QWidget>(tabs[i].control);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        // The control's corner is mapped into the window's coordinates, and the whole of it has to
        // lie inside, because a visible widget may still reach beyond the window's edge.
        EXPECT_TRUE(main->rect().contains(QRect(shown->mapTo(main.get(), QPoint(0, 0)), shown->size())));
        const QStringList clipped = test::unfitTexts(main.get());
        EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char('\n')).toStdString();
        test::snapshot(main.get(), QString::fromLatin1(tabs[i].snapshot));
    }
    // After every tab has been visited, the values of the first two and the loaded rows of the
    // third are still there.
    EXPECT_EQ(textOf("edRTCDateTime"), QStringLiteral("31.01.2024 09:05:00"));
    EXPECT_EQ(control<QComboBox>("cbBaud")->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(table()->rowCount(), 3);
}
