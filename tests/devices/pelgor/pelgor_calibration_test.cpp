// The controllers' calibration dialogs against the simulated units, opened
// from the page: what opening and closing write, the points offered on
// their channels only with their mode words and lamps, the pauses of a
// point, the unit's refusal, and the defaults that end the adjustment.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/widgets/Lightchk.h"
#include "devices/pelgor/PelgorDialogs.h"
#include "devices/pelgor/prPelgor.h"
#include "sim/SimPelgor.h"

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

// What the defaults' box adds where they did not go in: the resistance type
// the opening set on the first inputs stays until closing gives it back.
QString typesLeft(int inputs)
{
    QString text = QStringLiteral("\r\nВ приборе могут остаться значения настройки:");
    for (int n = 1; n <= inputs; ++n)
        text +=
            QStringLiteral("\r\nПараметры каналов: Канал %1, Тип датчика (SENSOR%1) = Сопротивление 0…250 Ом").arg(n);
    return text;
}

// Channel 3 has lost its sensor at work; it is no channel of the dialogs.
QStringList refresh(bool first = true)
{
    QStringList reads = {asked("INPUTDIAGNOSTICS"), asked("INPUTVALUE1")};
    if (first)
        reads << asked("INPUTVALUE2");
    return reads << asked("INPUTVALUE4");
}

// A point on channel c: the range, the reference, the mode word and the
// command, then the unit's word on it.
QStringList step(int c, int type, double reference, int enable, int command)
{
    return {put(numbered("SENSOR", c), type), put("CLBU", reference), put("CALIBRATIONENABLE", enable),
            put("CALIBRATIONCOMMAND", command), asked("DEVICEDIAGNOSTICS")};
}

const QString kNotAllDone = QStringLiteral("Проведены не все настройки!");

enum Item { k250Ohm, kZero, kGain };

} // namespace

class PelgorCalibration : public PageTest {
public:
    TCalibrationDialog* dialog = nullptr;
    // The clock and the traffic at every pause.
    QList<std::pair<qint64, int>> marks;

    void openUnit(int code)
    {
        open(code, TprPelgor::Registers());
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
    QList<std::pair<qint64, int>> commands() const { return sim::pelgorKnobs(*device)->commands; }
};

struct PelgorCalibrationCase {
    int code;
    const char* formClass;
    const char* caption;
    QStringList items;
    QStringList lamps;
    // SENSORn read on opening, written then, and given back on closing.
    std::vector<std::pair<int, int>> opening;
    std::vector<std::pair<int, int>> given;
    const char* gainText;
};

void PrintTo(const PelgorCalibrationCase& v, std::ostream* os) { *os << v.formClass; }

class PelgorCalibrationUnit : public PelgorCalibration, public testing::WithParamInterface<PelgorCalibrationCase> {};

// Opening reads the sensor types it changes, switches the channels to the
// calibration ranges and refreshes; closing resets the mode word and the
// command, gives the working types back and warns of the points not done.
TEST_P(PelgorCalibrationUnit, OpeningSwitchesTheRangesAndClosingGivesThemBack)
{
    const PelgorCalibrationCase& v = GetParam();
    openUnit(v.code);
    const int from = mark();
    int closing = 0;
    calibrate([&] {
        EXPECT_EQ(dialog->objectName(), QString::fromLatin1(v.formClass));
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(v.caption));
        QStringList texts;
        for (QRadioButton* item : items())
            texts << item->text();
        EXPECT_EQ(texts, v.items);
        QStringList lamps;
        for (TLightCheck* l : dialog->findChildren<TLightCheck*>())
            lamps << l->objectName();
        lamps.sort();
        EXPECT_EQ(lamps, v.lamps);
        EXPECT_EQ(in<QLineEdit>("edCLBU250Ohm")->text(), QStringLiteral("250,0"));
        EXPECT_EQ(in<QLineEdit>("edCLBU50mV")->text(), QString::fromUtf8(v.gainText));
        EXPECT_FALSE(in<QPushButton>("bbInputCal")->isEnabled());
        EXPECT_EQ(in<QLineEdit>("edInputValuePh1"), nullptr);
        QStringList expected;
        for (const auto& [n, type] : v.opening)
            expected << asked(numbered("SENSOR", n));
        for (const auto& [n, type] : v.opening)
            expected << put(numbered("SENSOR", n), type);
        EXPECT_EQ(requests(from), expected + refresh(v.code == TprPelgor::kPelgor1));
        test::snapshot(dialog, QString::fromLatin1(v.formClass));
        EXPECT_EQ(test::lampsHeading(dialog), QStringLiteral("Настройка проведена:"));
        closing = mark();
    });
    QStringList expected = {put("CALIBRATIONENABLE", 0), put("CALIBRATIONCOMMAND", 0)};
    for (const auto& [n, type] : v.given)
        expected << put(numbered("SENSOR", n), type);
    EXPECT_EQ(requests(closing), expected);
    EXPECT_EQ(test::shownTexts(), QStringList{kNotAllDone});
}

INSTANTIATE_TEST_SUITE_P(Units, PelgorCalibrationUnit,
                         testing::Values(PelgorCalibrationCase{TprPelgor::kPelgor1,
                                                               "TPelgor1CalibrateForm",
                                                               "Метрологическая настройка Pelgor-1",
                                                               {"250 Ом", "0", "40 мВ"},
                                                               {"lc0V4", "lc250Ohm1", "lc250Ohm2", "lc50mV4"},
                                                               {{1, 6}, {2, 6}, {3, 6}, {4, 0}},
                                                               {{1, 24}, {2, 24}, {3, 25}, {4, 3}},
                                                               "40,00"},
                                         PelgorCalibrationCase{TprPelgor::kPelgor2,
                                                               "TPelgor2CalibrateForm",
                                                               "Метрологическая настройка Pelgor-2",
                                                               {"250 Ом", "0", "20 мА"},
                                                               {"lc0V4", "lc250Ohm1", "lc50mV4"},
                                                               {{1, 6}, {4, 4}},
                                                               {{1, 24}, {4, 3}},
                                                               "20,00"}),
                         [](const auto& tested) { return std::string(tested.param.formClass); });

// "250 Ом" is offered on channels 1 and 2 only. On channel 2 alone (17) it
// lights its lamp after the range's 4 s, the unit's 1,5 s and 1,6 s more;
// for the group from channel 1 (24) both lamps.
TEST_F(PelgorCalibration, TheResistancePointIsTakenOnItsChannelsOnly)
{
    openUnit(TprPelgor::kPelgor1);
    calibrate([&] {
        pick("cbChannel", 2);
        choose(k250Ohm);
        EXPECT_TRUE(in<QLineEdit>("edCLBU250Ohm")->isEnabled());
        EXPECT_FALSE(in<QPushButton>("bbInputCal")->isEnabled());
        pick("cbChannel", 1);
        choose(k250Ohm);
        EXPECT_TRUE(in<QPushButton>("bbInputCal")->isEnabled());
        int from = mark();
        press("bbInputCal");
        const QStringList taken = step(2, 6, 250, 17, 3);
        EXPECT_EQ(requests(from), taken + refresh());
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc250Ohm2")});
        EXPECT_GE(sentAt(from + 1) - sentAt(from), 4200);
        EXPECT_LT(sentAt(from + 1) - sentAt(from), 4300);
        EXPECT_GE(sentAt(from + 4) - sentAt(from + 3), 1700);
        EXPECT_LT(sentAt(from + 4) - sentAt(from + 3), 1800);
        EXPECT_GE(sentAt(from + int(taken.size())) - sentAt(from + int(taken.size()) - 1), 1600);
        darken();
        pick("cbCalType", 1);
        pick("cbChannel", 0);
        choose(k250Ohm);
        from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), step(1, 6, 250, 24, 3) + refresh());
        EXPECT_EQ(litLamps(), (QStringList{QStringLiteral("lc250Ohm1"), QStringLiteral("lc250Ohm2")}));
        EXPECT_TRUE(test::shownTexts().isEmpty()) << qPrintable(test::shownTexts().join('|'));
    });
    EXPECT_EQ(commands(), (QList<std::pair<qint64, int>>{{17, 3}, {24, 3}}));
}

struct ZeroCase {
    int code;
    int type;
    int channel;
};

class PelgorZero : public PelgorCalibration, public testing::WithParamInterface<ZeroCase> {};

// The zero of channel 4 for the group (27): its range, "0,0", command 2.
// The Pelgor-2 zeroes on 0…20 mA, not on the 4…20 mA it opened with.
TEST_P(PelgorZero, TheZeroOfChannelFourIsTakenOnItsRange)
{
    const ZeroCase& c = GetParam();
    openUnit(c.code);
    calibrate([&] {
        pick("cbCalType", 1);
        pick("cbChannel", c.channel);
        choose(kZero);
        const int from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), step(4, c.type, 0, 27, 2) + refresh(c.code == TprPelgor::kPelgor1));
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc0V4")});
    });
    EXPECT_EQ(commands(), (QList<std::pair<qint64, int>>{{27, 2}}));
}

INSTANTIATE_TEST_SUITE_P(Units, PelgorZero,
                         testing::Values(ZeroCase{TprPelgor::kPelgor1, 0, 2}, ZeroCase{TprPelgor::kPelgor2, 3, 1}),
                         [](const auto& tested) { return "Pelgor" + std::to_string(tested.param.code - 32); });

// A point chosen, then another channel: the take button, still enabled,
// sends nothing but waits and refreshes. CALE after a point: the unit's
// refusal is shown and the lamp stays dark.
TEST_F(PelgorCalibration, NothingChosenTakesNothingAndARefusalLeavesTheLampDark)
{
    openUnit(TprPelgor::kPelgor1);
    calibrate([&] {
        choose(k250Ohm);
        pick("cbChannel", 1);
        EXPECT_EQ(dialog->ItemIndex(), -1);
        EXPECT_TRUE(in<QPushButton>("bbInputCal")->isEnabled());
        int from = mark();
        const qint64 at = test::clock().nowMs();
        press("bbInputCal");
        EXPECT_EQ(requests(from), refresh());
        EXPECT_GE(sentAt(from) - at, 1600);
        EXPECT_TRUE(commands().isEmpty());

        sim::pelgorKnobs(*device)->refusals = {true};
        pick("cbChannel", 2);
        choose(kGain);
        from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), step(4, 0, 40, 19, 3) + refresh());
        EXPECT_TRUE(litLamps().isEmpty());
        EXPECT_EQ(test::shownTexts(), QStringList{failed(QStringLiteral("Настройка не проведена: сигнал CALE"))});
    });
}

// Channel 4 above its upper limit (bit 13): the text instead of the value,
// which is not asked for.
TEST_F(PelgorCalibration, AStatusBitStandsInForTheValue)
{
    openUnit(TprPelgor::kPelgor1);
    sim::setPelgor(*device, "INPUTDIAGNOSTICS", 1 << 13);
    calibrate([&] {
        EXPECT_EQ(in<QLineEdit>("edInputValue4")->text(), QStringLiteral("Верхняя граница"));
        const int from = mark();
        press("bbUpdate");
        EXPECT_EQ(requests(from), QStringList({asked("INPUTDIAGNOSTICS"), asked("INPUTVALUE1"), asked("INPUTVALUE2")}));
    });
}

// What the program said beyond the questions it asked.
static QStringList said()
{
    QStringList texts;
    for (const auto& m : test::messages().shown)
        if (m.icon != platform::MsgIcon::Question)
            texts << m.text;
    return texts;
}

// The defaults name what they write and ask first: No writes nothing. They
// take the outputs off the network, put the working types back and close,
// with the notice of the points left; closing then gives back nothing the
// operator's defaults set. Without HMICONTROL read they write nothing, say
// so once with the sensor types the opening set, and leave the dialog open.
TEST_F(PelgorCalibration, TheDefaultsEndTheAdjustmentOrWriteNothing)
{
    openUnit(TprPelgor::kPelgor1);
    sim::setPelgor(*device, "HMICONTROL", 7);
    int from = 0;
    calibrate([&] {
        from = mark();
        test::messages().answer = platform::mbNo;
        press("bbSetDefaultValues");
        test::messages().answer = 0;
        EXPECT_TRUE(requests(from).isEmpty());
        EXPECT_TRUE(dialog->isVisible());
        ASSERT_EQ(test::shownTexts().size(), 1);
        EXPECT_TRUE(test::shownTexts()[0].contains(QStringLiteral("(SENSOR4) = Напряжение 0…50 мВ\r\n")));
        EXPECT_TRUE(
            test::shownTexts()[0].contains(QStringLiteral("Управление выходами по сети будет отключено (HMICONTROL)")));
        test::messages().shown.clear();

        const quint16 hmi = row("HMICONTROL").modbusRegister;
        device->holding.erase(hmi);
        from = mark();
        press("bbSetDefaultValues");
        EXPECT_EQ(requests(from), QStringList{asked("HMICONTROL")});
        EXPECT_EQ(said(), QStringList{failed(QStringLiteral("Ошибка чтения HMICONTROL") + typesLeft(3))});
        EXPECT_TRUE(dialog->isVisible());
        sim::setPelgor(*device, "HMICONTROL", 7);
        test::messages().shown.clear();
        from = mark();
        press("bbSetDefaultValues");
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(requests(from),
              (QStringList{asked("HMICONTROL"), put("HMICONTROL", 6), put("HOSTDISCRETEOUTPUTS", 0),
                           put("HOSTPOWER", 0), put("SENSOR1", 20), put("SENSOR2", 20), put("SENSOR3", 20),
                           put("SENSOR4", 0), put("CALIBRATIONENABLE", 0), put("CALIBRATIONCOMMAND", 0)}));
    EXPECT_EQ(said(), QStringList{kNotAllDone});
}

// A Pelgor-2 that does not take the working types back: the box says the
// defaults may not be in, and which type the adjustment may have left, and
// the dialog stays open; once the unit answers
// they go in and the adjustment ends.
TEST_F(PelgorCalibration, DefaultsADeafUnitDoesNotTakeAreSaid)
{
    openUnit(TprPelgor::kPelgor2);
    calibrate([&] {
        device->faults.silent = true;
        test::messages().shown.clear();
        press("bbSetDefaultValues");
        EXPECT_EQ(said(), QStringList{failed(pelgor::DefaultsNotIn() + typesLeft(1))});
        EXPECT_TRUE(dialog->isVisible());
        device->faults.silent = false;
        test::messages().shown.clear();
        const int from = mark();
        press("bbSetDefaultValues");
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(requests(from).mid(0, 2), (QStringList{put("SENSOR1", 20), put("SENSOR4", 4)}));
    });
}
