// The four converters' check dialogs against the simulated converters,
// opened from the page: the opening's commands and scale, the tick's reads
// and lists, the operator's sensor type and range with the scale they
// need, the Ulvan-202's switch and scale entries, the defaults, and a
// converter that stops answering.

#include "app/PageFixture.h"

#include "core/dialogs/CheckDialog.h"
#include "core/nodes/prPort.h"
#include "core/registers/ChosenValues.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/ulvan20x/prUlvan20X.h"
#include "sim/SimUlvan20X.h"

#include <QAbstractItemView>
#include <map>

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

const double kGuard = chosen::kUlvan20XServiceGuard;

QStringList tickReads()
{
    QStringList keys;
    for (const char* key : {"DIAGNOSTICS", "INPUTT", "INPUTMV", "IOUTVALUE", "MEASURETYPE", "SCALELOW", "SCALEHIGH",
                            "OUTTYPE", "INPUTRANGE"})
        keys << asked(key);
    return keys;
}

// The opening of a converter whose output is under network control and
// whose cold junction is uncompensated: each state read, then switched.
QStringList opening()
{
    return {asked("DIAGNOSTICS"),       put("CALIBRATIONENABLE", kGuard), put("CALIBRATIONCOMMAND", 31),
            asked("DIAGNOSTICS"),       put("CALIBRATIONENABLE", kGuard), put("CALIBRATIONCOMMAND", 20),
            put("CALIBRATIONENABLE", 0)};
}

} // namespace

class Ulvan20XCheck : public PageTest {
public:
    TCheckDialog* dialog = nullptr;

    void openConverter(int code)
    {
        bus.clear();
        main.reset();
        open(code, TprUlvan20X::Registers());
        showTab(1);
        tick();
    }
    void check(const std::function<void()>& work) { workIn("bbCheck", dialog, work); }
    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QStringList itemsOf(const char* name) const
    {
        QStringList items;
        auto* box = in<QComboBox>(name);
        for (int i = 0; box && i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    QString shown(const char* name) const { return in<QLineEdit>(name)->text(); }
    int mark() const { return int(bus.traffic.size()); }
    // The operator drops the list down and clicks the item.
    void pick(const char* name, const QString& item)
    {
        auto* box = in<QComboBox>(name);
        const int index = box->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        box->showPopup();
        QAbstractItemView* view = box->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(index, 0)).center());
    }
    void press(const char* name, Qt::Key key = Qt::Key_Return)
    {
        focus(in<QWidget>(name));
        QTest::keyClick(in<QWidget>(name), key);
    }
};

// A Ulvan-203 on Pt100 in range 11: the opening's commands, the scale of
// that range, then the tick's nine reads; the range list holds the
// sensor's thirteen ranges named by the tick, the eleventh chosen.
TEST_F(Ulvan20XCheck, OpeningWritesTheScaleOfTheRangeHeldAndTheTickNamesItsRanges)
{
    openConverter(TprUlvan20X::kUlvan203);
    set("MEASURETYPE", 6);
    set("INPUTRANGE", 11);
    set("DIAGNOSTICS", 0x100000);
    const int from = mark();
    check([&] {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Поверка Ulvan-203"));
        EXPECT_EQ(dialog->objectName(), QStringLiteral("TUlvan203CheckForm"));
        const QStringList sent =
            QStringList{asked("SCALELOW"), asked("SCALEHIGH")} + opening()
            + QStringList{asked("MEASURETYPE"), asked("INPUTRANGE"), put("SCALELOW", 0), put("SCALEHIGH", 500)}
            + tickReads();
        EXPECT_EQ(requests(from), sent);
        EXPECT_EQ(in<QComboBox>("cbSensor")->currentText(), QStringLiteral("6: Pt100 (0,00385) (МЭК 60751)"));
        EXPECT_EQ(itemsOf("cbInpRange").size(), 13);
        EXPECT_EQ(in<QComboBox>("cbInpRange")->currentIndex(), 10);
        EXPECT_EQ(in<QComboBox>("cbInpRange")->currentText(), QStringLiteral("11:  (0…500) °С"));
        EXPECT_EQ(shown("edScaleHigh"), numtext::fixed(500, 3));
        EXPECT_EQ(in<QComboBox>("cbOutType")->currentText(), QStringLiteral("Ток 4 ... 20 мА"));
        EXPECT_FALSE(in<QComboBox>("cbOutType")->isEnabled());
        test::snapshot(dialog, dialog->objectName());
        const QStringList unfit = test::unfitTexts(dialog);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
    });
    // The scale the opening wrote goes back; the converter is left out of
    // calibration.
    EXPECT_EQ(writesTo("SCALEHIGH"), (QStringList{QStringLiteral("500"), QStringLiteral("100")}));
    EXPECT_EQ(writesTo("CALIBRATIONENABLE").last(), QStringLiteral("0"));
}

// The operator's sensor type on the 150 series: written, the list renamed
// with one blank, then half a second for the converter to pick a range,
// which is read and shown, and the scale of what the lists show. The
// range chosen writes its own scale; a list dropped down is left alone by
// the tick. The 110 series writes the type alone.
TEST_F(Ulvan20XCheck, TheOperatorsSensorTypeAndRangeBringTheirScale)
{
    openConverter(TprUlvan20X::kUlvan202);
    check([&] {
        int from = mark();
        const qint64 at = test::clock().nowMs();
        pick("cbSensor", QStringLiteral("1: Напряжение"));
        EXPECT_GE(test::clock().nowMs() - at, 500);
        EXPECT_EQ(requests(from), (QStringList{put("MEASURETYPE", 1), asked("INPUTRANGE"), put("SCALELOW", -75),
                                               put("SCALEHIGH", 75)}));
        EXPECT_EQ(in<QComboBox>("cbInpRange")->currentText(), QStringLiteral("1: (-75…+75) мВ"));
        from = mark();
        pick("cbInpRange", QStringLiteral("4: (0…75) мВ"));
        EXPECT_EQ(requests(from), (QStringList{put("INPUTRANGE", 4), put("SCALELOW", 0), put("SCALEHIGH", 75)}));

        // The tick leaves a dropped list as it is.
        set("MEASURETYPE", 2);
        auto* sensor = in<QComboBox>("cbSensor");
        sensor->showPopup();
        dialog->MainTimerTimer();
        EXPECT_EQ(sensor->currentIndex(), 0);
        sensor->hidePopup();
        dialog->MainTimerTimer();
        EXPECT_EQ(sensor->currentIndex(), 1);
        EXPECT_EQ(in<QComboBox>("cbInpRange")->itemText(0), QStringLiteral("1:  (-150…+1300) °С"));
    });
    openConverter(TprUlvan20X::kUlvan200);
    check([&] {
        test::snapshot(dialog, dialog->objectName());
        const int from = mark();
        pick("cbSensor", QStringLiteral("1: Напряжение"));
        EXPECT_EQ(requests(from), QStringList{put("MEASURETYPE", 1)});
        EXPECT_EQ(in<QComboBox>("cbInpRange")->itemText(0), QStringLiteral("1: (-75…+75) мВ"));
    });
}

// A sensor type or range beyond the model's table, or a range the type
// does not have, has no scale: the opening writes none for it.
TEST_F(Ulvan20XCheck, NoScaleIsWrittenForARangeTheTableDoesNotHave)
{
    struct Case {
        int type;
        int range;
    };
    for (const Case c : {Case{15, 1}, Case{2, 14}, Case{6, 4}, Case{0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.range);
        openConverter(TprUlvan20X::kUlvan202);
        set("MEASURETYPE", c.type);
        set("INPUTRANGE", c.range);
        check([&] {
            EXPECT_EQ(writesTo("SCALELOW"), QStringList{});
            EXPECT_EQ(writesTo("SCALEHIGH"), QStringList{});
        });
    }
}

// The Ulvan-202's switch follows bit 17 of DIAGNOSTICS and sends 21 or 20
// behind the guard; its scale entries write what they show within
// -150…2500 and refuse what lies beyond.
TEST_F(Ulvan20XCheck, TheUlvan202SwitchesItsCompensationAndWritesItsScaleAsShown)
{
    openConverter(TprUlvan20X::kUlvan202);
    check([&] {
        set("SCALEHIGH", 2500);
        dialog->MainTimerTimer();
        auto* box = in<TCheckBox>("chbCJCOn");
        EXPECT_EQ(box->checkState(), Qt::Unchecked);
        int from = mark();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        EXPECT_EQ(requests(from), (QStringList{put("CALIBRATIONENABLE", kGuard), put("CALIBRATIONCOMMAND", 21)}));
        dialog->MainTimerTimer();
        EXPECT_EQ(box->checkState(), Qt::Checked);

        from = mark();
        press("edScaleHigh");
        EXPECT_EQ(requests(from), QStringList{put("SCALEHIGH", 2500)});
        set("SCALEHIGH", 2600);
        dialog->MainTimerTimer();
        from = mark();
        const int beeps = test::beeper().beeps;
        press("edScaleHigh");
        EXPECT_EQ(requests(from), QStringList{});
        EXPECT_EQ(test::beeper().beeps, beeps + 1);
        EXPECT_TRUE(in<TEdit>("edScaleHigh")->Refused());
    });
}

// A converter that stops answering: "Н/Д" everywhere, no list chosen, the
// switch grey, and no box at all.
TEST_F(Ulvan20XCheck, ASilentConverterShowsNoDataAndNoMessage)
{
    openConverter(TprUlvan20X::kUlvan202);
    check([&] {
        device->address = 99;
        dialog->MainTimerTimer();
        for (const char* name : {"edTemp", "edVoltage", "edOutputC", "edScaleLow", "edScaleHigh"})
            EXPECT_EQ(shown(name), QStringLiteral("Н/Д")) << name;
        for (const char* name : {"cbSensor", "cbInpRange", "cbOutType"})
            EXPECT_EQ(in<QComboBox>(name)->currentIndex(), -1) << name;
        EXPECT_EQ(in<TCheckBox>("chbCJCOn")->checkState(), Qt::PartiallyChecked);
        device->address = 1;
    });
    EXPECT_EQ(test::shownTexts(), QStringList{});
}

// The defaults, top to bottom, then the dialog closes and leaves them.
TEST_F(Ulvan20XCheck, TheDefaultsAreWrittenInOrderAndTheDialogCloses)
{
    struct Case {
        int code;
        QStringList keys;
    };
    const QStringList tail150 = {"CORRECTIONVALUE", "SCALELOW",    "SCALEHIGH",  "FILTER",   "AOUTFUNC",
                                 "DOUTFUNC",        "DOUTSS",      "DOUTS",      "DOUTHYST", "DOUTDELAY",
                                 "OUTATTR",         "ALERTVALUE1", "ALERTVALUE2"};
    const Case cases[] = {
        {TprUlvan20X::kUlvan201, {"MEASURETYPE", "INPUTRANGE"}},
        {TprUlvan20X::kUlvan203, QStringList{"STARTDELAY", "MEASURETYPE", "INPUTRANGE"} + tail150},
        {TprUlvan20X::kUlvan202, QStringList{"STARTDELAY", "DEVICEFUNC", "MEASURETYPE", "INPUTRANGE"} + tail150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        openConverter(c.code);
        int from = 0;
        check([&] {
            test::snapshot(dialog, dialog->objectName());
            from = mark();
            test::messages().shown.clear();
            QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
            EXPECT_FALSE(dialog->isVisible());
        });
        // The operator was asked first, every value named.
        ASSERT_FALSE(test::shownTexts().isEmpty());
        for (const QString& key : c.keys)
            EXPECT_TRUE(test::shownTexts().first().contains(key)) << key.toStdString();
        QStringList keys;
        for (const QString& r : requests(from))
            keys << r.section(QLatin1Char('='), 0, 0);
        // The enable value ends; a resistance thermometer found without
        // compensation then gets it switched off again, the word read first.
        QStringList closing = {QStringLiteral("CALIBRATIONENABLE")};
        if (c.code != TprUlvan20X::kUlvan202)
            closing << QStringLiteral("DIAGNOSTICS?") << QStringLiteral("CALIBRATIONENABLE")
                    << QStringLiteral("CALIBRATIONCOMMAND") << QStringLiteral("CALIBRATIONENABLE");
        EXPECT_EQ(keys, c.keys + closing);
        EXPECT_EQ(get("INPUTRANGE"), c.code == TprUlvan20X::kUlvan202 ? 5 : 6);
        if (c.code != TprUlvan20X::kUlvan201) {
            EXPECT_FLOAT_EQ(float(get("ALERTVALUE1")), 21.5f);
            EXPECT_FLOAT_EQ(float(get("ALERTVALUE2")), 3.6f);
        }
    }
}

// The Ulvan-202's defaults over either protocol: its device function has no
// Kelvo address, so over Kelvo the question does not announce it and the
// press neither sends it nor pauses for it, one request and one write
// pause fewer than over Modbus; no error box either way.
TEST_F(Ulvan20XCheck, OverKelvoTheDefaultsLeaveOutWhatKelvoCannotCarry)
{
    const QString deviceFunction = QStringLiteral("Поверка Ulvan-202: Функция прибора (DEVICEFUNC) = 1");
    const auto texts = [](platform::MsgIcon icon) {
        QStringList out;
        for (const auto& m : test::messages().shown)
            if (m.icon == icon)
                out << m.text;
        return out;
    };
    std::map<sim::Protocol, std::pair<int, int>> heard;
    for (const sim::Protocol protocol : {sim::Protocol::Modbus, sim::Protocol::Kelvo}) {
        SCOPED_TRACE(protocol == sim::Protocol::Kelvo ? "Kelvo" : "Modbus");
        openConverter(TprUlvan20X::kUlvan202);
        if (protocol == sim::Protocol::Kelvo) {
            ASSERT_NO_FATAL_FAILURE(
                overKelvo([](sim::Instrument& in) { return sim::populateUlvan20X(in, TprUlvan20X::kUlvan202, 1); }));
            tick();
        }
        int pauses = 0;
        int from = 0;
        check([&] {
            test::messages().shown.clear();
            test::messages().answer = platform::mbYes;
            from = mark();
            test::clock().onSleep = [&pauses](qint64 ms) { pauses += ms == ulvan20x::kWritePauseMs ? 1 : 0; };
            QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
            test::clock().onSleep = nullptr;
            test::messages().answer = 0;
        });
        heard[protocol] = {int(bus.traffic.size()) - from, pauses};
        const QStringList questions = texts(platform::MsgIcon::Question);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions[0].contains(deviceFunction), protocol == sim::Protocol::Modbus) << qPrintable(questions[0]);
        EXPECT_EQ(texts(platform::MsgIcon::Error), QStringList{});
    }
    EXPECT_EQ(heard[sim::Protocol::Modbus].first - heard[sim::Protocol::Kelvo].first, 1);
    EXPECT_EQ(heard[sim::Protocol::Modbus].second - heard[sim::Protocol::Kelvo].second, 1);
}

// The check gives back what its opening's commands switched too: the
// network control of the output, on when it opened, and the compensation,
// off then, on a resistance thermometer as well; also when the first reply
// to the word that tells them was lost. A word unread even after the
// retries switches nothing.
TEST_F(Ulvan20XCheck, ClosingGivesBackTheNetworkControlAndTheCompensation)
{
    openConverter(TprUlvan20X::kUlvan203);
    const quint16 word = row("DIAGNOSTICS").modbusRegister;
    for (const int lost : {0, 1, 99}) {
        SCOPED_TRACE(lost);
        set("DIAGNOSTICS", 0x100000);
        int losses = lost;
        device->onRequest = [word, &losses](sim::Instrument& in, const QByteArray& request) {
            const bool reads = quint8(request[1]) != 16 && ((quint8(request[2]) << 8) | quint8(request[3])) == word;
            if (reads && losses > 0) {
                --losses;
                in.faults.loseReplies = 1;
            }
        };
        int closing = 0;
        const int from = mark();
        check([&] {
            closing = mark();
            device->onRequest = {};
        });
        if (lost == 99) {
            EXPECT_EQ(requests(from).filter(QStringLiteral("CALIBRATIONCOMMAND")), QStringList{});
            EXPECT_EQ(test::shownTexts(), QStringList{});
        } else {
            const QStringList back = {asked("DIAGNOSTICS"),          put("CALIBRATIONENABLE", kGuard),
                                      put("CALIBRATIONCOMMAND", 21), put("CALIBRATIONENABLE", 0),
                                      asked("DIAGNOSTICS"),          put("CALIBRATIONENABLE", kGuard),
                                      put("CALIBRATIONCOMMAND", 30), put("CALIBRATIONENABLE", 0)};
            EXPECT_EQ(requests(closing).mid(requests(closing).size() - 8), back);
        }
        EXPECT_EQ(get("DIAGNOSTICS"), 0x100000);
    }
}
