// The I/O modules' calibration dialogs against the simulated module: what
// the module receives for each input point, in order and in time, which LEDs
// the outcome lights, and what the operator sees when a step fails.

#include "app/PageFixture.h"

#include "devices/brensa/BrensaFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/nodes/prModel.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa/BrensaParts.h"
#include "devices/brensa/prBrensa40X.h"
#include "sim/SimBrensa40X.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace brensa;

// Opens each calibration dialog on a simulated module, works it by mouse and keyboard, and
// compares the full list of requests on the bus with an expected one. The helpers below spell out
// those expected lists: step() for one range of an input point, refresh() for the reading of
// values that follows. BrensaCalibration holds the shared state, above all the dialog pointer,
// which is set just while calibrate() runs the test's work, and the log of pauses from which
// sentAt() derives times. openModule() has to come first, because it starts that log. This
// overload makes a failed comparison print the lists in one readable line each.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// Takes whole numbers only; references, which can have a fraction, are formatted separately in
// step().
QString put(const char* key, qint64 value) { return QStringLiteral("%1=%2").arg(QLatin1String(key)).arg(value); }
QString asked(const char* key) { return QLatin1String(key) + QLatin1Char('?'); }
// The dialog's error messages share this second line, asking the operator to repeat the setting,
// so the tests state just the first line.
QString failed(const QString& message) { return message + QStringLiteral("\r\nПовторите настройку!"); }

// What a refresh of the values reads when no input reports a fault.
QStringList refresh()
{
    // The diagnostics come first because they decide what follows: an input that reports a fault
    // loses its INPUTVALUE read, while its INPUTVALUEPH read stays. With no fault that makes nine
    // requests, a number the tests use to cut the list.
    return {asked("INPUTDIAG"),     asked("INPUTVALUE1"),   asked("INPUTVALUE2"),
            asked("INPUTVALUE3"),   asked("INPUTVALUE4"),   asked("INPUTVALUEPH1"),
            asked("INPUTVALUEPH2"), asked("INPUTVALUEPH3"), asked("INPUTVALUEPH4")};
}

// One step of an input point: the sensor type, the reference, the mode word
// and the command, then the module's word on it.
QStringList step(const char* sensor, int type, double reference, int mode, int command)
{
    // The reference is formatted in its shortest form with a point, as it travels on the bus:
    // 49.95 gives CLBU=49.95 and 0 gives CLBU=0. The status word is asked for last because it
    // answers the command just sent.
    return {put(sensor, type), QStringLiteral("CLBU=%1").arg(reference), put("CALIBRATIONENABLE", mode),
            put("CALIBRATIONCOMMAND", command), asked("DEVICEDIAG")};
}

} // namespace

// Subclassed from the page fixture, so the dialog is opened from a live page. The members are
// public because the tests reach them from lambdas and from the parameterised suite derived from
// it.
class BrensaCalibration : public PageTest {
public:
    // Valid only inside the work passed to calibrate(), and null again once the dialog has closed.
    TCalibrationDialog* dialog = nullptr;
    // The clock and the traffic at every pause.
    QList<std::pair<qint64, int>> marks;

    void openModule(int code = TprBrensa40X::kBrensa400Code)
    {
        open(code, TprBrensa40X::Registers());
        // The first entry records the state before any pause, so sentAt() has a time for requests
        // sent ahead of the first one. A test that replaces the hook stops the log from growing.
        marks = {{test::clock().nowMs(), int(bus.traffic.size())}};
        test::clock().onSleep = [this](qint64) { marks.append({test::clock().nowMs(), int(bus.traffic.size())}); };
    }

    // The operator opens the model's dialog from the page, works in it and
    // closes it.
    void calibrate(const char* formClass, const std::function<void()>& work)
    {
        // Without this flag a dialog that never opened would skip the whole work, and the test
        // would pass with none of its checks made.
        bool worked = false;
        test::modal().script = [this, work, &worked](QDialog* d) {
            // Any other dialog gives null here, and the work is then skipped and reported below.
            dialog = qobject_cast<TCalibrationDialog*>(d);
            if (dialog) {
                d->show();
                QApplication::setActiveWindow(d);
                work();
                worked = true;
                // Closing belongs to the scenario: this is when the dialog sends its closing
                // requests and may show its warning, so a test can check both after calibrate()
                // returns.
                d->close();
            }
            dialog = nullptr;
            return 0;
        };
        // A null class name stands for the page's own way of opening the dialog.
        if (formClass)
            form->OpenDialog(QString::fromLatin1(formClass));
        else
            brensatest::OpenCalibration(*form);
        // The script holds a reference to a local of this call and must not outlive it.
        test::modal().script = {};
        EXPECT_TRUE(worked) << "no calibration dialog opened";
    }
    void calibrate(const std::function<void()>& work) { calibrate("TBrensa400CalibrateForm", work); }
    // The same, opened the way the page's button opens it.
    void calibrateFromPage(const std::function<void()>& work) { calibrate(nullptr, work); }

    template <class T>
    T* in(const char* name) const
    {
        // Returns null when the dialog has no such child, which the variants test uses to show
        // that a model lacks the output controls. Elsewhere the result is used unchecked, so the
        // name has to exist.
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    // The position in this list is the number of a point for choose(), counted from 0.
    QList<QRadioButton*> items() const { return in<QGroupBox>("rgCalibration")->findChildren<QRadioButton*>(); }
    void choose(int index)
    {
        QRadioButton* item = items().at(index);
        // Aimed at the round mark near the left edge, since the button can be wider than its text.
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    }
    // The click can take the focus from an edit first, and the edit then writes its value ahead of
    // whatever the button sends.
    void press(const char* button) { QTest::mouseClick(in<QPushButton>(button), Qt::LeftButton); }
    // The user picks an item of a combo box with the keyboard.
    void pick(const char* combo, int index)
    {
        // Taking the focus makes an edit that had it finish its entry, which some tests rely on.
        // The index must be that of an existing item and the box must be enabled, as the loops run
        // until the item is current; the items on the way are passed one by one.
        auto* box = in<QComboBox>(combo);
        box->setFocus();
        while (box->currentIndex() < index)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index)
            QTest::keyClick(box, Qt::Key_Up);
    }
    bool lit(const QString& led) const { return in<TLightCheck>(led.toLatin1().constData())->Checked(); }
    QStringList litLeds() const
    {
        QStringList on;
        for (TLightCheck* l : dialog->findChildren<TLightCheck*>())
            if (l->Checked())
                on << l->objectName();
        // Sorted by name, so expected lists must be in that order too and do not depend on how the
        // dialog creates its LEDs.
        on.sort();
        return on;
    }
    // Replaces the text but stays in the edit, so nothing is written until the focus moves on.
    void type(const char* edit, const QString& text)
    {
        auto* e = in<QLineEdit>(edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    QString shown(const char* display) const { return in<QLineEdit>(display)->text(); }
    QColor colourOf(const char* display) const { return in<QLineEdit>(display)->palette().color(QPalette::Text); }
    int mark() const { return int(bus.traffic.size()); }
    // Gives the time of the last pause noted when no more than index requests had gone out. With
    // entries of 0 ms at 20 requests and 8000 ms at 21, request 20 was sent at 0 and request 21 at
    // 8000. The index counts from the start of the bus log, as mark() does.
    qint64 sentAt(int index) const
    {
        qint64 at = 0;
        for (const auto& [time, traffic] : marks)
            if (traffic <= index)
                at = time;
        return at;
    }
    // Collects the texts alone, in the order shown; the icon is checked separately where it
    // matters.
    QStringList messages() const
    {
        QStringList texts;
        for (const auto& m : test::messages().shown)
            texts << m.text;
        return texts;
    }
};

// What differs between the models' dialogs. The outputs are the texts expected in the output list,
// and an empty list means the dialog has no output controls at all.
struct Variant {
    int code;
    const char* formClass;
    const char* caption;
    int points;
    int leds;
    QStringList outputs;
};

// Names a failing case by its form class instead of a dump of its bytes.
void PrintTo(const Variant& v, std::ostream* os) { *os << v.formClass; }

// Adds the model as a parameter; the fixture's helpers work unchanged for each of them.
class BrensaVariants : public BrensaCalibration, public testing::WithParamInterface<Variant> {};

// No point is taken here, so the requests consist of the set-up, one refresh and the closing, and
// the warning at the end must appear.
TEST_P(BrensaVariants, OpeningPreparesTheInputsAndClosingWarnsOfPointsNotDone)
{
    const Variant& m = GetParam();
    openModule(m.code);
    const int from = mark();
    calibrate(m.formClass, [&] {
        EXPECT_EQ(dialog->objectName(), QString::fromLatin1(m.formClass));
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(m.caption));
        EXPECT_EQ(items().size(), m.points);
        EXPECT_EQ(dialog->findChildren<TLightCheck*>().size(), m.leds);
        // No point is chosen at first, so an early press cannot start one.
        EXPECT_EQ(dialog->ItemIndex(), -1);
        EXPECT_TRUE(in<QPushButton>("bbUpdate")->hasFocus());
        if (m.outputs.isEmpty()) {
            EXPECT_EQ(in<QComboBox>("cbOut"), nullptr);
            EXPECT_EQ(in<QPushButton>("bbOutputSave"), nullptr);
        } else {
            QStringList outs;
            for (int i = 0; i < in<QComboBox>("cbOut")->count(); ++i)
                outs << in<QComboBox>("cbOut")->itemText(i);
            EXPECT_EQ(outs, m.outputs);
        }
        // What the dialog changes is read first.
        QStringList expected;
        // Three register families with four inputs each give 12 reads, and they go family by
        // family, not input by input.
        for (const char* stem : {"FILTER", "INPUTFUNC", "SENSORTYPE"})
            for (int n = 1; n <= 4; ++n)
                expected << QStringLiteral("%1%2?").arg(QLatin1String(stem)).arg(n);
        // Eight writes switch the filters off and set every input's function to 1. Together with
        // the 12 reads the set-up takes 20 requests, the number used below to find the closing
        // part.
        expected << put("FILTER1", 0) << put("FILTER2", 0) << put("FILTER3", 0) << put("FILTER4", 0)
                 << put("INPUTFUNC1", 1) << put("INPUTFUNC2", 1) << put("INPUTFUNC3", 1) << put("INPUTFUNC4", 1);
        EXPECT_EQ(requests(from), expected + refresh());
        // The simulated module measures 109,152 mV and 23,5 °C on input 1.
        EXPECT_EQ(shown("edInputValue1"), QStringLiteral("109,152"));
        EXPECT_EQ(shown("edInputValuePh1"), QStringLiteral("23,500"));
        EXPECT_EQ(colourOf("edInputValue1"), clNavy);
        test::snapshot(dialog, QString::fromLatin1(m.formClass));
    });
    // Skips 20 requests of set-up and 9 of the refresh, so the list starts at request 29, the
    // first one sent on closing.
    const QStringList closing = requests(from).mid(20 + int(refresh().size()));
    // Calibration mode is ended before the inputs get their settings back.
    EXPECT_EQ(closing.mid(0, 2), (QStringList{put("CALIBRATIONENABLE", 0), put("CALIBRATIONCOMMAND", 0)}));
    // These are the filters read at the start, 2, 1 and 0, and not the zeros written in between.
    // They show why the set-up reads before it writes.
    EXPECT_EQ(closing.mid(2, 3), (QStringList{put("FILTER1", 2), put("FILTER2", 1), put("FILTER3", 0)}));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Проведены не все настройки!")});
    EXPECT_EQ(test::messages().shown.value(0).icon, platform::MsgIcon::Information);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Models, BrensaVariants,
    testing::Values(Variant{TprBrensa40X::kBrensa400Code, "TBrensa400CalibrateForm",
                            "Метрологическая настройка Brensa-400", 11, 41, {"1", "2", "3", "4"}},
                    Variant{TprBrensa40X::kBrensa401Code, "TBrensa401CalibrateForm",
                            "Метрологическая настройка Brensa-401", 11, 37, {"1", "3"}},
                    Variant{TprBrensa40X::kBrensa402Code, "TBrensa402CalibrateForm",
                            "Метрологическая настройка Brensa-402", 9, 33, {}}),
    [](const auto& tested) { return std::string(tested.param.formClass); });
// clang-format on

TEST_F(BrensaCalibration, ZeroOfOneInputWritesItsModeWordBeforeEachRangeInTheModulesOrder)
{
    openModule();
    calibrate([&] {
        // Lists count from 0, so item 2 is input 3. The mode word carries the same index: 16 + 2
        // gives the 18 expected below.
        pick("cbChannel", 2);
        choose(0);
        EXPECT_FALSE(in<QComboBox>("cbOut")->isEnabled());
        EXPECT_TRUE(in<QPushButton>("bbInputCal")->isEnabled());
        const int from = mark();
        press("bbInputCal");
        QStringList expected;
        // The ranges go in the order 1, 2, 4, 3, each as a full step of five requests, so the four
        // of them take 20.
        for (const int type : {1, 2, 4, 3})
            expected << step("SENSORTYPE3", type, 0, 18, 2);
        // Afterwards the input returns to its first range with a zero reference, and only then are
        // the values read.
        expected << put("SENSORTYPE3", 1) << QStringLiteral("CLBU=0") << refresh();
        EXPECT_EQ(requests(from), expected);
        // One LED stands for all four ranges, and it is that of the chosen input.
        EXPECT_EQ(litLeds(), QStringList{QStringLiteral("lc0V3")});
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join('|'));
        // Each input settles 8 s after its sensor type; the values are read 1,6 s after the point.
        EXPECT_GE(sentAt(from + 1) - sentAt(from), 8000);
        // The list has 20 + 2 + 9 = 31 requests, so the first read is number 22 after the start,
        // right behind the last CLBU=0.
        const int firstRead = from + int(expected.size() - refresh().size());
        EXPECT_GE(sentAt(firstRead) - sentAt(firstRead - 1), 1600);
    });
    // The log pairs each command with the mode word in force, one entry per range.
    EXPECT_EQ(sim::brensaCommands(*device), (QList<std::pair<qint64, int>>{{18, 2}, {18, 2}, {18, 2}, {18, 2}}));
}

TEST_F(BrensaCalibration, GroupZeroChangesOnlyTheChosenInputAndLightsTheWholeRow)
{
    openModule();
    calibrate([&] {
        // Group mode adds 8 to the mode word: 18 for input 3 becomes 26. The sequence is otherwise
        // that of a single input.
        pick("cbCalType", 1);
        pick("cbChannel", 2);
        choose(0);
        const int from = mark();
        press("bbInputCal");
        QStringList expected;
        for (const int type : {1, 2, 4, 3})
            expected << step("SENSORTYPE3", type, 0, 26, 2);
        expected << put("SENSORTYPE3", 1) << QStringLiteral("CLBU=0") << refresh();
        EXPECT_EQ(requests(from), expected);
        // Four LEDs light after commands sent through one input, and the sensor types of the other
        // three were not touched.
        EXPECT_EQ(litLeds(), (QStringList{"lc0V1", "lc0V2", "lc0V3", "lc0V4"}));
    });
}

TEST_F(BrensaCalibration, ARefusedZeroStepLeavesTheLedOffAndTheInputOnItsFirstRange)
{
    openModule();
    calibrate([&] {
        choose(0);
        // A good run comes first so that the LED is lit; the refused run must then put it out
        // rather than merely leave it dark.
        press("bbInputCal");
        EXPECT_TRUE(lit("lc0V1"));
        // One entry per command to come: the first two pass and the third, for sensor type 4, is
        // refused.
        sim::brensaKnobs(*device)->refusals = {false, false, true};
        const int from = mark();
        press("bbInputCal");
        // The sequence stops at the refusal, so type 3 is not tried. The return to type 1 and the
        // zero reference still follow, or the input would stay on the range where it failed.
        QStringList expected =
            step("SENSORTYPE1", 1, 0, 16, 2) + step("SENSORTYPE1", 2, 0, 16, 2) + step("SENSORTYPE1", 4, 0, 16, 2);
        expected << put("SENSORTYPE1", 1) << QStringLiteral("CLBU=0") << refresh();
        EXPECT_EQ(requests(from), expected);
        EXPECT_FALSE(lit("lc0V1"));
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Настройка не проведена: сигнал CALE"))});
        // Read from the module itself, to show that the writes of the return took effect.
        EXPECT_EQ(get("SENSORTYPE1"), 1);
        EXPECT_EQ(get("CLBU"), 0);
    });
}

TEST_F(BrensaCalibration, GainAndColdJunctionPointsWriteTheReferenceAsTyped)
{
    openModule();
    calibrate([&] {
        pick("cbChannel", 1);
        choose(1);
        // Only the edit of the chosen point can be changed, so a reference for another point
        // cannot be typed by mistake.
        EXPECT_TRUE(in<QLineEdit>("edCLBU50mV")->isEnabled());
        EXPECT_FALSE(in<QLineEdit>("edCLBU1V")->isEnabled());
        type("edCLBU50mV", QStringLiteral("49,95"));
        int from = mark();
        press("bbInputCal"); // leaving the edit writes its value first
        // The reference goes out twice, once as the edit loses the focus and once inside the step.
        // A gain point has a single step: input 2 gives the mode word 16 + 1 = 17, and the command
        // is 3. The typed comma becomes a point on the bus.
        EXPECT_EQ(requests(from),
                  QStringList{QStringLiteral("CLBU=49.95")} + step("SENSORTYPE2", 1, 49.95, 17, 3) + refresh());
        EXPECT_EQ(litLeds(), QStringList{QStringLiteral("lc50mV2")});

        // The cold junction is taken on one input: group mode gives way.
        pick("cbCalType", 1);
        choose(8);
        EXPECT_EQ(in<QComboBox>("cbCalType")->currentIndex(), 0);
        EXPECT_FALSE(in<QComboBox>("cbCalType")->isEnabled());
        EXPECT_TRUE(in<QLineEdit>("edCLBUCJC")->isEnabled());
        EXPECT_FALSE(in<QLineEdit>("edCLBU50mV")->isEnabled());
        from = mark();
        press("bbInputCal");
        // The cold junction has its own mode base: 128 + 1 = 129 for input 2, with sensor type 9,
        // the reference of 23 and command 4.
        EXPECT_EQ(requests(from), step("SENSORTYPE2", 9, 23, 129, 4) + refresh());
        EXPECT_TRUE(lit("lcCJC"));
        choose(2);
        // The group choice is locked just while the cold junction is the chosen point.
        EXPECT_TRUE(in<QComboBox>("cbCalType")->isEnabled());
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join('|'));
    });
    EXPECT_EQ(sim::brensaCommands(*device), (QList<std::pair<qint64, int>>{{17, 3}, {129, 4}}));
}

TEST_F(BrensaCalibration, ReferenceTextsFollowTheLocale)
{
    // Swaps the default locale for the length of the test. The member is built before the
    // constructor's body runs, so it holds the former default, and the destructor restores it even
    // if a check ends the test early.
    struct DotLocale {
        QLocale saved;
        DotLocale() { QLocale::setDefault(QLocale::c()); }
        ~DotLocale() { QLocale::setDefault(saved); }
    } dot;
    // The page opens after the swap, so the dialog formats its texts with the new default.
    openModule();
    calibrate([&] {
        // clang-format off
        const std::pair<const char*, const char*> texts[] = {
            {"edCLBU50mV", "50.00"},  {"edCLBU1V", "1000"},       {"edCLBU5ma", "5.000"},
            {"edCLBU20ma", "20.000"}, {"edCLBU100Ohm", "100.0"},  {"edCLBU250Ohm", "250.0"},
            {"edCLBU500Ohm", "500.0"}, {"edCLBUCJC", "23.0"}};
        // clang-format on
        for (const auto& [edit, text] : texts)
            EXPECT_EQ(in<QLineEdit>(edit)->text(), QLatin1String(text)) << edit;
        choose(0);
        const int from = mark();
        press("bbInputCal");
        // The zero point has no text to parse, and its reference is 0 in any locale.
        EXPECT_EQ(requests(from).mid(0, 2), (QStringList{put("SENSORTYPE1", 1), QStringLiteral("CLBU=0")}));
        EXPECT_TRUE(lit("lc0V1"));
        choose(3);
        // This point reads its reference from the text 5.000, which has to be parsed with the same
        // locale that wrote it.
        press("bbInputCal");
        EXPECT_TRUE(lit("lc5mAIn1"));
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join('|'));
    });
}

// Each input has four bits in the word, and a text found there takes the place of the measured
// value. The word is planted before the dialog opens, so its first refresh already meets it.
TEST_F(BrensaCalibration, TheValuesGiveWayToTheInputsDiagnosticsFirstBitFirst)
{
    openModule();
    // Input 1: break and short; input 2: both limits; input 3: short alone.
    set("INPUTDIAG", 0x9 | (0x6 << 4) | (0x8 << 8));
    // The planted word is 0x869. Input 1 has 9, input 2 has 6, input 3 has 8 and input 4 has 0, so
    // three values give way and one is shown.
    calibrate([&] {
        EXPECT_EQ(shown("edInputValue1"), QStringLiteral("Обрыв датчика"));
        EXPECT_EQ(shown("edInputValue2"), QStringLiteral("Верхняя граница"));
        EXPECT_EQ(shown("edInputValue3"), QStringLiteral("Замыкание датчика"));
        EXPECT_EQ(colourOf("edInputValue1"), clPurple);
        EXPECT_EQ(colourOf("edInputValue4"), clNavy);
        // The second value of an input is shown even when the first has given way to a fault.
        EXPECT_EQ(shown("edInputValuePh1"), QStringLiteral("23,500"));
    });
    // The values of faulty inputs are not requested at all, which is stronger than not being
    // shown.
    EXPECT_EQ(readsOf("INPUTVALUE1") + readsOf("INPUTVALUE2") + readsOf("INPUTVALUE3"), 0);
    EXPECT_EQ(readsOf("INPUTVALUE4"), 1);
    EXPECT_EQ(readsOf("INPUTVALUEPH1"), 1);
}

// Calls the decoding alone, with no page or module. Precedence does not simply follow bit numbers:
// 0x8 with 0x2 reports the short circuit, although bit 1 is the lower of the two, and 0x6 reports
// the upper limit before the lower one. Input n starts at bit 4 * (n - 1), so 0x4000 is bit 2 of
// input 4, and 0x80000000 lies beyond the 16 bits of the four inputs.
TEST(BrensaDiagnostics, EachInputHasItsOwnFourBitsAndTheirPrecedence)
{
    const struct {
        quint32 word;
        int input;
        const char* text;
    } cases[] = {
        {0x1, 1, "Обрыв датчика"},   {0x9, 1, "Обрыв датчика"},  {0x8 | 0x2, 1, "Замыкание датчика"},
        {0x6, 1, "Верхняя граница"}, {0x4, 1, "Нижняя граница"}, {0x4000, 4, "Нижняя граница"},
        {0x80000000u, 4, nullptr},   {0x1, 2, nullptr},          {0x10, 2, "Обрыв датчика"},
    };
    for (const auto& c : cases) {
        const auto d = brensa::InputDiagnosis(c.word, c.input);
        SCOPED_TRACE(c.word);
        // Ends the test on a mismatch, as the texts below are compared only for a result that
        // exists.
        ASSERT_EQ(d.has_value(), c.text != nullptr);
        if (d) {
            EXPECT_EQ(d->text, QString::fromUtf8(c.text));
            EXPECT_EQ(d->colour, clPurple);
        }
    }
}

// The word does not fit a signed 32-bit number. Were it read as one, it would be negative and
// could pass for a failed read, and a good point would be reported as an error.
TEST_F(BrensaCalibration, AStatusWordWithItsTopBitSetIsReadAsOneAndNotAsAFailure)
{
    openModule();
    set("DEVICEDIAG", 0x80000010u);
    calibrate([&] {
        choose(4);
        press("bbInputCal");
        EXPECT_TRUE(lit("lc20mAIn1"));
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join('|'));
        // The same top bit with a real refusal: the point now has to fail, so the high bit does
        // not hide the refusal signal either.
        sim::brensaKnobs(*device)->refusals = {true};
        press("bbInputCal");
        EXPECT_FALSE(lit("lc20mAIn1"));
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Настройка не проведена: сигнал CALE"))});
    });
}

// A module that does not answer on opening is left as it is: what the
// dialog could not read it could not give back, so its set-up and a later
// point's switch of the input are refused before anything is sent.
TEST_F(BrensaCalibration, AModuleThatDoesNotAnswerOnOpeningIsLeftAsItIs)
{
    openModule();
    device->faults.silent = true;
    calibrate([&] {
        // One message only: the set-up stops at its first read, FILTER1, instead of reporting each
        // register in turn.
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Ошибка чтения FILTER1"))});
        for (const char* d : {"edInputValue1", "edInputValue4", "edInputValuePh1", "edInputValuePh4"})
            EXPECT_EQ(shown(d), QStringLiteral("Н/Д"));
        // The module answers again from here on, so the refusal below comes from the value missed
        // on opening and not from a new failure on the line.
        device->faults.silent = false;
        test::messages().shown.clear();
        choose(1);
        const int from = mark();
        press("bbInputCal");
        EXPECT_FALSE(requests(from).contains(QStringLiteral("SENSORTYPE1=1")));
        EXPECT_FALSE(lit("lc50mV1"));
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Ошибка чтения SENSORTYPE1"))});
        test::messages().shown.clear();
    });
    // Checked after closing, which shows that the dialog did not write back settings it had not
    // been able to read.
    EXPECT_TRUE(writesTo("FILTER1").isEmpty());
    EXPECT_TRUE(writesTo("SENSORTYPE1").isEmpty());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Проведены не все настройки!")});
}

// Goes through the failures in the order they can occur: a bad reference, a write without an
// answer, and a lost reply to the status read.
TEST_F(BrensaCalibration, FailuresOfAStepAreNamedAndEndThePoint)
{
    openModule();
    calibrate([&] {
        choose(1);
        // A reference that is no number is refused before anything is written.
        type("edCLBU50mV", QStringLiteral("five"));
        int from = mark();
        press("bbInputCal");
        // The click tries to leave the edit; the text is refused, the focus stays there and the
        // point does not start.
        EXPECT_TRUE(requests(from).isEmpty()) << qPrintable(requests(from).join('|'));
        EXPECT_GE(test::beeper().beeps, 1);
        EXPECT_TRUE(in<QLineEdit>("edCLBU50mV")->hasFocus());
        type("edCLBU50mV", QStringLiteral("50"));
        from = mark();
        pick("cbChannel", 3);
        // Moving to the input list completes the edit, and this write is all that results.
        // Choosing another input sends nothing by itself.
        EXPECT_EQ(requests(from), QStringList{QStringLiteral("CLBU=50")});
        // The text has its ordinary colour again, equal to that of the window's texts, once the
        // number is accepted.
        EXPECT_EQ(in<QLineEdit>("edCLBU50mV")->palette().color(QPalette::Text),
                  in<QLineEdit>("edCLBU50mV")->palette().color(QPalette::WindowText));

        // Changing the input cleared the point; the button then only refreshes, after the pause.
        EXPECT_EQ(dialog->ItemIndex(), -1);
        EXPECT_TRUE(in<QPushButton>("bbInputCal")->isEnabled());
        from = mark();
        const qint64 before = test::clock().nowMs();
        press("bbInputCal");
        EXPECT_EQ(requests(from), refresh());
        EXPECT_GE(test::clock().nowMs() - before, 1600);

        // A module that stops answering: the first write of the point is named.
        choose(2);
        test::messages().shown.clear();
        device->faults.silent = true;
        press("bbInputCal");
        // Item 3 is input 4, and its sensor type is the first thing a step writes, so that is the
        // register named.
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Ошибка записи SENSORTYPE4"))});
        EXPECT_EQ(shown("edInputValue1"), QStringLiteral("Н/Д"));
        device->faults.silent = false;

        // The module's word on the command is lost.
        test::messages().shown.clear();
        // The hook takes the place of the pause log. At a pause whose latest request is the
        // command 3, it makes the module lose one reply, and the next request after the command is
        // the status read. value(0) gives an empty string when there is no such request, so other
        // pauses pass through.
        test::clock().onSleep = [this](qint64) {
            if (requests(mark() - 1).value(0) == put("CALIBRATIONCOMMAND", 3))
                device->faults.loseReplies = 1;
        };
        press("bbInputCal");
        EXPECT_EQ(messages().value(0), failed(QStringLiteral("Ошибка чтения DEVICEDIAG")));
        // The command itself went out, but without the module's word the point does not count as
        // done.
        EXPECT_FALSE(lit("lc1V4"));
        test::clock().onSleep = {};
    });
}

// The simulated module switches its cold-junction compensation, which the
// service tab and the check dialog will command, only behind its enable value.
TEST_F(BrensaCalibration, TheSimulatedModuleSwitchesCompensationBehindItsEnableValue)
{
    openModule();
    TprModel& node = form->Model();
    // Writes the enable word ahead of the command, since the module judges a command by the word
    // in force when it arrives.
    const auto command = [&](qint64 enable, int code) {
        node.WriteReg(node.Reg(QStringLiteral("CALIBRATIONENABLE")), QString::number(enable));
        node.WriteReg(node.Reg(QStringLiteral("CALIBRATIONCOMMAND")), QString::number(code));
    };
    // Bit 4 of the status word shows the compensation as on; the commands below clear and set it,
    // so the test depends on this start.
    ASSERT_EQ(get("DEVICEDIAG"), 0x10);
    command(0, 21);
    EXPECT_EQ(get("DEVICEDIAG"), 0x10);
    // Command 21 switches the compensation off and 20 switches it on, here with the enable value
    // they need; with 0 above, 21 changed nothing.
    command(chosen::kBrensaServiceEnable, 21);
    EXPECT_EQ(get("DEVICEDIAG"), 0);
    command(chosen::kBrensaServiceEnable, 20);
    EXPECT_EQ(get("DEVICEDIAG"), 0x10);
    // An input point needs an input mode word, the cold junction its own.
    command(chosen::kBrensaServiceEnable, 3);
    // Each pair mixes a command with the wrong mode: 0x81 belongs to the cold junction but 3 is an
    // input command, and 0x11 belongs to an input but 4 is the cold junction's. None of them
    // appears in the list below.
    command(0x80 | 1, 3);
    command(0x10 | 1, 4);
    command(0, 0);
    EXPECT_EQ(sim::brensaCommands(*device),
              (QList<std::pair<qint64, int>>{{chosen::kBrensaServiceEnable, 21}, {chosen::kBrensaServiceEnable, 20}}));
}

TEST_F(BrensaCalibration, TheKeyboardAloneTakesAPoint)
{
    openModule();
    calibrate([&] {
        // Keys go to whichever widget has the focus, so the test fails if the tab order changes.
        const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        key(Qt::Key_Tab); // the mode
        key(Qt::Key_Tab); // the input
        key(Qt::Key_Down);
        key(Qt::Key_Tab); // the points
        key(Qt::Key_Space);
        // Space picks the first point and Down moves on to the second, whose index is 1.
        key(Qt::Key_Down);
        EXPECT_EQ(dialog->ItemIndex(), 1);
        key(Qt::Key_Tab);
        // The edits of the other points are disabled and are skipped by Tab, so the chosen point's
        // reference is the next stop.
        EXPECT_EQ(QApplication::focusWidget(), in<QLineEdit>("edCLBU50mV"));
        // Bounded, so a focus that never reaches the button fails the check below instead of
        // hanging the test.
        for (int i = 0; i < 10 && QApplication::focusWidget() != in<QPushButton>("bbInputCal"); ++i)
            key(Qt::Key_Tab);
        // Has to stop the work here, or the Space that follows would go to some other control.
        ASSERT_EQ(QApplication::focusWidget(), in<QPushButton>("bbInputCal"));
        const int from = mark();
        key(Qt::Key_Space);
        // The reference was not edited on the way through, so the list starts with the step and
        // has no extra CLBU write before it.
        EXPECT_EQ(requests(from), step("SENSORTYPE2", 1, 50, 17, 3) + refresh());
        EXPECT_EQ(litLeds(), QStringList{QStringLiteral("lc50mV2")});
    });
}

TEST_F(BrensaCalibration, AnOutputPointTakesTheStepScaledWhereItIsWrittenAndStoresOnlyWhenChosen)
{
    openModule();
    calibrateFromPage([&] {
        pick("cbOut", 1);
        int from = mark();
        choose(9);
        // Choosing an output point already writes: the mode word 32 + 1 = 33 for output 2, then
        // the step. An input point waits for its button instead.
        EXPECT_EQ(requests(from), (QStringList{put("CALIBRATIONENABLE", 33), QStringLiteral("CLBU=5")}));
        // The two groups of controls exclude each other, so an input command cannot be sent while
        // the module is in an output's mode.
        for (const char* name : {"bbUp", "bbDown", "bbOutputSave", "edCLBUdelta", "cbOut"})
            EXPECT_TRUE(in<QWidget>(name)->isEnabled()) << name;
        for (const char* name : {"cbCalType", "cbChannel", "bbInputCal", "edCLBU50mV"})
            EXPECT_FALSE(in<QWidget>(name)->isEnabled()) << name;
        test::snapshot(dialog, QStringLiteral("TBrensa400CalibrateForm-output"));

        from = mark();
        press("bbUp");
        press("bbDown");
        // The moves up and down are bare commands. The status word is not asked for and no LED
        // lights, since nothing has been stored yet.
        EXPECT_EQ(requests(from), (QStringList{put("CALIBRATIONCOMMAND", 5), put("CALIBRATIONCOMMAND", 6)}));
        EXPECT_TRUE(litLeds().isEmpty());

        // Leaving the step edit writes the step at once, scaled its own way.
        type("edCLBUdelta", QStringLiteral("2"));
        from = mark();
        in<QPushButton>("bbUpdate")->setFocus();
        // The two places scale the step differently: a typed 2 is sent as 5 when the edit is left
        // and as 10 when the point is chosen.
        EXPECT_EQ(requests(from), QStringList{QStringLiteral("CLBU=5")});
        // Another point is chosen first because a click on the button already chosen changes
        // nothing and would not write the step again.
        choose(10);
        from = mark();
        choose(9);
        EXPECT_EQ(requests(from), (QStringList{put("CALIBRATIONENABLE", 33), QStringLiteral("CLBU=10")}));

        from = mark();
        press("bbOutputSave");
        // The save is the one output command followed by the status word, and that answer decides
        // the LED.
        EXPECT_EQ(requests(from), (QStringList{put("CALIBRATIONCOMMAND", 9), asked("DEVICEDIAG")} + refresh()));
        EXPECT_EQ(litLeds(), QStringList{QStringLiteral("lc4mAOut2")});

        // Refused by the module: the LED goes dark and the point stays chosen.
        sim::brensaKnobs(*device)->refusals = {true};
        press("bbOutputSave");
        EXPECT_TRUE(litLeds().isEmpty());
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Настройка не проведена: сигнал CALE"))});
        // The point stays chosen, so the operator can adjust and save again without starting over.
        EXPECT_EQ(dialog->ItemIndex(), 9);

        // Another output clears the point: the still enabled buttons then
        // send nothing, and the save only refreshes the values.
        pick("cbOut", 2);
        EXPECT_EQ(dialog->ItemIndex(), -1);
        from = mark();
        press("bbUp");
        press("bbOutputSave");
        EXPECT_EQ(requests(from), refresh());
    });
    // The refused save is in the log as well, which is why 9 appears twice. The presses made after
    // the point was cleared left no entry.
    EXPECT_EQ(sim::brensaCommands(*device), (QList<std::pair<qint64, int>>{{33, 5}, {33, 6}, {33, 9}, {33, 9}}));
}

TEST_F(BrensaCalibration, TheSecondAnalogOutputOfABrensa401IsItsThird)
{
    openModule(TprBrensa40X::kBrensa401Code);
    calibrate("TBrensa401CalibrateForm", [&] {
        // The list holds the texts 1 and 3, so item 1 is output 3 and the number has to come from
        // the text, not the position.
        pick("cbOut", 1);
        int from = mark();
        choose(10);
        press("bbUp");
        press("bbDown");
        press("bbOutputSave");
        // Point 10 has a mode base of 64, and output 3 adds 2, giving 66. Its commands are 7, 8
        // and 10, where point 9 uses 5, 6 and 9.
        const QStringList expected = {put("CALIBRATIONENABLE", 66),  QStringLiteral("CLBU=5"),
                                      put("CALIBRATIONCOMMAND", 7),  put("CALIBRATIONCOMMAND", 8),
                                      put("CALIBRATIONCOMMAND", 10), asked("DEVICEDIAG")};
        EXPECT_EQ(requests(from), expected + refresh());
        EXPECT_EQ(litLeds(), QStringList{QStringLiteral("lc20mAOut3")});
        // A step that is no number is refused when the edit is left, and
        // when a point would write it: the point is not chosen.
        type("edCLBUdelta", QStringLiteral("x"));
        from = mark();
        in<QPushButton>("bbUpdate")->setFocus();
        EXPECT_TRUE(requests(from).isEmpty());
        // The focus comes back to the edit, so the bad step stays in front of the operator.
        EXPECT_TRUE(in<QLineEdit>("edCLBUdelta")->hasFocus());
        choose(9);
        EXPECT_TRUE(requests(from).isEmpty()) << qPrintable(requests(from).join('|'));
        // Point 10 was chosen until now; after the refused click neither it nor point 9 is, so no
        // later press can act on a point whose step was not written.
        EXPECT_EQ(dialog->ItemIndex(), -1);
        EXPECT_TRUE(in<QLineEdit>("edCLBUdelta")->hasFocus());
        // A bad entry is refused in place, without a message box.
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join('|'));
    });
}
