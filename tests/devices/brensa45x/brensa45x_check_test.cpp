// The Brensa-45X check dialogs against the simulated module, opened from
// the inputs tab: the set-up on opening and the module's own order of
// giving it back, the sensor presets, the compensation box, the network
// control of the outputs, currents and relays set over the network, and
// the defaults that end the check.

#include "app/PageFixture.h"

#include "core/dialogs/CheckDialog.h"
#include "core/registers/ChosenValues.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa45x/prBrensa45X.h"
#include "sim/SimBrensa45X.h"

#include <QRegularExpression>
#include <set>

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

QString put(const QString& key, double value) { return QStringLiteral("%1=%2").arg(key).arg(value); }
QString asked(const QString& key) { return key + QLatin1Char('?'); }
QString numbered(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

const qint64 kGuard = chosen::kBrensa45XServiceGuard;
const QString kGuardWrite = QStringLiteral("CALIBRATIONENABLE=%1").arg(kGuard);
const QStringList kCompensationOn = {kGuardWrite, put("CALIBRATIONCOMMAND", 20)};

QStringList each(const char* stem, std::initializer_list<double> values)
{
    QStringList writes;
    int n = 1;
    for (const double v : values)
        writes << put(numbered(stem, n++), v);
    return writes;
}
QStringList all(const char* stem, double value) { return each(stem, {value, value, value, value}); }

QStringList tickReads(bool currents)
{
    QStringList reads = {asked("DEVICEDIAG"), asked("INPUTDIAG")};
    for (const char* stem : {"INPUTVALUE", "INPUTVALUEPH"})
        for (int n = 1; n <= 4; ++n)
            reads << asked(numbered(stem, n));
    if (!currents)
        reads << asked("DOUTS");
    for (int n = 1; n <= 4; ++n)
        reads << asked(numbered("SENSORTYPE", n));
    if (currents)
        for (const char* stem : {"OUTVALUE", "HOSTPOWER"})
            for (int n = 1; n <= 4; ++n)
                reads << asked(numbered(stem, n));
    else
        reads << asked("HOSTDOUTS");
    return reads;
}

} // namespace

class Brensa45XCheck : public PageTest {
public:
    TCheckDialog* dialog = nullptr;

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
    }
    void check(const std::function<void()>& work) { workIn("bbCheck", dialog, work); }
    void tickDialog() { dialog->MainTimerTimer(); }

    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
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
    QStringList shown(std::optional<platform::MsgIcon> icon = std::nullopt) const
    {
        QStringList texts;
        for (const auto& m : test::messages().shown)
            if (!icon || m.icon == *icon)
                texts << m.text;
        return texts;
    }
};

// Opening reads the 40 settings, the outputs' network values and the guard
// of the compensation's command, sets the inputs up, asks for the
// compensation (on already: nothing sent) and puts the outputs on the
// network, then ticks; closing gives them back in the module's order. Each variant gets its own grid and caption.
TEST_F(Brensa45XCheck, OpeningSetsUpInOrderAndClosingGivesBackInTheModulesOrder)
{
    QStringList saved;
    for (const char* stem : {"DECIMALPOINT", "OUTINPUT", "INPUTFUNC", "INPUTATTRIB", "SENSORTYPE", "FILTER", "LBT",
                             "HBT", "SHIFT", "CORRFACTOR"})
        for (int n = 1; n <= 4; ++n)
            saved << asked(numbered(stem, n));
    QStringList hostPowers;
    for (int n = 1; n <= 4; ++n)
        hostPowers << asked(numbered("HOSTPOWER", n));
    const QStringList setUp = all("FILTER", 0) + all("INPUTFUNC", 1) + all("INPUTATTRIB", 2)
                              + QStringList{asked("DEVICEDIAG")} + all("OUTINPUT", 13) + all("SHIFT", 0)
                              + all("CORRFACTOR", 1);
    const QStringList inputsBack = each("DECIMALPOINT", {1, 2, 0, 0}) + each("FILTER", {2, 1, 0, 0})
                                   + each("INPUTFUNC", {1, 3, 1, 1}) + all("INPUTATTRIB", 0);
    const QStringList givenBack = all("OUTINPUT", 0) + each("SHIFT", {0.5, 0, 0, 0}) + all("CORRFACTOR", 1)
                                  + each("LBT", {-50, 0, 0, 0}) + each("HBT", {150, 100, 0, 0})
                                  + each("SENSORTYPE", {24, 4, 0, 0});
    const struct {
        int code;
        const char* formClass;
        const char* caption;
    } variants[] = {{TprBrensa45X::kBrensa450, "TBrensa450CheckForm", "Поверка Brensa-450"},
                    {TprBrensa45X::kBrensa451, "TBrensa451CheckForm", "Поверка Brensa-451"},
                    {TprBrensa45X::kBrensa452, "TBrensa451CheckForm", "Поверка Brensa-452"}};
    openModule();
    for (const auto& v : variants) {
        SCOPED_TRACE(v.code);
        set("DEVICECODE", v.code);
        const bool currents = v.code == TprBrensa45X::kBrensa450;
        const int from = mark();
        int closing = 0;
        check([&] {
            EXPECT_EQ(dialog->objectName(), QString::fromLatin1(v.formClass));
            EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(v.caption));
            EXPECT_EQ(dialog->MainTimer->interval(), 500);
            EXPECT_EQ(requests(from), QStringList{asked("DEVICECODE")} + saved
                                          + (currents ? hostPowers : QStringList{asked("HOSTDOUTS")})
                                          + QStringList{asked("CALIBRATIONENABLE")} + setUp + tickReads(currents));
            EXPECT_EQ(in<TComboBox>("cbSensor1")->count(), 44);
            EXPECT_EQ(in<TComboBox>("cbSensor2")->currentText(), QStringLiteral("Ток 0…20 мА"));
            EXPECT_EQ(in<TEdit>("edInputValue1")->text(), QStringLiteral("109,152"));
            EXPECT_EQ(in<TCheckBox>("chbOutHost")->checkState(), Qt::Checked);
            EXPECT_EQ(in<TEdit>("edHostOutValue1") != nullptr, currents);
            EXPECT_EQ(in<TCheckBox>("chbOut4") == nullptr, currents);
            test::snapshot(dialog, QStringLiteral("brensa45x-%1-%2").arg(QString::fromLatin1(v.formClass)).arg(v.code));
            closing = mark();
        });
        EXPECT_EQ(requests(closing),
                  inputsBack + (currents ? all("HOSTPOWER", 0) : QStringList{put("HOSTDOUTS", 0)}) + givenBack);
        EXPECT_TRUE(shown().isEmpty()) << qPrintable(shown().join('|'));
    }
}

// A sensor comes with its decimal point and scale: the plain signals' own,
// any other one decimal over 0…50.
TEST_F(Brensa45XCheck, ASensorComesWithItsPreset)
{
    openModule();
    check([&] {
        int from = mark();
        AppTest::choose(in<TComboBox>("cbSensor2"), QStringLiteral("Ток 4…20 мА"));
        EXPECT_EQ(requests(from),
                  (QStringList{put("SENSORTYPE2", 5), put("DECIMALPOINT2", 2), put("LBT2", 4), put("HBT2", 20)}));
        from = mark();
        auto* list = in<TComboBox>("cbSensor1");
        list->setFocus();
        list->setCurrentIndex(9);
        Q_EMIT list->activated(9);
        EXPECT_EQ(list->currentText(), QStringLiteral("Сопротивление 0…1200 Ом"));
        EXPECT_EQ(requests(from),
                  (QStringList{put("SENSORTYPE1", 9), put("DECIMALPOINT1", 1), put("LBT1", 0), put("HBT1", 50)}));
    });
}

// The compensation box follows bit 4 of the last tick: set (16), unticked,
// and a click switches it off with 21; clear (0), ticked, and a click
// switches it on with 20.
TEST_F(Brensa45XCheck, TheCompensationBoxCommandsByTheLastTick)
{
    openModule();
    check([&] {
        EXPECT_EQ(in<TCheckBox>("chbCJCOn")->checkState(), Qt::Unchecked);
        int from = mark();
        click("chbCJCOn");
        EXPECT_EQ(requests(from), (QStringList{kGuardWrite, put("CALIBRATIONCOMMAND", 21)}));
        EXPECT_EQ(get("DEVICEDIAG"), 0);
        tickDialog();
        EXPECT_EQ(in<TCheckBox>("chbCJCOn")->checkState(), Qt::Checked);
        from = mark();
        click("chbCJCOn");
        EXPECT_EQ(requests(from), kCompensationOn);
        EXPECT_EQ(get("DEVICEDIAG"), 16);
    });
}

// The network box cleared puts each output back on its regulator and
// disables the currents; ticked, all four to the network again. A current
// within its bounds is written as typed, one beyond them refused.
TEST_F(Brensa45XCheck, TheNetworkBoxAndTheCurrentsOverTheNetwork)
{
    openModule();
    check([&] {
        int from = mark();
        click("chbOutHost");
        EXPECT_EQ(requests(from), each("OUTINPUT", {0, 1, 2, 3}));
        EXPECT_FALSE(in<TEdit>("edHostOutValue3")->isEnabled());
        from = mark();
        click("chbOutHost");
        EXPECT_EQ(requests(from), all("OUTINPUT", 13));
        EXPECT_TRUE(in<TEdit>("edHostOutValue3")->isEnabled());
        typeInto("edHostOutValue3", QStringLiteral("12,5"), Qt::Key_Return);
        EXPECT_EQ(writesTo("HOSTPOWER3"), QStringList{QStringLiteral("12,5")});
        const int beeps = test::beeper().beeps;
        typeInto("edHostOutValue3", QStringLiteral("25"), Qt::Key_Return);
        EXPECT_TRUE(in<TEdit>("edHostOutValue3")->Refused());
        EXPECT_EQ(test::beeper().beeps, beeps + 1);
        EXPECT_EQ(writesTo("HOSTPOWER3").size(), 1);
        QTest::keyClick(in<TEdit>("edHostOutValue3"), Qt::Key_Escape);
        tickDialog();
        EXPECT_EQ(in<TEdit>("edHostOutValue3")->text(), QStringLiteral("12,500"));
    });
}

// A relay box sets its bit as it now shows on the last read, the others
// kept: from 5, ticking output 2 writes 7 and clearing output 1 writes 4.
TEST_F(Brensa45XCheck, ARelayBoxSetsItsBitOfTheLastRead)
{
    openModule(TprBrensa45X::kBrensa451);
    set("HOSTDOUTS", 5);
    check([&] {
        tickDialog();
        EXPECT_EQ(in<TCheckBox>("chbOut1")->checkState(), Qt::Checked);
        click("chbOut2");
        click("chbOut1");
        EXPECT_EQ(writesTo("HOSTDOUTS"), (QStringList{QStringLiteral("7"), QStringLiteral("4")}));
    });
}

// The defaults end the check: the check's own set-up they do not cover
// goes back first, in the module's order, then they are written in order
// (the compensation, on already, only read), and the dialog closes and
// gives nothing more back. The question names every write, the
// compensation in words. Over a deaf line nothing of the defaults goes
// out: one box names the set-up that stays, the dialog stays, and closing
// it names what it could not give back.
TEST_F(Brensa45XCheck, TheDefaultsEndTheCheckOnceItsSetUpIsBack)
{
    openModule();
    int from = 0;
    check([&] {
        from = mark();
        QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
        EXPECT_FALSE(dialog->isVisible());
    });
    QStringList setUp;
    for (const char* stem : {"FILTER", "INPUTFUNC", "INPUTATTRIB", "HOSTPOWER", "SHIFT", "CORRFACTOR"})
        for (int n = 1; n <= 4; ++n)
            setUp << numbered(stem, n);
    const QStringList sent = requests(from);
    ASSERT_GT(sent.size(), setUp.size());
    QStringList givenBack;
    for (const QString& request : sent.mid(0, setUp.size()))
        givenBack << request.section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(givenBack, setUp);
    EXPECT_EQ(sent.mid(setUp.size()), all("DECIMALPOINT", 0) + QStringList{asked("DEVICEDIAG")}
                                          + each("OUTINPUT", {0, 1, 2, 3}) + all("LBT", 4) + all("HBT", 20)
                                          + all("SENSORTYPE", 13));
    EXPECT_EQ(get("FILTER1"), 2);
    EXPECT_EQ(get("SHIFT1"), 0.5);
    const QString question = shown().value(0);
    EXPECT_TRUE(question.contains(QStringLiteral("\r\nКомпенсация термоЭДС ХС будет включена\r\n")))
        << qPrintable(question);
    EXPECT_FALSE(question.contains(QStringLiteral("CALIBRATION"))) << qPrintable(question);

    test::messages().shown.clear();
    check([&] {
        device->faults.silent = true;
        from = mark();
        QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
        EXPECT_TRUE(dialog->isVisible());
        const QStringList errors = shown(platform::MsgIcon::Error);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QStringLiteral("(FILTER1) = 2 с\r\n"))) << qPrintable(errors[0]);
        // The outputs' sources stay on the network, which the defaults were
        // to take them from, until closing gives them back.
        EXPECT_TRUE(errors[0].contains(QStringLiteral("\r\nЗначения по умолчанию не записаны.\r\n"
                                                      "В приборе могут остаться значения поверки:\r\n")))
            << qPrintable(errors[0]);
        for (int n = 1; n <= 4; ++n)
            EXPECT_TRUE(errors[0].contains(QStringLiteral("(OUTINPUT%1) = ").arg(n))) << qPrintable(errors[0]);
        for (const QString& request : requests(from))
            EXPECT_FALSE(request.startsWith(QStringLiteral("DECIMALPOINT"))) << qPrintable(request);
        test::messages().shown.clear();
    });
    device->faults.silent = false;
    ASSERT_EQ(shown().size(), 1);
    EXPECT_TRUE(shown()[0].startsWith(QStringLiteral("Прибор не подтвердил восстановление значений параметров:")));
}

namespace {

// What the check, opened over the fixture's module, writes with another
// value than the one it found: all a box may name of its set-up.
QStringList ChangedByTheCheck()
{
    QStringList changed = {"FILTER1", "FILTER2", "INPUTFUNC2"};
    for (const char* stem : {"INPUTATTRIB", "OUTINPUT"})
        for (int n = 1; n <= 4; ++n)
            changed << numbered(stem, n);
    changed << QStringLiteral("SHIFT1");
    return changed;
}

// The keys a box's lines name, "caption (KEY) = value", in their order.
QStringList NamedKeys(const QStringList& lines)
{
    QStringList named;
    const QRegularExpression key(QStringLiteral("\\(([A-Z0-9]+)\\) = "));
    for (const QString& text : lines)
        if (const auto m = key.match(text); m.hasMatch())
            named << m.captured(1);
    return named;
}

} // namespace

// With the line dead on closing, the box names what the check changed and
// may not have given back, in the order it gives back: the inputs' set-up,
// the outputs' sources, the corrections, the compensation switched off in
// it and the guard its command opened; nothing it only read, nor a setting it
// wrote with the value it found (a filter found off, a unit correction
// found so, a zero shift found "0" and written "0,0").
TEST_F(Brensa45XCheck, ALineDeadOnClosingNamesOnlyWhatTheCheckChanged)
{
    openModule();
    check([&] {
        tickDialog();
        click("chbCJCOn");
        EXPECT_EQ(get("DEVICEDIAG"), 0);
        device->faults.silent = true;
    });
    device->faults.silent = false;
    ASSERT_EQ(shown().size(), 1);
    const QStringList lines = shown()[0].split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.first(), QStringLiteral("Прибор не подтвердил восстановление значений параметров:"));
    const QStringList changed = ChangedByTheCheck();
    EXPECT_EQ(NamedKeys(lines).mid(0, changed.size()), changed);
    // A box's register is said as the box shows it.
    EXPECT_TRUE(
        lines.contains(QStringLiteral("Параметры аналоговых входов: Извлечение корня, Канал 1 (INPUTATTRIB1) = нет")))
        << qPrintable(lines.join('|'));
    EXPECT_EQ(lines[lines.size() - 3],
              QStringLiteral("Компенсация термоЭДС ХС, возможно, осталась отключена (DEVICEDIAG)"));
    EXPECT_TRUE(lines[lines.size() - 2].endsWith(QStringLiteral("(CALIBRATIONENABLE) = 0")))
        << qPrintable(lines.join('|'));
    EXPECT_EQ(lines.size(), changed.size() + 4);
    EXPECT_EQ(lines.last(), QStringLiteral("В приборе могут остаться значения поверки."));
}

// The guard the compensation's command opened is named by the caption of
// the window the operator sees, also where one table checks two models.
TEST_F(Brensa45XCheck, TheGuardIsNamedByTheCaptionOfItsWindow)
{
    openModule();
    for (const int code : {TprBrensa45X::kBrensa450, TprBrensa45X::kBrensa451, TprBrensa45X::kBrensa452}) {
        SCOPED_TRACE(code);
        set("DEVICECODE", code);
        set("DEVICEDIAG", 0);
        test::messages().shown.clear();
        QString caption;
        check([&] {
            caption = dialog->windowTitle();
            tickDialog();
            click("chbCJCOn");
            device->faults.silent = true;
        });
        device->faults.silent = false;
        EXPECT_EQ(caption, QStringLiteral("Поверка Brensa-%1")
                               .arg(code == TprBrensa45X::kBrensa450   ? 450
                                    : code == TprBrensa45X::kBrensa451 ? 451
                                                                       : 452));
        ASSERT_EQ(shown().size(), 1);
        EXPECT_TRUE(shown()[0]
                        .split(QStringLiteral("\r\n"))
                        .contains(caption + QStringLiteral(": Режим настройки (CALIBRATIONENABLE) = 0")))
            << qPrintable(shown()[0]);
    }
}

// Closed over a dead line, the check finds the line silent on its first
// give-back write, after all its retries; every other exchange of the
// closing is tried once, for no more than a time-out and the write pause,
// and the box still names everything the check changed. Over a line that
// loses the first reply to every request, every register comes back.
TEST_F(Brensa45XCheck, ClosingOverADeadLineTriesEachRegisterOnce)
{
    openModule();
    const sim::Instrument::Registers found = device->holding;
    enum class Wire { Good, FirstRepliesLost, Dead };
    const auto close = [&](Wire wire) {
        int from = 0;
        qint64 started = 0;
        std::set<QByteArray> asked;
        test::messages().shown.clear();
        check([&] {
            tickDialog();
            click("chbCJCOn");
            device->faults.silent = wire == Wire::Dead;
            device->onRequest = [&asked, lossy = wire == Wire::FirstRepliesLost](sim::Instrument& in,
                                                                                 const QByteArray& request) {
                if (lossy && asked.insert(request).second)
                    in.faults.loseReplies = 1;
            };
            from = mark();
            started = test::clock().nowMs();
        });
        const qint64 took = test::clock().nowMs() - started;
        device->faults = {};
        device->onRequest = {};
        return std::pair{requests(from), took};
    };

    const QStringList sent = close(Wire::Good).first;
    ASSERT_GT(sent.size(), 40);
    EXPECT_EQ(device->holding, found);
    EXPECT_TRUE(shown().isEmpty()) << qPrintable(shown().join('|'));

    // Each request asked again, at least: its retries and waits kept.
    const QStringList lossy = close(Wire::FirstRepliesLost).first;
    for (const QString& request : sent)
        EXPECT_GE(lossy.count(request), 2) << qPrintable(request);
    EXPECT_EQ(device->holding, found);
    EXPECT_TRUE(shown().isEmpty()) << qPrintable(shown().join('|'));

    const auto [dead, took] = close(Wire::Dead);
    QStringList once = sent;
    for (int retry = 1; retry < kParamAttempts; ++retry)
        once.prepend(sent.first());
    EXPECT_EQ(dead, once);
    // The first write's retries, each after a quiet wait for the address it
    // left unanswered, then one time-out and one write pause for each other.
    const int timeout = line.readTimeoutMs(form->Model().Reg(QStringLiteral("FILTER1"))->ModbusWriteFrame.Expected);
    const int pause = form->Model().WritePauseMs();
    const qint64 retried = kParamAttempts * (timeout + pause) + (kParamAttempts - 1) * timeout;
    EXPECT_LE(took, retried + (sent.size() - 1) * (timeout + pause));
    ASSERT_EQ(shown().size(), 1);
    const QStringList changed = ChangedByTheCheck();
    EXPECT_EQ(NamedKeys(shown()[0].split(QStringLiteral("\r\n"))).mid(0, changed.size()), changed);
    EXPECT_TRUE(shown()[0].contains(
        QStringLiteral("\r\nКомпенсация термоЭДС ХС, возможно, осталась отключена (DEVICEDIAG)\r\n")));
}

// A module found with its compensation off and its relays set over the
// network: the check switches the compensation on for its work and, closed
// by Esc or by its close box, switches it off again and gives the relays
// back as found. The defaults name what they write and write nothing on a
// No; taken, the relays the check set go back first, and the defaults are
// what the module keeps, the compensation on.
TEST_F(Brensa45XCheck, TheCompensationAndTheRelaysComeBackAsFound)
{
    openModule(TprBrensa45X::kBrensa451);
    enum class Way { Escape, CloseBox, Defaults };
    for (const Way way : {Way::Escape, Way::CloseBox, Way::Defaults}) {
        SCOPED_TRACE(int(way));
        set("DEVICEDIAG", 0);
        set("HOSTDOUTS", 5);
        test::messages().shown.clear();
        check([&] {
            EXPECT_EQ(get("DEVICEDIAG"), 16);
            tickDialog();
            click("chbOut2");
            EXPECT_EQ(get("HOSTDOUTS"), 7);
            if (way == Way::Escape) {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else if (way == Way::CloseBox) {
                dialog->close();
            } else {
                test::messages().answer = platform::mbNo;
                const int from = mark();
                QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
                test::messages().answer = 0;
                EXPECT_TRUE(requests(from).isEmpty());
                EXPECT_TRUE(dialog->isVisible());
                const QString question = shown().join(QLatin1Char('|'));
                EXPECT_TRUE(question.contains(QLatin1String("(SENSORTYPE4) = "))) << qPrintable(question);
                QTest::mouseClick(in<QPushButton>("bbSetDefaultValues"), Qt::LeftButton);
            }
            EXPECT_FALSE(dialog->isVisible());
        });
        EXPECT_EQ(get("DEVICEDIAG"), way == Way::Defaults ? 16 : 0);
        EXPECT_EQ(get("HOSTDOUTS"), 5);
        EXPECT_TRUE(shown(platform::MsgIcon::Error).isEmpty()) << qPrintable(shown().join('|'));
    }
}
