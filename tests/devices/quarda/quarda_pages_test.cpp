// The pages of the Quarda50 time relay and the Quarda51 pulse counter: the
// running diagram locking the relay's settings, the set-point grid read
// only where it is in view, the counter's scales read on every tick and its
// exact scaled entries, its lamps, virtual inputs and masked passwords.

#include "app/PageFixture.h"

#include "core/registers/Globals.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/quarda/prQuarda.h"
#include "kits/rowgrid/RowGrid.h"
#include "sim/SimQuarda.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>

const QString kInterfaceLoaded = QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                                "Параметры вкладки \"Интерфейс связи\" необходимо установить "
                                                "самостоятельно.");

// GoogleTest picks up a PrintTo found through the argument's namespace, so a failed comparison of
// lists prints their texts joined by bars instead of a dump of the container.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

class QuardaPage : public PageTest {
protected:
    void open50() { open(TprQuarda50::kTypeCode, TprQuarda50::Registers()); }
    void open51() { open(TprQuarda51::kTypeCode, TprQuarda51::Registers()); }
    page::TRowGrid* grid() const { return control<page::TRowGrid>("sgSetPoints"); }
    bool refused(const char* name) const { return control<TEdit>(name)->Refused(); }
    QStringList signedWrites(const char* key) const
    {
        QStringList texts;
        for (const QString& w : writesTo(key))
            texts << QString::number(qint16(w.toInt()));
        return texts;
    }
    // Sums the reads of all rows, SETPOINT1 up to the last of kSetPoints, so two calls with equal
    // results mean that no row was read in between.
    int setPointReads() const
    {
        int reads = 0;
        for (int r = 1; r <= TprQuarda50::kSetPoints; ++r)
            reads += readsOf(QByteArray("SETPOINT").append(QByteArray::number(r)).constData());
        return reads;
    }
    // The passwords show as typed only while the box says so.
    void expectMaskedPasswords(const QString& config)
    {
        // Goes through the whole life of the box: masked, revealed, masked again, then a failed
        // read and the recovery. Needs the tab with the passwords already shown, and leaves the
        // instrument answering.
        auto* pass = control<QLineEdit>("edConfigPass");
        EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
        EXPECT_EQ(control<QLineEdit>("edControlPass")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(pass->text(), config);
        control<QCheckBox>("chbShowPasswords")->click();
        EXPECT_EQ(pass->echoMode(), QLineEdit::Normal);
        EXPECT_EQ(control<QLineEdit>("edControlPass")->echoMode(), QLineEdit::Normal);
        control<QCheckBox>("chbShowPasswords")->click();
        EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
        // A read that failed says so in plain text.
        device->faults.silent = true;
        // Under Password echo the "no data" text would appear as dots, so the failure switches the
        // edit to Normal even though the box is off.
        tick();
        EXPECT_EQ(pass->text(), rsNoData);
        EXPECT_EQ(pass->echoMode(), QLineEdit::Normal);
        device->faults.silent = false;
        // Once the digits can be read again the mask must come back by itself; otherwise one lost
        // reply would leave the password on show.
        tick();
        EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
    }
    // The user types into a set-point cell and presses Enter.
    void typeInto(int row, const QString& text)
    {
        page::TRowGrid* g = grid();
        focus(g);
        // Rows are counted from 1 by the callers and by cell(), but from 0 by the table's own
        // calls, hence row - 1; column 3 holds the set points.
        g->setCurrentCell(row - 1, 3);
        g->editItem(g->item(row - 1, 3));
        // The open editor takes the focus, so the keys go to it and not to the grid.
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        // Selecting everything first makes the typed text replace the old value instead of joining
        // it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

TEST_F(QuardaPage, ASetPointIsWrittenFromItsDecimalTextInTenths)
{
    open50();
    showTab(3);
    // Tenths are cut, not rounded: "12,34" is 123.4 and goes out as 123, and "-0,05" is -0.5,
    // which becomes 0 and is accepted. "1000" would be 10000, above the top of 9999, and "-1"
    // would be -10, so both are refused. "nan" is there because some number parsers take it.
    struct Case {
        const char* typed;
        const char* written; // nullptr: refused with a beep
    };
    // clang-format off
    const Case cases[] = {
        {"12,34", "123"}, {"999,9", "9999"}, {"-0,05", "0"}, {"2,3", "23"}, {"1000", nullptr}, {"-1", nullptr},
        {"abc", nullptr}, {"nan", nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const int before = int(writesTo("SETPOINT7").size());
        const int beeps = test::beeper().beeps;
        typeInto(7, QString::fromLatin1(c.typed));
        const QStringList written = writesTo("SETPOINT7").mid(before);
        EXPECT_EQ(written, c.written ? QStringList{QString::fromLatin1(c.written)} : QStringList());
        EXPECT_EQ(test::beeper().beeps - beeps, c.written ? 0 : 1);
    }
    set("SETPOINT7", 123);
    tick();
    EXPECT_EQ(grid()->cell(7, 3), QStringLiteral("12,3"));
}

TEST_F(QuardaPage, TheGridReadsOnlyTheRowsInViewAndNoneWhileEditing)
{
    open50();
    showTab(3);
    page::TRowGrid* g = grid();
    // rowsToRead gives the first and last row to read, both included and counted from 1.
    const auto [first, last] = g->rowsToRead();
    EXPECT_EQ(first, 1);
    // These bounds keep the rest meaningful: the view must hold several rows yet end well short of
    // the table, so that there are unread rows to scroll to.
    ASSERT_GT(last, 3);
    ASSERT_LT(last, 40);
    const int mark = int(device->received.size());
    tick();
    // INTERVALS on every tick, then the tab's ISBUSY, INTERVALS and TIMERANGE.
    EXPECT_EQ(int(device->received.size()) - mark, 4 + last - first + 1);
    // Two reads: one when the tab was shown and one from the tick. The row just below the view
    // gets none.
    EXPECT_EQ(readsOf("SETPOINT1"), 2);
    EXPECT_EQ(readsOf(QByteArray("SETPOINT").append(QByteArray::number(last)).constData()), 2);
    EXPECT_EQ(readsOf(QByteArray("SETPOINT").append(QByteArray::number(last + 1)).constData()), 0);

    struct Row {
        int row;
        const char* value;
        const char* marker;
    };
    // Rows 1, 3 and 5 carry a bullet beside a set point above zero; row 6, at 0,0, carries none.
    for (const Row& r : {Row{1, "1,0", " •"}, Row{3, "12,5", " •"}, Row{5, "999,9", " •"}, Row{6, "0,0", ""}}) {
        EXPECT_EQ(g->cell(r.row, 3), QString::fromUtf8(r.value)) << r.row;
        EXPECT_EQ(g->cell(r.row, 0), QString::fromUtf8(r.marker)) << r.row;
    }
    EXPECT_EQ(g->cell(2, 2), QStringLiteral("Вкл."));
    // Tab leaves the grid instead of walking its cells.
    focus(g);
    QTest::keyClick(g, Qt::Key_Tab);
    EXPECT_FALSE(g->hasFocus());
    EXPECT_EQ(g->cell(3, 2), QStringLiteral("Выкл."));

    // Scrolled down by ten rows, the new rows are read on the next tick and
    // those that left the view keep what they showed.
    const QByteArray newRow = QByteArray("SETPOINT").append(QByteArray::number(last + 5));
    EXPECT_EQ(readsOf(newRow.constData()), 0);
    set("SETPOINT1", 77);
    // Ten rows down makes row 11 the first, and the row five below the old view's end now lies
    // inside the view.
    g->verticalScrollBar()->setValue(10);
    QCoreApplication::processEvents();
    EXPECT_EQ(g->rowsToRead().first, 11);
    tick();
    EXPECT_EQ(readsOf(newRow.constData()), 1);
    // The instrument already holds 77 for row 1, which would show as 7,7; the unchanged count and
    // the old text show that a row out of view is left alone.
    EXPECT_EQ(readsOf("SETPOINT1"), 2);
    EXPECT_EQ(g->cell(1, 3), QStringLiteral("1,0"));

    // The last rows: no register past the 99th.
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    // The range may end at 100 although there are only 99 set points, so the reading code has to
    // stop by itself at SETPOINT99.
    EXPECT_EQ(g->rowsToRead().second, 100);
    tick();
    EXPECT_EQ(readsOf("SETPOINT99"), 1);

    // An open cell editor stops every row.
    const int reads = setPointReads();
    g->setCurrentCell(98, 3);
    g->editItem(g->item(98, 3));
    ASSERT_TRUE(g->Editing());
    tick();
    // Reading rows under an open editor could overwrite what is being typed, so the count must
    // stand still across the tick.
    EXPECT_EQ(setPointReads(), reads);

    // A failed read says so in the row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // The editor is closed before the instrument goes silent; while it is open no row is read and
    // no error could appear.
    QCoreApplication::processEvents();
    device->faults.silent = true;
    tick();
    EXPECT_EQ(g->cell(99, 3), rsError);
}

TEST_F(QuardaPage, TheRunningDiagramLocksTheSettingsButNotTheSetPoints)
{
    open50();
    struct Case {
        int busy; // -1: no reply
        const char* diagram;
        const char* config;
        bool enabled;
    };
    // Only a diagram known to be running locks the controls: with no reply both labels say that
    // there is no data, yet the controls stay enabled.
    const Case cases[] = {
        {1, "исполняется", "недоступны", false},
        {0, "не исполняется", "доступны", true},
        {-1, "[нет данных]", "[нет данных]", true},
    };
    // clang-format off
    const std::pair<int, std::vector<const char*>> locked[] = {
        {0, {"cbProtocol", "edAddress", "cbBaud", "cbParity"}},
        {1, {"chbInControl"}},
        {2, {"cbTimeRange", "cbTimeFunc", "cbRepeatFunc", "cbStartCondition", "cbInd", "edConfigPass",
             "edControlPass"}},
        {3, {"edIntervals"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each tab has its own pair of labels, named by its number, so tab 2 is checked at lbP2L3
        // and lbP2L4, together with the controls listed for it.
        for (const auto& [tab, names] : locked) {
            SCOPED_TRACE(testing::Message() << "ISBUSY " << c.busy << " tab " << tab);
            // The reply is chosen before the tab is shown, since showing it is what brings the
            // read.
            device->faults.silent = c.busy < 0;
            if (c.busy >= 0)
                set("ISBUSY", c.busy);
            showTab(tab);
            EXPECT_EQ(control<QLabel>(QStringLiteral("lbP%1L3").arg(tab).toLatin1().constData())->text(),
                      QString::fromUtf8(c.diagram));
            EXPECT_EQ(control<QLabel>(QStringLiteral("lbP%1L4").arg(tab).toLatin1().constData())->text(),
                      QString::fromUtf8(c.config));
            for (const char* name : names)
                EXPECT_EQ(control<QWidget>(name)->isEnabled(), c.enabled) << name;
        }
    }
    // The grid stays open to entries while the diagram runs.
    device->faults.silent = false;
    set("ISBUSY", 1);
    showTab(3);
    EXPECT_TRUE(grid()->isEnabled());
    // "5" is five whole units, written as 50 tenths, while the other settings are locked.
    typeInto(2, QStringLiteral("5"));
    EXPECT_EQ(writesTo("SETPOINT2"), QStringList{QStringLiteral("50")});
}

TEST_F(QuardaPage, TheRelaysLiveCaptionsEndWithAColon)
{
    open50();
    showTab(1);
    QStringList captions;
    // Collects the texts of the shown tab's labels and looks them up by content, so the labels'
    // names and order do not matter.
    for (const QLabel* l : form->pcMain->currentWidget()->findChildren<QLabel*>())
        captions << l->text();
    for (const char* text : {"Состояние входа управления:", "Состояние входа разрешения:", "Состояние выхода реле:"})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(control<QCheckBox>("chbInControl")->text(), QStringLiteral("Виртуальный вход управления:"));
}

TEST_F(QuardaPage, TheTimeUnitNamesTheGridHeaderAndTheCurrentIntervalLabels)
{
    open50();
    struct Case {
        int range;
        const char* header;
        const char* label;
    };
    // Ranges 2 and 3 add a unit to both texts; 4 adds none, and then the comma before it goes too.
    for (const Case& c : {Case{2, "Уставка, мин", "Значение текущего интервала, мин:"},
                          Case{3, "Уставка, час", "Значение текущего интервала, час:"},
                          Case{4, "Уставка", "Значение текущего интервала:"}}) {
        set("TIMERANGE", c.range);
        // The header and the label sit on different tabs, so each is checked after its own tab was
        // shown.
        showTab(3);
        EXPECT_EQ(grid()->horizontalHeaderItem(3)->text(), QString::fromUtf8(c.header));
        showTab(1);
        EXPECT_EQ(control<QLabel>("lbCurSetpoint")->text(), QString::fromUtf8(c.label));
    }
    set("CURREMAINING", 85);
    tick();
    EXPECT_EQ(textOf("edCurRemaining"), QStringLiteral("8,5"));
}

TEST_F(QuardaPage, TheRelaysEntriesAndAddressKeepTheirRangesAndCaptionForm)
{
    open50();
    showTab(2);
    // The limits tried here are 9999 at the top for passwords, with 0 allowed, and 99 for the
    // intervals, with 1 too few and 100 too many.
    struct Case {
        const char* edit;
        const char* key;
        const char* typed;
        bool written;
    };
    // clang-format off
    const Case cases[] = {
        {"edConfigPass", "PASSCONFIG", "9999", true},  {"edConfigPass", "PASSCONFIG", "10000", false},
        {"edControlPass", "PASSCONTROL", "0", true},   {"edIntervals", "INTERVALS", "1", false},
        {"edIntervals", "INTERVALS", "100", false},    {"edIntervals", "INTERVALS", "99", true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Picks the tab that holds the edit. The name is wrapped in QByteArray to compare
        // characters; two const char pointers under == would compare addresses.
        showTab(QByteArray(c.edit) == "edIntervals" ? 3 : 2);
        const int before = int(writesTo(c.key).size());
        enter(c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(writesTo(c.key).mid(before), c.written ? QStringList{QString::fromLatin1(c.typed)} : QStringList());
        EXPECT_EQ(refused(c.edit), !c.written);
        if (!c.written)
            escape(c.edit);
    }
    showTab(0);
    enter("edAddress", QStringLiteral("5"));
    // An address change keeps the slash form of the caption here, where the Quarda52 and Quarda54
    // turn to the parenthesised one.
    EXPECT_EQ(form->CaptionLabel(), form->Node().Caption() + QStringLiteral(" /адрес: 5"));
}

TEST_F(QuardaPage, EveryCounterTickReadsBothScalesFirst)
{
    open51();
    // Reads per tab beyond the two scales. Tab 2 has 12, which with the scales makes the 14
    // requests spelled out at the end.
    const int expected[] = {3, 14, 12, 9, 4};
    for (int tab = 0; tab < form->pcMain->count(); ++tab) {
        const int mark = int(bus.traffic.size());
        showTab(tab);
        const QStringList asked = requests(mark);
        ASSERT_GE(asked.size(), 2);
        EXPECT_EQ(asked.mid(0, 2), (QStringList{QStringLiteral("DECIMALPOINT?"), QStringLiteral("COMP2SOURCE?")}))
            << tab;
        EXPECT_EQ(asked.size(), 2 + expected[tab]) << tab;
    }
    // The counting tab reads its lists first, whatever the layout.
    const int mark = int(bus.traffic.size());
    showTab(2);
    EXPECT_EQ(requests(mark).join(QLatin1Char(' ')),
              QStringLiteral("DECIMALPOINT? COMP2SOURCE? ACTIVEFRONT? MINPULSE? COUNTDIRECTION? COUNTHILOWMODE? "
                             "RESETMODE? PREDIV? DECIMALPOINT? SCALEMULT? COUNTLOW? COUNTHIGH? COUNTLOCKTIME? "
                             "COUNTLOCKPULSES?"));
}

TEST_F(QuardaPage, CounterEntriesAreExactAndScaledByTheirComparator)
{
    open51();
    struct Case {
        int point;
        int source;
        int tab;
        const char* edit;
        const char* key;
        const char* typed;
        const char* written; // nullptr: refused
    };
    // At two decimals "0,57" must give 57, though 0.57 * 100 in doubles falls just short of it.
    // The range depends on the edit: "-9,99" suits COUNTLOW but not SETPOINT1. With source 3
    // comparator 2 takes "15" as 15 and cuts "0,5" to 0, while comparator 1 still makes 1500 of
    // the same "15".
    const Case cases[] = {
        {2, 1, 2, "edCountLow", "COUNTLOW", "-9,99", "-999"},
        {2, 1, 2, "edCountLow", "COUNTLOW", "-10", nullptr},
        {2, 1, 2, "edCountLow", "COUNTLOW", "0,57", "57"},
        {2, 1, 3, "edSetPoint1", "SETPOINT1", "-9,99", nullptr},
        {2, 1, 3, "edSetPoint1", "SETPOINT1", "0,015", "1"},
        {2, 1, 2, "edCountLockTime", "COUNTLOCKTIME", "99,95", "999"},
        {2, 1, 2, "edCountLockTime", "COUNTLOCKTIME", "100", nullptr},
        {3, 1, 2, "edScaleMult", "SCALEMULT", "9,999", "9999"},
        {3, 1, 2, "edScaleMult", "SCALEMULT", "0", nullptr},
        {2, 1, 2, "edPreDiv", "PREDIV", "0,5", nullptr},
        {2, 3, 3, "edSetPoint2", "SETPOINT2", "15", "15"},
        {2, 3, 3, "edSetPoint1", "SETPOINT1", "15", "1500"},
        {2, 2, 3, "edOut2LockPulses", "OUT2LOCKPULSES", "0,29", "29"},
        {2, 3, 3, "edOut2LockPulses", "OUT2LOCKPULSES", "0,5", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edit << " " << c.typed << " d=" << c.point << " source " << c.source);
        set("DECIMALPOINT", c.point);
        set("COMP2SOURCE", c.source);
        showTab(c.tab);
        const int before = int(writesTo(c.key).size());
        enter(c.edit, QString::fromLatin1(c.typed));
        const QStringList written = signedWrites(c.key).mid(before);
        EXPECT_EQ(written, c.written ? QStringList{QString::fromLatin1(c.written)} : QStringList());
        EXPECT_EQ(refused(c.edit), !c.written);
        if (!c.written)
            escape(c.edit);
    }
}

// Put in units of a point the page does not know, a typed number would
// land a power of ten off; comparator 2's point also needs its source.
TEST_F(QuardaPage, ScaledEntriesWaitForTheScaleTheyNeed)
{
    open51();
    struct Case {
        const char* unread;
        int tab;
        const char* edit;
        const char* key;
        bool written;
    };
    // Which entries wait depends on the scale they use: COUNTLOCKTIME is in fixed tenths and
    // PREDIV is a plain number, so both go through without the point. Comparator 2 cannot tell
    // which scale applies without its source and waits even though the point is known.
    const Case cases[] = {
        {"DECIMALPOINT", 2, "edCountHigh", "COUNTHIGH", false},
        {"DECIMALPOINT", 2, "edCountLockTime", "COUNTLOCKTIME", true},
        {"DECIMALPOINT", 2, "edPreDiv", "PREDIV", true},
        {"DECIMALPOINT", 3, "edSetPoint2", "SETPOINT2", true}, // the group counter has no point
        {"COMP2SOURCE", 3, "edSetPoint2", "SETPOINT2", false},
        {"COMP2SOURCE", 3, "edOut2LockPulses", "OUT2LOCKPULSES", false},
        {"COMP2SOURCE", 3, "edSetPoint1", "SETPOINT1", true},
    };
    // A copy of the complete register set, put back before each case so that just the one named
    // register is absent.
    const sim::Instrument::Registers full = device->holding;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unread << " " << c.edit);
        device->holding = full;
        device->holding.erase(row(c.unread).modbusRegister);
        showTab(c.tab);
        const int before = int(writesTo(c.key).size());
        enter(c.edit, QStringLiteral("5"));
        EXPECT_EQ(int(writesTo(c.key).size()) - before, c.written ? 1 : 0);
        EXPECT_EQ(refused(c.edit), !c.written);
        if (!c.written)
            escape(c.edit);
    }
}

TEST_F(QuardaPage, CountsShowInTheirScalesAndLampsFollowTheirSenses)
{
    open51();
    set("DECIMALPOINT", 2);
    set("COMP2SOURCE", 3);
    set("COUNTMAIN", 1234);
    set("COUNTGROUP", 1234);
    set("SETPOINT1", 1500);
    set("SETPOINT2", 1500);
    showTab(1);
    EXPECT_EQ(textOf("edMainCount"), QStringLiteral("12,34"));
    EXPECT_EQ(textOf("edGroupCount"), QStringLiteral("1234"));
    showTab(3);
    EXPECT_EQ(textOf("edSetPoint1"), QStringLiteral("15,00"));
    EXPECT_EQ(textOf("edSetPoint2"), QStringLiteral("1500"));
    set("COMP2SOURCE", 1);
    // Comparator 2's set point stays 1500 in the instrument; changing its source from 3 to 1 alone
    // turns the text from 1500 into 15,00.
    tick();
    EXPECT_EQ(textOf("edSetPoint2"), QStringLiteral("15,00"));

    // For the inputs 0 and -1 both light the lamp and 1 puts it out; the outputs go the other way,
    // 1 lit and 0 dark.
    struct Lamp {
        const char* key;
        const char* light;
        int value;
        bool lit;
    };
    // clang-format off
    const Lamp lamps[] = {
        {"INCOUNTSTATE", "lcInCountState", 0, true},     {"INCOUNTSTATE", "lcInCountState", 1, false},
        {"INRESET3STATE", "lcInReset3State", -1, true},  {"INDISABLESTATE", "lcInDisableState", 1, false},
        {"OUT1STATE", "lcOut1State", 0, false},          {"OUT2STATE", "lcOut2State", 1, true},
    };
    // clang-format on
    for (const Lamp& l : lamps) {
        set(l.key, l.value);
        showTab(1);
        EXPECT_EQ(control<TLightCheck>(l.light)->State(), l.lit ? TLightCheck::cbChecked : TLightCheck::cbUnchecked)
            << l.light << " " << l.value;
    }
}

TEST_F(QuardaPage, VirtualInputsAreWrittenOnlyWhenTheUserClicks)
{
    open51();
    showTab(1);
    set("INRESET2", 1);
    // Several ticks give a box that follows its register ample chance to write the value back;
    // ticking a box from code must not pass for a click.
    for (int i = 0; i < 3; ++i)
        tick();
    EXPECT_EQ(control<TCheckBox>("chbInReset2")->checkState(), Qt::Checked);
    for (const char* key : {"INDISABLE", "INRESET1", "INRESET2", "INRESET3"})
        EXPECT_TRUE(writesTo(key).isEmpty()) << key;
    // A click writes the opposite of what was shown: reset 3 was clear and sends 1, reset 2 was
    // ticked by the register and sends 0.
    control<TCheckBox>("chbInReset3")->click();
    control<TCheckBox>("chbInReset2")->click();
    EXPECT_EQ(writesTo("INRESET3"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(writesTo("INRESET2"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(control<QWidget>("chbInReset3")->property("Tag").toInt(), 3);
}

// Every switch box of the timers and counters is ticked for any value above
// zero; a click still writes 1 or 0.
struct SwitchModel {
    int code;
    std::span<const RegDef> (*registers)();
    std::vector<std::pair<const char*, const char*>> boxes; // box, register
};

// Without it GoogleTest would print the parameter as raw bytes.
void PrintTo(const SwitchModel& model, std::ostream* os) { *os << "type code " << model.code; }

class QuardaSwitches : public QuardaPage, public testing::WithParamInterface<SwitchModel> {
protected:
    // The tab that holds the control, shown.
    void showTabOf(QWidget* control)
    {
        // Finds the tab from the control itself, so the table of models needs no tab numbers;
        // isAncestorOf reaches through nested containers.
        for (int t = 0; t < form->pcMain->count(); ++t)
            if (form->pcMain->widget(t)->isAncestorOf(control)) {
                showTab(t);
                return;
            }
        ADD_FAILURE() << control->objectName().toStdString() << " lies on no tab";
    }
};

TEST_P(QuardaSwitches, AreTickedForEveryValueAboveZero)
{
    open(GetParam().code, GetParam().registers());
    for (const auto& [name, key] : GetParam().boxes) {
        auto* box = control<TCheckBox>(name);
        ASSERT_NE(box, nullptr) << name;
        showTabOf(box);
        // 0 comes between 1 and 300, so the last tick has to come from a fresh change and cannot
        // be left over from the earlier values.
        for (const auto& [value, state] : {std::pair{2, Qt::Checked}, std::pair{1, Qt::Checked},
                                           std::pair{0, Qt::Unchecked}, std::pair{300, Qt::Checked}}) {
            set(key, value);
            tick();
            EXPECT_EQ(box->checkState(), state) << name << " at " << value;
        }
    }
    // A box ticked for 2 is cleared by a click, which writes the off code.
    const auto& [name, key] = GetParam().boxes.front();
    set(key, 2);
    showTabOf(control<QWidget>(name));
    // 2 shows as ticked, so the click clears the box and writes 0, not a value derived from 2. The
    // list holds that one write, which also proves that the ticks before wrote nothing to this
    // register.
    control<TCheckBox>(name)->click();
    EXPECT_EQ(writesTo(key), QStringList{QStringLiteral("0")}) << name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EveryModel, QuardaSwitches,
    testing::Values(
        SwitchModel{TprQuarda50::kTypeCode, &TprQuarda50::Registers, {{"chbInControl", "INCONTROL"}}},
        SwitchModel{TprQuarda51::kTypeCode, &TprQuarda51::Registers,
                    {{"chbInReset1", "INRESET1"}, {"chbInReset2", "INRESET2"}, {"chbInReset3", "INRESET3"},
                     {"chbInDisable", "INDISABLE"}}},
        SwitchModel{TprQuarda52::kTypeCode, &TprQuarda52::Registers,
                    {{"chbInReset1", "INRESET1"}, {"chbInReset2", "INRESET2"}, {"chbInDisable", "INDISABLE"}}},
        SwitchModel{TprQuarda53::kTypeCode, &TprQuarda53::Registers,
                    {{"chbInReset1", "INRESET1"}, {"chbInReset2", "INRESET2"}, {"chbOut1Pending", "OUT1PENDING"},
                     {"chbOut2Pending", "OUT2PENDING"}, {"chbEnablePassConfig", "ENABLEPASSCONFIG"},
                     {"chbEnablePassControl", "ENABLEPASSCONTROL"}}},
        SwitchModel{TprQuarda54::kTypeCode, &TprQuarda54::Registers,
                    {{"chbInReset1", "INRESET1"}, {"chbInReset2", "INRESET2"}, {"chbInDisable", "INDISABLE"}}},
        SwitchModel{TprQuarda55::kTypeCode, &TprQuarda55::Registers,
                    {{"chbInReset1", "INRESET1"}, {"chbInReset2", "INRESET2"}, {"chbInReset3", "INRESET3"},
                     {"chbInDisable", "INDISABLE"}}}),
    [](const testing::TestParamInfo<SwitchModel>& tested) { return "Code" + std::to_string(tested.param.code); });
// clang-format on

TEST_F(QuardaPage, TheRelaysMenuPasswordsAreMaskedUntilRevealed)
{
    open50();
    showTab(2);
    expectMaskedPasswords(QStringLiteral("1234"));
}

TEST_F(QuardaPage, TheCountersMenuPasswordsAreMaskedUntilRevealed)
{
    open51();
    showTab(4);
    expectMaskedPasswords(QStringLiteral("1111"));
}

// A file writes only what the page could: the grid's set points, the
// entries' ranges, the lists' codes.
TEST_F(QuardaPage, TheRelaysFileWritesOnlyWhatItsPageCould)
{
    open50();
    // 9999 passes and 10000 fails for a set point, 1 fails and 99 passes for the intervals, as
    // when typed on the page. TIMERANGE 4 is refused although the page can show a relay that holds
    // it. The refused password is expected as "***" in place of its digits.
    const ConfigCase cases[] = {
        {"SETPOINT7", "10000", false}, {"SETPOINT7", "9999", true},   {"PASSCONFIG", "10000", false, "***"},
        {"INTERVALS", "1", false},     {"INTERVALS", "99", true},     {"TIMERANGE", "4", false},
        {"TIMERANGE", "0", false},     {"COUNTDIRECTION", "2", true},
    };
    expectConfigLoads(cases, kInterfaceLoaded);
}

// The relay's file carries its 99 set points and its settings, passwords
// included (a cloned configuration needs them), and loads back in file order.
TEST_F(QuardaPage, TheRelaysConfigurationKeepsItsSetPointsAndPasswords)
{
    open50();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("relay.xml"));
    test::files().answers = {file};
    find<QAction>("miSaveConfig")->trigger();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    QList<QByteArray> regs;
    for (const QByteArray& row : lines)
        if (row.trimmed().startsWith("<reg "))
            regs << row.trimmed();
    // 107 is the 99 set points plus 8 other settings. It is an assertion because fixed indexes
    // follow: 98 is the last set point and 99 is PASSCONFIG, which shows that the second group
    // starts right after the first.
    ASSERT_EQ(regs.size(), 107);
    EXPECT_TRUE(lines.at(2).contains("<chk name=\"KELVOID\" value=\"10\"/>"));
    EXPECT_EQ(regs.front(), QByteArray("<reg name=\"SETPOINT1\" value=\"10\"/>"));
    EXPECT_EQ(regs.at(98), QByteArray("<reg name=\"SETPOINT99\" value=\"0\"/>"));
    EXPECT_EQ(regs.at(99), QByteArray("<reg name=\"PASSCONFIG\" value=\"1234\"/>"));
    EXPECT_EQ(regs.back(), QByteArray("<reg name=\"COUNTDIRECTION\" value=\"1\"/>"));

    // Empties the log of what saving sent, so the writes looked at below come from loading alone.
    device->received.clear();
    test::files().answers = {file};
    find<QAction>("miLoadConfig")->trigger();
    ASSERT_EQ(test::messages().shown.size(), 1);
    EXPECT_EQ(test::messages().shown[0].text, QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                                             "Параметры вкладки \"Интерфейс связи\" необходимо "
                                                             "установить самостоятельно."));
    // 125 is the 12,5 that row 3 of the grid shows, so the file holds raw tenths.
    EXPECT_EQ(writesTo("SETPOINT3"), QStringList{QStringLiteral("125")});
    EXPECT_EQ(writesTo("PASSCONTROL"), QStringList{QStringLiteral("4321")});
    // The address is one of the interface settings that the message leaves to the user; writing it
    // from a file could cut the link in the middle of loading.
    EXPECT_TRUE(writesTo("DEVICEADDRESS").isEmpty());
}
