// The controllers' check dialogs against the simulated units, opened from
// the page: the tick, the network control of the outputs and the power with
// their fresh reads, the defaults that end the check under any locale, and
// every way of closing either Pelgor-1 dialog over a line that answers and
// over one gone deaf.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/dialogs/CheckDialog.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/pelgor/PelgorDialogs.h"
#include "devices/pelgor/prPelgor.h"
#include "sim/SimPelgor.h"

#include <QGroupBox>
#include <QRadioButton>

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

QString put(const QString& key, double value) { return QStringLiteral("%1=%2").arg(key).arg(value); }
QString asked(const QString& key) { return key + QLatin1Char('?'); }

QStringList asks(std::initializer_list<const char*> keys)
{
    QStringList reads;
    for (const char* key : keys)
        reads << asked(QString::fromLatin1(key));
    return reads;
}

// Channel 3 has lost its sensor at work: its signal is not asked for.
const QStringList kTick1 =
    asks({"INPUTDIAGNOSTICS", "INPUTVALUE1", "INPUTVALUE2", "INPUTVALUE4", "INPUTVALUEPH1", "INPUTVALUEPH2",
          "INPUTVALUEPH3", "INPUTVALUEPH4", "SENSOR1", "SENSOR2", "SENSOR3", "SENSOR4", "DISCRETEOUTPUTS",
          "HOSTDISCRETEOUTPUTS", "CURRENTPOWER", "HOSTPOWER", "DISCRETEINPUTS", "HMICONTROL"});
const QStringList kTick2 =
    asks({"INPUTDIAGNOSTICS", "INPUTVALUE1", "INPUTVALUE4", "INPUTVALUEPH1", "INPUTVALUEPH4", "SENSOR1", "SENSOR4"});

const char* const kNetworkControls[] = {"chbK1", "chbK2", "chbK3", "chbK4",
                                        "chbK5", "chbK6", "chbK7", "edOutPowerHost"};

} // namespace

class PelgorCheck : public PageTest {
public:
    TCheckDialog* dialog = nullptr;

    void openUnit(int code = TprPelgor::kPelgor1)
    {
        open(code, TprPelgor::Registers());
        tick();
    }
    void put(const char* key, double value) { sim::setPelgor(*device, key, value); }
    void check(const std::function<void()>& work) { workIn("bbCheck", dialog, work); }
    void tickDialog() { dialog->MainTimerTimer(); }

    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QString shown(const char* name) const { return in<TEdit>(name)->text(); }
    void click(const char* box) { QTest::mouseClick(in<TCheckBox>(box), Qt::LeftButton, {}, QPoint(6, 6)); }
    void press(const char* button) { QTest::mouseClick(in<QPushButton>(button), Qt::LeftButton); }
    int mark() const { return int(bus.traffic.size()); }
    static QStringList errors()
    {
        QStringList texts;
        for (const auto& m : test::messages().shown)
            if (m.icon == platform::MsgIcon::Error)
                texts << m.text;
        return texts;
    }
    void typeInto(const char* edit, const QString& text, Qt::Key key = Qt::Key_Return)
    {
        auto* e = in<TEdit>(edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, key);
    }
    bool networkEnabled() const
    {
        bool all = true;
        bool none = true;
        for (const char* name : kNetworkControls) {
            const bool on = in<QWidget>(name)->isEnabled();
            all = all && on;
            none = none && !on;
        }
        EXPECT_TRUE(all || none);
        return all;
    }
};

struct PelgorCheckCase {
    int code;
    const char* formClass;
    const char* caption;
    QStringList tick;
    int lamps;
    // What closing gives back: the network's control and what the outputs
    // and the power were set to over it.
    QStringList closing;
    // What the defaults write, in order, and the sensor types they leave;
    // what their question says beyond the values.
    QStringList defaults;
    QString saidToo;
};

void PrintTo(const PelgorCheckCase& c, std::ostream* os) { *os << c.formClass; }

class PelgorCheckUnit : public PelgorCheck, public testing::WithParamInterface<PelgorCheckCase> {};

// Opening reads the test set-up it gives back, writes nothing and ticks
// every 100 ms; closing gives that set-up back. The defaults name what they
// write and ask first: No writes nothing; yes leaves the working sensor
// types and closes.
TEST_P(PelgorCheckUnit, TheTickShowsTheUnitAndTheDefaultsEndTheCheck)
{
    const PelgorCheckCase& c = GetParam();
    openUnit(c.code);
    put("HMICONTROL", 6);
    int from = mark();
    check([&] {
        EXPECT_EQ(dialog->objectName(), QString::fromLatin1(c.formClass));
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(dialog->MainTimer->interval(), 100);
        EXPECT_EQ(requests(from), c.tick);
        EXPECT_EQ(in<TComboBox>("cbSensor1")->count(), 29);
        EXPECT_EQ(in<TComboBox>("cbSensor4")->currentIndex(), 3);
        EXPECT_EQ(shown("edInputValue4"), QStringLiteral("12,500"));
        EXPECT_EQ(shown("edInputValuePh1"), QStringLiteral("121,375"));
        EXPECT_EQ(dialog->findChildren<TLightCheck*>().size(), c.lamps);
        test::snapshot(dialog, QString::fromLatin1(c.formClass));
        from = mark();
    });
    EXPECT_EQ(requests(from), c.closing);
    check([&] {
        from = mark();
        test::messages().answer = platform::mbNo;
        press("bbSetDefaultValues");
        test::messages().answer = 0;
        EXPECT_TRUE(requests(from).isEmpty());
        EXPECT_TRUE(dialog->isVisible());
        press("bbSetDefaultValues");
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(requests(from), c.defaults);
    EXPECT_TRUE(errors().isEmpty()) << qPrintable(errors().join('|'));
    ASSERT_EQ(test::shownTexts().size(), 2);
    for (const QString& question : test::shownTexts()) {
        EXPECT_TRUE(question.contains(QStringLiteral("Параметры каналов: Канал 1, Тип датчика (SENSOR1) = 100М")))
            << qPrintable(question);
        EXPECT_TRUE(question.contains(c.saidToo)) << qPrintable(question);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Units, PelgorCheckUnit,
    testing::Values(PelgorCheckCase{TprPelgor::kPelgor1,
                                    "TPelgor1CheckForm",
                                    "Поверка Pelgor-1",
                                    asks({"HMICONTROL", "HOSTDISCRETEOUTPUTS", "HOSTPOWER"}) + kTick1,
                                    11,
                                    {put("HMICONTROL", 6), put("HOSTDISCRETEOUTPUTS", 0), put("HOSTPOWER", 0)},
                                    QStringList{asked("HMICONTROL"), put("HMICONTROL", 6),
                                                put("HOSTDISCRETEOUTPUTS", 0), put("HOSTPOWER", 0), put("SENSOR1", 20),
                                                put("SENSOR2", 20), put("SENSOR3", 20), put("SENSOR4", 0)},
                                    QStringLiteral("Управление выходами по сети будет отключено (HMICONTROL)")},
                    PelgorCheckCase{TprPelgor::kPelgor2,
                                    "TPelgor2CheckForm",
                                    "Поверка Pelgor-2",
                                    kTick2,
                                    0,
                                    {},
                                    QStringList{put("SENSOR1", 20), put("SENSOR4", 4)},
                                    QStringLiteral("(SENSOR4) = ")}),
    [](const auto& tested) { return std::string(tested.param.formClass); });

// The network box sets bit 0 in a fresh read of HMICONTROL (6 → 7) and
// hands the outputs and the power over at the next tick; an output's box
// sets its bit in a fresh read of HOSTDISCRETEOUTPUTS, which the outputs
// then follow; the box cleared takes them back.
TEST_F(PelgorCheck, TheNetworkBoxHandsTheOutputsOver)
{
    openUnit();
    put("HMICONTROL", 6);
    check([&] {
        EXPECT_FALSE(networkEnabled());
        int from = mark();
        click("chbHost");
        EXPECT_EQ(requests(from), (QStringList{asked("HMICONTROL"), ::put("HMICONTROL", 7)}));
        tickDialog();
        EXPECT_TRUE(networkEnabled());
        from = mark();
        click("chbK3");
        EXPECT_EQ(requests(from), (QStringList{asked("HOSTDISCRETEOUTPUTS"), ::put("HOSTDISCRETEOUTPUTS", 4)}));
        tickDialog();
        EXPECT_TRUE(in<TLightCheck>("lcK3")->Checked());
        EXPECT_FALSE(in<TLightCheck>("lcK1")->Checked());
        from = mark();
        click("chbK3");
        EXPECT_EQ(requests(from), (QStringList{asked("HOSTDISCRETEOUTPUTS"), ::put("HOSTDISCRETEOUTPUTS", 0)}));
        click("chbHost");
        tickDialog();
        EXPECT_FALSE(networkEnabled());
        EXPECT_EQ(get("HMICONTROL"), 6);
    });
}

// The network power takes 0 and 100 as typed; -0,1, 100,1 and letters
// turn it red with a beep and write nothing, and leaving it takes the red
// away.
TEST_F(PelgorCheck, TheNetworkPowerTakesZeroToAHundred)
{
    openUnit();
    put("HMICONTROL", 1);
    check([&] {
        for (const char* text : {"0", "100"}) {
            const int from = mark();
            typeInto("edOutPowerHost", QString::fromLatin1(text));
            EXPECT_EQ(requests(from), QStringList{::put("HOSTPOWER", QString::fromLatin1(text).toDouble())});
        }
        EXPECT_FLOAT_EQ(float(get("CURRENTPOWER")), 100.0f);
        for (const QString& text : {QStringLiteral("-0,1"), QStringLiteral("100,1"), QStringLiteral("abc")}) {
            SCOPED_TRACE(text.toStdString());
            const int beeps = test::beeper().beeps;
            const int from = mark();
            typeInto("edOutPowerHost", text);
            EXPECT_TRUE(requests(from).isEmpty());
            EXPECT_TRUE(in<TEdit>("edOutPowerHost")->Refused());
            EXPECT_EQ(test::beeper().beeps, beeps + 1);
        }
        in<QWidget>("cbSensor1")->setFocus();
        EXPECT_FALSE(in<TEdit>("edOutPowerHost")->Refused());
    });
}

// A box or the defaults whose fresh read finds the unit silent write
// nothing, say so once and leave the dialog open.
TEST_F(PelgorCheck, ASilentWordAtAClickWritesNothing)
{
    openUnit();
    put("HMICONTROL", 1);
    check([&] {
        for (const auto& [key, control] : {std::pair{"HMICONTROL", "chbHost"},
                                           {"HOSTDISCRETEOUTPUTS", "chbK2"},
                                           {"HMICONTROL", "bbSetDefaultValues"}}) {
            SCOPED_TRACE(control);
            tickDialog();
            const quint16 reg = row(key).modbusRegister;
            const auto held = device->holding.at(reg);
            device->holding.erase(reg);
            test::messages().shown.clear();
            const int from = mark();
            if (QString::fromLatin1(control).startsWith(QLatin1String("chb")))
                click(control);
            else
                press(control);
            EXPECT_EQ(requests(from), QStringList{asked(QString::fromLatin1(key))});
            EXPECT_EQ(errors(), QStringList{QStringLiteral("Ошибка чтения ") + QString::fromLatin1(key)});
            EXPECT_TRUE(dialog->isVisible());
            device->holding[reg] = held;
        }
    });
}

// A unit that does not take the defaults: the box says they may not be in
// and the check stays open; once it answers, the defaults end the check.
TEST_F(PelgorCheck, DefaultsADeafUnitDoesNotTakeAreSaid)
{
    openUnit(TprPelgor::kPelgor2);
    check([&] {
        device->faults.silent = true;
        test::messages().shown.clear();
        press("bbSetDefaultValues");
        EXPECT_EQ(errors(), QStringList{pelgor::DefaultsNotIn()});
        EXPECT_TRUE(dialog->isVisible());
        device->faults.silent = false;
        test::messages().shown.clear();
        press("bbSetDefaultValues");
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_TRUE(errors().isEmpty()) << qPrintable(errors().join('|'));
}

// Under a locale whose separator is a point the defaults still write the
// power's zero in that locale's form and run to the end.
TEST_F(PelgorCheck, TheDefaultsCompleteUnderAnyLocale)
{
    openUnit();
    put("HOSTPOWER", 55);
    QLocale::setDefault(QLocale(QLocale::English));
    int from = 0;
    check([&] {
        from = mark();
        press("bbSetDefaultValues");
        EXPECT_FALSE(dialog->isVisible());
    });
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(requests(from).size(), 8);
    EXPECT_EQ(get("HOSTPOWER"), 0);
    EXPECT_EQ(get("SENSOR4"), 0);
}

// Every way of closing either Pelgor-1 dialog: over a unit that answers the
// calibration gives its sensor types back and the check the network's
// control of the outputs and what it set them to; over a deaf one both
// close and the unit keeps what it held, each naming what stays in one box.
// The defaults over a deaf unit write nothing and leave the dialog open,
// which Esc then closes.
TEST_F(PelgorCheck, EveryWayOfClosingLeavesTheUnitAsItShould)
{
    openUnit();
    const char* const held[] = {"SENSOR1",   "SENSOR2",           "SENSOR3",
                                "SENSOR4",   "HMICONTROL",        "HOSTDISCRETEOUTPUTS",
                                "HOSTPOWER", "CALIBRATIONENABLE", "CALIBRATIONCOMMAND"};
    const auto holding = [&] {
        QStringList values;
        for (const char* key : held)
            values << ::put(QString::fromLatin1(key), get(key));
        return values;
    };
    const QStringList before = holding();
    std::vector<double> values;
    for (const char* key : held)
        values.push_back(get(key));
    enum class Way { Escape, CloseBox, Defaults };
    for (const bool calibration : {true, false})
        for (const Way way : {Way::Escape, Way::CloseBox, Way::Defaults})
            for (const bool deaf : {false, true}) {
                SCOPED_TRACE(testing::Message() << (calibration ? "calibration" : "check") << ", way " << int(way)
                                                << (deaf ? ", deaf" : ""));
                sim::populatePelgor(*device, TprPelgor::kPelgor1);
                for (std::size_t i = 0; i < std::size(held); ++i)
                    put(held[i], values[i]);
                ASSERT_EQ(holding(), before);
                test::messages().shown.clear();
                QStringList closingHeld;
                const auto close = [&](QDialog* d) {
                    closingHeld = holding();
                    if (deaf)
                        device->address = 99;
                    if (way == Way::Escape)
                        QTest::keyClick(d, Qt::Key_Escape);
                    else if (way == Way::CloseBox)
                        d->close();
                    else
                        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("bbSetDefaultValues")),
                                          Qt::LeftButton);
                    EXPECT_EQ(d->isVisible(), way == Way::Defaults && deaf);
                    if (d->isVisible())
                        QTest::keyClick(d, Qt::Key_Escape);
                    EXPECT_FALSE(d->isVisible());
                };
                if (calibration) {
                    TCalibrationDialog* c = nullptr;
                    workIn("bbCalibrate", c, [&] {
                        QRadioButton* item = c->findChild<QGroupBox*>(QStringLiteral("rgCalibration"))
                                                 ->findChildren<QRadioButton*>()
                                                 .at(0);
                        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
                        QTest::mouseClick(c->findChild<QPushButton*>(QStringLiteral("bbInputCal")), Qt::LeftButton);
                        close(c);
                    });
                } else {
                    check([&] {
                        click("chbHost");
                        tickDialog();
                        click("chbK5");
                        typeInto("edOutPowerHost", QStringLiteral("55"));
                        close(dialog);
                    });
                }
                device->address = 1;
                QStringList expected = deaf ? closingHeld : before;
                if (!deaf && way == Way::Defaults)
                    expected = {::put("SENSOR1", 20),  ::put("SENSOR2", 20),          ::put("SENSOR3", 20),
                                ::put("SENSOR4", 0),   ::put("HMICONTROL", 0),        ::put("HOSTDISCRETEOUTPUTS", 0),
                                ::put("HOSTPOWER", 0), ::put("CALIBRATIONENABLE", 0), ::put("CALIBRATIONCOMMAND", 0)};
                EXPECT_EQ(holding(), expected);
                QStringList errors;
                for (const auto& m : test::messages().shown)
                    if (m.icon == platform::MsgIcon::Error)
                        errors << m.text;
                const int boxes = deaf ? (way == Way::Defaults ? 2 : 1) : 0;
                ASSERT_EQ(errors.size(), boxes) << qPrintable(errors.join('|'));
                if (deaf) {
                    const char* stayed = calibration ? "(SENSOR1)" : "(HOSTDISCRETEOUTPUTS) = 0";
                    EXPECT_TRUE(errors.last().contains(QLatin1String(stayed))) << qPrintable(errors.last());
                }
            }
}
