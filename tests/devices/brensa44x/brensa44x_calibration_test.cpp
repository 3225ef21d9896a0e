// The modules' calibration dialogs against the simulated modules, opened
// from the page: what the module receives for each point, in order and in
// time, what the operator is asked, the states polled, and that neither
// opening nor closing writes anything.

#include "Brensa44XDialogFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"

#include <numeric>

namespace {

QString guard() { return QStringLiteral("CALENABLE=%1").arg(chosen::kBrensa44XCalibrationGuard); }
QString command(int c) { return QStringLiteral("CALCOMMAND=%1").arg(c); }
QString ok(const QString& line) { return line + QStringLiteral("\r\nи нажмите OK"); }
QString failed(const char* message) { return QString::fromUtf8(message) + QStringLiteral("\r\nПовторите настройку!"); }

const char* const kLamps[] = {"lc0mV",    "lc50mV",   "lc1000mV",  "lcIn20mA", "lc0Ohm",
                              "lc500Ohm", "lcOut0mA", "lcOut20ma", "lcCJC"};

struct Model {
    int code;
    const char* formClass;
    const char* inputs;
};

void PrintTo(const Model& m, std::ostream* os) { *os << m.formClass; }

const Model k440{TprBrensa440::kTypeCode, "TBrensa440CalibrateForm", "СТАРТ/СТОП и ПАУЗА"};
const Model k441{TprBrensa441::kTypeCode, "TBrensa441CalibrateForm", "DI0 и DI1"};

} // namespace

class Brensa44XCalibration : public Brensa44XDialogTest<TCalibrationDialog> {
public:
    // The waits and polls only: the exchanges' own pauses are shorter.
    QList<qint64> pauses;

    void openModule(int code = TprBrensa440::kTypeCode)
    {
        Brensa44XDialogTest::openModule(code);
        test::clock().onSleep = [this](qint64 ms) {
            if (ms >= 1000)
                pauses << ms;
        };
    }
    void calibrate(const std::function<void()>& work) { workIn("bbCalibrate", dialog, work); }
    QRadioButton* item(int index) const
    {
        return in<QGroupBox>("rgCalibration")->findChildren<QRadioButton*>().at(index);
    }
    using PageTest::choose;
    void choose(int index) { QTest::mouseClick(item(index), Qt::LeftButton, {}, QPoint(8, item(index)->height() / 2)); }
    bool lit(const char* led) const { return in<TLightCheck>(led)->Checked(); }
    // A point chosen and taken; the pauses it took and what it wrote.
    QStringList take(int index)
    {
        choose(index);
        pauses.clear();
        const int from = mark();
        press("bbCal");
        return writes(from);
    }
};

class Brensa44XCalibrationEach : public Brensa44XCalibration, public testing::WithParamInterface<Model> {};

// Every point in turn: every lamp lights, the operator is asked for each
// reference and for the output by the model's own inputs after its mode
// command, the cold junction takes the typed temperature, each measure
// waits 14 s and each store 10 ms before its first poll; closing says and
// writes nothing. The dialog reads the raw ADC code too.
TEST_P(Brensa44XCalibrationEach, EveryPointIsTakenBehindTheGuard)
{
    const Model& m = GetParam();
    openModule(m.code);
    QStringList commands;
    QList<qint64> waits;
    int closing = 0;
    calibrate([&] {
        EXPECT_EQ(dialog->objectName(), QString::fromLatin1(m.formClass));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Метрологическая настройка Brensa-44"));
        EXPECT_TRUE(in<QPushButton>("bbUpdate")->hasFocus());
        EXPECT_EQ(shown("edCJC"), QStringLiteral("20,0"));
        EXPECT_FALSE(in<QLineEdit>("edCJC")->isEnabled());
        EXPECT_EQ(shown("edADC"), m.code == k440.code ? QStringLiteral("31250") : QStringLiteral("28011"));
        for (const char* led : kLamps)
            EXPECT_FALSE(lit(led)) << led;
        const int from = mark();
        for (int i = 0; i < 9; ++i) {
            choose(i);
            press("bbCal");
            waits += pauses;
            pauses.clear();
        }
        commands = writes(from);
        test::snapshot(dialog, QString::fromLatin1(m.formClass));
        for (const char* led : kLamps)
            EXPECT_TRUE(lit(led)) << led;
        closing = mark();
    });
    EXPECT_TRUE(writes(closing).isEmpty());
    EXPECT_TRUE(texts(platform::MsgIcon::Error).isEmpty()) << texts(platform::MsgIcon::Error).join(u'/').toStdString();
    const QString output = QStringLiteral("По входам %1 установите выходной ток ").arg(QString::fromUtf8(m.inputs));
    EXPECT_EQ(
        texts(platform::MsgIcon::Information),
        (QStringList{ok(QStringLiteral("Закоротите вход датчика прибора")),
                     ok(QStringLiteral("Установите калибровочное напряжение 50,0 мВ")),
                     ok(QStringLiteral("Установите калибровочное напряжение 1000,0 мВ")),
                     ok(QStringLiteral("Установите калибровочный ток 20,0 мА")),
                     ok(QStringLiteral("Установите калибровочное сопротивление 0 Ом")),
                     ok(QStringLiteral("Установите калибровочное сопротивление 500,0 Ом")),
                     ok(output + QStringLiteral("(20 ± 3) мкА")), ok(output + QStringLiteral("(20 ± 0,003) мА"))}));
    QStringList expected;
    for (int c : {112, 114, 116, 113, 115, 117, 118, 119, 120, 122, 121, 123})
        expected << guard() << command(c);
    expected << QStringLiteral("CALVALUE=20") << guard() << command(124) << guard() << command(125);
    EXPECT_EQ(commands, expected);
    EXPECT_EQ(knobs().commands, (QList<int>{112, 114, 116, 113, 115, 117, 118, 119, 120, 122, 121, 123, 124, 125}));
    // Nine measures and three stores, each done at its first poll.
    EXPECT_EQ(waits.count(14000), 9);
    EXPECT_EQ(waits.count(1000), 12);
    EXPECT_EQ(waits.size(), 21);
}

INSTANTIATE_TEST_SUITE_P(Models, Brensa44XCalibrationEach, testing::Values(k440, k441));

// The module's word on a point, polled a second apart after the first wait:
// done at the first poll, done after two reads that still said nothing,
// failed at once, and silence to the sixth poll.
TEST_F(Brensa44XCalibration, TheStateIsPolledUntilTheModuleAnswers)
{
    openModule();
    const struct {
        std::optional<std::int64_t> outcome;
        int pollsBefore;
        bool taken;
        QList<qint64> waits;
    } cases[] = {
        {sim::kBrensa44XDone, 0, true, {14000, 1000}},
        {sim::kBrensa44XDone, 2, true, {14000, 1000, 1000, 1000}},
        {sim::kBrensa44XFailed, 0, false, {14000, 1000}},
        {std::nullopt, 0, false, {14000, 1000, 1000, 1000, 1000, 1000, 1000}},
    };
    calibrate([&] {
        for (const auto& c : cases) {
            knobs().outcomes = {c.outcome};
            knobs().pollsBefore = c.pollsBefore;
            const qint64 start = test::clock().nowMs();
            EXPECT_EQ(take(1), (QStringList{guard(), command(113)}));
            EXPECT_EQ(pauses, c.waits);
            EXPECT_EQ(lit("lc50mV"), c.taken);
            // The exchanges' own pauses come on top of the waits.
            const qint64 waited = std::accumulate(c.waits.begin(), c.waits.end(), qint64(0));
            EXPECT_GE(test::clock().nowMs() - start, waited);
            EXPECT_LT(test::clock().nowMs() - start, waited + 1000);
        }
    });
    EXPECT_EQ(texts(platform::MsgIcon::Error), QStringList(2, failed("Ошибка калибровки усиления диапазона 50 мВ")));
}

// A failed offset in the middle of the "0" point: the 50 mV offset is
// stored, the 20 mA one never sent, the lamp dark; a run that fails still
// shows the values as they then are.
TEST_F(Brensa44XCalibration, AFailedOffsetStopsTheZeroPoint)
{
    openModule();
    calibrate([&] {
        knobs().outcomes = {sim::kBrensa44XDone, sim::kBrensa44XFailed};
        sim::setBrensa44X(*device, "INPUTVALUE", 51.25);
        EXPECT_EQ(take(0), (QStringList{guard(), command(112), guard(), command(114)}));
        EXPECT_FALSE(lit("lc0mV"));
        EXPECT_EQ(pauses, (QList<qint64>{14000, 1000, 14000, 1000}));
        EXPECT_EQ(shown("edInputValue"), numtext::fixed(51.25, 3));
    });
    EXPECT_EQ(knobs().commands, (QList<int>{112, 114}));
    EXPECT_EQ(texts(platform::MsgIcon::Error), QStringList{failed("Ошибка калибровки смещения диапазона 1000 мВ")});
}

// The output points enter their mode first: a guard or a mode command the
// module refuses shows the mode's error before any prompt, and nothing else
// is sent.
TEST_F(Brensa44XCalibration, AnOutputModeRefusedAsksNothing)
{
    openModule();
    const struct {
        int point;
        const char* gone;
        QStringList sent;
        const char* error;
    } cases[] = {
        {6, "CALENABLE", {guard()}, "Ошибка перехода в режим калибровки смещения выхода 20 мА"},
        {7, "CALCOMMAND", {guard(), command(121)}, "Ошибка перехода в режим калибровки усиления выхода 20 мА"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        test::messages().shown.clear();
        const RegDef& gone = row(c.gone);
        const auto held = device->holding;
        device->holding.erase(gone.modbusRegister);
        calibrate([&] {
            EXPECT_EQ(take(c.point), c.sent);
            EXPECT_FALSE(lit(kLamps[c.point]));
            EXPECT_TRUE(pauses.isEmpty());
        });
        device->holding = held;
        EXPECT_TRUE(texts(platform::MsgIcon::Information).filter(QStringLiteral("выходной ток")).isEmpty());
        EXPECT_EQ(texts(platform::MsgIcon::Error).first(), failed(c.error));
    }
}

// The reference temperature: 10,0 to 40,0 inclusive, refused outside with
// red text, a beep and the focus kept; armed only for "Колба". Refused, it
// never reaches the module: the point sends nothing.
TEST_F(Brensa44XCalibration, TheReferenceTemperatureIsHeldToItsRange)
{
    openModule();
    calibrate([&] {
        choose(8);
        ASSERT_TRUE(in<QLineEdit>("edCJC")->isEnabled());
        const struct {
            const char* text;
            bool accepted;
        } cases[] = {{"40,0", true}, {"10,0", true}, {"40,1", false}, {"9,9", false}, {"abc", false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            const int beeps = test::beeper().beeps;
            type("edCJC", QString::fromUtf8(c.text));
            key(Qt::Key_Tab);
            EXPECT_EQ(test::beeper().beeps, beeps + (c.accepted ? 0 : 1));
            EXPECT_EQ(red("edCJC"), !c.accepted);
            EXPECT_EQ(in<QLineEdit>("edCJC")->hasFocus(), !c.accepted);
        }
        const int from = mark();
        in<QPushButton>("bbCal")->click();
        EXPECT_TRUE(requests(from).isEmpty()) << requests(from).join(u'/').toStdString();
        EXPECT_FALSE(lit("lcCJC"));
        type("edCJC", QStringLiteral("25,5"));
        EXPECT_EQ(take(8).first(), QStringLiteral("CALVALUE=25.5"));
        EXPECT_TRUE(lit("lcCJC"));
        choose(7);
        EXPECT_FALSE(in<QLineEdit>("edCJC")->isEnabled());
    });
}

// What the values show: an output switched off, its current then unread
// (the Brensa-440 alone asks its function); nothing chosen only reads.
TEST_F(Brensa44XCalibration, TheValuesShowTheOutputAsItsFunctionSays)
{
    openModule();
    sim::setBrensa44X(*device, "IOUTFUNC", 0);
    calibrate([&] {
        EXPECT_EQ(shown("edOutputmA"), QStringLiteral("Выход отключен"));
        sim::setBrensa44X(*device, "IOUTFUNC", 2);
        const int from = mark();
        press("bbCal");
        EXPECT_EQ(requests(from),
                  asks({"INPUTVALUE", "INPUTMV", "INPUTOHM", "INPUTMA", "CJCT", "IOUTFUNC", "IOUT", "ADCCODE"}));
        EXPECT_EQ(shown("edOutputmA"), numtext::fixed(9.6, 3));
        EXPECT_EQ(shown("edCoolJunction"), numtext::fixed(22.25, 1));
        device->holding.erase(row("IOUTFUNC").modbusRegister);
        press("bbUpdate");
        EXPECT_EQ(shown("edOutputmA"), QStringLiteral("Н/Д"));
    });
}

TEST_F(Brensa44XCalibration, TheBrensa441ReadsItsOutputWithoutAFunction)
{
    openModule(TprBrensa441::kTypeCode);
    calibrate([&] {
        const int from = mark();
        press("bbUpdate");
        EXPECT_EQ(requests(from), asks({"INPUTVALUE", "INPUTMV", "INPUTOHM", "INPUTMA", "CJCT", "IOUT", "ADCCODE"}));
        EXPECT_EQ(shown("edOutputmA"), numtext::fixed(12.8, 3));
    });
}

// Closing after some points says so once and writes nothing; the dialog
// closes in every case.
TEST_F(Brensa44XCalibration, ClosingAfterSomePointsSaysSoOnce)
{
    openModule();
    int from = 0;
    bool open = false;
    calibrate([&] {
        take(1);
        take(4);
        open = dialog->isVisible();
        from = mark();
    });
    EXPECT_TRUE(open);
    EXPECT_TRUE(writes(from).isEmpty());
    EXPECT_EQ(texts(platform::MsgIcon::Information).filter(QStringLiteral("Проведены")),
              QStringList{QStringLiteral("Проведены не все настройки!")});
}

// The keyboard alone: from the refresh button to the points, a point
// chosen with the arrows, the take button reached by Tab and pressed with
// Space.
TEST_F(Brensa44XCalibration, TheKeyboardAloneTakesAPoint)
{
    openModule();
    calibrate([&] {
        for (int i = 0; i < 10 && !qobject_cast<QRadioButton*>(QApplication::focusWidget()); ++i)
            key(Qt::Key_Tab);
        ASSERT_TRUE(qobject_cast<QRadioButton*>(QApplication::focusWidget()));
        key(Qt::Key_Space);
        while (!item(2)->isChecked())
            key(Qt::Key_Down);
        for (int i = 0; i < 12 && QApplication::focusWidget() != in<QPushButton>("bbCal"); ++i)
            key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), in<QPushButton>("bbCal"));
        pauses.clear();
        const int from = mark();
        key(Qt::Key_Space);
        EXPECT_EQ(writes(from), (QStringList{guard(), command(115)}));
        EXPECT_TRUE(lit("lc1000mV"));
    });
}
