// The four converters' calibration dialogs against the simulated converters,
// opened from the page: what opening and closing send, each model's point
// set-up, the zero in both millivolt ranges, the output trim and store, the
// entries' ranges, and a converter that stops answering.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "core/widgets/Lightchk.h"
#include "devices/ulvan20x/prUlvan20X.h"
#include "sim/SimUlvan20X.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

QString put(const char* key, double value)
{
    return QLatin1String(key) + QLatin1Char('=') + QString::number(value, 'g', 12);
}
QString asked(const char* key) { return QLatin1String(key) + QLatin1Char('?'); }
QString failed(const QString& message) { return message + QStringLiteral("\r\nПовторите настройку!"); }

const double kGuard = chosen::kUlvan20XServiceGuard;
const QString kNotAllDone = QStringLiteral("Проведены не все настройки!");
const QString kCale = failed(QStringLiteral("Настройка не проведена - ошибка CALE!"));

QStringList refresh() { return {asked("DIAGNOSTICS"), asked("INPUTT"), asked("INPUTMV"), asked("IOUTVALUE")}; }
QStringList guarded(int command) { return {put("CALIBRATIONENABLE", kGuard), put("CALIBRATIONCOMMAND", command)}; }
// A take: the enable value and the command, then the converter's word.
QStringList take(int enable, int command)
{
    return {put("CALIBRATIONENABLE", enable), put("CALIBRATIONCOMMAND", command), asked("DIAGNOSTICS")};
}

enum Item { k4mA, k20mA, kZero, k50mV, k75mV, kColdJunction };

} // namespace

class Ulvan20XCalibration : public PageTest {
public:
    TCalibrationDialog* dialog = nullptr;
    // The clock and the traffic at every pause.
    QList<std::pair<qint64, int>> marks;

    void openConverter(int code)
    {
        open(code, TprUlvan20X::Registers());
        set("FILTER", 2);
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
    // The operator types into an entry and leaves it with Tab.
    void typeIn(const char* name, const QString& text)
    {
        auto* edit = in<QLineEdit>(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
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
    void clearMessages() { test::messages().shown.clear(); }
};

struct OpeningCase {
    int code;
    const char* caption;
    QStringList saved;
    // The service commands of the opening, after which the filter goes off.
    QList<int> commands;
    bool filter;
    int points;
};

void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.code; }

class Ulvan20XCalibrationOpening : public Ulvan20XCalibration, public testing::WithParamInterface<OpeningCase> {};

// Opening reads what the points change, takes the output out of network
// control (and a thermocouple's compensation on), each read first and
// followed by a second, ends the enable value and (150 series) the filter,
// then shows the values; closing ends the calibration, warns of the points
// left and gives back what the dialog changed, the states last.
TEST_P(Ulvan20XCalibrationOpening, OpensAndClosesAsItsModelDoes)
{
    const OpeningCase& c = GetParam();
    openConverter(c.code);
    // The output under network control, the cold junction uncompensated.
    set("DIAGNOSTICS", 0x100000);
    const int from = mark();
    int closing = 0;
    calibrate([&] {
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(items().size(), c.points);
        EXPECT_EQ(dialog->findChildren<TLightCheck*>().size(), c.points);
        QStringList expected;
        for (const QString& key : c.saved)
            expected << key + QLatin1Char('?');
        // The state each service command switches, read before it.
        for (const int command : c.commands)
            expected << asked("DIAGNOSTICS") << guarded(command);
        expected << put("CALIBRATIONENABLE", 0);
        if (c.filter)
            expected << put("FILTER", 0);
        EXPECT_EQ(requests(from), expected + refresh());
        const int firstCommand = from + int(c.saved.size()) + 2;
        EXPECT_GE(sentAt(firstCommand + 1) - sentAt(firstCommand), 1000 + 200);
        EXPECT_LT(sentAt(firstCommand + 1) - sentAt(firstCommand), 1000 + 300);
        const bool thermocouple = c.code == TprUlvan20X::kUlvan200 || c.code == TprUlvan20X::kUlvan202;
        EXPECT_EQ(in<QLineEdit>("edTemp")->text(), numtext::fixed(thermocouple ? 23.4 : 25.1, 1));
        EXPECT_TRUE(in<QPushButton>("bbUpdate")->hasFocus());
        EXPECT_TRUE(messages().isEmpty()) << qPrintable(messages().join('|'));
        test::snapshot(dialog, dialog->objectName());
        const QStringList unfit = test::unfitTexts(dialog);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
        closing = mark();
    });
    // Every setting kept goes back as it was read; then each state
    // switched, the last first, read again and locked after its command.
    QStringList expected = {put("CALIBRATIONENABLE", 0), put("CALIBRATIONCOMMAND", 0)};
    for (const QString& key : c.saved)
        expected << put(key.toLatin1().constData(),
                        key == QLatin1String("FILTER") ? 2 : get(key.toLatin1().constData()));
    for (auto command = c.commands.rbegin(); command != c.commands.rend(); ++command)
        expected << asked("DIAGNOSTICS") << guarded(*command == 31 ? 30 : 21) << put("CALIBRATIONENABLE", 0);
    EXPECT_EQ(requests(closing), expected);
    EXPECT_EQ(get("DIAGNOSTICS"), 0x100000);
    EXPECT_EQ(messages(), QStringList{kNotAllDone});
}

INSTANTIATE_TEST_SUITE_P(Models, Ulvan20XCalibrationOpening,
                         testing::Values(OpeningCase{TprUlvan20X::kUlvan200,
                                                     "Метрологическая настройка Ulvan-200",
                                                     {"MEASURETYPE", "INPUTRANGE"},
                                                     {31, 20},
                                                     false,
                                                     6},
                                         OpeningCase{TprUlvan20X::kUlvan201,
                                                     "Метрологическая настройка Ulvan-201",
                                                     {"MEASURETYPE", "INPUTRANGE"},
                                                     {31},
                                                     false,
                                                     8},
                                         OpeningCase{TprUlvan20X::kUlvan202,
                                                     "Метрологическая настройка Ulvan-202",
                                                     {"FILTER", "MEASURETYPE", "INPUTRANGE", "SCALELOW", "SCALEHIGH"},
                                                     {31, 20},
                                                     true,
                                                     6},
                                         OpeningCase{TprUlvan20X::kUlvan203,
                                                     "Метрологическая настройка Ulvan-203",
                                                     {"FILTER", "MEASURETYPE", "INPUTRANGE", "SCALELOW", "SCALEHIGH"},
                                                     {31},
                                                     true,
                                                     8}),
                         [](const auto& tested) { return std::to_string(tested.param.code); });

// What each input point's choice writes, model by model: the range, its
// scale on the 150 series, the reference as the edit holds it.
TEST_F(Ulvan20XCalibration, EachModelSwitchesItsRangeAndReferenceInItsOwnOrder)
{
    struct Case {
        int code;
        int item;
        QStringList sent;
    };
    const QStringList mV50 = {put("MEASURETYPE", 1), put("INPUTRANGE", 5)};
    const QStringList mV75 = {put("MEASURETYPE", 1), put("INPUTRANGE", 4)};
    const QStringList typeK = {put("MEASURETYPE", 2), put("INPUTRANGE", 5)};
    const QStringList ohm150 = {put("MEASURETYPE", 1), put("INPUTRANGE", 6)};
    const auto scale = [](double high) { return QStringList{put("SCALELOW", 0), put("SCALEHIGH", high)}; };
    const Case cases[] = {
        {TprUlvan20X::kUlvan200, kZero, mV50},
        {TprUlvan20X::kUlvan200, k50mV, mV50 + QStringList{put("CLBU", 50)}},
        {TprUlvan20X::kUlvan200, kColdJunction, typeK + QStringList{put("CLBU", 25)}},
        {TprUlvan20X::kUlvan202, kZero, mV50 + scale(50)},
        {TprUlvan20X::kUlvan202, k50mV, mV50 + scale(50) + QStringList{put("CLBU", 50)}},
        {TprUlvan20X::kUlvan202, k75mV, mV75 + QStringList{put("CLBU", 75)} + scale(75)},
        {TprUlvan20X::kUlvan202, kColdJunction, typeK + scale(1200) + QStringList{put("CLBU", 25)}},
        {TprUlvan20X::kUlvan201, 2, ohm150 + QStringList{put("CLBU", 150)}},
        {TprUlvan20X::kUlvan203, 2, ohm150 + scale(150) + QStringList{put("CLBU", 150)}},
        {TprUlvan20X::kUlvan203, 7,
         QStringList{put("MEASURETYPE", 1), put("INPUTRANGE", 1)} + scale(4800) + QStringList{put("CLBU", 4800)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " item " << c.item);
        bus.clear();
        main.reset();
        openConverter(c.code);
        calibrate([&] {
            const int from = mark();
            choose(c.item);
            EXPECT_EQ(requests(from), c.sent);
            EXPECT_TRUE(in<QPushButton>("bbInputCal")->isEnabled());
            EXPECT_FALSE(in<QPushButton>("bbUp")->isEnabled());
        });
    }
}

// A reference outside its range is refused before anything is sent, at
// the choice and on leaving the edit; within it, the text is written.
TEST_F(Ulvan20XCalibration, ReferencesAndTheStepAreHeldToTheirRanges)
{
    openConverter(TprUlvan20X::kUlvan200);
    calibrate([&] {
        choose(k50mV);
        int from = mark();
        const int beeps = test::beeper().beeps;
        typeIn("edCLBU50mV", QStringLiteral("56"));
        EXPECT_EQ(requests(from), QStringList{});
        EXPECT_EQ(test::beeper().beeps, beeps + 1);
        EXPECT_TRUE(in<QLineEdit>("edCLBU50mV")->hasFocus());
        typeIn("edCLBU50mV", QStringLiteral("55"));
        EXPECT_EQ(requests(from), QStringList{put("CLBU", 55)});

        // A refused reference is refused again at its choice: nothing sent,
        // nothing chosen.
        typeIn("edCLBU50mV", numtext::fixed(44.9, 1));
        choose(k4mA);
        from = mark();
        choose(k50mV);
        EXPECT_EQ(requests(from), QStringList{});
        EXPECT_EQ(dialog->ItemIndex(), -1);

        choose(k4mA);
        from = mark();
        typeIn("edCLBUdelta", numtext::fixed(0.05, 2));
        EXPECT_EQ(requests(from), QStringList{});
        typeIn("edCLBUdelta", QStringLiteral("10"));
        EXPECT_EQ(requests(from), QStringList{put("CLBU", 10)});
        typeIn("edCLBUdelta", numtext::fixed(0.1, 1));
        EXPECT_EQ(requests(from), (QStringList{put("CLBU", 10), QStringLiteral("CLBU=0.1")}));
    });
    for (const int code : {TprUlvan20X::kUlvan201, TprUlvan20X::kUlvan203}) {
        SCOPED_TRACE(code);
        bus.clear();
        main.reset();
        openConverter(code);
        calibrate([&] {
            for (int item = 2; item <= 7; ++item) {
                choose(item);
                auto* edit =
                    dialog->findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("^edCLBU\\d+$"))).at(item - 2);
                const int from = mark();
                typeIn(edit->objectName().toLatin1().constData(), edit->text());
                EXPECT_EQ(requests(from).size(), 1) << edit->objectName().toStdString();
            }
            const int from = mark();
            typeIn("edCLBU4800", numtext::fixed(5000.1, 1));
            EXPECT_EQ(requests(from), QStringList{});
        });
    }
}

// "50 мВ": the prompt, the enable value and the command a second apart,
// the converter's word, fresh values; the lamp lights.
TEST_F(Ulvan20XCalibration, ASpanIsTakenAfterItsPrompt)
{
    openConverter(TprUlvan20X::kUlvan200);
    calibrate([&] {
        choose(k50mV);
        int from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), take(0x10, 3) + refresh());
        EXPECT_GE(sentAt(from + 2) - sentAt(from + 1), 1000 + 200);
        EXPECT_LT(sentAt(from + 2) - sentAt(from + 1), 1000 + 300);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Установите калибровочное напряжение ") + numtext::fixed(50, 1)
                                          + QStringLiteral(" мВ\r\nи нажмите OK")});
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc50mV")});
        clearMessages();
        choose(kColdJunction);
        from = mark();
        press("bbInputCal");
        EXPECT_EQ(requests(from), take(0x80, 4) + refresh());
        EXPECT_GE(sentAt(from + 2) - sentAt(from + 1), 10000 + 200);
        EXPECT_LT(sentAt(from + 2) - sentAt(from + 1), 10000 + 300);
        EXPECT_TRUE(messages().isEmpty());
    });
    EXPECT_EQ(sim::ulvan20XCommands(*device), (QList<std::pair<qint64, int>>{{0x10, 3}, {0x80, 4}}));
}

// The zero in both millivolt ranges: CALE after the first command only
// still leaves the lamp dark and the input on 75 mV; taken in both, the
// input goes back to 50 mV (the 150 series with its scale) and the lamp lights.
TEST_F(Ulvan20XCalibration, TheZeroIsTakenInBothRangesAndDecidedByBoth)
{
    openConverter(TprUlvan20X::kUlvan200);
    calibrate([&] {
        sim::ulvan20XRefusals(*device)->append({true, false});
        choose(kZero);
        const int from = mark();
        press("bbInputCal");
        const QStringList sent =
            take(0x10, 2) + QStringList{put("MEASURETYPE", 1), put("INPUTRANGE", 4)} + take(0x10, 2);
        EXPECT_EQ(requests(from), sent);
        EXPECT_TRUE(litLamps().isEmpty());
        EXPECT_EQ(messages().last(), kCale);
        EXPECT_EQ(get("INPUTRANGE"), 4);
    });
    bus.clear();
    main.reset();
    openConverter(TprUlvan20X::kUlvan202);
    calibrate([&] {
        choose(kZero);
        const int from = mark();
        press("bbInputCal");
        const QStringList sent =
            take(0x10, 2)
            + QStringList{put("MEASURETYPE", 1), put("INPUTRANGE", 4), put("SCALELOW", 0), put("SCALEHIGH", 75)}
            + take(0x10, 2)
            + QStringList{put("MEASURETYPE", 1), put("INPUTRANGE", 5), put("SCALELOW", 0), put("SCALEHIGH", 50)}
            + refresh();
        EXPECT_EQ(requests(from), sent);
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc0V")});
    });
}

// The 4 mA output: its enable value and step, trims that move the output,
// a store that lights its lamp and clears the choice; a store whose command
// is refused shows its box, lights nothing and shows no fresh values.
TEST_F(Ulvan20XCalibration, TheOutputIsTrimmedAndStored)
{
    openConverter(TprUlvan20X::kUlvan203);
    set("IOUTVALUE", 4);
    calibrate([&] {
        int from = mark();
        choose(k4mA);
        EXPECT_EQ(requests(from), (QStringList{put("CALIBRATIONENABLE", 256), put("CLBU", 1)}));
        from = mark();
        press("bbUp");
        press("bbUp");
        press("bbDown");
        press("bbOutputSave");
        EXPECT_EQ(requests(from),
                  QStringList({put("CALIBRATIONCOMMAND", 5), put("CALIBRATIONCOMMAND", 5), put("CALIBRATIONCOMMAND", 6),
                               put("CALIBRATIONCOMMAND", 9), asked("DIAGNOSTICS")})
                      + refresh());
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc4ma")});
        EXPECT_EQ(dialog->ItemIndex(), -1);
        EXPECT_FALSE(in<QPushButton>("bbOutputSave")->isEnabled());

        choose(k20mA);
        const quint16 command = row("CALIBRATIONCOMMAND").modbusRegister;
        device->onRequest = [command](sim::Instrument& in, const QByteArray& request) {
            const bool writes = quint8(request[1]) == 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == command;
            in.faults.exceptionCode = writes ? 4 : 0;
        };
        from = mark();
        press("bbOutputSave");
        EXPECT_EQ(requests(from), QStringList{put("CALIBRATIONCOMMAND", 10)});
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Ошибка записи CALIBRATIONCOMMAND"))});
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc4ma")});
        EXPECT_EQ(dialog->ItemIndex(), -1);
        device->onRequest = {};
        device->faults.exceptionCode = 0;
    });
    EXPECT_FLOAT_EQ(float(get("IOUTVALUE")), 4.001f);
}

// Closing: every lamp lit says nothing, one dark warns; a converter that
// stops answering gets the failed write's box and no warning. Opening one
// that does not answer shows one box and no values.
TEST_F(Ulvan20XCalibration, ClosingWarnsOfPointsLeftAndASilentConverterGetsOneBox)
{
    for (const bool allLit : {true, false}) {
        openConverter(TprUlvan20X::kUlvan201);
        clearMessages();
        calibrate([&] {
            for (TLightCheck* l : dialog->findChildren<TLightCheck*>())
                l->SetChecked(allLit || l->objectName() != QLatin1String("lc300"));
        });
        EXPECT_EQ(messages(), allLit ? QStringList() : QStringList{kNotAllDone});
        bus.clear();
        main.reset();
    }
    openConverter(TprUlvan20X::kUlvan201);
    clearMessages();
    calibrate([&] { device->address = 99; });
    // The failed write's box alone: the dialog changed no setting.
    EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Ошибка записи CALIBRATIONENABLE"))});

    device->address = 1;
    clearMessages();
    device->address = 99;
    int from = 0;
    calibrate([&] {
        // Nothing is switched without knowing how it stood.
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Ошибка чтения DIAGNOSTICS"))});
        for (const char* name : {"edTemp", "edVoltage", "edOutputC"})
            EXPECT_EQ(in<QLineEdit>(name)->text(), QStringLiteral("Н/Д")) << name;
        from = mark();
    });
    Q_UNUSED(from);
}

// A converter lost once the opening turned its filter off: closing names
// the filter it may not have given back, and none of the settings it kept
// but never changed.
TEST_F(Ulvan20XCalibration, ALostConverterIsToldOnlyWhatTheDialogChanged)
{
    openConverter(TprUlvan20X::kUlvan203);
    clearMessages();
    calibrate([&] {
        EXPECT_EQ(get("FILTER"), 0);
        device->address = 99;
    });
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().first(), failed(QStringLiteral("Ошибка записи CALIBRATIONENABLE")));
    const QStringList lines = messages().last().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3) << qPrintable(messages().last());
    EXPECT_EQ(lines[0], QStringLiteral("Прибор не подтвердил восстановление значений параметров:"));
    EXPECT_TRUE(lines[1].contains(QStringLiteral(" (FILTER) = 2"))) << qPrintable(lines[1]);
    EXPECT_EQ(lines[2], QStringLiteral("В приборе могут остаться значения настройки."));
}

// A choice that fails partway chooses nothing: the box names the register
// refused, and no take or store can act for the half-made set-up.
TEST_F(Ulvan20XCalibration, AChoiceThatFailsPartwayChoosesNothing)
{
    openConverter(TprUlvan20X::kUlvan202);
    calibrate([&] {
        const quint16 range = row("INPUTRANGE").modbusRegister;
        device->onRequest = [range](sim::Instrument& in, const QByteArray& request) {
            const bool writes = quint8(request[1]) == 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == range;
            in.faults.exceptionCode = writes ? 4 : 0;
        };
        choose(k50mV);
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Ошибка записи INPUTRANGE"))});
        EXPECT_EQ(dialog->ItemIndex(), -1);
        EXPECT_FALSE(in<QPushButton>("bbInputCal")->isEnabled());
        EXPECT_FALSE(in<QLineEdit>("edCLBU50mV")->isEnabled());
        device->onRequest = {};
        device->faults.exceptionCode = 0;
    });
}

// A converter whose output was under network control and whose cold
// junction went uncompensated gets both back on closing, by the commands
// behind the guard once the calibration has ended, also when the first
// reply to the word that tells them was lost; one that stops answering has
// them named with the settings that may be left.
TEST_F(Ulvan20XCalibration, ClosingGivesBackTheNetworkControlAndTheCompensation)
{
    openConverter(TprUlvan20X::kUlvan202);
    const quint16 word = row("DIAGNOSTICS").modbusRegister;
    for (const bool lossy : {false, true}) {
        SCOPED_TRACE(lossy ? "first reply lost" : "alive");
        set("DIAGNOSTICS", 0x100000);
        bool lost = !lossy;
        device->onRequest = [word, &lost](sim::Instrument& in, const QByteArray& request) {
            const bool reads = quint8(request[1]) != 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == word;
            if (reads && !lost) {
                lost = true;
                in.faults.loseReplies = 1;
            }
        };
        int closing = 0;
        calibrate([&] {
            EXPECT_TRUE(lost);
            EXPECT_EQ(get("DIAGNOSTICS"), 0x20000);
            closing = mark();
        });
        device->onRequest = {};
        const QStringList ended = {put("CALIBRATIONENABLE", 0), put("CALIBRATIONCOMMAND", 0)};
        EXPECT_EQ(requests(closing).mid(0, 2), ended);
        const QStringList back = QStringList{asked("DIAGNOSTICS")} << guarded(21) << put("CALIBRATIONENABLE", 0)
                                                                   << asked("DIAGNOSTICS") << guarded(30)
                                                                   << put("CALIBRATIONENABLE", 0);
        EXPECT_EQ(requests(closing).mid(requests(closing).size() - 8), back);
        EXPECT_EQ(get("DIAGNOSTICS"), 0x100000);
    }

    // The line lost once a point switched the range.
    clearMessages();
    calibrate([&] {
        choose(k50mV);
        device->address = 99;
    });
    device->address = 1;
    ASSERT_EQ(messages().size(), 2);
    EXPECT_TRUE(messages().last().contains(QStringLiteral("Управление выходом по сети, возможно, осталось отключено")))
        << qPrintable(messages().last());
    EXPECT_TRUE(messages().last().contains(QStringLiteral("Компенсация термоЭДС ХС, возможно, осталась включена")));
    // The range, which this page shows nowhere, is named as the family's
    // pages name it, its value as the range list of the type held.
    EXPECT_TRUE(messages().last().contains(QStringLiteral("\nВход и выход: Диапазон (INPUTRANGE) = 1:  (")))
        << qPrintable(messages().last());
}

// The word that tells the states unread even after the retries: nothing
// is switched, the opening says so, and closing has nothing to give back.
TEST_F(Ulvan20XCalibration, AnUnreadWordSwitchesNothing)
{
    openConverter(TprUlvan20X::kUlvan202);
    set("DIAGNOSTICS", 0x100000);
    const quint16 word = row("DIAGNOSTICS").modbusRegister;
    device->onRequest = [word](sim::Instrument& in, const QByteArray& request) {
        const bool reads = quint8(request[1]) != 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == word;
        in.faults.loseReplies = reads ? 1 : 0;
    };
    calibrate([&] {
        EXPECT_EQ(messages(), QStringList{failed(QStringLiteral("Ошибка чтения DIAGNOSTICS"))});
        device->onRequest = {};
    });
    EXPECT_EQ(writesTo("CALIBRATIONCOMMAND"), QStringList{QStringLiteral("0")});
    EXPECT_EQ(get("DIAGNOSTICS"), 0x100000);
}
