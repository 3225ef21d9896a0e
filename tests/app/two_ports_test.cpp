// Two ports at once, a Modbus module on one and a Kelvo module on the
// other, their pages shown in turn while they poll: whatever one line does
// (slow, silent, garbled, stalling), each page shows its own module's value
// or none, polling writes nothing, and both read right once it recovers.

#include "app/PageFixture.h"

#include "core/page/DevicePage.h"
#include "devices/brensa/Brensa400Unit.h"
#include "devices/brensa/prBrensa40X.h"
#include "sim/SimModels.h"

#include <QComboBox>
#include <QLineEdit>
#include <optional>

using namespace brensa;

namespace twolines {

// Both ports carry the same model, so only the stored values tell the two modules apart.
constexpr int kCode = TprBrensa40X::kBrensa400Code;

class TwoPorts : public AppTest {
protected:
    FrozenPageTimers frozen;
    sim::Instrument* left = nullptr;  // Modbus, ttyS1, address 1
    sim::Instrument* right = nullptr; // Kelvo, ttyS2, address 2

    void SetUp() override
    {
        AppTest::SetUp();
        sim::registerModels();
        left = &bus.add(1, sim::Protocol::Modbus);
        sim::populateModel(*left, kCode);
        right = &bus.add(2, sim::Protocol::Kelvo, {.anyStopBits = true});
        sim::populateModel(*right, kCode);
        // The two values differ, so a page that showed the other port's reading would fail its
        // check.
        sim::setByKey(*left, TprBrensa40X::Registers(), "NETTIMEOUT", 111);
        sim::setByKey(*right, TprBrensa40X::Registers(), "NETTIMEOUT", 222);
        start({QStringLiteral("ttyS1"), QStringLiteral("ttyS2")}, {QStringLiteral("nocommcheck")});
        main->ProtectedMode = true;
        QApplication::setActiveWindow(main.get());
        // The protocol box belongs to the page of the selected port, so port 1 is selected before
        // Kelvo is chosen. Port 0 is not changed here.
        select(port(1));
        choose(find<QComboBox>("cbProtocol"), QStringLiteral("Kelvo"));
        // The addresses repeat those given to the simulated instruments above: 1 on the first
        // port, 2 on the second.
        main->AddDevice(port(0), kCode, 1);
        main->AddDevice(port(1), kCode, 2);
    }

    // Selects the port's first device, opens the given tab and runs one tick at once, so the page
    // has polled before the caller looks at it. Returns null when the page shown is not a device
    // page.
    TDevicePage* show(int portIndex, int tab)
    {
        select(port(portIndex)->child(0));
        auto* form = qobject_cast<TDevicePage*>(page());
        if (form) {
            form->pcMain->setCurrentIndex(tab);
            form->MainTimerTimer();
        }
        return form;
    }
    static QString text(TDevicePage* form, const char* name)
    {
        auto* e = form->findChild<QLineEdit*>(QString::fromLatin1(name));
        // A missing field gives a text that is neither a module's value nor the no-value mark, so
        // every check on it fails.
        return e ? e->text() : QStringLiteral("<none>");
    }
    // Reads the value from the simulated instrument's own memory, past the page and the line. The
    // key is looked up in the register table, then addressed by holding register for Modbus or by
    // channel and register for Kelvo. An unknown key gives nullopt, which equals no expected
    // number.
    std::optional<std::int64_t> held(sim::Instrument& in, const char* key)
    {
        for (const RegDef& r : TprBrensa40X::Registers())
            if (QByteArray(r.key) == key)
                return in.protocol == sim::Protocol::Modbus
                           ? in.modbusInt(sim::Table::Holding, r.modbusRegister, r.type)
                           : in.kelvoInt(r.kelvoChannel, r.kelvoRegister);
        return std::nullopt;
    }
};

TEST_F(TwoPorts, EachPageShowsItsOwnModuleWhateverTheLineDoes)
{
    const QString na = QStringLiteral("Н/Д");
    // Each case sets only the fault fields it needs; the first sets none and serves as the
    // baseline.
    const struct {
        const char* what;
        std::function<void(sim::Instrument&)> fault;
    } cases[] = {
        {"in time", [](sim::Instrument&) {}},
        {"slow", [](sim::Instrument& in) { in.faults.delayMs = 150; }},
        {"very slow", [](sim::Instrument& in) { in.faults.delayMs = 400; }},
        {"silent", [](sim::Instrument& in) { in.faults.silent = true; }},
        {"bad crc", [](sim::Instrument& in) { in.faults.badCrc = true; }},
        {"cut", [](sim::Instrument& in) { in.faults.cutBytes = 2; }},
        {"garbage", [](sim::Instrument& in) { in.faults.garbage = QByteArray("\x01\x03\x02\x00\x05", 5); }},
        {"stalls on reads",
         [](sim::Instrument& in) {
             in.faults.stallMs = 300;
             // The predicate accepts any frame, so the stall does not depend on what is asked.
             in.faults.stallsOn = [](const QByteArray&) { return true; };
         }},
    };
    // A page of the port, ticked twice: its module's value, or none while
    // its line misbehaves; its value once the line is sound.
    const auto polls = [&](int portIndex, const QString& value, bool sound) {
        TDevicePage* form = show(portIndex, TBrensa400Form::tabCommon);
        // A failed assertion here leaves only the lambda; the test itself goes on with the next
        // poll.
        ASSERT_NE(form, nullptr);
        for (int t = 0; t < 2; ++t) {
            form->MainTimerTimer();
            const QString shown = text(form, "edNetTimeOut");
            // On a faulty run the text is checked after each tick, so even a passing wrong value
            // is caught. On a sound run only the text after the last tick counts; with the tick
            // inside show, that is the third.
            if (!sound) {
                EXPECT_TRUE(shown == value || shown == na) << shown.toStdString();
            }
        }
        if (sound) {
            EXPECT_EQ(text(form, "edNetTimeOut"), value);
        }
    };
    const QString leftValue = QStringLiteral("111");
    const QString rightValue = QStringLiteral("222");
    for (const auto& c : cases) {
        // Each fault is put on one line at a time, so the eight cases make sixteen runs. Both
        // pages are checked in each, the one on the undisturbed line too.
        for (sim::Instrument* faulty : {left, right}) {
            SCOPED_TRACE(testing::Message() << c.what << (faulty == left ? " Modbus" : " Kelvo"));
            c.fault(*faulty);
            // Two rounds make each page be left and shown again while the fault lasts.
            for (int round = 0; round < 2; ++round) {
                polls(0, leftValue, false);
                polls(1, rightValue, false);
            }
            // Resetting the whole set keeps one case's fault from leaking into the next, since the
            // cases do not clear each other's fields.
            faulty->faults = {};
            // The test clock moves on two seconds, well past the longest delay of 400 ms, before
            // exact values are demanded.
            test::clock().sleepMs(2000);
            polls(0, leftValue, true);
            polls(1, rightValue, true);
        }
    }
    // The instruments must still hold what SetUp stored, whatever the pages showed meanwhile.
    EXPECT_EQ(held(*left, "NETTIMEOUT"), 111);
    EXPECT_EQ(held(*right, "NETTIMEOUT"), 222);
    // Nothing was written by polling.
    for (sim::Instrument* in : {left, right})
        for (const QByteArray& f : in->received)
            EXPECT_FALSE(sim::StoresToMemory(in->protocol, f)) << f.toHex().toStdString();
    // No fault on either line may have brought up a message, not even silence or a bad checksum.
    EXPECT_TRUE(test::messages().shown.isEmpty());
}

} // namespace twolines
