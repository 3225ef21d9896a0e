// The regulators' page over a simulated Tarkel-70-2АТ/2Р: the frame and
// protected mode, the interface tab, the live tab, and the two buttons
// that open the calibration and check dialogs.

#include "app/PageFixture.h"

#include "core/page/DialogRegistry.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/regulators/prTarkel7X.h"
#include "sim/SimModels.h"

#include <QComboBox>
#include <QDialog>

namespace {

constexpr const char* kCalibrate = "TTarkel70_2AT_2RCalibrateForm";
constexpr const char* kNakalCalibrate = "TTarkel70_2AT_2RNAKALCalibrateForm";
constexpr const char* kCheck = "TTarkel70_2AT_2RCheckForm";
// The refusal texts are compared whole, so the \r\n between the two sentences counts as part of
// the expected message.
const QString kModeUnknown = QStringLiteral("Не удалось определить режим работы прибора.\r\nНастройка невозможна!");
const QString kInCheckMode = QStringLiteral("Прибор находится в режиме Поверка.\r\nНастройка невозможна!");

} // namespace

// Fixture for the page over one simulated instrument. A test opens the page, changes registers in
// the simulator, lets a tick pass and then looks at the controls or at the logged traffic; the
// dialog tests also call standInDialogs before they press a button.
class RegulatorsTarkel70Page : public PageTest {
protected:
    // The dialogs the buttons opened, by class and caption.
    QStringList opened;

    // Opens outside protected mode by default. The calibration test passes true, because the
    // calibration button is disabled otherwise.
    void openRegulator(bool protectedMode = false)
    {
        open(TprTarkel7X::kTarkel70_2AT_2R, TprTarkel7X::Registers(), protectedMode);
    }
    // Erases the register from the simulated instrument, so that it can no longer be read. That
    // differs from setting it to zero, which would be a good read of the value 0.
    void drop(const char* key) { device->holding.erase(row(key).modbusRegister); }
    QColor colourOf(const char* name) const { return control<TEdit>(name)->palette().color(QPalette::Text); }
    // The state has three values: cbGrayed stands for "not known" and must not be mistaken for
    // cbUnchecked.
    TLightCheck::TCheckBoxState lamp(const char* name) const { return control<TLightCheck>(name)->State(); }

    // Stand-ins for the dialogs, which say which of them opened and with
    // which caption.
    void standInDialogs()
    {
        // The factory captures formClass by value, because it runs long after this loop has ended,
        // when a button asks for the dialog.
        for (const char* formClass : {kCalibrate, kNakalCalibrate, kCheck})
            dialogs::Register(QString::fromLatin1(formClass), [formClass](const dialogs::Context&) {
                auto* d = new QDialog;
                d->setObjectName(QString::fromLatin1(formClass));
                // This caption marks a dialog whose title the page left alone; a title set by the
                // page replaces it before the script looks.
                d->setWindowTitle(QStringLiteral("свой"));
                return d;
            });
        // Takes the user's place when a dialog is shown modally: it notes "class|caption" and
        // returns 0 at once, so the test is not left waiting. The caption is read at showing time,
        // hence after any change the page made to it.
        test::modal().script = [this](QDialog* d) {
            opened << d->objectName() + QLatin1Char('|') + d->windowTitle();
            return 0;
        };
    }
    void TearDown() override
    {
        for (const char* formClass : {kCalibrate, kNakalCalibrate, kCheck})
            dialogs::Register(QString::fromLatin1(formClass), {});
        PageTest::TearDown();
    }
    void press(const char* button)
    {
        // Both buttons sit on the live tab, so it is shown first. QPushButton::click does nothing
        // on a disabled button, which would leave opened empty without an error here.
        showTab(1);
        control<QPushButton>(button)->click();
    }
};

TEST_F(RegulatorsTarkel70Page, TheFrameShowsSixTabsAndTheAddress)
{
    openRegulator();
    EXPECT_EQ(form->objectName(), QStringLiteral("Tarkel70_2AT_2RForm"));
    // The count includes the service tab although it is hidden now, since QTabWidget counts
    // invisible tabs too. ASSERT stops the test here, because the loop below would otherwise
    // dereference a missing page.
    ASSERT_EQ(form->pcMain->count(), 6);
    const char* const names[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet7"};
    // The service tab expects 0, which toInt also gives for a property that was never set.
    const int helps[] = {324, 325, 326, 327, 328, 0};
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(form->pcMain->widget(t)->objectName(), QString::fromLatin1(names[t]));
        EXPECT_EQ(form->pcMain->widget(t)->property("HelpContext").toInt(), helps[t]);
    }
    EXPECT_EQ(form->pcMain->tabText(2), QStringLiteral("Параметры каналов 1-2"));
    EXPECT_EQ(form->pcMain->currentIndex(), 0);
    EXPECT_EQ(form->HelpContext(), 323);
    EXPECT_EQ(form->CaptionLabel(),
              QStringLiteral("Tarkel-70-2АТ/2Р - регулятор микропроцессорный измерительный /адрес: 1"));
    test::snapshot(main.get(), QStringLiteral("regulator-interface"));
}

// Protected mode shows the service tab and enables calibration within a
// tick, and takes both away again.
TEST_F(RegulatorsTarkel70Page, ProtectedModeTakesOneTick)
{
    openRegulator();
    showTab(1);
    auto* calibrate = control<QPushButton>("bbCalibrate");
    // Index 5 is the service tab. It is hidden rather than removed, so the indices of the other
    // tabs stay the same in both modes.
    EXPECT_FALSE(form->pcMain->isTabVisible(5));
    EXPECT_FALSE(calibrate->isEnabled());
    main->ProtectedMode = true;
    // The page takes up the changed flag on its tick, so the checks must come after it; the same
    // holds for the way back.
    tick();
    EXPECT_TRUE(form->pcMain->isTabVisible(5));
    EXPECT_TRUE(calibrate->isEnabled());
    main->ProtectedMode = false;
    tick();
    EXPECT_FALSE(form->pcMain->isTabVisible(5));
    EXPECT_FALSE(calibrate->isEnabled());
}

TEST_F(RegulatorsTarkel70Page, TheInterfaceTabReadsAndWritesTheLinkSettings)
{
    openRegulator();
    // requestsSince(0) is the number of requests logged so far. Used as a mark, it leaves the
    // traffic of opening the page out of the list below.
    int mark = requestsSince(0);
    tick();
    EXPECT_EQ(requests(mark),
              (QStringList{QStringLiteral("DATACOMMUNICATIONPROTOCOL?"), QStringLiteral("DEVICEADDRESS?"),
                           QStringLiteral("DEVICEBAUDRATE?"), QStringLiteral("MODBUSFORMAT?")}));
    EXPECT_EQ(control<QComboBox>("cbBaud")->currentText(), QStringLiteral("9600"));
    EXPECT_EQ(control<QComboBox>("cbParity")->currentText(), QStringLiteral("8-N-1"));
    // Codes 5 and 11 belong to no item of the list. The box must go blank then, as showing some
    // other rate would misstate the link; code 10 is a real one, as the write of 115200 below
    // shows.
    for (int rate : {5, 11}) {
        set("DEVICEBAUDRATE", rate);
        tick();
        EXPECT_EQ(control<QComboBox>("cbBaud")->currentIndex(), -1) << rate;
    }
    choose(control<QComboBox>("cbBaud"), QStringLiteral("115200"));
    EXPECT_EQ(writesTo("DEVICEBAUDRATE").last(), QStringLiteral("10"));
    choose(control<QComboBox>("cbParity"), QStringLiteral("8-O-1"));
    EXPECT_EQ(writesTo("MODBUSFORMAT").last(), QStringLiteral("3"));
    choose(control<QComboBox>("cbProtocol"), QStringLiteral("Kelvo"));
    EXPECT_EQ(writesTo("DATACOMMUNICATIONPROTOCOL").last(), QStringLiteral("1"));
}

TEST_F(RegulatorsTarkel70Page, TheAddressTakesOneTo247AndMovesThePage)
{
    openRegulator();
    tick();
    // The two values just outside the range. Each must give one beep, mark the entry as refused
    // and send nothing.
    for (const char* refused : {"0", "248"}) {
        const int beeps = test::beeper().beeps;
        enter("edAddress", QString::fromLatin1(refused));
        EXPECT_TRUE(control<TEdit>("edAddress")->Refused()) << refused;
        EXPECT_EQ(test::beeper().beeps, beeps + 1);
        EXPECT_TRUE(writesTo("DEVICEADDRESS").isEmpty()) << refused;
        // Leaves the refused entry, so that the next value starts from a clean edit.
        escape("edAddress");
    }
    enter("edAddress", QStringLiteral("247"));
    EXPECT_EQ(writesTo("DEVICEADDRESS"), QStringList{QStringLiteral("247")});
    // After a move the caption puts the address in brackets, unlike the "/адрес: 1" form it has
    // when the page is opened.
    EXPECT_EQ(form->CaptionLabel(),
              QStringLiteral("Tarkel-70-2АТ/2Р - регулятор микропроцессорный измерительный -  (адрес: 247)"));
    // Every later request goes to the new address, where the instrument now listens.
    const int mark = requestsSince(0);
    tick();
    // Four is the interface tab's full set of reads. ASSERT keeps the loop from passing with
    // nothing to look at.
    ASSERT_EQ(requestsSince(mark), 4);
    for (int i = mark; i < int(bus.traffic.size()); ++i)
        EXPECT_EQ(quint8(bus.traffic[i][0]), 247);
    EXPECT_EQ(textOf("edAddress"), QStringLiteral("247"));
    // This write still travels to 247; the instrument then takes address 1, which the check on
    // device->address confirms.
    enter("edAddress", QStringLiteral("1"));
    EXPECT_EQ(writesTo("DEVICEADDRESS").last(), QStringLiteral("1"));
    EXPECT_EQ(device->address, 1);
}

TEST_F(RegulatorsTarkel70Page, TheLiveTabShowsEachChannelAndOutput)
{
    openRegulator();
    // The mark is taken after the tab has changed, so the list below holds the requests of a
    // single tick.
    form->pcMain->setCurrentIndex(1);
    const int mark = requestsSince(0);
    tick();
    // The order carries meaning: the decimal points come first because they format the function
    // values read later, and INPUTDIAG comes before the input values because it decides whether a
    // channel shows a signal or a diagnosis.
    EXPECT_EQ(
        requests(mark),
        (QStringList{QStringLiteral("DECIMALPOINT1?"), QStringLiteral("DECIMALPOINT2?"), QStringLiteral("DEVICEDIAG?"),
                     QStringLiteral("INPUTDIAG?"), QStringLiteral("INPUTVALUE1?"), QStringLiteral("INPUTVALUE2?"),
                     QStringLiteral("INPUTVALUEPH1?"), QStringLiteral("INPUTVALUEPH2?"),
                     QStringLiteral("INPUTFUNCVALUE1?"), QStringLiteral("INPUTFUNCVALUE2?"), QStringLiteral("DOUTS?"),
                     QStringLiteral("OUTVALUE1?"), QStringLiteral("OUTVALUE2?"), QStringLiteral("CJCTEMPERATURE?")}));
    // Channel 1 keeps one decimal, channel 2 two; the input signal always three.
    EXPECT_EQ(textOf("edInputFuncValue1"), QStringLiteral("23,5"));
    EXPECT_EQ(textOf("edInputFuncValue2"), QStringLiteral("51,56"));
    EXPECT_EQ(textOf("edInputValuePh2"), QStringLiteral("12,25"));
    EXPECT_EQ(textOf("edInputValue1"), QStringLiteral("109,152"));
    EXPECT_EQ(colourOf("edInputValue1"), clNavy);
    EXPECT_EQ(textOf("edOutValue1"), QStringLiteral("12,000"));
    EXPECT_EQ(textOf("edCoolJunction"), QStringLiteral("22,3"));
    // DOUTS 272: L1 and F lit, L2 dark; compensation is on.
    EXPECT_EQ(lamp("lcL1"), TLightCheck::cbChecked);
    // 272 is 256 + 16, so two bits are set for the two lit lamps, and L2's bit is clear.
    EXPECT_EQ(lamp("lcL2"), TLightCheck::cbUnchecked);
    EXPECT_EQ(lamp("lcFCOM"), TLightCheck::cbChecked);
    EXPECT_EQ(lamp("lcCJCOff"), TLightCheck::cbUnchecked);
    set("DEVICEDIAG", 0);
    set("DECIMALPOINT1", 2);
    set("INPUTFUNCVALUE1", 12.345);
    tick();
    // This lamp shows the off state, so it lights when the compensation bit in DEVICEDIAG is
    // clear, as it is in the word 0.
    EXPECT_EQ(lamp("lcCJCOff"), TLightCheck::cbChecked);
    // The new point and the new value arrive in the same tick: 12.345 is already shown with two
    // decimals, rounded to 12,35, and not with the one decimal of the tick before.
    EXPECT_EQ(textOf("edInputFuncValue1"), QStringLiteral("12,35"));
    // A decimal point that cannot be read keeps the channel's last one.
    drop("DECIMALPOINT1");
    set("INPUTFUNCVALUE1", 12.5);
    tick();
    // With the last point, 2, the value 12.5 reads 12,50. A fall back to the channel's first
    // setting would show 12,5, so the text tells the two apart.
    EXPECT_EQ(textOf("edInputFuncValue1"), QStringLiteral("12,50"));
    test::snapshot(main.get(), QStringLiteral("regulator-inout"));
}

TEST_F(RegulatorsTarkel70Page, TheDiagnosisWordReplacesAChannelsSignal)
{
    openRegulator();
    showTab(1);
    // One diagnosis word with the text expected in each channel's signal field and the number of
    // requests the tick should make.
    struct Case {
        quint32 word;
        const char* first;
        const char* second;
        int reads;
    };
    // Channel 1 uses bits 0 to 3 for break, upper limit, lower limit and short; channel 2 has the
    // same four bits shifted up by four. So 9 is bits 0 and 3, 96 is bits 5 and 6, and 0x88 is the
    // short bit of both channels. Bit 31 in the last word must not disturb the result.
    const Case cases[] = {
        // Break and short on channel 1: the break wins, channel 2 reads on.
        {9, "Обрыв датчика", "12,250", 13},
        // Upper and lower limit on channel 2: the upper limit wins.
        {96, "109,152", "Верхняя граница", 13},
        {0x88, "Замыкание датчика", "Замыкание датчика", 12},
        {0x80000004, "Нижняя граница", "12,250", 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        set("INPUTDIAG", c.word);
        const int mark = requestsSince(0);
        tick();
        // A healthy tick makes 14 requests. A channel under diagnosis costs one read less, giving
        // 13 for one such channel and 12 for both.
        EXPECT_EQ(requestsSince(mark), c.reads);
        EXPECT_EQ(textOf("edInputValue1"), QString::fromUtf8(c.first));
        EXPECT_EQ(textOf("edInputValue2"), QString::fromUtf8(c.second));
        // A comma tells a measured value from a diagnosis, as none of the diagnosis texts has one:
        // "109,152" expects navy, "Обрыв датчика" purple.
        EXPECT_EQ(colourOf("edInputValue1"), QByteArray(c.first).contains(',') ? clNavy : clPurple);
    }
}

TEST_F(RegulatorsTarkel70Page, ASilentInstrumentGreysTheLiveTabInOneTick)
{
    openRegulator();
    showTab(1);
    // Silence affects the whole instrument, unlike drop, which takes away one register.
    device->faults.silent = true;
    tick();
    for (const char* edit :
         {"edInputFuncValue1", "edInputValuePh2", "edInputValue1", "edInputValue2", "edOutValue2", "edCoolJunction"})
        EXPECT_EQ(textOf(edit), QStringLiteral("Н/Д")) << edit;
    // Purple is kept for a diagnosis. A missing answer is not one, so the field returns to navy.
    EXPECT_EQ(colourOf("edInputValue1"), clNavy);
    for (const char* light : {"lcL1", "lcL2", "lcFCOM", "lcCJCOff"})
        EXPECT_EQ(lamp(light), TLightCheck::cbGrayed) << light;
    device->faults.silent = false;
    // One good tick is enough to bring the values back; the page need not be opened again.
    tick();
    EXPECT_EQ(textOf("edInputValue1"), QStringLiteral("109,152"));
}

TEST_F(RegulatorsTarkel70Page, CalibrationIsRefusedUnlessTheModeIsKnownAndNotCheck)
{
    openRegulator(true);
    standInDialogs();
    // One state of the instrument and its outcome. An empty box or dialog means that none may
    // appear, and in each row exactly one of the two is empty.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString box;
        QString dialog;
    };
    // clang-format off
    const Case cases[] = {
        {"ordinary", [] {}, QString(), QString::fromLatin1(kCalibrate) + QStringLiteral("|свой")},
        {"heater", [this] { set("DEVICECODE", 0x26); }, QString(), QString::fromLatin1(kNakalCalibrate) + QStringLiteral("|свой")},
        {"check mode", [this] { set("DEVICEDIAG", 0x18); }, kInCheckMode, QString()},
        {"mode unknown", [this] { drop("DEVICEDIAG"); }, kModeUnknown, QString()},
        // An instrument that does not say its variant is not calibrated:
        // the ordinary dialog would set a heater instrument's range.
        {"variant unknown", [this] { drop("DEVICECODE"); }, kModeUnknown, QString()},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores every register the previous case changed or dropped. Otherwise the DEVICEDIAG
        // dropped for "mode unknown" would still be missing in "variant unknown", and that case
        // would get its message for the wrong reason.
        sim::populateModel(*device, TprTarkel7X::kTarkel70_2AT_2R);
        c.prepare();
        // Both logs are emptied, so the checks count what this press alone caused.
        opened.clear();
        test::messages().shown.clear();
        press("bbCalibrate");
        EXPECT_EQ(opened, c.dialog.isEmpty() ? QStringList() : QStringList{c.dialog});
        // ASSERT guards the access to shown[0] below.
        ASSERT_EQ(test::messages().shown.size(), c.box.isEmpty() ? 0 : 1);
        if (!c.box.isEmpty()) {
            EXPECT_EQ(test::messages().shown[0].text, c.box);
            EXPECT_EQ(test::messages().shown[0].caption, QStringLiteral("Telvane"));
        }
    }
}

TEST_F(RegulatorsTarkel70Page, TheCheckDialogOfAHeaterInstrumentSaysSo)
{
    openRegulator();
    standInDialogs();
    // The three presses differ only in DEVICECODE: ordinary, heater and unreadable. The page is
    // not in protected mode, which the check button does not need.
    press("bbCheck");
    set("DEVICECODE", 0x26);
    press("bbCheck");
    // A check needs no mode: it opens even while the variant cannot be read.
    drop("DEVICECODE");
    // The third entry expects the untouched caption, so the heater variant seen at the second
    // press must not be remembered.
    press("bbCheck");
    EXPECT_EQ(opened, (QStringList{QString::fromLatin1(kCheck) + QStringLiteral("|свой"),
                                   QString::fromLatin1(kCheck) + QStringLiteral("|Поверка Tarkel-70-2АТ/2Р (НАКАЛ)"),
                                   QString::fromLatin1(kCheck) + QStringLiteral("|свой")}));
}

// The tree names a heater instrument by what it says it is.
TEST_F(RegulatorsTarkel70Page, TheTreeCaptionsAHeaterInstrument)
{
    // The set-up is done by hand instead of through openRegulator, because the heater code must be
    // in the instrument before AddDevice puts it in the tree.
    device = &bus.add(1, sim::Protocol::Modbus);
    sim::registerModels();
    sim::populateModel(*device, TprTarkel7X::kTarkel70_2AT_2R);
    table = TprTarkel7X::Registers();
    set("DEVICECODE", 0x26);
    start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
    select(port(0));
    // The address must match the one given to bus.add above, or the code would be asked of an
    // instrument that is not there.
    main->AddDevice(port(0), TprTarkel7X::kTarkel70_2AT_2R, 1);
    EXPECT_EQ(port(0)->child(0)->text(0),
              QStringLiteral("Tarkel-70-2АТ/2Р (НАКАЛ) - регулятор микропроцессорный измерительный"));
}
