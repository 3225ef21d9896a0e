// The converters' calibration dialogs against the simulated converters: what
// the instrument receives for each kind of point, in order and in time, and
// what the operator sees when a step fails.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/converters/prRangedConverter.h"
#include "sim/SimConverters.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cstring>
#include <stdexcept>

using test::shownTexts;

using namespace converters;

// Lists of exchanges read as text when a test fails.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

struct Model {
    const char* name;
    int code;
    std::span<const RegDef> (*registers)();
};

void PrintTo(const Model& m, std::ostream* os) { *os << m.name; }

const Model k110{"Ulvan-110", TprUlvan110::kTypeCode, &TprUlvan110::Registers};
const Model k111{"Ulvan-111", TprUlvan111::kTypeCode, &TprUlvan111::Registers};
const Model k112{"Ulvan-112", TprUlvan112::kTypeCode, &TprUlvan112::Registers};
const Model k113{"Ulvan-113", TprUlvan113::kTypeCode, &TprUlvan113::Registers};
const Model k114{"Ulvan-114", TprUlvan114::kTypeCode, &TprUlvan114::Registers};
const Model k120{"Ulvan-120", TprUlvan120::kTypeCode, &TprUlvan120::Registers};
const Model k121{"Ulvan-121", TprUlvan121::kTypeCode, &TprUlvan121::Registers};

QString put(const char* key, qint64 value) { return QStringLiteral("%1=%2").arg(QLatin1String(key)).arg(value); }
QString asked(const char* key) { return QLatin1String(key) + QLatin1Char('?'); }
QString enable(std::uint8_t value) { return put("CALIBRATIONENABLE", value); }
QString command(int value) { return put("CALIBRATIONCOMMAND", value); }

// What a refresh reads, by model.
QStringList refreshOf(const Model& m)
{
    if (m.code == k110.code)
        return {asked("DIAGNOSTICS"), asked("INPUTT"), asked("INPUTOHM"), asked("IOUT"), asked("CONNRESISTANCE")};
    if (m.code == k111.code)
        return {asked("DIAGNOSTICS"), asked("INPUTT"), asked("INPUTMV"), asked("IOUT")};
    if (m.code == k114.code)
        return {asked("DIAGNOSTICS"), asked("LOCALPOS"), asked("ABSPOS"), asked("IOUT")};
    return {asked("DIAGNOSTICS"), asked("INPUTVALUE"), asked("IOUT")};
}

// The cursor comes back with DTR as it then stands.
class DtrAtCursor : public platform::BusyCursor {
public:
    explicit DtrAtCursor(const SerialLine& line) : line_(line) {}
    void push() override {}
    void pop() override { dtrAtPop << line_.dtr(); }
    QList<bool> dtrAtPop;

private:
    const SerialLine& line_;
};

} // namespace

class ConvertersCalibration : public PageTest {
public:
    TCalibrationDialog* dialog = nullptr;
    Model model{};
    // When each request went out: the clock and the traffic at every pause.
    QList<std::pair<qint64, int>> marks;

    void openModel(const Model& m)
    {
        model = m;
        open(m.code, m.registers());
        showTab(1);
        marks = {{test::clock().nowMs(), int(bus.traffic.size())}};
        test::clock().onSleep = [this](qint64) { marks.append({test::clock().nowMs(), int(bus.traffic.size())}); };
    }

    // The operator opens the dialog from the page, works in it and closes it.
    void calibrate(const std::function<void()>& work) { workIn("bbCalibrate", dialog, work); }

    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QRadioButton* item(int index) const
    {
        return in<QGroupBox>("rgCalibration")->findChildren<QRadioButton*>().at(index);
    }
    // A radio button takes a click on its circle or its text only.
    void choose(int index) { QTest::mouseClick(item(index), Qt::LeftButton, {}, QPoint(8, item(index)->height() / 2)); }
    void press(const char* button) { QTest::mouseClick(in<QPushButton>(button), Qt::LeftButton); }
    bool lit(const char* led) const { return in<TLightCheck>(led)->Checked(); }
    void type(const char* edit, const QString& text)
    {
        auto* e = in<QLineEdit>(edit);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // The operator leaves the edit for the refresh button.
    void leave() { in<QPushButton>("bbUpdate")->setFocus(); }

    int mark() const { return int(bus.traffic.size()); }
    QString keyOf(const QByteArray& f) const
    {
        const int reg = (quint8(f[2]) << 8) | quint8(f[3]);
        for (const RegDef& r : table)
            if (r.modbusRegister == reg && (quint8(f[1]) == 16 || r.modbusFunction == quint8(f[1])))
                return QString::fromLatin1(r.key);
        return QStringLiteral("#%1").arg(reg);
    }
    // The requests since the mark: "KEY=value" for a write, "KEY?" for a read.
    QStringList exchanges(int from) const
    {
        QStringList out;
        for (int i = from; i < bus.traffic.size(); ++i) {
            const QByteArray& f = bus.traffic[i];
            const QString key = keyOf(f);
            if (quint8(f[1]) != 16) {
                out << key + QLatin1Char('?');
                continue;
            }
            const auto word = [&](int w) { return (quint16(quint8(f[7 + 2 * w])) << 8) | quint8(f[8 + 2 * w]); };
            if (row(key.toLatin1().constData()).type == rtFLOAT) {
                const quint32 bits = quint32(word(0)) | (quint32(word(1)) << 16);
                float v;
                std::memcpy(&v, &bits, 4);
                out << key + QLatin1Char('=') + QString::number(double(v));
            } else {
                out << key + QLatin1Char('=') + QString::number(word(0));
            }
        }
        return out;
    }
    // When the request of that index went out.
    qint64 sentAt(int index) const
    {
        qint64 at = 0;
        for (const auto& [time, traffic] : marks)
            if (traffic <= index)
                at = time;
        return at;
    }
    static QString failed(const QString& message) { return message + QStringLiteral("\r\nПовторите настройку!"); }
};

// Each output point: its set-up, its trim commands and its store, then the
// refresh; the store lights the point's LED.
struct OutputCase {
    Model model;
    int index;
    QStringList setup;
    int up, down, store;
    const char* led;
};

void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.model.name << " point " << c.index; }

class ConvertersOutputPoints : public ConvertersCalibration, public testing::WithParamInterface<OutputCase> {};

TEST_P(ConvertersOutputPoints, TrimAndStore)
{
    const OutputCase& c = GetParam();
    openModel(c.model);
    calibrate([&] {
        const int from = mark();
        choose(c.index);
        press("bbUp");
        press("bbDown");
        press("bbOutputSave");
        QStringList expected = c.setup;
        expected << command(c.up) << command(c.down) << command(c.store) << asked("DIAGNOSTICS") << refreshOf(c.model);
        if (c.model.code == k111.code)
            expected << c.setup; // its refresh arms the point again
        EXPECT_EQ(exchanges(from), expected);
        EXPECT_TRUE(lit(c.led));
        EXPECT_TRUE(shownTexts().isEmpty()) << qPrintable(shownTexts().join('|'));
        // The store took 2 s after its command before the status was read.
        const int status = from + int(c.setup.size()) + 3;
        EXPECT_GE(sentAt(status) - sentAt(status - 1), 2500);
        // A new output type settles for a second before the enable value.
        if (c.setup.size() == 3) {
            EXPECT_GE(sentAt(from + 1) - sentAt(from), 1500);
        }
    });
    const QList<int> accepted = sim::acceptedCommands(*device);
    EXPECT_EQ(accepted.mid(accepted.size() - 3), (QList<int>{c.up, c.down, c.store}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Models, ConvertersOutputPoints,
    testing::Values(
        OutputCase{k110, 0, {enable(chosen::kOutput20mAEnable), put("CLBU", 1)}, 7, 8, 10, "lc20ma"},
        OutputCase{k110, 1, {enable(chosen::kOutput4mAEnable), put("CLBU", 1)}, 5, 6, 9, "lc4mA"},
        OutputCase{k111, 1, {enable(chosen::kOutput4mAEnable), put("CLBU", 1)}, 5, 6, 9, "lc4mA"},
        OutputCase{k112, 0, {put("OUTTYPE", 2), enable(chosen::kOutput20mAEnable), put("CLBU", 1)}, 7, 8, 10, "lc20maOut"},
        OutputCase{k112, 2, {put("OUTTYPE", 3), enable(chosen::kVoltageOutputEnable), put("CLBU", 1)}, 11, 12, 13, "lc1VOut"},
        OutputCase{k113, 2, {put("OUTTYPE", 3), enable(chosen::kVoltageOutputEnable), put("CLBU", 1)}, 11, 12, 13, "lc1VOut"},
        OutputCase{k114, 0, {enable(chosen::kOutput20mAEnable), put("CLBU", 1)}, 7, 8, 10, "lc20ma"}),
    [](const auto& tested) {
        return QStringLiteral("%1_%2").arg(QString::fromLatin1(tested.param.model.name).remove('-')).arg(tested.param.index).toStdString();
    });
// clang-format on

// Ulvan-111 keeps its point armed after a store, and its refresh arms it
// again; the others clear the choice and disable the trim.
class ConvertersAfterAStore : public ConvertersCalibration, public testing::WithParamInterface<Model> {};

TEST_P(ConvertersAfterAStore, TheChoiceIsClearedExceptOnUlvan111)
{
    const Model& m = GetParam();
    openModel(m);
    const bool keeps = m.code == k111.code;
    calibrate([&] {
        choose(0);
        const int from = mark();
        press("bbOutputSave");
        EXPECT_EQ(dialog->ItemIndex(), keeps ? 0 : -1);
        EXPECT_EQ(in<QPushButton>("bbUp")->isEnabled(), keeps);
        EXPECT_EQ(in<QLineEdit>("edCLBUdelta")->isEnabled(), keeps);
        QStringList expected = QStringList{command(10), asked("DIAGNOSTICS")} + refreshOf(m);
        if (keeps)
            expected << enable(chosen::kOutput20mAEnable) << put("CLBU", 1);
        EXPECT_EQ(exchanges(from), expected);
    });
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Models, ConvertersAfterAStore, testing::Values(k110, k111, k112),
                         [](const auto& tested) { return QString::fromLatin1(tested.param.name).remove('-').toStdString(); });
// clang-format on

// Each kind of input point: its set-up, then the enable value and its
// command, the status and the command's reset, then the refresh.
struct InputCase {
    Model model;
    int index;
    QStringList setup;
    std::uint8_t enable;
    int command;
    const char* button;
    const char* led;
    const char* edit; // the reference edit the point arms, if any
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.model.name << " point " << c.index; }

class ConvertersInputPoints : public ConvertersCalibration, public testing::WithParamInterface<InputCase> {};

TEST_P(ConvertersInputPoints, AreTaken)
{
    const InputCase& c = GetParam();
    openModel(c.model);
    calibrate([&] {
        const int from = mark();
        choose(c.index);
        press(c.button);
        QStringList armed;
        for (auto* e : dialog->findChildren<calib::EntryEdit*>())
            if (e->isEnabled())
                armed << e->objectName();
        EXPECT_EQ(armed, c.edit ? QStringList{QString::fromLatin1(c.edit)} : QStringList());
        QStringList expected = c.setup;
        expected << enable(c.enable) << command(c.command) << asked("DIAGNOSTICS") << asked("CALIBRATIONCOMMAND")
                 << refreshOf(c.model);
        if (c.model.code == k111.code)
            expected << c.setup;
        EXPECT_EQ(exchanges(from), expected);
        EXPECT_TRUE(lit(c.led));
        EXPECT_TRUE(shownTexts().isEmpty()) << qPrintable(shownTexts().join('|'));
        // The point stays chosen: it can be taken again at once.
        EXPECT_EQ(dialog->ItemIndex(), c.index);
        EXPECT_TRUE(in<QPushButton>(c.button)->isEnabled());
        const int enableAt = from + int(c.setup.size());
        EXPECT_GE(sentAt(enableAt + 1) - sentAt(enableAt), 1000);
        EXPECT_GE(sentAt(enableAt + 2) - sentAt(enableAt + 1), 2500);
    });
    EXPECT_TRUE(sim::acceptedCommands(*device).contains(c.command));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Models, ConvertersInputPoints,
    testing::Values(
        InputCase{k110, 2, {put("SUBRANGE", 0), put("CLBU", 4800), enable(chosen::kInputEnable)},
                  chosen::kInputEnable, 3, "bbInputCal", "lc4800", "edCLBU4800"},
        InputCase{k110, 7, {put("SUBRANGE", 5), put("CLBU", 150), enable(chosen::kInputEnable)},
                  chosen::kInputEnable, 3, "bbInputCal", "lc150", "edCLBU150"},
        InputCase{k111, 2, {put("SENSORTYPE", 0), put("SUBRANGE", 4), put("CLBU", 0), enable(chosen::kInputEnable)},
                  chosen::kInputEnable, 2, "bbInputCal", "lc0mV", nullptr},
        InputCase{k111, 4, {put("SENSORTYPE", 1), put("SUBRANGE", 4), put("CLBU", 20), enable(chosen::kColdJunctionEnable)},
                  chosen::kColdJunctionEnable, 4, "bbCJCCal", "lcCJC", "edCLBUCJC"},
        InputCase{k112, 3, {put("SENSORTYPE", 0), put("SUBRANGE", 0), put("CLBU", 1), enable(chosen::kInputEnable)},
                  chosen::kInputEnable, 3, "bbInputCal", "lc1VIn", "edCLBU1V"},
        InputCase{k112, 6, {put("SENSORTYPE", 1), put("SUBRANGE", 1), put("CLBU", 20), enable(chosen::kInputEnable)},
                  chosen::kInputEnable, 3, "bbInputCal", "lc20mAIn", "edCLBU20ma"},
        InputCase{k113, 3, {put("SENSORTYPE", 0), put("SUBRANGE", 0), enable(chosen::kInputEnable)},
                  chosen::kInputEnable, 2, "bbInputCal", "lc0VIn", nullptr},
        InputCase{k113, 5, {put("SENSORTYPE", 0), put("SUBRANGE", 2), put("CLBU", 1000), enable(chosen::kInputEnable)},
                  chosen::kInputEnable, 3, "bbInputCal", "lc1VIn", "edCLBU1VIn"},
        InputCase{k114, 2, {enable(chosen::kInputEnable)}, chosen::kInputEnable, 25, "bbInputCal", "lcMin", nullptr},
        InputCase{k114, 3, {enable(chosen::kInputEnable)}, chosen::kInputEnable, 26, "bbInputCal", "lcMax", nullptr}),
    [](const auto& tested) {
        return QStringLiteral("%1_%2").arg(QString::fromLatin1(tested.param.model.name).remove('-')).arg(tested.param.index).toStdString();
    });
// clang-format on

// A step that fails shows its message, stops the handler, lights nothing,
// and still closes the bracket.
struct FailureCase {
    const char* name;
    Model model;
    int index;
    const char* button;
    std::function<void(ConvertersCalibration&, sim::Instrument&)> fault;
    QString message;
    QStringList sent; // what the failed handler sent, after the set-up
    const char* led;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ConvertersFailedSteps : public ConvertersCalibration, public testing::WithParamInterface<FailureCase> {};

TEST_P(ConvertersFailedSteps, ShowTheirMessageAndLightNothing)
{
    const FailureCase& c = GetParam();
    openModel(c.model);
    calibrate([&] {
        choose(c.index);
        const int from = mark();
        c.fault(*this, *device);
        press(c.button);
        EXPECT_EQ(shownTexts(), QStringList{failed(c.message)});
        EXPECT_EQ(test::messages().shown.value(0).icon, platform::MsgIcon::Error);
        EXPECT_EQ(exchanges(from), c.sent);
        EXPECT_FALSE(lit(c.led));
        EXPECT_FALSE(line.dtr());
        // A failed store still clears the choice; a failed calibration keeps it.
        const bool store = std::strcmp(c.button, "bbOutputSave") == 0;
        EXPECT_EQ(dialog->ItemIndex(), store && c.model.code != k111.code ? -1 : c.index);
        device->faults.silent = false;
        test::clock().onSleep = {};
        test::messages().shown.clear();
    });
}

namespace {

// The instrument stops answering once the pause after the command begins.
void silentAfterCommand(ConvertersCalibration&, sim::Instrument& device)
{
    test::clock().onSleep = [&device](qint64 ms) {
        if (ms == 2000)
            device.faults.silent = true;
    };
}

} // namespace

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Knobs, ConvertersFailedSteps,
    testing::Values(
        FailureCase{"StoreWithCale", k110, 0, "bbOutputSave",
                    [](ConvertersCalibration&, sim::Instrument& d) { sim::calibrationKnobs(d)->caleAfter = {10}; },
                    QStringLiteral("Настройка не проведена - ошибка CALE!"), {command(10), asked("DIAGNOSTICS")},
                    "lc20ma"},
        FailureCase{"InputWithCale", k112, 4, "bbInputCal",
                    [](ConvertersCalibration&, sim::Instrument& d) { sim::calibrationKnobs(d)->caleAfter = {3}; },
                    QStringLiteral("Настройка не проведена - ошибка CALE!"),
                    {enable(chosen::kInputEnable), command(3), asked("DIAGNOSTICS")}, "lc10V"},
        FailureCase{"CommandNotReset", k110, 2, "bbInputCal",
                    [](ConvertersCalibration&, sim::Instrument& d) { sim::calibrationKnobs(d)->keepCommand = {3}; },
                    QStringLiteral("Настройка не проведена - ошибка сброса CALIBRATIONCOMMAND!"),
                    {enable(chosen::kInputEnable), command(3), asked("DIAGNOSTICS"), asked("CALIBRATIONCOMMAND")},
                    "lc4800"},
        FailureCase{"StatusUnread", k114, 3, "bbInputCal", silentAfterCommand,
                    QStringLiteral("Настройка не проведена - ошибка чтения DIAGNOSTICS!"),
                    {enable(chosen::kInputEnable), command(26), asked("DIAGNOSTICS")}, "lcMax"},
        FailureCase{"EnableUnwritten", k113, 3, "bbInputCal",
                    [](ConvertersCalibration&, sim::Instrument& d) { d.faults.silent = true; },
                    QStringLiteral("Ошибка записи CALIBRATIONENABLE"), {enable(chosen::kInputEnable)}, "lc0VIn"},
        FailureCase{"ColdJunctionUnread", k111, 4, "bbCJCCal", silentAfterCommand,
                    QStringLiteral("Настройка не проведена - ошибка чтения DIAGNOSTICS!"),
                    {enable(chosen::kColdJunctionEnable), command(4), asked("DIAGNOSTICS")}, "lcCJC"}),
    [](const auto& tested) { return std::string(tested.param.name); });
// clang-format on

// A failed write while a point is chosen leaves the controls as they were.
TEST_F(ConvertersCalibration, AFailedChoiceArmsNothing)
{
    openModel(k112);
    calibrate([&] {
        device->faults.silent = true;
        const int from = mark();
        choose(2);
        EXPECT_EQ(shownTexts(), QStringList{failed(QStringLiteral("Ошибка записи OUTTYPE"))});
        EXPECT_EQ(exchanges(from), QStringList{put("OUTTYPE", 3)});
        EXPECT_FALSE(in<QPushButton>("bbUp")->isEnabled());
        EXPECT_FALSE(in<QPushButton>("bbOutputSave")->isEnabled());
        device->faults.silent = false;
        test::messages().shown.clear();
    });
}

// A choice that stops partway disarms what was armed before it: no store
// or take can act for a point the instrument never set up, and the LEDs
// keep what they showed.
TEST_F(ConvertersCalibration, AChoiceThatFailsPartwayDisarmsEveryPoint)
{
    openModel(k112);
    calibrate([&] {
        choose(3);
        press("bbInputCal");
        ASSERT_TRUE(lit("lc1VIn"));
        choose(0);
        ASSERT_TRUE(in<QPushButton>("bbOutputSave")->isEnabled());
        // The output type is taken; the instrument goes silent while it settles.
        test::clock().onSleep = [this](qint64 ms) {
            if (ms == 1000)
                device->faults.silent = true;
        };
        choose(2);
        test::clock().onSleep = {};
        device->faults.silent = false;
        EXPECT_EQ(shownTexts(), QStringList{failed(QStringLiteral("Ошибка записи CALIBRATIONENABLE"))});
        EXPECT_EQ(dialog->ItemIndex(), -1);
        for (const char* name : {"bbUp", "bbDown", "bbOutputSave", "edCLBUdelta", "bbInputCal", "edCLBU1V"})
            EXPECT_FALSE(in<QWidget>(name)->isEnabled()) << name;
        EXPECT_TRUE(lit("lc1VIn"));
        const int from = mark();
        for (const char* button : {"bbOutputSave", "bbUp", "bbInputCal"})
            in<QPushButton>(button)->click();
        EXPECT_TRUE(exchanges(from).isEmpty()) << qPrintable(exchanges(from).join('|'));
        EXPECT_FALSE(lit("lc1VOut"));
        test::messages().shown.clear();
    });
}

// A reference or a step outside its range reaches the instrument in no
// way: not by the choice of its point, nor by the refresh that arms the
// point again, nor by the take. The text turns red with a beep and keeps
// the focus; nothing is sent and a refused choice leaves no point chosen.
struct RefusalCase {
    const char* name;
    Model model;
    std::function<void(ConvertersCalibration&)> before;
    const char* edit;
    std::function<void(ConvertersCalibration&)> act;
    int chosen; // the point chosen afterwards
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ConvertersRefusals : public ConvertersCalibration, public testing::WithParamInterface<RefusalCase> {};

TEST_P(ConvertersRefusals, NothingIsSentAndNothingChosen)
{
    const RefusalCase& c = GetParam();
    openModel(c.model);
    calibrate([&] {
        c.before(*this);
        const int from = mark();
        const int beeps = test::beeper().beeps;
        c.act(*this);
        const QStringList refresh = std::string(c.name) == "ReferenceAtRefresh" ? refreshOf(c.model) : QStringList();
        EXPECT_EQ(exchanges(from), refresh);
        EXPECT_TRUE(shownTexts().isEmpty()) << qPrintable(shownTexts().join('|'));
        EXPECT_GT(test::beeper().beeps, beeps);
        auto* edit = in<QLineEdit>(c.edit);
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(dialog->ItemIndex(), c.chosen);
        if (c.chosen < 0) {
            for (const char* name : {"bbUp", "bbOutputSave", "bbInputCal"})
                EXPECT_FALSE(in<QWidget>(name)->isEnabled()) << name;
        }
        for (auto* led : dialog->findChildren<TLightCheck*>())
            EXPECT_FALSE(led->Checked()) << qPrintable(led->objectName());
        test::snapshot(dialog, QStringLiteral("calibration-refused-%1").arg(QLatin1String(c.name)));
    });
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Texts, ConvertersRefusals,
    testing::Values(
        RefusalCase{"StepAtChoice", k110,
                    [](ConvertersCalibration& f) {
                        f.choose(0);
                        f.type("edCLBUdelta", QStringLiteral("500"));
                        f.leave();
                    },
                    "edCLBUdelta", [](ConvertersCalibration& f) { f.choose(1); }, -1},
        RefusalCase{"NoNumberAtChoice", k110,
                    [](ConvertersCalibration& f) {
                        f.choose(0);
                        f.type("edCLBUdelta", QStringLiteral("abc"));
                        f.leave();
                    },
                    "edCLBUdelta", [](ConvertersCalibration& f) { f.choose(1); }, -1},
        RefusalCase{"ReferenceAtChoice", k110,
                    [](ConvertersCalibration& f) {
                        f.choose(2);
                        f.type("edCLBU4800", QStringLiteral("48000"));
                        f.choose(3);
                        f.leave();
                    },
                    "edCLBU4800", [](ConvertersCalibration& f) { f.choose(2); }, -1},
        RefusalCase{"ReferenceAtRefresh", k111,
                    [](ConvertersCalibration& f) {
                        f.choose(3);
                        f.type("edCLBUvoltage", QStringLiteral("80"));
                        f.leave();
                    },
                    "edCLBUvoltage", [](ConvertersCalibration& f) { f.press("bbUpdate"); }, -1},
        RefusalCase{"ReferenceAtTake", k112,
                    [](ConvertersCalibration& f) {
                        f.choose(3);
                        f.type("edCLBU1V", QStringLiteral("1,5"));
                    },
                    "edCLBU1V", [](ConvertersCalibration& f) { f.in<QPushButton>("bbInputCal")->click(); }, 3}),
    [](const auto& tested) { return std::string(tested.param.name); });
// clang-format on

// A refused reference is offered for correction with no point chosen;
// corrected, it is written as the edit is left and the point is chosen.
TEST_F(ConvertersCalibration, ARefusedReferenceOnceCorrectedIsChosen)
{
    openModel(k110);
    calibrate([&] {
        choose(2);
        type("edCLBU4800", QStringLiteral("48000"));
        choose(3);
        leave();
        choose(2);
        ASSERT_EQ(dialog->ItemIndex(), -1);
        type("edCLBU4800", QStringLiteral("4800,5"));
        const int from = mark();
        choose(2);
        EXPECT_EQ(exchanges(from), (QStringList{QStringLiteral("CLBU=4800.5"), put("SUBRANGE", 0),
                                                QStringLiteral("CLBU=4800.5"), enable(chosen::kInputEnable)}));
        EXPECT_EQ(dialog->ItemIndex(), 2);
        EXPECT_NE(in<QLineEdit>("edCLBU4800")->palette().color(QPalette::Text), QColor(Qt::red));
    });
}

// Opening writes the model's set-up and fills the displays; closing sets
// enable and command back to 0, warns when points are left, and leaves DTR
// raised.
struct ShowCase {
    Model model;
    QStringList show;
    // Given back on closing as the opening found them.
    std::vector<const char*> saved = {"DEVICEFUNCTION", "SENSORTYPE", "SUBRANGE", "FILTER"};
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.model.name; }

class ConvertersOpening : public ConvertersCalibration, public testing::WithParamInterface<ShowCase> {};

TEST_P(ConvertersOpening, WritesTheSetUpAndClosingWarnsOfPointsLeft)
{
    const ShowCase& c = GetParam();
    openModel(c.model);
    set("DEVICEFUNCTION", 0xC30F);
    QStringList givenBack;
    for (const char* key : c.saved)
        givenBack << put(key, qint64(get(key)));
    calibrate([] {});
    QStringList expected = c.show + refreshOf(c.model);
    expected << enable(0) << command(0) << givenBack;
    const QStringList all = exchanges(0);
    const int opened = int(all.lastIndexOf(asked("DEVICEFUNCTION")));
    EXPECT_EQ(all.mid(opened), expected);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Проведены не все настройки!")});
    EXPECT_EQ(test::messages().shown.value(0).icon, platform::MsgIcon::Information);
    EXPECT_TRUE(line.dtr());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Models, ConvertersOpening,
    testing::Values(
        ShowCase{k110, {asked("DEVICEFUNCTION"), put("DEVICEFUNCTION", 0xC20B), put("SENSORTYPE", 0), put("FILTER", 0)}},
        // The compensation found on: its word read, no command sent.
        ShowCase{k111, {asked("DEVICEFUNCTION"), put("DEVICEFUNCTION", 0xC20B), asked("DIAGNOSTICS"), put("FILTER", 0)}},
        ShowCase{k113, {asked("DEVICEFUNCTION"), put("DEVICEFUNCTION", 0xC20B), put("SENSORTYPE", 0), put("FILTER", 0)},
                 {"DEVICEFUNCTION", "SENSORTYPE", "SUBRANGE", "FILTER", "OUTTYPE"}},
        ShowCase{k114, {asked("DEVICEFUNCTION"), put("DEVICEFUNCTION", 0xC20B), put("SHIFTOFPOS", 0)},
                 {"DEVICEFUNCTION", "SHIFTOFPOS"}}),
    [](const auto& tested) { return QString::fromLatin1(tested.param.model.name).remove('-').toStdString(); });
// clang-format on

TEST_F(ConvertersCalibration, ClosingWithEveryPointDoneWarnsOfNothing)
{
    openModel(k114);
    calibrate([&] {
        for (int index : {0, 1}) {
            choose(index);
            press("bbOutputSave");
        }
        for (int index : {2, 3}) {
            choose(index);
            press("bbInputCal");
        }
    });
    EXPECT_TRUE(shownTexts().isEmpty()) << qPrintable(shownTexts().join('|'));
}

// Ulvan-110: the operator rewires for the three-wire point; the restart
// tells whether the sensor is wired as asked.
TEST_F(ConvertersCalibration, Ulvan110AsksForTheWiringEachPointNeeds)
{
    openModel(k110);
    sim::CalibrationKnobs& knobs = *sim::calibrationKnobs(*device);
    calibrate([&] {
        int from = mark();
        choose(2);
        EXPECT_TRUE(shownTexts().isEmpty());
        EXPECT_EQ(exchanges(from).first(), put("SUBRANGE", 0));

        knobs.wiring = 2;
        from = mark();
        choose(8);
        EXPECT_EQ(shownTexts(),
                  QStringList{QStringLiteral("Подключите датчик по 3-проводной схеме\r\nи затем нажмите OK!")});
        EXPECT_EQ(test::messages().shown.value(0).icon, platform::MsgIcon::Warning);
        EXPECT_EQ(exchanges(from), (QStringList{put("SUBRANGE", 5), enable(chosen::kServiceEnable), command(23),
                                                asked("DIAGNOSTICS"), put("CLBU", 150), enable(chosen::kInputEnable)}));
        EXPECT_GE(sentAt(from + 3) - sentAt(from + 2), 1500);
        EXPECT_TRUE(in<QLineEdit>("edCLBU150_3")->isEnabled());
        EXPECT_EQ(in<QLabel>("st3Wire")->text(), QStringLiteral("(3-проводн.)"));
        press("bbInputCal");
        EXPECT_TRUE(lit("lc150_3"));
        test::messages().shown.clear();

        // Still wired three-wire: the four-wire point is refused.
        from = mark();
        choose(3);
        EXPECT_EQ(shownTexts().value(1), failed(QStringLiteral("Ошибка переключения на 4-проводную схему")));
        EXPECT_EQ(exchanges(from),
                  (QStringList{put("SUBRANGE", 1), enable(chosen::kServiceEnable), command(23), asked("DIAGNOSTICS")}));
        // The choice failed: no point stays armed, the one before included.
        EXPECT_EQ(dialog->ItemIndex(), -1);
        EXPECT_FALSE(in<QLineEdit>("edCLBU150_3")->isEnabled());
        EXPECT_FALSE(in<QLineEdit>("edCLBU2400")->isEnabled());
        EXPECT_FALSE(in<QPushButton>("bbInputCal")->isEnabled());
        EXPECT_TRUE(lit("lc150_3"));
        test::messages().shown.clear();
    });
    EXPECT_TRUE(sim::acceptedCommands(*device).contains(14));
}

// A reference or a step leaves its edit: written as typed when within the
// range of the chosen point, else red, a beep, the focus kept, nothing sent.
struct EntryCase {
    Model model;
    int index;
    const char* edit;
    const char* text;
    bool accepted;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.model.name << " " << c.edit << " " << c.text; }

class ConvertersEntries : public ConvertersCalibration, public testing::WithParamInterface<EntryCase> {};

TEST_P(ConvertersEntries, AreCheckedAgainstTheChosenPointsRange)
{
    const EntryCase& c = GetParam();
    openModel(c.model);
    calibrate([&] {
        choose(c.index);
        const int beeps = test::beeper().beeps;
        const int from = mark();
        type(c.edit, QString::fromUtf8(c.text));
        leave();
        auto* edit = in<QLineEdit>(c.edit);
        double value = 0;
        numtext::tryDouble(QString::fromUtf8(c.text), value);
        if (c.accepted) {
            EXPECT_EQ(exchanges(from), QStringList{QStringLiteral("CLBU=") + QString::number(double(float(value)))});
            EXPECT_EQ(test::beeper().beeps, beeps);
            EXPECT_NE(edit->palette().color(QPalette::Text), QColor(Qt::red));
        } else {
            EXPECT_TRUE(exchanges(from).isEmpty());
            EXPECT_EQ(test::beeper().beeps, beeps + 1);
            EXPECT_TRUE(edit->hasFocus());
            EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red));
        }
        // The bracket ran either way.
        EXPECT_FALSE(line.dtr());
    });
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Ranges, ConvertersEntries,
    testing::Values(EntryCase{k110, 2, "edCLBU4800", "4320", true}, EntryCase{k110, 2, "edCLBU4800", "4319,9", false},
                    EntryCase{k110, 0, "edCLBUdelta", "100", true}, EntryCase{k110, 0, "edCLBUdelta", "0,5", false},
                    EntryCase{k111, 0, "edCLBUdelta", "0", true}, EntryCase{k111, 0, "edCLBUdelta", "75,1", false},
                    EntryCase{k111, 4, "edCLBUCJC", "75", true}, EntryCase{k112, 3, "edCLBU1V", "1,1", true},
                    EntryCase{k112, 3, "edCLBU1V", "1,11", false}, EntryCase{k112, 3, "edCLBU1V", "abc", false},
                    EntryCase{k113, 4, "edCLBU100mVIn", "100,0", true},
                    EntryCase{k113, 4, "edCLBU100mVIn", "120,0", false}, EntryCase{k113, 1, "edCLBUdelta", "0,1", true},
                    EntryCase{k113, 1, "edCLBUdelta", "10,1", false}, EntryCase{k114, 1, "edCLBUdelta", "75", true}),
    [](const auto& tested) { return "Case" + std::to_string(tested.index); });
// clang-format on

// Every handler raises DTR and waits 300 ms before its first exchange; how
// it lets go depends on the model and the handler: DTR lowered, then 300 ms,
// then the cursor; or the cursor first, then DTR lowered with no pause.
struct BracketCase {
    const char* name;
    Model model;
    int index; // chosen beforehand; -1 none
    std::function<void(ConvertersCalibration&)> act;
    bool pauseAfter;
};

void PrintTo(const BracketCase& c, std::ostream* os) { *os << c.name; }

class ConvertersBrackets : public ConvertersCalibration, public testing::WithParamInterface<BracketCase> {};

TEST_P(ConvertersBrackets, FrameEveryHandler)
{
    const BracketCase& c = GetParam();
    openModel(c.model);
    auto cursor = std::make_unique<DtrAtCursor>(line);
    DtrAtCursor& restored = *cursor;
    platform::setBusyCursor(std::move(cursor));
    calibrate([&] {
        if (c.index >= 0)
            choose(c.index);
        line.dtrLog.clear();
        restored.dtrAtPop.clear();
        const int from = mark();
        const qint64 start = test::clock().nowMs();
        c.act(*this);
        ASSERT_EQ(line.dtrLog.size(), 2);
        EXPECT_TRUE(line.dtrLog[0].on);
        EXPECT_EQ(line.dtrLog[0].atMs, start);
        EXPECT_EQ(sentAt(from), start + 300);
        EXPECT_FALSE(line.dtrLog[1].on);
        EXPECT_EQ(test::clock().nowMs() - line.dtrLog[1].atMs, c.pauseAfter ? 300 : 0);
        EXPECT_EQ(restored.dtrAtPop, QList<bool>{!c.pauseAfter});
    });
}

namespace {

void refresh(ConvertersCalibration& t) { t.press("bbUpdate"); }

void stepEntry(ConvertersCalibration& t)
{
    t.type("edCLBUdelta", QStringLiteral("5"));
    t.leave();
}

} // namespace

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Variants, ConvertersBrackets,
    testing::Values(BracketCase{"Ulvan110Refresh", k110, -1, refresh, true},
                    BracketCase{"Ulvan110StepEntry", k110, 0, stepEntry, true},
                    BracketCase{"Ulvan111Trim", k111, 0, [](ConvertersCalibration& f) { f.press("bbUp"); }, false},
                    BracketCase{"Ulvan111StepEntry", k111, 0, stepEntry, false},
                    BracketCase{"Ulvan113Refresh", k113, -1, refresh, true},
                    BracketCase{"Ulvan114Refresh", k114, -1, refresh, true},
                    BracketCase{"Ulvan114StepEntry", k114, 0, stepEntry, false}),
    [](const auto& tested) { return std::string(tested.param.name); });
// clang-format on

// Opening runs the refresh inside its own bracket, and on Ulvan-111 the
// refresh runs the choice inside its own: DTR is raised and lowered as
// often, and the pause follows each lowering or none.
struct NestingCase {
    Model model;
    int depth;
};

void PrintTo(const NestingCase& c, std::ostream* os) { *os << c.model.name; }

class ConvertersOpeningBracket : public ConvertersCalibration, public testing::WithParamInterface<NestingCase> {};

TEST_P(ConvertersOpeningBracket, NestsTheRefreshBracket)
{
    const Model& m = GetParam().model;
    const int depth = GetParam().depth;
    openModel(m);
    line.dtrLog.clear();
    const qint64 start = test::clock().nowMs();
    const int from = mark();
    calibrate([&] {
        const qint64 pause = m.code == k111.code ? 0 : 300;
        ASSERT_EQ(line.dtrLog.size(), 2 * depth);
        EXPECT_EQ(line.dtrLog[0].atMs, start);
        for (int i = 0; i < 2 * depth; ++i)
            EXPECT_EQ(line.dtrLog[i].on, i < depth) << i;
        const qsizetype last = line.dtrLog.size() - 1;
        EXPECT_EQ(line.dtrLog[last].atMs - line.dtrLog[last - 1].atMs, pause);
        EXPECT_EQ(test::clock().nowMs() - line.dtrLog[last].atMs, pause);
        // The input stage settles for a second after the sensor type.
        const int sensor = int(exchanges(from).indexOf(put("SENSORTYPE", 0)));
        if (sensor >= 0) {
            EXPECT_GE(sentAt(from + sensor + 1) - sentAt(from + sensor), 1500);
        }
    });
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Models, ConvertersOpeningBracket, testing::Values(NestingCase{k110, 2}, NestingCase{k111, 3}),
                         [](const auto& tested) { return QString::fromLatin1(tested.param.model.name).remove('-').toStdString(); });
// clang-format on

// What the refresh shows for the instrument's status.
struct DisplayCase {
    Model model;
    int status;
    std::vector<std::pair<const char*, const char*>> shown;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.model.name << " status " << c.status; }

class ConvertersDisplays : public ConvertersCalibration, public testing::WithParamInterface<DisplayCase> {};

TEST_P(ConvertersDisplays, FollowTheStatus)
{
    const DisplayCase& c = GetParam();
    openModel(c.model);
    set("DIAGNOSTICS", c.status);
    calibrate([&] {
        for (const auto& [name, text] : c.shown)
            EXPECT_EQ(in<QLineEdit>(name)->text(), QString::fromUtf8(text)) << name;
    });
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Status, ConvertersDisplays,
    testing::Values(
        DisplayCase{k110, 0, {{"edInputT", "23,5"}, {"edInputOhm", "109,152"}, {"edOutputC", "7,760"}, {"edConnResistance", "0,842"}}},
        DisplayCase{k110, 1, {{"edInputT", "Обрыв датчика"}, {"edInputOhm", "Обрыв датчика"}, {"edOutputC", "7,760"}}},
        DisplayCase{k111, 4, {{"edInputT", "Нижняя граница"}, {"edInputmV", "Нижняя граница"}, {"edOutputC", "7,077"}}},
        DisplayCase{k112, 0, {{"edInputValue", "12,0000"}, {"edOutputC", "12,0000"}}},
        DisplayCase{k114, 1 << 5, {{"edLocalPos", "Ошибка границ"}, {"edAbsPos", "Ошибка границ"}, {"edOutputC", "12,000"}}},
        DisplayCase{k114, 1 << 1, {{"edLocalPos", "Верхняя граница"}, {"edAbsPos", "49,82"}}}),
    [](const auto& tested) { return "Case" + std::to_string(tested.index); });
// clang-format on

// Each page opens its own dialog, with its polling stopped while it is open.
struct DialogCase {
    Model model;
    const char* formClass;
    int points;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.formClass; }

class ConvertersPageOpens : public ConvertersCalibration, public testing::WithParamInterface<DialogCase> {};

TEST_P(ConvertersPageOpens, ItsModelsDialog)
{
    const DialogCase& c = GetParam();
    openModel(c.model);
    calibrate([&] {
        EXPECT_FALSE(form->MainTimer->isActive());
        EXPECT_EQ(dialog->objectName(), QString::fromLatin1(c.formClass));
        EXPECT_EQ(dialog->windowTitle(),
                  QStringLiteral("Метрологическая настройка ") + QString::fromLatin1(c.model.name));
        EXPECT_EQ(in<QGroupBox>("rgCalibration")->findChildren<QRadioButton*>().size(), c.points);
        EXPECT_EQ(dialog->ItemIndex(), -1);
        EXPECT_TRUE(in<QPushButton>("bbUpdate")->hasFocus());
        test::snapshot(dialog, QString::fromLatin1(c.formClass));
        // Every display and entry shows a text too long for it marked as cut.
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            edit->setText(QStringLiteral("-1234567890,123456789"));
        const QStringList cut = test::unfitTexts(dialog);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'/').toStdString();
    });
    EXPECT_TRUE(form->MainTimer->isActive());
    EXPECT_TRUE(line.dtr());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Models, ConvertersPageOpens,
                         testing::Values(DialogCase{k110, "TUlvan110CalibrateForm", 9},
                                         DialogCase{k111, "TUlvan111CalibrateForm", 5},
                                         DialogCase{k112, "TUlvan112CalibrateForm", 7},
                                         DialogCase{k113, "TUlvan113CalibrateForm", 8},
                                         DialogCase{k114, "TUlvan114CalibrateForm", 4}),
                         [](const auto& tested) { return std::string(tested.param.formClass); });
// clang-format on

namespace {

// A fault of the line's layer, raised while the instrument settles after
// the first write of the given pause.
void raiseAtPause(qint64 pauseMs)
{
    test::clock().onSleep = [pauseMs](qint64 ms) {
        if (ms == pauseMs) {
            test::clock().onSleep = {};
            throw std::runtime_error("Сбой обмена");
        }
    };
}

} // namespace

// An exception raised inside an exchange: the bracket still closes and the
// error is shown, nothing escapes the handler, and the choice it broke arms
// nothing.
TEST_F(ConvertersCalibration, AnExceptionLeavesThroughTheBracket)
{
    openModel(k110);
    calibrate([&] {
        const int from = mark();
        raiseAtPause(1000);
        choose(2);
        EXPECT_EQ(exchanges(from), QStringList{put("SUBRANGE", 0)});
        ASSERT_EQ(test::messages().shown.size(), 1);
        EXPECT_EQ(test::messages().shown[0].icon, platform::MsgIcon::Error);
        EXPECT_EQ(test::messages().shown[0].text, QStringLiteral("Сбой обмена"));
        EXPECT_FALSE(line.dtr());
        EXPECT_EQ(dialog->ItemIndex(), -1);
        EXPECT_FALSE(in<QPushButton>("bbInputCal")->isEnabled());
        EXPECT_FALSE(lit("lc4800"));
        test::messages().shown.clear();
    });
}

// Ulvan-111's refresh arms the chosen point again inside its own bracket: an
// exception there leaves through both brackets before it is shown.
TEST_F(ConvertersCalibration, AnExceptionInANestedHandlerIsShownOnceEveryBracketHasClosed)
{
    struct DtrAtMessage : test::RecordingMessages {
        const sim::SimLine* line = nullptr;
        QList<qsizetype> edges;
        int show(QWidget* owner, const QString& caption, const QString& text, platform::MsgIcon icon,
                 int buttons) override
        {
            edges << line->dtrLog.size();
            return RecordingMessages::show(owner, caption, text, icon, buttons);
        }
    };
    openModel(k111);
    auto owned = std::make_unique<DtrAtMessage>();
    DtrAtMessage& messages = *owned;
    messages.line = &line;
    platform::setMessages(std::move(owned));
    calibrate([&] {
        choose(3);
        leave();
        line.dtrLog.clear();
        const int from = mark();
        // Raised after the first write of the choice, the refresh only reads.
        raiseAtPause(500);
        press("bbUpdate");
        EXPECT_EQ(exchanges(from), refreshOf(k111) + QStringList{put("SENSORTYPE", 0)});
        ASSERT_EQ(messages.shown.size(), 1);
        EXPECT_EQ(messages.shown[0].icon, platform::MsgIcon::Error);
        // Raised for the refresh and for the choice, lowered for both.
        const qsizetype edges = line.dtrLog.size();
        ASSERT_GE(edges, 4);
        EXPECT_TRUE(line.dtrLog[edges - 4].on && line.dtrLog[edges - 3].on);
        EXPECT_FALSE(line.dtrLog[edges - 2].on || line.dtrLog[edges - 1].on);
        EXPECT_EQ(messages.edges, QList<qsizetype>{edges});
        messages.shown.clear();
    });
}

// The line dies in the middle of a take: the port's message is the only
// one (saying that the instrument may stay in adjustment), the take and
// the closing it forces say nothing of their own, and
// the modal dialog and then the program close once the handler has ended.
TEST_F(ConvertersCalibration, ALostLineIsTheOneMessageAndClosesTheDialogAndTheProgram)
{
    openModel(k110);
    calibrate([&] {
        dialog->hide();
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        choose(2);
        // The enable value goes out; the line fails at the command.
        line.failWriteAfter = line.writes + 1;
        press("bbInputCal");
        EXPECT_TRUE(main->PortFailed);
        EXPECT_TRUE(dialog->isVisible()) << "closed under its running handler";
        QTRY_VERIFY(!dialog->isVisible());
    });
    QTRY_VERIFY(!main->isVisible());
    EXPECT_EQ(shownTexts(),
              QStringList{QStringLiteral("Возможно, используемый COM-порт отключен!\r\nПрограмма будет закрыта.\r\n"
                                         "Прибор может сохранить установки, сделанные для настройки или поверки.")});
}

// At the keyboard: Enter presses the focused button, as Space does; in an
// edit it accepts the entry as leaving it would (the step is written) and
// the focus goes to the edit's panel, with no trim command sent.
TEST_F(ConvertersCalibration, EnterAcceptsAnEntryAndPressesTheFocusedButton)
{
    openModel(k110);
    calibrate([&] {
        choose(0);
        type("edCLBUdelta", QStringLiteral("100"));
        auto* step = in<QLineEdit>("edCLBUdelta");
        int from = mark();
        QTest::keyClick(step, Qt::Key_Return);
        EXPECT_EQ(exchanges(from), QStringList{QStringLiteral("CLBU=100")});
        EXPECT_EQ(QApplication::focusWidget(), step->parentWidget());
        EXPECT_TRUE(dialog->isVisible());
        for (const auto& [button, sent] : {std::pair{"bbUp", command(7)}, std::pair{"bbDown", command(8)}}) {
            in<QPushButton>(button)->setFocus();
            from = mark();
            QTest::keyClick(in<QPushButton>(button), Qt::Key_Return);
            EXPECT_EQ(exchanges(from), QStringList{sent}) << button;
        }
        in<QPushButton>("bbUpdate")->setFocus();
        from = mark();
        QTest::keyClick(in<QPushButton>("bbUpdate"), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(exchanges(from), refreshOf(k110));
    });
}

// The RMS converters' output points: the output type, a pause, the point's
// own enable code and the step; the trim commands; the store half a second
// before its status; then the choice is cleared and the values shown.
TEST_F(ConvertersCalibration, RmsOutputPointsTrimAndStore)
{
    openModel(k120);
    const struct {
        int index, type, enable, up, down, store;
        const char* led;
    } points[] = {
        {0, 1, 8, 5, 6, 9, "lc4ma"},
        {1, 1, 12, 7, 8, 10, "lc20mA"},
        {2, 6, 128, 11, 12, 13, "lc1V"},
        {3, 6, 132, 15, 16, 17, "lc10V"},
    };
    calibrate([&] {
        for (const auto& p : points) {
            SCOPED_TRACE(p.led);
            const int from = mark();
            choose(p.index);
            press("bbUp");
            press("bbDown");
            press("bbOutputSave");
            EXPECT_EQ(exchanges(from), (QStringList{put("OUTTYPE", p.type), enable(std::uint8_t(p.enable)),
                                                    put("CLBU", 1), command(p.up), command(p.down), command(p.store)}
                                        << asked("DIAGNOSTICS") << refreshOf(k120)));
            EXPECT_GE(sentAt(from + 1) - sentAt(from), 600);
            EXPECT_GE(sentAt(from + 6) - sentAt(from + 5), 1000);
            EXPECT_LT(sentAt(from + 6) - sentAt(from + 5), 1100);
            EXPECT_TRUE(lit(p.led));
            EXPECT_EQ(dialog->ItemIndex(), -1);
            EXPECT_FALSE(in<QPushButton>("bbUp")->isEnabled());
        }
        EXPECT_TRUE(shownTexts().isEmpty()) << qPrintable(shownTexts().join('|'));
    });
    EXPECT_EQ(sim::acceptedCommands(*device), (QList<int>{5, 6, 9, 7, 8, 10, 11, 12, 13, 15, 16, 17}));
}

TEST_F(ConvertersCalibration, RmsStoreWithCaleLeavesTheLedDarkAndClearsTheChoice)
{
    openModel(k121);
    calibrate([&] {
        sim::calibrationKnobs(*device)->caleAfter = {10};
        choose(1);
        const int from = mark();
        press("bbOutputSave");
        EXPECT_EQ(shownTexts(), QStringList{failed(QStringLiteral("Настройка не проведена - ошибка CALE!"))});
        EXPECT_EQ(exchanges(from), (QStringList{command(10), asked("DIAGNOSTICS")}));
        EXPECT_FALSE(lit("lc20mA"));
        EXPECT_EQ(dialog->ItemIndex(), -1);
        EXPECT_FALSE(in<QPushButton>("bbOutputSave")->isEnabled());
        test::messages().shown.clear();
    });
}

// An input point's choice sets the input up, with a pause after each write;
// its take asks for the reference, then sends the enable code and the
// command a second apart and reads the status a second later, with no
// read of the command.
class ConvertersRmsPoints : public ConvertersCalibration, public testing::WithParamInterface<Model> {};

TEST_P(ConvertersRmsPoints, InputPointsAreTakenAfterThePrompt)
{
    struct Case {
        Model model;
        int index;
        QStringList setup;
        const char* edit;
        QString prompt;
        int enable, command;
        const char* led;
    };
    // clang-format off
    const Case cases[] = {
        {k120, 4, {put("SENSORTYPE", 0), put("SUBRANGE", 2), put("WINFUNC", 0)}, nullptr,
         QStringLiteral("Установите калибровочное напряжение 0,0 В"), 16, 2, "lc0V"},
        {k120, 5, {put("SENSORTYPE", 0), put("SUBRANGE", 2), put("WINFUNC", 1), put("CLBU", 100)}, "edCLBU100V",
         QStringLiteral("Установите калибровочное напряжение 100,0 В"), 16, 4, "lc100V"},
        {k120, 9, {put("SENSORTYPE", 1), put("SUBRANGE", 2), put("WINFUNC", 1), put("CLBU", 5)}, "edCLBU5A",
         QStringLiteral("Установите калибровочный ток 5,0 А"), 32, 3, "lc5A"},
        {k121, 6, {put("SENSORTYPE", 0), put("SUBRANGE", 2), put("WINFUNC", 1), put("CLBU", 50)}, "edCLBU50V",
         QStringLiteral("Установите калибровочное напряжение 50,0 В"), 16, 3, "lc50V"},
        {k121, 7, {put("SENSORTYPE", 1), put("SUBRANGE", 2), put("WINFUNC", 0)}, nullptr,
         QStringLiteral("Установите калибровочный ток 0,0 А"), 32, 2, "lc0A"},
    };
    // clang-format on
    openModel(GetParam());
    for (const Case& c : cases) {
        if (c.model.code != model.code)
            continue;
        SCOPED_TRACE(c.led);
        calibrate([&] {
            test::messages().shown.clear(); // the closing of the last dialog
            int from = mark();
            choose(c.index);
            EXPECT_EQ(exchanges(from), c.setup);
            EXPECT_GE(sentAt(from + 1) - sentAt(from), 600);
            QStringList armed;
            for (auto* w : dialog->findChildren<QWidget*>())
                if (w->isEnabled() && (qobject_cast<calib::EntryEdit*>(w) || qobject_cast<QPushButton*>(w))
                    && w->objectName() != QLatin1String("bbUpdate"))
                    armed << w->objectName();
            armed.sort();
            QStringList expected{QStringLiteral("bbInputCal")};
            if (c.edit)
                expected << QString::fromLatin1(c.edit);
            EXPECT_EQ(armed, expected);
            from = mark();
            press("bbInputCal");
            EXPECT_EQ(shownTexts(), QStringList{c.prompt + QStringLiteral("\r\nи нажмите OK")});
            EXPECT_EQ(exchanges(from), QStringList{enable(std::uint8_t(c.enable))}
                                           << command(c.command) << asked("DIAGNOSTICS") << refreshOf(c.model));
            EXPECT_GE(sentAt(from + 1) - sentAt(from), 1500);
            EXPECT_GE(sentAt(from + 2) - sentAt(from + 1), 1500);
            EXPECT_TRUE(lit(c.led));
            EXPECT_EQ(dialog->ItemIndex(), c.index);
            test::messages().shown.clear();
        });
    }
}

// The reference edits and the step: Ulvan-120 holds each to its point's
// range, Ulvan-121 takes 0 ... 5000 everywhere.
TEST_P(ConvertersRmsPoints, EntriesAreHeldToTheirModelsRanges)
{
    struct Case {
        Model model;
        int point;
        const char* edit;
        const char* text;
        bool written;
    };
    // clang-format off
    const Case cases[] = {
        {k120, 6, "edCLBU400V", "350", false}, {k120, 6, "edCLBU400V", "440", true},
        {k120, 0, "edCLBUdelta", "0,4", false}, {k120, 0, "edCLBUdelta", "500", true},
        {k121, 0, "edCLBUdelta", "0,4", true}, {k121, 6, "edCLBU50V", "5000", true},
        {k121, 5, "edCLBU10V", "0", true},     {k121, 5, "edCLBU10V", "5000,5", false},
    };
    // clang-format on
    openModel(GetParam());
    for (const Case& c : cases) {
        if (c.model.code != model.code)
            continue;
        SCOPED_TRACE(std::string(c.edit) + " " + c.text);
        calibrate([&] {
            choose(c.point);
            const int beeps = test::beeper().beeps;
            const int from = mark();
            type(c.edit, QString::fromUtf8(c.text));
            leave();
            auto* edit = in<calib::EntryEdit>(c.edit);
            EXPECT_EQ(exchanges(from),
                      c.written ? QStringList{QStringLiteral("CLBU=") + QString::fromUtf8(c.text).replace(',', '.')}
                                : QStringList());
            EXPECT_EQ(test::beeper().beeps, beeps + (c.written ? 0 : 1));
            EXPECT_EQ(edit->hasFocus(), !c.written);
            EXPECT_EQ(edit->palette().color(QPalette::Text) == QColor(Qt::red), !c.written);
            edit->setText(c.written ? QString::fromUtf8(c.text) : QStringLiteral("1"));
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ConvertersRmsPoints, testing::Values(k120, k121), [](const auto& tested) {
    return QString::fromLatin1(tested.param.name).remove('-').toStdString();
});

// A reference out of its range is never written, not even by choosing its
// point again: nothing goes out and no point is left chosen.
TEST_F(ConvertersCalibration, RmsARefusedReferenceIsNeverWrittenOnReselection)
{
    openModel(k120);
    calibrate([&] {
        choose(6);
        ASSERT_EQ(dialog->ItemIndex(), 6);
        in<QLineEdit>("edCLBU400V")->setText(QStringLiteral("350"));
        choose(5);
        const int beeps = test::beeper().beeps;
        const int from = mark();
        choose(6);
        EXPECT_TRUE(exchanges(from).isEmpty()) << qPrintable(exchanges(from).join('|'));
        EXPECT_EQ(dialog->ItemIndex(), -1);
        EXPECT_EQ(test::beeper().beeps, beeps + 1);
        EXPECT_FALSE(in<QPushButton>("bbInputCal")->isEnabled());
        in<QLineEdit>("edCLBU400V")->setText(QStringLiteral("400"));
    });
}

// Closing writes enable and command back to 0, then tells of the points
// left, and gives back what the points and the opening changed as the
// converter held it; a register that still refuses is named in one box.
TEST_F(ConvertersCalibration, RmsClosingAfterTheOutputsOnlyWarnsOfPointsLeft)
{
    openModel(k121);
    const std::vector<const char*> keys = {"DEVICEFUNCTION", "SENSORTYPE", "SUBRANGE", "WINFUNC", "OUTTYPE"};
    set("DEVICEFUNCTION", 0x104);
    set("SENSORTYPE", 1);
    set("WINFUNC", 1);
    set("OUTTYPE", 3);
    std::vector<double> held;
    for (const char* key : keys)
        held.push_back(get(key));
    int closing = 0;
    calibrate([&] {
        for (int point = 0; point < 4; ++point) {
            choose(point);
            press("bbOutputSave");
        }
        EXPECT_TRUE(shownTexts().isEmpty()) << qPrintable(shownTexts().join('|'));
        closing = mark();
    });
    EXPECT_EQ(exchanges(closing).mid(0, 2), (QStringList{enable(0), command(0)}));
    // Every kept setting goes back, also one no write of the dialog changed.
    EXPECT_EQ(exchanges(closing).filter(QStringLiteral("SUBRANGE")),
              QStringList{QStringLiteral("SUBRANGE=%1").arg(held[2])});
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Проведены не все настройки!")});
    EXPECT_EQ(test::messages().shown.value(0).icon, platform::MsgIcon::Information);
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(get(keys[i]), held[i]) << keys[i];

    test::messages().shown.clear();
    const quint16 window = row("WINFUNC").modbusRegister;
    calibrate([&] {
        choose(4);
        device->onRequest = [window](sim::Instrument& in, const QByteArray& request) {
            const bool writes = quint8(request[1]) == 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == window;
            in.faults.exceptionCode = writes ? 4 : 0;
        };
    });
    device->onRequest = {};
    const QStringList boxes = shownTexts().filter(QStringLiteral("WINFUNC"));
    ASSERT_EQ(boxes.size(), 1) << qPrintable(shownTexts().join('|'));
    EXPECT_FALSE(boxes.constFirst().contains(QStringLiteral("SENSORTYPE")));
    EXPECT_EQ(get("SENSORTYPE"), 1);
}

// Opening clears bits 2 and 8 of the function word, sets the voltage input
// with a second to settle and the rectangular window, then shows the values
// with no DTR raised; a set-up that fails shows why and leaves "Н/Д" until
// the operator refreshes.
TEST_F(ConvertersCalibration, RmsOpeningSetsUpTheInputAndAFailedSetUpShowsNothing)
{
    openModel(k120);
    set("DEVICEFUNCTION", 0x10F);
    const bool dtr = line.dtr();
    int from = mark();
    calibrate([&] {
        EXPECT_EQ(exchanges(from), (QStringList{asked("DEVICEFUNCTION"), asked("SENSORTYPE"), asked("SUBRANGE"),
                                                asked("WINFUNC"), asked("OUTTYPE"), asked("DEVICEFUNCTION"),
                                                put("DEVICEFUNCTION", 0xB), put("SENSORTYPE", 0), put("WINFUNC", 0)}
                                    << refreshOf(k120)));
        EXPECT_GE(sentAt(from + 8) - sentAt(from + 7), 1500);
        EXPECT_EQ(in<QLineEdit>("edInputValue")->text(), QStringLiteral("230,0000"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Метрологическая настройка Ulvan-120"));
        test::snapshot(dialog, QStringLiteral("ulvan120-calibration"));
    });
    EXPECT_EQ(line.dtr(), dtr); // the dialog leaves the line alone

    device->holding.erase(row("DEVICEFUNCTION").modbusRegister);
    test::messages().shown.clear();
    calibrate([&] {
        EXPECT_EQ(shownTexts(), QStringList{failed(QStringLiteral("Ошибка чтения DEVICEFUNCTION"))});
        EXPECT_EQ(in<QLineEdit>("edInputValue")->text(), rsNoData);
        EXPECT_EQ(in<QLineEdit>("edOutputC")->text(), rsNoData);
        press("bbUpdate");
        EXPECT_EQ(in<QLineEdit>("edOutputC")->text(), QStringLiteral("13,2000"));
        test::messages().shown.clear();
    });
}

// Under a locale whose decimal point is a dot the references and the
// prompts are written in its form, and what the edits hold is taken.
TEST_F(ConvertersCalibration, RmsReferenceTextsFollowTheLocale)
{
    const QLocale russian;
    QLocale::setDefault(QLocale::c());
    openModel(k121);
    calibrate([&] {
        test::snapshot(dialog, QStringLiteral("ulvan121-calibration"));
        EXPECT_EQ(in<QLineEdit>("edCLBU10V")->text(), QStringLiteral("10.000"));
        EXPECT_EQ(in<QLineEdit>("edCLBU5A")->text(), QStringLiteral("5.000"));
        const int from = mark();
        choose(5);
        press("bbInputCal");
        EXPECT_EQ(exchanges(from).value(3), put("CLBU", 10));
        EXPECT_EQ(shownTexts().value(0), QStringLiteral("Установите калибровочное напряжение 10.0 В\r\nи нажмите OK"));
        EXPECT_TRUE(lit("lc10Vin"));
    });
    QLocale::setDefault(russian);
}
