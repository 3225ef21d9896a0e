// The Brensa-410's calibration wizard and check dialog against the
// simulated module, opened as the page opens them: what each page of the
// wizard writes and waits for, the module's refusal, the operator's
// cancel and close requests, the typed references refused; the check's
// tick, its grouped input types, its defaults and what it gives back.

#include "devices/iomodules/AnalogDialogsTest.h"

#include "core/dialogs/CheckDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/widgets/PageControls.h"
#include "devices/iomodules/IoModulesDialogs.h"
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

QString put(const char* key, qint64 value) { return QStringLiteral("%1=%2").arg(QString::fromLatin1(key)).arg(value); }
QString asked(const char* key) { return QString::fromLatin1(key) + QLatin1Char('?'); }

const QString kLinkLost = QStringLiteral("Ошибка: потеря связи с модулем по сети RS485.");
const QString kCancelled = QStringLiteral("Ошибка: отменено пользователем.");
const QString kCale = QStringLiteral("Ошибка: недопустимое значение калибровочного коэффициента.");
// What the first page's step set up, named where it failed after it.
const QString kSetUpLeft = QStringLiteral("\nВ приборе могут остаться значения настройки:\n"
                                          "Параметры входов: Код фильтра 1 (FILTER1) = 0 (Отключен)\n"
                                          "Параметры входов: Тип датчика 1 (INPTYPE1) = мВ, 0...50");

} // namespace

class Brensa410Dialogs : public AnalogDialogsTest {
protected:
    void SetUp() override
    {
        AnalogDialogsTest::SetUp();
        openModule(TprBrensa410::kTypeCode, TprBrensa410::Registers());
    }
    // The older firmware's wizard and the check, opened by their form class.
    void calibrate(const std::function<void()>& work)
    {
        workInDialog(QString::fromLatin1(iomodules::kBrensa410Old.calibration), wizard, work);
    }
    void verify(const std::function<void()>& work)
    {
        workInDialog(QString::fromLatin1(iomodules::kBrensa410.check), check, work);
    }
    void typeValue(const char* name, const QString& text)
    {
        auto* e = in<TEdit>(wizard, name);
        e->setFocus();
        e->selectAll();
        input::type(e, text);
    }
    // Kind, range and input on the first page, then forward.
    void prepare(int kind, int range, int input)
    {
        choose(wizard, "cbType", kind);
        choose(wizard, "cbInpType", range);
        choose(wizard, "cbChannel", input - 1);
        forward();
    }
};

// A group calibration of 150 mV against input 2: the input prepared and
// the group armed, the zero with its jumper prompt, a second's wait and
// the verdict, the reference proposed and taken, the success page; closing
// disarms the module and gives the input's settings back.
TEST_F(Brensa410Dialogs, AGroupCalibrationWalksTheWizardAndClosingGivesTheInputBack)
{
    int from = mark();
    calibrate([&] {
        EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Метрологическая настройка модуля 410"));
        EXPECT_EQ(page(), QStringLiteral("tsPrepare"));
        EXPECT_EQ(in<QPushButton>(wizard, "btForward")->text(), QStringLiteral("Далее >"));
        test::snapshot(wizard, QStringLiteral("TBrensa410OldCalibrateForm-tsPrepare"));
        prepare(0, 1, 2);
        EXPECT_EQ(writesSince(from),
                  (QStringList{put("FILTER2", 0), put("PRIOR2", 3), put("INPTYPE2", 1), put("EGRCALIBRATION", 2)}));
        EXPECT_EQ(page(), QStringLiteral("tsNull"));
        EXPECT_EQ(label("lbNull1"), QStringLiteral("Установите джампер канала 2 в положение \"Напряжение\"."));
        EXPECT_EQ(label("lbNull2"), QStringLiteral("Подайте на вход канала 2 нулевое значение сигнала"));
        EXPECT_FALSE(wizard->CloseAllowed());
        test::snapshot(wizard, QStringLiteral("TBrensa410OldCalibrateForm-tsNull"));
        from = mark();
        forward();
        EXPECT_EQ(requests(from), (QStringList{put("CALIBRATION", 2), asked("SMSTS")}));
        EXPECT_EQ(page(), QStringLiteral("tsValue"));
        EXPECT_EQ(label("lbInputValue1"), QStringLiteral("Подайте на вход канала 2 сигнал 150 мВ с калибратора."));
        EXPECT_EQ(edit("edValue"), QStringLiteral("150,000"));
        EXPECT_EQ(label("lbInputValue4"), QStringLiteral("мВ"));
        EXPECT_EQ(QApplication::focusWidget(), in<TEdit>(wizard, "edValue"));
        test::snapshot(wizard, QStringLiteral("TBrensa410OldCalibrateForm-tsValue"));
        typeValue("edValue", QStringLiteral("150,02"));
        from = mark();
        forward();
        EXPECT_EQ(requests(from), (QStringList{put("EGRCALIBRATION", 2), QStringLiteral("CLBU=150.02"),
                                               put("CALIBRATION", 3), asked("SMSTS")}));
        EXPECT_EQ(page(), QStringLiteral("tsYes"));
        EXPECT_EQ(in<QPushButton>(wizard, "btForward")->text(), QStringLiteral("Готово"));
        EXPECT_FALSE(in<QPushButton>(wizard, "btCancel")->isEnabled());
        test::snapshot(wizard, QStringLiteral("TBrensa410OldCalibrateForm-tsYes"));
        from = mark();
        forward();
        EXPECT_FALSE(wizard->isVisible());
    });
    EXPECT_EQ(writesSince(from), (QStringList{put("EGRCALIBRATION", 0), put("ECHCALIBRATION", 0), put("CALIBRATION", 0),
                                              put("FILTER2", 0), put("PRIOR2", 2), put("INPTYPE2", 6)}));
    EXPECT_EQ(knobs().commands, (QList<sim::IoCalibration>{{2, 2, 0}, {3, 2, 0}}));
    EXPECT_EQ(waits, (QList<qint64>{1000, 1000}));
    EXPECT_TRUE(test::shownTexts().isEmpty()) << qPrintable(test::shownTexts().join('|'));
}

// An individual calibration of input 8 arms it alone, on the first page
// and again before the reference.
TEST_F(Brensa410Dialogs, AnIndividualCalibrationArmsItsInputBeforeEachCommand)
{
    calibrate([&] {
        prepare(1, 0, 8);
        forward();
        forward();
        EXPECT_EQ(page(), QStringLiteral("tsYes"));
        forward();
    });
    EXPECT_EQ(writesTo("ECHCALIBRATION"), (QStringList{"128", "128", "0"}));
    EXPECT_EQ(writesTo("EGRCALIBRATION"), QStringList{"0"});
    EXPECT_EQ(knobs().commands, (QList<sim::IoCalibration>{{2, 0, 128}, {3, 0, 128}}));
}

struct RangeCase {
    int range;
    const char* jumper;
    const char* name;
    const char* reference;
    const char* unit;
};

class Brensa410Ranges : public Brensa410Dialogs, public testing::WithParamInterface<RangeCase> {};

// Each range asks for its jumper, names itself and proposes its reference
// with its unit.
TEST_P(Brensa410Ranges, EachRangeAsksForItsJumperAndProposesItsReference)
{
    const RangeCase& c = GetParam();
    calibrate([&] {
        prepare(0, c.range, 3);
        EXPECT_EQ(writesTo("INPTYPE3"), QStringList{QString::number(c.range)});
        EXPECT_EQ(label("lbNull1"),
                  QStringLiteral("Установите джампер канала 3 в положение \"%1\".").arg(QString::fromUtf8(c.jumper)));
        forward();
        EXPECT_EQ(label("lbInputValue1"),
                  QStringLiteral("Подайте на вход канала 3 сигнал %1 с калибратора.").arg(QString::fromUtf8(c.name)));
        EXPECT_EQ(edit("edValue"), QString::fromUtf8(c.reference));
        EXPECT_EQ(label("lbInputValue4"), QString::fromUtf8(c.unit));
        wizard->close();
        EXPECT_EQ(page(), QStringLiteral("tsNo"));
    });
}

INSTANTIATE_TEST_SUITE_P(Ranges, Brensa410Ranges,
                         testing::Values(RangeCase{0, "Напряжение", "50 мВ", "50,000", "мВ"},
                                         RangeCase{1, "Напряжение", "150 мВ", "150,000", "мВ"},
                                         RangeCase{2, "Напряжение", "500 мВ", "500,000", "мВ"},
                                         RangeCase{3, "Напряжение", "1 В", "1,000", "В"},
                                         RangeCase{4, "Ток", "20 мА", "20,000", "мА"}));

// The cold junction is input 7's: its lists are taken from the operator,
// the thermocouple type and the guard written, and the temperature page
// follows at once; its command goes out under the guard.
TEST_F(Brensa410Dialogs, TheColdJunctionIsCalibratedOnInputSevenUnderTheGuard)
{
    int from = mark();
    calibrate([&] {
        choose(wizard, "cbType", 2);
        EXPECT_EQ(in<QComboBox>(wizard, "cbChannel")->currentIndex(), 6);
        for (const char* name : {"lbInpType", "cbInpType", "lbChannel", "cbChannel"})
            EXPECT_FALSE(in<QWidget>(wizard, name)->isEnabled()) << name;
        forward();
        EXPECT_EQ(writesSince(from), (QStringList{put("FILTER7", 0), put("PRIOR7", 3), put("INPTYPE7", 6),
                                                  put("EGRCALIBRATION", chosen::kBrensa410ColdJunctionGuard)}));
        EXPECT_EQ(page(), QStringLiteral("tsTemp"));
        EXPECT_EQ(QApplication::focusWidget(), in<TEdit>(wizard, "edTemp"));
        test::snapshot(wizard, QStringLiteral("TBrensa410OldCalibrateForm-tsTemp"));
        typeValue("edTemp", QStringLiteral("23,5"));
        from = mark();
        forward();
        EXPECT_EQ(requests(from), (QStringList{QStringLiteral("CLBU=23.5"), put("CALIBRATION", 4), asked("SMSTS")}));
        EXPECT_EQ(page(), QStringLiteral("tsYes"));
    });
    EXPECT_EQ(knobs().commands, (QList<sim::IoCalibration>{{4, chosen::kBrensa410ColdJunctionGuard, 0}}));
    EXPECT_EQ(waits, QList<qint64>{1000});
}

// The module refuses the zero (SMSTS 33 holds CALE): the failure page
// says so and closing still disarms it.
TEST_F(Brensa410Dialogs, TheModulesRefusalEndsOnTheFailurePage)
{
    set("SMSTS", 1);
    knobs().refusals = {true};
    calibrate([&] {
        prepare(0, 0, 1);
        forward();
        EXPECT_EQ(get("SMSTS"), 33);
        EXPECT_EQ(page(), QStringLiteral("tsNo"));
        EXPECT_EQ(label("lbErr"), kCale);
        EXPECT_EQ(in<QPushButton>(wizard, "btForward")->text(), QStringLiteral("Закрыть"));
        test::snapshot(wizard, QStringLiteral("TBrensa410OldCalibrateForm-tsNo"));
        forward();
    });
    EXPECT_EQ(writesTo("CALIBRATION"), (QStringList{"2", "0"}));
}

// A close request halfway is refused with the failure page; the second
// closes and disarms the module. Cancel on the first page closes at once,
// Esc halfway is a close request too.
TEST_F(Brensa410Dialogs, ACloseHalfwayShowsTheFailurePageAndTheSecondCloses)
{
    calibrate([&] {
        prepare(0, 1, 2);
        const int from = mark();
        wizard->close();
        EXPECT_TRUE(wizard->isVisible());
        EXPECT_EQ(page(), QStringLiteral("tsNo"));
        EXPECT_EQ(label("lbErr"), kCancelled);
        EXPECT_TRUE(requests(from).isEmpty());
        wizard->close();
        EXPECT_FALSE(wizard->isVisible());
    });
    EXPECT_EQ(writesTo("CALIBRATION"), QStringList{"0"});
    EXPECT_EQ(writesTo("ECHCALIBRATION"), QStringList{"0"});
    EXPECT_EQ(writesTo("EGRCALIBRATION"), (QStringList{"2", "0"}));

    const int from = mark();
    calibrate([&] { in<QPushButton>(wizard, "btCancel")->click(); });
    EXPECT_EQ(writesSince(from),
              (QStringList{put("EGRCALIBRATION", 0), put("ECHCALIBRATION", 0), put("CALIBRATION", 0)}));

    calibrate([&] {
        prepare(1, 0, 1);
        input::key(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(page(), QStringLiteral("tsNo"));
        EXPECT_EQ(label("lbErr"), kCancelled);
        forward();
    });
}

// A reference that is no number, lies beyond single precision or far
// from the range's nominal value, or a cold junction outside 0…60 °C,
// keeps the page with a warning under the dialog's caption; nothing is sent.
TEST_F(Brensa410Dialogs, AReferenceRefusedKeepsThePageAndSendsNothing)
{
    calibrate([&] {
        prepare(0, 1, 2);
        forward();
        for (const char* text : {"1e39", "abc", "200"}) {
            SCOPED_TRACE(text);
            test::messages().shown.clear();
            typeValue("edValue", QString::fromLatin1(text));
            const int from = mark();
            forward();
            EXPECT_TRUE(requests(from).isEmpty());
            EXPECT_EQ(page(), QStringLiteral("tsValue"));
            ASSERT_EQ(test::messages().shown.size(), 1);
            EXPECT_EQ(test::messages().shown[0].caption, wizard->windowTitle());
            EXPECT_EQ(test::messages().shown[0].text, QStringLiteral("Введите корректное значение сигнала!"));
            EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Warning);
            EXPECT_EQ(QApplication::focusWidget(), in<TEdit>(wizard, "edValue"));
        }
        wizard->close();
        wizard->close();
    });
    test::messages().shown.clear();
    calibrate([&] {
        choose(wizard, "cbType", 2);
        forward();
        typeValue("edTemp", QStringLiteral("61"));
        const int from = mark();
        forward();
        EXPECT_TRUE(requests(from).isEmpty());
        EXPECT_EQ(test::shownTexts(), QStringList{QStringLiteral("Введите корректное значение температуры!")});
        wizard->close();
        wizard->close();
    });
}

// With the module deaf the first page ends on the failure page; closing
// tries its three zeros. A module deaf from the start was never put into
// calibration, and nothing is said; one that went deaf on the wizard's
// first calibration write may have carried it out: the failure page names
// the settings the step changed, and closing's one box names the three
// with them.
TEST_F(Brensa410Dialogs, ADeafModuleEndsTheRunAndClosingSaysWhatStayed)
{
    QList<quint16> modes;
    for (const char* key : {"EGRCALIBRATION", "ECHCALIBRATION", "CALIBRATION"})
        modes << row(key).modbusRegister;
    for (const bool fromStart : {true, false}) {
        SCOPED_TRACE(fromStart ? "deaf from the start" : "deaf on the first calibration write");
        test::messages().shown.clear();
        calibrate([&] {
            device->faults.silent = fromStart;
            device->onRequest = [modes](sim::Instrument& in, const QByteArray& request) {
                if (quint8(request[1]) == 16 && modes.contains(quint16((quint8(request[2]) << 8) | quint8(request[3]))))
                    in.faults.silent = true;
            };
            prepare(0, 0, 1);
            EXPECT_EQ(page(), QStringLiteral("tsNo"));
            EXPECT_EQ(label("lbErr"), fromStart ? kLinkLost : kLinkLost + kSetUpLeft);
            forward();
        });
        device->onRequest = {};
        device->faults.silent = false;
        const QStringList shown = test::shownTexts();
        ASSERT_EQ(shown.size(), fromStart ? 0 : 1);
        for (const char* key : {"EGRCALIBRATION", "ECHCALIBRATION", "CALIBRATION"})
            EXPECT_TRUE(fromStart || shown[0].contains(QString::fromLatin1(key))) << qPrintable(shown.join('|'));
    }
}

// The whole calibration by keyboard alone: the lists by arrows, Tab to
// the next, Enter for "Далее >" wherever the focus is, the reference typed.
TEST_F(Brensa410Dialogs, TheWizardIsWalkedByKeyboardAlone)
{
    calibrate([&] {
        auto* type = in<QComboBox>(wizard, "cbType");
        type->setFocus();
        input::key(type, Qt::Key_Down);
        input::key(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), in<QWidget>(wizard, "cbInpType"));
        input::key(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), in<QWidget>(wizard, "cbChannel"));
        input::key(QApplication::focusWidget(), Qt::Key_Down);
        input::key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(page(), QStringLiteral("tsNull"));
        input::key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(page(), QStringLiteral("tsValue"));
        input::key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(page(), QStringLiteral("tsYes"));
        input::key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(wizard->isVisible());
    });
    EXPECT_EQ(knobs().commands, (QList<sim::IoCalibration>{{2, 0, 2}, {3, 0, 2}}));
    EXPECT_EQ(writesTo("CLBU"), QStringList{"50"});
}

// The check forces scaling and filters off and every input polled first,
// reads the eight inputs and the cold junction twice a second in their
// forms, and gives back on closing what it found, in order.
TEST_F(Brensa410Dialogs, TheCheckShowsTheInputsAndGivesTheSettingsBack)
{
    set("FILTER3", 2);
    set("MAPENABLE", 255);
    set("OVRDN", 0x04);
    int from = mark();
    verify([&] {
        EXPECT_EQ(check->windowTitle(), QStringLiteral("Поверка модуля 410"));
        EXPECT_EQ(check->MainTimer->interval(), 500);
        QStringList opening{asked("MAPENABLE")};
        for (const char* stem : {"FILTER", "PRIOR", "INPTYPE"})
            for (int n = 1; n <= 8; ++n)
                opening << QStringLiteral("%1%2?").arg(QString::fromLatin1(stem)).arg(n);
        opening << put("MAPENABLE", 0);
        for (int n = 1; n <= 8; ++n)
            opening << QStringLiteral("FILTER%1=0").arg(n);
        for (int n = 1; n <= 8; ++n)
            opening << QStringLiteral("PRIOR%1=3").arg(n);
        EXPECT_EQ(requests(from).mid(0, int(opening.size())), opening);
        EXPECT_EQ(in<TEdit>(check, "edInpValue1")->text(), QStringLiteral("215,5"));
        EXPECT_EQ(in<TEdit>(check, "edInpValue5")->text(), QStringLiteral("12,500"));
        EXPECT_EQ(in<TEdit>(check, "edCoolJunction")->text(), QStringLiteral("23,50"));
        EXPECT_EQ(in<TEdit>(check, "edInpValue3")->text(), QStringLiteral("Верхняя аварийная граница"));
        EXPECT_EQ(readsOf("ANALOGINPUT3"), 0);
        EXPECT_EQ(in<QComboBox>(check, "cbInpType5")->currentIndex(), 5);
        EXPECT_EQ(in<QComboBox>(check, "cbInpType1")->count(), 14);
        test::snapshot(check, QStringLiteral("TBrensa410CheckForm"));
        choose(check, "cbInpType2", 0);
        EXPECT_EQ(get("INPTYPE2"), 0);
        check->MainTimerTimer();
        EXPECT_EQ(in<TEdit>(check, "edInpValue2")->text(), QStringLiteral("230,250"));
        from = mark();
    });
    QStringList back{put("MAPENABLE", 255), put("FILTER1", 1), put("FILTER2", 0), put("FILTER3", 2)};
    for (int n = 4; n <= 8; ++n)
        back << QStringLiteral("FILTER%1=%2").arg(n).arg(n == 5 ? 3 : 0);
    const int priorities[] = {3, 2, 1, 1, 3, 2, 1, 0};
    for (int n = 1; n <= 8; ++n)
        back << QStringLiteral("PRIOR%1=%2").arg(n).arg(priorities[n - 1]);
    for (int n = 1; n <= 8; ++n)
        back << QStringLiteral("INPTYPE%1=%2").arg(n).arg(n <= 4 ? 6 : 5);
    EXPECT_EQ(writesSince(from), back);
    EXPECT_TRUE(test::shownTexts().isEmpty()) << qPrintable(test::shownTexts().join('|'));
}

// Grouped, only the first list can be chosen and its choice sets all
// eight inputs; closing gives every input its own type back.
TEST_F(Brensa410Dialogs, GroupedTheFirstListSetsEveryInput)
{
    verify([&] {
        in<QCheckBox>(check, "chbGrooped")->click();
        EXPECT_TRUE(in<QWidget>(check, "cbInpType1")->isEnabled());
        for (int n = 2; n <= 8; ++n)
            EXPECT_FALSE(in<QWidget>(check, QStringLiteral("cbInpType%1").arg(n).toLatin1().constData())->isEnabled());
        const int from = mark();
        pick(check, "cbInpType1", 5);
        QStringList all;
        for (int n = 1; n <= 8; ++n)
            all << QStringLiteral("INPTYPE%1=5").arg(n);
        EXPECT_EQ(writesSince(from), all);
        in<QCheckBox>(check, "chbGrooped")->click();
        EXPECT_TRUE(in<QWidget>(check, "cbInpType8")->isEnabled());
    });
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(get(QStringLiteral("INPTYPE%1").arg(n).toLatin1().constData()), n <= 4 ? 6 : 5) << n;
}

// The defaults are what the module keeps: the button disables itself and
// closing writes nothing back.
TEST_F(Brensa410Dialogs, AfterTheDefaultsClosingWritesNothing)
{
    int from = 0;
    verify([&] {
        auto* defaults = in<QPushButton>(check, "bbSetDefaultValues");
        EXPECT_EQ(defaults->text(), QStringLiteral("Восстановить значения по умолчанию"));
        defaults->click();
        EXPECT_FALSE(defaults->isEnabled());
        EXPECT_TRUE(check->isVisible());
        from = mark();
    });
    EXPECT_TRUE(writesSince(from).isEmpty()) << qPrintable(writesSince(from).join('|'));
    EXPECT_EQ(get("MAPENABLE"), 0);
    for (int n = 1; n <= 8; ++n) {
        const QByteArray index = QByteArray::number(n);
        EXPECT_EQ(get(("FILTER" + index).constData()), 0);
        EXPECT_EQ(get(("PRIOR" + index).constData()), 3);
        EXPECT_EQ(get(("INPTYPE" + index).constData()), 6);
    }
}

// A filter the check could not read on opening is neither forced nor
// given back, and one notice names it as the page does.
TEST_F(Brensa410Dialogs, AFilterUnreadOnOpeningIsLeftAloneAndNamed)
{
    device->holding.erase(row("FILTER4").modbusRegister);
    verify([&] {});
    EXPECT_TRUE(writesTo("FILTER4").isEmpty()) << qPrintable(writesTo("FILTER4").join('|'));
    EXPECT_EQ(writesTo("FILTER3"), (QStringList{"0", "0"}));
    const QStringList shown = test::shownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("(FILTER4)"))) << qPrintable(shown[0]);
    EXPECT_FALSE(shown[0].contains(QStringLiteral("FILTER3"))) << qPrintable(shown[0]);
}
