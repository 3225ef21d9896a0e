// The frequency converters' pages against the simulated converters: one
// declaration for four models, protected mode hiding every tab while the
// tab shown is polled, the commands behind their guards, and the entries'
// ranges.

#include "app/PageFixture.h"

#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/freqpower/prUlvan16X.h"
#include "sim/SimFreqPower.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

const QString kRestartGuard = QStringLiteral("CALIBRATIONENABLE=%1").arg(chosen::kRestartGuard);
const QString kNetworkGuard = QStringLiteral("CALIBRATIONENABLE=%1").arg(chosen::kNetworkGuard);

} // namespace

class FreqPowerUlvan160Page : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        openModel(TprUlvan16X::kUlvan160);
    }
    void openModel(int code, bool protectedMode = true)
    {
        main.reset();
        bus.clear();
        open(code, TprUlvan16X::Registers(), protectedMode);
    }
    TComboBox* combo(const char* name) const { return control<TComboBox>(name); }
    TLightCheck* light(const char* name) const { return control<TLightCheck>(name); }
    QString label(const char* name) const { return control<QLabel>(name)->text(); }
    void expectRefused(const char* edit, const QString& text)
    {
        const int beeps = test::beeper().beeps;
        const int writes = int(writtenKeys().size());
        enter(edit, text);
        EXPECT_TRUE(control<TEdit>(edit)->Refused()) << qPrintable(text);
        EXPECT_EQ(test::beeper().beeps, beeps + 1) << qPrintable(text);
        EXPECT_EQ(writtenKeys().size(), writes) << qPrintable(text);
    }
    // Written as typed: a float register holds the single-precision value of the text.
    void expectTaken(const char* edit, const char* key, const QString& text)
    {
        const int writes = int(writesTo(key).size());
        enter(edit, text);
        EXPECT_FALSE(control<TEdit>(edit)->Refused()) << qPrintable(text);
        ASSERT_EQ(writesTo(key).size(), writes + 1) << qPrintable(text);
        const QLocale russian(QLocale::Russian);
        EXPECT_FLOAT_EQ(russian.toFloat(writesTo(key).last()), russian.toFloat(text)) << qPrintable(text);
    }
};

TEST_F(FreqPowerUlvan160Page, EveryTabShowsTheInstrument)
{
    EXPECT_STREQ(form->metaObject()->className(), "TUlvan160Form");
    EXPECT_TRUE(control<QLabel>("lbCaption")->text().endsWith(QStringLiteral(" /адрес: 1")));
    EXPECT_EQ(combo("cbBaud")->currentText(), QStringLiteral("115200"));
    EXPECT_EQ(combo("cbParity")->currentText(), QStringLiteral("Нет"));
    EXPECT_EQ(control<TEdit>("edAddress")->MaxLength(), 3);
    int from = int(bus.traffic.size());
    showTab(1);
    EXPECT_EQ(requests(from), (QStringList{"DIAGNOSTICS?", "INPUTVALUEFREQ?", "INPUTVALUEPERIOD?", "INPUTVALUEPW?",
                                           "MEASURETYPE?", "IOUTVALUE?", "IOUTHOSTCONTROL?", "OUTTYPE?"}));
    EXPECT_EQ(textOf("edInputValueFreq"), QStringLiteral("1000,0000"));
    EXPECT_EQ(textOf("edInputValuePeriod"), QStringLiteral("0,0010"));
    EXPECT_EQ(combo("cbOutTypeInd")->currentText(), QStringLiteral("Ток 4 ... 20 мА"));
    from = int(bus.traffic.size());
    showTab(2);
    EXPECT_EQ(requests(from), (QStringList{"DEVICEFUNCTION?", "OUTTYPE?", "MEASURETYPE?", "SCALELOW?", "SCALEHIGH?",
                                           "ALERTFUNC?", "ALERTVALUE?", "IOUTHOSTVALUE?", "PAROLE?"}));
    EXPECT_EQ(label("lbScaleHigh"), QStringLiteral("Верхняя граница, Гц:"));
    EXPECT_EQ(textOf("edAlertValue"), QStringLiteral("50,00"));
    EXPECT_EQ(textOf("edOutHost"), QStringLiteral("12,000"));
    EXPECT_FALSE(control<QCheckBox>("chbLowAlarmLevel")->isChecked()); // bit 0 set: the high level
    EXPECT_EQ(control<TEdit>("edParole")->echoMode(), QLineEdit::Password);
    // The status tab tests 0x3547: CALE alone is no error.
    set("DIAGNOSTICS", 0x8000);
    showTab(3);
    EXPECT_EQ(textOf("edSelfDiag"), QStringLiteral("Нет ошибок"));
    set("DIAGNOSTICS", 0x8003);
    tick();
    EXPECT_EQ(textOf("edSelfDiag"), QStringLiteral("Код ошибки: 0003"));
    EXPECT_EQ(textOf("edSerialNumber"), QStringLiteral("Ulvan160"));
    from = int(bus.traffic.size());
    showTab(4);
    EXPECT_EQ(requests(from), (QStringList{"DAC4MASAMPLE?", "DAC20MASAMPLE?", "DAC1VSAMPLE?", "DAC10VSAMPLE?"}));
    EXPECT_EQ(textOf("edDAC10V"), QStringLiteral("16383"));
}

// Outside protected mode the page shows its caption only, while the tab
// shown is still polled; switching the mode on shows the tabs at the next tick.
TEST_F(FreqPowerUlvan160Page, TheTabsHideOutsideProtectedModeAndAreStillPolled)
{
    openModel(TprUlvan16X::kUlvan163, false);
    EXPECT_FALSE(form->pcMain->isVisible());
    const int reads = readsOf("DEVICEADDRESS");
    tick();
    EXPECT_EQ(readsOf("DEVICEADDRESS"), reads + 1);
    main->ProtectedMode = 1;
    tick();
    EXPECT_TRUE(form->pcMain->isVisible());
    showTab(1);
    EXPECT_TRUE(control<QPushButton>("bbCalibrate")->isEnabled());
}

// The out-of-range bit puts the text in place of the three values, which
// are not read; the alarm lights only on the pages with an alarm.
TEST_F(FreqPowerUlvan160Page, StatusBitsGiveWayToTheirTextsAndLights)
{
    showTab(1);
    set("DIAGNOSTICS", 0x0001 | 0x0002 | 0x0004 | 0x0008);
    const int freq = readsOf("INPUTVALUEFREQ");
    tick();
    EXPECT_EQ(readsOf("INPUTVALUEFREQ"), freq);
    EXPECT_EQ(readsOf("INPUTVALUEPW"), 1);
    for (const char* name : {"edInputValueFreq", "edInputValuePeriod", "edInputValuePW"}) {
        EXPECT_EQ(textOf(name), rsOutOfRange) << name;
        EXPECT_EQ(control<TEdit>(name)->palette().color(QPalette::Text), clPurple) << name;
    }
    EXPECT_EQ(light("lcOutBreaks")->State(), TLightCheck::cbChecked);
    EXPECT_EQ(light("lcAlertOn")->State(), TLightCheck::cbChecked);
    EXPECT_EQ(light("lcAlertOnLatch")->State(), TLightCheck::cbChecked);

    openModel(TprUlvan16X::kUlvan161);
    showTab(1);
    set("DIAGNOSTICS", 0x0004 | 0x0008);
    tick();
    EXPECT_EQ(light("lcOutBreaks")->State(), TLightCheck::cbUnchecked);
    EXPECT_EQ(control<QWidget>("lcAlertOn"), nullptr);
    EXPECT_EQ(control<QWidget>("bbLatchReset"), nullptr);
    set("DIAGNOSTICS", 0x0002);
    tick();
    EXPECT_EQ(light("lcOutBreaks")->State(), TLightCheck::cbChecked);
}

TEST_F(FreqPowerUlvan160Page, TheAddressMovesTheNodeOnlyWhenEchoed)
{
    for (const char* text : {"248", "0"})
        expectRefused("edAddress", QString::fromLatin1(text));
    enter("edAddress", QStringLiteral("5"));
    EXPECT_EQ(form->Model().Address, 5u);
    EXPECT_TRUE(control<QLabel>("lbCaption")->text().endsWith(QStringLiteral(" -  (адрес: 5)")));
    // No echo: the node and the caption stay.
    device->faults.silent = true;
    enter("edAddress", QStringLiteral("6"));
    EXPECT_EQ(writesTo("DEVICEADDRESS"), (QStringList{QStringLiteral("5"), QStringLiteral("6")}));
    EXPECT_EQ(form->Model().Address, 5u);
    EXPECT_TRUE(control<QLabel>("lbCaption")->text().endsWith(QStringLiteral(" -  (адрес: 5)")));
}

// Every command goes behind its guard: the restart after a new output type
// (even when the type was not written), network control of the output and
// the latch reset after the network guard.
TEST_F(FreqPowerUlvan160Page, EachCommandFollowsItsGuard)
{
    showTab(2);
    int from = int(bus.traffic.size());
    device->faults.loseReplies = 1;
    focus(combo("cbOutType"));
    QTest::keyClick(combo("cbOutType"), Qt::Key_End); // "Напряжение 0 ... 10 В"
    EXPECT_EQ(requests(from), (QStringList{"OUTTYPE=6", kRestartGuard, "CALIBRATIONCOMMAND=23"}));

    auto* host = control<QCheckBox>("chbHost");
    from = int(bus.traffic.size());
    focus(host);
    host->click();
    tick();
    EXPECT_TRUE(host->isChecked()); // no read sets it
    focus(host);
    host->click();
    EXPECT_EQ(requests(from).filter(QStringLiteral("=")),
              (QStringList{kNetworkGuard, "CALIBRATIONCOMMAND=30", kNetworkGuard, "CALIBRATIONCOMMAND=31"}));

    auto* output = control<QCheckBox>("chbDout");
    focus(output);
    output->click();
    EXPECT_EQ(writesTo("HOSTDO"), QStringList{QStringLiteral("1")});

    showTab(1);
    from = int(bus.traffic.size());
    control<QPushButton>("bbLatchReset")->click();
    EXPECT_EQ(requests(from).filter(QStringLiteral("=")), (QStringList{kNetworkGuard, "CALIBRATIONCOMMAND=33"}));
    EXPECT_EQ(sim::freqPowerCommands(*device), (QList<int>{23, 30, 31, 33}));
}

// Every page takes the Ulvan-160 ranges by the output type shown: all four
// list the same types, and the calibration takes code 1 as 4 to 20 mA.
TEST_F(FreqPowerUlvan160Page, TheNetworkValueFollowsTheOutputTypeOnEveryPage)
{
    for (const int code : TprUlvan16X::kTypeCodes) {
        SCOPED_TRACE(code);
        openModel(code);
        showTab(2);
        ASSERT_EQ(combo("cbOutType")->currentText(), QStringLiteral("Ток 4 ... 20 мА"));
        for (const char* text : {"3,5", "22,1", "abc"})
            expectRefused("edOutHost", QString::fromUtf8(text));
        for (const char* text : {"3,6", "22", "12"})
            expectTaken("edOutHost", "IOUTHOSTVALUE", QString::fromUtf8(text));
        set("OUTTYPE", 0);
        tick();
        ASSERT_EQ(combo("cbOutType")->currentIndex(), 0);
        expectTaken("edOutHost", "IOUTHOSTVALUE", QStringLiteral("0"));
        set("OUTTYPE", 3);
        tick();
        expectRefused("edOutHost", QStringLiteral("1,3"));
    }
}

TEST_F(FreqPowerUlvan160Page, TheScaleFollowsTheMeasureType)
{
    showTab(2);
    expectTaken("edScaleHigh", "SCALEHIGH", QStringLiteral("10000"));
    choose(combo("cbSensor"), combo("cbSensor")->itemText(2));
    EXPECT_EQ(writesTo("MEASURETYPE").last(), QStringLiteral("2"));
    EXPECT_EQ(label("lbScaleLow"), QStringLiteral("Нижняя граница, с:"));
    expectTaken("edScaleHigh", "SCALEHIGH", QStringLiteral("100"));
    expectRefused("edScaleHigh", QStringLiteral("100,5"));
    // A type beyond the list: no item, no unit, and nothing checked or written.
    set("MEASURETYPE", 12);
    tick();
    EXPECT_EQ(combo("cbSensor")->currentIndex(), -1);
    EXPECT_EQ(label("lbScaleLow"), QStringLiteral("Нижняя граница:"));
    EXPECT_EQ(label("lbScaleHigh"), QStringLiteral("Верхняя граница:"));
    const int writes = int(writtenKeys().size());
    enter("edScaleLow", QStringLiteral("5"));
    EXPECT_EQ(writtenKeys().size(), writes);

    // The mains pages show the type and list 100 Hz for the analog frequency.
    openModel(TprUlvan16X::kUlvan162);
    showTab(2);
    EXPECT_FALSE(combo("cbSensor")->isEnabled());
    EXPECT_EQ(combo("cbSensor")->itemText(7), QStringLiteral("Частота аналогового сигнала 0,02 … 100 Гц"));
    EXPECT_EQ(combo("cbSensor")->currentIndex(), 7);
}

// The bit edits start from the last read: none after a failed read, and
// after a good write the value written.
TEST_F(FreqPowerUlvan160Page, BitEditsStartFromTheLastReadOrWrite)
{
    showTab(2);
    auto* low = control<QCheckBox>("chbLowAlarmLevel");
    focus(low);
    low->click();
    focus(low);
    low->click();
    EXPECT_EQ(writesTo("DEVICEFUNCTION"), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));

    set("ALERTFUNC", 0x81);
    tick();
    choose(combo("cbAlertFunc"), QStringLiteral("F3: Прямая функция с защелкой"));
    EXPECT_EQ(writesTo("ALERTFUNC"), QStringList{QStringLiteral("130")});
    device->holding.erase(row("ALERTFUNC").modbusRegister);
    tick();
    choose(combo("cbAlertFunc"), QStringLiteral("F4: Обратная функция с защелкой"));
    EXPECT_EQ(writesTo("ALERTFUNC").size(), 1);
}
