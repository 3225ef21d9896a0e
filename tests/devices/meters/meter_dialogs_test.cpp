// The meters' calibration dialogs against the simulated meters, opened by
// their form class names as the meter pages open them: what the meter
// receives for each point, what the operator is asked, and what closing
// writes back.

#include "app/PageFixture.h"
#include "support/UserInput.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/dialogs/CheckDialog.h"
#include "core/page/DialogRegistry.h"
#include "core/page/prUnit.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/meters/prTarkel6X.h"
#include "sim/SimMeters.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

using namespace meters;

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

struct Meter {
    const char* name;
    int code;
    std::span<const RegDef> (*registers)();
    bool output;
};

void PrintTo(const Meter& m, std::ostream* os) { *os << m.name; }

const Meter k60{"Tarkel60", TprTarkel60::kTypeCode, &TprTarkel60::Registers, false};
const Meter k61{"Tarkel61", TprTarkel61::kTypeCode, &TprTarkel61::Registers, true};
const Meter k62{"Tarkel62", TprTarkel62::kTypeCode, &TprTarkel62::Registers, false};
const Meter k63{"Tarkel63C", TprTarkel63C::kTypeCode, &TprTarkel63C::Registers, true};

const QString kGuard = QString::number(chosen::kMeterCalibrationGuard);
QString guard() { return QStringLiteral("CALENABLE=") + kGuard; }
QString command(int c) { return QStringLiteral("CALCOMMAND=%1").arg(c); }
QString asked(const char* key) { return QLatin1String(key) + QLatin1Char('?'); }
QStringList asks(std::initializer_list<const char*> keys)
{
    QStringList out;
    for (const char* key : keys)
        out << asked(key);
    return out;
}

QString volts(const char* v)
{
    return QStringLiteral("Установите калибровочное напряжение %1 мВ\r\nи нажмите OK").arg(QLatin1String(v));
}
QString amps(const char* v)
{
    return QStringLiteral("Установите калибровочный ток %1 мА\r\nи нажмите OK").arg(QLatin1String(v));
}
QString ohms(const char* v)
{
    return QStringLiteral("Установите калибровочное сопротивление %1 Ом\r\nи нажмите OK").arg(QLatin1String(v));
}

const char* const kSaved[] = {"SQRTENABLE",   "CORRECTIONVALUE", "FILTER",  "INPUTTYPE",
                              "DECIMALPOINT", "SCALEBEGIN",      "SCALEEND"};

} // namespace

class MetersDialog : public PageTest {
public:
    Meter meter{};
    TprModel* node = nullptr;
    QDialog* dialog = nullptr;

    void openMeter(const Meter& m)
    {
        meter = m;
        table = m.registers();
        device = &bus.add(1, sim::Protocol::Modbus);
        sim::populateMeter(*device, m.code);
        start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
        QApplication::setActiveWindow(main.get());
        select(port(0));
        main->AddDevice(port(0), m.code, 1);
        select(port(0)->child(0));
        auto* base = qobject_cast<TprForm*>(page());
        ASSERT_NE(base, nullptr);
        node = dynamic_cast<TprModel*>(&base->Node());
        ASSERT_NE(node, nullptr);
    }

    // As a page opens a model dialog: by its form class, modally, released
    // after; named, where the page is, as the page names its registers.
    void run(const QString& formClass, const std::function<void()>& work, bool named = false)
    {
        const dialogs::Factory make = dialogs::Find(formClass);
        ASSERT_TRUE(bool(make)) << formClass.toStdString();
        test::modal().script = [this, work](QDialog* d) {
            dialog = d;
            d->show();
            QApplication::setActiveWindow(d);
            work();
            d->close();
            dialog = nullptr;
            return 0;
        };
        QDialog* d = named ? make(dialogs::PageContext(*node, main.get())) : make(*node);
        platform::modalRunner().runModal(d);
        delete d;
    }
    void calibrate(const std::function<void()>& work)
    {
        run(QStringLiteral("T%1CalibrateForm").arg(QLatin1String(meter.name)), work);
    }

    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QRadioButton* item(int index) const
    {
        return in<QGroupBox>("rgCalibration")->findChildren<QRadioButton*>().at(index);
    }
    using PageTest::choose;
    void choose(int index) { QTest::mouseClick(item(index), Qt::LeftButton, {}, QPoint(8, item(index)->height() / 2)); }
    void press(const char* button) { QTest::mouseClick(in<QPushButton>(button), Qt::LeftButton); }
    bool lit(const char* led) const { return in<TLightCheck>(led)->Checked(); }
    QString shown(const char* name) const { return in<QLineEdit>(name)->text(); }
    void type(const char* edit, const QString& text)
    {
        auto* e = in<QLineEdit>(edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }

    int points() const { return meter.output ? 8 : 7; }
    int coldJunction() const { return points() - 1; }
    void setState(const char* key, qint64 value)
    {
        device->setModbus(sim::Table::Input, row(key).modbusRegister, row(key).type, value);
    }
    qint64 state(const char* key) const
    {
        return device->modbusInt(sim::Table::Input, row(key).modbusRegister, row(key).type).value_or(-1);
    }
    QStringList texts(platform::MsgIcon icon) const
    {
        QStringList out;
        for (const auto& m : test::messages().shown)
            if (m.icon == icon)
                out << m.text;
        return out;
    }
    QStringList writes(int from) const { return requests(from).filter(QStringLiteral("=")); }
    int mark() const { return int(bus.traffic.size()); }
    // The echo of the next write to the register is lost on the line; the
    // meter has taken the value all the same.
    void loseNextEcho(const char* key)
    {
        const quint16 reg = row(key).modbusRegister;
        device->onWrite = [reg, firmware = device->onWrite, done = false](sim::Instrument& in,
                                                                          const sim::WriteEvent& e) mutable {
            if (firmware)
                firmware(in, e);
            if (!done && e.firstRegister == reg) {
                done = true;
                in.faults.loseReplies = 1;
            }
        };
    }
};

class MetersCalibrationEach : public MetersDialog, public testing::WithParamInterface<Meter> {};

// Every point of the model taken in turn: each LED lights, the meter reads
// every point done, the operator is asked for each reference, and closing
// writes the settings found on opening back without a notice.
TEST_P(MetersCalibrationEach, EveryPointIsTakenAndTheSettingsComeBack)
{
    openMeter(GetParam());
    std::map<QString, double> before;
    for (const char* key : kSaved)
        before[QString::fromLatin1(key)] = get(key);
    QList<qint64> pauses;
    test::clock().onSleep = [&](qint64 ms) { pauses << ms; };
    calibrate([&] {
        EXPECT_EQ(dialog->windowTitle(),
                  QStringLiteral("Метрологическая настройка Tarkel-%1").arg(QLatin1String(meter.name + 6).left(2)));
        for (int i = 0; i < points(); ++i) {
            choose(i);
            press("bbCal");
        }
        test::snapshot(dialog, QStringLiteral("meter-calibration-%1").arg(QLatin1String(meter.name)));
        for (const char* led : {"lc80mV", "lc1000mV", "lcIn20mA", "lc100Ohm", "lc250Ohm", "lc500Ohm", "lcCJC"})
            EXPECT_TRUE(lit(led)) << led;
        if (meter.output) {
            EXPECT_TRUE(lit("lcOut20ma"));
        }
    });
    EXPECT_TRUE(texts(platform::MsgIcon::Error).isEmpty()) << texts(platform::MsgIcon::Error).join(u'/').toStdString();
    QStringList prompts = {volts("0,0"), volts("50,0"), volts("0,0"), volts("900,0"), amps("0,0"), amps("20,0"),
                           ohms("0,0"),  ohms("100,0"), ohms("0,0"),  ohms("250,0"),  ohms("0,0"), ohms("500,0")};
    if (meter.output)
        prompts << QStringLiteral(
            "Регулировкой входного напряжения ~0,25 мВ\r\nустановите значение выходного тока 0,1 мА\r\nи нажмите OK")
                << QStringLiteral("Регулировкой входного напряжения ~48,7 мВ\r\nустановите значение выходного тока "
                                  "19,0 мА\r\nи нажмите OK");
    EXPECT_EQ(texts(platform::MsgIcon::Information), prompts);
    for (const char* key : {"CALSTATE80MV", "CALSTATE1000MV", "CALSTATEI22MA", "CALSTATE100OHM", "CALSTATE250OHM",
                            "CALSTATE500OHM", "CALSTATECJC"})
        EXPECT_EQ(state(key), 17) << key;
    EXPECT_EQ(writesTo("CALVALUE"), QStringList{QStringLiteral("20")});
    for (const char* key : kSaved)
        EXPECT_EQ(get(key), before[QString::fromLatin1(key)]) << key;
    // The cold junction waits twice; Tarkel-63 longer, and after every guard too.
    const bool t63 = meter.code == k63.code;
    EXPECT_EQ(pauses.count(t63 ? 1000 : 500), 2);
    EXPECT_EQ(pauses.count(100), t63 ? writesTo("CALENABLE").size() : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Meters, MetersCalibrationEach, testing::Values(k60, k61, k62, k63),
                         [](const auto& tested) { return std::string(tested.param.name); });
// clang-format on

// A point that does not read done gets no clearing command; once done, the
// next run clears it first. Either way the operator is asked at once.
TEST_F(MetersDialog, OnlyAPointThatReadsDoneIsCleared)
{
    openMeter(k60);
    calibrate([&] {
        choose(1);
        EXPECT_EQ(writes(0).mid(writes(0).size() - 2), (QStringList{"INPUTTYPE=2", "DECIMALPOINT=2"}));
        for (int run = 0; run < 2; ++run) {
            const int from = mark();
            test::messages().shown.clear();
            press("bbCal");
            QStringList expected = {asked("CALSTATE1000MV")};
            if (run == 1)
                expected << guard() << command(64) << asked("CALSTATE1000MV");
            else
                expected << asked("CALSTATE1000MV");
            expected << guard() << command(64) << guard() << command(65) << asked("CALSTATE1000MV")
                     << asked("INPUTVALUE") << asked("INPUTMV") << asked("INPUTOHM") << asked("INPUTMA")
                     << asked("CJCT");
            EXPECT_EQ(requests(from), expected) << "run " << run;
            EXPECT_EQ(texts(platform::MsgIcon::Information), (QStringList{volts("0,0"), volts("900,0")}));
            EXPECT_TRUE(lit("lc1000mV"));
        }
    });
}

// Nothing selected: the button only refreshes the values.
TEST_F(MetersDialog, NothingSelectedOnlyRefreshes)
{
    openMeter(k61);
    calibrate([&] {
        EXPECT_EQ(shown("edOutputmA"), QStringLiteral("Выход отключен"));
        const int from = mark();
        press("bbCal");
        EXPECT_EQ(requests(from), (QStringList{asked("INPUTVALUE"), asked("INPUTMV"), asked("INPUTOHM"),
                                               asked("INPUTMA"), asked("IOUTFUNC"), asked("CJCT")}));
        EXPECT_EQ(shown("edInputValue"), numtext::fixed(23.5, 2));
    });
}

// A failed upper step leaves the point's LED dark, even after an earlier success.
TEST_F(MetersDialog, AFailedStepLeavesTheLedDark)
{
    openMeter(k62);
    calibrate([&] {
        choose(0);
        press("bbCal");
        ASSERT_TRUE(lit("lc80mV"));
        // The meter stops taking commands: the state keeps reading done.
        device->onWrite = {};
        test::messages().shown.clear();
        press("bbCal");
        EXPECT_FALSE(lit("lc80mV"));
        EXPECT_EQ(texts(platform::MsgIcon::Error),
                  QStringList{QStringLiteral("Ошибка раскалибровки\r\nПовторите настройку!")});
        EXPECT_TRUE(texts(platform::MsgIcon::Information).isEmpty());
    });
}

// A meter that stops answering: its state cannot be read, so the point
// counts as cleared and the operator is asked for the lower reference; the
// lower step then fails.
TEST_F(MetersDialog, ASilentMeterStopsAtTheLowerStep)
{
    openMeter(k60);
    calibrate([&] {
        choose(2);
        device->faults.silent = true;
        test::messages().shown.clear();
        press("bbCal");
        EXPECT_EQ(texts(platform::MsgIcon::Information), QStringList{amps("0,0")});
        EXPECT_EQ(texts(platform::MsgIcon::Error),
                  QStringList{QStringLiteral("Ошибка калибровки нижней границы\r\nПовторите настройку!")});
        EXPECT_FALSE(lit("lcIn20mA"));
    });
}

// The reference temperature: a number from 0 to 75 is taken as typed; any
// other text turns red, beeps and keeps the focus, writing nothing.
TEST_F(MetersDialog, ReferenceTemperatureIsCheckedOnLeaving)
{
    openMeter(k60);
    calibrate([&] {
        choose(coldJunction());
        ASSERT_TRUE(in<QLineEdit>("edCJC")->isEnabled());
        const QString cases[][2] = {{"20,0", "ok"}, {"75,0", "ok"}, {"75,1", ""}, {"-1", ""}, {"abc", ""}};
        for (const auto& c : cases) {
            const int beeps = test::beeper().beeps;
            const int from = mark();
            type("edCJC", c[0]);
            in<QPushButton>("bbUpdate")->setFocus();
            const bool ok = !c[1].isEmpty();
            EXPECT_EQ(test::beeper().beeps, beeps + (ok ? 0 : 1)) << c[0].toStdString();
            EXPECT_EQ(in<QLineEdit>("edCJC")->hasFocus(), !ok) << c[0].toStdString();
            EXPECT_EQ(in<QLineEdit>("edCJC")->palette().color(QPalette::Text) == QColor(Qt::red), !ok);
            EXPECT_EQ(mark(), from);
        }
        choose(0);
        EXPECT_FALSE(in<QLineEdit>("edCJC")->isEnabled());
    });
}

// A reference that is no number never reaches the meter: the point is
// refused before its first write.
TEST_F(MetersDialog, ANonNumericReferenceIsRefusedBeforeAnyWrite)
{
    openMeter(k63);
    calibrate([&] {
        choose(coldJunction());
        type("edCJC", QStringLiteral("abc"));
        const int beeps = test::beeper().beeps;
        const int from = mark();
        in<QPushButton>("bbCal")->click();
        EXPECT_TRUE(writes(from).isEmpty()) << writes(from).join(u'/').toStdString();
        EXPECT_GT(test::beeper().beeps, beeps);
        EXPECT_FALSE(lit("lcCJC"));
    });
    EXPECT_TRUE(texts(platform::MsgIcon::Error).isEmpty()) << texts(platform::MsgIcon::Error).join(u'/').toStdString();
}

// A reference temperature outside 0 ... 75 never reaches CALVALUE: the
// point is refused before its first write, red, with the focus on it.
TEST_F(MetersDialog, AReferenceOutOfRangeIsRefusedBeforeAnyWrite)
{
    openMeter(k60);
    calibrate([&] {
        choose(coldJunction());
        type("edCJC", QStringLiteral("80"));
        const int beeps = test::beeper().beeps;
        const int from = mark();
        in<QPushButton>("bbCal")->click();
        EXPECT_TRUE(requests(from).isEmpty()) << requests(from).join(u'/').toStdString();
        EXPECT_GT(test::beeper().beeps, beeps);
        EXPECT_TRUE(in<QLineEdit>("edCJC")->hasFocus());
        EXPECT_FALSE(lit("lcCJC"));
    });
    EXPECT_TRUE(writesTo("CALVALUE").isEmpty());
}

// A setting that could not be read on opening is not written at all: the
// set-up stops at it, naming the failed read, and closing leaves it alone;
// every other one is written back, after the notice.
TEST_F(MetersDialog, ClosingSkipsAnUnreadSettingAndRestoresTheOthers)
{
    openMeter(k60);
    device->holding.erase(row("FILTER").modbusRegister);
    int from = 0;
    calibrate([&] { from = mark(); });
    EXPECT_EQ(texts(platform::MsgIcon::Error),
              QStringList{QStringLiteral("Ошибка чтения FILTER\r\nПовторите настройку!")})
        << texts(platform::MsgIcon::Error).join(u'|').toStdString();
    EXPECT_EQ(texts(platform::MsgIcon::Information), QStringList{QStringLiteral("Проведены не все настройки!")});
    EXPECT_EQ(writes(from), (QStringList{"SQRTENABLE=0", "CORRECTIONVALUE=65531", "INPUTTYPE=25", "DECIMALPOINT=1",
                                         "SCALEBEGIN=0", "SCALEEND=1000"}));
}

// Closing gives every saved setting back with the retries of a parameter
// write: a lost echo is written again, one the dialog changed (the filter
// the opening set) that the meter refuses for good is named with its
// value, one it never changed is tried as well but not named, and the others are still written. One the
// meter never let read on opening is not changed at all, even once it
// answers.
TEST_F(MetersDialog, ClosingRetriesTheSettingsAndNamesWhatStaysChanged)
{
    openMeter(k61);
    const quint16 inputType = row("INPUTTYPE").modbusRegister;
    device->holding.erase(inputType);
    int from = 0;
    calibrate([&] {
        device->setModbus(sim::Table::Holding, inputType, rtUINT, 25);
        choose(0);
        EXPECT_EQ(get("INPUTTYPE"), 25);
        EXPECT_EQ(writesTo("INPUTTYPE"), QStringList());
        loseNextEcho("SQRTENABLE");
        device->holding.erase(row("FILTER").modbusRegister);
        device->holding.erase(row("SCALEEND").modbusRegister);
        test::messages().shown.clear();
        from = mark();
    });
    EXPECT_EQ(texts(platform::MsgIcon::Error),
              QStringList{QStringLiteral("Не удалось восстановить значения параметров:\r\n"
                                         "FILTER = 2\r\n"
                                         "В приборе остались значения настройки.")});
    EXPECT_EQ(writes(from).filter(QStringLiteral("SQRTENABLE=")).size(), 2);
    EXPECT_EQ(writes(from).filter(QStringLiteral("FILTER=")).size(), 3);
    EXPECT_EQ(writes(from).filter(QStringLiteral("SCALEEND=")).size(), 3);
    EXPECT_EQ(get("SQRTENABLE"), 0);
    EXPECT_EQ(get("IOUTTYPE"), 2);
}

// The Tarkel-64's adjustment: each point's commands behind the guard, then
// the state polled until the meter reports the point taken or failed.

namespace {

const Meter k64cal{"Tarkel64", TprTarkel64::kTypeCode, &TprTarkel64::Registers, true};

QString shorted() { return QStringLiteral("Закоротите вход датчика прибора\r\nи нажмите OK"); }
QString failed(const char* message) { return QString::fromUtf8(message) + QStringLiteral("\r\nПовторите настройку!"); }
// What the switch-off says where the meter echoed the command before it
// went silent as announced, and where no echo came: the command done and a
// line cut right before it look the same then.
const QString kSwitchedOff =
    QStringLiteral("Прибор принял команду: Метрологическая настройка Tarkel-64: Отключить RS-485! (CALCOMMAND)\r\n"
                   "По сети прибор больше не ответит, как и предупреждалось.");
const QString kSwitchOffUnanswered =
    QStringLiteral("Команда отправлена: Метрологическая настройка Tarkel-64: Отключить RS-485! (CALCOMMAND)\r\n"
                   "Ответа нет, как и предупреждалось. Так бывает, когда прибор выполнил команду и отключился от "
                   "сети, но так же выглядит и обрыв связи до команды: выполнена ли она, неизвестно."
                   "\r\nЕсли связь прервалась до команды, в приборе может остаться:\r\n"
                   "Метрологическая настройка Tarkel-64: Режим настройки (CALENABLE) = 90");

} // namespace

class MetersTarkel64Calibration : public MetersDialog {
public:
    QList<qint64> pauses;

    void SetUp() override
    {
        MetersDialog::SetUp();
        openMeter(k64cal);
        // The waits and polls only: the exchanges' own pauses are shorter.
        test::clock().onSleep = [this](qint64 ms) {
            if (ms >= 1000)
                pauses << ms;
        };
    }
    // The meter reports state on every later command of the point.
    void answer(const char* key, qint64 state)
    {
        auto firmware = device->onWrite;
        device->onWrite = [this, firmware, key, state](sim::Instrument& in, const sim::WriteEvent& e) {
            if (firmware)
                firmware(in, e);
            if (e.firstRegister == row("CALCOMMAND").modbusRegister)
                setState(key, state);
        };
    }
};

// Every point in turn: every LED lights, the operator is asked for each
// reference, the output points enter their mode before the prompt, the
// cold junction takes the typed temperature, and closing says nothing.
TEST_F(MetersTarkel64Calibration, EveryPointIsTaken)
{
    QStringList commands;
    calibrate([&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Метрологическая настройка Tarkel-64"));
        EXPECT_TRUE(in<QPushButton>("bbUpdate")->hasFocus());
        EXPECT_EQ(in<QPushButton>("bbPesec")->toolTip(),
                  QStringLiteral("Внимание!\r\nНеобратимая операция\r\nОкно будет закрыто"));
        const int from = mark();
        for (int i = 0; i < 9; ++i) {
            choose(i);
            press("bbCal");
        }
        commands = writes(from).filter(QStringLiteral("CALCOMMAND="));
        test::snapshot(dialog, QStringLiteral("meter-calibration-Tarkel64"));
        for (const char* led :
             {"lc0mV", "lc50mV", "lc1000mV", "lcIn20mA", "lc0Ohm", "lc500Ohm", "lcOut0mA", "lcOut20ma", "lcCJC"})
            EXPECT_TRUE(lit(led)) << led;
    });
    EXPECT_TRUE(texts(platform::MsgIcon::Error).isEmpty()) << texts(platform::MsgIcon::Error).join(u'/').toStdString();
    EXPECT_EQ(
        texts(platform::MsgIcon::Information),
        (QStringList{shorted(), volts("50,0"), volts("1000,0"), amps("20,0"), ohms("0"), ohms("500,0"),
                     QStringLiteral("С передней панели установите выходной ток (20 ± 3) мкА\r\nи нажмите OK"),
                     QStringLiteral("С передней панели установите выходной ток (20 ± 0,003) мА\r\nи нажмите OK")}));
    QStringList expected;
    for (int c : {112, 114, 116, 113, 115, 117, 118, 119, 120, 122, 121, 123, 124, 125})
        expected << command(c);
    EXPECT_EQ(commands, expected);
    EXPECT_EQ(writesTo("CALENABLE").size(), expected.size());
    EXPECT_EQ(writesTo("CALVALUE"), QStringList{QStringLiteral("20")});
    // Nine measured steps and three stored ones, each done at its first poll.
    EXPECT_EQ(pauses.count(14000), 9);
    EXPECT_EQ(pauses.count(1000), 12);
}

// A failed offset in the middle of the "0" point: the 50 mV offset stays
// stored, the 20 mA one is never sent, and a "19" ends the wait at its first poll.
TEST_F(MetersTarkel64Calibration, AFailedOffsetStopsTheZeroPoint)
{
    answer("CALSTATE1000MV", 19);
    calibrate([&] {
        choose(0);
        pauses.clear();
        const int from = mark();
        press("bbCal");
        EXPECT_FALSE(lit("lc0mV"));
        EXPECT_EQ(writes(from), (QStringList{guard(), command(112), guard(), command(114)}));
    });
    EXPECT_EQ(pauses, (QList<qint64>{14000, 1000, 14000, 1000}));
    EXPECT_EQ(state("CALSTATE50MV"), 17);
    EXPECT_EQ(texts(platform::MsgIcon::Error), QStringList{failed("Ошибка калибровки смещения диапазона 1000 мВ")});
}

// A run that fails shows the values as they then are, as one that succeeds does.
TEST_F(MetersTarkel64Calibration, AFailedRunStillRefreshesTheValues)
{
    answer("CALSTATE50MV", 19);
    calibrate([&] {
        choose(1);
        set("INPUTVALUE", 51.25);
        press("bbCal");
        EXPECT_FALSE(lit("lc50mV"));
        EXPECT_EQ(shown("edInputValue"), numtext::fixed(51.25, 3));
    });
    EXPECT_EQ(texts(platform::MsgIcon::Error), QStringList{failed("Ошибка калибровки усиления диапазона 50 мВ")});
}

// A meter that never reports: six polls a second apart, then the point fails.
// A failed guard sends no command and polls nothing.
TEST_F(MetersTarkel64Calibration, ASilentStateFailsAfterSixPolls)
{
    device->onWrite = {};
    calibrate([&] {
        choose(1);
        pauses.clear();
        press("bbCal");
        EXPECT_EQ(pauses, (QList<qint64>{14000, 1000, 1000, 1000, 1000, 1000, 1000}));
        EXPECT_FALSE(lit("lc50mV"));
        device->holding.erase(row("CALENABLE").modbusRegister);
        choose(6);
        pauses.clear();
        const int from = mark();
        press("bbCal");
        EXPECT_TRUE(writes(from).filter(QStringLiteral("CALCOMMAND")).isEmpty());
        EXPECT_TRUE(pauses.isEmpty());
    });
    EXPECT_EQ(texts(platform::MsgIcon::Error),
              (QStringList{failed("Ошибка калибровки усиления диапазона 50 мВ"),
                           failed("Ошибка перехода в режим калибровки смещения выхода 20 мА")}));
    EXPECT_EQ(texts(platform::MsgIcon::Information).first(), volts("50,0"));
}

// A state that cannot be read only uses up a poll and is not reported: the
// meter answering done at the second poll takes the point.
TEST_F(MetersTarkel64Calibration, UnreadablePollsAreNotReported)
{
    calibrate([&] {
        choose(1);
        pauses.clear();
        // The register is gone while the meter measures, back for the second poll.
        test::clock().onSleep = [this](qint64 ms) {
            if (ms < 1000)
                return;
            pauses << ms;
            if (pauses.size() == 1)
                device->input.erase(row("CALSTATE50MV").modbusRegister);
            if (pauses.size() == 3)
                setState("CALSTATE50MV", 17);
        };
        press("bbCal");
        EXPECT_TRUE(lit("lc50mV"));
    });
    EXPECT_EQ(pauses, (QList<qint64>{14000, 1000, 1000}));
    EXPECT_TRUE(texts(platform::MsgIcon::Error).isEmpty()) << texts(platform::MsgIcon::Error).join(u'/').toStdString();
}

// The reference temperature: 10,0 to 40,0 inclusive, refused outside with
// red text and a beep; the edit is armed only for "Колба".
TEST_F(MetersTarkel64Calibration, ReferenceTemperatureRange)
{
    calibrate([&] {
        EXPECT_FALSE(in<QLineEdit>("edCJC")->isEnabled());
        choose(8);
        ASSERT_TRUE(in<QLineEdit>("edCJC")->isEnabled());
        const QString cases[][2] = {{"40,0", "ok"}, {"10,0", "ok"}, {"9,9", ""}, {"40,1", ""}};
        for (const auto& c : cases) {
            const int beeps = test::beeper().beeps;
            type("edCJC", c[0]);
            in<QPushButton>("bbUpdate")->setFocus();
            const bool ok = !c[1].isEmpty();
            EXPECT_EQ(test::beeper().beeps, beeps + (ok ? 0 : 1)) << c[0].toStdString();
            EXPECT_EQ(in<QLineEdit>("edCJC")->palette().color(QPalette::Text) == QColor(Qt::red), !ok);
        }
        choose(7);
        EXPECT_FALSE(in<QLineEdit>("edCJC")->isEnabled());
    });
}

// The reference temperature is tested before the run as well: outside
// 10 ... 40 nothing is sent, and a run that never started refreshes nothing.
TEST_F(MetersTarkel64Calibration, AColdJunctionOutOfRangeNeverReachesTheMeter)
{
    calibrate([&] {
        choose(8);
        type("edCJC", QStringLiteral("80"));
        const int from = mark();
        in<QPushButton>("bbCal")->click();
        EXPECT_TRUE(requests(from).isEmpty()) << requests(from).join(u'/').toStdString();
        EXPECT_EQ(in<QLineEdit>("edCJC")->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_FALSE(lit("lcCJC"));
    });
    EXPECT_TRUE(writesTo("CALVALUE").isEmpty());
}

// Nothing selected only refreshes; an output switched off is shown as such
// without reading the current, a switched-on one shows it.
TEST_F(MetersTarkel64Calibration, NothingSelectedOnlyRefreshes)
{
    set("IOUTFUNC", 0);
    calibrate([&] {
        EXPECT_EQ(shown("edOutputmA"), QStringLiteral("Выход отключен"));
        EXPECT_FALSE(in<TEdit>("edOutputmA")->Cut());
        set("IOUTFUNC", 1);
        const int from = mark();
        press("bbCal");
        EXPECT_EQ(requests(from), asks({"INPUTVALUE", "INPUTMV", "INPUTOHM", "INPUTMA", "CJCT", "IOUTFUNC", "IOUT"}));
        EXPECT_EQ(shown("edInputValue"), numtext::fixed(118.4, 3));
        EXPECT_EQ(shown("edOutputmA"), numtext::fixed(9.6, 3));
        EXPECT_EQ(shown("edCoolJunction"), numtext::fixed(22.25, 1));
    });
}

// A click on "Настроить" and a Space on it, made three seconds into the
// 50 mV point, are dropped once the point has ended: the point runs once.
// A click made after it runs the point again.
TEST_F(MetersTarkel64Calibration, InputMadeDuringAPointIsNotReplayed)
{
    calibrate([&] {
        choose(1);
        auto* take = in<QPushButton>("bbCal");
        input::postMove(take, input::screenTime(test::clock().nowMs()));
        QCoreApplication::processEvents();
        bool posted = false;
        test::clock().onSleep = [&](qint64 ms) {
            if (ms != 14000 || posted)
                return;
            posted = true;
            const quint64 madeAt = input::screenTime(test::clock().nowMs() - 11000);
            input::postClick(take, madeAt);
            input::postKey(take, Qt::Key_Space, QStringLiteral(" "), madeAt);
        };
        const int from = mark();
        press("bbCal");
        take->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(posted);
        EXPECT_EQ(writes(from), (QStringList{guard(), command(113)}));
        EXPECT_TRUE(lit("lc50mV"));

        input::postClick(take, input::screenTime(test::clock().nowMs()));
        QCoreApplication::processEvents();
        EXPECT_EQ(writes(from), (QStringList{guard(), command(113), guard(), command(113)}));
    });
}

// Switching RS-485 off, which nothing can undo from here, asks first: No
// sends nothing and the dialog stays; Yes sends the guard and 126 and
// closes the dialog, which notes the points not done. The meter falls
// silent as the question said it would: that is told as done, with no
// error box.
TEST_F(MetersTarkel64Calibration, SwitchingRs485OffAsksThenCloses)
{
    int from = 0;
    bool closed = false;
    calibrate([&] {
        from = mark();
        test::messages().answer = platform::mbNo;
        press("bbPesec");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(writes(from), QStringList{});
        ASSERT_EQ(texts(platform::MsgIcon::Question).size(), 1);
        EXPECT_TRUE(texts(platform::MsgIcon::Question).first().contains(QStringLiteral("необратима")));
        test::messages().shown.clear();
        test::messages().answer = platform::mbYes;
        press("bbPesec");
        test::messages().answer = 0;
        closed = !dialog->isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(writes(from), (QStringList{guard(), command(126)}));
    EXPECT_TRUE(device->faults.silent);
    EXPECT_EQ(texts(platform::MsgIcon::Information),
              (QStringList{kSwitchedOff, QStringLiteral("Проведены не все настройки!")}));
    EXPECT_EQ(texts(platform::MsgIcon::Error), QStringList{});
}

// The check dialogs.

namespace {

const Meter k64{"Tarkel64", 106, nullptr, true};

} // namespace

class MetersCheck : public MetersDialog {
public:
    void check(const std::function<void()>& work, bool named = false)
    {
        run(QStringLiteral("T%1CheckForm").arg(QLatin1String(meter.name)), work, named);
    }
    void tick() { qobject_cast<TCheckDialog*>(dialog)->MainTimerTimer(); }
    TComboBox* sensor() const { return in<TComboBox>("cbSensor"); }
    TCheckBox* compensation() const { return in<TCheckBox>("chbEnableCJC"); }
    QPushButton* defaults() const { return in<QPushButton>("bbSetDefaultValues"); }
};

// Opening reads the compensation and the seven settings, switches the
// compensation on and forces the test set-up, then shows the 0 ... 50 mV
// range with two decimals; closing writes all eight back as found.
TEST_F(MetersCheck, OpeningSetsUpAndClosingRestores)
{
    openMeter(k60);
    int from = mark();
    int closing = 0;
    check([&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Поверка Tarkel-60"));
        const QStringList setUp = {"ENABLECJC=1", "SQRTENABLE=2",   "CORRECTIONVALUE=0", "FILTER=4",
                                   "INPUTTYPE=1", "DECIMALPOINT=3", "SCALEBEGIN=0",      "SCALEEND=50"};
        EXPECT_EQ(requests(from),
                  asks({"ENABLECJC", "SQRTENABLE", "CORRECTIONVALUE", "FILTER", "INPUTTYPE", "DECIMALPOINT",
                        "SCALEBEGIN", "SCALEEND"})
                      + setUp
                      + asks({"INPUTTYPE", "INPUTTYPE", "INPUTVALUE", "INPUTMV", "INPUTOHM", "INPUTMA", "CJCT"}));
        EXPECT_EQ(sensor()->currentText(), QStringLiteral("Напряжение 0 ... +50 мВ"));
        EXPECT_EQ(shown("edInputValue"), numtext::fixed(23.5, 2));
        EXPECT_TRUE(compensation()->isChecked());
        test::snapshot(dialog, QStringLiteral("meter-check-Tarkel60"));
        closing = mark();
    });
    EXPECT_EQ(writes(closing), (QStringList{"ENABLECJC=1", "SQRTENABLE=0", "CORRECTIONVALUE=65531", "FILTER=2",
                                            "INPUTTYPE=25", "DECIMALPOINT=1", "SCALEBEGIN=0", "SCALEEND=1000"}));
    EXPECT_EQ(test::beeper().beeps, 0);
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

// A setting the meter cannot read or write: the set-up stops at it, naming
// the read that failed (nothing could give it back, so it is not written),
// and closing writes every other setting back.
TEST_F(MetersCheck, AFailedSetUpWriteStopsAndClosingSkipsTheUnreadSetting)
{
    openMeter(k61);
    device->holding.erase(row("FILTER").modbusRegister);
    int closing = 0;
    check([&] {
        EXPECT_TRUE(writesTo("INPUTTYPE").isEmpty());
        EXPECT_TRUE(writesTo("IOUTFUNC").isEmpty());
        closing = mark();
    });
    EXPECT_EQ(texts(platform::MsgIcon::Error), QStringList{QStringLiteral("Ошибка чтения FILTER")})
        << texts(platform::MsgIcon::Error).join(u'|').toStdString();
    EXPECT_EQ(writes(closing),
              (QStringList{"ENABLECJC=1", "SQRTENABLE=0", "CORRECTIONVALUE=65531", "INPUTTYPE=25", "DECIMALPOINT=1",
                           "SCALEBEGIN=0", "SCALEEND=1000", "IOUTFUNC=1", "IOUTREVERSE=0", "IOUTTYPE=2"}));
}

// The check gives its saved settings back as the calibration does: a lost
// echo is written again, a register that refuses is named in one box.
TEST_F(MetersCheck, ClosingRetriesTheSettingsAndNamesWhatStaysChanged)
{
    openMeter(k60);
    int from = 0;
    check([&] {
        loseNextEcho("SQRTENABLE");
        device->holding.erase(row("FILTER").modbusRegister);
        from = mark();
    });
    EXPECT_EQ(texts(platform::MsgIcon::Error),
              QStringList{QStringLiteral("Не удалось восстановить значения параметров:\r\nFILTER = 2\r\n"
                                         "В приборе остались значения поверки.")});
    EXPECT_EQ(writes(from).filter(QStringLiteral("SQRTENABLE=")).size(), 2);
    EXPECT_EQ(get("SQRTENABLE"), 0);
    EXPECT_EQ(writes(from).filter(QStringLiteral("FILTER=")).size(), 3);
    EXPECT_EQ(writes(from).mid(writes(from).size() - 4),
              (QStringList{"INPUTTYPE=25", "DECIMALPOINT=1", "SCALEBEGIN=0", "SCALEEND=1000"}));
}

// The line dies while the check polls: closing then gives nothing back
// and names nothing, the port's message being the one that counts; it says
// that the instrument may keep the check's set-up.
TEST_F(MetersCheck, ALostLineLeavesOnlyThePortsMessage)
{
    openMeter(k61);
    int from = 0;
    qint64 closing = 0;
    check([&] {
        line.failReadAfter = line.reads;
        tick();
        from = mark();
        closing = test::clock().nowMs();
    });
    EXPECT_TRUE(main->PortFailed);
    EXPECT_EQ(requests(from), QStringList());
    // No restore waits out its retries on a line that is gone.
    EXPECT_LT(test::clock().nowMs() - closing, 1000);
    QStringList shown;
    for (const auto& m : test::messages().shown)
        shown << m.text;
    EXPECT_EQ(shown,
              QStringList{QStringLiteral("Возможно, используемый COM-порт отключен!\r\nПрограмма будет закрыта.\r\n"
                                         "Прибор может сохранить установки, сделанные для настройки или поверки.")});
}

// The factory settings stay on closing; choosing a sensor type makes the
// dialog restore again. A thermocouple shows whole degrees, on the
// Tarkel-63 tenths.
class MetersCheckFactory : public MetersCheck, public testing::WithParamInterface<Meter> {};

TEST_P(MetersCheckFactory, FactorySettingsAreKeptUntilTheSensorIsChosen)
{
    {
        const Meter m = GetParam();
        openMeter(m);
        int closing = 0;
        check([&] {
            int from = mark();
            defaults()->click();
            EXPECT_EQ(writes(from), (QStringList{"ENABLECJC=1", "SQRTENABLE=2", "CORRECTIONVALUE=0", "FILTER=5",
                                                 "INPUTTYPE=9", "DECIMALPOINT=1", "SCALEBEGIN=0", "SCALEEND=0",
                                                 "IOUTFUNC=2", "IOUTREVERSE=1", "IOUTTYPE=1"}));
            EXPECT_FALSE(defaults()->isEnabled());
            tick();
            EXPECT_EQ(sensor()->currentText(), QStringLiteral("Хромель-алюмель ХА(K)"));
            EXPECT_EQ(shown("edInputValue"), m.code == k63.code ? numtext::fixed(23.5, 1) : QStringLiteral("24"));
            closing = mark();
        });
        EXPECT_TRUE(writes(closing).isEmpty()) << writes(closing).join(u'/').toStdString();

        check([&] {
            choose(sensor(), QStringLiteral("Ток 0 ... 20 мА"));
            EXPECT_EQ(writesTo("INPUTTYPE").last(), QStringLiteral("4"));
            EXPECT_TRUE(defaults()->isEnabled());
            defaults()->click();
            choose(sensor(), QStringLiteral("Хромель-алюмель ХА(K)"));
            closing = mark();
        });
        EXPECT_EQ(writes(closing).value(0), QStringLiteral("ENABLECJC=1"));
        EXPECT_EQ(writes(closing).size(), 11);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Meters, MetersCheckFactory, testing::Values(k61, k63),
                         [](const auto& tested) { return std::string(tested.param.name); });
// clang-format on

// The output shows that it is switched off: IOUTFUNC 1 on the Tarkel-61,
// 0 on the Tarkel-64. The operator's click on the box writes it.
TEST_F(MetersCheck, OutputOffAndCompensationSwitch)
{
    openMeter(k61);
    check([&] {
        device->setModbus(sim::Table::Holding, row("IOUTFUNC").modbusRegister, rtINT, 1);
        tick();
        EXPECT_EQ(shown("edOutputmA"), QStringLiteral("Выход отключен"));
        const int from = mark();
        QTest::mouseClick(compensation(), Qt::LeftButton, {}, QPoint(6, compensation()->height() / 2));
        EXPECT_EQ(writes(from), QStringList{"ENABLECJC=0"});
    });
}

// The Tarkel-64's box grays when ENABLECJC cannot be read; a click on it
// then ticks it and writes 1, as the pages' switch boxes do.
TEST_F(MetersCheck, Tarkel64GrayedBoxTicksOnAClick)
{
    openMeter(k64cal);
    check([&] {
        const quint16 reg = row("ENABLECJC").modbusRegister;
        device->holding.erase(reg);
        tick();
        ASSERT_TRUE(compensation()->Grayed());
        device->setModbus(sim::Table::Holding, reg, rtUINT, 0);
        const int from = mark();
        QTest::mouseClick(compensation(), Qt::LeftButton, {}, QPoint(6, compensation()->height() / 2));
        EXPECT_EQ(compensation()->checkState(), Qt::Checked);
        EXPECT_EQ(writes(from), QStringList{"ENABLECJC=1"});
    });
}

// The Tarkel-64: its box mirrors ENABLECJC (1: compensation off); the
// factory settings clear it and the next tick keeps it clear.
TEST_F(MetersCheck, Tarkel64FollowsItsRegister)
{
    meter = k64;
    table = TprTarkel64::Registers();
    device = &bus.add(1, sim::Protocol::Modbus);
    sim::populateMeter(*device, k64.code);
    start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
    select(port(0));
    main->AddDevice(port(0), k64.code, 1);
    select(port(0)->child(0));
    node = dynamic_cast<TprModel*>(&qobject_cast<TprForm*>(page())->Node());
    ASSERT_NE(node, nullptr);
    int from = mark();
    int closing = 0;
    check([&] {
        EXPECT_EQ(writes(from),
                  (QStringList{"ENABLECJC=0", "SQRTENABLE=0", "CORRECTIONVALUE=0", "FILTER=0", "INPUTTYPE=0",
                               "DECIMALPOINT=3", "SCALEBEGIN=0", "SCALEEND=50", "IOUTFUNC=3", "IOUTTYPE=1"}));
        EXPECT_EQ(sensor()->currentText(), QStringLiteral("Напряжение 0 ... 50 мВ"));
        EXPECT_EQ(shown("edInputValue"), numtext::fixed(118.4, 3));
        EXPECT_EQ(shown("edOutputmA"), numtext::fixed(9.6, 3));
        device->setModbus(sim::Table::Holding, row("ENABLECJC").modbusRegister, rtUINT, 1);
        tick();
        EXPECT_TRUE(compensation()->isChecked());
        defaults()->click();
        EXPECT_FALSE(compensation()->isChecked());
        EXPECT_EQ(get("ENABLECJC"), 0);
        tick();
        EXPECT_FALSE(compensation()->isChecked());
        device->setModbus(sim::Table::Holding, row("IOUTFUNC").modbusRegister, rtUINT, 0);
        tick();
        EXPECT_EQ(shown("edOutputmA"), QStringLiteral("Выход отключен"));
        choose(sensor(), QStringLiteral("Ток 0 ... 5 мА"));
        EXPECT_EQ(writesTo("INPUTTYPE").last(), QStringLiteral("2"));
        closing = mark();
    });
    // The compensation as found on opening, not as the set-up left it.
    EXPECT_EQ(writes(closing),
              (QStringList{"ENABLECJC=1", "SQRTENABLE=0", "CORRECTIONVALUE=0.25", "FILTER=2", "INPUTTYPE=25",
                           "DECIMALPOINT=1", "SCALEBEGIN=-50.5", "SCALEEND=850", "IOUTFUNC=0", "IOUTTYPE=0"}));
}

// A register the page shows by a check box is said in words, as the box
// shows it: the question before the factory settings says the square root
// they switch off as "нет", and over a line gone deaf the box of what
// closing could not give back says the one found on as "да".
TEST_F(MetersCheck, Tarkel64SaysItsCheckBoxesInWords)
{
    openMeter(k64cal);
    set("SQRTENABLE", 1);
    check(
        [&] {
            test::messages().answer = platform::mbNo;
            defaults()->click();
            test::messages().answer = 0;
            const QStringList questions = texts(platform::MsgIcon::Question);
            ASSERT_EQ(questions.size(), 1);
            EXPECT_TRUE(questions[0].contains(QStringLiteral("Извлечение квадратного корня (SQRTENABLE) = нет")))
                << qPrintable(questions[0]);
            EXPECT_FALSE(questions[0].contains(QStringLiteral("(SQRTENABLE) = 0"))) << qPrintable(questions[0]);
            device->faults.silent = true;
        },
        true);
    device->faults.silent = false;
    const QStringList boxes = texts(platform::MsgIcon::Error);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Извлечение квадратного корня (SQRTENABLE) = да")))
        << qPrintable(boxes[0]);
}

// The factory settings confirmed by a yes over a line cut after each of the
// writes the button makes: one box names every default the meter did not
// confirm, with the value asked, and every setting of the check's own that
// it may still hold instead (closing gives nothing back once the defaults
// are what the meter keeps); only the press that lands whole says nothing.
TEST_F(MetersCheck, Tarkel64FactorySettingsCutShortAreTold)
{
    openMeter(k64cal);
    int sent = 0;
    for (int landed = 0;; ++landed) {
        SCOPED_TRACE(landed);
        QStringList boxes;
        QStringList written;
        check(
            [&] {
                test::messages().shown.clear();
                test::messages().answer = platform::mbYes;
                device->faults.cutAfter = landed;
                const int from = mark();
                defaults()->click();
                written = writes(from);
                device->faults.cut = false;
                device->faults.cutAfter = -1;
                test::messages().answer = 0;
                boxes = texts(platform::MsgIcon::Error);
            },
            true);
        if (landed == 0)
            sent = int(written.size());
        if (landed >= sent) {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
            break;
        }
        ASSERT_EQ(boxes.size(), 1) << boxes.join(u'/').toStdString();
        const QStringList lines = boxes[0].split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.value(0), QStringLiteral("Прибор не подтвердил запись:"));
        // What did not land is named with the default asked for; what may
        // stay of the check's set-up is only where a default did not land.
        QStringList unlanded;
        for (int w = landed; w < sent; ++w) {
            unlanded << written[w].section(u'=', 0, 0);
            EXPECT_TRUE(boxes[0].contains(QStringLiteral("(") + unlanded.last() + QStringLiteral(") = ")))
                << unlanded.last().toStdString();
        }
        const qsizetype head = lines.indexOf(QStringLiteral("В приборе могут остаться значения поверки:"));
        for (qsizetype l = head < 0 ? lines.size() : head + 1; l < lines.size(); ++l)
            EXPECT_TRUE(std::ranges::any_of(unlanded, [&](const QString& key) {
                return lines[l].contains(QStringLiteral("(") + key + QStringLiteral(") = "));
            })) << lines[l].toStdString();
    }
    EXPECT_GT(sent, 5);
}

// The factory settings confirmed by a yes over a line that dies at the yes
// or after each of the button's requests, and stays dead or comes back
// before the closing: once the dialog has closed, every register of the
// check's set-up and of the defaults holds what it held at opening, or its
// default where the meter confirmed it, or a box names it with the value it
// may hold (the press's box), or as not given back (the restore box). Over
// a live line the press says nothing.
class MetersCheckDefaultsCut : public MetersCheck, public testing::WithParamInterface<Meter> {
public:
    // The meter's settings as populated, which every run starts from.
    sim::Instrument::Registers populated;

    struct Run {
        QStringList setUp;   // the opening's writes
        QStringList pressed; // the button's writes on the wire
        QStringList closed;  // the closing's writes
        QStringList boxes;
        RegisterNames names;
    };
    // The check opened on the meter as populated, the defaults pressed with
    // the line cut after `landed` requests (-1: never), the line given back
    // before the closing or after it.
    Run press(int landed, bool comesBack)
    {
        device->holding = populated;
        test::messages().shown.clear();
        Run run;
        const int opened = mark();
        int closing = 0;
        check(
            [&] {
                run.setUp = writes(opened);
                run.names = qobject_cast<TStepDialog*>(dialog)->Opener().names;
                test::messages().answer = platform::mbYes;
                device->faults.cutAfter = landed;
                const int from = mark();
                defaults()->click();
                run.pressed = writes(from);
                test::messages().answer = 0;
                device->faults.cut = device->faults.cut && !comesBack;
                device->faults.cutAfter = -1;
                closing = mark();
            },
            true);
        run.closed = writes(closing);
        device->faults.cut = false;
        run.boxes = texts(platform::MsgIcon::Error);
        return run;
    }
    // What every register the check or its defaults write held as populated.
    std::map<QString, double> found(const Run& live)
    {
        std::map<QString, double> held;
        const sim::Instrument::Registers now = device->holding;
        device->holding = populated;
        for (const QStringList& writes : {live.setUp, live.pressed})
            for (const QString& w : writes)
                held[w.section(u'=', 0, 0)] = get(w.section(u'=', 0, 0).toLatin1().constData());
        device->holding = now;
        return held;
    }
    // The register's value as its page would say it.
    QString said(const QString& key) const
    {
        const QByteArray k = key.toLatin1();
        const double value = get(k.constData());
        const TRegisterType type = row(k.constData()).type;
        return type == rtFLOAT || type == rtDOUBLE ? numtext::general(value) : QString::number(qint64(value));
    }
    // The registers left changed with no word of it: neither as found, nor
    // at a default the meter heard, nor named in the press's box with the
    // value it holds or in the restore box.
    QStringList unsaid(const Run& run, int landed, const std::map<QString, double>& found) const
    {
        QStringList lines;
        QStringList restore;
        // A restore box opens with what the meter told or with what it did not
        // confirm, as the line left it.
        for (const QString& box : run.boxes) {
            const bool restores = box.startsWith(QStringLiteral("Не удалось восстановить"))
                                  || box.startsWith(QStringLiteral("Прибор не подтвердил восстановление"));
            (restores ? restore : lines) << box.split(QStringLiteral("\r\n"));
        }
        const QStringList heard = run.pressed.mid(0, landed);
        QStringList left;
        for (const auto& entry : found) {
            const QString& key = entry.first;
            const double was = entry.second;
            const double now = get(key.toLatin1().constData());
            const bool atDefault = std::ranges::any_of(heard, [&](const QString& w) {
                return w.section(u'=', 0, 0) == key && w.section(u'=', 1).toDouble() == now;
            });
            const bool named = lines.contains(run.names.named(key, said(key)))
                               || std::ranges::any_of(restore, [&](const QString& given) {
                                      return given.contains(u'(' + key + QStringLiteral(") = "));
                                  });
            if (now != was && !atDefault && !named)
                left << key + u'=' + said(key);
        }
        return left;
    }
};

TEST_P(MetersCheckDefaultsCut, NothingIsLeftChangedUnsaid)
{
    openMeter(GetParam());
    populated = device->holding;
    const Run live = press(-1, true);
    EXPECT_TRUE(live.boxes.isEmpty()) << live.boxes.join(u'/').toStdString();
    ASSERT_GT(live.pressed.size(), 5);
    const std::map<QString, double> asFound = found(live);
    QStringList failed;
    int runs = 0;
    for (const bool comesBack : {false, true})
        for (int landed = 0; landed < live.pressed.size(); ++landed, ++runs) {
            const Run run = press(landed, comesBack);
            if (const QStringList left = unsaid(run, landed, asFound); !left.isEmpty())
                failed << QStringLiteral("%1 after %2: %3")
                              .arg(comesBack ? QStringLiteral("back") : QStringLiteral("dead"))
                              .arg(landed)
                              .arg(left.join(u' '));
        }
    EXPECT_TRUE(failed.isEmpty()) << failed.size() << " of " << runs << " runs:\n" << failed.join(u'\n').toStdString();
}

// The line dead from the yes and back before the Esc: none of the defaults
// went out, so the check's set-up is still in the meter, and the press's
// box says it may be. Closing writes it back: the meter holds everything as
// found, and no box says otherwise.
TEST_P(MetersCheckDefaultsCut, ALineBackBeforeTheCloseGetsTheSetUpBack)
{
    openMeter(GetParam());
    populated = device->holding;
    const Run live = press(-1, true);
    const std::map<QString, double> asFound = found(live);
    const Run run = press(0, true);
    ASSERT_EQ(run.boxes.size(), 1);
    EXPECT_TRUE(run.boxes[0].contains(QStringLiteral("В приборе могут остаться значения поверки:")))
        << run.boxes[0].toStdString();
    for (const auto& entry : asFound) {
        const QString& key = entry.first;
        const double was = entry.second;
        EXPECT_EQ(get(key.toLatin1().constData()), was) << key.toStdString();
        const auto writes = [&key](const QStringList& list) {
            return std::ranges::any_of(list, [&key](const QString& w) { return w.section(u'=', 0, 0) == key; });
        };
        // Given back by the closing, where the opening set it up.
        if (writes(live.setUp)) {
            EXPECT_TRUE(writes(run.closed)) << key.toStdString() << ": " << run.closed.join(u' ').toStdString();
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Meters, MetersCheckDefaultsCut, testing::Values(k64cal, k60),
                         [](const auto& tested) { return std::string(tested.param.name); });
// clang-format on

// The switch-off of RS-485 confirmed by a yes over a line cut before its
// unlock value: the box names both writes the meter did not confirm. Cut
// after the unlock value, the command's missing echo is what the command
// does and what a cut before it looks like: told as sent and unanswered,
// with the guard it may leave, nothing as failed. Over the line that stays
// the meter echoes the command and then falls silent: told as taken.
TEST_F(MetersTarkel64Calibration, ASwitchOffCutShortIsTold)
{
    const QString title = QStringLiteral("Метрологическая настройка Tarkel-64: ");
    // 0: the line dead from the yes; 2: it carries both writes and the
    // command's echo.
    const struct {
        int landed;
        QStringList errors;
        QStringList told;
    } cases[] = {
        {0,
         {QStringLiteral("Прибор не подтвердил запись:\r\n") + title + QStringLiteral("Режим настройки (CALENABLE) = ")
          + kGuard + QStringLiteral("\r\n") + title + QStringLiteral("Отключить RS-485! (CALCOMMAND) = 126")},
         {}},
        {1, {}, {kSwitchOffUnanswered}},
        {2, {}, {kSwitchedOff}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.landed);
        calibrate([&] {
            test::messages().shown.clear();
            test::messages().answer = platform::mbYes;
            device->faults.cutAfter = c.landed;
            press("bbPesec");
            device->faults.cut = false;
            device->faults.cutAfter = -1;
            test::messages().answer = 0;
        });
        EXPECT_EQ(texts(platform::MsgIcon::Error), c.errors);
        QStringList told = texts(platform::MsgIcon::Information);
        told.removeAll(QStringLiteral("Проведены не все настройки!"));
        EXPECT_EQ(told, c.told);
        device->faults.silent = false;
    }
}
