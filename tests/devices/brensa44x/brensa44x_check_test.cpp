// The modules' check dialogs against the simulated modules, opened from the
// page: the test set-up forced on opening and given back on closing, the
// tick, the output value typed within the model's bounds, the factory
// settings kept until another input type is chosen, and a silent module.

#include "Brensa44XDialogFixture.h"

#include "core/dialogs/CheckDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>

namespace {

QString put(const char* key, const QString& value) { return QLatin1String(key) + QLatin1Char('=') + value; }

struct Model {
    int code;
    const char* formClass;
    // The registers saved and forced, in order, with the test values.
    QStringList saved;
    QStringList setUp;
    QString outputLabel;
};

void PrintTo(const Model& m, std::ostream* os) { *os << m.formClass; }

const QStringList kTick =
    asks({"INPUTTYPE", "ENABLECJC", "INPUTVALUE", "INPUTMV", "INPUTOHM", "INPUTMA", "IOUTHOST", "MVERSION"});

const Model k440{TprBrensa440::kTypeCode,
                 "TBrensa440CheckForm",
                 asks({"ENABLECJC", "SQRTENABLE", "CORRECTIONVALUE", "FILTER", "INPUTTYPE", "SCALEBEGIN", "SCALEEND",
                       "IOUTFUNC", "IOUTTYPE"}),
                 {"ENABLECJC=0", "SQRTENABLE=0", "CORRECTIONVALUE=0", "FILTER=4", "INPUTTYPE=0", "SCALEBEGIN=0",
                  "SCALEEND=50", "IOUTFUNC=5", "IOUTTYPE=0"},
                 QStringLiteral("Выходной ток, мА:")};
const Model k441{
    TprBrensa441::kTypeCode,
    "TBrensa441CheckForm",
    asks({"ENABLECJC", "SQRTENABLE", "CORRECTIONVALUE", "FILTER", "INPUTTYPE", "SCALEBEGIN", "SCALEEND", "IOUTTYPE"}),
    {"ENABLECJC=0", "SQRTENABLE=0", "CORRECTIONVALUE=0", "FILTER=4", "INPUTTYPE=0", "SCALEBEGIN=0", "SCALEEND=50",
     "IOUTTYPE=1"},
    QStringLiteral("Выходной ток, %:")};

} // namespace

class Brensa44XCheck : public Brensa44XDialogTest<TCheckDialog> {
public:
    void check(const std::function<void()>& work) { workIn("bbCheck", dialog, work); }
    void tickDialog() { dialog->MainTimerTimer(); }
    TCheckBox* box() const { return in<TCheckBox>("chbEnableCJC"); }
    int sensor() const { return in<TComboBox>("cbSensor")->currentIndex(); }
    // The operator confirms a text in the output entry with Enter.
    void enterOutput(const QString& text)
    {
        type("edOutputmA", text);
        QTest::keyClick(in<QLineEdit>("edOutputmA"), Qt::Key_Return);
    }
};

class Brensa44XCheckEach : public Brensa44XCheck, public testing::WithParamInterface<Model> {};

// Opening reads the settings it changes, switches the compensation on and
// forces the test set-up in order; the tick reads its eight registers; the
// output shows as the module holds it; closing gives every setting back in
// order, the compensation as it was found (off) first.
TEST_P(Brensa44XCheckEach, TheSetUpIsForcedAndGivenBack)
{
    const Model& m = GetParam();
    openModule(m.code);
    const QStringList before = {QStringLiteral("SQRTENABLE=0"),
                                QStringLiteral("CORRECTIONVALUE=%1").arg(m.code == 70 ? 0.25 : 0),
                                QStringLiteral("FILTER=%1").arg(m.code == 70 ? 2 : 3),
                                QStringLiteral("INPUTTYPE=%1").arg(m.code == 70 ? 22 : 4),
                                QStringLiteral("SCALEBEGIN=%1").arg(m.code == 70 ? -50.5 : 0),
                                QStringLiteral("SCALEEND=%1").arg(m.code == 70 ? 850 : 100)};
    sim::setBrensa44X(*device, "ENABLECJC", 1);
    int from = mark();
    check([&] {
        EXPECT_EQ(dialog->objectName(), QString::fromLatin1(m.formClass));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Поверка Brensa-44"));
        EXPECT_EQ(dialog->MainTimer->interval(), 100);
        EXPECT_EQ(requests(from), m.saved + m.setUp + kTick);
        EXPECT_EQ(sensor(), 0);
        EXPECT_EQ(in<TComboBox>("cbSensor")->count(), 27);
        EXPECT_EQ(box()->checkState(), Qt::Unchecked);
        EXPECT_EQ(in<QLabel>("lbScaleHigh")->text(), m.outputLabel);
        EXPECT_EQ(shown("edOutputmA"), m.code == 70 ? QStringLiteral("12,000") : QStringLiteral("55,000"));
        EXPECT_EQ(shown("edVersion"), m.code == 70 ? QStringLiteral("112") : QStringLiteral("105"));
        sim::setBrensa44X(*device, "ENABLECJC", 1);
        tickDialog();
        EXPECT_EQ(box()->checkState(), Qt::Checked);
        test::snapshot(dialog, QString::fromLatin1(m.formClass));
        // The compensation on again, as the check set it.
        sim::setBrensa44X(*device, "ENABLECJC", 0);
        from = mark();
    });
    // The module held its compensation off before the check.
    QStringList back = QStringList{QStringLiteral("ENABLECJC=1")} + before;
    if (m.code == 70)
        back << QStringLiteral("IOUTFUNC=1");
    back << QStringLiteral("IOUTTYPE=%1").arg(m.code == 70 ? 0 : 1);
    EXPECT_EQ(writes(from), back);
    EXPECT_EQ(sim::brensa44XValue(*device, "ENABLECJC"), 1);
    EXPECT_TRUE(test::shownTexts().isEmpty()) << qPrintable(test::shownTexts().join('|'));
}

INSTANTIATE_TEST_SUITE_P(Models, Brensa44XCheckEach, testing::Values(k440, k441));

// The output value: within 0 and the model's top, ends included, written as
// typed on Enter and left; outside them, or no number, red with a beep,
// nothing written, the focus kept. Esc leaves it for the module's value.
class Brensa44XCheckOutput
    : public Brensa44XCheck,
      public testing::WithParamInterface<std::pair<int, std::vector<std::pair<const char*, bool>>>> {};

TEST_P(Brensa44XCheckOutput, TheOutputIsWrittenWithinItsBounds)
{
    openModule(GetParam().first);
    check([&] {
        for (const auto& [text, written] : GetParam().second) {
            SCOPED_TRACE(text);
            const int beeps = test::beeper().beeps;
            const int from = mark();
            enterOutput(QString::fromUtf8(text));
            EXPECT_EQ(writes(from), written ? QStringList{put("IOUTHOST", QString::fromUtf8(text))} : QStringList());
            EXPECT_EQ(test::beeper().beeps, beeps + (written ? 0 : 1));
            EXPECT_EQ(red("edOutputmA"), !written);
            EXPECT_EQ(in<QLineEdit>("edOutputmA")->hasFocus(), !written);
            if (!written)
                key(Qt::Key_Escape);
            tickDialog();
            EXPECT_FALSE(red("edOutputmA"));
            EXPECT_TRUE(dialog->isVisible());
        }
        // The entry takes fourteen characters at most: a longer text is
        // red and Enter on it writes nothing.
        const int from = mark();
        enterOutput(QStringLiteral("12,34567890123"));
        EXPECT_EQ(writes(from).size(), 1);
        enterOutput(QStringLiteral("12,345678901234"));
        EXPECT_TRUE(red("edOutputmA"));
        EXPECT_EQ(writes(from).size(), 1);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Models, Brensa44XCheckOutput,
    testing::Values(std::make_pair(TprBrensa440::kTypeCode,
                                   std::vector<std::pair<const char*, bool>>{
                                       {"22", true}, {"22,001", false}, {"-0,5", false}, {"0", true}, {"abc", false}}),
                    std::make_pair(TprBrensa441::kTypeCode,
                                   std::vector<std::pair<const char*, bool>>{{"110", true}, {"110,5", false}})));

// The factory settings: the check's set-up back as found first (the output
// function the defaults command leaves alone among it), then the
// compensation on and the defaults command; the button waits, and closing
// gives nothing back. Another input type chosen afterwards makes closing
// give everything back again.
TEST_F(Brensa44XCheck, FactorySettingsAreKeptUntilATypeIsChosen)
{
    openModule();
    int from = 0;
    check([&] {
        from = mark();
        press("bbSetDefaultValues");
        EXPECT_EQ(writes(from),
                  (QStringList{"SQRTENABLE=0", "CORRECTIONVALUE=0.25", "FILTER=2", "INPUTTYPE=22", "SCALEBEGIN=-50.5",
                               "SCALEEND=850", "IOUTFUNC=1", "IOUTTYPE=0", "ENABLECJC=0", "SETDEFAULTS=1"}));
        EXPECT_FALSE(in<QPushButton>("bbSetDefaultValues")->isEnabled());
        EXPECT_TRUE(dialog->isVisible());
        from = mark();
    });
    EXPECT_TRUE(writes(from).isEmpty()) << writes(from).join('|').toStdString();
    EXPECT_EQ(sim::brensa44XValue(*device, "INPUTTYPE"), 22);

    check([&] {
        press("bbSetDefaultValues");
        auto* list = in<TComboBox>("cbSensor");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(sim::brensa44XValue(*device, "INPUTTYPE"), 1);
        EXPECT_TRUE(in<QPushButton>("bbSetDefaultValues")->isEnabled());
        from = mark();
    });
    EXPECT_EQ(writes(from), (QStringList{"ENABLECJC=0", "SQRTENABLE=0", "CORRECTIONVALUE=0", "FILTER=0", "INPUTTYPE=22",
                                         "SCALEBEGIN=0", "SCALEEND=100", "IOUTFUNC=1", "IOUTTYPE=0"}));
}

// A module that does not answer: nothing can be saved, the first test value
// is named, the values show "Н/Д", the list nothing and the box grey; the
// dialog closes without changing anything.
TEST_F(Brensa44XCheck, ASilentModuleIsNamedAndTheDialogCloses)
{
    openModule();
    device->faults.silent = true;
    QPointer<TCheckDialog> gone;
    check([&] {
        EXPECT_EQ(test::messages().shown.size(), 1);
        EXPECT_EQ(texts(platform::MsgIcon::Error), QStringList{QStringLiteral("Ошибка записи SQRTENABLE")});
        for (const char* value : {"edInputValue", "edInputmV", "edInputOhm", "edInputmA", "edOutputmA", "edVersion"})
            EXPECT_EQ(shown(value), QStringLiteral("Н/Д")) << value;
        EXPECT_EQ(sensor(), -1);
        EXPECT_EQ(box()->checkState(), Qt::PartiallyChecked);
        test::snapshot(dialog, QStringLiteral("TBrensa440CheckForm-silent"));
        gone = dialog;
    });
    EXPECT_TRUE(!gone || !gone->isVisible());
    // The compensation switched on is all it was sent: nothing was changed.
    for (const QString& write : writes(0))
        EXPECT_EQ(write, QStringLiteral("ENABLECJC=0"));
}

// The keyboard alone: Tab leads from the frame to the input types, the
// output value, the compensation box and the defaults button; an arrow key
// writes a type, Enter the output, Space the box.
TEST_F(Brensa44XCheck, TheKeyboardAloneWorksTheCheck)
{
    openModule();
    check([&] {
        key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), in<TComboBox>("cbSensor"));
        int from = mark();
        key(Qt::Key_Down);
        EXPECT_EQ(writes(from), QStringList{QStringLiteral("INPUTTYPE=1")});
        // The choice hands the focus back to the frame, so the tick shows the list again.
        EXPECT_FALSE(in<TComboBox>("cbSensor")->hasFocus());
        for (int i = 0; i < 10 && QApplication::focusWidget() != in<QLineEdit>("edOutputmA"); ++i)
            key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), in<QLineEdit>("edOutputmA"));
        in<QLineEdit>("edOutputmA")->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4,5"));
        from = mark();
        key(Qt::Key_Return);
        EXPECT_EQ(writes(from), QStringList{QStringLiteral("IOUTHOST=4.5")});
        for (int i = 0; i < 10 && QApplication::focusWidget() != box(); ++i)
            key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), box());
        from = mark();
        key(Qt::Key_Space);
        EXPECT_EQ(writes(from), QStringList{QStringLiteral("ENABLECJC=1")});
        for (int i = 0; i < 10 && QApplication::focusWidget() != in<QPushButton>("bbSetDefaultValues"); ++i)
            key(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), in<QPushButton>("bbSetDefaultValues"));
    });
}
