// The Tarkel-71 pages as an engineer at a cabinet uses them: two lines of
// different settings, a line that turns slow or silent, the keyboard alone.

#include "app/PageFixture.h"

#include "core/dialogs/CalibrationDialog.h"
#include "core/dialogs/CheckDialog.h"
#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/regulators/prTarkel7X.h"
#include "sim/SimModels.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

constexpr int kInOut = 1;

} // namespace

// Two ports in the tree, each with a Tarkel-71 at the same address on a
// line of its own settings; only the instrument on the selected port's
// settings answers.
struct TwoLines {
    const char* name;
    sim::Protocol secondProtocol;
    sim::LineFormat first;
    sim::LineFormat second;
    const char* firstRate;
    const char* firstFormat;
    const char* secondRate;
    const char* secondFormat; // on a Kelvo line the format list is off
};
void PrintTo(const TwoLines& l, std::ostream* os) { *os << l.name; }

class RegulatorsTarkel71Lines : public AppTest, public testing::WithParamInterface<TwoLines> {
protected:
    FrozenPageTimers frozen;
    sim::Instrument* onFirst = nullptr;
    sim::Instrument* onSecond = nullptr;

    void SetUp() override
    {
        AppTest::SetUp();
        const TwoLines& l = GetParam();
        sim::registerModels();
        onFirst = &bus.add(1, sim::Protocol::Modbus, l.first);
        sim::populateModel(*onFirst, TprTarkel7X::kTarkel71_4R);
        onSecond = &bus.add(1, l.secondProtocol, l.second);
        sim::populateModel(*onSecond, TprTarkel7X::kTarkel71_4R);
        start({QStringLiteral("ttyS1"), QStringLiteral("ttyS2")}, {QStringLiteral("nocommcheck")});
        main->ProtectedMode = true;
        setLine(port(0), sim::Protocol::Modbus, l.firstRate, l.firstFormat);
        setLine(port(1), l.secondProtocol, l.secondRate, l.secondFormat);
        main->AddDevice(port(1), TprTarkel7X::kTarkel71_4R, 1);
        main->AddDevice(port(0), TprTarkel7X::kTarkel71_4R, 1);
    }
    // As the user sets a port up on its page.
    void setLine(QTreeWidgetItem* portItem, sim::Protocol protocol, const char* rate, const char* format)
    {
        select(portItem);
        choose(find<QComboBox>("cbProtocol"),
               protocol == sim::Protocol::Kelvo ? QStringLiteral("Kelvo") : QStringLiteral("Modbus"));
        choose(find<QComboBox>("cbBaud"), QString::fromLatin1(rate));
        if (format)
            choose(find<QComboBox>("cbParity"), QString::fromUtf8(format));
    }

    // Selects the regulator under the port, polls its inputs once and gives
    // what the page shows for the first input.
    QString inputShownUnder(int portIndex)
    {
        select(port(portIndex)->child(0));
        auto* form = qobject_cast<TDevicePage*>(page());
        if (!form)
            return QStringLiteral("<no page>");
        form->pcMain->setCurrentIndex(kInOut);
        form->MainTimerTimer();
        return form->findChild<QLineEdit*>(QStringLiteral("edInputValuePh1"))->text();
    }
};

TEST_P(RegulatorsTarkel71Lines, EachRegulatorIsPolledWithItsOwnPortsSettings)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const qsizetype firstBefore = onFirst->received.size();
        const qsizetype secondBefore = onSecond->received.size();
        EXPECT_EQ(inputShownUnder(1), QStringLiteral("23,5"));
        EXPECT_EQ(onFirst->received.size(), firstBefore);
        EXPECT_GT(onSecond->received.size(), secondBefore);

        const qsizetype secondBetween = onSecond->received.size();
        EXPECT_EQ(inputShownUnder(0), QStringLiteral("23,5"));
        EXPECT_GT(onFirst->received.size(), firstBefore);
        EXPECT_EQ(onSecond->received.size(), secondBetween);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, RegulatorsTarkel71Lines,
    testing::Values(TwoLines{"ModbusThenKelvo",
                             sim::Protocol::Kelvo,
                             {},
                             {.baud = 19200, .anyStopBits = true},
                             "9600",
                             "8-N-2 (Нет)",
                             "19200",
                             nullptr},
                    TwoLines{"EvenThenOdd",
                             sim::Protocol::Modbus,
                             {.baud = 19200, .parity = LineParity::Even, .stopBits = LineStopBits::One},
                             {.baud = 4800, .parity = LineParity::Odd, .stopBits = LineStopBits::One},
                             "19200",
                             "8-E-1 (Четность)",
                             "4800",
                             "8-O-1 (Нечетность)"},
                    TwoLines{"NoParityOneAndTwoStops",
                             sim::Protocol::Modbus,
                             {.baud = 38400, .parity = LineParity::None, .stopBits = LineStopBits::One},
                             {.baud = 38400, .parity = LineParity::None, .stopBits = LineStopBits::Two},
                             "38400",
                             "8-N-1",
                             "38400",
                             "8-N-2 (Нет)"}),
    [](const testing::TestParamInfo<TwoLines>& p) { return std::string(p.param.name); });

// A Tarkel-71 relay regulator whose replies come later than the line waits.
class RegulatorsTarkel71SlowLine : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        open(TprTarkel7X::kTarkel71_4R, TprTarkel7X::Registers(), true);
    }
    // What every edit and list of the tab shows.
    QStringList shownOn(int tab)
    {
        QStringList shown;
        QWidget* sheet = form->pcMain->widget(tab);
        for (QLineEdit* e : sheet->findChildren<QLineEdit*>())
            if (!e->objectName().isEmpty() && !qobject_cast<QComboBox*>(e->parentWidget()))
                shown << e->objectName() + u'=' + e->text();
        for (QComboBox* c : sheet->findChildren<QComboBox*>())
            shown << c->objectName() + u'#' + QString::number(c->currentIndex());
        return shown;
    }
};

// Replies that come near the time-out, none at all, or damaged: every
// control shows its own register's value or that it has none, never a
// neighbour's, and the page recovers once the line does.
TEST_F(RegulatorsTarkel71SlowLine, AFaultyLineNeverShowsAnotherRegistersValue)
{
    struct Case {
        const char* what;
        std::function<void(sim::Faults&)> fault;
    };
    const Case cases[] = {
        {"late by 90 ms", [](sim::Faults& f) { f.delayMs = 90; }},
        {"late by 130 ms", [](sim::Faults& f) { f.delayMs = 130; }},
        {"silent", [](sim::Faults& f) { f.silent = true; }},
        {"bad checksum", [](sim::Faults& f) { f.badCrc = true; }},
        {"cut short", [](sim::Faults& f) { f.cutBytes = 2; }},
        {"another address", [](sim::Faults& f) { f.wrongAddress = true; }},
        {"noise", [](sim::Faults& f) { f.garbage = QByteArray::fromHex("01030400"); }},
        {"one reply lost", [](sim::Faults& f) { f.loseReplies = 1; }},
        {"exception", [](sim::Faults& f) { f.exceptionCode = 2; }},
    };
    for (int tab : {kInOut, kInOut + 1, kInOut + 3, kInOut + 4}) {
        SCOPED_TRACE(testing::Message() << "tab " << tab);
        device->faults = {};
        showTab(tab);
        const QStringList healthy = shownOn(tab);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            c.fault(device->faults);
            tick();
            tick();
            const QStringList faulty = shownOn(tab);
            test::snapshot(main.get(), QStringLiteral("t71-faulty-tab%1").arg(tab));
            ASSERT_EQ(faulty.size(), healthy.size());
            for (qsizetype i = 0; i < faulty.size(); ++i) {
                const bool missing = faulty[i].endsWith(QStringLiteral("=Н/Д")) || faulty[i].endsWith(u"#-1")
                                     || faulty[i].endsWith(u'=');
                if (faulty[i] != healthy[i] && !missing)
                    ADD_FAILURE() << faulty[i].toStdString() << " where the instrument holds "
                                  << healthy[i].toStdString();
            }
            device->faults = {};
            tick();
            tick();
            EXPECT_EQ(shownOn(tab), healthy) << "no recovery";
        }
    }
}

// A refused entry stays refused whatever the user does next: leaving it by
// mouse or by Tab, confirming another entry, changing tab.
TEST_F(RegulatorsTarkel71SlowLine, ARefusedEntryIsNeverSentLater)
{
    device->faults.delayMs = 0;
    showTab(kInOut + 1);
    struct Refusal {
        const char* edit;
        const char* text;
        const char* key;
    };
    const Refusal refusals[] = {
        {"edCompHDelay2", "10000", "DELAYHH2"},
        {"edCompLDelay1", "-1", "DELAYLL1"},
        {"edScaleHigh1", "99999", "HBT1"},
        {"edCompHH2", "1,2,3", "SPHH2"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.edit);
        const qsizetype before = device->received.size();
        enter(r.edit, QString::fromUtf8(r.text));
        EXPECT_EQ(device->received.size(), before) << "written on Enter";
        // Out by the mouse onto another entry, which is then confirmed.
        QTest::mouseClick(control<QLineEdit>("edCompLL2"), Qt::LeftButton);
        QTest::keyClick(control<QLineEdit>("edCompLL2"), Qt::Key_Return);
        // Back in, and out by Tab.
        focus(control<QWidget>(r.edit));
        QTest::keyClick(control<QWidget>(r.edit), Qt::Key_Tab);
        tick();
        form->pcMain->setCurrentIndex(kInOut);
        tick();
        form->pcMain->setCurrentIndex(kInOut + 1);
        tick();
        EXPECT_EQ(writesTo(r.key), QStringList()) << r.key;
        EXPECT_NE(textOf(r.edit), QString::fromUtf8(r.text)) << "the refused text stays after the user left";
    }
}

// The Tarkel-71 dialogs worked by the keyboard, and over a line that dies
// while they work.
class RegulatorsTarkel71Dialogs : public PageTest {
protected:
    TCalibrationDialog* calibrating = nullptr;
    TCheckDialog* checking = nullptr;

    void SetUp() override
    {
        PageTest::SetUp();
        open(TprTarkel7X::kTarkel71_4R, TprTarkel7X::Registers(), true);
        showTab(kInOut);
    }
    void TearDown() override
    {
        test::clock().onSleep = {};
        PageTest::TearDown();
    }
    template <class T>
    T* in(QDialog* d, const char* name) const
    {
        return d->findChild<T*>(QString::fromLatin1(name));
    }
    static void key(QWidget* w, Qt::Key k)
    {
        w->setFocus();
        QTest::keyClick(w, k);
    }
    QStringList litLamps() const
    {
        QStringList on;
        for (TLightCheck* l : calibrating->findChildren<TLightCheck*>())
            if (l->Checked())
                on << l->objectName();
        return on;
    }
    QStringList shownMessages() const
    {
        QStringList texts;
        for (const auto& m : test::messages().shown)
            texts << m.text;
        return texts;
    }
};

// The point chosen with the space bar, a reference refused on leaving it by
// Tab, then the take started from the keyboard: nothing refused is sent.
TEST_F(RegulatorsTarkel71Dialogs, ARefusedReferenceIsNeverSentByTheKeyboard)
{
    workIn("bbCalibrate", calibrating, [&] {
        const QList<QRadioButton*> points = in<QGroupBox>(calibrating, "rgCalibration")->findChildren<QRadioButton*>();
        key(points.at(1), Qt::Key_Space);
        ASSERT_TRUE(points.at(1)->isChecked());
        auto* reference = in<QLineEdit>(calibrating, "edCLBU50mV");
        ASSERT_TRUE(reference->isEnabled());
        const int beeps = test::beeper().beeps;
        const int from = requestsSince(0);
        reference->setFocus();
        reference->selectAll();
        QTest::keyClicks(reference, QStringLiteral("5o,0"));
        QTest::keyClick(reference, Qt::Key_Tab);
        EXPECT_GT(test::beeper().beeps, beeps);
        test::snapshot(calibrating, QStringLiteral("t71-refused-reference"));
        key(in<QPushButton>(calibrating, "bbInputCal"), Qt::Key_Space);
        key(points.at(2), Qt::Key_Space);
        key(points.at(1), Qt::Key_Space);
        key(in<QPushButton>(calibrating, "bbInputCal"), Qt::Key_Space);
        EXPECT_EQ(writesTo("CLBU"), QStringList());
        EXPECT_EQ(writesTo("CALIBRATIONCOMMAND"), QStringList());
        EXPECT_EQ(requests(from).filter(QStringLiteral("SENSORTYPE")), QStringList());
        EXPECT_TRUE(litLamps().isEmpty());
    });
}

// The line dies while an input settles: the point is not lit, the operator
// is told, and once the line is back the same point takes.
TEST_F(RegulatorsTarkel71Dialogs, ALineThatDiesWhileAnInputSettlesLightsNothing)
{
    workIn("bbCalibrate", calibrating, [&] {
        const QList<QRadioButton*> points = in<QGroupBox>(calibrating, "rgCalibration")->findChildren<QRadioButton*>();
        key(points.at(1), Qt::Key_Space);
        test::messages().shown.clear();
        test::clock().onSleep = [this](qint64 ms) {
            if (ms >= 8000)
                device->faults.silent = true;
        };
        key(in<QPushButton>(calibrating, "bbInputCal"), Qt::Key_Space);
        test::clock().onSleep = {};
        EXPECT_TRUE(litLamps().isEmpty()) << litLamps().join(u' ').toStdString();
        EXPECT_EQ(shownMessages().size(), 1) << shownMessages().join(u'|').toStdString();
        device->faults.silent = false;
        key(in<QPushButton>(calibrating, "bbInputCal"), Qt::Key_Space);
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc50mV1")});
    });
}

// The line dies while the outputs are under network control: closing still
// tries every write that gives them back, ends in bounded time, and the
// page polls on and recovers with the line.
TEST_F(RegulatorsTarkel71Dialogs, ACheckClosedOverADeadLineStillTriesEveryClosingWrite)
{
    qint64 closedAt = 0;
    int from = 0;
    workIn("bbCheck", checking, [&] {
        set("DEVICEDIAG", 0x30);
        checking->MainTimerTimer();
        device->faults.silent = true;
        from = requestsSince(0);
        closedAt = test::clock().nowMs();
    });
    EXPECT_FALSE(checking);
    const QStringList closing = requests(from);
    // The states stand as the check found them: no command goes out.
    EXPECT_TRUE(closing.filter(QStringLiteral("CALIBRATIONCOMMAND=")).isEmpty());
    // The first write tried three times, then the line is found silent and
    // the rest of the set-up of four inputs and the outputs tried once each.
    EXPECT_EQ(closing.filter(QStringLiteral("FILTER1=")).size(), kParamAttempts);
    for (const char* sent : {"INPUTFUNC4=", "HOSTDOUTS="})
        EXPECT_EQ(closing.filter(QString::fromLatin1(sent)).size(), 1) << sent;
    EXPECT_LT(test::clock().nowMs() - closedAt, 40000);
    tick();
    EXPECT_EQ(textOf("edInputValuePh1"), QStringLiteral("Н/Д"));
    device->faults.silent = false;
    tick();
    EXPECT_NE(textOf("edInputValuePh1"), QStringLiteral("Н/Д"));
}

// Under a locale whose decimal separator is a dot the page's entries, the
// calibration references and the check's presets speak it too.
TEST_F(RegulatorsTarkel71Dialogs, ADotLocaleEntersAndCalibratesWithDots)
{
    struct DotLocale {
        DotLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
        ~DotLocale() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    } dot;
    showTab(kInOut + 1);
    EXPECT_EQ(textOf("edCompHH1"), QStringLiteral("80.5"));
    const int beeps = test::beeper().beeps;
    enter("edCompHH1", QStringLiteral("80,25"));
    EXPECT_GT(test::beeper().beeps, beeps);
    test::snapshot(main.get(), QStringLiteral("t71-dot-refused"));
    EXPECT_EQ(writesTo("SPHH1"), QStringList());
    enter("edCompHH1", QStringLiteral("80.25"));
    EXPECT_EQ(writesTo("SPHH1"), QStringList{QStringLiteral("80.25")});
    tick();
    EXPECT_EQ(textOf("edCompHH1"), QStringLiteral("80.3"));

    workIn("bbCalibrate", calibrating, [&] {
        EXPECT_EQ(in<QLineEdit>(calibrating, "edCLBU50mV")->text(), QStringLiteral("50.00"));
        EXPECT_EQ(in<QLineEdit>(calibrating, "edCLBUCJC")->text(), QStringLiteral("23.0"));
        const QList<QRadioButton*> points = in<QGroupBox>(calibrating, "rgCalibration")->findChildren<QRadioButton*>();
        key(points.at(1), Qt::Key_Space);
        key(in<QPushButton>(calibrating, "bbInputCal"), Qt::Key_Space);
        EXPECT_EQ(litLamps(), QStringList{QStringLiteral("lc50mV1")});
        auto* reference = in<QLineEdit>(calibrating, "edCLBU50mV");
        reference->setFocus();
        reference->selectAll();
        QTest::keyClicks(reference, QStringLiteral("49.5"));
        QTest::keyClick(reference, Qt::Key_Tab);
    });
    EXPECT_EQ(writesTo("CLBU"), (QStringList{QStringLiteral("50"), QStringLiteral("49.5")}));
    EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("Проведены не все настройки!")});
    test::messages().shown.clear();

    workIn("bbCheck", checking, [&] {
        AppTest::choose(in<QComboBox>(checking, "cbSensor3"), QStringLiteral("Ток 4…20 мА"));
        checking->MainTimerTimer();
        test::snapshot(checking, QStringLiteral("t71-check-dot"));
    });
    EXPECT_EQ(writesTo("LBT3").value(3), QStringLiteral("4"));
    EXPECT_EQ(writesTo("HBT3").value(3), QStringLiteral("20"));
    EXPECT_TRUE(shownMessages().isEmpty()) << shownMessages().join(u'|').toStdString();
}

// A Tarkel-71's file is checked by its own page's lists, on all four
// channels and its common output L, before anything is written.
TEST_F(RegulatorsTarkel71Dialogs, ATarkel71FileWritesOnlyWhatItsPageCould)
{
    const QString loaded = QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                          "Параметры вкладки \"Интерфейс связи\" необходимо установить "
                                          "самостоятельно.");
    const ConfigCase cases[] = {
        {"SENSORTYPE4", "29", false}, {"SENSORTYPE4", "28", true}, {"INPUTFUNC3", "267", false},
        {"INPUTFUNC3", "266", true},  {"OUTFUNCHH4", "0", false},  {"OUTFUNCHH4", "8", true},
        {"DELAYHH3", "10000", false}, {"DELAYHH3", "9999", true},  {"DELAYLL4", "-1", false},
        {"OPERPARAM4_1", "8", false}, {"OPERPARAM4_1", "7", true}, {"FOUTFUNC", "7", false},
        {"FOUTFUNC", "22", true},     {"OUTATTRIB4", "3", false},  {"OUTATTRIB4", "1797", true},
        {"HBT4", "10000", false},     {"HBT4", "9999", true},      {"SPL3", "abc", false},
    };
    expectConfigLoads(cases, loaded);
}

// Ctrl+Tab and Ctrl+Shift+Tab walk the tabs both ways, past the service tab
// outside protected mode; Esc leaves an entry as the instrument has it.
TEST_F(RegulatorsTarkel71SlowLine, TheKeyboardWalksTheTabsAndEscapeCancels)
{
    for (const bool protectedMode : {true, false}) {
        SCOPED_TRACE(protectedMode);
        main->ProtectedMode = protectedMode;
        form->pcMain->setCurrentIndex(0);
        tick();
        QWidget* start = form->pcMain->currentWidget()->findChild<QComboBox*>();
        ASSERT_NE(start, nullptr);
        focus(start);
        QList<int> forth;
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            forth << form->pcMain->currentIndex();
        }
        QList<int> back;
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
            back << form->pcMain->currentIndex();
        }
        if (protectedMode) {
            EXPECT_EQ(forth, (QList<int>{1, 2, 3, 4, 5, 6, 0, 1}));
            EXPECT_EQ(back, (QList<int>{0, 6, 5, 4, 3, 2, 1, 0}));
        } else {
            EXPECT_EQ(forth, (QList<int>{1, 2, 3, 4, 5, 0, 1, 2}));
            EXPECT_EQ(back, (QList<int>{1, 0, 5, 4, 3, 2, 1, 0}));
        }
    }
    showTab(kInOut + 1);
    const QString held = textOf("edCompHH1");
    auto* edit = control<QLineEdit>("edCompHH1");
    focus(edit);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("12,5"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_NE(QApplication::focusWidget(), edit);
    tick();
    EXPECT_EQ(textOf("edCompHH1"), held);
    EXPECT_EQ(writesTo("SPHH1"), QStringList());
}
