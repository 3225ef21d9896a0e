// The I/O modules' check dialogs against the simulated module, opened from
// the page: the set-up forced on opening, the output functions given back
// on every way of closing, what the tick shows and what the operator's
// lists, entries and boxes write.

#include "app/PageFixture.h"

#include "devices/brensa/BrensaFixture.h"

#include "core/dialogs/CheckDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa/prBrensa40X.h"

#include <QPushButton>

using namespace brensa;

// Kept in the global namespace because gtest finds PrintTo by argument-dependent lookup; inside
// the anonymous namespace below it would not be considered for a Qt list. A failed comparison then
// prints the requests on one line, split by bars.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// A write as requests() spells it: put("FILTER1", 0) gives "FILTER1=0". The read of the same key,
// from asked(), is "FILTER1?". The expected traffic below is built from these two forms.
QString put(const QString& key, qint64 value) { return QStringLiteral("%1=%2").arg(key).arg(value); }
QString asked(const QString& key) { return key + QLatin1Char('?'); }
QString nth(const char* stem, int n) { return QLatin1String(stem) + QString::number(n); }

// Applies f to the stem with each number in ns, in the order given: each("SQRT", asked) yields
// SQRT1? to SQRT4?. The order matters, since the tests compare whole request lists and not sets.
QStringList each(const char* stem, const std::function<QString(const QString&)>& f, QList<int> ns = {1, 2, 3, 4})
{
    QStringList out;
    for (int n : ns)
        out << f(nth(stem, n));
    return out;
}

// What the set-up changes is read first, so that closing gives it back,
// and then the guard the compensation box opens.
const QStringList kSetUpKept = each("FILTER", asked) + each("INPUTFUNC", asked) + each("SQRT", asked)
                               << asked("CALIBRATIONENABLE");
// The set-up traffic shared by the three models: 13 reads, then 12 writes that force FILTER to 0,
// INPUTFUNC to 1 and SQRT to 0. It is built from kSetUpKept, so it has to be defined after it in
// this file.
const QStringList kSetup = kSetUpKept + each("FILTER", [](const QString& k) { return put(k, 0); })
                           + each("INPUTFUNC", [](const QString& k) { return put(k, 1); })
                           + each("SQRT", [](const QString& k) { return put(k, 0); });

// The 14 reads with which a tick begins on all the models tested. The reads of the outputs differ
// by model, so callers append them after this list.
QStringList inputsTick()
{
    return QStringList{asked("DEVICEDIAG"), asked("INPUTDIAG")} + each("INPUTVALUE", asked)
           + each("INPUTVALUEPH", asked) + each("SENSORTYPE", asked);
}

// The way check() leaves the dialog. The defaults button counts as one because a confirmed click
// writes the defaults and also closes the check.
enum class Closing { CloseBox, Escape, DefaultsButton };

} // namespace

// Runs a test's body inside the modal check dialog. The body works through the dialog pointer,
// which is set just before it starts and cleared once the dialog has closed, so the widget helpers
// can be used from within the body alone.
class BrensaCheck : public PageTest {
public:
    TCheckDialog* dialog = nullptr;

    void openModule(int code = TprBrensa40X::kBrensa400Code) { open(code, TprBrensa40X::Registers()); }

    // The operator opens the check from the page, works in it and closes it.
    void check(const std::function<void()>& work, Closing closing = Closing::CloseBox)
    {
        // Stays false if no dialog appears or if it is not a TCheckDialog. Without it such a test
        // would pass with its body never run.
        bool worked = false;
        test::modal().script = [this, work, closing, &worked](QDialog* d) {
            dialog = qobject_cast<TCheckDialog*>(d);
            if (dialog) {
                d->show();
                // Qt gives keyboard focus to widgets of the active window. Without this call
                // setFocus() and the hasFocus() checks in the bodies could not work.
                QApplication::setActiveWindow(d);
                work();
                worked = true;
                if (closing == Closing::DefaultsButton)
                    QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
                else if (closing == Closing::Escape)
                    QTest::keyClick(d, Qt::Key_Escape);
                else
                    d->close();
                // Checked after all three ways of closing, so a refused close fails here and not
                // in some later expectation.
                EXPECT_FALSE(d->isVisible());
            }
            // The dialog does not outlive the call that opened it, so the pointer is dropped
            // before control returns to the page.
            dialog = nullptr;
            return 0;
        };
        brensatest::OpenCheck(*form);
        // The script holds a reference to the local variable worked, so it must be removed before
        // this function returns.
        test::modal().script = {};
        EXPECT_TRUE(worked) << "no check dialog opened";
    }

    // Finds a control by object name and type. The result is null if either differs, and callers
    // use it unchecked, so ask only for controls that the opened model has.
    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QString shown(const char* name) const { return in<TEdit>(name)->text(); }
    // The current length of the bus log. Passed to requests() later, it cuts off everything sent
    // before this moment.
    int mark() const { return int(bus.traffic.size()); }
    // The texts pile up over the whole test until the shown list is cleared, so counts of messages
    // include those from opening and closing.
    QStringList messagesShown() const
    {
        QStringList texts;
        for (const auto& m : test::messages().shown)
            texts << m.text;
        return texts;
    }
    // Selecting everything first makes the typed text replace what the tick has put in the entry;
    // Return then submits it.
    void typeEnter(const char* edit, const QString& text)
    {
        auto* e = in<TEdit>(edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    }
};

class BrensaCheckClosing : public BrensaCheck, public testing::WithParamInterface<Closing> {};

TEST_P(BrensaCheckClosing, OpeningForcesTheSetUpAndEveryWayOfClosingGivesTheOutputFunctionsBack)
{
    // The values set here all differ from the forced ones (OUTANFUNC 1, FILTER 0, INPUTFUNC 1,
    // SQRT 0), so giving them back cannot be mistaken for leaving the forced values in place.
    openModule();
    set("OUTANFUNC3", 4);
    set("FILTER1", 3);
    set("INPUTFUNC2", 0);
    set("SQRT4", 1);
    // Taken before the dialog opens, while the module still holds the values to be given back.
    // CALIBRATIONENABLE is not among them: nothing in this test opens the guard, so closing has no
    // reason to write it.
    QStringList setUpBack;
    for (const char* stem : {"FILTER", "INPUTFUNC", "SQRT"})
        setUpBack += each(stem, [this](const QString& k) { return put(k, qint64(get(k.toLatin1().constData()))); });
    const int from = mark();
    int opened = 0;
    check(
        [&] {
            EXPECT_EQ(dialog->objectName(), QStringLiteral("TBrensa400CheckForm"));
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Поверка Brensa-400"));
            // All four functions are read before the first is forced to 1.
            const QStringList forced =
                each("OUTANFUNC", asked) + each("OUTANFUNC", [](const QString& k) { return put(k, 1); });
            const QStringList tick = inputsTick() + each("OUTVALUE", asked) + each("HOSTOUTVALUE", asked);
            // The exact traffic of opening: 25 set-up requests, 8 for the output functions and a
            // first tick of 22, 55 in all. An extra, lost or reordered request fails the test.
            EXPECT_EQ(requests(from), kSetup + forced + tick);
            EXPECT_TRUE(dialog->MainTimer->isActive());
            // The page's own timer rests while the check is open, so its polling does not mix with
            // the dialog's; it must run again after closing.
            EXPECT_FALSE(form->MainTimer->isActive());
            EXPECT_TRUE(messagesShown().isEmpty()) << qPrintable(messagesShown().join('|'));
            // A later tick repeats the 22 reads and nothing else: the set-up is forced once, on
            // opening.
            const int before = mark();
            dialog->MainTimerTimer();
            EXPECT_EQ(requests(before), tick);
            // Marked as the last step of the body, so that requests(opened) holds what closing
            // sends.
            opened = mark();
        },
        GetParam());
    // Built from the module's state after closing, so by itself it proves only that the writes
    // match that state. The two checks that follow pin the values: output 3 is back at 4, output 1
    // at 2, not at the forced 1.
    QStringList closing =
        each("OUTANFUNC", [this](const QString& k) { return put(k, qint64(get(k.toLatin1().constData()))); });
    EXPECT_EQ(get("OUTANFUNC3"), 4);
    EXPECT_EQ(get("OUTANFUNC1"), 2);
    // The button first writes sensor type 9 to the four inputs; giving back the output functions
    // and then the set-up follows as in the other ways.
    if (GetParam() == Closing::DefaultsButton)
        closing = each("SENSORTYPE", [](const QString& k) { return put(k, 9); }) + closing;
    EXPECT_EQ(requests(opened), closing + setUpBack);
    // The set-up goes back as the opening found it.
    EXPECT_EQ(get("FILTER1"), 3);
    EXPECT_EQ(get("INPUTFUNC2"), 0);
    EXPECT_EQ(get("SQRT4"), 1);
    EXPECT_TRUE(form->MainTimer->isActive());
}

// The defaults name the sensor types they write and ask first: a No
// writes nothing and the check stays open.
TEST_F(BrensaCheck, TheDefaultsAskBeforeTheyWrite)
{
    openModule();
    check([&] {
        const int from = mark();
        test::messages().answer = platform::mbNo;
        QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
        // Reset before check() closes the dialog, so that the No answers this one question.
        test::messages().answer = 0;
        EXPECT_TRUE(requests(from).isEmpty());
        EXPECT_TRUE(dialog->isVisible());
        ASSERT_EQ(messagesShown().size(), 1);
        // The fourth key is looked for because it shows that the question lists the inputs through
        // to the last.
        EXPECT_TRUE(messagesShown()[0].contains(QLatin1String("(SENSORTYPE4) = "))) << qPrintable(messagesShown()[0]);
    });
}

// Supplies the suffix of the test names, which gtest requires to be unique and made of letters,
// digits or underscores. A new enumerator needs its own case, or it would share the name
// DefaultsButton.
std::string ClosingName(const testing::TestParamInfo<Closing>& info)
{
    switch (info.param) {
    case Closing::CloseBox:
        return "CloseBox";
    case Closing::Escape:
        return "Escape";
    case Closing::DefaultsButton:
        break;
    }
    return "DefaultsButton";
}

INSTANTIATE_TEST_SUITE_P(Ways, BrensaCheckClosing,
                         testing::Values(Closing::CloseBox, Closing::Escape, Closing::DefaultsButton), ClosingName);

// An output function lost on the line cannot be given back: the output is
// left as it was, neither forced nor "restored" with a guess, and the
// operator is told.
TEST_F(BrensaCheck, AnOutputFunctionThatCannotBeReadIsLeftAloneAndNamed)
{
    openModule();
    set("OUTANFUNC3", 4);
    // A function the dialog sets to 1 and gives back.
    set("OUTANFUNC4", 0);
    bool armed = true;
    // Watches for the pause after the read of OUTANFUNC2 and then loses the next three replies,
    // which are the three attempts at OUTANFUNC3. Disarming keeps the fault from striking twice.
    test::clock().onSleep = [&](qint64) {
        if (armed && requests(mark() - 1).value(0) == asked("OUTANFUNC2")) {
            armed = false;
            device->faults.loseReplies = 3;
        }
    };
    const int from = mark();
    check([&] {
        EXPECT_EQ(readsOf("OUTANFUNC3"), 3);
        ASSERT_EQ(messagesShown().size(), 1);
        EXPECT_TRUE(messagesShown().front().contains(QStringLiteral("OUTANFUNC3")))
            << qPrintable(messagesShown().front());
        EXPECT_EQ(test::messages().shown.front().icon, platform::MsgIcon::Error);
    });
    // The hook refers to locals of this test, so it is removed before they go out of scope.
    test::clock().onSleep = {};
    EXPECT_EQ(writesTo("OUTANFUNC3"), QStringList{});
    // The output after the unreadable one is still forced to 1 and given back its 0: one failure
    // does not end the sequence.
    EXPECT_EQ(writesTo("OUTANFUNC4"), (QStringList{"1", "0"}));
    EXPECT_EQ(get("OUTANFUNC3"), 4);
    EXPECT_FALSE(requests(from).contains(put("OUTANFUNC3", 1)));
}

// The output functions come back with the retries of a parameter write; an
// output whose function the module refuses for good stays under network
// control, and closing says so with the function it had.
TEST_F(BrensaCheck, AnOutputFunctionThatIsNotTakenBackIsNamed)
{
    openModule();
    set("OUTANFUNC2", 3);
    set("OUTANFUNC3", 4);
    set("OUTANFUNC4", 2);
    int from = 0;
    // The faults are set from inside the body, when opening has already forced the functions, so
    // they hit the writes of closing alone.
    check([&] {
        const quint16 third = row("OUTANFUNC3").modbusRegister;
        const quint16 second = row("OUTANFUNC2").modbusRegister;
        // Loses one reply to the first write of OUTANFUNC3. The flag done is kept inside the
        // lambda; without it the repeat would lose its reply as well.
        device->onWrite = [third, done = false](sim::Instrument& in, const sim::WriteEvent& e) mutable {
            if (!done && e.firstRegister == third) {
                done = true;
                in.faults.loseReplies = 1;
            }
        };
        // With its register gone the module refuses OUTANFUNC2 at every attempt, unlike the single
        // lost reply on output 3.
        device->holding.erase(second);
        from = mark();
    });
    // Named by the page's caption, the key in brackets, the value as the
    // list names it.
    ASSERT_EQ(messagesShown().size(), 1);
    EXPECT_TRUE(messagesShown()[0].startsWith(QStringLiteral("Не удалось восстановить значения параметров:\r\n"
                                                             "Параметры выходов 1-2: ")));
    EXPECT_TRUE(messagesShown()[0].endsWith(
        QStringLiteral(" (OUTANFUNC2) = Прямая трансляция\r\nВ приборе остались значения поверки.")))
        << messagesShown()[0].toStdString();
    EXPECT_EQ(get("OUTANFUNC3"), 4);
    // One lost attempt and one repeat for output 3, against three refused attempts for output 2.
    // Output 4, last in order, still gets its 2 back.
    EXPECT_EQ(requests(from).filter(QStringLiteral("OUTANFUNC3=")).size(), 2);
    EXPECT_EQ(requests(from).filter(QStringLiteral("OUTANFUNC2=")).size(), 3);
    EXPECT_EQ(get("OUTANFUNC4"), 2);
}

TEST_F(BrensaCheck, ChoosingASensorWritesItsScaleAndTheHostValueTakesItsBoundsAsTyped)
{
    openModule();
    check([&] {
        auto* box = in<TComboBox>("cbSensor2");
        EXPECT_EQ(box->count(), 30);
        EXPECT_EQ(box->maxVisibleItems(), 16);
        // The list position is the sensor type written, followed by the low and the high end of
        // its scale: position 5 sends type 5, then 4 and 20.
        const struct {
            int position;
            QStringList writes;
        } choices[] = {{5, {"SENSORTYPE2=5", "LBT2=4", "HBT2=20"}},
                       {0, {"SENSORTYPE2=0", "LBT2=-75", "HBT2=75"}},
                       {9, {"SENSORTYPE2=9", "LBT2=0", "HBT2=50"}}};
        for (const auto& c : choices) {
            const int from = mark();
            box->setCurrentIndex(c.position);
            // Setting the index from code does not emit activated(), which Qt reserves for the
            // user's own choice, so the test emits it to stand for the operator.
            Q_EMIT box->activated(c.position);
            EXPECT_EQ(requests(from), c.writes);
            EXPECT_FALSE(box->hasFocus());
        }
        // The bounds 3.599 and 22.001 are themselves accepted; one thousandth beyond either is
        // refused. A typed comma goes out as a point, so "3,599" is written as 3.599. A refusal
        // sends nothing, beeps once and marks the entry.
        const struct {
            const char* typed;
            bool written;
        } entries[] = {{"12", true},      {"3,599", true}, {"22,001", true}, {"3,598", false},
                       {"22,002", false}, {"25", false},   {"abc", false}};
        for (const auto& e : entries) {
            const int beeps = test::beeper().beeps;
            const int from = mark();
            typeEnter("edHostOutValue1", QString::fromUtf8(e.typed));
            SCOPED_TRACE(e.typed);
            EXPECT_EQ(requests(from), e.written ? QStringList{QStringLiteral("HOSTOUTVALUE1=")
                                                              + QString::fromUtf8(e.typed).replace(',', '.')}
                                                : QStringList{});
            EXPECT_EQ(test::beeper().beeps, beeps + (e.written ? 0 : 1));
            EXPECT_EQ(in<TEdit>("edHostOutValue1")->Refused(), !e.written);
        }
        // While the operator is in an entry the tick leaves it, unless the read fails.
        typeEnter("edHostOutValue2", QStringLiteral("7"));
        in<TEdit>("edHostOutValue2")->setFocus();
        // The module holds 7 and the entry now reads 71, not yet submitted. A tick that refreshed
        // the entry would wipe out the typed digit.
        QTest::keyClicks(in<TEdit>("edHostOutValue2"), QStringLiteral("1"));
        dialog->MainTimerTimer();
        EXPECT_EQ(shown("edHostOutValue2"), QStringLiteral("71"));
        QTest::keyClick(in<TEdit>("edHostOutValue2"), Qt::Key_Escape);
        EXPECT_FALSE(in<TEdit>("edHostOutValue2")->hasFocus());
        EXPECT_TRUE(dialog->isVisible()); // Esc in an entry only leaves it
    });
}

TEST_F(BrensaCheck, TheTickShowsDiagnosticsAndTheCompensationBoxSwitchesIt)
{
    openModule();
    // Input 1: break and short; input 2: both limits; input 4: break; bit 31 beside them.
    set("INPUTDIAG", double(0x80000000u | 0x9 | (0x6 << 4) | (0x1 << 12)));
    // INPUTDIAG gives each input four bits, input 1 lowest, so the low half set above is 0x1069.
    // Where two flags of one input are set, one text wins: break over short on input 1, the upper
    // limit on input 2. Bit 31 must not disturb this.
    check([&] {
        EXPECT_EQ(shown("edInputValue1"), QStringLiteral("Обрыв датчика"));
        EXPECT_EQ(shown("edInputValue2"), QStringLiteral("Верхняя граница"));
        EXPECT_EQ(shown("edInputValue4"), QStringLiteral("Обрыв датчика"));
        EXPECT_EQ(in<TEdit>("edInputValue1")->palette().color(QPalette::Text), clPurple);
        EXPECT_EQ(shown("edInputValuePh1"), QStringLiteral("23,500"));
        EXPECT_EQ(shown("edOutValue1"), QStringLiteral("12,000"));
        EXPECT_EQ(in<TComboBox>("cbSensor1")->currentIndex(), 25);

        // Compensation on (bit 4): the box to switch it off is clear.
        auto* cjc = in<TCheckBox>("chbCJCOn");
        EXPECT_EQ(cjc->checkState(), Qt::Unchecked);
        int from = mark();
        // Clicks near the left edge, where the box itself is drawn; a click in the middle can miss
        // when the control is wider than its text.
        QTest::mouseClick(cjc, Qt::LeftButton, {}, QPoint(8, cjc->height() / 2));
        // The guard has to be written before the command. It was already read on opening, so no
        // read comes first.
        EXPECT_EQ(requests(from),
                  (QStringList{put("CALIBRATIONENABLE", chosen::kBrensaServiceEnable), put("CALIBRATIONCOMMAND", 21)}));
        dialog->MainTimerTimer();
        EXPECT_EQ(cjc->checkState(), Qt::Checked);

        // A failed read leaves the state unknown, and a click then sends nothing.
        device->faults.silent = true;
        dialog->MainTimerTimer();
        EXPECT_EQ(cjc->checkState(), Qt::PartiallyChecked);
        EXPECT_EQ(shown("edInputValue1"), QStringLiteral("Н/Д"));
        EXPECT_EQ(in<TComboBox>("cbSensor1")->currentIndex(), -1);
        // The line works again before the click, so the lack of traffic comes from the unknown
        // state of the box and not from a dead line.
        device->faults.silent = false;
        from = mark();
        QTest::mouseClick(cjc, Qt::LeftButton, {}, QPoint(8, cjc->height() / 2));
        EXPECT_EQ(requests(from), QStringList{});
        EXPECT_TRUE(messagesShown().isEmpty()) << qPrintable(messagesShown().join('|'));
    });
}

// The compensation box's command opens the guard: closing switches the
// compensation back and then writes the guard back as found, with no box;
// over a line gone deaf once the box was used, the box names the guard.
// A guard that cannot be read is never opened, so the box commands nothing.
TEST_F(BrensaCheck, TheGuardTheCompensationBoxOpenedGoesBackAsFound)
{
    openModule();
    ASSERT_EQ(get("CALIBRATIONENABLE"), 0);
    // The second round relies on the first having left the guard at 0. Messages are cleared and
    // DEVICEDIAG is set back to 16, bit 4, compensation on, at the start of each.
    for (const bool deaf : {false, true}) {
        SCOPED_TRACE(deaf ? "deaf" : "alive");
        test::messages().shown.clear();
        set("DEVICEDIAG", 16);
        check([&] {
            dialog->MainTimerTimer();
            auto* cjc = in<TCheckBox>("chbCJCOn");
            QTest::mouseClick(cjc, Qt::LeftButton, {}, QPoint(8, cjc->height() / 2));
            EXPECT_EQ(get("CALIBRATIONENABLE"), chosen::kBrensaServiceEnable);
            EXPECT_EQ(get("DEVICEDIAG"), 0);
            // Last step of the body: the box has done its work on a live line, and in the deaf
            // round it is closing that meets the silence.
            device->faults.silent = deaf;
        });
        device->faults.silent = false;
        if (!deaf) {
            EXPECT_EQ(get("CALIBRATIONENABLE"), 0);
            EXPECT_EQ(get("DEVICEDIAG"), 16);
            EXPECT_TRUE(messagesShown().isEmpty()) << qPrintable(messagesShown().join('|'));
            continue;
        }
        ASSERT_EQ(messagesShown().size(), 1);
        EXPECT_TRUE(messagesShown()[0].contains(QStringLiteral("(CALIBRATIONENABLE) = 0")))
            << qPrintable(messagesShown()[0]);
        // The state is said in the words the other checks say it in.
        EXPECT_TRUE(messagesShown()[0]
                        .split(QStringLiteral("\r\n"))
                        .contains(QStringLiteral("Компенсация термоЭДС ХС, возможно, осталась отключена (DEVICEDIAG)")))
            << qPrintable(messagesShown()[0]);
    }

    set("CALIBRATIONENABLE", 0);
    set("DEVICEDIAG", 16);
    // Must come before the dialog opens, because the guard is read during the set-up.
    device->holding.erase(row("CALIBRATIONENABLE").modbusRegister);
    test::messages().shown.clear();
    int from = 0;
    check([&] {
        dialog->MainTimerTimer();
        from = mark();
        auto* cjc = in<TCheckBox>("chbCJCOn");
        QTest::mouseClick(cjc, Qt::LeftButton, {}, QPoint(8, cjc->height() / 2));
    });
    // Keeps any write to a CALIBRATION key, from the click through closing; reads carry a question
    // mark and drop out.
    EXPECT_TRUE(requests(from).filter(QStringLiteral("CALIBRATION")).filter(QStringLiteral("=")).isEmpty())
        << qPrintable(requests(from).join('|'));
    EXPECT_EQ(get("DEVICEDIAG"), 16);
}

// What sets one model's check apart. The class name also names the test and its snapshot;
// functions and outputReads are in the order of the requests expected, and the last two lists name
// controls that must or must not exist.
struct CheckVariant {
    int code;
    const char* formClass;
    const char* caption;
    QStringList functions;
    QStringList outputReads;
    QStringList present;
    QStringList absent;
};

void PrintTo(const CheckVariant& v, std::ostream* os) { *os << v.formClass; }

class BrensaCheckVariants : public BrensaCheck, public testing::WithParamInterface<CheckVariant> {};

TEST_P(BrensaCheckVariants, EachModelForcesItsOwnOutputsAndShowsThem)
{
    const CheckVariant& v = GetParam();
    openModule(v.code);
    const int from = mark();
    check([&] {
        EXPECT_EQ(dialog->objectName(), QString::fromLatin1(v.formClass));
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(v.caption));
        // Two passes, since the dialog reads all the functions before it forces the first one.
        QStringList forced;
        for (const QString& f : v.functions)
            forced << asked(f);
        for (const QString& f : v.functions)
            forced << put(f, 1);
        EXPECT_EQ(requests(from), kSetup + forced + inputsTick() + v.outputReads);
        for (const QString& name : v.present)
            EXPECT_NE(dialog->findChild<QWidget*>(name), nullptr) << qPrintable(name);
        for (const QString& name : v.absent)
            EXPECT_EQ(dialog->findChild<QWidget*>(name), nullptr) << qPrintable(name);
        // Every text fits, and the dialog is at least as large as its layout asks.
        const QStringList unfit = test::unfitTexts(dialog);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(QLatin1Char('\n')).toStdString();
        EXPECT_GE(dialog->width(), dialog->sizeHint().width());
        test::snapshot(dialog, QString::fromLatin1(v.formClass));
    });
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Models, BrensaCheckVariants,
    testing::Values(
        CheckVariant{TprBrensa40X::kBrensa400Code, "TBrensa400CheckForm", "Поверка Brensa-400",
                     {"OUTANFUNC1", "OUTANFUNC2", "OUTANFUNC3", "OUTANFUNC4"},
                     each("OUTVALUE", asked) + each("HOSTOUTVALUE", asked),
                     {"edOutValue4", "edHostOutValue4", "pInOut", "chbCJCOn"},
                     {"lcDO1", "chbHostOut1"}},
        CheckVariant{TprBrensa40X::kBrensa401Code, "TBrensa401CheckForm", "Поверка Brensa-401",
                     {"OUTANFUNC1", "OUTDIGFUNC2", "OUTANFUNC3", "OUTDIGFUNC4"},
                     QStringList{"OUTVALUE1?", "OUTVALUE3?", "HOSTOUTVALUE1?", "HOSTOUTVALUE3?", "DOUTS?", "HOSTDOUTS?"},
                     {"edOutValue1", "lcDO2", "edHostOutValue3", "chbHostOut4"},
                     {"edOutValue2", "edHostOutValue4", "lcDO1", "chbHostOut3"}},
        CheckVariant{TprBrensa40X::kBrensa402Code, "TBrensa402CheckForm", "Поверка Brensa-402",
                     {"OUTDIGFUNC1", "OUTDIGFUNC2", "OUTDIGFUNC3", "OUTDIGFUNC4"},
                     QStringList{"DOUTS?", "HOSTDOUTS?"},
                     {"lcDO1", "lcDO4", "chbHostOut1", "chbHostOut4"},
                     {"edOutValue1", "edHostOutValue1"}}),
    [](const auto& tested) { return std::string(tested.param.formClass); });
// clang-format on

TEST_F(BrensaCheck, DiscreteOutputsShowTheirBitsAndTheOperatorTogglesOne)
{
    openModule(TprBrensa40X::kBrensa402Code);
    set("HOSTDOUTS", 5);
    set("DOUTS", 10);
    // Output 1 is the lowest bit: 5 is binary 0101, so host boxes 1 and 3 are checked, and 10 is
    // 1010, so lamps 2 and 4 are lit. The two words share no bit, so showing one in place of the
    // other would fail.
    check([&] {
        EXPECT_EQ(in<TCheckBox>("chbHostOut1")->checkState(), Qt::Checked);
        EXPECT_EQ(in<TCheckBox>("chbHostOut2")->checkState(), Qt::Unchecked);
        EXPECT_EQ(in<TCheckBox>("chbHostOut3")->checkState(), Qt::Checked);
        EXPECT_TRUE(in<TLightCheck>("lcDO2")->Checked());
        EXPECT_FALSE(in<TLightCheck>("lcDO1")->Checked());
        int from = mark();
        QTest::mouseClick(in<TCheckBox>("chbHostOut2"), Qt::LeftButton);
        // The outputs' word is kept before its first change, for closing to
        // give back.
        EXPECT_EQ(requests(from), (QStringList{asked("HOSTDOUTS"), put("HOSTDOUTS", 7)}));
        EXPECT_FALSE(in<TCheckBox>("chbHostOut2")->hasFocus());

        // Unknown after a failed read: grayed, and a click writes nothing
        // rather than a guess built on an empty value.
        device->faults.silent = true;
        dialog->MainTimerTimer();
        device->faults.silent = false;
        EXPECT_EQ(in<TLightCheck>("lcDO3")->State(), TLightCheck::cbGrayed);
        EXPECT_EQ(in<TCheckBox>("chbHostOut3")->checkState(), Qt::PartiallyChecked);
        from = mark();
        QTest::mouseClick(in<TCheckBox>("chbHostOut3"), Qt::LeftButton);
        EXPECT_EQ(requests(from), QStringList{});
        EXPECT_TRUE(messagesShown().isEmpty()) << qPrintable(messagesShown().join('|'));
    });
}

TEST_F(BrensaCheck, TheKeyboardAloneReachesEveryControlTheOperatorUses)
{
    // This model has both entries and boxes for its outputs, so one walk covers both kinds.
    openModule(TprBrensa40X::kBrensa401Code);
    check([&] {
        in<TComboBox>("cbSensor1")->setFocus();
        QStringList reached;
        // The name is noted before Tab is pressed, so the starting control counts too. Twenty
        // steps must cover the whole tab order; more do no harm, as the focus wraps round. A
        // control added to the dialog may call for a higher number.
        for (int i = 0; i < 20; ++i) {
            reached << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        for (const char* name : {"cbSensor1", "cbSensor4", "chbCJCOn", "edHostOutValue1", "chbHostOut2",
                                 "edHostOutValue3", "chbHostOut4", "bbSetDefaultValues"})
            EXPECT_TRUE(reached.contains(QLatin1String(name))) << name << ": " << qPrintable(reached.join(' '));
        // Enter in an entry writes it and leaves the dialog open.
        const int from = mark();
        typeEnter("edHostOutValue3", QStringLiteral("4"));
        EXPECT_EQ(requests(from), QStringList{QStringLiteral("HOSTOUTVALUE3=4")});
        EXPECT_TRUE(dialog->isVisible());
    });
}
