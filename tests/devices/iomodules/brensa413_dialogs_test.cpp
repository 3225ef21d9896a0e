// The Brensa-413's calibration wizard and check dialog against the
// simulated module, opened with the page's buttons: what each page of the
// wizard writes and waits for over the seven voltage ranges or the current
// range, the module's refusal, the operator's cancel, and what closing
// gives back; the check's tick and what it gives back.

#include "devices/iomodules/AnalogDialogsTest.h"

#include "core/dialogs/CheckDialog.h"
#include "core/widgets/PageControls.h"
#include "devices/iomodules/prIoModules.h"
#include "kits/wizard/WizardDialog.h"
#include "sim/SimIoModules.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

QString put(const QString& key, qint64 value) { return QStringLiteral("%1=%2").arg(key).arg(value); }
QString put(const char* key, qint64 value) { return put(QString::fromLatin1(key), value); }
QString keyOf(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

const QString kCale = QStringLiteral("Ошибка: недопустимое значение калибровочного коэффициента.");

// What the simulated module holds before a calibration.
constexpr int kPriorities[] = {3, 2, 1, 3, 2, 1, 3, 0};
constexpr int kFilters[] = {1, 0, 0, 2, 0, 0, 0, 0};

// The priorities and filters as the module held them, in the order closing
// gives them back.
QStringList givenBack()
{
    QStringList back;
    for (int n = 1; n <= 8; ++n)
        back << put(keyOf("PRIOR", n), kPriorities[n - 1]);
    for (int n = 1; n <= 8; ++n)
        back << put(keyOf("FILTER", n), kFilters[n - 1]);
    return back;
}

const QStringList kDisarmed = {put("EGRCALIBRATION", 0), put("ECHCALIBRATION", 0), put("CALIBRATION", 0)};

} // namespace

class Brensa413Dialogs : public AnalogDialogsTest {
protected:
    void SetUp() override
    {
        AnalogDialogsTest::SetUp();
        openModule(TprBrensa413::kTypeCode, TprBrensa413::Registers());
        showTab(1);
    }
    using AnalogDialogsTest::choose;
    // An item of the wizard's list, by the keyboard.
    void choose(const char* list, int index) { choose(wizard, list, index); }
    // Signal, input and kind on the first page, then forward.
    void prepare(int signal, int input, int kind)
    {
        choose("cbInpType", signal);
        choose("cbChannel", input - 1);
        choose("cbType", kind);
        forward();
    }
};

// A group voltage calibration against input 4: only that input polled and
// no filter; the seven zeros, each after the type and its settling; the
// seven gains one after another on the value page, each proposing its
// range's reference; closing disarms the module and gives every input's
// priority and filter, and the input's type, back.
TEST_F(Brensa413Dialogs, AGroupVoltageCalibrationTakesSevenZerosThenSevenGains)
{
    int from = mark();
    calibrate([&] {
        EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Метрологическая настройка модуля 413"));
        test::snapshot(wizard, QStringLiteral("TBrensa413CalibrateForm-tsPrepare"));
        prepare(0, 4, 0);
        QStringList first;
        for (int n = 1; n <= 8; ++n)
            first << put(keyOf("PRIOR", n), n == 4 ? 3 : 0) << put(keyOf("FILTER", n), 0);
        EXPECT_EQ(writesSince(from), first);
        EXPECT_EQ(page(), QStringLiteral("tsNull"));
        EXPECT_EQ(label("lbNull1"), QStringLiteral("Установите джампер канала 4 в положение \"Напряжение\"."));
        EXPECT_EQ(label("lbNull2"), QStringLiteral("Подайте на вход канала 4 нулевое значение сигнала"));
        test::snapshot(wizard, QStringLiteral("TBrensa413CalibrateForm-tsNull"));
        from = mark();
        forward();
        QStringList zeros;
        for (int range = 0; range <= 6; ++range)
            zeros << put("INPTYPE4", range) << put("EGRCALIBRATION", 4) << put("CALIBRATION", 2)
                  << QStringLiteral("SMSTS?");
        EXPECT_EQ(requests(from), zeros);
        const struct {
            const char* name;
            const char* reference;
            const char* unit;
        } gains[] = {{"150 мВ", "150,000", "мВ"}, {"250 мВ", "250,000", "мВ"}, {"500 мВ", "500,000", "мВ"},
                     {"1 В", "1,000", "В"},       {"2 В", "2,000", "В"},       {"5 В", "5,000", "В"},
                     {"10 В", "10,000", "В"}};
        for (int range = 0; range <= 6; ++range) {
            SCOPED_TRACE(range);
            const auto& g = gains[range];
            EXPECT_EQ(page(), QStringLiteral("tsValue"));
            EXPECT_EQ(
                label("lbInputValue1"),
                QStringLiteral("Подайте на вход канала 4 сигнал %1 с калибратора.").arg(QString::fromUtf8(g.name)));
            EXPECT_EQ(edit("edValue"), QString::fromUtf8(g.reference));
            EXPECT_EQ(label("lbInputValue4"), QString::fromUtf8(g.unit));
            EXPECT_EQ(QApplication::focusWidget(), in<TEdit>(wizard, "edValue"));
            if (range == 4)
                test::snapshot(wizard, QStringLiteral("TBrensa413CalibrateForm-tsValue"));
            from = mark();
            forward();
            EXPECT_EQ(
                writesSince(from),
                (QStringList{put("INPTYPE4", range), put("EGRCALIBRATION", 4),
                             QStringLiteral("CLBU=") + QString::fromUtf8(g.reference).section(QLatin1Char(','), 0, 0),
                             put("CALIBRATION", 3)}));
        }
        EXPECT_EQ(page(), QStringLiteral("tsYes"));
        test::snapshot(wizard, QStringLiteral("TBrensa413CalibrateForm-tsYes"));
        from = mark();
        forward();
        EXPECT_FALSE(wizard->isVisible());
    });
    EXPECT_EQ(writesSince(from), kDisarmed + givenBack() << put("INPTYPE4", 13));
    EXPECT_EQ(knobs().commands.size(), 14);
    QList<qint64> expected;
    for (int command = 0; command < 14; ++command)
        expected << 3000 << 1000;
    EXPECT_EQ(waits, expected);
    EXPECT_TRUE(test::shownTexts().isEmpty()) << qPrintable(test::shownTexts().join('|'));
}

// An individual calibration of input 8 arms it alone before every command.
TEST_F(Brensa413Dialogs, AnIndividualCalibrationArmsItsInputBeforeEveryCommand)
{
    calibrate([&] {
        prepare(0, 8, 1);
        for (int step = 0; step < 8; ++step)
            forward();
        EXPECT_EQ(page(), QStringLiteral("tsYes"));
    });
    QStringList armed(14, QStringLiteral("128"));
    EXPECT_EQ(writesTo("ECHCALIBRATION"), armed << QStringLiteral("0"));
    EXPECT_EQ(writesTo("EGRCALIBRATION"), QStringList{"0"});
    for (const sim::IoCalibration& c : knobs().commands)
        EXPECT_EQ(c.channels, 128);
}

// The current range: one zero on its own type and one gain, with its
// jumper, reference and unit.
TEST_F(Brensa413Dialogs, TheCurrentRangeTakesOneZeroAndOneGain)
{
    calibrate([&] {
        prepare(1, 2, 0);
        EXPECT_EQ(label("lbNull1"), QStringLiteral("Установите джампер канала 2 в положение \"Ток\"."));
        forward();
        EXPECT_EQ(writesTo("INPTYPE2"), QStringList{"7"});
        EXPECT_EQ(label("lbInputValue1"), QStringLiteral("Подайте на вход канала 2 сигнал 20 мА с калибратора."));
        EXPECT_EQ(edit("edValue"), QStringLiteral("20,000"));
        EXPECT_EQ(label("lbInputValue4"), QStringLiteral("мА"));
        forward();
        EXPECT_EQ(page(), QStringLiteral("tsYes"));
    });
    EXPECT_EQ(knobs().commands, (QList<sim::IoCalibration>{{2, 2, 0}, {3, 2, 0}}));
    EXPECT_EQ(writesTo("INPTYPE2"), (QStringList{"7", "7", "6"}));
}

// The module refuses the 2 V gain: the failure page says so, with the
// sensor type the step set until closing gives it back, and the gains
// before it are not taken back.
TEST_F(Brensa413Dialogs, ARefusedGainEndsOnTheFailurePageKeepingTheGainsBefore)
{
    QList<bool> verdicts(11, false);
    verdicts << true;
    knobs().refusals = verdicts;
    calibrate([&] {
        prepare(0, 1, 0);
        for (int step = 0; step < 6; ++step)
            forward();
        EXPECT_EQ(page(), QStringLiteral("tsNo"));
        EXPECT_EQ(label("lbErr"), kCale
                                      + QStringLiteral("\nВ приборе могут остаться значения настройки:\n"
                                                       "Параметры входов: Тип датчика 1 (INPTYPE1) = В, -2...2"));
        test::snapshot(wizard, QStringLiteral("TBrensa413CalibrateForm-tsNo"));
    });
    EXPECT_EQ(knobs().commands.size(), 12);
    EXPECT_EQ(writesTo("CLBU"), (QStringList{"150", "250", "500", "1", "2"}));
    EXPECT_EQ(writesTo("CALIBRATION").count(QStringLiteral("3")), 5);
    EXPECT_EQ(writesTo("CALIBRATION").back(), QStringLiteral("0"));
}

// Cancelled halfway, closing disarms and gives back what the module held,
// not priority 3 everywhere; cancelled on the first page, it only disarms.
TEST_F(Brensa413Dialogs, ClosingGivesBackWhatTheModuleHeldAtOpening)
{
    int from = 0;
    calibrate([&] {
        prepare(0, 5, 0);
        from = mark();
        wizard->close();
        EXPECT_EQ(label("lbErr"), QStringLiteral("Ошибка: отменено пользователем."));
    });
    EXPECT_EQ(writesSince(from), kDisarmed + givenBack() << put("INPTYPE5", 12));
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(get(keyOf("PRIOR", n).toLatin1().constData()), kPriorities[n - 1]) << n;
        EXPECT_EQ(get(keyOf("FILTER", n).toLatin1().constData()), kFilters[n - 1]) << n;
    }

    from = mark();
    calibrate([&] { in<QPushButton>(wizard, "btCancel")->click(); });
    EXPECT_EQ(writesSince(from), kDisarmed);
}

// The whole current calibration by keyboard alone: arrows in the lists, Tab
// to the next, Enter for the default button wherever the focus is.
TEST_F(Brensa413Dialogs, TheWizardIsWalkedByKeyboardAlone)
{
    calibrate([&] {
        auto* signal = in<QComboBox>(wizard, "cbInpType");
        signal->setFocus();
        input::key(signal, Qt::Key_Down);
        input::key(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), in<QWidget>(wizard, "cbChannel"));
        input::key(QApplication::focusWidget(), Qt::Key_Down);
        input::key(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), in<QWidget>(wizard, "cbType"));
        input::key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(page(), QStringLiteral("tsNull"));
        input::key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(page(), QStringLiteral("tsValue"));
        input::key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(page(), QStringLiteral("tsYes"));
        input::key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(wizard->isVisible());
    });
    EXPECT_EQ(knobs().commands, (QList<sim::IoCalibration>{{2, 2, 0}, {3, 2, 0}}));
    EXPECT_EQ(writesTo("CLBU"), QStringList{"20"});
}

// The check reads the break byte, the types and the two bound bytes, and
// each value no flag stands for; a broken sensor shows in purple without its value read.
// Closing gives back the 25 settings it found, in order.
TEST_F(Brensa413Dialogs, TheCheckShowsTheInputsAndGivesTheSettingsBack)
{
    set("TCOD", 0x04);
    set("UNRD", 0x20);
    int from = mark();
    verify([&] {
        EXPECT_EQ(check->windowTitle(), QStringLiteral("Поверка модуля 413"));
        EXPECT_EQ(check->MainTimer->interval(), 500);
        EXPECT_EQ(in<QWidget>(check, "bbSetDefaultValues"), nullptr);
        EXPECT_EQ(in<QWidget>(check, "edCoolJunction"), nullptr);
        from = mark();
        check->MainTimerTimer();
        const QStringList tick = requests(from);
        EXPECT_EQ(tick.size(), 17);
        // The break byte, the types, the two bound bytes, then the values.
        QStringList flagsAndTypes{QStringLiteral("TCOD?")};
        for (int n = 1; n <= 8; ++n)
            flagsAndTypes << keyOf("INPTYPE", n) + u'?';
        flagsAndTypes << QStringLiteral("OVRD?") << QStringLiteral("UNRD?");
        EXPECT_EQ(tick.mid(0, 11), flagsAndTypes);
        EXPECT_FALSE(tick.contains(QStringLiteral("PRIOR1?")));
        EXPECT_FALSE(tick.contains(QStringLiteral("ANALOGINPUT3?")));
        EXPECT_FALSE(tick.contains(QStringLiteral("ANALOGINPUT6?")));
        const auto* broken = in<TEdit>(check, "edInputValue3");
        EXPECT_EQ(broken->text(), QStringLiteral("Обрыв датчика"));
        EXPECT_EQ(broken->palette().color(QPalette::Text), QColor(128, 0, 128));
        EXPECT_EQ(in<TEdit>(check, "edInputValue6")->text(), QStringLiteral("Нижняя граница"));
        // Input 8, switched off on the page, is polled here.
        EXPECT_EQ(in<TEdit>(check, "edInputValue8")->text(), QStringLiteral("0,000"));
        EXPECT_EQ(in<TEdit>(check, "edInputValue2")->text(), QStringLiteral("7,250"));
        EXPECT_EQ(in<QComboBox>(check, "cbInpType4")->currentText(), QStringLiteral("мА, 4...20"));
        test::snapshot(check, QStringLiteral("TBrensa413CheckForm"));
        from = mark();
    });
    QStringList back{put("MAPENABLE", 8)};
    for (int n = 1; n <= 8; ++n)
        back << put(keyOf("FILTER", n), kFilters[n - 1]);
    for (int n = 1; n <= 8; ++n)
        back << put(keyOf("PRIOR", n), kPriorities[n - 1]);
    const int types[] = {3, 6, 11, 13, 12, 0, 7, 13};
    for (int n = 1; n <= 8; ++n)
        back << put(keyOf("INPTYPE", n), types[n - 1]);
    EXPECT_EQ(writesSince(from), back);
}
