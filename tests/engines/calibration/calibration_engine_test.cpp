// The calibration engine over the synthetic instrument, with a dialog
// declared in the test and opened from the instrument's page: a point of
// each kind (trimmed, commanded, sequenced), the dialog's moments, the
// refresh as a plan of the read-and-show core, and a value of the dialog
// that one moment sets and another reads.

#include "app/SyntheticDialogFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/registers/NumberText.h"
#include "core/widgets/Lightchk.h"
#include "kits/ranges/CalibrationRanges.h"
#include "support/TextFit.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace calib;

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// Set once the probe point has run; closing then leaves the second
// threshold alone.
constexpr dlg::Value<bool> kProbed{"probed"};

enum { kOutput, kInput, kProbe };

Table ProbeTable()
{
    Table t;
    t.formClass = QStringLiteral("TProbeForm");
    t.caption = QStringLiteral("Настройка пробы");
    t.points = {OutputPoint(QStringLiteral("Выход 20 мА"), "lcOut", 1, 11, 12, 13),
                InputPoint(QStringLiteral("Вход 50 мВ"), "lcIn", {}, "edRef", Range{0, 100}, 2, 21),
                SequencePoint(QStringLiteral("Проверка"), "lcProbe",
                              {PutText("DEVICEFUNCTION", EditText("edRef")), dlg::Set(kProbed, true)}, "bbProbe")};
    t.groups = {{QStringLiteral("Вход"),
                 {{"edRef", QStringLiteral("50"), QStringLiteral("мВ")}},
                 {"bbInputCal", QStringLiteral("Калибровать")}},
                {QStringLiteral("Проверка"), {}, {"bbProbe", QStringLiteral("Проверить")}}};
    t.displays = {{"edValue", QStringLiteral("Значение, мВ:")}};
    t.readings = {{"INPUTVALUE", "edValue", 2, {{{0, QStringLiteral("Обрыв датчика")}}}}};
    t.saved = {"FILTER"};
    t.moments.opening = {Put("FILTER", 0)};
    t.moments.closing.push_back(Put("ALERTTHRESHOLD2", 9).unless(kProbed));
    return t;
}

} // namespace

class CalibrationEngine : public SyntheticDialogTest<TCalibrationDialog> {
protected:
    void calibrate(Table declared, const std::function<void()>& work) { workWith(std::move(declared), work); }
    // The instrument clears the command once it has taken a point.
    void clearsCommands()
    {
        const quint16 reg = row("CALIBRATIONCOMMAND").modbusRegister;
        device->onWrite = [reg](sim::Instrument& in, const sim::WriteEvent& e) {
            if (e.firstRegister == reg)
                in.setModbus(sim::Table::Holding, reg, rtUBYTE, qint64(0));
        };
    }
    QRadioButton* item(int index) const
    {
        return in<QGroupBox>("rgCalibration")->findChildren<QRadioButton*>().at(index);
    }
    void choose(int index) { QTest::mouseClick(item(index), Qt::LeftButton, {}, QPoint(8, item(index)->height() / 2)); }
    void press(const char* button) { QTest::mouseClick(in<QPushButton>(button), Qt::LeftButton); }
    bool lit(const char* led) const { return in<TLightCheck>(led)->Checked(); }
};

// Opening reads the saved registers, runs its moment and refreshes; the
// refresh reads the status word before the value it guards, which gives way
// to the bit's text; closing resets the command, runs what the table adds,
// warns of points left and gives the saved registers back.
TEST_F(CalibrationEngine, OpeningRefreshAndClosingAreMoments)
{
    int from = mark();
    int closing = 0;
    calibrate(ProbeTable(), [&] {
        EXPECT_EQ(requests(from), (QStringList{"FILTER?", "FILTER=0", "DIAGNOSTICS?", "INPUTVALUE?"}));
        EXPECT_EQ(in<QLineEdit>("edValue")->text(), numtext::fixed(12.5, 2));
        set("DIAGNOSTICS", 1);
        from = mark();
        press("bbUpdate");
        EXPECT_EQ(requests(from), QStringList{"DIAGNOSTICS?"});
        EXPECT_EQ(in<QLineEdit>("edValue")->text(), QStringLiteral("Обрыв датчика"));
        const QStringList unfit = test::unfitTexts(dialog);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
        closing = mark();
    });
    EXPECT_EQ(requests(closing),
              (QStringList{"CALIBRATIONENABLE=0", "CALIBRATIONCOMMAND=0", "ALERTTHRESHOLD2=9", "FILTER=1"}));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Проведены не все настройки!")});
}

// Closing over an instrument gone deaf with an output in trim mode: the
// closing's disarm is tried as a parameter write is, the saved register is
// given back all the same (once, the line found silent), and one box names
// what the instrument may keep as the page names it, the instrument perhaps
// left armed in a sentence of its own: no reply told what it took. Every way
// of closing does the same.
TEST_F(CalibrationEngine, ClosingADeafInstrumentTriesToDisarmAndNamesWhatStays)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Esc" : "close box");
        set("FILTER", 1);
        test::messages().shown.clear();
        int closing = 0;
        calibrate(ProbeTable(), [&] {
            choose(kOutput);
            device->address = 99;
            closing = mark();
            if (escape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
            EXPECT_FALSE(dialog->isVisible());
        });
        device->address = 1;
        // The disarm finds the line silent after its retries; the restore
        // after it is tried once.
        EXPECT_EQ(requests(closing),
                  (QStringList{"CALIBRATIONENABLE=0", "CALIBRATIONENABLE=0", "CALIBRATIONENABLE=0", "FILTER=1"}));
        EXPECT_EQ(shownTexts(),
                  (QStringList{QStringLiteral("Проведены не все настройки!"),
                               QStringLiteral("Прибор не подтвердил восстановление значений параметров:\r\n"
                                              "Прибор, возможно, остался в режиме настройки (CALIBRATIONENABLE)\r\n"
                                              "Параметры: Фильтр (FILTER) = 1\r\n"
                                              "В приборе могут остаться значения настройки.")}));
        EXPECT_EQ(get("CALIBRATIONENABLE"), 1);
    }
}

// A closing says the saved register or the mode a point armed stayed only
// where the instrument refused the closing's write with an exception reply
// after it had confirmed the dialog's own write there. A deaf instrument
// carries the closing out without a word and holds what it found again;
// a set-up whose echo never came was never seen to land, so a refused
// give-back does not prove it stayed: both are what may stay.
TEST_F(CalibrationEngine, AClosingSaysAStayOnlyWhereARefusalFollowedAConfirmedWrite)
{
    const QString filterLine = QStringLiteral("Параметры: Фильтр (FILTER) = 1\r\n");
    const QString stayed = QStringLiteral("Не удалось восстановить значения параметров:\r\n");
    const QString mayStay = QStringLiteral("Прибор не подтвердил восстановление значений параметров:\r\n");
    const QString remain = QStringLiteral("В приборе остались значения настройки.");
    const QString mayRemain = QStringLiteral("В приборе могут остаться значения настройки.");
    enum class Closing { Refused, Deaf };
    const struct {
        const char* name;
        bool armed;           // a point armed the calibration mode
        bool trimmed;         // and was trimmed up by a command
        bool setUpUnanswered; // the opening's write carried out, its echo lost
        Closing closing;
        const char* refusedKey; // the register whose closing writes are refused
        QString box;
        int filterLeft, enableLeft;
    } cases[] = {
        {"set-up confirmed, give-back refused", false, false, false, Closing::Refused, "FILTER",
         stayed + filterLine + remain, 0, 0},
        {"set-up unconfirmed, give-back refused", false, false, true, Closing::Refused, "FILTER",
         mayStay + filterLine + mayRemain, 0, 0},
        {"armed, disarm refused", true, false, false, Closing::Refused, "CALIBRATIONENABLE",
         stayed + QStringLiteral("Прибор остался в режиме настройки (CALIBRATIONENABLE)\r\n") + remain, 1, 1},
        {"armed, reset of a command never sent refused", true, false, false, Closing::Refused, "CALIBRATIONCOMMAND",
         mayStay + QStringLiteral("Прибор, возможно, остался в режиме настройки (CALIBRATIONCOMMAND)\r\n") + mayRemain,
         1, 0},
        {"armed and trimmed, reset of the confirmed command refused", true, true, false, Closing::Refused,
         "CALIBRATIONCOMMAND",
         stayed + QStringLiteral("Прибор остался в режиме настройки (CALIBRATIONCOMMAND)\r\n") + remain, 1, 0},
        {"armed, instrument deaf", true, false, false, Closing::Deaf, nullptr,
         mayStay + QStringLiteral("Прибор, возможно, остался в режиме настройки (CALIBRATIONENABLE)\r\n") + filterLine
             + mayRemain,
         1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set("FILTER", 1);
        set("CALIBRATIONENABLE", 0);
        test::messages().shown.clear();
        const quint16 filter = row("FILTER").modbusRegister;
        const int refused = c.refusedKey ? row(c.refusedKey).modbusRegister : -1;
        bool closing = false;
        device->onRequest = [&](sim::Instrument& in, const QByteArray& request) {
            const int written = quint8(request[1]) == 16 ? (quint8(request[2]) << 8) | quint8(request[3]) : -1;
            in.faults.silent = closing ? c.closing == Closing::Deaf : c.setUpUnanswered && written == filter;
            in.faults.exceptionCode = closing && written >= 0 && written == refused ? 4 : 0;
        };
        calibrate(ProbeTable(), [&] {
            EXPECT_EQ(get("FILTER"), 0);
            if (c.armed)
                choose(kOutput);
            if (c.trimmed)
                press("bbUp");
            closing = true;
        });
        device->onRequest = {};
        device->faults = {};
        EXPECT_EQ(shownTexts().value(shownTexts().size() - 1), c.box);
        EXPECT_EQ(get("FILTER"), c.filterLeft);
        EXPECT_EQ(get("CALIBRATIONENABLE"), c.enableLeft);
        test::clock().sleepMs(4000);
    }
}

// A point of each kind: the trimmed one is armed by its choice, trimmed up
// and down and stored; the commanded one is taken at its reference; the
// sequenced one runs its own steps behind its own button and sets a value
// of the dialog that the closing reads. Each lights its LED; a store clears
// the choice, a take keeps it; both refresh.
TEST_F(CalibrationEngine, EachKindOfPointRunsItsStepsAndLightsItsLed)
{
    clearsCommands();
    int closing = 0;
    calibrate(ProbeTable(), [&] {
        int from = mark();
        choose(kOutput);
        press("bbUp");
        press("bbDown");
        press("bbOutputSave");
        EXPECT_EQ(requests(from),
                  (QStringList{"CALIBRATIONENABLE=1", "CLBU=1", "CALIBRATIONCOMMAND=11", "CALIBRATIONCOMMAND=12",
                               "CALIBRATIONCOMMAND=13", "DIAGNOSTICS?", "DIAGNOSTICS?", "INPUTVALUE?"}));
        EXPECT_TRUE(lit("lcOut"));
        EXPECT_FALSE(item(kOutput)->isChecked());
        EXPECT_FALSE(in<QPushButton>("bbUp")->isEnabled());

        from = mark();
        choose(kInput);
        EXPECT_FALSE(in<QPushButton>("bbProbe")->isEnabled());
        press("bbInputCal");
        EXPECT_EQ(requests(from),
                  (QStringList{"CLBU=50", "CALIBRATIONENABLE=2", "CALIBRATIONENABLE=2", "CALIBRATIONCOMMAND=21",
                               "DIAGNOSTICS?", "CALIBRATIONCOMMAND?", "DIAGNOSTICS?", "INPUTVALUE?"}));
        EXPECT_TRUE(lit("lcIn"));
        EXPECT_TRUE(item(kInput)->isChecked());

        from = mark();
        choose(kProbe);
        EXPECT_FALSE(in<QPushButton>("bbInputCal")->isEnabled());
        press("bbProbe");
        // A setting the table does not name is kept before its first
        // change all the same.
        EXPECT_EQ(requests(from), (QStringList{"DEVICEFUNCTION?", "DEVICEFUNCTION=50", "DIAGNOSTICS?", "INPUTVALUE?"}));
        EXPECT_TRUE(lit("lcProbe"));
        closing = mark();
    });
    EXPECT_EQ(requests(closing),
              (QStringList{"CALIBRATIONENABLE=0", "CALIBRATIONCOMMAND=0", "FILTER=1", "DEVICEFUNCTION=2"}));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'/').toStdString();
}

// A take that fails is shown, leaves its LED dark and stops the moment
// after it; a reference out of its range is refused before anything of its
// point is sent.
TEST_F(CalibrationEngine, AFailedTakeStopsAndARefusedReferenceSendsNothing)
{
    calibrate(ProbeTable(), [&] {
        choose(kInput);
        int from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from),
                  (QStringList{"CALIBRATIONENABLE=2", "CALIBRATIONCOMMAND=21", "DIAGNOSTICS?", "CALIBRATIONCOMMAND?"}));
        EXPECT_FALSE(lit("lcIn"));
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Настройка не проведена - ошибка сброса "
                                                           "CALIBRATIONCOMMAND!\r\nПовторите настройку!")});

        auto* reference = in<QLineEdit>("edRef");
        reference->setText(QStringLiteral("150"));
        from = mark();
        choose(kOutput);
        choose(kInput);
        EXPECT_EQ(requests(from), (QStringList{"CALIBRATIONENABLE=1", "CLBU=1"}));
        EXPECT_FALSE(item(kInput)->isChecked());
        EXPECT_FALSE(in<QPushButton>("bbInputCal")->isEnabled());
    });
}

// A step reaches a control through a handle its table declares, bound as
// the dialog is made; a handle to a control the dialog lacks is refused then.
TEST_F(CalibrationEngine, AHandleToAControlTheDialogLacksIsRefused)
{
    Table t = ProbeTable();
    const dlg::ControlRef<QPushButton> probe = t.controls.add<QPushButton>("bbProbe");
    t.moments.opening.push_back(Act([probe](dlg::Host& host) {
        probe.in(host).setProperty("reached", true);
        return QString();
    }));
    calibrate(t, [&] { EXPECT_TRUE(in<QPushButton>("bbProbe")->property("reached").toBool()); });

    Table mistaken = ProbeTable();
    mistaken.controls.add<QPushButton>("bbProbes");
    const auto make = [&] { TCalibrationDialog made(form->Model(), mistaken); };
    EXPECT_THROW(make(), std::logic_error);
}

// The controls a table's steps name (an edit a written text is read from,
// in a step or in an action, a trim's text, a control a step enables) are
// checked as the dialog is made: one the dialog lacks, or holds of another
// kind (a list read as an edit), stops the dialog with an error naming it.
TEST_F(CalibrationEngine, AControlAStepNamesIsCheckedWhenTheDialogIsMade)
{
    struct Mistake {
        const char* control;
        std::function<void(Table&)> made;
    };
    const Mistake mistakes[] = {
        {"edRefs", [](Table& m) { m.points[kOutput].choice.push_back(PutText("CLBU", EditText("edRefs"))); }},
        {"cbChannel",
         [](Table& m) {
             m.channels = Channels{{QStringLiteral("1"), QStringLiteral("2")}, {}};
             m.points[kInput].choice.push_back(PutText("CLBU", EditText("cbChannel")));
         }},
        {"edRefs", [](Table& m) { m.moments.opening.push_back(SetCalRange(0, 1, EditText("edRefs"))); }},
        {"edCLBUdelt", [](Table& m) { m.trim->onExit = dlg::ScaledEdit("edCLBUdelt", 1); }},
        {"cbOut", [](Table& m) { m.moments.taken.push_back(dlg::Sequence({dlg::EnableControl("cbOut")})); }},
    };
    for (const Mistake& mistake : mistakes) {
        Table mistaken = ProbeTable();
        mistake.made(mistaken);
        try {
            TCalibrationDialog made(form->Model(), mistaken);
            ADD_FAILURE() << "made with " << mistake.control;
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(mistake.control), std::string::npos) << e.what();
        }
    }
}

// A reference whose table gives no range is held near its point: its
// nominal (the edit's initial text) ±20 %, a zero ±20 % of the next
// point's nominal, a cold junction 0 … 60 °C. A reference outside is
// refused as a ranged one is: red, a beep, the point not chosen, nothing
// written; so is one typed with an exponent, whatever its value. Each case
// chooses its point afresh (the output point before it): a point already
// chosen is tested when its entry is left.
TEST_F(CalibrationEngine, AReferenceWithoutARangeIsHeldNearItsPoint)
{
    Table t = ProbeTable();
    const auto unranged = [](const QString& item, const char* led, const char* edit, int command, bool coldJunction) {
        Point p = InputPoint(item, led, {}, edit, std::nullopt, 2, command);
        std::get<Commanded>(p.kind).reference.coldJunction = coldJunction;
        return p;
    };
    t.points = {t.points[kOutput], unranged(QStringLiteral("0 мВ"), "lcZero", "edZero", 21, false),
                unranged(QStringLiteral("50 мВ"), "lcGain", "edGain", 22, false),
                unranged(QStringLiteral("Колба"), "lcCjc", "edCjc", 23, true)};
    t.groups = {{QStringLiteral("Вход"),
                 {{"edZero", QStringLiteral("0"), QStringLiteral("мВ")},
                  {"edGain", QStringLiteral("50,00"), QStringLiteral("мВ")},
                  {"edCjc", QStringLiteral("23,0"), QStringLiteral("°C")}},
                 {"bbInputCal", QStringLiteral("Калибровать")}}};
    const struct {
        int point;
        const char* edit;
        const char* text;
        bool taken;
    } cases[] = {
        {1, "edZero", "-10", true},   {1, "edZero", "10", true},    {1, "edZero", "10,5", false},
        {2, "edGain", "40", true},    {2, "edGain", "60", true},    {2, "edGain", "52", true},
        {2, "edGain", "39,9", false}, {2, "edGain", "60,1", false}, {2, "edGain", "999", false},
        {3, "edCjc", "0", true},      {3, "edCjc", "60", true},     {3, "edCjc", "61", false},
        {3, "edCjc", "-0,5", false},  {2, "edGain", "5e1", false},  {3, "edCjc", "2,3E1", false},
    };
    calibrate(t, [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.edit << " " << c.text);
            auto* edit = in<EntryEdit>(c.edit);
            edit->setText(QString::fromUtf8(c.text));
            edit->SetRed(false);
            choose(kOutput);
            const int beeps = test::beeper().beeps;
            const int from = mark();
            choose(c.point);
            EXPECT_EQ(item(c.point)->isChecked(), c.taken);
            EXPECT_EQ(requests(from).size(), c.taken ? 2 : 0) << requests(from).join(u' ').toStdString();
            EXPECT_EQ(test::beeper().beeps, beeps + (c.taken ? 0 : 1));
            EXPECT_EQ(edit->palette().color(QPalette::Text) == QColor(Qt::red), !c.taken);
        }
    });
}

// Esc in an entry abandons the entry, not the dialog and the points done
// in it: the focus goes to the entry's panel and nothing is written. The
// text stays as typed and is still tested before anything is sent; what
// the instrument would take as the reference or the step is written before
// the take or the trim relies on it, as leaving the entry by Tab would
// have written it. Esc in the panel then closes the dialog.
TEST_F(CalibrationEngine, EscInAnEntryLeavesItAndTheNextEscClosesTheDialog)
{
    clearsCommands();
    int closing = 0;
    calibrate(ProbeTable(), [&] {
        const auto escape = [&](const char* name, const char* text) {
            auto* edit = in<EntryEdit>(name);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromUtf8(text));
            QTest::keyClick(edit, Qt::Key_Escape);
            return edit;
        };
        choose(kInput);
        int from = mark();
        EntryEdit* reference = escape("edRef", "150");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), reference->parentWidget());
        EXPECT_EQ(reference->text(), QStringLiteral("150"));
        EXPECT_TRUE(requests(from).isEmpty()) << requests(from).join(u' ').toStdString();
        const int beeps = test::beeper().beeps;
        press("bbInputCal");
        EXPECT_TRUE(requests(from).isEmpty()) << requests(from).join(u' ').toStdString();
        EXPECT_EQ(test::beeper().beeps, beeps + 1);

        escape("edRef", "60");
        from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from).mid(0, 2), (QStringList{"CLBU=60", "CALIBRATIONENABLE=2"}));
        EXPECT_TRUE(lit("lcIn"));

        choose(kOutput);
        escape("edCLBUdelta", "3");
        from = mark();
        press("bbUp");
        press("bbUp");
        EXPECT_EQ(requests(from).filter(QStringLiteral("=")),
                  (QStringList{"CLBU=3", "CALIBRATIONCOMMAND=11", "CALIBRATIONCOMMAND=11"}));

        choose(kInput);
        closing = mark();
        escape("edRef", "70");
        EXPECT_TRUE(dialog->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(requests(closing),
              (QStringList{"CALIBRATIONENABLE=0", "CALIBRATIONCOMMAND=0", "ALERTTHRESHOLD2=9", "FILTER=1"}));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Проведены не все настройки!")});
}

// Enter in an entry accepts it as leaving it by Tab does and never takes a
// point: a good reference or step is written once and the focus goes to
// the entry's panel, so the Tab that follows writes nothing more; a text
// out of range turns red with a beep, nothing is sent and the focus stays
// for its correction. Where leaving only checks, Enter sends nothing.
TEST_F(CalibrationEngine, EnterInAnEntryAcceptsItOnceAndNeverTakesAPoint)
{
    clearsCommands();
    const auto enter = [&](const char* name, const char* text, Qt::Key key) {
        auto* edit = in<EntryEdit>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
        QTest::keyClick(edit, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        return edit;
    };
    const auto red = [](const QLineEdit* edit) { return edit->palette().color(QPalette::Text) == QColor(Qt::red); };
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key == Qt::Key_Enter ? "keypad Enter" : "Enter");
        calibrate(ProbeTable(), [&] {
            choose(kInput);
            int from = mark();
            int beeps = test::beeper().beeps;
            EntryEdit* reference = enter("edRef", "150", key);
            EXPECT_TRUE(requests(from).isEmpty()) << requests(from).join(u' ').toStdString();
            EXPECT_EQ(test::beeper().beeps, beeps + 1);
            EXPECT_EQ(QApplication::focusWidget(), reference);
            EXPECT_TRUE(red(reference));

            from = mark();
            beeps = test::beeper().beeps;
            enter("edRef", "60", key);
            EXPECT_EQ(requests(from), QStringList{"CLBU=60"});
            EXPECT_EQ(test::beeper().beeps, beeps);
            EXPECT_FALSE(red(reference));
            EXPECT_EQ(QApplication::focusWidget(), reference->parentWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), reference->parentWidget());
            EXPECT_EQ(requests(from), QStringList{"CLBU=60"});
            EXPECT_FALSE(lit("lcIn"));
            EXPECT_TRUE(dialog->isVisible());

            choose(kOutput);
            from = mark();
            EntryEdit* step = enter("edCLBUdelta", "3", key);
            EXPECT_EQ(requests(from), QStringList{"CLBU=3"});
            EXPECT_EQ(QApplication::focusWidget(), step->parentWidget());
            EXPECT_FALSE(lit("lcOut"));
        });
    }

    Table checking = ProbeTable();
    checking.entryExit = EntryExit::OnlyChecks;
    calibrate(std::move(checking), [&] {
        choose(kInput);
        const int from = mark();
        const int beeps = test::beeper().beeps;
        EntryEdit* reference = enter("edRef", "150", Qt::Key_Return);
        EXPECT_EQ(test::beeper().beeps, beeps + 1);
        EXPECT_EQ(QApplication::focusWidget(), reference);
        enter("edRef", "60", Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), reference->parentWidget());
        EXPECT_FALSE(red(reference));
        EXPECT_TRUE(requests(from).isEmpty()) << requests(from).join(u' ').toStdString();
        EXPECT_FALSE(lit("lcIn"));
    });
}

// A prompted point asks the operator while its LED still shows the last
// take, and a store judged by a flag of the table's own passes or fails by
// that flag alone.
TEST_F(CalibrationEngine, APromptComesBeforeTheLedGoesDarkAndAStoreFollowsItsOwnFlag)
{
    constexpr quint32 kHighCale = 0x8000;
    Table t = ProbeTable();
    t.points[kOutput] =
        OutputPoint(QStringLiteral("Выход 20 мА"), "lcOut", 1, 11, 12, StoreSteps(13, 300, CaleFlag(kHighCale)), {});
    QList<bool> litWhenAsked;
    t.points[kInput] = PromptedPoint(QStringLiteral("Вход 50 мВ"), "lcIn", {PutText("CLBU", EditText("edRef"))},
                                     QStringLiteral("Подайте 50 мВ\r\nи нажмите OK"), {"edRef", Range{0, 100}},
                                     {Enable(2).then(700), Command(21), StatusClear()});
    std::get<Sequenced>(t.points[kInput].kind).prompt.push_back(Act([&](dlg::Host&) {
        litWhenAsked << lit("lcIn");
        return QString();
    }));
    calibrate(t, [&] {
        set("DIAGNOSTICS", 0x2000); // not the store's flag
        choose(kOutput);
        int from = mark();
        press("bbOutputSave");
        EXPECT_EQ(requests(from),
                  (QStringList{"CALIBRATIONCOMMAND=13", "DIAGNOSTICS?", "DIAGNOSTICS?", "INPUTVALUE?"}));
        EXPECT_TRUE(lit("lcOut"));
        set("DIAGNOSTICS", kHighCale);
        choose(kOutput);
        press("bbOutputSave");
        EXPECT_FALSE(lit("lcOut"));
        EXPECT_EQ(shownTexts().value(0),
                  QStringLiteral("Настройка не проведена - ошибка CALE!\r\nПовторите настройку!"));

        set("DIAGNOSTICS", 0);
        choose(kInput);
        from = mark();
        press("bbInputCal");
        press("bbInputCal");
        EXPECT_EQ(requests(from),
                  (QStringList{"CALIBRATIONENABLE=2", "CALIBRATIONCOMMAND=21", "DIAGNOSTICS?", "DIAGNOSTICS?",
                               "INPUTVALUE?", "CALIBRATIONENABLE=2", "CALIBRATIONCOMMAND=21", "DIAGNOSTICS?",
                               "DIAGNOSTICS?", "INPUTVALUE?"}));
        EXPECT_EQ(litWhenAsked, (QList<bool>{false, true}));
        EXPECT_EQ(shownTexts().mid(1), (QStringList{QStringLiteral("Подайте 50 мВ\r\nи нажмите OK"),
                                                    QStringLiteral("Подайте 50 мВ\r\nи нажмите OK")}));
    });
}

// The starting size a table gives is the dialog's size while its contents
// fit; contents that need more make it larger.
TEST_F(CalibrationEngine, TheClientSizeIsTheDialogsSizeUnlessItsContentsNeedMore)
{
    QSize natural;
    calibrate(ProbeTable(), [&] { natural = dialog->size(); });
    ASSERT_TRUE(natural.isValid());
    const QSize larger = natural + QSize(120, 90);
    const struct {
        QSize client;
        QSize shown;
    } cases[] = {
        {larger, larger},
        {QSize(50, 40), natural},
        {QSize(natural.width() + 60, 40), QSize(natural.width() + 60, natural.height())},
    };
    for (const auto& c : cases) {
        Table t = ProbeTable();
        struct StartingSize final : Addition {
            QSize size;
            QSize clientSize() const override { return size; }
        };
        auto size = std::make_shared<StartingSize>();
        size->size = c.client;
        t.addition = size;
        calibrate(std::move(t), [&] {
            EXPECT_EQ(dialog->size(), c.shown);
            const QStringList unfit = test::unfitTexts(dialog);
            EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
        });
    }
}

// An addition may let a point's own button take it whatever else is
// chosen, and lay a label beside its item; without one the button takes
// only the chosen point and nothing stands beside the item.
TEST_F(CalibrationEngine, AnAdditionLetsAButtonTakeItsOwnPointAndNotesItsItem)
{
    struct OwnProbe final : Addition {
        bool takenByItsButton(const Point& point) const override { return qstrcmp(point.led, "lcProbe") == 0; }
        std::optional<Note> noteBeside(const Point& point) const override
        {
            if (qstrcmp(point.led, "lcProbe") != 0)
                return std::nullopt;
            return Note{"stProbe", QStringLiteral("(своя кнопка)")};
        }
    };
    for (const bool own : {false, true}) {
        SCOPED_TRACE(own ? "the addition's" : "the engine's own way");
        Table t = ProbeTable();
        if (own)
            t.addition = std::make_shared<OwnProbe>();
        calibrate(std::move(t), [&] {
            const auto* note = dialog->findChild<QLabel*>(QStringLiteral("stProbe"));
            EXPECT_EQ(note ? note->text() : QString(), own ? QStringLiteral("(своя кнопка)") : QString());
            choose(kInput);
            // As after a choice that failed before the controls changed.
            in<QPushButton>("bbProbe")->setEnabled(true);
            const int from = mark();
            press("bbProbe");
            EXPECT_EQ(requests(from).contains(QStringLiteral("DEVICEFUNCTION=50")), own)
                << requests(from).join(u' ').toStdString();
            EXPECT_EQ(lit("lcProbe"), own);
            EXPECT_FALSE(lit("lcIn"));
        });
    }
}

// A second trim group arms only with its own points: its up and down send
// their commands and read the watched value again after every press, also
// when the write fails or no point of the group is chosen; its store
// lights the point and clears the choice. Enable values may exceed a byte.
TEST_F(CalibrationEngine, ASecondTrimGroupArmsAloneAndRereadsAfterEveryPress)
{
    constexpr std::uint32_t kWideEnable = 0x200;
    Table t = ProbeTable();
    t.points[kOutput] = OutputPoint(QStringLiteral("Выход 20 мА"), "lcOut", kWideEnable, 11, 12, 13);
    t.points[kProbe] =
        TrimmedPoint(QStringLiteral("Фаза"), "lcPhase", {Enable(0x40), PutText("CLBU", EditText("edPhase"))},
                     Trimmed{26, 27, {Command(28), StatusClear()}, 1});
    struct SecondGroup final : Addition {
        Trim phase;
        QStringList watched;
        const Trim* secondTrim() const override { return &phase; }
        QStringList rereads(int group) const override { return group == 1 ? watched : QStringList(); }
    };
    auto second = std::make_shared<SecondGroup>();
    Trim& phase = second->phase;
    phase.stepEdit = {"edPhase", QStringLiteral("10"), QString()};
    phase.up = "bbUpPhase";
    phase.down = "bbDownPhase";
    phase.save = "bbPhaseSave";
    phase.title = QStringLiteral("Фазовый сдвиг:");
    second->watched = {QStringLiteral("INPUTVALUE")};
    t.addition = second;
    t.statusKey.clear();
    t.readings = {{"INPUTVALUE", "edValue", 2}};
    calibrate(t, [&] {
        int from = mark();
        choose(kOutput);
        EXPECT_EQ(requests(from), (QStringList{"CALIBRATIONENABLE=512", "CLBU=1"}));
        EXPECT_TRUE(in<QPushButton>("bbUp")->isEnabled());
        EXPECT_FALSE(in<QPushButton>("bbUpPhase")->isEnabled());

        // Pressed with the output chosen (as after a choice that failed
        // before the controls changed): nothing is sent, the value is read.
        in<QPushButton>("bbUpPhase")->setEnabled(true);
        from = mark();
        press("bbUpPhase");
        EXPECT_EQ(requests(from), QStringList{"INPUTVALUE?"});

        choose(kProbe);
        EXPECT_FALSE(in<QPushButton>("bbUp")->isEnabled());
        EXPECT_FALSE(in<QLineEdit>("edCLBUdelta")->isEnabled());
        for (const char* name : {"edPhase", "bbUpPhase", "bbDownPhase", "bbPhaseSave"})
            EXPECT_TRUE(in<QWidget>(name)->isEnabled()) << name;
        set("INPUTVALUE", 7.5);
        from = mark();
        press("bbUpPhase");
        press("bbDownPhase");
        EXPECT_EQ(requests(from),
                  (QStringList{"CALIBRATIONCOMMAND=26", "INPUTVALUE?", "CALIBRATIONCOMMAND=27", "INPUTVALUE?"}));
        EXPECT_EQ(in<QLineEdit>("edValue")->text(), numtext::fixed(7.5, 2));

        device->holding.erase(row("CALIBRATIONCOMMAND").modbusRegister);
        set("INPUTVALUE", 8.5);
        from = mark();
        press("bbUpPhase");
        EXPECT_EQ(requests(from).last(), QStringLiteral("INPUTVALUE?"));
        EXPECT_EQ(in<QLineEdit>("edValue")->text(), numtext::fixed(8.5, 2));
        EXPECT_EQ(shownTexts(),
                  QStringList{QStringLiteral("Ошибка записи CALIBRATIONCOMMAND\r\nПовторите настройку!")});

        device->holding[row("CALIBRATIONCOMMAND").modbusRegister] = 0;
        from = mark();
        press("bbPhaseSave");
        EXPECT_EQ(requests(from), (QStringList{"CALIBRATIONCOMMAND=28", "DIAGNOSTICS?", "INPUTVALUE?"}));
        EXPECT_TRUE(lit("lcPhase"));
        EXPECT_FALSE(item(kProbe)->isChecked());
        EXPECT_FALSE(in<QPushButton>("bbPhaseSave")->isEnabled());
        const QStringList unfit = test::unfitTexts(dialog);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
    });
}

// A step names what it checks in the text of its flag: the failing step's
// text is the one shown, read from the word the flag names.
TEST_F(CalibrationEngine, EachStepOfASequenceSaysWhichOfItsChecksFailed)
{
    constexpr quint32 kWordCale = 0x8000;
    const Flag cale = CaleFlag(kWordCale, "DEVICEFUNCTION");
    Table t = ProbeTable();
    t.points[kProbe] = SequencePoint(QStringLiteral("Проверка"), "lcProbe",
                                     {Command(21), FlagClear(cale.saying(QStringLiteral("Ошибка CALE A"))), Command(22),
                                      FlagClear(cale.saying(QStringLiteral("Ошибка CALE B")))},
                                     "bbProbe");
    const quint16 command = row("CALIBRATIONCOMMAND").modbusRegister;
    const quint16 word = row("DEVICEFUNCTION").modbusRegister;
    device->onWrite = [command, word](sim::Instrument& in, const sim::WriteEvent& e) {
        if (e.firstRegister == command)
            in.holding[word] = e.words.value(0) == 22 ? quint16(kWordCale) : quint16(0);
    };
    calibrate(t, [&] {
        choose(kProbe);
        const int from = mark();
        press("bbProbe");
        EXPECT_EQ(requests(from), (QStringList{"CALIBRATIONCOMMAND=21", "DEVICEFUNCTION?", "CALIBRATIONCOMMAND=22",
                                               "DEVICEFUNCTION?"}));
        EXPECT_FALSE(lit("lcProbe"));
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка CALE B\r\nПовторите настройку!")});
    });
}

// What the instrument tells when the dialog shows completes the table
// before anything is written: the caption, the items, the reference's text,
// unit and range, the point's steps and the displays' labels. The live
// value's register is chosen anew at every refresh.
TEST_F(CalibrationEngine, ATableIsCompletedWhenTheDialogShows)
{
    Table t = ProbeTable();
    int completions = 0;
    struct Completing final : Addition {
        std::function<void(Table&, dlg::Host&)> complete;
        bool completeAtShow(Table& table, dlg::Host& host) const override
        {
            complete(table, host);
            return true;
        }
    };
    auto completing = std::make_shared<Completing>();
    t.addition = completing;
    completing->complete = [&completions](Table& made, dlg::Host& host) {
        ++completions;
        QString code;
        host.Read(QStringLiteral("FILTER"), code);
        made.caption += QStringLiteral(" ") + code;
        made.points[kInput].item = QStringLiteral("Вход ") + code;
        made.groups[0].edits[0].text = QStringLiteral("7");
        made.groups[0].edits[0].unit = QStringLiteral("В");
        std::get<Commanded>(made.points[kInput].kind).reference.range = Range{5, 8};
        std::get<Commanded>(made.points[kInput].kind).command = 22;
        made.displays[0].label = QStringLiteral("Значение, В:");
    };
    bool threshold = false;
    t.readings[0].keyNow = [&threshold](dlg::Host&) {
        return threshold ? QStringLiteral("IOUTHOST") : QStringLiteral("INPUTVALUE");
    };
    set("FILTER", 3);
    set("IOUTHOST", 7.5);
    const int from = mark();
    calibrate(t, [&] {
        EXPECT_EQ(requests(from).mid(0, 3), (QStringList{"FILTER?", "FILTER?", "FILTER=0"})) << "completed first";
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Настройка пробы 3"));
        EXPECT_EQ(item(kInput)->text(), QStringLiteral("Вход 3"));
        EXPECT_EQ(in<QLineEdit>("edRef")->text(), QStringLiteral("7"));
        EXPECT_EQ(in<QLabel>("edRefUnit")->text(), QStringLiteral("В"));
        EXPECT_EQ(in<QLineEdit>("edValue")->text(), QStringLiteral("12,50"));
        QStringList labels;
        for (auto* label : dialog->findChildren<QLabel*>())
            if (label->buddy() == in<QLineEdit>("edValue"))
                labels << label->text();
        EXPECT_EQ(labels, QStringList{QStringLiteral("Значение, В:")});
        const QStringList unfit = test::unfitTexts(dialog);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
        // The completed range and command hold.
        choose(kInput);
        press("bbInputCal");
        EXPECT_TRUE(writesTo("CALIBRATIONCOMMAND").contains(QStringLiteral("22")));
        threshold = true;
        press("bbUpdate");
        EXPECT_EQ(in<QLineEdit>("edValue")->text(), QStringLiteral("7,50"));
    });
    EXPECT_EQ(completions, 1);
}

// A trimmed point's step rule: its choice writes the step as typed, and
// leaving the step edit with it chosen writes the step cut toward zero.
TEST_F(CalibrationEngine, AStepRuleSaysHowEachMomentWritesTheStep)
{
    Table t = ProbeTable();
    t.points[kOutput] = OutputPoint(QStringLiteral("Выход 20 мА"), "lcOut", 1, 11, 12, StoreSteps(13), {},
                                    StepRule{{}, {.truncated = true}});
    t.trim->stepRange = {1, 50};
    calibrate(t, [&] {
        auto* step = in<QLineEdit>("edCLBUdelta");
        step->setText(QStringLiteral("2,9"));
        int from = mark();
        choose(kOutput);
        EXPECT_EQ(requests(from), (QStringList{"CALIBRATIONENABLE=1", "CLBU=2.9"}));
        for (const char* text : {"50", "7,99", "1"}) {
            step->setFocus();
            step->setText(QString::fromUtf8(text));
            from = mark();
            in<QPushButton>("bbUpdate")->setFocus();
            EXPECT_EQ(requests(from).value(0), QStringLiteral("CLBU=%1").arg(QString::fromUtf8(text).split(u',')[0]));
        }
    });
}

// Network control switched off behind its unlock value as the dialog opens: a
// failure of either write is told once, under the table's message, and
// nothing is refreshed.
TEST_F(CalibrationEngine, AnUnlockedCommandFailsAsOne)
{
    Table t = ProbeTable();
    t.moments.opening = {
        dlg::UnlockedCommand("CALIBRATIONENABLE", 0xA5, "CALIBRATIONCOMMAND", 31, QStringLiteral("Ошибка отключения"))};
    const int from = mark();
    device->holding.erase(row("CALIBRATIONCOMMAND").modbusRegister);
    calibrate(t, [&] {
        EXPECT_EQ(requests(from).filter(QStringLiteral("=")).mid(0, 2),
                  (QStringList{"CALIBRATIONENABLE=165", "CALIBRATIONCOMMAND=31"}));
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка отключения\r\nПовторите настройку!")});
        EXPECT_FALSE(requests(from).contains(QStringLiteral("INPUTVALUE?")));
    });
}

// A point's own step rule: a factor on choosing it and another on leaving
// the step edit, a minimum taken in single precision; while the group has
// such points, leaving the edit with none chosen writes nothing, and a
// point without a rule of its own keeps the group's text as typed.
TEST_F(CalibrationEngine, APointsOwnStepRuleScalesItsStepOnChoosingAndOnLeaving)
{
    const StepRule rule{{false, 2.5f, 1.0f}, {false, 2.0f, 1.0f}};
    const struct {
        const char* step;
        bool choosing;
        const char* text;
    } cases[] = {{"2", true, "5"}, {"2", false, "4"}, {"0.3", true, "1"}, {"0.3", false, "1"}, {"1.5", true, "3.75"}};
    const auto local = [](const char* text) { return QString::fromUtf8(text).replace(u'.', QLocale().decimalPoint()); };
    for (const auto& c : cases)
        EXPECT_EQ((c.choosing ? rule.onChoice : rule.onExit).textOf(local(c.step)), local(c.text))
            << c.step << c.choosing;

    Table t = ProbeTable();
    Trimmed scaled{11, 12, StoreSteps(13)};
    scaled.step = rule;
    t.points[kOutput] = TrimmedPoint(QStringLiteral("Выход 20 мА"), "lcOut",
                                     {Enable(1), PutText("CLBU", StepText("edCLBUdelta", rule.onChoice))}, scaled);
    t.trim->stepRange = {0.5f, 500};
    struct StepByPoint final : Addition {
        bool stepNeedsPoint() const override { return true; }
    };
    t.addition = std::make_shared<StepByPoint>();
    calibrate(t, [&] {
        auto* edit = in<QLineEdit>("edCLBUdelta");
        const auto leave = [&](const QString& text) {
            edit->setEnabled(true);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, text);
            in<QPushButton>("bbUpdate")->setFocus();
        };
        int from = mark();
        leave(QStringLiteral("2"));
        EXPECT_TRUE(requests(from).filter(QStringLiteral("=")).isEmpty());
        from = mark();
        choose(kOutput);
        EXPECT_EQ(requests(from), (QStringList{"CALIBRATIONENABLE=1", "CLBU=5"}));
        from = mark();
        leave(QStringLiteral("3"));
        EXPECT_EQ(requests(from), QStringList{"CLBU=6"});
        choose(kInput);
        from = mark();
        leave(QStringLiteral("3"));
        EXPECT_TRUE(requests(from).filter(QStringLiteral("CLBU")).isEmpty());
        test::messages().shown.clear();
    });
}

// A range switch of the range kit on the chosen input: its type, the
// settling time, the range's scale where it has one (in the locale's form,
// so any locale converts it), then the reference. A register of the switch
// that was not read on opening stops it before anything is sent.
TEST_F(CalibrationEngine, ARangeSwitchWritesItsScaleAfterTheSettle)
{
    Table t;
    t.formClass = kForm;
    t.caption = QStringLiteral("Настройка диапазонов");
    t.channels = Channels{{QStringLiteral("1")}, {}};
    t.points = {SequencePoint(QStringLiteral("250 Ом"), "lcScaled",
                              {SetCalRange(4000, 6, dlg::Literal(QStringLiteral("250")), RangeScale{-10, 250})}),
                SequencePoint(QStringLiteral("Без шкалы"), "lcPlain", {SetCalRange(4000, 2, dlg::Number(5))})};
    t.groups = {{QString(), {}, {"bbInputCal", QStringLiteral("Настроить")}}};
    t.saved = {"SENSORTYPE1", "LBT1", "HBT1"};
    QList<std::pair<qint64, int>> sleeps;
    test::clock().onSleep = [&](qint64 ms) { sleeps.append({ms, mark()}); };
    const QStringList scaled = {"SENSORTYPE1=6", "LBT1=-10", "HBT1=250", "CLBU=250"};
    calibrate(t, [&] {
        for (const auto& locale : {QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::English)}) {
            SCOPED_TRACE(locale.name().toStdString());
            QLocale::setDefault(locale);
            choose(0);
            const int from = mark();
            sleeps.clear();
            press("bbInputCal");
            EXPECT_EQ(requests(from).mid(0, 4), scaled);
            EXPECT_TRUE(sleeps.contains(std::pair<qint64, int>{4000, from + 1}));
            EXPECT_TRUE(lit("lcScaled"));
            in<TLightCheck>("lcScaled")->SetChecked(false);
        }
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        choose(1);
        const int from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from).mid(0, 2), (QStringList{"SENSORTYPE1=2", "CLBU=5"}));
        EXPECT_TRUE(lit("lcPlain"));
    });
    // The one notice of closing: the scaled point was darkened by the test.
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Проведены не все настройки!")});

    device->holding.erase(row("HBT1").modbusRegister);
    calibrate(t, [&] {
        test::messages().shown.clear();
        choose(0);
        const int from = mark();
        press("bbInputCal");
        EXPECT_FALSE(requests(from).contains(QStringLiteral("SENSORTYPE1=6")));
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка чтения HBT1\r\nПовторите настройку!")});
        EXPECT_FALSE(lit("lcScaled"));
    });
}

// A table that shows its closing's failure: the reset is tried once, its
// failure is the one error box and ends the closing's own steps, with no
// notice of the points; the saved register is still given back (retried),
// and what may stay is named apart.
TEST_F(CalibrationEngine, AClosingFailureShownEndsTheResetButNotTheGivingBack)
{
    set("FILTER", 1);
    Table t = ProbeTable();
    struct FailureShown final : Addition {
        bool closingFailureShown() const override { return true; }
    };
    t.addition = std::make_shared<FailureShown>();
    int closing = 0;
    calibrate(t, [&] {
        device->address = 99;
        closing = mark();
        dialog->close();
    });
    device->address = 1;
    EXPECT_EQ(requests(closing), (QStringList{"CALIBRATIONENABLE=0", "FILTER=1", "FILTER=1", "FILTER=1"}));
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("Ошибка записи CALIBRATIONENABLE\r\nПовторите настройку!"),
                                         QStringLiteral("Прибор не подтвердил восстановление значений параметров:\r\n"
                                                        "Параметры: Фильтр (FILTER) = 1\r\n"
                                                        "В приборе могут остаться значения настройки.")}));
}

// The closer's required steps over a line that stays, and cut before each
// of them: over the line that stays they go out in order and the dialog
// closes with no word of theirs; cut, the failure that stopped them is the
// one box, shown before anything closes, with the set-up the dialog still
// holds where they did not land, reached or not, and the dialog stays open.
TEST_F(CalibrationEngine, AStoppedCloserNamesTheSetUpItLeft)
{
    const QString failure = QStringLiteral("Ошибка записи %1\r\n"
                                           "В приборе могут остаться значения настройки:\r\n"
                                           "Параметры: Фильтр (FILTER) = Отключен\r\n"
                                           "Повторите настройку!");
    const struct {
        int cutAfter;
        QStringList sent;
        QString box;
    } cases[] = {
        {-1, {"ALERTTHRESHOLD1=7", "FILTER=2"}, {}},
        {0, {"ALERTTHRESHOLD1=7"}, failure.arg(QStringLiteral("ALERTTHRESHOLD1"))},
        {1, {"ALERTTHRESHOLD1=7", "FILTER=2"}, failure.arg(QStringLiteral("FILTER"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cutAfter);
        Table t = ProbeTable();
        t.closer = Closer{
            "bbSetDefaultValues", QStringLiteral("Завершить"), {}, {}, {Put("ALERTTHRESHOLD1", 7), Put("FILTER", 2)}};
        test::messages().shown.clear();
        calibrate(t, [&] {
            device->faults.cutAfter = c.cutAfter;
            const int from = mark();
            press("bbSetDefaultValues");
            device->faults.cut = false;
            device->faults.cutAfter = -1;
            EXPECT_EQ(requests(from).mid(0, c.sent.size()), c.sent);
            EXPECT_EQ(dialog->isVisible(), !c.box.isEmpty());
            EXPECT_EQ(shownTexts().value(0), c.box.isEmpty() ? QStringLiteral("Проведены не все настройки!") : c.box);
        });
    }
}

// A point offered on some inputs only: its button is armed on them alone,
// its mode word takes the input's number less one (input "3", the second
// item, gives 2), in group mode it lights its own inputs' lamps alone, and
// the model's pause after the command comes before its flag is read.
TEST_F(CalibrationEngine, APointOnSomeInputsTakesTheirNumbersAndTheModelsPauses)
{
    Table t;
    t.formClass = kForm;
    t.caption = QStringLiteral("Настройка входов");
    t.channels = Channels{{QStringLiteral("1"), QStringLiteral("3")}, {}};
    Point p =
        SequencePoint(QStringLiteral("Ноль"), "lcZero",
                      {SendCalCommand(0x1, InputWord(16, 8), 2, RangeKeys{"SENSORTYPE", "DIAGNOSTICS", 0, 1500})});
    p.leds = Leds::PerInput;
    p.inputs = {QStringLiteral("3")};
    t.points = {p};
    t.groups = {{QString(), {}, {"bbInputCal", QStringLiteral("Настроить")}}};
    t.statusKey.clear();
    QList<std::pair<qint64, int>> sleeps;
    test::clock().onSleep = [&](qint64 ms) { sleeps.append({ms, mark()}); };
    calibrate(t, [&] {
        EXPECT_EQ(in<TLightCheck>("lcZero1"), nullptr);
        choose(0);
        EXPECT_FALSE(in<QPushButton>("bbInputCal")->isEnabled());
        for (const auto& [mode, word] : {std::pair{0, 18}, {1, 26}}) {
            SCOPED_TRACE(mode);
            // The operator's own changes, which clear the choice.
            for (const auto& [name, index] : {std::pair{"cbCalType", mode}, {"cbChannel", 1}}) {
                auto* list = in<QComboBox>(name);
                list->setFocus();
                while (list->currentIndex() < index)
                    QTest::keyClick(list, Qt::Key_Down);
            }
            choose(0);
            ASSERT_TRUE(in<QPushButton>("bbInputCal")->isEnabled());
            const int from = mark();
            sleeps.clear();
            press("bbInputCal");
            EXPECT_EQ(requests(from).mid(0, 3), (QStringList{QStringLiteral("CALIBRATIONENABLE=%1").arg(word),
                                                             "CALIBRATIONCOMMAND=2", "DIAGNOSTICS?"}));
            EXPECT_TRUE(sleeps.contains(std::pair<qint64, int>{1500, from + 2}));
            EXPECT_TRUE(lit("lcZero3"));
            in<TLightCheck>("lcZero3")->SetChecked(false);
        }
    });
}

// A model that keeps its selection in two registers: the group on its
// first input from the start, armed anew by the operator's every change
// before the choice is cleared, which a failed arming leaves. A pass that
// fails is shown at once, the rest still runs and the point stays dark;
// the command goes to the model's register after its pause, with no mode
// word.
TEST_F(CalibrationEngine, ASelectionArmedByStepsAndAPassThatFailsButRunsOn)
{
    Table t;
    t.formClass = kForm;
    t.caption = QStringLiteral("Настройка входов");
    t.channels = Channels{{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, {}};
    struct GroupArmedBySteps final : Addition {
        int modeAtStart() const override { return 1; }
        Steps channelChanged() const override { return {SelectInputs("ALERTTHRESHOLD1", "ALERTTHRESHOLD2")}; }
    };
    t.addition = std::make_shared<GroupArmedBySteps>();
    const RangeKeys keys{"SENSORTYPE", "DIAGNOSTICS", 700, 1500, "DEVICEFUNCTION"};
    const Step command = SendCalCommand(0x1, {}, 2, keys);
    Point failing = SequencePoint(QStringLiteral("Сбой"), "lcFail",
                                  {dlg::Sequence({Put("NOSUCHKEY", 1)}).reportingRunOn(), command});
    Point clean = SequencePoint(QStringLiteral("Ноль"), "lcZero", {command});
    failing.leds = clean.leds = Leds::PerInput;
    t.points = {failing, clean};
    t.groups = {{QString(), {}, {"bbInputCal", QStringLiteral("Настроить")}}};
    t.statusKey.clear();
    const auto pick = [this](const char* name, int index) {
        auto* list = in<QComboBox>(name);
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    };
    QList<std::pair<qint64, int>> sleeps;
    test::clock().onSleep = [&](qint64 ms) { sleeps.append({ms, mark()}); };
    calibrate(t, [&] {
        EXPECT_EQ(in<QComboBox>("cbCalType")->currentIndex(), 1);
        choose(1);
        int from = mark();
        pick("cbChannel", 2);
        EXPECT_EQ(item(1)->isChecked(), false);
        pick("cbCalType", 0);
        // Registers that are no calibration registers are kept before
        // their first change.
        EXPECT_EQ(requests(from), (QStringList{"ALERTTHRESHOLD2?", "ALERTTHRESHOLD2=0", "ALERTTHRESHOLD1?",
                                               "ALERTTHRESHOLD1=3", "ALERTTHRESHOLD1=0", "ALERTTHRESHOLD2=4"}));

        pick("cbCalType", 1);
        choose(0);
        from = mark();
        sleeps.clear();
        press("bbInputCal");
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка записи NOSUCHKEY\r\nПовторите настройку!")});
        EXPECT_EQ(requests(from).mid(0, 3), (QStringList{"DEVICEFUNCTION?", "DEVICEFUNCTION=2", "DIAGNOSTICS?"}));
        EXPECT_TRUE(sleeps.contains(std::pair<qint64, int>{700, from}));
        EXPECT_TRUE(sleeps.contains(std::pair<qint64, int>{1500, from + 2}));
        for (const char* led : {"lcFail1", "lcFail2", "lcFail3"})
            EXPECT_FALSE(lit(led)) << led;
        choose(1);
        press("bbInputCal");
        for (const char* led : {"lcZero1", "lcZero2", "lcZero3"})
            EXPECT_TRUE(lit(led)) << led;

        // The instrument deaf: the arming fails, is shown, and the point
        // stays chosen.
        choose(1);
        device->faults.silent = true;
        test::messages().shown.clear();
        pick("cbChannel", 0);
        device->faults.silent = false;
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка записи ALERTTHRESHOLD2\r\nПовторите настройку!")});
        EXPECT_TRUE(item(1)->isChecked());
    });
}
