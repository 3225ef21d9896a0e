// The pages of the single-input meters: the decimal point read on every
// tick and the scaled values built on it, the special values, the code
// tables and switches, protected mode and its RS-485 switch-off, the help
// handler, and what Tarkel61 to Tarkel63C add (output current, indicators,
// tenths and integer entries, the comparator tab).

#include "app/PageFixture.h"

#include "core/nodes/prModel.h"
#include "core/page/AppHelp.h"
#include "core/registers/Globals.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/meters/prTarkel6X.h"

#include <QDialog>
#include <QPushButton>
#include <cmath>
#include <limits>

using namespace meters;

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

class MetersPage : public PageTest {
protected:
    // The scaled registers are signed 16-bit integers.
    static QStringList signedTexts(const QStringList& words)
    {
        QStringList texts;
        for (const QString& w : words)
            texts << QString::number(qint16(w.toInt()));
        return texts;
    }
    void open60() { open(TprTarkel60::kTypeCode, TprTarkel60::Registers()); }
    void open61() { open(TprTarkel61::kTypeCode, TprTarkel61::Registers()); }
    void open62() { open(TprTarkel62::kTypeCode, TprTarkel62::Registers()); }
    void open63C() { open(TprTarkel63C::kTypeCode, TprTarkel63C::Registers()); }
    TComboBox* combo(const char* name) const { return control<TComboBox>(name); }
    bool refused(const char* name) const { return control<TEdit>(name)->Refused(); }
    // The writes to the register that switches the interface off, which has no key.
    int killWrites() const
    {
        int writes = 0;
        for (const QByteArray& f : device->received)
            if (f.size() >= 4 && quint8(f[1]) == 16 && ((quint8(f[2]) << 8) | quint8(f[3])) == 46)
                ++writes;
        return writes;
    }
};

TEST_F(MetersPage, EveryTickReadsTheDecimalPointBeforeTheTabsReads)
{
    open60();
    for (int tab = 0; tab < form->pcMain->count(); ++tab) {
        const int mark = int(bus.traffic.size());
        showTab(tab);
        const QStringList asked = requests(mark);
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked.front(), QStringLiteral("DECIMALPOINT?")) << tab;
        EXPECT_EQ(asked.count(QStringLiteral("DECIMALPOINT?")), tab == 2 ? 2 : 1) << tab;
    }
}

TEST_F(MetersPage, ScaledEntriesAreShownAndWrittenInTheInstrumentsUnits)
{
    open60();
    struct Case {
        int point;
        const char* typed;
        const char* written; // nullptr: refused
    };
    // clang-format off
    const Case cases[] = {
        {2, "-12,56", "-125"}, // cut toward zero, not rounded
        {2, "999,95", "9999"}, {2, "1000", nullptr}, {1, "12,9", "12"}, {3, "12,349", "1234"},
        {3, "0,29", "29"}, // no binary rounding takes a unit off
        {2, "abc", nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        set("DECIMALPOINT", c.point);
        showTab(2);
        const QStringList before = writesTo("SCALEBEGIN");
        enter("edScaleLow", QString::fromLatin1(c.typed));
        const QStringList written = signedTexts(writesTo("SCALEBEGIN").mid(before.size()));
        if (c.written) {
            EXPECT_EQ(written, QStringList{QString::fromLatin1(c.written)}) << c.typed;
            EXPECT_FALSE(refused("edScaleLow")) << c.typed;
        } else {
            EXPECT_TRUE(written.isEmpty()) << c.typed;
            EXPECT_TRUE(refused("edScaleLow")) << c.typed;
            escape("edScaleLow");
        }
    }

    set("DECIMALPOINT", 2);
    set("SCALEBEGIN", -125);
    showTab(2);
    EXPECT_EQ(textOf("edScaleLow"), QStringLiteral("-12,5"));
    set("DECIMALPOINT", 4);
    set("LOGGERMAX", 1234);
    showTab(1);
    EXPECT_EQ(textOf("edLoggerMax"), QStringLiteral("1,234"));
    set("DECIMALPOINT", 1);
    showTab(1);
    EXPECT_EQ(textOf("edLoggerMax"), QStringLiteral("1234"));
}

// The typed number can only be put in the instrument's units with a known
// point: written with a point of 0 it would land a power of ten off.
TEST_F(MetersPage, AScaledEntryIsRefusedWhileTheDecimalPointIsUnusable)
{
    open60();
    for (const int point : {0, -3}) {
        set("DECIMALPOINT", point);
        showTab(2);
        EXPECT_EQ(textOf("edScaleHigh"), rsError) << point;
        enter("edScaleHigh", QStringLiteral("12"));
        EXPECT_TRUE(writesTo("SCALEEND").isEmpty()) << point;
        EXPECT_TRUE(refused("edScaleHigh")) << point;
        escape("edScaleHigh");
    }
    // The scaled displays of the other tabs say the same.
    showTab(1);
    EXPECT_EQ(textOf("edLoggerMin"), rsError);
}

TEST_F(MetersPage, SpecialValuesShowAsNoNumberOnlyInTheMeasuredValue)
{
    open60();
    for (const double special : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        set("INPUTVALUE", special);
        set("INPUTMV", 12.5);
        showTab(1);
        EXPECT_EQ(textOf("edInputValue"), rsNotANumber);
        EXPECT_EQ(textOf("edInputmV"), QStringLiteral("12,500"));
    }
}

TEST_F(MetersPage, CodeTablesShowNoSelectionForCodesWithoutAnItem)
{
    open60();
    struct Case {
        const char* key;
        const char* box;
        int value;
        int index;
    };
    // clang-format off
    const Case cases[] = {
        {"INPUTTYPE", "cbSensor", 6, -1},     {"INPUTTYPE", "cbSensor", 7, -1},
        {"INPUTTYPE", "cbSensor", 30, -1},    {"INPUTTYPE", "cbSensor", 8, 5},
        {"INPUTTYPE", "cbSensor", 29, 26},    {"DEVICEBAUDRATE", "cbBaud", 1, -1},
        {"DEVICEBAUDRATE", "cbBaud", 8, -1},  {"DEVICEBAUDRATE", "cbBaud", 7, 5},
        {"DEVICEPARITY", "cbParity", 1, 0},   {"DECIMALPOINT", "cbDecimalPoint", 3, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        set(c.key, c.value);
        showTab(0);
        showTab(2);
        EXPECT_EQ(combo(c.box)->currentIndex(), c.index) << c.key << " " << c.value;
    }
    // Each step of the keys is a choice of its own; the last one stays.
    choose(combo("cbSensor"), QStringLiteral("Сопротивление 0 ... 500 Ом"));
    EXPECT_EQ(writesTo("INPUTTYPE").last(), QStringLiteral("8"));
    showTab(0);
    choose(combo("cbBaud"), QStringLiteral("9600"));
    EXPECT_EQ(writesTo("DEVICEBAUDRATE").last(), QStringLiteral("3"));
}

TEST_F(MetersPage, SwitchesWriteTheirCodesWhateverTheLastRead)
{
    open63C();
    showTab(2);
    auto* square = control<TCheckBox>("chbSquare");
    set("SQRTENABLE", 2);
    tick();
    EXPECT_EQ(square->checkState(), Qt::Checked);
    // A gray box (its read failed) ticks on a click and writes the on code.
    square->SetGrayed();
    square->click();
    EXPECT_EQ(writesTo("SQRTENABLE"), QStringList{QStringLiteral("2")});

    showTab(3);
    auto* delayed = control<TCheckBox>("chbDelayedAlarm");
    set("DELAYEDALARM", 2);
    tick();
    EXPECT_EQ(delayed->checkState(), Qt::Unchecked);
    delayed->click();
    delayed->click();
    EXPECT_EQ(writesTo("DELAYEDALARM"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST_F(MetersPage, ProtectedModeShowsTheSwitchOffAndTheLoggerResetsWriteTheBounds)
{
    open(TprTarkel60::kTypeCode, TprTarkel60::Registers(), false);
    showTab(1);
    auto* pesec = control<QPushButton>("bbPesec");
    auto* calibrate = control<QPushButton>("bbCalibrate");
    EXPECT_FALSE(pesec->isVisible());
    EXPECT_FALSE(calibrate->isEnabled());
    EXPECT_TRUE(control<QPushButton>("bbCheck")->isEnabled());
    main->ProtectedMode = true;
    tick();
    EXPECT_TRUE(pesec->isVisible());
    EXPECT_TRUE(calibrate->isEnabled());

    // Switched off since the last tick: nothing is written.
    main->ProtectedMode = false;
    static_cast<QAbstractButton*>(pesec)->click();
    EXPECT_EQ(killWrites(), 0);
    EXPECT_TRUE(test::shownTexts().isEmpty());

    set("DECIMALPOINT", 3);
    tick();
    QTest::mouseClick(control<QPushButton>("bbLoggerMaxReset"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("bbLoggerMinReset"), Qt::LeftButton);
    EXPECT_EQ(signedTexts(writesTo("LOGGERMAX")), QStringList{QStringLiteral("-999")});
    EXPECT_EQ(writesTo("LOGGERMIN"), QStringList{QStringLiteral("9999")});
}

// The switch-off of RS-485, pressed in protected mode with no question
// asked: each smaller meter echoes it and then answers nothing more, which
// is told as the command taken, by the button's caption alone (the
// register has no key); over a line dead from the press no answer comes,
// which is what the command does and what the cut looks like alike: told
// as sent and unanswered, and the meter still answers once the line is
// back. Neither is a failure box, and neither warns of what nobody said.
TEST_F(MetersPage, TheSwitchOffSaysWhatCameBack)
{
    const QString taken = QStringLiteral("Прибор принял команду: Входы и выходы: Убить RS-485!!!\r\n"
                                         "По сети прибор больше не ответит.");
    const QString unanswered =
        QStringLiteral("Команда отправлена: Входы и выходы: Убить RS-485!!!\r\n"
                       "Ответа нет. Так бывает, когда прибор выполнил команду и отключился от сети, но так же "
                       "выглядит и обрыв связи до команды: выполнена ли она, неизвестно.");
    for (const int code :
         {TprTarkel60::kTypeCode, TprTarkel61::kTypeCode, TprTarkel62::kTypeCode, TprTarkel63C::kTypeCode}) {
        for (const bool dead : {true, false}) {
            SCOPED_TRACE(testing::Message() << code << (dead ? ", the line dead" : ", the line alive"));
            main.reset();
            bus.clear();
            open(code, TprTarkel60::Registers());
            showTab(1);
            test::messages().shown.clear();
            device->faults.cut = dead;
            static_cast<QAbstractButton*>(control<QPushButton>("bbPesec"))->click();
            device->faults.cut = false;
            ASSERT_EQ(test::messages().shown.size(), 1);
            EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Information);
            EXPECT_EQ(test::messages().shown[0].text, dead ? unanswered : taken);
            EXPECT_EQ(killWrites(), dead ? 0 : 1);
            // What the meter does afterwards is what the box said.
            QString held;
            EXPECT_EQ(static_cast<TprModel&>(form->Node()).ReadParam(QStringLiteral("KELVOID"), held), dead);
        }
    }
}

TEST_F(MetersPage, TheHelpHandlerGoesWithThePage)
{
    open60();
    EXPECT_EQ(InstalledAppHelpHooks(), 1);
    RequestAppHelp(HelpCommand::ContextPopup, 229);
    ASSERT_EQ(test::help().owners.size(), 1);
    EXPECT_EQ(test::help().owners[0], form);
    EXPECT_EQ(control<TEdit>("edScaleLow")->property("HelpContext").toInt(), 229);
    EXPECT_EQ(form->HelpContext(), 259);
    select(root());
    EXPECT_EQ(InstalledAppHelpHooks(), 0);
}

TEST_F(MetersPage, TheOutputCurrentIsNotReadWhileTheOutputIsOff)
{
    open63C();
    set("IOUTFUNC", 1);
    set("IOUT", 7.25);
    showTab(1);
    EXPECT_EQ(textOf("edOutputmA"), rsOutputOff);
    EXPECT_EQ(readsOf("IOUT"), 0);
    showTab(4);
    EXPECT_EQ(combo("cbIOutFunc")->currentText(), QStringLiteral("Отключен"));

    set("IOUTFUNC", 3);
    showTab(1);
    EXPECT_EQ(textOf("edOutputmA"), QStringLiteral("7,250"));
    EXPECT_EQ(readsOf("IOUT"), 1);
}

TEST_F(MetersPage, Tarkel61OffersOnlyTheTranslatingOutputFunctions)
{
    open61();
    set("IOUTFUNC", 1);
    showTab(1);
    EXPECT_EQ(textOf("edOutputmA"), rsOutputOff);
    showTab(3);
    EXPECT_EQ(combo("cbIOutFunc")->currentIndex(), -1);
    choose(combo("cbIOutFunc"), QStringLiteral("Трансляция рассогласования (уставка - входной сигнал)"));
    EXPECT_EQ(writesTo("IOUTFUNC"), (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    // The regulator sits on the output tab of this model.
    EXPECT_TRUE(form->pcMain->widget(3)->isAncestorOf(control<TEdit>("edPBand")));
}

TEST_F(MetersPage, IndicatorsLightForPositiveValuesAndGrayAfterAFailedRead)
{
    open62();
    auto* block = control<TLightCheck>("lcBlockState");
    set("DINPUTBLOCKSTATE", 0);
    showTab(1);
    EXPECT_EQ(block->State(), TLightCheck::cbUnchecked);
    set("DINPUTBLOCKSTATE", 3);
    tick();
    EXPECT_EQ(block->State(), TLightCheck::cbChecked);
    device->faults.silent = true;
    tick();
    EXPECT_EQ(block->State(), TLightCheck::cbGrayed);
}

TEST_F(MetersPage, TenthsAndIntegerEntriesKeepTheirRanges)
{
    open62();
    set("INPUTERRTIMER", 125);
    showTab(2);
    EXPECT_EQ(textOf("edInputErrTimer"), QStringLiteral("12,5"));
    enter("edInputErrTimer", QStringLiteral("60,05"));
    enter("edInputErrTimer", QStringLiteral("61"));
    EXPECT_TRUE(refused("edInputErrTimer"));
    escape("edInputErrTimer");
    EXPECT_EQ(writesTo("INPUTERRTIMER"), QStringList{QStringLiteral("600")});

    for (const char* wrong : {"0", "101"}) {
        enter("edStartBlockTime", QString::fromLatin1(wrong));
        EXPECT_TRUE(refused("edStartBlockTime")) << wrong;
        escape("edStartBlockTime");
    }
    enter("edStartBlockTime", QStringLiteral("007"));
    EXPECT_EQ(writesTo("STARTBLOCKTIME"), QStringList{QStringLiteral("7")});
}

TEST_F(MetersPage, TheComparatorTabHoldsTheBoundsAndTheRegulatorOnlyOnTarkel63C)
{
    open63C();
    QWidget* comparator = form->pcMain->widget(3);
    for (const char* name : {"edCompLow", "edCompHigh", "edPBand", "edPSetPoint"})
        EXPECT_TRUE(comparator->isAncestorOf(control<TEdit>(name))) << name;
    set("DECIMALPOINT", 2);
    showTab(3);
    enter("edPBand", QStringLiteral("0,15"));
    EXPECT_TRUE(refused("edPBand"));
    escape("edPBand");
    enter("edPBand", QStringLiteral("0,25"));
    EXPECT_EQ(writesTo("PBAND"), QStringList{QStringLiteral("2")});
}

TEST_F(MetersPage, Tarkel62HasNoBoundsNorRegulator)
{
    open62();
    EXPECT_EQ(form->pcMain->count(), 6);
    for (const char* name : {"edCompLow", "edCompHigh", "edPBand", "edPSetPoint", "edOutputmA"})
        EXPECT_EQ(control<TEdit>(name), nullptr) << name;
    EXPECT_EQ(combo("cbOperParam5")->count(), 11);
}

// A value that cannot be shown leaves a focused scaled entry as the user
// typed it; the measured values are shown whether focused or not; a failed
// read clears a focused list.
TEST_F(MetersPage, FocusedControlsFollowTheirOwnOrderOfFocusAndConversion)
{
    open60();
    set("DECIMALPOINT", 2);
    showTab(2);
    auto* low = control<TEdit>("edScaleLow");
    focus(low);
    low->setText(QStringLiteral("1,5"));
    set("DECIMALPOINT", 0);
    tick();
    EXPECT_EQ(low->text(), QStringLiteral("1,5"));

    showTab(1);
    focus(control<TEdit>("edInputmV"));
    set("INPUTMV", 7.5);
    tick();
    EXPECT_EQ(textOf("edInputmV"), QStringLiteral("7,500"));

    showTab(2);
    auto* filter = combo("cbFilter");
    ASSERT_NE(filter->currentIndex(), -1);
    focus(filter);
    device->faults.silent = true;
    tick();
    EXPECT_EQ(filter->currentIndex(), -1);
}

TEST_F(MetersPage, ANewAddressNamesItselfInParentheses)
{
    open60();
    EXPECT_TRUE(form->CaptionLabel().endsWith(QStringLiteral(" /адрес: 1"))) << form->CaptionLabel().toStdString();
    enter("edAddress", QStringLiteral("5"));
    EXPECT_EQ(writesTo("DEVICEADDRESS"), QStringList{QStringLiteral("5")});
    EXPECT_TRUE(form->CaptionLabel().endsWith(QStringLiteral(" (адрес: 5)"))) << form->CaptionLabel().toStdString();
}

// The calibrate and check buttons open the model's dialogs by their form
// class names, with the polling stopped.
TEST_F(MetersPage, TheDialogButtonsOpenTheModelsDialogsByName)
{
    open62();
    showTab(1);
    const QString checkForm = QStringLiteral("TTarkel62CheckForm");
    const TDevicePage::DialogFactory real = TDevicePage::Dialog(checkForm);
    ASSERT_TRUE(real);
    TprModel* handed = nullptr;
    TDevicePage::SetDialog(checkForm, [&handed](TprModel& node) {
        handed = &node;
        auto* dialog = new QDialog;
        dialog->setObjectName(QStringLiteral("Tarkel62CheckForm"));
        return dialog;
    });
    QStringList pollingDuring;
    test::modal().script = [&](QDialog* dialog) {
        if (form->MainTimer->isActive())
            pollingDuring << dialog->objectName();
        return 0;
    };
    QTest::mouseClick(control<QPushButton>("bbCheck"), Qt::LeftButton);
    TDevicePage::SetDialog(checkForm, real);
    EXPECT_EQ(handed, &form->Model());

    // The calibration dialog is the family's own.
    QTest::mouseClick(control<QPushButton>("bbCalibrate"), Qt::LeftButton);
    EXPECT_EQ(test::modal().shown,
              (QStringList{QStringLiteral("Tarkel62CheckForm"), QStringLiteral("TTarkel62CalibrateForm")}));
    EXPECT_TRUE(pollingDuring.isEmpty()) << pollingDuring.join(u' ').toStdString();
}

// A dialog is handed the page's window and the texts the page's reads left,
// as they stood when it opened: what the dialog's own exchanges leave in the
// registers later is not the page's.
TEST_F(MetersPage, ADialogGetsThePagesWindowAndTheTextsItsReadsLeft)
{
    open62();
    set("DECIMALPOINT", 2);
    showTab(1);
    const QString checkForm = QStringLiteral("TTarkel62CheckForm");
    const TDevicePage::DialogFactory real = TDevicePage::Dialog(checkForm);
    const QString key = QStringLiteral("DECIMALPOINT");
    const QString read = form->Cached(key);
    ASSERT_EQ(read, QStringLiteral("2"));
    QWidget* window = nullptr;
    QString handed;
    TDevicePage::SetDialog(checkForm, [&](const dialogs::Context& page) {
        window = page.window;
        page.node.Reg(key)->Value = QStringLiteral("99");
        handed = page.Cached(key.toLower());
        return new QDialog;
    });
    test::modal().script = [](QDialog*) { return 0; };
    QTest::mouseClick(control<QPushButton>("bbCheck"), Qt::LeftButton);
    TDevicePage::SetDialog(checkForm, real);
    EXPECT_EQ(window, form->window());
    EXPECT_EQ(handed, read);
}
