// The Ossimo pages' own rules (the caption, the fault-case currents, the
// insulation threshold, the status tab, the cold junction) and an Ossimo
// calibration from the page's button to the instrument's record.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/prRangedConverter.h"
#include "sim/SimConverters.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace converters;

// GoogleTest finds PrintTo through the namespace of the argument's type, so it must stand in the
// global namespace with Qt's classes and not in the unnamed one below. A failed list comparison
// then prints its entries with bars between them.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// Builds a write entry in the form requests() returns, so put("CLBU", 4800) matches "CLBU=4800".
// asked() does the same for a read, as in "IOUT?".
QString put(const char* key, qint64 value) { return QStringLiteral("%1=%2").arg(QLatin1String(key)).arg(value); }
QString asked(const char* key) { return QLatin1String(key) + QLatin1Char('?'); }

// Compared as a whole string, so the two \r\n breaks are part of what the page must show.
const QString kFourWireWarning = QStringLiteral("Метрологическая настройка возможна только при\r\n"
                                                "четырехпроводной схеме подключения датчика.\r\n"
                                                "Включите четырехпроводную схему и повторите попытку!");

} // namespace

class ConvertersOssimoPage : public PageTest {
protected:
    void openOssimo1() { open(TprOssimo1::kTypeCode, TprOssimo1::Registers()); }
    void openOssimo2() { open(TprOssimo2::kTypeCode, TprOssimo2::Registers()); }
    TComboBox* combo(const char* name) const { return control<TComboBox>(name); }
    // Copies the texts as they stand now; call it again after a tick, since the page renames the
    // entries in place.
    QStringList items(const char* name) const
    {
        QStringList texts;
        for (int i = 0; i < combo(name)->count(); ++i)
            texts << combo(name)->itemText(i);
        return texts;
    }
    QStringList messagesShown() const
    {
        QStringList texts;
        for (const auto& m : test::messages().shown)
            texts << m.text;
        return texts;
    }
};

// The two spaces after the dash are the place of the empty description. The address in the caption
// must change with the entry itself, as no tick runs between.
TEST_F(ConvertersOssimoPage, TheCaptionNamesTheAddressInParenthesesAndTheLineRunsAt9600)
{
    openOssimo1();
    // The node has no description; the separator stands all the same.
    EXPECT_EQ(form->CaptionLabel(), DeviceName(1) + QStringLiteral(" -  (адрес: 1)"));
    EXPECT_EQ(combo("cbBaud")->currentText(), QStringLiteral("9600"));
    enter("edAddress", QStringLiteral("5"));
    EXPECT_EQ(form->CaptionLabel(), DeviceName(1) + QStringLiteral(" -  (адрес: 5)"));
    test::snapshot(main.get(), QStringLiteral("ossimo1-interface"));
}

TEST_F(ConvertersOssimoPage, ABrokenSensorHidesBothInputsAndTheirReads)
{
    // 0x3 sets the two lowest bits, which stand for the broken sensor here, and 3 << 14 puts
    // wiring code 3 in the top two, giving 0xC003.
    openOssimo1();
    set("DIAGNOSTICS", 0x3 | (3 << 14));
    // Taken before the tab opens, so a read of INPUTT made while the page was opening does not
    // count against the tab.
    const int inputT = readsOf("INPUTT");
    showTab(1);
    EXPECT_EQ(textOf("edInputT"), rsSensorBreak);
    EXPECT_EQ(textOf("edInputOhm"), rsSensorBreak);
    EXPECT_EQ(readsOf("INPUTT"), inputT);
    EXPECT_EQ(readsOf("INPUTOHM"), 0);
    // The wiring comes from bits 14 and 15 of the same word, so it still shows while both inputs
    // are hidden: 0xC003 >> 14 is 3, four-wire.
    EXPECT_EQ(combo("cbSensorConnectionInd")->currentText(), QStringLiteral("Четырехпроводная"));
    test::snapshot(main.get(), QStringLiteral("ossimo1-io"));
}

TEST_F(ConvertersOssimoPage, CurrentsAndThresholdAcceptTheirRangesAsTyped)
{
    openOssimo1();
    showTab(2);
    // The rows sit on both sides of each limit: 3,6 passes and 3,5 fails, 22 passes and 22,1
    // fails. The threshold takes 20 to 10000 in whole numbers only, so 20,5 is refused although it
    // lies inside the range.
    const struct {
        const char* edit;
        const char* key;
        const char* text;
        bool written;
    } cases[] = {
        {"edIOutBurn", "IOUTBURN", "3,6", true},
        {"edIOutBurn", "IOUTBURN", "3,5", false},
        {"edIOutHigh", "IOUTHIGH", "22,1", false},
        {"edIOutHigh", "IOUTHIGH", "22", true},
        {"edIOutHost", "IOUTHOST", "12,5", true},
        {"edSmartSenseThreshold", "SMARTSENSETHRESHOLD", "19", false},
        {"edSmartSenseThreshold", "SMARTSENSETHRESHOLD", "10001", false},
        {"edSmartSenseThreshold", "SMARTSENSETHRESHOLD", "20", true},
        {"edSmartSenseThreshold", "SMARTSENSETHRESHOLD", "10000", true},
        {"edSmartSenseThreshold", "SMARTSENSETHRESHOLD", "20,5", false},
        {"edWireResistance", "WIRERESISTANCE2W", "100,001", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.text);
        // Several rows write the same register, so each is judged by the growth of the count and
        // not by the total.
        const int before = int(writesTo(c.key).size());
        test::beeper().beeps = 0;
        enter(c.edit, QString::fromUtf8(c.text));
        EXPECT_EQ(int(writesTo(c.key).size()) - before, c.written ? 1 : 0);
        EXPECT_EQ(test::beeper().beeps, c.written ? 0 : 1);
        EXPECT_EQ(control<TEdit>(c.edit)->Refused(), !c.written);
        // Ends the entry before the next row, which may use the same edit, so that a refused text
        // is not carried over.
        escape(c.edit);
    }
    // The texts must reach the register in the order of the accepted rows; 19, 10001 and 20,5
    // leave no trace between them.
    EXPECT_EQ(writesTo("SMARTSENSETHRESHOLD"), (QStringList{QStringLiteral("20"), QStringLiteral("10000")}));
    EXPECT_EQ(get("IOUTHIGH"), 22);
}

TEST_F(ConvertersOssimoPage, TheSensorTypeNamesTheSubrangesOnlyForTypesOfTheList)
{
    openOssimo1();
    set("SENSORTYPE", 0);
    showTab(2);
    // With sensor type 0 the sub-ranges are resistances. value() gives an empty text when the list
    // is too short, so the check fails without stopping the program.
    EXPECT_EQ(items("cbSubrange").value(6), QStringLiteral("7:  0 ... 20 Ом"));
    auto* sensor = combo("cbSensor");
    focus(sensor);
    // The key picks the entry whose caption starts with 6. Captions count from one and the
    // register from zero, so 5 is written.
    QTest::keyClicks(sensor, QStringLiteral("6"));
    EXPECT_EQ(writesTo("SENSORTYPE"), QStringList{QStringLiteral("5")});
    EXPECT_EQ(items("cbSubrange").value(0), QStringLiteral("1:  -200 ... +100 °С"));
    // A type the page does not list leaves the sub-range names alone.
    set("SENSORTYPE", 12);
    tick();
    // No entry stands for type 12, so the list shows no choice rather than the nearest one.
    EXPECT_EQ(sensor->currentIndex(), -1);
    EXPECT_EQ(items("cbSubrange").value(0), QStringLiteral("1:  -200 ... +100 °С"));
    test::snapshot(main.get(), QStringLiteral("ossimo1-parameters"));
}

TEST_F(ConvertersOssimoPage, AutomaticWiringClearsOnlyTheWiringBits)
{
    // 0xC1FF is wiring code 3 in bits 14 and 15 with the low nine bits set. Choosing code 0 must
    // leave 0x01FF, which is the 511 expected below.
    openOssimo1();
    set("DEVICEFUNCTION", 0xC1FF);
    showTab(2);
    auto* wiring = combo("cbSensorConnection");
    EXPECT_EQ(wiring->currentText(), QStringLiteral("Четырехпроводная"));
    focus(wiring);
    QTest::keyClick(wiring, Qt::Key_Home); // "Автоопределение"
    EXPECT_EQ(writesTo("DEVICEFUNCTION"), QStringList{QStringLiteral("511")});
}

// The status tab of each model: its mask of the self-diagnosis word and
// the restart flag, which the masks leave out of the error code.
TEST_F(ConvertersOssimoPage, TheSelfDiagnosisFollowsEachModelsMask)
{
    // The same word reads differently on the two models: 0x4010 gives 0010 on the first, where bit
    // 14 belongs to the wiring, and 4000 on the second, where it is the cold junction fault.
    // 0x0400 is left out on the first, so 0x2400 shows as 2000.
    const struct {
        bool ossimo1;
        int word;
        const char* text;
    } cases[] = {
        {true, 0x0200, "Нет ошибок"},        {true, 0x0201, "Код ошибки: 0001"},  {true, 0x4010, "Код ошибки: 0010"},
        {true, 0x2400, "Код ошибки: 2000"},  {false, 0x4010, "Код ошибки: 4000"}, {false, 0x0210, "Нет ошибок"},
        {false, 0x0900, "Код ошибки: 0900"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.ossimo1 ? "Ossimo-1 " : "Ossimo-2 ") << c.word);
        // Each row starts from an empty bus and a new main window, as the model can change between
        // rows. The word is set after opening, when the device exists, and before the tab that
        // reads it.
        bus.clear();
        main.reset();
        c.ossimo1 ? openOssimo1() : openOssimo2();
        set("DIAGNOSTICS", c.word);
        showTab(3);
        EXPECT_EQ(textOf("edSelfDiag"), QString::fromUtf8(c.text));
        // The restart flag has its own lamp: 0x0201 shows code 0001 and lights the lamp as well.
        EXPECT_EQ(control<TLightCheck>("lcRestartStatus")->Checked(), (c.word & 0x200) != 0);
    }
    // The last row opened the second model, and its page is still up here.
    EXPECT_EQ(textOf("edDevCode"), QStringLiteral("144 - Ossimo-2"));
}

TEST_F(ConvertersOssimoPage, IdentificationWaitsForTheUserButTheSelfDiagnosisDoesNot)
{
    openOssimo1();
    showTab(3);
    // While the edit has the focus a tick must not replace its text, or it would overwrite what
    // the user is typing.
    focus(control<TEdit>("edSerialNum"));
    setText("SERIALNUM", "99");
    set("DIAGNOSTICS", 0x0201);
    tick();
    EXPECT_EQ(textOf("edSerialNum"), QStringLiteral("1460000211"));
    EXPECT_EQ(textOf("edSelfDiag"), QStringLiteral("Код ошибки: 0001"));
    // Moving the focus away releases the edit, and the next tick brings in the 99 that was
    // waiting.
    focus(form->pcMain);
    tick();
    EXPECT_EQ(textOf("edSerialNum"), QStringLiteral("99"));
}

TEST_F(ConvertersOssimoPage, Ossimo2ColdJunction)
{
    openOssimo2();
    set("DIAGNOSTICS", 1 << 14);
    showTab(1);
    EXPECT_EQ(textOf("edCoolJunction"), QStringLiteral("Датчик неисправен"));
    EXPECT_EQ(control<TEdit>("edCoolJunction")->palette().color(QPalette::Text), clPurple);
    // With the fault bit set the temperature is not even asked for; once the bit clears, one tick
    // is enough to read it.
    EXPECT_EQ(readsOf("CJCTEMPERATURE"), 0);
    set("DIAGNOSTICS", 0);
    tick();
    EXPECT_EQ(textOf("edCoolJunction"), QStringLiteral("22,50"));

    // The switch sends the opposite command and waits for the instrument.
    showTab(2);
    auto* box = control<TCheckBox>("chbCJCOn");
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    QTest::mouseClick(box, Qt::LeftButton);
    // Command 21 switches the compensation on and 20 switches it off. The box turns only after a
    // tick has read the new state back.
    EXPECT_EQ(writesTo("CALIBRATIONCOMMAND"), QStringList{QStringLiteral("21")});
    EXPECT_EQ(writesTo("CALIBRATIONENABLE"), QStringList{QString::number(chosen::kServiceEnable)});
    tick();
    EXPECT_EQ(box->checkState(), Qt::Checked);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(writesTo("CALIBRATIONCOMMAND"), (QStringList{QStringLiteral("21"), QStringLiteral("20")}));
    tick();
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    // Without a good read of the status byte the switch does nothing.
    device->faults.silent = true;
    tick();
    device->faults.silent = false;
    // The instrument answers again before the click, so it is the missing good read that stops the
    // command and not a dead line. The next tick would clear the grey state, so none runs here.
    EXPECT_TRUE(box->Grayed());
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(writesTo("CALIBRATIONCOMMAND").size(), 2);
    test::snapshot(main.get(), QStringLiteral("ossimo2-parameters"));
}

TEST_F(ConvertersOssimoPage, Ossimo1CalibratesOnlyFourWire)
{
    openOssimo1();
    set("DIAGNOSTICS", 2 << 14);
    // Wiring code 2 in bits 14 and 15 is three-wire, which must bring up the warning and no
    // dialog.
    showTab(1);
    EXPECT_EQ(combo("cbSensorConnectionInd")->currentText(), QStringLiteral("Трехпроводная"));
    control<QPushButton>("bbCalibrate")->click();
    EXPECT_EQ(messagesShown(), QStringList{kFourWireWarning});
    EXPECT_EQ(test::messages().shown.value(0).icon, platform::MsgIcon::Warning);
    EXPECT_TRUE(test::modal().shown.isEmpty());
}

// An Ossimo calibration from the page: the set-up on opening, one point
// taken, its refresh reading the status byte and arming the point again,
// the close, and DTR raised for the page afterwards.
class ConvertersOssimoCalibration : public ConvertersOssimoPage {
protected:
    // Null until calibrate() hands it to workIn. in() and choose() use it without a test, so call
    // them only inside the work passed to calibrate().
    TCalibrationDialog* dialog = nullptr;

    void calibrate(const std::function<void()>& work) { workIn("bbCalibrate", dialog, work); }
    // Gives null when the dialog has no child of that name and type; callers use the result
    // directly.
    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    void choose(int index)
    {
        QRadioButton* item = in<QGroupBox>("rgCalibration")->findChildren<QRadioButton*>().at(index);
        // Clicks near the left edge, on the round mark, because a click in the middle of a wide
        // button can fall outside the area it reacts to.
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    }
};

TEST_F(ConvertersOssimoCalibration, Ossimo1TakesAResistancePointEndToEnd)
{
    openOssimo1();
    set("DEVICEFUNCTION", 0xC104);
    showTab(1);
    // Taken after the tab has been read, so the list starts with the calibration button's own
    // traffic.
    const int from = int(bus.traffic.size());
    // The four reads of one refresh. They follow the opening, and again the taking of a point.
    const QStringList refresh = {asked("DEVICESTATUS"), asked("INPUTT"), asked("INPUTOHM"), asked("IOUT")};
    // The three writes that arm the point: sub-range, reference, enable code. They appear when the
    // point is chosen and again after the refresh.
    const QStringList point = {put("SUBRANGE", 0), put("CLBU", 4800), put("CALIBRATIONENABLE", chosen::kInputEnable)};
    calibrate([&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Метрологическая настройка Ossimo-1"));
        // The settings are read first. DEVICEFUNCTION is then read once more just before it is
        // written, and 0xC104 becomes 0xC000: the four-wire bits stay and the low bits are
        // cleared.
        EXPECT_EQ(requests(from), QStringList({asked("DEVICEFUNCTION"), asked("SENSORTYPE"), asked("SUBRANGE"),
                                               asked("FILTER"), asked("DEVICEFUNCTION"), put("DEVICEFUNCTION", 0xC000),
                                               put("SENSORTYPE", 0), put("FILTER", 0)})
                                      + refresh);
        const int picked = int(bus.traffic.size());
        choose(2);
        QTest::mouseClick(in<QPushButton>("bbInputCal"), Qt::LeftButton);
        // The enable code goes out again directly before command 3, and the status and the command
        // register are read afterwards for the outcome.
        const QStringList taken = {put("CALIBRATIONENABLE", chosen::kInputEnable), put("CALIBRATIONCOMMAND", 3),
                                   asked("DIAGNOSTICS"), asked("CALIBRATIONCOMMAND")};
        EXPECT_EQ(requests(picked), point + taken + refresh + point);
        EXPECT_TRUE(in<TLightCheck>("lc4800")->Checked());
        // The refresh takes its status texts from the status byte.
        set("DEVICESTATUS", 1);
        QTest::mouseClick(in<QPushButton>("bbUpdate"), Qt::LeftButton);
        EXPECT_EQ(in<TEdit>("edInputOhm")->text(), rsSensorBreak);
    });
    EXPECT_TRUE(sim::acceptedCommands(*device).contains(3));
    // One point out of several was taken, so closing tells the user that the adjustment is
    // incomplete. It also puts the enable code back to 0.
    EXPECT_EQ(messagesShown(), QStringList{QStringLiteral("Проведены не все настройки!")});
    EXPECT_EQ(get("CALIBRATIONENABLE"), 0);
    EXPECT_TRUE(line.dtr());
}

// The refresh arms the chosen point again, but never with a reference
// outside its range: 48000 at the 4800 Ом point is refused, red, and the
// point can no longer be taken.
TEST_F(ConvertersOssimoCalibration, TheRefreshDoesNotArmAReferenceOutOfRange)
{
    openOssimo1();
    set("DEVICEFUNCTION", 0xC104);
    showTab(1);
    calibrate([&] {
        choose(2);
        auto* edit = in<QLineEdit>("edCLBU4800");
        edit->setFocus();
        // Selecting all first makes the typed digits replace the old reference instead of adding
        // to it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("48000"));
        // Choosing the point has already armed it with the valid reference; counting from here
        // leaves those writes out.
        const int from = int(bus.traffic.size());
        QTest::mouseClick(in<QPushButton>("bbUpdate"), Qt::LeftButton);
        EXPECT_EQ(requests(from),
                  (QStringList{asked("DEVICESTATUS"), asked("INPUTT"), asked("INPUTOHM"), asked("IOUT")}));
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_TRUE(edit->hasFocus());
        // click() does nothing on a disabled button, so the unlit lamp and the missing command 3
        // show that the point cannot be taken.
        in<QPushButton>("bbInputCal")->click();
        EXPECT_FALSE(in<TLightCheck>("lc4800")->Checked());
    });
    EXPECT_FALSE(writesTo("CLBU").contains(QStringLiteral("48000")));
    EXPECT_FALSE(sim::acceptedCommands(*device).contains(3));
}

TEST_F(ConvertersOssimoCalibration, Ossimo2OpensWithoutAWiringCheckAndTakesItsColdJunction)
{
    openOssimo2();
    showTab(1);
    calibrate([&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Метрологическая настройка Ossimo-2"));
        QTest::mouseClick(in<QPushButton>("bbCJCCal"), Qt::LeftButton); // disabled until its point is chosen
        choose(4);
        QTest::mouseClick(in<QPushButton>("bbCJCCal"), Qt::LeftButton);
        EXPECT_TRUE(in<TLightCheck>("lcCJC")->Checked());
    });
    // The compensation stood on already: only the cold junction's command.
    EXPECT_EQ(sim::acceptedCommands(*device), (QList<int>{4}));
    // This model is set up with sensor type 1, where the other one gets 0.
    EXPECT_EQ(writesTo("SENSORTYPE").value(0), QStringLiteral("1"));
}
