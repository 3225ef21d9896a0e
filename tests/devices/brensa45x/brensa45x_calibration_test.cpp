// The Brensa-45X calibration dialogs against the simulated module, opened
// from the inputs tab: each range switch with its scale after its settling
// time, the mode words and lamps of the points, the current outputs'
// trims and stores, a failed opening, and what closing does.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/widgets/Lightchk.h"
#include "devices/brensa45x/prBrensa45X.h"
#include "sim/SimBrensa45X.h"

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
    QStringList reads = {asked("INPUTDIAG")};
    for (const char* stem : {"INPUTVALUE", "INPUTVALUEPH"})
        for (int n = 1; n <= 4; ++n)
            reads << asked(numbered(stem, n));
    return reads;
}

// A range switch of input c: the type, its scale, the reference.
QStringList range(int c, int type, double high, double reference)
{
    return {put(numbered("SENSORTYPE", c), type), put(numbered("LBT", c), 0), put(numbered("HBT", c), high),
            put("CLBU", reference)};
}
// A switch, then the mode word and the command, then the module's word on it.
QStringList step(int c, int type, double high, double reference, int enable, int command)
{
    return range(c, type, high, reference)
           + QStringList{put("CALIBRATIONENABLE", enable), put("CALIBRATIONCOMMAND", command), asked("DEVICEDIAG")};
}

const QString kNotAllDone = QStringLiteral("Проведены не все настройки!");

enum Item { kZero, k50mV, kCJC = 11, k4mA = 12, k20mA = 13 };

} // namespace

class Brensa45XCalibration : public PageTest {
public:
    TCalibrationDialog* dialog = nullptr;
    // The clock and the traffic at every pause.
    QList<std::pair<qint64, int>> marks;

    void SetUp() override
    {
        PageTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }
    void openModule(int code = TprBrensa45X::kBrensa450)
    {
        open(TprBrensa45X::kTypeCode, TprBrensa45X::Registers());
        set("DEVICECODE", code);
        showTab(1);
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

// The current-output variant's dialog has the output points, the others'
// none; opening prepares all four inputs, closing resets the mode word and
// the command, gives back what it changed and warns once of what is left.
TEST_F(Brensa45XCalibration, EachVariantGetsItsDialogWhichOpensAndClosesAsTheModuleNeeds)
{
    const struct {
        int code;
        const char* formClass;
        const char* caption;
        int points;
    } variants[] = {
        {TprBrensa45X::kBrensa450, "TBrensa450CalibrateForm", "Метрологическая настройка Brensa-450", 14},
        {0, "TBrensa450CalibrateForm", "Метрологическая настройка Brensa-450", 14},
        {TprBrensa45X::kBrensa451, "TBrensa451CalibrateForm", "Метрологическая настройка Brensa-451", 12},
        {TprBrensa45X::kBrensa452, "TBrensa451CalibrateForm", "Метрологическая настройка Brensa-452", 12},
    };
    openModule();
    for (const auto& v : variants) {
        SCOPED_TRACE(v.code);
        set("DEVICECODE", v.code);
        test::messages().shown.clear();
        const int from = mark();
        int closing = 0;
        calibrate([&] {
            EXPECT_EQ(dialog->objectName(), QString::fromLatin1(v.formClass));
            EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(v.caption));
            EXPECT_EQ(items().size(), v.points);
            EXPECT_EQ(in<QComboBox>("cbOut") != nullptr, v.points == 14);
            EXPECT_EQ(in<QLineEdit>("edCLBU50mV")->text(), QStringLiteral("50,00"));
            EXPECT_EQ(in<QLineEdit>("edCLBU20ma")->text(), QStringLiteral("20,000"));
            QStringList expected = {asked("DEVICECODE")};
            for (const char* stem : {"FILTER", "INPUTFUNC", "SENSORTYPE", "LBT", "HBT"})
                for (int n = 1; n <= 4; ++n)
                    expected << asked(numbered(stem, n));
            for (int n = 1; n <= 4; ++n)
                expected << put(numbered("FILTER", n), 0);
            for (int n = 1; n <= 4; ++n)
                expected << put(numbered("INPUTFUNC", n), 1);
            EXPECT_EQ(requests(from), expected + refresh());
            test::snapshot(dialog, QStringLiteral("brensa45x-%1").arg(QString::fromLatin1(v.formClass)));
            EXPECT_EQ(test::lampsHeading(dialog), QStringLiteral("Настройка проведена:"));
            closing = mark();
        });
        EXPECT_EQ(requests(closing), (QStringList{put("CALIBRATIONENABLE", 0),
                                                  put("CALIBRATIONCOMMAND", 0),
                                                  put("FILTER1", 2),
                                                  put("FILTER2", 1),
                                                  put("FILTER3", 0),
                                                  put("FILTER4", 0),
                                                  put("INPUTFUNC1", 1),
                                                  put("INPUTFUNC2", 3),
                                                  put("INPUTFUNC3", 1),
                                                  put("INPUTFUNC4", 1),
                                                  put("SENSORTYPE1", 24),
                                                  put("SENSORTYPE2", 4),
                                                  put("SENSORTYPE3", 0),
                                                  put("SENSORTYPE4", 0),
                                                  put("LBT1", -50),
                                                  put("LBT2", 0),
                                                  put("LBT3", 0),
                                                  put("LBT4", 0),
                                                  put("HBT1", 150),
                                                  put("HBT2", 100),
                                                  put("HBT3", 0),
                                                  put("HBT4", 0)}));
        EXPECT_EQ(messages(), QStringList{kNotAllDone});
    }
}

// "50 мВ" for the group on input 3: its range, 4 s after the type (and the
// write's own pause), its scale and the reference as typed, mode word 26
// and command 3; all four lamps light, then 1,6 s and fresh values.
TEST_F(Brensa45XCalibration, AGroupGainSwitchesInputThreeAndLightsFourLamps)
{
    openModule();
    calibrate([&] {
        pick("cbCalType", 1);
        pick("cbChannel", 2);
        choose(k50mV);
        const int from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), step(3, 1, 50, 50, 26, 3) + refresh());
        EXPECT_GE(sentAt(from + 1) - sentAt(from), 4200);
        EXPECT_LT(sentAt(from + 1) - sentAt(from), 4300);
        EXPECT_EQ(litLamps(), (QStringList{"lc50mV1", "lc50mV2", "lc50mV3", "lc50mV4"}));
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join('|'));
    });
    EXPECT_EQ(sim::brensa45XCalibrations(*device), (QList<std::pair<qint64, int>>{{26, 3}}));
}

// The zero refused at its second range: one box, no lamp, no third range,
// and a fourth switch still leaves the input on 50 mV at 0.
TEST_F(Brensa45XCalibration, AZeroRefusedPartwayStillLeavesTheInputOn50mV)
{
    openModule();
    calibrate([&] {
        sim::brensa45XKnobs(*device)->refusals = {false, true};
        choose(kZero);
        const int from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from),
                  step(1, 1, 50, 0, 16, 2) + step(1, 2, 1000, 0, 16, 2) + range(1, 1, 50, 0) + refresh());
        EXPECT_TRUE(litLamps().isEmpty());
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Настройка не проведена: сигнал CALE"))});
    });
}

// "Колба" on input 2: type K in 0…4 at the reference, mode word 129 and
// command 4, taken one input at a time.
TEST_F(Brensa45XCalibration, TheColdJunctionIsTakenAloneOnTypeK)
{
    openModule();
    calibrate([&] {
        pick("cbChannel", 1);
        choose(kCJC);
        EXPECT_FALSE(in<QComboBox>("cbCalType")->isEnabled());
        const int from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), step(2, 13, 4, 23, 129, 4) + refresh());
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lcCJC")});
    });
}

// Output 2 at 4 mA: mode word 33 with five times the step, trimmed by 5
// and 6 and stored by 9; at 20 mA 65 with 7, 8 and 10. Leaving the step
// edit with 2 writes 5; the next choice writes 10.
TEST_F(Brensa45XCalibration, TheOutputPointsTrimAndStoreOutputTwo)
{
    openModule();
    calibrate([&] {
        pick("cbOut", 1);
        int from = mark();
        choose(k4mA);
        EXPECT_EQ(requests(from), (QStringList{put("CALIBRATIONENABLE", 33), put("CLBU", 5)}));
        from = mark();
        press("bbUp");
        press("bbDown");
        press("bbOutputSave");
        EXPECT_EQ(requests(from), QStringList({put("CALIBRATIONCOMMAND", 5), put("CALIBRATIONCOMMAND", 6),
                                               put("CALIBRATIONCOMMAND", 9), asked("DEVICEDIAG")})
                                      + refresh());
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc4mAOut2")});
        from = mark();
        auto* stepEdit = in<QLineEdit>("edCLBUdelta");
        stepEdit->setFocus();
        stepEdit->selectAll();
        QTest::keyClicks(stepEdit, QStringLiteral("2"));
        QTest::keyClick(stepEdit, Qt::Key_Tab);
        EXPECT_EQ(requests(from), QStringList{put("CLBU", 5)});
        from = mark();
        choose(k20mA);
        EXPECT_EQ(requests(from), (QStringList{put("CALIBRATIONENABLE", 65), put("CLBU", 10)}));
        press("bbUp");
        press("bbDown");
        press("bbOutputSave");
        EXPECT_EQ(litLamps(), (QStringList{"lc20mAOut2", "lc4mAOut2"}));
    });
    EXPECT_EQ(sim::brensa45XCalibrations(*device),
              (QList<std::pair<qint64, int>>{{33, 5}, {33, 6}, {33, 9}, {65, 7}, {65, 8}, {65, 10}}));
}

// A write of FILTER2 refused on opening: its box, none of the later
// writes, and the values left unread.
TEST_F(Brensa45XCalibration, AFailedOpeningStopsAtItsWrite)
{
    openModule();
    const quint16 filter2 = row("FILTER2").modbusRegister;
    device->onRequest = [filter2](sim::Instrument& in, const QByteArray& request) {
        const bool writes = quint8(request[1]) == 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == filter2;
        in.faults.exceptionCode = writes ? 4 : 0;
    };
    calibrate([&] {
        device->onRequest = {};
        device->faults.exceptionCode = 0;
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Ошибка записи FILTER2"))});
        EXPECT_EQ(writtenKeys().filter(QStringLiteral("INPUTFUNC")), QStringList());
        EXPECT_EQ(in<QLineEdit>("edInputValue1")->text(), QStringLiteral("Н/Д"));
    });
}
