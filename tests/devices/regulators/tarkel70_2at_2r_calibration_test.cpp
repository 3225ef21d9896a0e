// The regulators' calibration dialogs against the simulated Tarkel-70-2АТ/2Р,
// opened from the page: what the regulator receives for each kind of point,
// in order and in time, which lamps the outcome lights, and what the
// operator sees when a step fails.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/widgets/Lightchk.h"
#include "devices/regulators/prTarkel7X.h"
#include "sim/SimRegulators.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

QString put(const char* key, qint64 value) { return QStringLiteral("%1=%2").arg(QLatin1String(key)).arg(value); }
QString asked(const char* key) { return QLatin1String(key) + QLatin1Char('?'); }
QString failed(const QString& message) { return message + QStringLiteral("\r\nПовторите настройку!"); }

// What a refresh of the values reads when no input reports a fault.
QStringList refresh()
{
    return {asked("INPUTDIAG"), asked("INPUTVALUE1"), asked("INPUTVALUE2"), asked("INPUTVALUEPH1"),
            asked("INPUTVALUEPH2")};
}

// One step of an input point: the sensor type, the reference, the enable
// value and the command, then the regulator's word on it.
QStringList step(const char* sensor, int type, double reference, int enable, int command)
{
    return {put(sensor, type), QStringLiteral("CLBU=%1").arg(reference), put("CALIBRATIONENABLE", enable),
            put("CALIBRATIONCOMMAND", command), asked("DEVICEDIAG")};
}

// What the dialog changes is read first, and only the inputs the model has
// are touched; closing gives it back after the reset.
const QStringList kOpening = {asked("FILTER1"),     asked("FILTER2"),     asked("INPUTFUNC1"), asked("INPUTFUNC2"),
                              asked("SENSORTYPE1"), asked("SENSORTYPE2"), put("FILTER1", 0),   put("FILTER2", 0),
                              put("INPUTFUNC1", 1), put("INPUTFUNC2", 1)};
const QStringList kClosing = {put("CALIBRATIONENABLE", 0), put("CALIBRATIONCOMMAND", 0), put("FILTER1", 2),
                              put("FILTER2", 1),           put("INPUTFUNC1", 1),         put("INPUTFUNC2", 1),
                              put("SENSORTYPE1", 24),      put("SENSORTYPE2", 4)};
const QString kNotAllDone = QStringLiteral("Проведены не все настройки!");

} // namespace

class RegulatorsCalibration : public PageTest {
public:
    TCalibrationDialog* dialog = nullptr;
    // The clock and the traffic at every pause.
    QList<std::pair<qint64, int>> marks;

    void openRegulator(int deviceCode = 0x24)
    {
        open(TprTarkel7X::kTarkel70_2AT_2R, TprTarkel7X::Registers());
        set("DEVICECODE", deviceCode);
        showTab(1);
        tick();
        marks = {{test::clock().nowMs(), int(bus.traffic.size())}};
        test::clock().onSleep = [this](qint64) { marks.append({test::clock().nowMs(), int(bus.traffic.size())}); };
    }
    // The operator opens the dialog with the page's button, works in it and
    // closes it.
    void calibrate(const std::function<void()>& work) { workIn("bbCalibrate", dialog, work); }

    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QList<QRadioButton*> items() const { return in<QGroupBox>("rgCalibration")->findChildren<QRadioButton*>(); }
    void choose(int index)
    {
        QRadioButton* item = items().at(index);
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    }
    void press(const char* button) { QTest::mouseClick(in<QPushButton>(button), Qt::LeftButton); }
    // The user picks an item of a list with the keyboard.
    void pick(const char* combo, int index)
    {
        auto* box = in<QComboBox>(combo);
        box->setFocus();
        while (box->currentIndex() < index)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index)
            QTest::keyClick(box, Qt::Key_Up);
    }
    QStringList litLamps() const
    {
        QStringList on;
        for (TLightCheck* l : dialog->findChildren<TLightCheck*>())
            if (l->Checked())
                on << l->objectName();
        on.sort();
        return on;
    }
    int mark() const { return int(bus.traffic.size()); }
    qint64 sentAt(int index) const
    {
        qint64 at = 0;
        for (const auto& [time, traffic] : marks)
            if (traffic <= index)
                at = time;
        return at;
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const auto& m : test::messages().shown)
            texts << m.text;
        return texts;
    }
};

struct Opening {
    int deviceCode;
    const char* formClass;
    const char* caption;
    int points;
    int lamps;
};

void PrintTo(const Opening& o, std::ostream* os) { *os << o.formClass; }

class RegulatorsCalibrationOpening : public RegulatorsCalibration, public testing::WithParamInterface<Opening> {};

TEST_P(RegulatorsCalibrationOpening, PreparesTheInputsAndClosingWarnsOfPointsNotDone)
{
    const Opening& c = GetParam();
    openRegulator(c.deviceCode);
    const int from = mark();
    calibrate([&] {
        EXPECT_EQ(dialog->objectName(), QString::fromLatin1(c.formClass));
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(items().size(), c.points);
        EXPECT_EQ(dialog->findChildren<TLightCheck*>().size(), c.lamps);
        EXPECT_EQ(dialog->ItemIndex(), -1);
        EXPECT_TRUE(in<QPushButton>("bbUpdate")->hasFocus());
        EXPECT_EQ(in<QComboBox>("cbOut")->itemText(1), QStringLiteral("H2"));
        EXPECT_EQ(in<QLineEdit>("edCLBU50mV")->text(), QStringLiteral("50,00"));
        EXPECT_EQ(in<QLineEdit>("edCLBU5ma")->text(), QStringLiteral("5,000"));
        EXPECT_FALSE(in<QLineEdit>("edCLBU50mV")->isEnabled());
        // The page's reads of its variant and mode, then the dialog's.
        EXPECT_EQ(requests(from), QStringList({asked("DEVICECODE"), asked("DEVICEDIAG")}) + kOpening + refresh());
        EXPECT_EQ(in<QLineEdit>("edInputValue1")->text(), QStringLiteral("109,152"));
        test::snapshot(dialog, QString::fromLatin1(c.formClass));
        EXPECT_EQ(test::lampsHeading(dialog), QStringLiteral("Настройка проведена:"));
    });
    EXPECT_EQ(requests(from).mid(2 + int(kOpening.size() + refresh().size())), kClosing);
    EXPECT_EQ(messages(), QStringList{kNotAllDone});
}

INSTANTIATE_TEST_SUITE_P(Variants, RegulatorsCalibrationOpening,
                         testing::Values(Opening{0x24, "TTarkel70_2AT_2RCalibrateForm",
                                                 "Метрологическая настройка Tarkel-70-2АТ/2Р", 11, 21},
                                         Opening{0x26, "TTarkel70_2AT_2RNAKALCalibrateForm",
                                                 "Метрологическая настройка Tarkel-70-2АТ/2Р (НАКАЛ)", 14, 27}),
                         [](const auto& tested) { return std::string(tested.param.formClass); });

// Individual zero of channel 2: four ranges in the regulator's order, each
// settled 4 s after the 0,5 s write pause, and the input left on 50 mV.
TEST_F(RegulatorsCalibration, ZeroOfOneChannelRunsFourRangesAndLightsOnlyItsLamp)
{
    openRegulator();
    calibrate([&] {
        pick("cbChannel", 1);
        choose(0);
        EXPECT_FALSE(in<QComboBox>("cbOut")->isEnabled());
        const int from = mark();
        press("bbInputCal");
        QStringList expected;
        for (const int type : {0, 1, 3, 2})
            expected << step("SENSORTYPE2", type, 0, 17, 2);
        expected << put("SENSORTYPE2", 0) << QStringLiteral("CLBU=0") << refresh();
        EXPECT_EQ(requests(from), expected);
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc0V2")});
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join('|'));
        EXPECT_GE(sentAt(from + 1) - sentAt(from), 4500);
        EXPECT_LT(sentAt(from + 1) - sentAt(from), 4600);
        const int firstRead = from + int(expected.size() - refresh().size());
        EXPECT_GE(sentAt(firstRead) - sentAt(firstRead - 1), 1600);
    });
    EXPECT_EQ(sim::regulatorCommands(*device), (QList<std::pair<qint64, int>>{{17, 2}, {17, 2}, {17, 2}, {17, 2}}));
}

TEST_F(RegulatorsCalibration, GroupGainWritesTheChosenChannelAndLightsBoth)
{
    openRegulator();
    calibrate([&] {
        pick("cbCalType", 1);
        choose(1);
        const int from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), step("SENSORTYPE1", 0, 50, 24, 3) + refresh());
        EXPECT_EQ(litLamps(), (QStringList{QStringLiteral("lc50mV1"), QStringLiteral("lc50mV2")}));
    });
}

TEST_F(RegulatorsCalibration, TheColdJunctionIsTakenOneChannelAtATime)
{
    openRegulator();
    calibrate([&] {
        pick("cbCalType", 1);
        pick("cbChannel", 1);
        choose(8);
        EXPECT_EQ(in<QComboBox>("cbCalType")->currentText(), QStringLiteral("Индивидуальная"));
        EXPECT_FALSE(in<QComboBox>("cbCalType")->isEnabled());
        EXPECT_TRUE(in<QLineEdit>("edCLBUCJC")->isEnabled());
        const int from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), step("SENSORTYPE2", 8, 23, 129, 4) + refresh());
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lcCJC")});
    });
}

// A reference far from its point never reaches the regulator: 999 typed
// at the 50 mV point is refused when the operator moves to the button, and
// the take that follows writes nothing and lights nothing; 52 is written
// and taken. The cold junction takes 0 … 60 °C.
TEST_F(RegulatorsCalibration, AReferenceFarFromItsPointIsRefused)
{
    openRegulator();
    const struct {
        int point;
        const char* edit;
        const char* text;
        QStringList sent;
        const char* lamp;
    } cases[] = {
        {1, "edCLBU50mV", "999", {}, nullptr},
        {1, "edCLBU50mV", "52", QStringList{QStringLiteral("CLBU=52")} + step("SENSORTYPE1", 0, 52, 16, 3) + refresh(),
         "lc50mV1"},
        {8, "edCLBUCJC", "61", {}, nullptr},
        {8, "edCLBUCJC", "60", QStringList{QStringLiteral("CLBU=60")} + step("SENSORTYPE1", 8, 60, 128, 4) + refresh(),
         "lcCJC"},
    };
    calibrate([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.edit << " " << c.text);
            choose(c.point);
            auto* edit = in<QLineEdit>(c.edit);
            ASSERT_TRUE(edit->isEnabled());
            const QString nominal = edit->text();
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromUtf8(c.text));
            const int beeps = test::beeper().beeps;
            const int from = mark();
            press("bbInputCal");
            EXPECT_EQ(requests(from), c.sent);
            EXPECT_EQ(litLamps(), c.lamp ? QStringList{QString::fromLatin1(c.lamp)} : QStringList{});
            EXPECT_EQ(test::beeper().beeps > beeps, !c.lamp);
            EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join('|'));
            for (TLightCheck* l : dialog->findChildren<TLightCheck*>())
                l->SetChecked(false);
            edit->setText(nominal);
        }
    });
}

// The step is scaled by 5 when the point is chosen and by 2,5 when its edit
// is left; the output's number comes from its item's place, not its text.
TEST_F(RegulatorsCalibration, AnOutputPointTrimsAndStoresTheChosenOutput)
{
    openRegulator();
    calibrate([&] {
        choose(10);
        pick("cbOut", 1);
        EXPECT_EQ(dialog->ItemIndex(), -1);
        int from = mark();
        choose(10);
        EXPECT_EQ(requests(from), (QStringList{put("CALIBRATIONENABLE", 65), put("CLBU", 5)}));
        EXPECT_FALSE(in<QComboBox>("cbChannel")->isEnabled());
        from = mark();
        auto* step = in<QLineEdit>("edCLBUdelta");
        step->setFocus();
        QTest::keyClick(step, Qt::Key_Tab);
        EXPECT_EQ(requests(from), QStringList{QStringLiteral("CLBU=2.5")});
        from = mark();
        press("bbUp");
        press("bbDown");
        press("bbOutputSave");
        EXPECT_EQ(requests(from), QStringList({put("CALIBRATIONCOMMAND", 7), put("CALIBRATIONCOMMAND", 8),
                                               put("CALIBRATIONCOMMAND", 10), asked("DEVICEDIAG")})
                                      + refresh());
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc20mAOut2")});
    });
    EXPECT_EQ(sim::regulatorCommands(*device), (QList<std::pair<qint64, int>>{{65, 7}, {65, 8}, {65, 10}}));
}

TEST_F(RegulatorsCalibration, ARefusedPointStaysDarkAndSaysSo)
{
    openRegulator();
    calibrate([&] {
        sim::regulatorKnobs(*device)->refusals = {true};
        choose(1);
        press("bbInputCal");
        EXPECT_TRUE(litLamps().isEmpty());
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Настройка не проведена: сигнал CALE"))});
        EXPECT_EQ(test::messages().shown.value(0).caption, QStringLiteral("Telvane"));
        // A zero refused at its third range still leaves the input on 50 mV at 0.
        sim::regulatorKnobs(*device)->refusals = {false, false, true};
        test::messages().shown.clear();
        choose(0);
        const int from = mark();
        press("bbInputCal");
        const QStringList expected = step("SENSORTYPE1", 0, 0, 16, 2) + step("SENSORTYPE1", 1, 0, 16, 2)
                                     + step("SENSORTYPE1", 3, 0, 16, 2)
                                     + QStringList({put("SENSORTYPE1", 0), QStringLiteral("CLBU=0")}) + refresh();
        EXPECT_EQ(requests(from), expected);
        EXPECT_TRUE(litLamps().isEmpty());
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Настройка не проведена: сигнал CALE"))});
    });
}

// An opening that failed partway still leaves every input its settling
// time: a point taken unsettled would be set wrong and light all the same.
TEST_F(RegulatorsCalibration, AFailedOpeningStillSettlesEveryPoint)
{
    openRegulator();
    const quint16 function2 = row("INPUTFUNC2").modbusRegister;
    device->onRequest = [function2](sim::Instrument& in, const QByteArray& request) {
        const bool writes = quint8(request[1]) == 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == function2;
        in.faults.exceptionCode = writes ? 4 : 0;
    };
    calibrate([&] {
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Ошибка записи INPUTFUNC2"))});
        device->onRequest = {};
        device->faults.exceptionCode = 0;
        test::messages().shown.clear();
        choose(1);
        const int from = mark();
        press("bbInputCal");
        EXPECT_GE(sentAt(from + 1) - sentAt(from), 4500);
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc50mV1")});
    });
}

TEST_F(RegulatorsCalibration, TheHeaterVariantHasItsOwnRangesAndColdJunction)
{
    openRegulator(0x26);
    calibrate([&] {
        choose(10);
        EXPECT_TRUE(in<QLineEdit>("edCLBU4800Ohm")->isEnabled());
        int from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), step("SENSORTYPE1", 10, 4800, 16, 3) + refresh());
        pick("cbChannel", 1);
        choose(11);
        from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), step("SENSORTYPE2", 12, 23, 129, 4) + refresh());
        EXPECT_EQ(litLamps(), (QStringList{QStringLiteral("lc4800Ohm1"), QStringLiteral("lcCJC")}));
        // The output points follow the three new ranges.
        from = mark();
        choose(12);
        EXPECT_EQ(requests(from), (QStringList{put("CALIBRATIONENABLE", 32), put("CLBU", 5)}));
    });
}

TEST_F(RegulatorsCalibration, ClosingWithOneLampDarkSaysSoOnceAndCloses)
{
    openRegulator();
    calibrate([&] {
        for (TLightCheck* l : dialog->findChildren<TLightCheck*>())
            l->SetChecked(l->objectName() != QLatin1String("lc500Ohm2"));
    });
    EXPECT_EQ(messages(), QStringList{kNotAllDone});
    EXPECT_EQ(test::modal().shown.size(), 1);
}
