// The Brensa-412's calibration wizard and check dialog against the
// simulated module, opened from the page: what each page of the wizard
// writes and waits for, the module's refusal, closing; the check's tick,
// whose decimals follow the type its list shows, and what it gives back.

#include "devices/iomodules/AnalogDialogsTest.h"

#include "core/dialogs/CheckDialog.h"
#include "core/widgets/PageControls.h"
#include "devices/iomodules/IoModulesDialogs.h"
#include "devices/iomodules/prIoModules.h"
#include "kits/wizard/WizardDialog.h"
#include "sim/SimIoModules.h"
#include "support/UserInput.h"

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

const QString kCale = QStringLiteral("Ошибка: недопустимое значение калибровочного коэффициента.");

} // namespace

class Brensa412Dialogs : public AnalogDialogsTest {
protected:
    void SetUp() override
    {
        AnalogDialogsTest::SetUp();
        openModule(TprBrensa412::kTypeCode, TprBrensa412::Registers());
        form->pcMain->setCurrentIndex(1);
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

// An individual calibration of input 3 in the 1000 ohm range: the input
// prepared and armed alone, the reference proposed, armed again and taken,
// a second's wait and the verdict; closing disarms the module and gives the
// input's settings back.
TEST_F(Brensa412Dialogs, AnIndividualCalibrationWalksTheWizardAndClosingGivesTheInputBack)
{
    set("FILTER3", 4);
    int from = mark();
    calibrate([&] {
        EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Метрологическая настройка модуля 412"));
        EXPECT_EQ(page(), QStringLiteral("tsPrepare"));
        EXPECT_EQ(in<QComboBox>(wizard, "cbInpType")->count(), 5);
        EXPECT_EQ(in<QComboBox>(wizard, "cbChannel")->count(), 3);
        test::snapshot(wizard, QStringLiteral("TBrensa412CalibrateForm-tsPrepare"));
        prepare(1, 3, 3);
        EXPECT_EQ(writesSince(from),
                  (QStringList{put("FILTER3", 0), put("PRIOR3", 2), put("INPTYPE3", 3), put("ECHCALIBRATION", 4)}));
        EXPECT_EQ(page(), QStringLiteral("tsValue"));
        EXPECT_EQ(label("lbInputValue1"), QStringLiteral("Подключите ко входу канала 3 сопротивление 1000 Ом."));
        EXPECT_EQ(in<TEdit>(wizard, "edValue")->text(), QStringLiteral("1000,000"));
        EXPECT_EQ(label("lbInputValue4"), QStringLiteral("Ом"));
        EXPECT_EQ(QApplication::focusWidget(), in<TEdit>(wizard, "edValue"));
        test::snapshot(wizard, QStringLiteral("TBrensa412CalibrateForm-tsValue"));
        auto* value = in<TEdit>(wizard, "edValue");
        value->selectAll();
        input::type(value, QStringLiteral("999,87"));
        from = mark();
        forward();
        EXPECT_EQ(requests(from), (QStringList{put("ECHCALIBRATION", 4), QStringLiteral("CLBU=999.87"),
                                               put("CALIBRATION", 3), asked("SMSTS")}));
        EXPECT_EQ(page(), QStringLiteral("tsYes"));
        test::snapshot(wizard, QStringLiteral("TBrensa412CalibrateForm-tsYes"));
        from = mark();
        forward();
    });
    EXPECT_EQ(writesSince(from), (QStringList{put("EGRCALIBRATION", 0), put("ECHCALIBRATION", 0), put("CALIBRATION", 0),
                                              put("FILTER3", 4), put("PRIOR3", 1), put("INPTYPE3", 5)}));
    EXPECT_EQ(knobs().commands, (QList<sim::IoCalibration>{{3, 0, 4}}));
    EXPECT_EQ(waits, QList<qint64>{1000});
    EXPECT_TRUE(test::shownTexts().isEmpty()) << qPrintable(test::shownTexts().join('|'));
}

// A group against input 1 arms the group on the first page and again
// before the reference; the module's refusal ends on the failure page.
TEST_F(Brensa412Dialogs, AGroupIsArmedTwiceAndTheModulesRefusalEndsOnTheFailurePage)
{
    knobs().refusals = {true};
    calibrate([&] {
        prepare(0, 0, 1);
        EXPECT_EQ(in<TEdit>(wizard, "edValue")->text(), QStringLiteral("100,000"));
        forward();
        EXPECT_EQ(qint64(get("SMSTS")) & 0x20, 0x20);
        EXPECT_EQ(page(), QStringLiteral("tsNo"));
        EXPECT_EQ(label("lbErr"), kCale);
        test::snapshot(wizard, QStringLiteral("TBrensa412CalibrateForm-tsNo"));
        forward();
    });
    EXPECT_EQ(writesTo("EGRCALIBRATION"), (QStringList{"1", "1", "0"}));
    EXPECT_EQ(writesTo("ECHCALIBRATION"), QStringList{"0"});
    EXPECT_EQ(writesTo("CALIBRATION"), (QStringList{"3", "0"}));
    EXPECT_EQ(knobs().commands, (QList<sim::IoCalibration>{{3, 1, 0}}));
}

// A reference far from the resistor's nominal value keeps the page with
// the model's prompt; nothing is sent.
TEST_F(Brensa412Dialogs, AReferenceRefusedKeepsThePage)
{
    calibrate([&] {
        prepare(1, 4, 2);
        auto* value = in<TEdit>(wizard, "edValue");
        value->selectAll();
        input::type(value, QStringLiteral("2500"));
        test::messages().shown.clear();
        const int from = mark();
        forward();
        EXPECT_TRUE(requests(from).isEmpty());
        EXPECT_EQ(page(), QStringLiteral("tsValue"));
        EXPECT_EQ(test::shownTexts(), QStringList{QStringLiteral("Введите корректное значение сопротивления!")});
        wizard->close();
        wizard->close();
    });
}

// The check forces the filters off and the highest priority, shows each
// input's flags in place of its value (the value then unread), and the
// value's decimals by the type its list shows, the operator's choice at
// once. Closing gives the nine settings back, the type changed included.
TEST_F(Brensa412Dialogs, TheCheckFollowsTheListsAndGivesTheSettingsBack)
{
    set("TCOD", 0x01);
    set("OVRD", 0x01);
    set("ANALOGINPUT3", 48.5);
    int from = mark();
    verify([&] {
        EXPECT_EQ(check->windowTitle(), QStringLiteral("Поверка модуля 412"));
        EXPECT_EQ(check->MainTimer->interval(), 100);
        QStringList opening;
        for (const char* stem : {"FILTER", "PRIOR", "INPTYPE"})
            for (int n = 1; n <= 3; ++n)
                opening << QStringLiteral("%1%2?").arg(QString::fromLatin1(stem)).arg(n);
        for (int n = 1; n <= 3; ++n)
            opening << QStringLiteral("FILTER%1=0").arg(n);
        for (int n = 1; n <= 3; ++n)
            opening << QStringLiteral("PRIOR%1=2").arg(n);
        opening << asked("TCOD") << asked("OVRD") << asked("UNRD") << asked("ANALOGINPUT2") << asked("ANALOGINPUT3");
        EXPECT_EQ(requests(from), opening);
        EXPECT_EQ(in<TEdit>(check, "edInputValue1")->text(), QStringLiteral("Обрыв датчика"));
        EXPECT_EQ(in<TEdit>(check, "edInputValue2")->text(), QStringLiteral("23,46"));
        EXPECT_EQ(in<TEdit>(check, "edInputValue3")->text(), QStringLiteral("48,50"));
        auto* type2 = in<QComboBox>(check, "cbInpType2");
        EXPECT_EQ(type2->currentText(), QStringLiteral("100П Pt 100 W=1,3850"));
        EXPECT_EQ(type2->itemText(5), QStringLiteral("Cu' 50 W=1,428"));
        EXPECT_EQ(type2->maxVisibleItems(), 13);
        test::snapshot(check, QStringLiteral("TBrensa412CheckForm"));
        // The module still holds the thermometer (it has not taken the
        // new type yet): the list counts, and the tick asks no type.
        pick(check, "cbInpType2", 2);
        EXPECT_EQ(writesTo("INPTYPE2"), QStringList{"2"});
        set("INPTYPE2", 8);
        const int tick = mark();
        check->MainTimerTimer();
        EXPECT_EQ(in<TEdit>(check, "edInputValue2")->text(), QStringLiteral("23,456"));
        EXPECT_FALSE(requests(tick).join(u' ').contains(QStringLiteral("INPTYPE")));
        EXPECT_EQ(type2->currentIndex(), 2);
        pick(check, "cbInpType2", 0);
        EXPECT_EQ(writesTo("INPTYPE2"), (QStringList{"2", "0"}));
        from = mark();
    });
    EXPECT_EQ(writesSince(from),
              (QStringList{put("FILTER1", 1), put("FILTER2", 3), put("FILTER3", 0), put("PRIOR1", 2), put("PRIOR2", 1),
                           put("PRIOR3", 1), put("INPTYPE1", 3), put("INPTYPE2", 8), put("INPTYPE3", 5)}));
    EXPECT_TRUE(test::shownTexts().isEmpty()) << qPrintable(test::shownTexts().join('|'));
}

// A type the check could not read on opening shows no item, its value
// three decimals; it is neither changed nor given back, and one notice
// names it as the page does.
TEST_F(Brensa412Dialogs, ATypeUnreadOnOpeningShowsNoItemAndIsNamed)
{
    device->holding.erase(row("INPTYPE2").modbusRegister);
    verify([&] {
        EXPECT_EQ(in<QComboBox>(check, "cbInpType2")->currentIndex(), -1);
        EXPECT_EQ(in<TEdit>(check, "edInputValue2")->text(), QStringLiteral("23,456"));
    });
    EXPECT_TRUE(writesTo("INPTYPE2").isEmpty());
    const QStringList shown = test::shownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("(INPTYPE2)"))) << qPrintable(shown[0]);
}

// The whole calibration by keyboard alone: the lists by arrows, Tab to the
// next, Enter for "Далее >" wherever the focus is, the reference as proposed.
TEST_F(Brensa412Dialogs, TheWizardIsWalkedByKeyboardAlone)
{
    calibrate([&] {
        auto* type = in<QComboBox>(wizard, "cbType");
        type->setFocus();
        input::key(type, Qt::Key_Down);
        input::key(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), in<QWidget>(wizard, "cbInpType"));
        input::key(QApplication::focusWidget(), Qt::Key_Down);
        input::key(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), in<QWidget>(wizard, "cbChannel"));
        input::key(QApplication::focusWidget(), Qt::Key_Down);
        input::key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(page(), QStringLiteral("tsValue"));
        input::key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(page(), QStringLiteral("tsYes"));
        input::key(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(wizard->isVisible());
    });
    EXPECT_EQ(knobs().commands, (QList<sim::IoCalibration>{{3, 0, 2}}));
    EXPECT_EQ(writesTo("CLBU"), QStringList{"250"});
    EXPECT_EQ(writesTo("INPTYPE2"), (QStringList{"1", "8"}));
}
