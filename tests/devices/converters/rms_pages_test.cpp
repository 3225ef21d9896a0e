// The Ulvan-120 and Ulvan-121 RMS converters: their one map, their silence on
// a Kelvo line, the simulated converter's guards, and their pages against it.

#include "app/PageFixture.h"

#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/prRangedConverter.h"
#include "sim/SimConverters.h"
#include "support/ModelBusFixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace converters;

namespace {

// Modbus sends the high byte first, so 00 3C gives 60. The pointer must have two readable bytes
// behind it.
int word(const quint8* bytes) { return bytes[0] << 8 | bytes[1]; }

} // namespace

// Shared by the tests that need no page: they drive a model directly, with or without a simulated
// instrument behind it.
class ConvertersRms : public ModelBusTest {
protected:
    // Puts a simulated converter on the bus at address 7 and fills its registers for the given
    // type code. The bus keeps the instrument; the caller gets only a reference.
    sim::Instrument& plug(int code, sim::Protocol protocol = sim::Protocol::Modbus)
    {
        sim::Instrument& instrument = bus.add(7, protocol);
        // EXPECT and not ASSERT, since ASSERT may be used only in functions that return void.
        EXPECT_TRUE(sim::populateConverter(instrument, code));
        return instrument;
    }
};

// A few rows against the addresses the instrument's document gives; every
// register at Kelvo channel 0, register 0, and every frame re-addressed.
TEST_F(ConvertersRms, BothModelsKeepOneModbusOnlyMap)
{
    // One register to check: its number and length as they must stand in the read frame, and its
    // type. A float takes two 16-bit words, and the 13-place limit of seven words of text is 14
    // bytes.
    struct Spot {
        const char* key;
        int modbus;
        int words;
        TRegisterType type;
    };
    // clang-format off
    const Spot spots[] = {
        {"DEVICECODE", 1, 1, rtUBYTE},       {"FIRMWARE", 7, 3, rtASCIIZ},        {"SERIALNUM", 11, 7, rtASCIIZ},
        {"WINFUNC", 23, 1, rtUBYTE},         {"ALERTTHRESHOLD2", 27, 1, rtUBYTE}, {"IOUTHOST", 33, 2, rtFLOAT},
        {"INPUTVALUEADC", 41, 2, rtFLOAT},   {"DIAGNOSTICS", 45, 1, rtUINT},      {"ADCOFFSETVOL", 59, 1, rtUINT},
        {"DAC4MASAMPLE", 60, 2, rtFLOAT},    {"DAC10VSAMPLE", 66, 2, rtFLOAT},    {"ADCOFFSETCOEFFCUR", 76, 2, rtFLOAT},
        {"ADCOFFSETCUR", 78, 1, rtUINT},
    };
    // clang-format on
    for (const auto& [code, className] : {std::pair{153, "TprUlvan120"}, {154, "TprUlvan121"}}) {
        SCOPED_TRACE(className);
        // Made at address 5, so that the change to 9 further down has something to replace in the
        // frames.
        auto model = make(code, 5);
        ASSERT_NE(model, nullptr);
        EXPECT_STREQ(model->metaObject()->className(), className);
        EXPECT_EQ(model->RegCount(), 34);
        EXPECT_TRUE(model->ModbusOnly());
        EXPECT_EQ(model->WritePauseMs(), 500);
        EXPECT_FALSE(model->ConfigSupported());
        for (const Spot& s : spots) {
            const TprDevReg* reg = model->Reg(QString::fromLatin1(s.key));
            ASSERT_NE(reg, nullptr) << s.key;
            // In a Modbus read request bytes 2 and 3 hold the first register and bytes 4 and 5 the
            // number of registers. The table's number goes in unchanged: DAC4MASAMPLE is 60 with a
            // count of 2.
            EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 2), s.modbus) << s.key;
            EXPECT_EQ(word(reg->ModbusReadFrame.Frame + 4), s.words) << s.key;
            EXPECT_EQ(reg->type(), s.type) << s.key;
        }
        // The address is stored in every prepared frame, so a change must reach all 34 registers,
        // the write frames as well as the read frames. One left behind would still call the old
        // address.
        model->SetAddress(9);
        for (int i = 0; i < model->RegCount(); ++i) {
            const TprDevReg* reg = model->RegAt(i);
            EXPECT_EQ(reg->ModbusReadFrame.Frame[0], 9) << reg->objectName().toStdString();
            EXPECT_EQ(reg->ModbusWriteFrame.Frame[0], 9) << reg->objectName().toStdString();
            EXPECT_EQ(reg->KelvoReadFrame.Frame[1], 0) << reg->objectName().toStdString();
            EXPECT_EQ(reg->KelvoReadFrame.Frame[2], 0) << reg->objectName().toStdString();
        }
    }
}

TEST_F(ConvertersRms, RangeTextsComeInGroupsOfThreeAndFour)
{
    // The models are built without a bus, because the range texts need no instrument.
    TprUlvan120 u120;
    u120.InitRangeTexts();
    EXPECT_EQ(u120.RangeTexts.ColumnCount(), 3);
    EXPECT_EQ(u120.RangeTexts.Text(0, 2), QStringLiteral("0 ... 400 В"));
    // Rows are sensor types and columns are sub-ranges, laid out in one list: row 1, column 0 is
    // entry 1 × 3 + 0 = 3 here, and 1 × 4 + 0 = 4 for the other model.
    EXPECT_EQ(u120.RangeTexts.Text(1, 0), QStringLiteral("0 ... 1 А")); // entry 3
    TprUlvan121 u121;
    u121.InitRangeTexts();
    EXPECT_EQ(u121.RangeTexts.ColumnCount(), 4);
    EXPECT_EQ(u121.RangeTexts.Text(0, 2), QStringLiteral("0 ... 50 В"));
    // The fourth place of the voltage row is blank but must stay, or the currents would no longer
    // start at entry 4.
    EXPECT_TRUE(u121.RangeTexts.Text(0, 3).isEmpty());
    EXPECT_EQ(u121.RangeTexts.Text(1, 0), QStringLiteral("0 ... 1 А")); // entry 4
    EXPECT_EQ(u121.RangeTexts.Text(1, 1), QStringLiteral("0 ... 2,5 А"));
}

// The converters have no Kelvo addresses: on a Kelvo line nothing is sent,
// the exchange fails, and its pause is kept.
TEST_F(ConvertersRms, OnAKelvoLineTheySendNothingAndKeepTheirPauses)
{
    plug(TprUlvan120::kTypeCode, sim::Protocol::Kelvo);
    port.SetProtocol(spKelvo);
    auto model = make(TprUlvan120::kTypeCode);
    // Cleared after the model is made, so the empty list at the end speaks only for the two
    // exchanges below.
    bus.traffic.clear();
    TprDevReg* reg = model->Reg(QStringLiteral("DEVICECODE"));
    qint64 start = test::clock().nowMs();
    EXPECT_FALSE(model->ReadReg(reg));
    EXPECT_TRUE(reg->Value.isEmpty());
    // A failed read still costs its 10 ms on the test clock, and the failed write below its full
    // 500 ms, the model's write pause.
    EXPECT_EQ(test::clock().nowMs() - start, 10);
    start = test::clock().nowMs();
    EXPECT_FALSE(model->WriteReg(model->Reg(QStringLiteral("WINFUNC")), QStringLiteral("1")));
    EXPECT_EQ(test::clock().nowMs() - start, 500);
    EXPECT_TRUE(bus.traffic.isEmpty());
}

// The simulated converter carries out a command only behind its enable
// code, takes a serial number only behind the restart guard, moves its
// output by the step on a trim and reports CALE as a test scripts it.
TEST_F(ConvertersRms, TheSimulatedConverterKeepsItsGuards)
{
    sim::Instrument& device = plug(TprUlvan121::kTypeCode);
    auto model = make(TprUlvan121::kTypeCode);
    // ASSERT leaves only this lambda, not the test. A true result means that the exchange
    // succeeded and not that the value was taken: the refused serial number below passes here as
    // well, so the guards are checked by reading back.
    const auto write = [&](const char* key, const QString& text) {
        ASSERT_TRUE(model->WriteParam(QString::fromLatin1(key), text));
    };
    const auto read = [&](const char* key) {
        QString value;
        model->ReadParam(QString::fromLatin1(key), value);
        return value;
    };
    // With the enable code at 0 the serial number keeps its old value, and the command 23 that
    // follows is ignored. The list of accepted commands at the end therefore holds 23 only once.
    write("CALIBRATIONENABLE", QStringLiteral("0"));
    write("SERIALNUM", QStringLiteral("99"));
    EXPECT_EQ(read("SERIALNUM"), QStringLiteral("1210000094"));
    write("CALIBRATIONCOMMAND", QStringLiteral("23"));
    write("CALIBRATIONENABLE", QString::number(chosen::kRestartGuard));
    write("SERIALNUM", QStringLiteral("1219999999"));
    EXPECT_EQ(read("SERIALNUM"), QStringLiteral("1219999999"));
    write("CALIBRATIONCOMMAND", QStringLiteral("23"));
    // An accepted command 23 raises bit 9, the restart flag. Command 22 follows under the same
    // guard.
    EXPECT_EQ(read("DIAGNOSTICS").toInt() & (1 << 9), 1 << 9);
    write("CALIBRATIONCOMMAND", QStringLiteral("22"));

    // 20 mA up by a step of 100 thousandths: only behind its own enable code.
    write("CLBU", QStringLiteral("100"));
    // Code 8 does not fit command 7, so the first attempt moves nothing; code 12 does.
    write("CALIBRATIONENABLE", QStringLiteral("8"));
    write("CALIBRATIONCOMMAND", QStringLiteral("7"));
    write("CALIBRATIONENABLE", QStringLiteral("12"));
    write("CALIBRATIONCOMMAND", QStringLiteral("7"));
    // 100 thousandths are 0,1 mA, so a single step takes 12 to 12,1; had both attempts counted, it
    // would be 12,2. The comma is exchanged because toFloat() expects a point.
    EXPECT_FLOAT_EQ(read("IOUT").replace(QLatin1Char(','), QLatin1Char('.')).toFloat(), 12.1f);
    // From here command 10 is scripted to end with bit 13 set, while command 2, which is not in
    // the script, clears it again.
    sim::calibrationKnobs(device)->caleAfter = {10};
    write("CALIBRATIONCOMMAND", QStringLiteral("10"));
    EXPECT_EQ(read("DIAGNOSTICS").toInt() & (1 << 13), 1 << 13);
    write("CALIBRATIONENABLE", QStringLiteral("32"));
    write("CALIBRATIONCOMMAND", QStringLiteral("2"));
    EXPECT_EQ(read("DIAGNOSTICS").toInt() & (1 << 13), 0);
    // Accepted commands in order. The 23 sent under code 0 and the 7 sent under code 8 are
    // missing.
    EXPECT_EQ(sim::acceptedCommands(device), (QList<int>{23, 22, 7, 10, 2}));
}

// Opens the page on a simulated instrument before each test, after the base class has set up what
// open() needs.
class ConvertersUlvan120Page : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprUlvan120::kTypeCode, TprUlvan120::Registers());
    }
    TComboBox* combo(const char* name) const { return control<TComboBox>(name); }
    QStringList items(const char* name) const
    {
        QStringList list;
        for (int i = 0; i < combo(name)->count(); ++i)
            list << combo(name)->itemText(i);
        return list;
    }
    // Enters a text that must be turned down: the edit is marked, keeps the focus so that the user
    // can correct it, and beeps once. The beeps are counted from the start of the call, so calls
    // can follow one another.
    void expectRefused(const char* edit, const QString& text)
    {
        const int beeps = test::beeper().beeps;
        enter(edit, text);
        EXPECT_TRUE(control<TEdit>(edit)->Refused()) << qPrintable(text);
        EXPECT_TRUE(control<TEdit>(edit)->hasFocus()) << qPrintable(text);
        EXPECT_EQ(test::beeper().beeps, beeps + 1) << qPrintable(text);
    }
};

TEST_F(ConvertersUlvan120Page, EveryTabShowsTheInstrument)
{
    EXPECT_STREQ(form->metaObject()->className(), "TUlvan120Form");
    EXPECT_TRUE(control<QLabel>("lbCaption")->text().endsWith(QStringLiteral(" /адрес: 1")));
    test::snapshot(form, QStringLiteral("ulvan120-tab0"));
    EXPECT_EQ(textOf("edAddress"), QStringLiteral("1"));
    EXPECT_EQ(combo("cbBaud")->currentText(), QStringLiteral("115200"));
    EXPECT_EQ(combo("cbParity")->currentText(), QStringLiteral("Нет"));
    EXPECT_EQ(control<QWidget>("cbProtocol"), nullptr); // the page offers no protocol
    // Set again before each tab whose requests are compared, so that each list holds that tab's
    // reads alone.
    int from = int(bus.traffic.size());
    showTab(1);
    // The status word comes before the input value, which it can replace with a limit text, and
    // the sensor type before the sub-range, whose names depend on it.
    EXPECT_EQ(requests(from), (QStringList{"DIAGNOSTICS?", "INPUTVALUE?", "SENSORTYPE?", "SUBRANGE?", "IOUT?",
                                           "DEVICEFUNCTION?", "OUTTYPE?"}));
    EXPECT_EQ(textOf("edInputValue"), QStringLiteral("230,0000"));
    EXPECT_EQ(combo("cbSensorInd")->currentText(), QStringLiteral("3:  0 ... 400 В"));
    // 230 V is 0,575 of the 400 V range, and 4 + 0,575 × 16 gives 13,2 mA.
    EXPECT_EQ(textOf("edOutputC"), QStringLiteral("13,2000"));
    EXPECT_EQ(combo("cbOutTypeInd")->currentText(), QStringLiteral("Ток 4 ... 20 мА"));
    test::snapshot(form, QStringLiteral("ulvan120-tab1"));
    from = int(bus.traffic.size());
    showTab(2);
    EXPECT_EQ(requests(from),
              (QStringList{"DEVICEFUNCTION?", "OUTTYPE?", "SENSORTYPE?", "SUBRANGE?", "WINFUNC?", "ALERTFUNC?",
                           "ALERTTHRESHOLD1?", "ALERTTHRESHOLD2?", "IOUTHOST?", "PAROLE?"}));
    EXPECT_EQ(combo("cbSubrange")->currentText(), QStringLiteral("3:  0 ... 400 В"));
    EXPECT_EQ(combo("cbWinFunc")->currentText(), QStringLiteral("Ханна"));
    // Put together from two registers, 75 whole percent and 0 hundredths.
    EXPECT_EQ(textOf("edAlertThreshold"), QStringLiteral("75,00"));
    EXPECT_TRUE(control<QCheckBox>("chbScaleOff")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chbHost")->isChecked());
    test::snapshot(form, QStringLiteral("ulvan120-tab2"));
    showTab(3);
    EXPECT_EQ(textOf("edDevCode"), QStringLiteral("153 - Ulvan-120"));
    EXPECT_EQ(textOf("edSelfDiag"), QStringLiteral("Нет ошибок"));
    test::snapshot(form, QStringLiteral("ulvan120-tab3"));
    from = int(bus.traffic.size());
    showTab(4);
    // The last request shows that the poll of this long tab ran through to its end.
    EXPECT_EQ(requests(from).last(), QStringLiteral("ADCOFFSETCUR?"));
    EXPECT_EQ(textOf("edADCRampCoeffVol"), QStringLiteral("1,000412"));
    EXPECT_EQ(textOf("edDAC1V"), QStringLiteral("6554"));
    test::snapshot(form, QStringLiteral("ulvan120-tab4"));
}

// Opens the page with protected mode off, through the last argument of open().
class ConvertersUlvan121Unprotected : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprUlvan121::kTypeCode, TprUlvan121::Registers(), false);
    }
};

// Outside protected mode no tab shows, while the shown tab is polled; the
// mode switched on shows them at the next tick.
TEST_F(ConvertersUlvan121Unprotected, ProtectedModeShowsEveryTabWithinOneTick)
{
    EXPECT_FALSE(form->pcMain->isVisible());
    // The tab control is hidden but its current tab is still polled: the address is read exactly
    // once more per tick.
    const int reads = readsOf("DEVICEADDRESS");
    tick();
    EXPECT_EQ(readsOf("DEVICEADDRESS"), reads + 1);
    test::snapshot(form, QStringLiteral("ulvan121-unprotected"));
    main->ProtectedMode = 1;
    tick();
    EXPECT_TRUE(form->pcMain->isVisible());
    for (int t = 0; t < 5; ++t)
        EXPECT_TRUE(form->pcMain->isTabVisible(t)) << t;
    showTab(1);
    EXPECT_TRUE(control<QPushButton>("bbCalibrate")->isEnabled());
    // Switching the mode off works at the next tick too, and it must also disable the calibration
    // button on the tab that was open.
    main->ProtectedMode = 0;
    tick();
    EXPECT_FALSE(form->pcMain->isVisible());
    EXPECT_FALSE(control<QPushButton>("bbCalibrate")->isEnabled());
}

TEST_F(ConvertersUlvan120Page, TheAddressIsTestedAndTheNodeFollowsIt)
{
    // Modbus gives single devices the addresses 1 to 247; 0 is the broadcast address. These are
    // the nearest values on either side.
    for (const char* text : {"248", "0"})
        expectRefused("edAddress", QString::fromLatin1(text));
    EXPECT_TRUE(writesTo("DEVICEADDRESS").isEmpty());
    enter("edAddress", QStringLiteral("12"));
    EXPECT_EQ(writesTo("DEVICEADDRESS"), QStringList{QStringLiteral("12")});
    // The model must move along with the instrument. If it stayed at 1, the tick below could no
    // longer read the address back.
    EXPECT_EQ(form->Model().Address, 12u);
    EXPECT_TRUE(control<QLabel>("lbCaption")->text().endsWith(QStringLiteral(" (адрес: 12)")));
    tick();
    EXPECT_EQ(textOf("edAddress"), QStringLiteral("12"));
}

// The threshold is cut from its decimal text, so no hundredth is lost to
// binary rounding; the hundredths are read only after the whole percent.
TEST_F(ConvertersUlvan120Page, TheThresholdIsSplitFromItsDecimalText)
{
    showTab(2);
    // clang-format off
    const struct { const char* text; const char* whole; const char* hundredths; } cases[] = {
        {"12,5", "12", "50"}, {"12,29", "12", "29"}, {"0,29", "0", "29"}, {"99,99", "99", "99"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // 0,29 × 100 comes out just below 29 in binary and would be cut to 28. Taken from the text
        // the digits are exact, and a single one is filled up: 12,5 gives 12 and 50.
        enter("edAlertThreshold", QString::fromUtf8(c.text));
        EXPECT_EQ(writesTo("ALERTTHRESHOLD1").last(), QString::fromLatin1(c.whole)) << c.text;
        EXPECT_EQ(writesTo("ALERTTHRESHOLD2").last(), QString::fromLatin1(c.hundredths)) << c.text;
    }
    // Counts the writes to all registers, so a refused text may not send even one half of the
    // threshold.
    const int writes = int(writtenKeys().size());
    for (const char* text : {"100", "abc"})
        expectRefused("edAlertThreshold", QString::fromUtf8(text));
    EXPECT_EQ(writtenKeys().size(), writes);

    // Takes the focus off the threshold, which still holds a refused text, so that the tick may
    // refresh it.
    focus(combo("cbWinFunc"));
    // Without this register the read of the whole percent fails. The hundredths must then not be
    // asked for, and the edit shows that there is no data instead of half a value.
    device->holding.erase(row("ALERTTHRESHOLD1").modbusRegister);
    const int second = readsOf("ALERTTHRESHOLD2");
    tick();
    EXPECT_EQ(readsOf("ALERTTHRESHOLD2"), second);
    EXPECT_EQ(textOf("edAlertThreshold"), rsNoData);
}

TEST_F(ConvertersUlvan120Page, TheUserValueFollowsTheOutputType)
{
    showTab(2);
    // Entry 2 is the 4 ... 20 mA output, whose lower limit makes 3,9 fail and 4 pass. The rest of
    // the test depends on it, hence ASSERT.
    ASSERT_EQ(combo("cbOutType")->currentIndex(), 2);
    expectRefused("edOutHost", QStringLiteral("3,9"));
    enter("edOutHost", QStringLiteral("4"));
    EXPECT_EQ(writesTo("IOUTHOST"), QStringList{QStringLiteral("4")});
    set("OUTTYPE", 7);
    tick();
    ASSERT_EQ(combo("cbOutType")->currentIndex(), -1);
    const int beeps = test::beeper().beeps;
    // With an unlisted output type there is no range to test against. The entry is then dropped
    // quietly: no write, no beep, and the focus moves on.
    enter("edOutHost", QStringLiteral("3"));
    EXPECT_EQ(writesTo("IOUTHOST").size(), 1);
    EXPECT_EQ(test::beeper().beeps, beeps);
    EXPECT_FALSE(control<TEdit>("edOutHost")->hasFocus());
}

// The alarm function keeps the instrument's high bits; a new output type is
// taken at a restart behind the guard, as the restart buttons and the
// serial number are.
TEST_F(ConvertersUlvan120Page, WritesKeepTheInstrumentsBitsAndItsGuard)
{
    showTab(2);
    set("ALERTFUNC", 129);
    tick();
    EXPECT_EQ(combo("cbAlertFunc")->currentText(), QStringLiteral("F2: Обратная функция"));
    choose(combo("cbAlertFunc"), QStringLiteral("F3: Прямая функция с защелкой"));
    // 129 is 128 + 1, and the low part 1 selects F2. F3 has the number 2, and with the high bit
    // kept the register gets 128 + 2 = 130.
    EXPECT_EQ(writesTo("ALERTFUNC"), QStringList{QStringLiteral("130")});

    int from = int(bus.traffic.size());
    focus(combo("cbOutType"));
    QTest::keyClick(combo("cbOutType"), Qt::Key_End); // "Напряжение 0 ... 10 В"
    const QString guard = QStringLiteral("CALIBRATIONENABLE=%1").arg(chosen::kRestartGuard);
    // The order matters: the new type is stored first, then the guard opens the way for command
    // 23, which the instrument ignores without it.
    EXPECT_EQ(requests(from), (QStringList{"OUTTYPE=6", guard, "CALIBRATIONCOMMAND=23"}));

    showTab(3);
    QTest::mouseClick(control<QPushButton>("bbRestartStatusReset"), Qt::LeftButton);
    showTab(4);
    from = int(bus.traffic.size());
    enter("edSerialNumber", QStringLiteral("1200000999"));
    // Stops the test before at() reaches past the end of a short list.
    ASSERT_GE(requests(from).size(), 2);
    EXPECT_EQ(requests(from).at(0), guard);
    EXPECT_TRUE(requests(from).at(1).startsWith(QStringLiteral("SERIALNUM=")));
    // 23 came from the output type and 22 from the reset button; both were carried out, so the
    // guard was in place each time.
    EXPECT_EQ(sim::acceptedCommands(*device), (QList<int>{23, 22}));
    tick();
    EXPECT_EQ(textOf("edSerialNumber"), QStringLiteral("1200000999"));
}

TEST_F(ConvertersUlvan120Page, DiagnosticsShowTheUpperLimitAndTheErrorCode)
{
    set("DIAGNOSTICS", 0x2002);
    showTab(1);
    EXPECT_EQ(textOf("edInputValue"), rsUpperLimit);
    EXPECT_EQ(control<TEdit>("edInputValue")->palette().color(QPalette::Text), clPurple);
    test::snapshot(form, QStringLiteral("ulvan120-tab1-limit"));
    showTab(3);
    // Both set bits, 0x2000 and 0x0002, belong to the error code. The restart flag 0x0200 is not
    // set, so its lamp stays dark.
    EXPECT_EQ(textOf("edSelfDiag"), QStringLiteral("Код ошибки: 2002"));
    EXPECT_FALSE(control<TLightCheck>("lcRestartStatus")->Checked());
}

// The menu password shows masked until the user reveals it.
TEST_F(ConvertersUlvan120Page, ThePasswordIsMasked)
{
    showTab(2);
    auto* parole = control<TEdit>("edParole");
    // The mask affects only the display; text() gives the real characters either way.
    EXPECT_EQ(parole->text(), QStringLiteral("12"));
    EXPECT_EQ(parole->echoMode(), QLineEdit::Password);
    auto* reveal = control<QCheckBox>("chbShowPasswords");
    ASSERT_NE(reveal, nullptr);
    reveal->click();
    EXPECT_EQ(parole->echoMode(), QLineEdit::Normal);
}

// The sub-range lists are named after the sensor type as read; a type
// beyond the two the converter has captions for leaves them as they are.
TEST_F(ConvertersUlvan120Page, SubrangeListsFollowTheSensorType)
{
    const QStringList volts{QStringLiteral("1:  0 ... 150 В"), QStringLiteral("2:  0 ... 300 В"),
                            QStringLiteral("3:  0 ... 400 В")};
    showTab(1);
    EXPECT_EQ(items("cbSensorInd"), volts);
    set("SENSORTYPE", 2);
    tick();
    EXPECT_EQ(items("cbSensorInd"), volts);
    set("SENSORTYPE", 0);
    showTab(2);
    // The other tab has its own list, which must be named from the type read when that tab opens,
    // and must then keep its names for type 2 as well.
    EXPECT_EQ(items("cbSubrange"), volts);
    set("SENSORTYPE", 2);
    tick();
    EXPECT_EQ(items("cbSubrange"), volts);
    EXPECT_EQ(combo("cbSensor")->currentIndex(), -1);

    // An open list is the user's: the tick leaves its position and the sub-ranges.
    set("SENSORTYPE", 0);
    tick();
    auto* sensor = combo("cbSensor");
    QTest::mouseClick(sensor, Qt::LeftButton);
    // The checks below mean something only while the list is really open.
    ASSERT_TRUE(sensor->view()->window()->isVisible());
    set("SENSORTYPE", 1);
    tick();
    // The instrument already reports type 1, but the open list stays at entry 0, and the
    // sub-ranges stay with it so that the two do not disagree.
    EXPECT_EQ(sensor->currentIndex(), 0);
    EXPECT_EQ(items("cbSubrange"), volts);
    sensor->view()->window()->hide();
    // With the list closed, the next tick catches up with type 1 and names the currents.
    tick();
    EXPECT_EQ(combo("cbSubrange")->itemText(0), QStringLiteral("1:  0 ... 1 А"));
}

// Inherits the helpers of the other page's fixture but not its set-up.
class ConvertersUlvan121Page : public ConvertersUlvan120Page {
protected:
    void SetUp() override
    {
        // Calls the base set-up directly; going through the parent class would open the other
        // model's page first.
        PageTest::SetUp();
        open(TprUlvan121::kTypeCode, TprUlvan121::Registers());
    }
};

TEST_F(ConvertersUlvan121Page, NamesTheCurrentSubrangesFromItsGroupsOfFour)
{
    EXPECT_STREQ(form->metaObject()->className(), "TUlvan121Form");
    const QStringList amperes{QStringLiteral("1:  0 ... 1 А"), QStringLiteral("2:  0 ... 2,5 А"),
                              QStringLiteral("3:  0 ... 5 А")};
    showTab(1);
    // The currents are entries 4 to 6 of the range texts. The blank fourth place of a group is not
    // offered as a sub-range.
    EXPECT_EQ(items("cbSensorInd"), amperes);
    EXPECT_EQ(combo("cbSensorInd")->currentIndex(), 2);
    showTab(2);
    EXPECT_EQ(items("cbSubrange"), amperes);
    test::snapshot(form, QStringLiteral("ulvan121-tab2"));
    showTab(3);
    EXPECT_EQ(textOf("edDevCode"), QStringLiteral("154 - Ulvan-121"));
    set("SENSORTYPE", 0);
    showTab(1);
    // The sub-range number has not changed, only its name: entry 2 was 0 ... 5 A and is now 0 ...
    // 50 V.
    EXPECT_EQ(combo("cbSensorInd")->itemText(2), QStringLiteral("3:  0 ... 50 В"));
}
