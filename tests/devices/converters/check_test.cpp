// The converters' check dialogs against the simulated converters: the test
// set-up each forces on opening, what its tick reads and shows, and what its
// lists and buttons write, in order and in time.

#include "app/PageFixture.h"

#include "core/dialogs/CheckDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/prRangedConverter.h"
#include "sim/SimConverters.h"

#include <QPushButton>

using namespace converters;

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

struct Model {
    const char* name;
    int code;
    std::span<const RegDef> (*registers)();
    QStringList inputs; // the input displays, in the order the tick fills them
};

[[maybe_unused]] void PrintTo(const Model& m, std::ostream* os) { *os << m.name; }

const Model kO1{"Ossimo-1", TprOssimo1::kTypeCode, &TprOssimo1::Registers, {"edInputOhm", "edInputT"}};
const Model kO2{"Ossimo-2", TprOssimo2::kTypeCode, &TprOssimo2::Registers, {"edInputT", "edInputmV"}};
const Model k110{"Ulvan-110", TprUlvan110::kTypeCode, &TprUlvan110::Registers, {"edInputOhm", "edInputT"}};
const Model k111{"Ulvan-111", TprUlvan111::kTypeCode, &TprUlvan111::Registers, {"edInputT", "edInputmV"}};
const Model k112{"Ulvan-112", TprUlvan112::kTypeCode, &TprUlvan112::Registers, {"edInputValue"}};
const Model k113{"Ulvan-113", TprUlvan113::kTypeCode, &TprUlvan113::Registers, {"edInputValue"}};
const Model k114{"Ulvan-114", TprUlvan114::kTypeCode, &TprUlvan114::Registers, {"edLocalPos", "edAbsPos"}};
const Model k120{"Ulvan-120", TprUlvan120::kTypeCode, &TprUlvan120::Registers, {"edInputValue"}};
const Model k121{"Ulvan-121", TprUlvan121::kTypeCode, &TprUlvan121::Registers, {"edInputValue"}};

QString put(const char* key, qint64 value) { return QStringLiteral("%1=%2").arg(QLatin1String(key)).arg(value); }
QString asked(const char* key) { return QLatin1String(key) + QLatin1Char('?'); }
QString service() { return put("CALIBRATIONENABLE", chosen::kServiceEnable); }
QString command(int value) { return put("CALIBRATIONCOMMAND", value); }

} // namespace

class ConvertersCheck : public PageTest {
public:
    TCheckDialog* dialog = nullptr;
    Model model{};
    int opened = 0; // the traffic when the operator pressed the button

    void openModel(const Model& m)
    {
        model = m;
        open(m.code, m.registers());
        showTab(1);
    }

    // The operator opens the dialog from the page, works in it and closes it.
    void check(const std::function<void()>& work)
    {
        opened = int(bus.traffic.size());
        workIn("bbCheck", dialog, work);
    }

    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QString shown(const QString& name) const { return in<TEdit>(name.toLatin1().constData())->text(); }
    QStringList items(const char* box) const
    {
        QStringList texts;
        for (int i = 0; i < in<TComboBox>(box)->count(); ++i)
            texts << in<TComboBox>(box)->itemText(i);
        return texts;
    }
    int mark() const { return int(bus.traffic.size()); }
    QStringList messagesShown() const
    {
        QStringList texts;
        for (const auto& m : test::messages().shown)
            texts << m.text;
        return texts;
    }
};

// Opening forces the model's test set-up, then one tick reads the live
// values and the lists; the tick leaves the dialog's timer running.
struct CheckOpeningCase {
    Model model;
    QStringList setup;
    QStringList tick;
    QString caption;
};

void PrintTo(const CheckOpeningCase& c, std::ostream* os) { *os << c.model.name; }

class ConvertersCheckOpening : public ConvertersCheck, public testing::WithParamInterface<CheckOpeningCase> {};

TEST_P(ConvertersCheckOpening, ForcesTheTestSetUpAndTicks)
{
    const CheckOpeningCase& c = GetParam();
    openModel(c.model);
    // Every switch the check clears is on, with bit 0 beside them.
    set("DEVICEFUNCTION", 0x0105);
    check([&] {
        EXPECT_EQ(requests(opened), c.setup + c.tick);
        EXPECT_EQ(dialog->windowTitle(), c.caption);
        test::snapshot(dialog, QStringLiteral("check-live-%1").arg(c.model.code));
        EXPECT_TRUE(dialog->MainTimer->isActive());
        EXPECT_EQ(dialog->MainTimer->interval(), 100);
        EXPECT_FALSE(form->MainTimer->isActive()); // the page is silent meanwhile
        EXPECT_TRUE(messagesShown().isEmpty()) << qPrintable(messagesShown().join('|'));
        const int from = mark();
        dialog->MainTimerTimer();
        EXPECT_EQ(requests(from), c.tick);
    });
    EXPECT_TRUE(form->MainTimer->isActive());
}

// What the set-up changes is read first, so that closing gives it back.
const QStringList kSaved = {asked("DEVICEFUNCTION"), asked("SENSORTYPE"), asked("SUBRANGE"), asked("FILTER")};
const QStringList kTemperatureSetup =
    kSaved + QStringList{asked("DEVICEFUNCTION"), put("DEVICEFUNCTION", 1), put("FILTER", 0)};
// The compensation found on: its word is read and no command goes out.
QStringList compensatedSetup(const char* statusKey)
{
    return kSaved + QStringList{asked("DEVICEFUNCTION"), put("DEVICEFUNCTION", 1), asked(statusKey), put("FILTER", 0)};
}
// The guard a restart or a border opens is kept too, so that closing gives
// it back.
const QStringList kUnifiedSetup = kSaved
                                  + QStringList{asked("OUTTYPE"), asked("CALIBRATIONENABLE"), asked("DEVICEFUNCTION"),
                                                put("DEVICEFUNCTION", 0x100), put("FILTER", 0)};
const QStringList kResistanceTick = {asked("DIAGNOSTICS"), asked("INPUTOHM"),   asked("INPUTT"),
                                     asked("IOUT"),        asked("SENSORTYPE"), asked("SUBRANGE")};
const QStringList kThermocoupleTick = {asked("DIAGNOSTICS"), asked("INPUTT"),     asked("INPUTMV"),
                                       asked("IOUT"),        asked("SENSORTYPE"), asked("SUBRANGE")};
const QStringList kUnifiedTick = {asked("DIAGNOSTICS"), asked("INPUTVALUE"), asked("IOUT"),
                                  asked("SENSORTYPE"),  asked("SUBRANGE"),   asked("OUTTYPE")};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Models, ConvertersCheckOpening,
    testing::Values(
        CheckOpeningCase{kO1, kTemperatureSetup, kResistanceTick, QStringLiteral("Поверка Ossimo-1")},
        CheckOpeningCase{k110, kTemperatureSetup, kResistanceTick, QStringLiteral("Поверка Ulvan-110")},
        CheckOpeningCase{kO2, compensatedSetup("DEVICESTATUS"), kThermocoupleTick, QStringLiteral("Поверка Ossimo-2")},
        CheckOpeningCase{k111, compensatedSetup("DIAGNOSTICS"), kThermocoupleTick, QStringLiteral("Поверка Ulvan-111")},
        CheckOpeningCase{k112, kUnifiedSetup, kUnifiedTick, QStringLiteral("Поверка Ulvan-112")},
        CheckOpeningCase{k113, kUnifiedSetup, kUnifiedTick, QStringLiteral("Поверка Ulvan-113")},
        CheckOpeningCase{k114, {asked("DEVICEFUNCTION"), asked("SHIFTOFPOS"), asked("CALIBRATIONENABLE"),
                                asked("DEVICEFUNCTION"), put("DEVICEFUNCTION", 1), put("SHIFTOFPOS", 0)},
                    {asked("DIAGNOSTICS"), asked("LOCALPOS"), asked("ABSPOS"), asked("IOUT"), asked("SCALETYPE"),
                     asked("DEVICEFUNCTION")},
                    QStringLiteral("Поверка Ulvan-114")}),
    [](const testing::TestParamInfo<CheckOpeningCase>& tested) {
        return std::string(tested.param.model.name).replace(std::string(tested.param.model.name).find('-'), 1, "");
    });
// clang-format on

TEST_F(ConvertersCheck, TheFirstTickNamesTheSubrangesOfTheConvertersSensor)
{
    openModel(kO1);
    set("SENSORTYPE", 5);
    check([&] {
        auto* sensor = in<TComboBox>("cbSensor");
        EXPECT_EQ(sensor->currentText(), QStringLiteral("6: Pt100  (a = 0,00385 /°C)"));
        const QStringList subranges = items("cbSubrange");
        ASSERT_EQ(subranges.size(), 13);
        EXPECT_EQ(subranges.first(), QStringLiteral("1:  -200 ... +100 °С"));
        EXPECT_EQ(subranges.last(), QStringLiteral("13:  0 ... +850 °С"));
        EXPECT_EQ(in<TComboBox>("cbSubrange")->currentIndex(), 5);
        EXPECT_EQ(shown("edInputT"), QStringLiteral("23,5"));
        EXPECT_EQ(shown("edInputOhm"), QStringLiteral("109,152"));
        EXPECT_EQ(shown("edOutputC"), QStringLiteral("7,760"));
    });
}

TEST_F(ConvertersCheck, WithNoConverterEveryDisplayReadsNoDataAndEveryListIsEmpty)
{
    openModel(kO2);
    device->faults.silent = true;
    check([&] {
        EXPECT_EQ(messagesShown(), QStringList{QStringLiteral("Ошибка чтения DEVICEFUNCTION")});
        EXPECT_EQ(test::messages().shown.value(0).icon, platform::MsgIcon::Error);
        for (const char* display : {"edInputT", "edInputmV", "edOutputC"})
            EXPECT_EQ(shown(display), QStringLiteral("Н/Д")) << display;
        for (const char* box : {"cbSensor", "cbSubrange"})
            EXPECT_EQ(in<TComboBox>(box)->currentIndex(), -1) << box;
        // It keeps polling.
        EXPECT_TRUE(dialog->MainTimer->isActive());
    });
}

// The status bits replace the measured values, first rule first, and a
// display that shows a status text does not read its register.
struct CheckStatusCase {
    Model model;
    int status;
    QStringList texts; // per input display
    QStringList unread;
};

void PrintTo(const CheckStatusCase& c, std::ostream* os) { *os << c.model.name << " status " << c.status; }

class ConvertersCheckStatus : public ConvertersCheck, public testing::WithParamInterface<CheckStatusCase> {};

TEST_P(ConvertersCheckStatus, ReplacesTheMeasuredValues)
{
    const CheckStatusCase& c = GetParam();
    openModel(c.model);
    set("DIAGNOSTICS", c.status);
    check([&] {
        for (int i = 0; i < c.model.inputs.size(); ++i) {
            auto* edit = in<TEdit>(c.model.inputs[i].toLatin1().constData());
            EXPECT_EQ(edit->text(), c.texts[i]) << qPrintable(c.model.inputs[i]);
            const bool status = !c.texts[i].front().isDigit() && !c.texts[i].startsWith(u'-');
            EXPECT_EQ(edit->palette().color(QPalette::Text), status ? clPurple : clNavy) << qPrintable(c.texts[i]);
        }
        for (const QString& key : c.unread)
            EXPECT_FALSE(requests(opened).contains(key + QLatin1Char('?'))) << qPrintable(key);
    });
}

const QString kBreak = QStringLiteral("Обрыв датчика");
const QString kUpper = QStringLiteral("Верхняя граница");

INSTANTIATE_TEST_SUITE_P(
    Models, ConvertersCheckStatus,
    testing::Values(
        CheckStatusCase{kO1, 3, {kBreak, kBreak}, {"INPUTOHM", "INPUTT"}},
        CheckStatusCase{k110, 3, {kBreak, kBreak}, {"INPUTOHM", "INPUTT"}},
        CheckStatusCase{kO2, 3, {kBreak, kBreak}, {"INPUTT", "INPUTMV"}},
        CheckStatusCase{k111, 3, {kBreak, kBreak}, {"INPUTT", "INPUTMV"}},
        CheckStatusCase{k112, 3, {kBreak}, {"INPUTVALUE"}}, CheckStatusCase{k113, 3, {kBreak}, {"INPUTVALUE"}},
        CheckStatusCase{k114, 3, {kBreak, kBreak}, {"LOCALPOS", "ABSPOS"}},
        // The resistance knows no range limits; the temperature does.
        CheckStatusCase{k110, 2, {QStringLiteral("109,152"), kUpper}, {"INPUTT"}},
        CheckStatusCase{
            kO2, 4, {QStringLiteral("Нижняя граница"), QStringLiteral("Нижняя граница")}, {"INPUTT", "INPUTMV"}},
        // Nor does the absolute position; both know the limits error.
        CheckStatusCase{k114, 2, {kUpper, QStringLiteral("49,82")}, {"LOCALPOS"}},
        CheckStatusCase{
            k114, 0x20, {QStringLiteral("Ошибка границ"), QStringLiteral("Ошибка границ")}, {"LOCALPOS", "ABSPOS"}}));

TEST_F(ConvertersCheck, APositionThatIsNoNumberShowsAnError)
{
    openModel(k114);
    set("LOCALPOS", std::numeric_limits<double>::quiet_NaN());
    check([&] { EXPECT_EQ(shown("edLocalPos"), QStringLiteral("Ошибка")); });
}

// What each button writes, in order, and how long it takes in all: every
// write pauses 500 ms, and the defaults wait between some of them.
struct CheckButtonCase {
    Model model;
    const char* button;
    QStringList writes;
    qint64 ms;
};

void PrintTo(const CheckButtonCase& c, std::ostream* os) { *os << c.model.name << " " << c.button; }

class ConvertersCheckButtons : public ConvertersCheck, public testing::WithParamInterface<CheckButtonCase> {};

TEST_P(ConvertersCheckButtons, WriteTheirSequence)
{
    const CheckButtonCase& c = GetParam();
    openModel(c.model);
    check([&] {
        const int from = mark();
        const qint64 start = test::clock().nowMs();
        QTest::mouseClick(in<QPushButton>(c.button), Qt::LeftButton);
        EXPECT_EQ(requests(from), c.writes);
        // Each wait counts; the exchanges themselves take a few milliseconds more.
        EXPECT_GE(test::clock().nowMs() - start, c.ms);
        EXPECT_LT(test::clock().nowMs() - start, c.ms + 500);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Models, ConvertersCheckButtons,
    testing::Values(
        CheckButtonCase{
            kO1, "bbSetDefaultValues", {put("DEVICEFUNCTION", 1), put("SENSORTYPE", 1), put("SUBRANGE", 5)}, 2500},
        CheckButtonCase{
            k110, "bbSetDefaultValues", {put("SENSORTYPE", 3), put("SUBRANGE", 8), put("DEVICEFUNCTION", 49664)}, 3500},
        CheckButtonCase{
            kO2, "bbSetDefaultValues", {put("DEVICEFUNCTION", 1), put("SENSORTYPE", 1), put("SUBRANGE", 4)}, 1500},
        CheckButtonCase{k113,
                        "bbSetDefaultValues",
                        {put("SENSORTYPE", 1), put("SUBRANGE", 2), put("OUTTYPE", 2), put("DEVICEFUNCTION", 2),
                         put("ALERTTHRESHOLD1", 75), put("ALERTTHRESHOLD2", 0), put("ALERTFUNC", 0), service(),
                         command(23)},
                        8000},
        CheckButtonCase{k114, "bbLowBorder", {service(), command(27)}, 1000},
        CheckButtonCase{k114, "bbHighBorder", {service(), command(28)}, 1000}));

TEST_F(ConvertersCheck, Ulvan110DefaultsKeepTheWrittenFunctionWord)
{
    openModel(k110);
    check([&] {
        QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
        EXPECT_EQ(dialog->Cached(QStringLiteral("DEVICEFUNCTION")), QStringLiteral("49664"));
    });
}

TEST_F(ConvertersCheck, Ulvan114OutputTypeWritesItsBitsIntoTheLastReadWord)
{
    openModel(k114);
    set("DEVICEFUNCTION", 1024);
    check([&] {
        auto* box = in<TComboBox>("cbOutType");
        EXPECT_EQ(box->currentText(), QStringLiteral("0-20 mA"));
        int from = mark();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End); // "0-5 mA"
        EXPECT_EQ(requests(from), QStringList{put("DEVICEFUNCTION", 2048)});
        EXPECT_EQ(dialog->Cached(QStringLiteral("DEVICEFUNCTION")), QStringLiteral("2048"));
        // Without a good last read nothing is written.
        device->faults.silent = true;
        dialog->MainTimerTimer();
        device->faults.silent = false;
        from = mark();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        EXPECT_EQ(requests(from), QStringList());
    });
}

TEST_F(ConvertersCheck, UnifiedOutputTypeRestartsTheConverter)
{
    openModel(k112);
    check([&] {
        auto* box = in<TComboBox>("cbOutType");
        const int from = mark();
        const qint64 start = test::clock().nowMs();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End);
        EXPECT_EQ(requests(from), (QStringList{put("OUTTYPE", 6), service(), command(23)}));
        EXPECT_GE(test::clock().nowMs() - start, 2000);
        EXPECT_LT(test::clock().nowMs() - start, 2500);
        EXPECT_FALSE(box->hasFocus());
    });
}

// The sub-range names follow the chosen sensor at once, even when the
// converter refused it; the next tick puts back the converter's own.
struct CheckSensorCase {
    Model model;
    QString seventh; // sub-range 7 of the resistance input
};

void PrintTo(const CheckSensorCase& c, std::ostream* os) { *os << c.model.name; }

class ConvertersCheckSensorChoice : public ConvertersCheck, public testing::WithParamInterface<CheckSensorCase> {};

TEST_P(ConvertersCheckSensorChoice, NamesTheSubrangesEvenWhenRefused)
{
    const CheckSensorCase& c = GetParam();
    openModel(c.model);
    set("SENSORTYPE", 5);
    check([&] {
        auto* box = in<TComboBox>("cbSensor");
        device->faults.exceptionCode = 4;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home); // "1: Сопротивление"
        device->faults.exceptionCode = 0;
        EXPECT_EQ(items("cbSubrange").value(0), QStringLiteral("1:  0 ... 4800 Ом"));
        EXPECT_EQ(items("cbSubrange").value(6), c.seventh);
        EXPECT_FALSE(box->hasFocus());
        dialog->MainTimerTimer();
        EXPECT_EQ(box->currentIndex(), 5);
        EXPECT_EQ(items("cbSubrange").value(0), QStringLiteral("1:  -200 ... +100 °С"));
    });
    EXPECT_EQ(get("SENSORTYPE"), 5);
}

INSTANTIATE_TEST_SUITE_P(Models, ConvertersCheckSensorChoice,
                         testing::Values(CheckSensorCase{kO1, QStringLiteral("7:  0 ... 20 Ом")},
                                         CheckSensorCase{k110, QStringLiteral("7:  ")}));

TEST_F(ConvertersCheck, Ossimo2ListsNineSubrangesWithItsOwnSeventhForNicrosil)
{
    openModel(kO2);
    set("SENSORTYPE", 3);
    check([&] {
        EXPECT_EQ(items("cbSensor").value(12), QStringLiteral("ВР(А-3) Вольфрам-рений"));
        const QStringList subranges = items("cbSubrange");
        EXPECT_EQ(subranges.size(), 9);
        EXPECT_EQ(subranges.value(6), QStringLiteral("7:  300 ... +1300 °С"));
    });
}

TEST_F(ConvertersCheck, TheTickLeavesAListTheOperatorIsIn)
{
    openModel(k111);
    check([&] {
        auto* box = in<TComboBox>("cbSubrange");
        box->setFocus();
        set("SUBRANGE", 0);
        dialog->MainTimerTimer();
        EXPECT_EQ(box->currentIndex(), 3);
        // A failed read clears it all the same.
        device->faults.silent = true;
        dialog->MainTimerTimer();
        EXPECT_EQ(box->currentIndex(), -1);
    });
}

// Closing beeps, then gives back what the set-up changed, the operator's
// own choices excepted.
TEST_F(ConvertersCheck, ClosingBeepsAndGivesTheSetUpBack)
{
    openModel(kO1);
    set("DEVICEFUNCTION", 0x0105);
    set("FILTER", 3);
    int closing = 0;
    check([&] {
        EXPECT_EQ(get("FILTER"), 0);
        EXPECT_EQ(test::beeper().beeps, 0);
        auto* box = in<TComboBox>("cbSubrange");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        closing = mark();
    });
    EXPECT_EQ(test::beeper().beeps, 1);
    EXPECT_EQ(requests(closing), (QStringList{put("DEVICEFUNCTION", 0x0105), put("SENSORTYPE", 5), put("FILTER", 3)}));
    EXPECT_EQ(get("SUBRANGE"), 0);
    EXPECT_TRUE(messagesShown().isEmpty()) << qPrintable(messagesShown().join('|'));
}

// With the converter deaf at closing, one box names what stays as the
// check left it.
TEST_F(ConvertersCheck, ClosingToADeafConverterNamesWhatStays)
{
    openModel(kO1);
    set("FILTER", 3);
    check([&] { device->faults.silent = true; });
    device->faults.silent = false;
    ASSERT_EQ(messagesShown().size(), 1);
    EXPECT_TRUE(messagesShown().constFirst().contains(QStringLiteral("FILTER")))
        << qPrintable(messagesShown().join('|'));
}

// A thermocouple converter's check switches the compensation on where the
// opening found it off; closing, after the settings, switches it off
// again behind the unlock and locks the converter.
TEST_F(ConvertersCheck, CompensationGoesBackOffWhereItWasOff)
{
    openModel(kO2);
    int closing = 0;
    set("DEVICESTATUS", 1 << 4);
    check([&] {
        EXPECT_TRUE(requests(opened).contains(command(20)));
        closing = mark();
    });
    const QStringList back = {asked("DEVICESTATUS"), service(), command(21), put("CALIBRATIONENABLE", 0)};
    EXPECT_EQ(requests(closing).mid(requests(closing).size() - 4), back);
    set("DEVICESTATUS", 0);
    check([&] {
        EXPECT_FALSE(requests(opened).contains(command(20)));
        closing = mark();
    });
    EXPECT_FALSE(requests(closing).contains(command(21)));
}

// The RMS converters' check: what it changes read first, network control
// and the reversed slope off, the rectangular window, then the live values
// and the lists; closing gives the function and the window back.
TEST_F(ConvertersCheck, RmsOpeningSetsUpTheCheckAndTicks)
{
    openModel(k120);
    set("DEVICEFUNCTION", 0x10F);
    set("WINFUNC", 1);
    check([&] {
        EXPECT_EQ(
            requests(opened),
            (QStringList{asked("DEVICEFUNCTION"), asked("WINFUNC"), asked("CALIBRATIONENABLE"), asked("DEVICEFUNCTION"),
                         put("DEVICEFUNCTION", 0x10A), put("WINFUNC", 0), asked("DIAGNOSTICS"), asked("INPUTVALUE"),
                         asked("IOUT"), asked("SENSORTYPE"), asked("SUBRANGE"), asked("OUTTYPE")}));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Поверка Ulvan-120"));
        EXPECT_EQ(shown("edInputValue"), QStringLiteral("230,0000"));
        EXPECT_EQ(shown("edOutputC"), QStringLiteral("13,200"));
        EXPECT_EQ(in<TComboBox>("cbOutType")->currentText(), QStringLiteral("Ток 4 ... 20 мА"));
        EXPECT_EQ(items("cbSubrange"),
                  (QStringList{QStringLiteral("1:  0 ... 150 В"), QStringLiteral("2:  0 ... 300 В"),
                               QStringLiteral("3:  0 ... 400 В")}));
        test::snapshot(dialog, QStringLiteral("ulvan120-check"));

        // Break wins over the lower limit.
        for (const auto& [word, text] :
             {std::pair{0x0005, rsSensorBreak}, {0x0004, rsLowerLimit}, {0x0002, rsUpperLimit}}) {
            set("DIAGNOSTICS", word);
            dialog->MainTimerTimer();
            EXPECT_EQ(shown("edInputValue"), text) << word;
        }
    });
    EXPECT_EQ(get("DEVICEFUNCTION"), 0x10F);
    EXPECT_EQ(get("WINFUNC"), 1);
}

// Closed by Esc the Ulvan-121's check gives its set-up back; a deaf line at
// closing names both registers in one box.
TEST_F(ConvertersCheck, RmsClosingGivesTheSetUpBackOrNamesIt)
{
    openModel(k121);
    set("DEVICEFUNCTION", 0x5);
    set("WINFUNC", 1);
    check([&] { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_EQ(get("DEVICEFUNCTION"), 0x5);
    EXPECT_EQ(get("WINFUNC"), 1);
    EXPECT_EQ(messagesShown(), QStringList());
    check([&] { device->faults.silent = true; });
    device->faults.silent = false;
    ASSERT_EQ(messagesShown().size(), 1);
    const QString box = messagesShown().constFirst();
    EXPECT_TRUE(box.contains(QStringLiteral("DEVICEFUNCTION")) && box.contains(QStringLiteral("WINFUNC")))
        << box.toStdString();
}

TEST_F(ConvertersCheck, RmsAFailedFunctionReadIsShownOnceAndTheTickStarts)
{
    openModel(k121);
    device->holding.erase(row("DEVICEFUNCTION").modbusRegister);
    check([&] {
        EXPECT_EQ(messagesShown(), QStringList{QStringLiteral("Ошибка чтения DEVICEFUNCTION")});
        // The read is retried as a parameter read is, then passed by.
        EXPECT_EQ(
            requests(opened).mid(0, 7),
            (QStringList{asked("DEVICEFUNCTION"), asked("DEVICEFUNCTION"), asked("DEVICEFUNCTION"), asked("WINFUNC"),
                         asked("CALIBRATIONENABLE"), asked("DEVICEFUNCTION"), asked("DIAGNOSTICS")}));
        EXPECT_EQ(shown("edInputValue"), QStringLiteral("2,5000"));
    });
}

// Choosing the current input names the current sub-ranges; an output type
// is taken at a restart behind the guard; the defaults restart the
// converter behind the guard too.
TEST_F(ConvertersCheck, RmsListsAndDefaultsWrite)
{
    openModel(k120);
    const QString guard = put("CALIBRATIONENABLE", chosen::kRestartGuard);
    check([&] {
        auto* sensor = in<TComboBox>("cbSensor");
        int from = mark();
        sensor->setFocus();
        QTest::keyClick(sensor, Qt::Key_End); // "2: Ток"
        EXPECT_EQ(requests(from), QStringList{put("SENSORTYPE", 1)});
        EXPECT_EQ(items("cbSubrange"), (QStringList{QStringLiteral("1:  0 ... 1 А"), QStringLiteral("2:  0 ... 2,5 А"),
                                                    QStringLiteral("3:  0 ... 5 А")}));
        auto* outType = in<TComboBox>("cbOutType");
        from = mark();
        outType->setFocus();
        QTest::keyClick(outType, Qt::Key_Home);
        EXPECT_EQ(requests(from), (QStringList{put("OUTTYPE", 0), guard, command(23)}));

        // A dropped list is the operator's until it closes.
        QTest::mouseClick(outType, Qt::LeftButton);
        set("OUTTYPE", 5);
        dialog->MainTimerTimer();
        EXPECT_EQ(outType->currentIndex(), 0);
        outType->hidePopup();
        dialog->MainTimerTimer();
        EXPECT_EQ(outType->currentIndex(), 5);

        from = mark();
        const qint64 start = test::clock().nowMs();
        QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
        EXPECT_EQ(requests(from),
                  (QStringList{put("SENSORTYPE", 0), put("SUBRANGE", 0), put("OUTTYPE", 0), guard, command(23)}));
        EXPECT_GE(test::clock().nowMs() - start, 4500);
        EXPECT_LT(test::clock().nowMs() - start, 5000);
    });
    EXPECT_EQ(get("SENSORTYPE"), 0);
    EXPECT_EQ(get("SUBRANGE"), 0);
    EXPECT_EQ(get("OUTTYPE"), 0);
    EXPECT_EQ(sim::acceptedCommands(*device), (QList<int>{23, 23}));
    EXPECT_EQ(test::beeper().beeps, 1);
}
