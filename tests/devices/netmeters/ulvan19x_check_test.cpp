// The three-phase meters' check dialogs against the simulated meters: the
// set-up of both variants forced on opening and given back on closing, a
// range written to the three phases, a source to every output, and the
// outputs' upper limits following phase A's ranges and output 1's source.

#include "app/PageFixture.h"

#include "core/dialogs/CheckDialog.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/netmeters/prUlvan19X.h"
#include "sim/SimNetMeters.h"
#include "support/TextFit.h"

#include <QAbstractItemView>
#include <QPushButton>

using test::shownTexts;

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// A register of the set-up: what the simulated meter holds (DEVICEFUNC
// with every bit of the set-up raised) and what the check sets it to.
struct SetUpRow {
    const char* key;
    const char* held;
    const char* forced;
};
constexpr SetUpRow kSetUp[] = {
    {"DEVICEFUNC", "122", "2"},
    {"AOUTFUNC1", "3", "3"},
    {"AOUTFUNC2", "3", "3"},
    {"URANGEA", "1", "0"},
    {"URANGEB", "1", "0"},
    {"URANGEC", "1", "0"},
    {"IRANGEA", "1", "0"},
    {"IRANGEB", "1", "0"},
    {"IRANGEC", "1", "0"},
    {"AOUTSOURCE1", "0", "0"},
    {"AOUTSOURCE2", "3", "0"},
    {"AOUTLOW1", "0", "0"},
    {"AOUTLOW2", "0", "0"},
    {"AOUTHIGH1", "500", "100"},
    {"AOUTHIGH2", "5", "100"},
    {"OUTPARAMS1", "8", "0"},
    {"OUTPARAMS2", "2", "2"},
    {"AOUTALARMMASK1", "258", "16384"},
    {"AOUTALARMMASK2", "0", "16384"},
    {"MEASURECIRCUIT", "0", "0"},
};

// The set-up of a variant: the second output's registers only with two.
std::vector<SetUpRow> setUpOf(bool twoOutputs)
{
    std::vector<SetUpRow> rows;
    for (const SetUpRow& r : kSetUp)
        if (twoOutputs || !QByteArray(r.key).endsWith('2'))
            rows.push_back(r);
    return rows;
}

QStringList tickOf(bool twoOutputs)
{
    QStringList tick{"URANGEA?", "IRANGEA?", "AOUTSOURCE1?", "DEVICEFUNC?", "AOUTLOW1?", "AOUTHIGH1?", "FREQ?"};
    for (const char* stem : {"URMS", "IRMS", "FULLPOWER", "ACTIVEPOWER", "REACTIVEPOWER", "COSPHI", "PHI"})
        for (const char* phase : {"A", "B", "C"})
            tick << QString::fromLatin1(stem) + QLatin1String(phase) + u'?';
    tick << QStringLiteral("AOUTVALUE1?");
    if (twoOutputs)
        tick << QStringLiteral("AOUTVALUE2?");
    return tick;
}

} // namespace

class NetMetersThreePhaseCheck : public PageTest {
protected:
    TCheckDialog* dialog = nullptr;

    void openMeter(int code) { open(code, TprUlvan19X::Registers()); }
    void check(const std::function<void()>& work) { workIn("bbCheck", dialog, work); }
    template <class T>
    T* in(const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QString shown(const char* name) const { return in<QLineEdit>(name)->text(); }
    int item(const char* list) const { return in<TComboBox>(list)->currentIndex(); }
    int mark() const { return int(bus.traffic.size()); }
    // The operator drops the list down and picks one item.
    void pick(const char* list, int index)
    {
        auto* box = in<TComboBox>(list);
        box->setFocus();
        box->showPopup();
        box->view()->setCurrentIndex(box->model()->index(index, 0));
        QTest::keyClick(box->view(), Qt::Key_Return);
    }
    // What the dialog sent since the page asked the meter for its variant.
    QStringList sinceVariantRead(int from) const
    {
        const QStringList sent = requests(from);
        return sent.mid(sent.indexOf(QStringLiteral("KELVOID?")) + 1);
    }
};

class NetMetersThreePhaseCheckOf : public NetMetersThreePhaseCheck, public testing::WithParamInterface<bool> {};

// Each variant forces its set-up register by register, read once and set
// at once, then ticks: lists and box first, the phases a column each.
// Closing gives every register back in the same order. The page asks the
// meter for its variant right before, so a meter that now tells another
// variant than the page was opened for gets the dialog of that variant.
TEST_P(NetMetersThreePhaseCheckOf, EachVariantForcesItsSetUpInOrderAndGivesItBack)
{
    const bool two = GetParam();
    openMeter(two ? TprUlvan19X::kUlvan190Alarm : TprUlvan19X::kUlvan191Alarm);
    set("KELVOID", two ? TprUlvan19X::kUlvan191 : TprUlvan19X::kUlvan190);
    set("DEVICEFUNC", 0x7A);
    QStringList setUp;
    QStringList restore;
    for (const SetUpRow& r : setUpOf(two)) {
        setUp << QString::fromLatin1(r.key) + u'?' << QString::fromLatin1(r.key) + u'=' + QLatin1String(r.forced);
        restore << QString::fromLatin1(r.key) + u'=' + QLatin1String(r.held);
    }
    const int from = mark();
    int closing = 0;
    check([&] {
        // The model the tree names.
        EXPECT_EQ(dialog->windowTitle(),
                  two ? QStringLiteral("Поверка Ulvan-190-2С") : QStringLiteral("Поверка Ulvan-191-2С"));
        EXPECT_EQ(sinceVariantRead(from), setUp + tickOf(two));
        EXPECT_EQ(in<QWidget>("edAOut2") != nullptr, two);
        EXPECT_EQ(shown("edURMSB"), numtext::fixed(229.8, 1));
        EXPECT_EQ(shown("edIRMSC"), numtext::fixed(2.011, 3));
        EXPECT_EQ(shown("edPhiA"), QStringLiteral("26"));
        EXPECT_EQ(shown("edAOutHigh"), numtext::fixed(100, 3));
        EXPECT_EQ(item("cbURange"), 0);
        EXPECT_EQ(item("cbAOutSource"), 0);
        EXPECT_EQ(in<TCheckBox>("chbTrans")->checkState(), Qt::Unchecked);
        const QStringList unfit = test::unfitTexts(dialog);
        EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'/').toStdString();
        test::snapshot(dialog, QStringLiteral("ulvan19%1-check").arg(two ? 1 : 0));
        closing = mark();
        in<QPushButton>("bbSetDefaultValues")->click();
    });
    EXPECT_EQ(requests(closing), restore);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'/').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Variants, NetMetersThreePhaseCheckOf, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& variant) {
                             return variant.param ? "TwoOutputs" : "OneOutput";
                         });

// A read that fails at AOUTALARMMASK1 is named; the registers before it
// were forced and come back on closing, it and those after it are left
// as the meter holds them.
TEST_F(NetMetersThreePhaseCheck, AFailedReadLeavesItAndTheRestAlone)
{
    openMeter(TprUlvan19X::kUlvan191);
    set("DEVICEFUNC", 0x7A);
    device->holding.erase(row("AOUTALARMMASK1").modbusRegister);
    QStringList restore;
    for (const SetUpRow& r : setUpOf(true))
        if (QByteArray(r.key) != "AOUTALARMMASK1")
            restore << QString::fromLatin1(r.key) + u'=' + QLatin1String(r.held);
        else
            break;
    int closing = 0;
    check([&] {
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Ошибка чтения AOUTALARMMASK1")});
        for (const char* key : {"AOUTALARMMASK1", "AOUTALARMMASK2", "MEASURECIRCUIT"})
            EXPECT_TRUE(writesTo(key).isEmpty()) << key;
        EXPECT_EQ(writesTo("OUTPARAMS2"), QStringList{QStringLiteral("2")});
        closing = mark();
    });
    EXPECT_EQ(requests(closing), restore);
}

// A range is written to the three phases in order; the list shows phase A.
// Then the outputs' upper limits are written from phase A's ranges and
// output 1's source, the same for both outputs.
TEST_F(NetMetersThreePhaseCheck, ARangeIsWrittenToThePhasesAndTheLimitsFollowPhaseA)
{
    openMeter(TprUlvan19X::kUlvan191Alarm);
    check([&] {
        int from = mark();
        pick("cbURange", 1);
        EXPECT_EQ(requests(from), (QStringList{"URANGEA=1", "URANGEB=1", "URANGEC=1", "URANGEA?", "IRANGEA?",
                                               "AOUTSOURCE1?", "AOUTHIGH1=500", "AOUTHIGH2=500"}));
        set("URANGEA", 0);
        dialog->MainTimerTimer();
        EXPECT_EQ(item("cbURange"), 0);
        // Active power of phase B: source 13 on both outputs, the limits by
        // the ranges of phase A alone.
        struct Case {
            int u, i, others;
            const char* scale;
        };
        for (const Case& c :
             {Case{0, 0, 1, "100"}, Case{1, 1, 0, "2500"}, Case{0, 1, 1, "500"}, Case{1, 0, 1, "500"}}) {
            for (const char* phase : {"B", "C"}) {
                set((QByteArray("URANGE") + phase).constData(), c.others);
                set((QByteArray("IRANGE") + phase).constData(), c.others);
            }
            set("URANGEA", c.u);
            set("IRANGEA", c.i);
            from = mark();
            pick("cbAOutSource", 7);
            const QString scale = QString::fromLatin1(c.scale);
            EXPECT_EQ(requests(from), (QStringList{"AOUTSOURCE1=13", "AOUTSOURCE2=13", "URANGEA?", "IRANGEA?",
                                                   "AOUTSOURCE1?", "AOUTHIGH1=" + scale, "AOUTHIGH2=" + scale}))
                << c.u << c.i;
        }
    });
}

// The source list shows output 1's source by the mapping; a line voltage
// or an apparent power (6 to 11) and anything above 14 show no item, and a
// range chosen then makes both upper limits 500.
TEST_F(NetMetersThreePhaseCheck, ASourceTheListDoesNotOfferShowsNoItem)
{
    openMeter(TprUlvan19X::kUlvan191Alarm);
    check([&] {
        for (const auto& [source, index] : {std::pair{0, 0}, {5, 5}, {6, -1}, {11, -1}, {12, 6}, {14, 8}, {15, -1}}) {
            set("AOUTSOURCE1", source);
            dialog->MainTimerTimer();
            EXPECT_EQ(item("cbAOutSource"), index) << source;
        }
        set("AOUTSOURCE1", 9);
        pick("cbIRange", 1);
        EXPECT_EQ(writesTo("AOUTHIGH1").last(), QStringLiteral("500"));
        EXPECT_EQ(writesTo("AOUTHIGH2").last(), QStringLiteral("500"));
    });
}

// With one output a choice writes output 1 alone.
TEST_F(NetMetersThreePhaseCheck, TheOneOutputVariantWritesOutputOneAlone)
{
    openMeter(TprUlvan19X::kUlvan190);
    check([&] {
        const int from = mark();
        pick("cbAOutSource", 3);
        EXPECT_EQ(requests(from),
                  (QStringList{"AOUTSOURCE1=3", "URANGEA?", "IRANGEA?", "AOUTSOURCE1?", "AOUTHIGH1=1"}));
    });
}

// Two meters at the same address, each under a port of its own line
// settings: the check opened on each in turn talks only to its own meter,
// with the dialog of its variant, and leaves it holding what it held.
TEST_F(NetMetersThreePhaseCheck, MetersUnderTwoPortsAreEachCheckedOnTheirOwnLine)
{
    sim::Instrument& first = bus.add(60, sim::Protocol::Modbus, {});
    ASSERT_TRUE(sim::populateThreePhaseMeter(first, TprUlvan19X::kUlvan191));
    sim::Instrument& second =
        bus.add(60, sim::Protocol::Modbus, {.baud = 19200, .parity = LineParity::Even, .stopBits = LineStopBits::One});
    ASSERT_TRUE(sim::populateThreePhaseMeter(second, TprUlvan19X::kUlvan190));
    start({QStringLiteral("ttyS1"), QStringLiteral("ttyS2")}, {QStringLiteral("nocommcheck")});
    QApplication::setActiveWindow(main.get());
    select(port(0));
    AppTest::choose(find<QComboBox>("cbBaud"), QStringLiteral("9600"));
    AppTest::choose(find<QComboBox>("cbParity"), QStringLiteral("8-N-2 (Нет)"));
    select(port(1));
    AppTest::choose(find<QComboBox>("cbBaud"), QStringLiteral("19200"));
    AppTest::choose(find<QComboBox>("cbParity"), QStringLiteral("8-E-1 (Четность)"));
    main->AddDevice(port(0), TprUlvan19X::kUlvan191, 60);
    main->AddDevice(port(1), TprUlvan19X::kUlvan190, 60);
    const auto held = [](const sim::Instrument& meter) { return meter.holding; };
    const auto firstHeld = held(first);
    const auto secondHeld = held(second);
    for (const int p : {1, 0}) {
        SCOPED_TRACE(p);
        sim::Instrument& own = p == 0 ? first : second;
        const sim::Instrument& other = p == 0 ? second : first;
        select(port(p)->child(0));
        form = qobject_cast<TDevicePage*>(page());
        ASSERT_NE(form, nullptr);
        const qsizetype ownBefore = own.received.size();
        const qsizetype otherBefore = other.received.size();
        check([&] {
            EXPECT_EQ(in<QWidget>("edAOut2") != nullptr, p == 0);
            EXPECT_EQ(shown("edURMSA"), numtext::fixed(230.1, 1));
            EXPECT_EQ(item("cbURange"), 0);
        });
        EXPECT_GT(own.received.size(), ownBefore);
        EXPECT_EQ(other.received.size(), otherBefore);
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(u'/').toStdString();
    }
    EXPECT_EQ(held(first), firstHeld);
    EXPECT_EQ(held(second), secondHeld);
}
