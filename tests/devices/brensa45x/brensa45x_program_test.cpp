// The Brensa-45X program and timer tabs over a simulated module: a
// program read from and written into the module step by step (a read
// replacing the tab's program only whole; a write emptying the count first
// and writing it last, every step tested first, and a write cut short
// saying what the module holds), the step editor and what it refuses, the
// list's buttons, program files between tabs and the files refused on
// loading, the page held during a transfer, the ready timer's settings
// both tabs share, and the timer tab's hours-and-minutes entry and nibbles.

#include "app/MessageUnit.h"
#include "app/PageFixture.h"

#include "core/features/SlotTable.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa45x/Brensa45XDevUnit.h"
#include "devices/brensa45x/Brensa45XUnit.h"
#include "devices/brensa45x/prBrensa45X.h"
#include "sim/SimBrensa45X.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using brensa45x::TclSlot;
using sim::Brensa45XStep;

namespace {

int programTab(int n) { return TBrensa45XForm::kProgramTabs + n - 1; }
int timerTab(int n) { return TBrensa45XForm::kTimerTabs + n - 1; }

const std::vector<Brensa45XStep> kThreeSteps = {{60, -150, 0x81}, {3600, 0, 0}, {65535, 255, 0x06}};

} // namespace

class Brensa45XPrograms : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }
    void openModule() { open(TprBrensa45X::kTypeCode, TprBrensa45X::Registers(), false); }
    TBrensa45XForm* page() const { return static_cast<TBrensa45XForm*>(form); }
    void drop(const char* key) { device->holding.erase(row(key).modbusRegister); }
    QTableWidget* view(int n) const { return form->findChild<QTableWidget*>(QStringLiteral("lvSlots%1").arg(n)); }
    QPushButton* button(const char* stem, int n) const
    {
        return form->findChild<QPushButton*>(QString::fromLatin1(stem) + QString::number(n));
    }
    QStringList rowOf(int n, int r) const
    {
        QStringList out;
        for (int c = 0; c < view(n)->columnCount(); ++c)
            out << (view(n)->item(r, c) ? view(n)->item(r, c)->text() : QString());
        return out;
    }
    QStringList sentBy(const std::function<void()>& action)
    {
        const int mark = requestsSince(0);
        action();
        return requests(mark);
    }
    // The user adds a step in the editor; false when it stayed open on OK.
    bool addStep(int n, const QString& time, const QString& setPoint, std::initializer_list<int> on = {})
    {
        bool closed = false;
        TBrensa45XDevForm* editor = nullptr;
        workIn<TBrensa45XDevForm>(QStringLiteral("bbAddSlot%1").arg(n).toLatin1().constData(), editor, [&] {
            editor->edTimerValue->setText(time);
            editor->edSPValue->setText(setPoint);
            for (const int k : on)
                editor->cbDOut.at(std::size_t(k - 1))->setCurrentIndex(1);
            editor->btOK->click();
            closed = !editor->isVisible();
        });
        return closed;
    }
    // Program 1's tab shown, its point read as 0, and the steps added in the
    // editor, ready to be written.
    void prepareProgram(const std::vector<Brensa45XStep>& steps)
    {
        openModule();
        showTab(programTab(1));
        set("DECIMALPOINT1", 0);
        tick();
        for (const Brensa45XStep& s : steps)
            ASSERT_TRUE(addStep(1, QStringLiteral("00:00:%1").arg(s.seconds), QString::number(s.setPoint)));
    }
    void pick(const char* name, int index)
    {
        auto* box = control<QComboBox>(name);
        focus(box);
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
};

// Tab 19 to 22 read in the order of the program's tab; nothing is written.
TEST_F(Brensa45XPrograms, ATickReadsTheProgramTabInOrder)
{
    openModule();
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        showTab(programTab(n));
        QStringList expected;
        for (const char* stem :
             {"PIDSTATE", "DECIMALPOINT", "PIDNETCONTROLDIRUNHALT", "PIDATTRIB", "CURSTEPTSATE", "CURRAMPSTATE",
              "CURTIMERCOUNTUPSTATE", "CURTIMERCOUNTDOWNSTATE", "CURTIMERPAUSEVALUE", "TIMERDONEVALUE", "CURDOSTATE",
              "WORKMODE", "PIDCURSP", "CURENDSPSTATE", "PIDDIFFSTATE", "PIDEOUT", "INPUTFUNCVALUE"})
            expected << QString::fromLatin1(stem) + QString::number(n) + u'?';
        expected << QStringLiteral("DOUTS?") << QStringLiteral("DINPUTS?");
        EXPECT_EQ(sentBy([this] { tick(); }), expected);
    }
}

TEST_F(Brensa45XPrograms, AProgramIsReadFromTheModuleStepByStep)
{
    openModule();
    sim::setBrensa45XProgram(*device, 2, kThreeSteps);
    showTab(programTab(2));
    // A program read whole takes the place of the tab's.
    ASSERT_TRUE(addStep(2, QStringLiteral("00:00:10"), QStringLiteral("1")));
    const QStringList sent = sentBy([this] { button("bbReadSlots", 2)->click(); });
    EXPECT_EQ(sent.mid(0, 7), (QStringList{"STEPS2?", "STEPNUM2=1", "STEPNUM2?", "TIMERVALUE2?", "SPVALUE2?",
                                           "DOVALUE2?", "STEPNUM2=2"}));
    ASSERT_EQ(view(2)->rowCount(), 3);
    // DECIMALPOINT2 is 2 on the module at rest.
    EXPECT_EQ(rowOf(2, 0),
              (QStringList{"1", "00:01:00", "-1,50", "ВКЛ", "выкл", "выкл", "выкл", "выкл", "выкл", "выкл", "ВКЛ"}));
    EXPECT_EQ(rowOf(2, 2).mid(1, 5), (QStringList{"18:12:15", "2,55", "выкл", "ВКЛ", "ВКЛ"}));
    EXPECT_EQ(control<QLabel>("lbCount2")->text(), QStringLiteral("Всего шагов: 3"));
    test::snapshot(main.get(), QStringLiteral("brensa45x-program"));
    EXPECT_TRUE(control<QLabel>("lbProgress2")->text().isEmpty());
    EXPECT_TRUE(test::shownTexts().isEmpty());
}

// A read that does not bring the module's program whole (a dead line, a
// step number the module does not confirm) or finds no steps leaves the
// tab's program, unsaved as it may be, in the list and on screen, its set
// points in the decimals they were shown in while the page's ticks cannot
// read the channel's decimal point.
TEST_F(Brensa45XPrograms, AReadThatFailsKeepsTheTabsProgram)
{
    struct Case {
        const char* what;
        int steps;
        sim::Brensa45XProgramFaults faults;
        bool dead;
        const char* message;
    };
    const Case cases[] = {
        {"dead line", 3, {}, true, "Ошибка чтения количества шагов из прибора!"},
        {"wrong number", 3, {.wrongNumberAt = 2}, false, "Ошибка записи номера шага в прибор!"},
        {"none held", 0, {}, false, "Шаги в приборе отсутствуют."},
    };
    openModule();
    showTab(programTab(1));
    ASSERT_TRUE(addStep(1, QStringLiteral("00:00:10"), QStringLiteral("1")));
    ASSERT_TRUE(addStep(1, QStringLiteral("00:00:20"), QStringLiteral("2")));
    const QStringList firstRow = rowOf(1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::setBrensa45XProgram(*device, 1,
                                 std::vector<Brensa45XStep>(kThreeSteps.begin(), kThreeSteps.begin() + c.steps));
        sim::scriptBrensa45XProgram(*device, c.faults);
        device->faults.silent = c.dead;
        tick();
        test::messages().shown.clear();
        button("bbReadSlots", 1)->click();
        tick();
        device->faults.silent = false;
        EXPECT_EQ(test::shownTexts(), QStringList{QString::fromUtf8(c.message)
                                                  + QStringLiteral("\r\nСписок шагов на вкладке не изменен.")});
        ASSERT_EQ(page()->Programs[0].size(), 2u);
        EXPECT_EQ(page()->Programs[0][1].TimerValue, 20);
        EXPECT_EQ(view(1)->rowCount(), 2);
        EXPECT_EQ(rowOf(1, 0), firstRow);
        EXPECT_TRUE(control<QLabel>("lbProgress1")->text().isEmpty());
    }
}

TEST_F(Brensa45XPrograms, AProgramIsWrittenWithItsCountLast)
{
    openModule();
    showTab(programTab(1));
    set("STEPS1", 7);
    ASSERT_TRUE(addStep(1, QStringLiteral("00:01:00"), QStringLiteral("-15"), {1, 8}));
    ASSERT_TRUE(addStep(1, QStringLiteral("01:00:00"), QStringLiteral("0")));
    ASSERT_TRUE(addStep(1, QStringLiteral("18:12:15"), QStringLiteral("25,5"), {2, 3}));
    const QStringList sent = sentBy([this] { button("bbWriteSlots", 1)->click(); });
    // The count is emptied first; the set point goes out as its 16-bit word
    // (-150 is 65386).
    EXPECT_EQ(sent.mid(0, 7), (QStringList{"STEPS1=0", "STEPNUM1=1", "STEPNUM1?", "TIMERVALUE1=60", "SPVALUE1=65386",
                                           "DOVALUE1=129", "WRITESTEP1=1"}));
    EXPECT_EQ(sent.mid(sent.size() - 3), (QStringList{"DOVALUE1=6", "WRITESTEP1=1", "STEPS1=3"}));
    EXPECT_EQ(sim::brensa45XProgram(*device, 1), kThreeSteps);
    EXPECT_TRUE(test::shownTexts().isEmpty());
}

// A write cut short leaves the module no mixture of old and new steps to
// run: its count is 0 until the last step is in, and the box says what the
// module holds and that the write must be repeated.
TEST_F(Brensa45XPrograms, AWriteCutShortLeavesTheModuleNothingToRun)
{
    const std::vector<Brensa45XStep> old = {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}, {5, 5, 0}};
    const std::vector<Brensa45XStep> written = {{10, 10, 0}, {20, 20, 0}, {30, 30, 0}, {40, 40, 0}};
    // The line dies from a step's first field on, loses that field's reply
    // alone, dies at once, or just before the count.
    enum class Cut { SilentFromStep, ReplyLostAtStep, DeadAtOnce, DeadBeforeCount };
    const QString stepCut = QStringLiteral("Ошибка записи шага в прибор!\r\nЗаписано шагов: %1 из 4. Число шагов в "
                                           "приборе обнулено: программа в приборе пуста и не будет выполняться. "
                                           "Повторите запись.");
    const QString countCut = QStringLiteral("Ошибка записи количества шагов в прибор!\r\n");
    struct Case {
        const char* what;
        Cut cut;
        int step;
        int stepsNew;
        double count;
        QString message;
    };
    const Case cases[] = {
        {"silent from step 3", Cut::SilentFromStep, 3, 2, 0, stepCut.arg(2)},
        {"one reply lost at step 2", Cut::ReplyLostAtStep, 2, 1, 0, stepCut.arg(1)},
        {"dead line", Cut::DeadAtOnce, 0, 0, 0,
         countCut
             + QStringLiteral("Шаги в прибор не записаны: в приборе прежняя программа или пустая. "
                              "Повторите запись.")},
        {"count unanswered", Cut::DeadBeforeCount, 0, 4, 4,
         countCut
             + QStringLiteral("Все шаги записаны (4), но число шагов прибор не подтвердил: программа в приборе "
                              "может остаться пустой и не выполняться. Повторите запись.")},
    };
    prepareProgram(written);
    if (HasFatalFailure())
        return;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::setBrensa45XProgram(*device, 1, old);
        sim::scriptBrensa45XProgram(*device, {.deafAtStep = c.cut == Cut::ReplyLostAtStep ? c.step : 0,
                                              .silentFromStep = c.cut == Cut::SilentFromStep ? c.step : 0});
        device->faults.silent = c.cut == Cut::DeadAtOnce;
        const int mark = requestsSince(0);
        test::clock().onSleep = [&](qint64) {
            if (c.cut == Cut::DeadBeforeCount && requests(mark).count(QStringLiteral("WRITESTEP1=1")) == 4)
                device->faults.silent = true;
        };
        test::messages().shown.clear();
        button("bbWriteSlots", 1)->click();
        test::clock().onSleep = nullptr;
        device->faults.silent = false;
        EXPECT_EQ(test::shownTexts(), QStringList{c.message});
        EXPECT_EQ(get("STEPS1"), c.count);
        std::vector<Brensa45XStep> held(written.begin(), written.begin() + c.stepsNew);
        held.insert(held.end(), old.begin() + c.stepsNew, old.end());
        EXPECT_EQ(sim::brensa45XProgram(*device, 1), held);
        EXPECT_EQ(page()->Programs[0].size(), 4u);
    }
}

// The line itself dies during a write: the port's box, then what the
// module holds and that the write must be repeated, as when the module
// stops answering; the program closes once the user has read it.
TEST_F(Brensa45XPrograms, ALineLostDuringAWriteSaysWhatTheModuleHolds)
{
    const std::vector<Brensa45XStep> old = {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}, {5, 5, 0}};
    const std::vector<Brensa45XStep> written = {{10, 10, 0}, {20, 20, 0}, {30, 30, 0}, {40, 40, 0}};
    prepareProgram(written);
    if (HasFatalFailure())
        return;
    sim::setBrensa45XProgram(*device, 1, old);
    const int mark = requestsSince(0);
    test::clock().onSleep = [&](qint64) {
        if (line.failWriteAfter < 0 && requests(mark).contains(QStringLiteral("SPVALUE1=30")))
            line.failWriteAfter = line.writes;
    };
    // The module's box stays up, the program with it, while the user reads.
    bool readWhole = false;
    test::messages().whileShown = [&](const QString& text) {
        if (!text.startsWith(QStringLiteral("Ошибка записи шага")))
            return;
        TMessageForm box(nullptr, QStringLiteral("Telvane"), text, platform::MsgIcon::Error, platform::mbOk);
        box.show();
        QTest::qWait(100);
        readWhole = box.isVisible() && main->isVisible();
    };
    test::messages().shown.clear();
    button("bbWriteSlots", 1)->click();
    test::clock().onSleep = nullptr;
    test::messages().whileShown = nullptr;
    EXPECT_TRUE(readWhole);
    EXPECT_TRUE(main->PortFailed);
    EXPECT_EQ(test::shownTexts(),
              (QStringList{QStringLiteral("Возможно, используемый COM-порт отключен!\r\nПрограмма будет закрыта."),
                           QStringLiteral("Ошибка записи шага в прибор!\r\nЗаписано шагов: 2 из 4. Число шагов в "
                                          "приборе обнулено: программа в приборе пуста и не будет выполняться. "
                                          "Повторите запись.")}));
    EXPECT_EQ(get("STEPS1"), 0);
    std::vector<Brensa45XStep> held(written.begin(), written.begin() + 2);
    held.insert(held.end(), old.begin() + 2, old.end());
    EXPECT_EQ(sim::brensa45XProgram(*device, 1), held);
    QTRY_VERIFY(!main->isVisible());
}

// A program from a file may hold what the module cannot keep: every step is
// tested before the first exchange, and the first bad one is named.
TEST_F(Brensa45XPrograms, AStepTheModuleCannotKeepStopsTheWriteBeforeItStarts)
{
    struct Case {
        qint32 seconds;
        qint32 setPoint;
        const char* message;
    };
    const Case cases[] = {
        {65536, 0, "Шаг 2: длительность 65536 с вне диапазона 0..65535."},
        {-1, 0, "Шаг 2: длительность -1 с вне диапазона 0..65535."},
        {10, 32768, "Шаг 2: конечная уставка 32768 вне диапазона -32768..32767 единиц прибора."},
        {10, -32769, "Шаг 2: конечная уставка -32769 вне диапазона -32768..32767 единиц прибора."},
    };
    openModule();
    showTab(programTab(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TclSlot bad;
        bad.TimerValue = c.seconds;
        bad.SPValue = c.setPoint;
        page()->Programs[0] = {TclSlot{}, bad};
        test::messages().shown.clear();
        EXPECT_TRUE(sentBy([this] { button("bbWriteSlots", 1)->click(); }).isEmpty());
        EXPECT_EQ(test::shownTexts(),
                  QStringList{QString::fromUtf8(c.message) + QStringLiteral("\r\nЗапись в прибор не выполнена.")});
    }
    page()->Programs[0].assign(256, TclSlot{});
    test::messages().shown.clear();
    EXPECT_TRUE(sentBy([this] { button("bbWriteSlots", 1)->click(); }).isEmpty());
    EXPECT_EQ(test::shownTexts(), QStringList{QStringLiteral("В программе 256 шагов, прибор принимает не более 255.\r\n"
                                                             "Запись в прибор не выполнена.")});
}

// The editor turns what the module cannot keep red and OK refuses it, the
// keyboard's Enter included, with the focus on the refused field; set
// points take the channel's decimals.
TEST_F(Brensa45XPrograms, TheStepEditorTakesOnlyWhatTheModuleKeeps)
{
    openModule();
    showTab(programTab(1)); // DECIMALPOINT1 is 1
    struct Case {
        const char* time;
        const char* setPoint;
        int seconds; // -1: refused
        int scaled;
    };
    // A refused duration keeps the focus in its field; a refused set point
    // (with a good duration) takes it.
    const Case cases[] = {
        {"18:12:15", "12,34", 65535, 123},
        {"0:01:30", "-3276,8", 90, -32768},
        {"18:12:16", "0", -1, 0},
        {"abc", "0", -1, 0},
        {"", "0", -1, 0},
        {"0:00:01", "3276,8", -1, 0},
        {"0:00:01", "12.5", -1, 0},
        {"0:00:01", "x", -1, 0},
        {"0:00:01", "1e3", -1, 0},
        {"0:00:01", "-2E1", -1, 0},
        {"0:00:01", "1,5e0", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.time << " " << c.setPoint);
        const std::size_t before = page()->Programs[0].size();
        bool timeFocused = false;
        bool setPointFocused = false;
        bool closed = false;
        TBrensa45XDevForm* editor = nullptr;
        workIn<TBrensa45XDevForm>("bbAddSlot1", editor, [&] {
            test::snapshot(editor, QStringLiteral("brensa45x-step-editor"));
            editor->edTimerValue->setFocus();
            editor->edTimerValue->setText(QString::fromUtf8(c.time));
            editor->edSPValue->setText(QString::fromUtf8(c.setPoint));
            QTest::keyClick(editor->edTimerValue, Qt::Key_Return);
            timeFocused = editor->edTimerValue->hasFocus();
            setPointFocused = editor->edSPValue->hasFocus();
            closed = !editor->isVisible();
        });
        EXPECT_EQ(closed, c.seconds >= 0);
        if (c.seconds < 0) {
            const bool timeRefused = QByteArray(c.time) != "0:00:01";
            EXPECT_EQ(timeFocused, timeRefused);
            EXPECT_EQ(setPointFocused, !timeRefused);
        }
        if (c.seconds < 0) {
            EXPECT_EQ(page()->Programs[0].size(), before);
            continue;
        }
        ASSERT_EQ(page()->Programs[0].size(), before + 1);
        EXPECT_EQ(page()->Programs[0].back().TimerValue, c.seconds);
        EXPECT_EQ(page()->Programs[0].back().SPValue, c.scaled);
    }
    EXPECT_EQ(rowOf(1, 0).mid(0, 3), (QStringList{"1", "18:12:15", "12,3"}));

    // With the decimal point unread the editor and the list keep the
    // decimals they had.
    drop("DECIMALPOINT1");
    tick();
    ASSERT_TRUE(addStep(1, QStringLiteral("0:00:01"), QStringLiteral("12,34")));
    EXPECT_EQ(page()->Programs[0].back().SPValue, 123);
    EXPECT_EQ(rowOf(1, 0).at(2), QStringLiteral("12,3"));
    EXPECT_EQ(rowOf(1, 2).at(2), QStringLiteral("12,3"));
}

// OK clicked over a field that holds what the module cannot keep (a text
// beyond the field's 32 characters included, which is kept whole) beeps,
// puts the focus in that field and keeps the editor open with the text as
// typed; corrected, the step is taken.
TEST_F(Brensa45XPrograms, OkOverARefusedFieldKeepsTheStepEditorOpen)
{
    openModule();
    showTab(programTab(1)); // DECIMALPOINT1 is 1
    const QString overlong = QString(32, u'0') + QStringLiteral("12");
    struct Case {
        const char* what;
        bool time; // the field: the duration or the set point
        QString typed;
        QString corrected;
        qint32 seconds;
        qint32 scaled;
    };
    const Case cases[] = {
        {"a duration past 18:12:15", true, QStringLiteral("18:12:16"), QStringLiteral("0:00:05"), 5, 0},
        {"a set point beyond the module", false, QStringLiteral("3276,8"), QStringLiteral("5"), 1, 50},
        {"a set point beyond 32 characters", false, overlong, QStringLiteral("-5"), 1, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = page()->Programs[0].size();
        TBrensa45XDevForm* editor = nullptr;
        workIn<TBrensa45XDevForm>("bbAddSlot1", editor, [&] {
            editor->edTimerValue->setText(QStringLiteral("0:00:01"));
            TEdit* field = c.time ? editor->edTimerValue : editor->edSPValue;
            const auto type = [field](const QString& text) {
                field->setFocus();
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(field, text);
            };
            type(c.typed);
            const int beeps = test::beeper().beeps;
            QTest::mouseClick(editor->btOK, Qt::LeftButton);
            EXPECT_TRUE(editor->isVisible());
            EXPECT_TRUE(field->hasFocus());
            EXPECT_GT(test::beeper().beeps, beeps);
            EXPECT_EQ(field->text(), c.typed);
            EXPECT_TRUE(field->Refused());
            EXPECT_EQ(page()->Programs[0].size(), before);
            type(c.corrected);
            EXPECT_FALSE(field->Refused());
            QTest::mouseClick(editor->btOK, Qt::LeftButton);
            EXPECT_FALSE(editor->isVisible());
        });
        ASSERT_EQ(page()->Programs[0].size(), before + 1);
        EXPECT_EQ(page()->Programs[0].back().TimerValue, c.seconds);
        EXPECT_EQ(page()->Programs[0].back().SPValue, c.scaled);
    }
}

TEST_F(Brensa45XPrograms, TheListsButtonsFollowTheSelectionAndTheLimit)
{
    openModule();
    showTab(programTab(1));
    const auto enabled = [this] {
        QString out;
        for (const char* stem : {"bbAddSlot", "bbEditSlot", "bbDeleteSlot", "bbUp", "bbDown"})
            out += button(stem, 1)->isEnabled() ? u'1' : u'0';
        return out;
    };
    EXPECT_EQ(enabled(), QStringLiteral("10000"));
    ASSERT_TRUE(addStep(1, QStringLiteral("0:00:01"), QStringLiteral("1")));
    view(1)->selectRow(0);
    EXPECT_EQ(enabled(), QStringLiteral("11100"));
    ASSERT_TRUE(addStep(1, QStringLiteral("0:00:02"), QStringLiteral("2")));
    ASSERT_TRUE(addStep(1, QStringLiteral("0:00:03"), QStringLiteral("3")));
    view(1)->selectRow(1);
    EXPECT_EQ(enabled(), QStringLiteral("11111"));
    view(1)->selectRow(2);
    EXPECT_EQ(enabled(), QStringLiteral("11110"));
    // Down from the first row, then delete it: the rows are numbered anew.
    view(1)->selectRow(0);
    button("bbDown", 1)->click();
    EXPECT_EQ(rowOf(1, 1).mid(0, 2), (QStringList{"2", "00:00:01"}));
    view(1)->selectRow(0);
    button("bbDeleteSlot", 1)->click();
    EXPECT_EQ(rowOf(1, 0).mid(0, 2), (QStringList{"1", "00:00:01"}));
    EXPECT_EQ(page()->Programs[0].size(), 2u);

    // Sixty steps are the most added by hand.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("59.xml"));
    QString error;
    ASSERT_TRUE(brensa45x::SaveProgramFile(path, brensa45x::TclSlots(59), QDateTime::currentDateTime(), error));
    test::files().answers = {path};
    button("bbLoadSlotsFromFile", 1)->click();
    EXPECT_TRUE(button("bbAddSlot", 1)->isEnabled());
    ASSERT_TRUE(addStep(1, QStringLiteral("0:00:01"), QStringLiteral("1")));
    EXPECT_EQ(view(1)->rowCount(), 60);
    EXPECT_FALSE(button("bbAddSlot", 1)->isEnabled());
    EXPECT_EQ(control<QLabel>("lbCount1")->text(), QStringLiteral("Всего шагов: 60"));
}

// A file saved from program 1 loads into program 3 alone; a refused file
// (one it cannot read, one holding a step the module cannot take) leaves
// program 3 as it was, on screen too.
TEST_F(Brensa45XPrograms, AProgramFileMovesBetweenTabs)
{
    openModule();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.xml"));
    showTab(programTab(1));
    ASSERT_TRUE(addStep(1, QStringLiteral("0:01:00"), QStringLiteral("-15"), {1, 8}));
    test::files().answers = {path};
    button("bbSaveSlotsToFile", 1)->click();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray good = saved.readAll();
    saved.close();

    showTab(programTab(3));
    ASSERT_TRUE(addStep(3, QStringLiteral("0:00:05"), QStringLiteral("5")));
    ASSERT_TRUE(addStep(3, QStringLiteral("0:00:06"), QStringLiteral("6")));
    test::files().answers = {path};
    button("bbLoadSlotsFromFile", 3)->click();
    ASSERT_EQ(page()->Programs[2].size(), 1u);
    EXPECT_EQ(page()->Programs[2][0].SPValue, -150);
    EXPECT_EQ(page()->Programs[0].size(), 1u);
    EXPECT_TRUE(page()->Programs[1].empty());
    EXPECT_TRUE(page()->Programs[3].empty());
    // Its set point in the decimals of program 3's channel, which has none.
    EXPECT_EQ(rowOf(3, 0).mid(1, 2), (QStringList{"00:01:00", "-150"}));

    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<TclSlotList><header>x</header></TclSlotList>");
    broken.close();
    test::files().answers = {path};
    test::messages().shown.clear();
    button("bbLoadSlotsFromFile", 3)->click();
    EXPECT_EQ(test::shownTexts().size(), 1);
    EXPECT_TRUE(test::shownTexts().value(0).contains(QStringLiteral("header")));
    EXPECT_EQ(page()->Programs[2].size(), 1u);
    EXPECT_EQ(view(3)->rowCount(), 1);

    // A file of steps the module cannot take is refused when it is loaded,
    // naming the step, its property and the value.
    struct Refused {
        QByteArray from;
        QByteArray to;
        const char* message;
    };
    const Refused refusals[] = {
        {"<TimerValue>60<", "<TimerValue>65536<", "Шаг 1: длительность (TimerValue) 65536 с вне диапазона 0..65535."},
        {"<SPValue>-150<", "<SPValue>-32769<",
         "Шаг 1: конечная уставка (SPValue) -32769 вне диапазона -32768..32767 единиц прибора."},
    };
    for (const Refused& r : refusals) {
        SCOPED_TRACE(r.message);
        ASSERT_TRUE(good.contains(r.from));
        QFile bad(path);
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray(good).replace(r.from, r.to));
        bad.close();
        test::files().answers = {path};
        test::messages().shown.clear();
        button("bbLoadSlotsFromFile", 3)->click();
        EXPECT_EQ(test::shownTexts(),
                  QStringList{QString::fromUtf8(r.message) + QStringLiteral("\r\nПрограмма из файла не загружена.")});
        ASSERT_EQ(page()->Programs[2].size(), 1u);
        EXPECT_EQ(page()->Programs[2][0].SPValue, -150);
        EXPECT_EQ(rowOf(3, 0).mid(1, 2), (QStringList{"00:01:00", "-150"}));
    }

    // An empty program is no file.
    test::messages().shown.clear();
    button("bbSaveSlotsToFile", 2)->click();
    EXPECT_EQ(test::shownTexts(), QStringList{QStringLiteral("Нечего сохранять - cписок пуст!")});
}

// While a program travels, clicks on the tab's buttons, other tabs, the
// keyboard's tab switch and the device tree reach nothing.
TEST_F(Brensa45XPrograms, ClicksElsewhereDuringATransferAreDropped)
{
    openModule();
    showTab(programTab(1));
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(addStep(1, QStringLiteral("0:00:10"), QStringLiteral("1")));
    bool checked = false;
    int dialogs = 0;
    test::modal().script = [&dialogs](QDialog*) {
        ++dialogs;
        return 0;
    };
    test::clock().onSleep = [&](qint64) {
        if (checked)
            return;
        checked = true;
        EXPECT_FALSE(button("bbAddSlot", 1)->isEnabled());
        EXPECT_FALSE(button("bbReadSlots", 1)->isEnabled());
        EXPECT_FALSE(tree()->isEnabled());
        QTest::mouseClick(button("bbAddSlot", 1), Qt::LeftButton);
        button("bbEditSlot", 1)->click();
        QTest::keyClick(form->pcMain, Qt::Key_Tab, Qt::ControlModifier);
        tick();
        EXPECT_EQ(form->pcMain->currentIndex(), programTab(1));
    };
    const QStringList sent = sentBy([this] { button("bbWriteSlots", 1)->click(); });
    test::clock().onSleep = nullptr;
    ASSERT_TRUE(checked);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(sent.last(), QStringLiteral("STEPS1=2"));
    EXPECT_EQ(page()->Programs[0].size(), 2u);
    EXPECT_TRUE(button("bbAddSlot", 1)->isEnabled());
    EXPECT_TRUE(tree()->isEnabled());
}

// The ready timer's settings, shared by the timer and program tabs: bits
// written into the last read, nothing without one; the time up to 18:12:15.
TEST_F(Brensa45XPrograms, TheReadyTimersSettingsAreSharedByBothTabs)
{
    openModule();
    for (const auto& [tab, suffix] : {std::pair{programTab(1), "P1"}, std::pair{timerTab(1), "1"}}) {
        SCOPED_TRACE(suffix);
        const QByteArray condition = "cbReadyTimerCond" + QByteArray(suffix);
        const QByteArray time = "edTimerSP" + QByteArray(suffix);
        set("PIDATTRIB1", 0x10);
        drop("PIDATTRIB1");
        showTab(tab);
        const QStringList before = writesTo("PIDATTRIB1");
        pick(condition.constData(), 2);
        EXPECT_EQ(writesTo("PIDATTRIB1"), before);
        focus(form->pcMain);
        set("PIDATTRIB1", 0x0313);
        tick();
        pick(condition.constData(), 1);
        EXPECT_EQ(writesTo("PIDATTRIB1").last(), QStringLiteral("275")); // 0x113
        EXPECT_EQ(control<QComboBox>(("cbControlState" + QByteArray(suffix[0] == 'P' ? "P1" : "T1")).constData())
                      ->currentIndex(),
                  1);
        struct Case {
            const char* text;
            const char* written;
        };
        for (const Case& c : {Case{"18:12:15", "65535"}, Case{"0:10", "600"}, Case{"18:12:16", nullptr},
                              Case{"abc", nullptr}, Case{"90", nullptr}}) {
            SCOPED_TRACE(c.text);
            const QStringList was = writesTo("PIDNETCONTROLDIRUNHALT1");
            enter(time.constData(), QString::fromUtf8(c.text));
            EXPECT_EQ(writesTo("PIDNETCONTROLDIRUNHALT1"),
                      c.written ? was + QStringList{QString::fromUtf8(c.written)} : was);
        }
        set("PIDNETCONTROLDIRUNHALT1", 65535);
        focus(form->pcMain);
        tick();
        EXPECT_EQ(textOf(time.constData()), QStringLiteral("18:12:15"));
    }
}

TEST_F(Brensa45XPrograms, TheTimerTabsHoldTimeIsInHoursAndMinutes)
{
    openModule();
    showTab(timerTab(2));
    set("TIMERSP2", 90);
    tick();
    EXPECT_EQ(textOf("edCurTimerSP2"), QStringLiteral("01:30"));
    set("TIMERSP2", 65535);
    tick();
    EXPECT_EQ(textOf("edCurTimerSP2"), QStringLiteral("1092:15"));
    test::snapshot(main.get(), QStringLiteral("brensa45x-timer"));
    struct Case {
        const char* edit;
        const char* key;
        const char* text;
        const char* written; // none: refused
    };
    const Case cases[] = {
        {"edCurTimerSP2", "TIMERSP2", "1:30", "90"},
        {"edCurTimerSP2", "TIMERSP2", "1092:15", "65535"},
        {"edCurTimerSP2", "TIMERSP2", "1:75", "135"},
        {"edCurTimerSP2", "TIMERSP2", "1092:16", nullptr},
        {"edCurTimerSP2", "TIMERSP2", "90", nullptr},
        {"edCurTimerSP2", "TIMERSP2", "1:30:00", nullptr},
        {"edCurTimerSP2", "TIMERSP2", "-1:30", nullptr},
        {"edTimerOut2", "TIMEROUT2", "32768", "32768"},
        {"edTimerOut2", "TIMEROUT2", "32769", nullptr},
        {"edTimerOut2", "TIMEROUT2", "-1", nullptr},
        {"edTimerEndSP2", "TIMERENDSP2", "-999", "-999"},
        {"edTimerEndSP2", "TIMERENDSP2", "9999", "9999"},
        {"edTimerEndSP2", "TIMERENDSP2", "-999,5", nullptr},
        {"edStartTimerZone2", "STARTTIMERZONE2", "9999,5", nullptr},
        {"edStartTimerZone2", "STARTTIMERZONE2", "2,5", "2,5"},
        {"edPSPRampT2", "CONVALARM2", "-0,1", nullptr},
        {"edPSPRampT2", "CONVALARM2", "12,3", "12,3000001907349"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edit << " " << c.text);
        const QStringList before = writesTo(c.key);
        enter(c.edit, QString::fromUtf8(c.text));
        EXPECT_EQ(control<TEdit>(c.edit)->Refused(), c.written == nullptr);
        EXPECT_EQ(writesTo(c.key), c.written ? before + QStringList{QString::fromUtf8(c.written)} : before);
        focus(form->pcMain);
    }
}

TEST_F(Brensa45XPrograms, TheTimersNibblesAreWrittenIntoTheLastRead)
{
    openModule();
    showTab(timerTab(1));
    set("TIMERPROGRAMCONTROL1", 0x13);
    set("TIMERPAUSECONTROL1", 0x21);
    tick();
    EXPECT_EQ(control<QComboBox>("cbStartTimerCond1")->currentIndex(), 3);
    EXPECT_EQ(control<QComboBox>("cbStopTimerCond1")->currentIndex(), 1);
    pick("cbStartTimerCond1", 2);
    EXPECT_EQ(writesTo("TIMERPROGRAMCONTROL1").last(), QStringLiteral("18"));
    set("TIMERPROGRAMCONTROL1", 0x13);
    tick();
    pick("cbStopTimerCond1", 0);
    EXPECT_EQ(writesTo("TIMERPROGRAMCONTROL1").last(), QStringLiteral("3"));
    pick("cbTimerPauseMode1", 0);
    EXPECT_EQ(writesTo("TIMERPAUSECONTROL1").last(), QStringLiteral("32"));
    // While one of the two lists is dropped down, neither follows the module.
    set("TIMERPROGRAMCONTROL1", 0x13);
    focus(form->pcMain);
    tick();
    ASSERT_EQ(control<QComboBox>("cbStopTimerCond1")->currentIndex(), 1);
    set("TIMERPROGRAMCONTROL1", 0x00);
    control<QComboBox>("cbStartTimerCond1")->showPopup();
    tick();
    EXPECT_EQ(control<QComboBox>("cbStopTimerCond1")->currentIndex(), 1);
    control<QComboBox>("cbStartTimerCond1")->hidePopup();
    focus(form->pcMain);
    tick();
    EXPECT_EQ(control<QComboBox>("cbStopTimerCond1")->currentIndex(), 0);
}
