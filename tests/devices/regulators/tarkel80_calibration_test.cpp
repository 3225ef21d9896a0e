// The Tarkel-80 calibration dialogs against the simulated regulator of each
// variant, opened from the page: each range switch with its scale and its
// settling time, the mode words and lamps of the points, the output trim of
// the analog variant, and what opening and closing do.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/widgets/Lightchk.h"
#include "devices/regulators/prTarkel8X.h"
#include "sim/SimTarkel80Dialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

QString put(const QString& key, double value) { return QStringLiteral("%1=%2").arg(key).arg(value); }
QString asked(const QString& key) { return key + QLatin1Char('?'); }
QString failed(const QString& message) { return message + QStringLiteral("\r\nПовторите настройку!"); }
QString numbered(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

QStringList refresh()
{
    return {asked("INPUTDIAG"), asked("INPUTVALUE1"), asked("INPUTVALUE2"), asked("INPUTVALUEPH1"),
            asked("INPUTVALUEPH2")};
}

// A range switch of input c: the type, its scale, the reference.
QStringList range(int c, int type, double high, double reference)
{
    return {put(numbered("SENSORTYPE", c), type), put(numbered("LBT", c), 0), put(numbered("HBT", c), high),
            put("CLBU", reference)};
}
// A switch, then the mode word and the command, then the regulator's word on it.
QStringList step(int c, int type, double high, double reference, int enable, int command)
{
    return range(c, type, high, reference)
           + QStringList{put("CALIBRATIONENABLE", enable), put("CALIBRATIONCOMMAND", command), asked("DEVICEDIAG")};
}

// What the dialog changes, read on opening: the four inputs' filters and
// functions, the two adjusted inputs' types and scales.
QStringList saved()
{
    QStringList keys;
    for (const char* stem : {"FILTER", "INPUTFUNC"})
        for (int n = 1; n <= 2; ++n)
            keys << numbered(stem, n);
    for (const char* stem : {"SENSORTYPE", "LBT", "HBT"})
        for (int n = 1; n <= 2; ++n)
            keys << numbered(stem, n);
    return keys;
}

const QString kNotAllDone = QStringLiteral("Проведены не все настройки!");

enum Item { kZero, k50mV, k250Ohm = 6, kCJC = 11, k4mA = 12 };

} // namespace

class RegulatorsTarkel80Calibration : public PageTest {
public:
    TCalibrationDialog* dialog = nullptr;
    // The clock and the traffic at every pause.
    QList<std::pair<qint64, int>> marks;

    void openRegulator(bool analog = true)
    {
        open(analog ? TprTarkel8X::kTarkel80_2AT_2T : TprTarkel8X::kTarkel80_2R_2R, TprTarkel8X::Registers());
        // Settings the dialog changes and gives back, each its own.
        for (int n = 1; n <= 4; ++n) {
            set(numbered("FILTER", n).toLatin1().constData(), n + 1);
            set(numbered("INPUTFUNC", n).toLatin1().constData(), n == 3 ? 2 : 1);
        }
        showTab(1);
        tick();
        marks = {{test::clock().nowMs(), int(bus.traffic.size())}};
        test::clock().onSleep = [this](qint64) { marks.append({test::clock().nowMs(), int(bus.traffic.size())}); };
    }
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
    void darken()
    {
        for (TLightCheck* l : dialog->findChildren<TLightCheck*>())
            l->SetChecked(false);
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

struct Tarkel80CalibrationCase {
    bool analog;
    const char* formClass;
    int points;
    int lamps;
};

void PrintTo(const Tarkel80CalibrationCase& v, std::ostream* os) { *os << v.formClass; }

class RegulatorsTarkel80CalibrationVariant : public RegulatorsTarkel80Calibration,
                                             public testing::WithParamInterface<Tarkel80CalibrationCase> {};

// Opening reads what it changes, prepares the model's two inputs (never the
// two more its map has) and refreshes; closing resets the mode word and
// the command, gives everything back and warns of the points not done.
TEST_P(RegulatorsTarkel80CalibrationVariant, OpeningPreparesItsTwoInputsAndClosingGivesThemBack)
{
    const Tarkel80CalibrationCase& v = GetParam();
    openRegulator(v.analog);
    const int from = mark();
    int closing = 0;
    calibrate([&] {
        EXPECT_EQ(dialog->objectName(), QString::fromLatin1(v.formClass));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Метрологическая настройка Tarkel-80"));
        EXPECT_EQ(items().size(), v.points);
        EXPECT_EQ(items().at(kCJC)->text(), QStringLiteral("Колба"));
        EXPECT_EQ(dialog->findChildren<TLightCheck*>().size(), v.lamps);
        EXPECT_EQ(in<QLineEdit>("edCLBU4800Ohm")->text(), QStringLiteral("4800,0"));
        if (v.analog)
            EXPECT_EQ(in<QComboBox>("cbOut")->itemText(1), QStringLiteral("Вых. 3"));
        else
            EXPECT_EQ(in<QComboBox>("cbOut"), nullptr);
        QStringList expected = {asked("DEVICEDIAG")};
        for (const QString& key : saved())
            expected << asked(key);
        for (int n = 1; n <= 2; ++n)
            expected << put(numbered("FILTER", n), 0);
        for (int n = 1; n <= 2; ++n)
            expected << put(numbered("INPUTFUNC", n), 1);
        EXPECT_EQ(requests(from), expected + refresh());
        test::snapshot(dialog, QString::fromLatin1(v.formClass));
        EXPECT_EQ(test::lampsHeading(dialog), QStringLiteral("Настройка проведена:"));
        closing = mark();
    });
    EXPECT_EQ(requests(closing), (QStringList{put("CALIBRATIONENABLE", 0), put("CALIBRATIONCOMMAND", 0),
                                              put("FILTER1", 2), put("FILTER2", 3), put("INPUTFUNC1", 1),
                                              put("INPUTFUNC2", 1), put("SENSORTYPE1", 24), put("SENSORTYPE2", 4),
                                              put("LBT1", -50), put("LBT2", 0), put("HBT1", 150), put("HBT2", 100)}));
    EXPECT_EQ(messages(), QStringList{kNotAllDone});
}

// Every input point done on both inputs, no output point: only the analog
// variant has points left to warn of.
TEST_P(RegulatorsTarkel80CalibrationVariant, AllInputPointsDoneWarnOnlyWhereOutputsRemain)
{
    const Tarkel80CalibrationCase& v = GetParam();
    openRegulator(v.analog);
    calibrate([&] {
        for (TLightCheck* l : dialog->findChildren<TLightCheck*>())
            l->SetChecked(!l->objectName().contains(QLatin1String("Out")));
    });
    EXPECT_EQ(messages(), v.analog ? QStringList{kNotAllDone} : QStringList());
}

INSTANTIATE_TEST_SUITE_P(Variants, RegulatorsTarkel80CalibrationVariant,
                         testing::Values(Tarkel80CalibrationCase{true, "TTarkel80_2AT_2TCalibrateForm", 14, 27},
                                         Tarkel80CalibrationCase{false, "TTarkel80_2R_2RCalibrateForm", 12, 23}),
                         [](const auto& tested) { return std::string(tested.param.formClass); });

// "250 Ом" on input 2: the range, 4 s after the type's write pause, its
// scale, the reference; alone on input 2 (17) it lights its lamp, for the
// group (25) both; then 1,6 s and fresh values.
TEST_F(RegulatorsTarkel80Calibration, AGainSwitchesItsRangeWithItsScaleAndLightsItsLamps)
{
    openRegulator();
    calibrate([&] {
        pick("cbChannel", 1);
        choose(k250Ohm);
        int from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), step(2, 6, 250, 250, 17, 3) + refresh());
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc250Ohm2")});
        EXPECT_GE(sentAt(from + 1) - sentAt(from), 4500);
        EXPECT_LT(sentAt(from + 1) - sentAt(from), 4600);
        const int firstRead = from + int(step(2, 6, 250, 250, 17, 3).size());
        EXPECT_GE(sentAt(firstRead) - sentAt(firstRead - 1), 1600);
        darken();
        pick("cbCalType", 1);
        choose(k250Ohm);
        from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), step(2, 6, 250, 250, 25, 3) + refresh());
        EXPECT_EQ(litLamps(), (QStringList{QStringLiteral("lc250Ohm1"), QStringLiteral("lc250Ohm2")}));
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join('|'));
    });
    EXPECT_EQ(sim::tarkel80Commands(*device), (QList<std::pair<qint64, int>>{{17, 3}, {25, 3}}));
}

// The zero refused at its third range: one box, no lamp, and the input
// still back on 50 mV at 0 with its scale.
TEST_F(RegulatorsTarkel80Calibration, AZeroRefusedPartwayStillLeavesTheInputOn50mV)
{
    openRegulator();
    calibrate([&] {
        sim::tarkel80Knobs(*device)->refusals = {false, false, true};
        choose(kZero);
        const int from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), step(1, 0, 50, 0, 16, 2) + step(1, 1, 1000, 0, 16, 2) + step(1, 3, 20, 0, 16, 2)
                                      + range(1, 0, 50, 0) + refresh());
        EXPECT_TRUE(litLamps().isEmpty());
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Настройка не проведена: сигнал CALE"))});
    });
}

// "Колба" is taken on one input at a time, on type K with the scale 0…4,
// by the cold junction's own mode word.
TEST_F(RegulatorsTarkel80Calibration, TheColdJunctionIsTakenAloneOnTypeK)
{
    openRegulator();
    calibrate([&] {
        pick("cbCalType", 1);
        pick("cbChannel", 1);
        choose(kCJC);
        EXPECT_EQ(in<QComboBox>("cbCalType")->currentText(), QStringLiteral("Индивидуальная"));
        EXPECT_FALSE(in<QComboBox>("cbCalType")->isEnabled());
        const int from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), step(2, 12, 4, 23, 129, 4) + refresh());
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lcCJC")});
    });
}

// Output 3 at 4 mA: mode word 34 with five times the step; leaving the step
// edit writes two and a half times it; the trims move the output and the
// store lights its lamp.
TEST_F(RegulatorsTarkel80Calibration, TheFourMilliampPointOfOutputThreeTrimsAndStores)
{
    openRegulator();
    set("OUTVALUE3", 4);
    calibrate([&] {
        pick("cbOut", 1);
        int from = mark();
        choose(k4mA);
        EXPECT_EQ(requests(from), (QStringList{put("CALIBRATIONENABLE", 34), put("CLBU", 5)}));
        from = mark();
        auto* step = in<QLineEdit>("edCLBUdelta");
        step->setFocus();
        step->selectAll();
        QTest::keyClicks(step, QStringLiteral("4"));
        QTest::keyClick(step, Qt::Key_Tab);
        EXPECT_EQ(requests(from), QStringList{put("CLBU", 10)});
        from = mark();
        press("bbUp");
        press("bbUp");
        press("bbDown");
        press("bbOutputSave");
        EXPECT_EQ(requests(from),
                  QStringList({put("CALIBRATIONCOMMAND", 5), put("CALIBRATIONCOMMAND", 5), put("CALIBRATIONCOMMAND", 6),
                               put("CALIBRATIONCOMMAND", 9), asked("DEVICEDIAG")})
                      + refresh());
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc4mAOut3")});
    });
    EXPECT_FLOAT_EQ(float(get("OUTVALUE3")), 4.01f);
}

// A point chosen, then another input: nothing is chosen any more, and the
// take button sends nothing but still waits and refreshes.
TEST_F(RegulatorsTarkel80Calibration, AChannelChangedAfterAChoiceTakesNothing)
{
    openRegulator();
    calibrate([&] {
        choose(k50mV);
        pick("cbChannel", 1);
        EXPECT_EQ(dialog->ItemIndex(), -1);
        const int from = mark();
        const qint64 at = test::clock().nowMs();
        press("bbInputCal");
        EXPECT_EQ(requests(from), refresh());
        EXPECT_GE(sentAt(from) - at, 1600);
        EXPECT_TRUE(litLamps().isEmpty());
    });
    EXPECT_TRUE(sim::tarkel80Commands(*device).isEmpty());
    for (const char* absent : {"FILTER3", "FILTER4", "INPUTFUNC3", "INPUTFUNC4"})
        EXPECT_EQ(writesTo(absent), QStringList{}) << absent;
}

// An opening that failed at FILTER2 still leaves every range its settling
// time: a point taken unsettled would be set wrong and light all the same.
TEST_F(RegulatorsTarkel80Calibration, AFailedOpeningStillSettlesEveryRange)
{
    openRegulator();
    const quint16 filter2 = row("FILTER2").modbusRegister;
    device->onRequest = [filter2](sim::Instrument& in, const QByteArray& request) {
        const bool writes = quint8(request[1]) == 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == filter2;
        in.faults.exceptionCode = writes ? 4 : 0;
    };
    calibrate([&] {
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Ошибка записи FILTER2"))});
        device->onRequest = {};
        device->faults.exceptionCode = 0;
        test::messages().shown.clear();
        choose(k50mV);
        const int from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), step(1, 0, 50, 50, 16, 3) + refresh());
        EXPECT_GE(sentAt(from + 1) - sentAt(from), 4500);
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc50mV1")});
    });
}
