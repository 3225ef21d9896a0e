// The Ulvan-125 settings page against the simulated instrument: what each
// tab reads and shows, the three things the user writes, and the sub-model
// read anew for the measured value and the device code.

#include "app/PageFixture.h"

#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/prUlvan125.h"
#include "sim/SimConverters.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace converters;

// Each test starts with the page already open on a simulated instrument that has the default
// registers, so a test sets just the values in which it differs.
class ConvertersUlvan125Page : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprUlvan125::kTypeCode, TprUlvan125::Registers());
    }
    TComboBox* combo(const char* name) const { return control<TComboBox>(name); }
    QString comboText(const char* name) const { return combo(name)->currentText(); }
};

// The tabs are walked in one session and what a step sets stays set: the device code 3 written for
// the input tab is what the status tab later names as 0x03.
TEST_F(ConvertersUlvan125Page, EveryTabShowsTheInstrument)
{
    EXPECT_STREQ(form->metaObject()->className(), "TUlvan125Form");
    EXPECT_EQ(
        control<QLabel>("lbCaption")->text(),
        QStringLiteral("Ulvan-125-U(400В) - преобразователь измерительный действующего значения напряжения /адрес: 1"));
    test::snapshot(form, QStringLiteral("ulvan125-tab0"));
    EXPECT_EQ(textOf("edAddress"), QStringLiteral("1"));
    EXPECT_FALSE(control<TEdit>("edAddress")->isEnabled());
    EXPECT_EQ(comboText("cbBaud"), QStringLiteral("115200"));
    EXPECT_EQ(comboText("cbParity"), QStringLiteral("8-N-1"));
    EXPECT_EQ(comboText("cbProtocol"), QStringLiteral("Modbus"));
    EXPECT_TRUE(combo("cbProtocol")->isEnabled());
    set("MODBUSFORMAT", 3);
    // Setting a register changes the simulated instrument alone; the page learns of it on its next
    // poll, so a tick has to come before the check.
    tick();
    EXPECT_EQ(comboText("cbParity"), QStringLiteral("Нечетность (8-O-1)"));

    // The mark is the length of the traffic so far, so the list compared below holds just what
    // this tab asks. It has to be taken anew before each step checked this way.
    int from = int(bus.traffic.size());
    showTab(1);
    // The sub-model decides, read anew, which value is the measured one.
    EXPECT_EQ(requests(from),
              (QStringList{"DIAGNOSTICS?", "DEVICECODE?", "URMS?", "SENSORTYPE?", "SUBRANGE?", "IOUT?", "OUTTYPE?"}));
    EXPECT_EQ(textOf("edInputValue"), QStringLiteral("230,0"));
    EXPECT_EQ(comboText("cbSensorInd"), QStringLiteral("3:  0 ... 400 В"));
    EXPECT_EQ(textOf("edOutputC"), QStringLiteral("13,200"));
    EXPECT_EQ(comboText("cbOutTypeInd"), QStringLiteral("Ток 4 ... 20 мА"));
    EXPECT_FALSE(control<TLightCheck>("lcHostInd")->Checked());
    test::snapshot(form, QStringLiteral("ulvan125-tab1"));
    set("DEVICECODE", 3);
    set("IRMS", 2.5);
    from = int(bus.traffic.size());
    tick();
    // The first request, DIAGNOSTICS, is skipped and the next two are compared: with code 3, a
    // current sub-model, IRMS is asked where URMS was asked for the 400 V one.
    EXPECT_EQ(requests(from).mid(1, 2), (QStringList{"DEVICECODE?", "IRMS?"}));
    EXPECT_EQ(textOf("edInputValue"), QStringLiteral("2,500"));

    from = int(bus.traffic.size());
    showTab(2);
    EXPECT_EQ(requests(from), (QStringList{"DIAGNOSTICS?", "OUTTYPE?", "SENSORTYPE?", "SUBRANGE?", "IOUTHOST?",
                                           "LOWSUBRANGEBORDER?", "HIGHSUBRANGEBORDER?"}));
    // The device code now tells a current sub-model, yet the lists still name voltage: they go by
    // SENSORTYPE and SUBRANGE, which are as they were at opening.
    EXPECT_EQ(comboText("cbSensor"), QStringLiteral("1: Напряжение"));
    EXPECT_EQ(comboText("cbSubrange"), QStringLiteral("3:  0 ... 400 В"));
    EXPECT_EQ(textOf("edHighBorder"), QStringLiteral("400,000"));
    EXPECT_EQ(textOf("edOutHost"), QStringLiteral("4,000"));
    test::snapshot(form, QStringLiteral("ulvan125-tab2"));

    showTab(3);
    EXPECT_EQ(textOf("edSerialNum"), QStringLiteral("1250000127"));
    EXPECT_EQ(textOf("edDevCode"), QStringLiteral("0x03 - Ulvan-125-I(5А)"));
    EXPECT_EQ(textOf("edSelfDiag"), QStringLiteral("Нет ошибок"));
    test::snapshot(form, QStringLiteral("ulvan125-tab3"));
    from = int(bus.traffic.size());
    showTab(4);
    EXPECT_EQ(requests(from),
              (QStringList{"OFFSETU?", "OFFSETI?", "UGAIN?", "IGAIN?", "DAC4MASAMPLE?", "DAC20MASAMPLE?"}));
    EXPECT_EQ(textOf("edUGain"), QStringLiteral("1,000318"));
    EXPECT_EQ(textOf("edOffsetU"), QStringLiteral("-14"));
    EXPECT_EQ(control<QLabel>("ibDAC20mA")->text(), QStringLiteral("Код ЦАП 20 мА:"));
    test::snapshot(form, QStringLiteral("ulvan125-tab4"));
}

// Outside protected mode no tab shows, while tab 0 is polled all the same.
TEST_F(ConvertersUlvan125Page, ProtectedModeShowsEveryTabWithinOneTick)
{
    main->ProtectedMode = 0;
    tick();
    EXPECT_FALSE(form->pcMain->isVisible());
    // The count is taken with the tabs already hidden, so the one further read proves that a tick
    // still polls tab 0 and does so once.
    const int reads = readsOf("DEVICEADDRESS");
    tick();
    EXPECT_EQ(readsOf("DEVICEADDRESS"), reads + 1);
    main->ProtectedMode = 1;
    tick();
    EXPECT_TRUE(form->pcMain->isVisible());
    showTab(1);
    EXPECT_TRUE(control<QPushButton>("bbCalibrate")->isEnabled());
}

// The protocol list takes the user's choice and writes nothing; once the
// user has left it, it shows the instrument's protocol again.
TEST_F(ConvertersUlvan125Page, TheProtocolListWritesNothing)
{
    auto* box = combo("cbProtocol");
    focus(box);
    const int from = int(bus.traffic.size());
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(comboText("cbProtocol"), QStringLiteral("Kelvo"));
    // This counts reads as well as writes, so the key press must cause no traffic at all.
    EXPECT_EQ(requestsSince(from), 0);
    // The focus has to leave the list before the tick, since it is the refresh after leaving that
    // brings the instrument's protocol back.
    focus(form->pcMain);
    tick();
    EXPECT_EQ(comboText("cbProtocol"), QStringLiteral("Modbus"));
    EXPECT_TRUE(writtenKeys().isEmpty());
}

// The input tab and the parameter tab are checked against the same registers. SUBRANGE counts from
// zero while the item texts count from one, so 3 is shown as "4:". An output type that the input
// tab's list lacks, such as 3, gives an empty text there but is still selected on the parameter
// tab.
TEST_F(ConvertersUlvan125Page, ListsFollowTheSensorTypeAndTheOutputType)
{
    struct Case {
        int sensor;
        int subrange;
        int outType;
        const char* indicator; // the input tab's sub-range
        const char* outputs;   // the input tab's output type
    };
    // clang-format off
    const Case cases[] = {
        {1, 3, 2, "4:  ", "Ток 4 ... 20 мА"},
        {1, 1, 3, "2:  0 ... 2,5 А", ""},
        {0, 0, 6, "1:  0 ... 150 В", ""},
        // A sensor type beyond the two leaves the items as they were named.
        {2, 0, 0, "1:  0 ... 150 В", "Ток 0 ... 5 мА"},
    };
    // clang-format on
    showTab(1);
    // The order of the cases matters: the last, with sensor type 2, expects the voltage names that
    // the case before it, with sensor type 0, has left in the list.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indicator);
        set("SENSORTYPE", c.sensor);
        set("SUBRANGE", c.subrange);
        set("OUTTYPE", c.outType);
        showTab(1);
        EXPECT_EQ(comboText("cbSensorInd"), QString::fromUtf8(c.indicator));
        EXPECT_EQ(comboText("cbOutTypeInd"), QString::fromUtf8(c.outputs));
        showTab(2);
        EXPECT_EQ(combo("cbOutType")->currentIndex(), c.outType) << "the parameter tab lists every type";
        EXPECT_EQ(comboText("cbSubrange"), QString::fromUtf8(c.indicator));
    }
    // A failed read of the sensor type leaves the input tab's list without a selection.
    showTab(1);
    // With its register gone from the simulated instrument the sensor type can't be read at all,
    // which differs from reading a value out of range.
    device->holding.erase(row("SENSORTYPE").modbusRegister);
    tick();
    EXPECT_EQ(combo("cbSensorInd")->currentIndex(), -1);
}

// The output current is written as typed within 3,6 ... 22; anything else is refused.
TEST_F(ConvertersUlvan125Page, TheHostCurrentIsTestedAndWrittenAsTyped)
{
    showTab(2);
    // The first two texts lie just outside either end of the range, and the third is no number.
    // Each must be refused with exactly one beep, so the beeps are counted afresh for each entry.
    for (const char* text : {"3,5", "22,1", "abc"}) {
        const int beeps = test::beeper().beeps;
        enter("edOutHost", QString::fromUtf8(text));
        EXPECT_TRUE(control<TEdit>("edOutHost")->Refused()) << text;
        EXPECT_EQ(test::beeper().beeps, beeps + 1) << text;
    }
    EXPECT_TRUE(writesTo("IOUTHOST").isEmpty());
    enter("edOutHost", QStringLiteral("3,6"));
    // 3.6 has no exact binary form, so the values are compared as floats with a tolerance.
    EXPECT_FLOAT_EQ(float(get("IOUTHOST")), 3.6f);
    enter("edOutHost", QStringLiteral("22"));
    EXPECT_FLOAT_EQ(float(get("IOUTHOST")), 22.0f);
    EXPECT_EQ(writesTo("IOUTHOST").size(), 2);
}

TEST_F(ConvertersUlvan125Page, TheStatusTabTellsTheSubModelAndTheSelfDiagnosis)
{
    // Codes 2 to 7 have a sub-model name and are shown as two hexadecimal digits; 1 and the codes
    // on either side of the range, 0 and 8, are shown in decimal as unknown.
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {{1, "1 - Неизвестен"},
                          {0, "0 - Неизвестен"},
                          {8, "8 - Неизвестен"},
                          {2, "0x02 - Ulvan-125-I(1А)"},
                          {7, "0x07 - Ulvan-125-U(500В)"}};
    for (const Case& c : cases) {
        set("DEVICECODE", c.code);
        showTab(3);
        EXPECT_EQ(textOf("edDevCode"), QString::fromUtf8(c.text));
    }
    // Every read after the first fails, each retry too: the generic code.
    set("DEVICECODE", 4);
    // Counts the requests for the device code during the tick, so that the first is answered and
    // the later ones, retries included, are not.
    int codeReads = 0;
    device->onRequest = [&codeReads, this](sim::Instrument& d, const QByteArray& request) {
        // Bytes 2 and 3 of a Modbus RTU read request hold the register, high byte first: 0x01 and
        // 0x2C would give 300.
        const int reg = (quint8(request[2]) << 8) | quint8(request[3]);
        // The fault is set anew on each request, so other registers are still answered. The
        // register is compared before the counter is raised, so requests for other registers don't
        // count.
        d.faults.silent = reg == row("DEVICECODE").modbusRegister && ++codeReads >= 2;
    };
    tick();
    // The first read gave 4, but the name comes from a later read; when that fails the generic
    // code 1 is shown instead of 4.
    EXPECT_EQ(textOf("edDevCode"), QStringLiteral("1 - Неизвестен"));
    // The handler holds a reference to the local counter, so it must go before the test ends. The
    // silence is cleared by hand because the last request may have left it set.
    device->onRequest = {};
    device->faults.silent = false;
    device->holding.erase(row("DEVICECODE").modbusRegister);
    tick();
    // Here the first read fails too, and the field shows no data instead of the generic code.
    EXPECT_EQ(textOf("edDevCode"), rsNoData);
    set("DIAGNOSTICS", 0x0F01);
    tick();
    // Of 0x0F01 the error code shows 0x0101: the bits 0x0E00 are left out, among them 0x200, which
    // tells network control.
    EXPECT_EQ(textOf("edSelfDiag"), QStringLiteral("Код ошибки: 0101"));
}

// The name goes after the serial-number guard; the network control box
// sends the service guard and its command when clicked, nothing when a
// tick sets it.
TEST_F(ConvertersUlvan125Page, TheNameAndNetworkControlGoBehindTheirGuards)
{
    showTab(3);
    enter("edSerialNum", QStringLiteral("Panel 4"));
    // The order is part of the check: the guard must be written before the name.
    EXPECT_EQ(writtenKeys(), (QStringList{"CALIBRATIONENABLE", "SERIALNUM"}));
    EXPECT_EQ(writesTo("CALIBRATIONENABLE"), QStringList{QString::number(chosen::kUlvan125SerialGuard)});

    showTab(2);
    set("DIAGNOSTICS", 0x200);
    tick();
    EXPECT_TRUE(control<QCheckBox>("chbHost")->isChecked());
    // The two keys are those of the name written above.
    EXPECT_EQ(writtenKeys().size(), 2) << "a tick writes nothing";
    set("DIAGNOSTICS", 0);
    // The tick clears the box first, so that the click turns network control on and sends 30, not
    // 31.
    tick();
    QTest::mouseClick(control<QCheckBox>("chbHost"), Qt::LeftButton);
    EXPECT_EQ(writesTo("CALIBRATIONENABLE").last(), QString::number(chosen::kUlvan125ServiceGuard));
    EXPECT_EQ(writesTo("CALIBRATIONCOMMAND"), QStringList{QStringLiteral("30")});
    // The instrument's own list shows that it took the command, beyond the write having been sent.
    EXPECT_EQ(sim::acceptedCommands(*device), QList<int>{30});
    tick();
    // The box was polled after the click, so its tick now comes from the instrument's diagnostics,
    // and the next click sends the opposite command.
    EXPECT_TRUE(control<QCheckBox>("chbHost")->isChecked());
    QTest::mouseClick(control<QCheckBox>("chbHost"), Qt::LeftButton);
    EXPECT_EQ(writesTo("CALIBRATIONCOMMAND").last(), QStringLiteral("31"));
}
