// The Tarkel-80 check dialogs against the simulated regulator of each
// variant, opened from the page: the set-up and the tick, the sensor
// presets, the compensation box, the network control of the outputs with
// its give-back, the network currents, and every way of closing either
// Tarkel-80 dialog, over a line that answers and over one gone deaf.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/dialogs/CheckDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/regulators/prTarkel8X.h"
#include "sim/SimModels.h"

#include <QGroupBox>
#include <QRadioButton>
#include <set>

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

QString put(const QString& key, double value) { return QStringLiteral("%1=%2").arg(key).arg(value); }
QString asked(const QString& key) { return key + QLatin1Char('?'); }
QString numbered(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

const qint64 kGuard = chosen::kRegulatorServiceGuard;

QStringList tickReads(bool analog = true)
{
    QStringList reads;
    for (const char* key : {"DEVICEDIAG", "INPUTDIAG", "INPUTVALUE1", "INPUTVALUE2", "INPUTVALUEPH1", "INPUTVALUEPH2",
                            "DOUTS", "SENSORTYPE1", "SENSORTYPE2", "HOSTDOUTS"})
        reads << asked(key);
    if (analog)
        for (const char* key : {"OUTVALUE1", "OUTVALUE3", "HOSTPOWER1", "HOSTPOWER3"})
            reads << asked(key);
    return reads;
}

// The outputs' sources as the instrument holds them before the check, and
// written back; skip names one never written.
QStringList sources(double value = 0, int skip = 0)
{
    QStringList writes;
    for (int n = 1; n <= 5; ++n)
        if (n != skip)
            writes << put(numbered("OUTINPUT", n), value > 0 ? value : n);
    return writes;
}

// What the check changes, read on opening: the outputs' sources, the
// relays and currents the network drives, the inputs' set-up; then the
// inputs' settings the finish gives back.
QStringList savedReads(bool analog = true)
{
    QStringList reads = {asked("OUTINPUT1"), asked("OUTINPUT2"), asked("OUTINPUT3"),
                         asked("OUTINPUT4"), asked("OUTINPUT5"), asked("HOSTDOUTS")};
    if (analog)
        reads << asked("HOSTPOWER1") << asked("HOSTPOWER3");
    reads << asked("FILTER1") << asked("FILTER2") << asked("INPUTFUNC1") << asked("INPUTFUNC2")
          << asked("CALIBRATIONENABLE");
    for (const char* channel : {"1", "2"})
        for (const char* stem : {"SENSORTYPE", "DECIMALPOINT", "LBT", "HBT"})
            reads << QLatin1String(stem) + QLatin1String(channel) + QLatin1Char('?');
    return reads;
}
const QStringList kSetUp = {put("FILTER1", 0), put("FILTER2", 0), put("INPUTFUNC1", 1), put("INPUTFUNC2", 1)};
const QStringList kCompensationOn = {put("CALIBRATIONENABLE", kGuard), put("CALIBRATIONCOMMAND", 20)};
const QStringList kInputsBack = {put("FILTER1", 2), put("FILTER2", 1), put("INPUTFUNC1", 1), put("INPUTFUNC2", 1)};

// Closing: the sources first, then the relays and currents as found, then
// the inputs' set-up; no command where nothing was switched.
QStringList closing(int skip = 0, bool analog = true, double relays = 2)
{
    QStringList writes = sources(0, skip) << put("HOSTDOUTS", relays);
    if (analog)
        writes << put("HOSTPOWER1", 12) << put("HOSTPOWER3", 0);
    return writes + kInputsBack;
}

} // namespace

class RegulatorsTarkel80Check : public PageTest {
public:
    TCheckDialog* dialog = nullptr;

    void openRegulator(bool analog = true, bool protectedMode = false)
    {
        open(analog ? TprTarkel8X::kTarkel80_2AT_2T : TprTarkel8X::kTarkel80_2R_2R, TprTarkel8X::Registers(),
             protectedMode);
        for (int n = 1; n <= 5; ++n)
            set(numbered("OUTINPUT", n).toLatin1().constData(), n);
        showTab(1);
        tick();
    }
    // The page's last read of a register, which the dialog shows by:
    // none, or the instrument's value now.
    void pageRead(const char* key, bool read)
    {
        TprDevReg* reg = form->Model().Reg(QString::fromLatin1(key));
        ASSERT_NE(reg, nullptr);
        if (read)
            form->Model().ReadReg(reg);
        else
            reg->Value.clear();
    }
    void check(const std::function<void()>& work) { workIn("bbCheck", dialog, work); }
    void tickDialog() { dialog->MainTimerTimer(); }

    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QString shown(const char* name) const { return in<TEdit>(name)->text(); }
    void click(const char* box) { QTest::mouseClick(in<TCheckBox>(box), Qt::LeftButton, {}, QPoint(6, 6)); }
    int mark() const { return int(bus.traffic.size()); }
    void typeInto(const char* edit, const QString& text, Qt::Key key)
    {
        auto* e = in<TEdit>(edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, key);
    }
    QStringList errors() const
    {
        QStringList shown;
        for (const auto& m : test::messages().shown)
            if (m.icon == platform::MsgIcon::Error)
                shown << m.text;
        return shown;
    }
};

struct Tarkel80CheckCase {
    bool analog;
    const char* formClass;
    std::vector<const char*> relays;
};

void PrintTo(const Tarkel80CheckCase& c, std::ostream* os) { *os << c.formClass; }

class RegulatorsTarkel80CheckVariant : public RegulatorsTarkel80Check,
                                       public testing::WithParamInterface<Tarkel80CheckCase> {};

// Opening reads what the check changes, sets both inputs up and ticks; the
// output controls wait for the network box; closing gives the sources, the
// outputs and the set-up back.
TEST_P(RegulatorsTarkel80CheckVariant, OpeningSetsUpTicksAndClosingGivesBack)
{
    const Tarkel80CheckCase& c = GetParam();
    openRegulator(c.analog);
    set("DOUTS", c.analog ? 0x08 : 0x11);
    const int from = mark();
    int closes = 0;
    check([&] {
        EXPECT_EQ(dialog->objectName(), QString::fromLatin1(c.formClass));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Поверка Tarkel-80"));
        EXPECT_EQ(dialog->MainTimer->interval(), 500);
        EXPECT_EQ(requests(from), savedReads(c.analog) + kSetUp + tickReads(c.analog));
        EXPECT_EQ(in<TComboBox>("cbSensor1")->count(), 38);
        EXPECT_EQ(in<TComboBox>("cbSensor2")->currentIndex(), 4);
        EXPECT_EQ(shown("edInputValue1"), QStringLiteral("109,152"));
        // Compensation on: its box, which switches it off, is clear.
        EXPECT_EQ(in<TCheckBox>("chbCJCOn")->checkState(), Qt::Unchecked);
        EXPECT_EQ(in<TCheckBox>("chbOutHost")->checkState(), Qt::Unchecked);
        QStringList lit;
        for (TLightCheck* l : dialog->findChildren<TLightCheck*>())
            if (l->Checked())
                lit << l->objectName();
        EXPECT_EQ(lit, c.analog ? QStringList{QStringLiteral("lcOut4")}
                                : (QStringList{QStringLiteral("lcOut1"), QStringLiteral("lcOut5")}));
        for (const char* relay : c.relays) {
            EXPECT_NE(in<TLightCheck>(QByteArray("lcOut").append(relay).constData()), nullptr) << relay;
            EXPECT_FALSE(in<TCheckBox>(QByteArray("chbOut").append(relay).constData())->isEnabled()) << relay;
        }
        EXPECT_EQ(dialog->findChildren<TLightCheck*>().size(), int(c.relays.size()));
        if (c.analog) {
            EXPECT_EQ(shown("edOutValue3"), QStringLiteral("6,760"));
            EXPECT_FALSE(in<TEdit>("edHostOutValue1")->isEnabled());
        } else {
            EXPECT_EQ(in<TEdit>("edOutValue1"), nullptr);
        }
        test::snapshot(dialog, QString::fromLatin1(c.formClass));
        closes = mark();
    });
    EXPECT_EQ(requests(closes), closing(0, c.analog));
}

INSTANTIATE_TEST_SUITE_P(Variants, RegulatorsTarkel80CheckVariant,
                         testing::Values(Tarkel80CheckCase{true, "TTarkel80_2AT_2TCheckForm", {"2", "4", "5"}},
                                         Tarkel80CheckCase{
                                             false, "TTarkel80_2R_2RCheckForm", {"1", "2", "3", "4", "5"}}),
                         [](const auto& tested) { return std::string(tested.param.formClass); });

// A sensor comes with its decimal point and scale: the signals' own, any
// other one decimal over 0…50.
TEST_F(RegulatorsTarkel80Check, ASensorComesWithItsPreset)
{
    openRegulator();
    set("SENSORTYPE2", 3);
    check([&] {
        int from = mark();
        AppTest::choose(in<TComboBox>("cbSensor2"), QStringLiteral("Ток 4…20 мА"));
        EXPECT_EQ(requests(from),
                  (QStringList{put("SENSORTYPE2", 4), put("DECIMALPOINT2", 2), put("LBT2", 4), put("HBT2", 20)}));
        from = mark();
        auto* list = in<TComboBox>("cbSensor1");
        list->setFocus();
        list->setCurrentIndex(25);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentText(), QStringLiteral("Pt100 (W100=1,385)"));
        EXPECT_EQ(requests(from),
                  (QStringList{put("SENSORTYPE1", 26), put("DECIMALPOINT1", 1), put("LBT1", 0), put("HBT1", 50)}));
    });
}

// The values show the decimals of the page's last read of the decimal
// point, three without one; the diagnosis replaces a channel's signal, its
// first bit first, and only then is the other channel's signal read.
TEST_F(RegulatorsTarkel80Check, TheTickShowsTheDecimalsAndDiagnosisOfEachChannel)
{
    openRegulator();
    set("INPUTVALUEPH1", 12.3456);
    set("DECIMALPOINT1", 2);
    for (const bool read : {true, false}) {
        SCOPED_TRACE(read ? "read by the page" : "never read");
        pageRead("DECIMALPOINT1", read);
        check([&] { EXPECT_EQ(shown("edInputValuePh1"), read ? QStringLiteral("12,35") : QStringLiteral("12,346")); });
    }
    check([&] {
        const struct {
            qint64 diag;
            const char* first;
            const char* second;
            const char* read;
            const char* unread;
        } cases[] = {{0x09, "Обрыв датчика", "12,250", "INPUTVALUE2", "INPUTVALUE1"},
                     {0x60, "109,152", "Верхняя граница", "INPUTVALUE1", "INPUTVALUE2"}};
        for (const auto& c : cases) {
            set("INPUTDIAG", double(c.diag));
            const int from = mark();
            tickDialog();
            EXPECT_EQ(shown("edInputValue1"), QString::fromUtf8(c.first));
            EXPECT_EQ(shown("edInputValue2"), QString::fromUtf8(c.second));
            EXPECT_TRUE(requests(from).contains(asked(QString::fromLatin1(c.read))));
            EXPECT_FALSE(requests(from).contains(asked(QString::fromLatin1(c.unread))));
        }
    });
}

// The compensation box commands by bit 4 of the last tick: set (on), the
// guard and 21; clear, the guard and 20.
TEST_F(RegulatorsTarkel80Check, TheCompensationBoxCommandsByTheLastTick)
{
    openRegulator();
    check([&] {
        int from = mark();
        click("chbCJCOn");
        EXPECT_EQ(requests(from), (QStringList{put("CALIBRATIONENABLE", kGuard), put("CALIBRATIONCOMMAND", 21)}));
        tickDialog();
        EXPECT_EQ(in<TCheckBox>("chbCJCOn")->checkState(), Qt::Checked);
        from = mark();
        click("chbCJCOn");
        EXPECT_EQ(requests(from), kCompensationOn);
    });
}

// The network box enables the output controls and puts every source on the
// network; cleared, it disables them and gives the sources back at once,
// and closing gives them back again. A relay box then sets its bit of the
// last read, a current is written within its bounds as typed.
TEST_F(RegulatorsTarkel80Check, TheNetworkBoxDrivesTheOutputsAndGivesTheirSourcesBack)
{
    openRegulator();
    set("HOSTDOUTS", 0);
    int closes = 0;
    check([&] {
        int from = mark();
        click("chbOutHost");
        EXPECT_EQ(requests(from), sources(9));
        for (const char* name : {"edHostOutValue1", "edHostOutValue3", "chbOut2", "chbOut4", "chbOut5"})
            EXPECT_TRUE(in<QWidget>(name)->isEnabled()) << name;
        tickDialog();
        click("chbOut4");
        EXPECT_EQ(writesTo("HOSTDOUTS"), QStringList{QStringLiteral("8")});
        for (const char* refused : {"3,5", "22,1", "x"}) {
            const int beeps = test::beeper().beeps;
            typeInto("edHostOutValue1", QString::fromUtf8(refused), Qt::Key_Return);
            EXPECT_TRUE(in<TEdit>("edHostOutValue1")->Refused()) << refused;
            EXPECT_EQ(test::beeper().beeps, beeps + 1) << refused;
        }
        for (const char* taken : {"4", "20", "3,599", "22,001"})
            typeInto("edHostOutValue3", QString::fromUtf8(taken), Qt::Key_Return);
        EXPECT_TRUE(writesTo("HOSTPOWER1").isEmpty());
        EXPECT_EQ(writesTo("HOSTPOWER3").size(), 4);
        EXPECT_NEAR(get("HOSTPOWER3"), 22.001, 1e-5);
        from = mark();
        click("chbOutHost");
        EXPECT_EQ(requests(from), sources());
        for (const char* name : {"edHostOutValue1", "edHostOutValue3", "chbOut2", "chbOut4", "chbOut5"})
            EXPECT_FALSE(in<QWidget>(name)->isEnabled()) << name;
        closes = mark();
    });
    // The relay and the current set over the network go back too.
    EXPECT_EQ(requests(closes), closing(0, true, 0));
    EXPECT_EQ(get("HOSTPOWER3"), 0);
    EXPECT_TRUE(errors().isEmpty()) << qPrintable(errors().join('|'));
}

// An output whose source could not be read on opening is never put on the
// network, so nothing of it is given back; the others come back both times
// and the dialog closes without a word.
TEST_F(RegulatorsTarkel80Check, AnUnreadSourceIsLeftAloneAndTheOthersComeBack)
{
    openRegulator();
    const quint16 source3 = row("OUTINPUT3").modbusRegister;
    device->onRequest = [source3](sim::Instrument& in, const QByteArray& request) {
        const bool reads = quint8(request[1]) == 3 && ((quint8(request[2]) << 8) | quint8(request[3])) == source3;
        in.faults.exceptionCode = reads ? 2 : 0;
    };
    int closes = 0;
    check([&] {
        device->onRequest = {};
        device->faults.exceptionCode = 0;
        int from = mark();
        click("chbOutHost");
        EXPECT_EQ(requests(from), sources(9, 3));
        from = mark();
        click("chbOutHost");
        EXPECT_EQ(requests(from), sources(0, 3));
        closes = mark();
        QTest::keyClick(dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(requests(closes), closing(3));
    EXPECT_TRUE(writesTo("OUTINPUT3").isEmpty());
    EXPECT_TRUE(errors().isEmpty()) << qPrintable(errors().join('|'));
}

// "Завершить поверку" gives back the inputs' settings found on opening,
// whatever sensors were chosen in the check (a current-loop channel gets
// its 4…20 mA back, not type K), and closes the check as every way does.
TEST_F(RegulatorsTarkel80Check, FinishingGivesBackTheInputsAsFoundAndCloses)
{
    openRegulator(false);
    ASSERT_EQ(get("SENSORTYPE2"), 4);
    int from = 0;
    check([&] {
        AppTest::choose(in<TComboBox>("cbSensor2"), QStringLiteral("Напряжение 0…50 мВ"));
        EXPECT_EQ(get("SENSORTYPE2"), 0);
        from = mark();
        QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
    });
    EXPECT_EQ(requests(from),
              QStringList({put("SENSORTYPE1", 24), put("DECIMALPOINT1", 1), put("LBT1", -50), put("HBT1", 150),
                           put("SENSORTYPE2", 4), put("DECIMALPOINT2", 2), put("LBT2", 0), put("HBT2", 100)})
                  + closing(0, false));
    EXPECT_EQ(get("SENSORTYPE2"), 4);
    EXPECT_EQ(get("HBT2"), 100);
    EXPECT_TRUE(errors().isEmpty()) << qPrintable(errors().join('|'));
}

// Over a line gone deaf, "Завершить поверку" names only the inputs'
// settings the check changed: the channel whose sensor the operator chose,
// never the other one, nor a bound written with the value it held.
TEST_F(RegulatorsTarkel80Check, FinishingOverADeadLineNamesOnlyTheInputsChanged)
{
    openRegulator(false);
    ASSERT_EQ(get("LBT2"), 0);
    check([&] {
        AppTest::choose(in<TComboBox>("cbSensor2"), QStringLiteral("Напряжение 0…50 мВ"));
        EXPECT_EQ(get("SENSORTYPE2"), 0);
        EXPECT_EQ(get("LBT2"), 0);
        device->faults.silent = true;
        QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
    });
    device->faults.silent = false;
    ASSERT_EQ(errors().size(), 1) << qPrintable(errors().join('|'));
    const QString box = errors()[0];
    EXPECT_TRUE(box.contains(QLatin1String("(SENSORTYPE2) = "))) << qPrintable(box);
    EXPECT_TRUE(box.contains(QLatin1String("(HBT2) = "))) << qPrintable(box);
    for (const char* unchanged : {"SENSORTYPE1", "DECIMALPOINT1", "LBT1", "HBT1", "LBT2"})
        EXPECT_FALSE(box.contains(QLatin1Char('(') + QLatin1String(unchanged) + QLatin1Char(')'))) << unchanged << "\n"
                                                                                                   << qPrintable(box);
}

// "Завершить поверку" and the closing after it are one give-back: over a
// dead line the first input's write finds the line silent after its
// retries, and every other write, of the button and of the closing, is
// tried once, for no more than a time-out and the write pause. Over a line
// that loses the first reply to every request, every input comes back,
// each request asked again, and no box shows.
TEST_F(RegulatorsTarkel80Check, FinishingOverADeadLineTriesEachRegisterOnce)
{
    openRegulator();
    const sim::Instrument::Registers found = device->holding;
    enum class Wire { Good, FirstRepliesLost, Dead };
    const auto finish = [&](Wire wire) {
        int from = 0;
        qint64 started = 0;
        qint64 took = 0;
        std::set<QByteArray> asked;
        test::messages().shown.clear();
        check([&] {
            AppTest::choose(in<TComboBox>("cbSensor2"), QStringLiteral("Напряжение 0…50 мВ"));
            device->faults.silent = wire == Wire::Dead;
            device->onRequest = [&asked, lossy = wire == Wire::FirstRepliesLost](sim::Instrument& instrument,
                                                                                 const QByteArray& request) {
                if (lossy && asked.insert(request).second)
                    instrument.faults.loseReplies = 1;
            };
            from = mark();
            started = test::clock().nowMs();
            QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
            took = test::clock().nowMs() - started;
            EXPECT_FALSE(dialog->isVisible());
        });
        device->faults = {};
        device->onRequest = {};
        return std::pair{requests(from), took};
    };

    const QStringList sent = finish(Wire::Good).first;
    ASSERT_EQ(sent.mid(0, 8),
              QStringList({put("SENSORTYPE1", 24), put("DECIMALPOINT1", 1), put("LBT1", -50), put("HBT1", 150),
                           put("SENSORTYPE2", 4), put("DECIMALPOINT2", 2), put("LBT2", 0), put("HBT2", 100)}));
    EXPECT_EQ(device->holding, found);
    EXPECT_TRUE(errors().isEmpty()) << qPrintable(errors().join('|'));

    const QStringList lossy = finish(Wire::FirstRepliesLost).first;
    for (const QString& request : sent)
        EXPECT_GE(lossy.count(request), 2) << qPrintable(request);
    EXPECT_EQ(device->holding, found);
    EXPECT_TRUE(errors().isEmpty()) << qPrintable(errors().join('|'));

    const auto [dead, took] = finish(Wire::Dead);
    QStringList once = sent;
    for (int retry = 1; retry < kParamAttempts; ++retry)
        once.prepend(sent.first());
    EXPECT_EQ(dead, once);
    // The first write's retries, each after a quiet wait for the address it
    // left unanswered, then one time-out and one write pause for each other.
    const int timeout = line.readTimeoutMs(form->Model().Reg(QStringLiteral("SENSORTYPE1"))->ModbusWriteFrame.Expected);
    const int pause = form->Model().WritePauseMs();
    const qint64 retried = kParamAttempts * (timeout + pause) + (kParamAttempts - 1) * timeout;
    EXPECT_LE(took, retried + (sent.size() - 1) * (timeout + pause));
    ASSERT_EQ(errors().size(), 1) << qPrintable(errors().join('|'));
    EXPECT_TRUE(errors()[0].contains(QLatin1String("(SENSORTYPE2) = "))) << qPrintable(errors()[0]);
}

// The compensation is a state like any other: found off, it stays off
// whichever way the check closes; switched off by the operator, closing
// switches it on again.
TEST_F(RegulatorsTarkel80Check, TheCompensationComesBackAsFound)
{
    openRegulator();
    for (const bool foundOff : {true, false}) {
        SCOPED_TRACE(foundOff ? "found off" : "found on");
        set("DEVICEDIAG", foundOff ? 16 : 0);
        check([&] {
            tickDialog();
            if (!foundOff)
                click("chbCJCOn");
            EXPECT_EQ(get("DEVICEDIAG"), 16);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(get("DEVICEDIAG"), foundOff ? 16 : 0);
        EXPECT_EQ(writesTo("CALIBRATIONCOMMAND").count(QStringLiteral("20")), foundOff ? 0 : 1);
    }
}

// Both dialogs closed every way, after they changed what they change:
// over a line that answers the instrument holds again what it held before
// opening (the sensors the operator finished on excepted); over a deaf one
// the dialog still closes, the instrument keeps what it held at that
// moment, and one error box names it as what may stay: no reply told.
TEST_F(RegulatorsTarkel80Check, EveryWayOfClosingEitherDialogGivesBackOrNamesWhatStays)
{
    openRegulator(true, true);
    const char* const held[] = {"FILTER1",    "FILTER2",    "FILTER3",    "FILTER4",     "INPUTFUNC1",
                                "INPUTFUNC2", "INPUTFUNC3", "INPUTFUNC4", "SENSORTYPE1", "SENSORTYPE2",
                                "LBT1",       "LBT2",       "HBT1",       "HBT2",        "OUTINPUT1",
                                "OUTINPUT2",  "OUTINPUT3",  "OUTINPUT4",  "OUTINPUT5",   "DEVICEDIAG"};
    set("FILTER3", 3);
    set("INPUTFUNC4", 2);
    const auto holding = [&] {
        QStringList values;
        for (const char* key : held)
            values << put(QString::fromLatin1(key), get(key));
        return values;
    };
    const QStringList before = holding();
    std::vector<double> values;
    for (const char* key : held)
        values.push_back(get(key));
    enum class Way { Escape, CloseBox, Finish };
    const struct {
        bool calibration;
        Way way;
        bool deaf;
    } cases[] = {
        {false, Way::Escape, false}, {false, Way::CloseBox, false}, {false, Way::Finish, false},
        {false, Way::Escape, true},  {false, Way::CloseBox, true},  {false, Way::Finish, true},
        {true, Way::Escape, false},  {true, Way::CloseBox, false},  {true, Way::Escape, true},
        {true, Way::CloseBox, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.calibration ? "calibration" : "check") << ", way " << int(c.way)
                                        << (c.deaf ? ", deaf" : ""));
        sim::populateModel(*device, TprTarkel8X::kTarkel80_2AT_2T);
        for (std::size_t i = 0; i < std::size(held); ++i)
            set(held[i], values[i]);
        ASSERT_EQ(holding(), before);
        test::messages().shown.clear();
        QStringList closingHeld;
        QDialog* open = nullptr;
        const auto close = [&](QDialog* d) {
            closingHeld = holding();
            if (c.deaf)
                device->address = 99;
            if (c.way == Way::Escape)
                QTest::keyClick(d, Qt::Key_Escape);
            else if (c.way == Way::CloseBox)
                d->close();
            else
                QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("bbSetDefaultValues")), Qt::LeftButton);
            EXPECT_FALSE(d->isVisible());
            open = d;
        };
        if (c.calibration) {
            TCalibrationDialog* calibration = nullptr;
            workIn("bbCalibrate", calibration, [&] {
                QRadioButton* item = calibration->findChild<QGroupBox*>(QStringLiteral("rgCalibration"))
                                         ->findChildren<QRadioButton*>()
                                         .at(1);
                QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
                QTest::mouseClick(calibration->findChild<QPushButton*>(QStringLiteral("bbInputCal")), Qt::LeftButton);
                close(calibration);
            });
        } else {
            check([&] {
                click("chbCJCOn");
                click("chbOutHost");
                close(dialog);
            });
        }
        device->address = 1;
        EXPECT_NE(open, nullptr);
        // The finish gives back the sensors found, as every other way.
        const QStringList expected = c.deaf ? closingHeld : before;
        EXPECT_EQ(holding(), expected);
        if (c.deaf) {
            ASSERT_EQ(errors().size(), 1) << qPrintable(errors().join('|'));
            EXPECT_TRUE(
                errors()[0].startsWith(QStringLiteral("Прибор не подтвердил восстановление значений параметров:")));
            EXPECT_TRUE(errors()[0].contains(QLatin1String(c.calibration ? "SENSORTYPE1" : "OUTINPUT1")))
                << qPrintable(errors()[0]);
            // Named as the page shows it, the key in brackets.
            EXPECT_TRUE(errors()[0].contains(c.calibration ? QStringLiteral("Параметры входов: Тип датчика, Канал 1")
                                                           : QStringLiteral("Параметры выходов: Источник сигнала, 1")))
                << qPrintable(errors()[0]);
            // The inputs this two-input model has no controls for are never named.
            for (const char* absent : {"FILTER3", "FILTER4", "INPUTFUNC3", "INPUTFUNC4"})
                EXPECT_FALSE(errors()[0].contains(QLatin1String(absent))) << absent << "\n" << qPrintable(errors()[0]);
        } else {
            EXPECT_TRUE(errors().isEmpty()) << qPrintable(errors().join('|'));
        }
    }
}
