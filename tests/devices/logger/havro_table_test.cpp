/*
 * Checks that a slot table goes to a simulated logger, and comes back from it, in an exact order
 * of requests. Each test calls WriteTable or ReadTable on a model whose exchanges are recorded in
 * bus.traffic, then compares the result code, the requests sent and the simulator's own state.
 * Failures are planted in that state or in the instrument's faults before the call. Because the
 * traffic accumulates through a test, a mark taken before a call separates its requests from
 * earlier ones.
 */
#include "devices/logger/HavroTraffic.h"
#include "logger/HavroSlotWindow.h"
#include "logger/prHavro.h"
#include "sim/SimHavro.h"
#include "support/ModelBusFixture.h"

#include <gtest/gtest.h>

using namespace logger;

namespace {

THavroSlot slot(int i)
{
    // The address wraps to stay within Modbus's 1 to 247: i = 246 gives 247 and i = 247 gives 1
    // again.
    return {
        QStringLiteral("P%1").arg(i), 1 + i % 247, logger::spModbus, mo3X, i, 0, 0, 7, kManualDevId, kManualName, 0};
}

THavroSlots slots(int n)
{
    THavroSlots list;
    for (int i = 0; i < n; ++i)
        list.push_back(slot(i));
    return list;
}

// The requests expected for one slot, in wire order: select it, read the selection back, then
// write eight DEV fields. The order matters to the tests that count field writes or look at what
// follows SLOTNUM.
QStringList slotWrites(int i)
{
    const THavroSlot s = slot(i);
    return {QStringLiteral("SLOTNUM=%1").arg(i),
            QStringLiteral("SLOTNUM?"),
            QStringLiteral("DEVKELVOID=255"),
            QStringLiteral("DEVPROTOCOL=1"),
            QStringLiteral("DEVADDRESS=%1").arg(s.DevAddr),
            QStringLiteral("DEVREG=%1").arg(i),
            QStringLiteral("DEVCHA=3"),
            QStringLiteral("DEVTYPE=7"),
            QStringLiteral("DEVACTION=0"),
            QStringLiteral("DEVNAME=P%1").arg(i)};
}

} // namespace

class LoggerHavroTable : public ModelBusTest {
protected:
    void SetUp() override
    {
        ModelBusTest::SetUp();
        logger = &bus.add(7, sim::Protocol::Modbus);
        sim::populateHavro(*logger, TprHavro::kTypeCode);
        model = make(TprHavro::kTypeCode);
    }
    sim::HavroLogger& state() { return *sim::havroLogger(*logger); }

    // Shares its name with the namespace; logger:: still resolves inside the tests because lookup
    // before :: ignores variables.
    sim::Instrument* logger = nullptr;
    std::unique_ptr<TprModel> model;
    THavroDeviceList catalogue;
};

TEST_F(LoggerHavroTable, WritingSendsTheMarkerEachSlotAndTheCount)
{
    // The empty table comes last, so it must also clear the 250 slots left by the run before it.
    for (const int n : {3, 250, 0}) {
        SCOPED_TRACE(n);
        const int mark = int(bus.traffic.size());
        QList<qint64> pauses;
        test::clock().onSleep = [&pauses](qint64 ms) {
            if (ms == kSelectPauseMs || ms == kNewTablePauseMs)
                pauses << ms;
        };
        ASSERT_EQ(WriteTable(*model, slots(n), {}), Transfer::Done);
        const QStringList sent = HavroRequests(bus.traffic, mark);
        QStringList expected{QStringLiteral("SLOTNUM=255")};
        for (int i = 0; i < n; ++i)
            expected += slotWrites(i);
        // The closing SLOTNUM is one past the last slot, or 0 when the table is full: 3 slots give
        // SLOTNUM=4, none gives 1, and 250 gives 0.
        expected << QStringLiteral("SLOTNUM=%1").arg(n < 250 ? n + 1 : 0) << QStringLiteral("SLOTS=%1").arg(n);
        EXPECT_EQ(sent, expected);
        ASSERT_EQ(int(state().slots.size()), n);
        if (n > 0) {
            EXPECT_EQ(state().slots.back().name, QStringLiteral("P%1").arg(n - 1).toLatin1());
        }
        // The marker's pause, then one per slot before its read-back.
        EXPECT_EQ(pauses, QList<qint64>{500} + QList<qint64>(n, 200));
    }
}

TEST_F(LoggerHavroTable, MoreSlotsThanTheLoggerHoldsAreRefusedBeforeAnythingIsSent)
{
    const int mark = int(bus.traffic.size());
    EXPECT_EQ(WriteTable(*model, slots(251), {}), Transfer::TooMany);
    // Compares the raw traffic, so an exchange of any kind would fail the test, not only a table
    // request.
    EXPECT_EQ(int(bus.traffic.size()), mark);
}

TEST_F(LoggerHavroTable, AWriteStopsAtTheFirstFailureWithoutTheCount)
{
    state().slotNumberMismatch = 1;
    EXPECT_EQ(WriteTable(*model, slots(3), {}), Transfer::NotSelected);
    EXPECT_FALSE(HavroRequests(bus.traffic).contains(QStringLiteral("SLOTS=3")));

    state().slotNumberMismatch = -1;
    // The failing write is picked by a running count, which the first attempt has already
    // advanced. With eight fields per slot, number 11 is 8 + 3, the DEVADDRESS of slot 1, whose
    // value is 1 + 1 = 2.
    state().devWrites = 0;
    state().failDevWrite = 11; // the third field of the second slot
    const int mark = int(bus.traffic.size());
    EXPECT_EQ(WriteTable(*model, slots(3), {}), Transfer::SlotFailed);
    const QStringList sent = HavroRequests(bus.traffic, mark);
    EXPECT_EQ(sent.last(), QStringLiteral("DEVADDRESS=2"));
}

TEST_F(LoggerHavroTable, OneLostReadBackOfTheSlotNumberIsTriedAgain)
{
    sim::setHavroSlots(*logger, {{255, 1, 16, 5, 3, 7, 0, "A"}, {255, 1, 16, 6, 3, 7, 0, "B"}});
    state().loseReadBackOf = 1;
    THavroSlots read;
    EXPECT_EQ(ReadTable(*model, catalogue, read, {}), Transfer::Done);
    EXPECT_EQ(read.size(), 2u);

    // A write that has cleared the archives goes on; three lost replies stop it.
    const struct {
        int lost;
        Transfer result;
        // Slots completed before the stop: losing all three read-backs of slot 1 leaves only slot
        // 0 written.
        int written;
    } cases[] = {{1, Transfer::Done, 3}, {3, Transfer::NotSelected, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lost);
        state().loseReadBackOf = 1;
        state().lostReadBacks = c.lost;
        const int mark = int(bus.traffic.size());
        // Starts at a value no case expects, so a call that never sets it fails.
        int written = -1;
        EXPECT_EQ(WriteTable(*model, slots(3), {}, &written), c.result);
        EXPECT_EQ(written, c.written);
        const QStringList sent = HavroRequests(bus.traffic, mark);
        const int at = int(sent.indexOf(QStringLiteral("SLOTNUM=1")));
        ASSERT_GE(at, 0);
        // The window holds one request more than the losses. One loss gives two read-backs, the
        // second answered; three losses give a window of four that may hold only three, which
        // proves there is no fourth try.
        EXPECT_EQ(sent.mid(at + 1, c.lost + 1).count(QStringLiteral("SLOTNUM?")), std::min(c.lost + 1, 3));
    }
}

TEST_F(LoggerHavroTable, ReadingFillsTheListAndNamesTheSlotsFromTheCatalogue)
{
    // clang-format off
    catalogue.Devices = {
        {QStringLiteral("Ulvan-110"), 149,
         {{QStringLiteral("Температура"), logger::spAll, mo4X, 43, 0, 24, 7, 0},
          {QStringLiteral("Ток"), logger::spAll, mo4X, 46, 0, 26, 7, 0}}},
    };
    // clang-format on
    sim::setHavroSlots(*logger, {{255, 1, 16, 5, 3, 7, 0, "T1"},
                                 {149, 1, 3, 46, 4, 7, 0, "I"},
                                 {149, 2, 3, 24, 0, 7, 2, "T"},
                                 {149, 0, 3, 24, 0, 7, 0, "X"},
                                 {149, 1, 3, 99, 4, 7, 0, "Y"},
                                 {42, 1, 3, 99, 4, 7, 0, "Z"}});
    THavroSlots read;
    ASSERT_EQ(ReadTable(*model, catalogue, read, {}), Transfer::Done);
    ASSERT_EQ(read.size(), 6u);
    EXPECT_EQ(read[0], (THavroSlot{QStringLiteral("T1"), 16, logger::spModbus, mo3X, 5, 0, 0, 7, 255, kManualName, 0}));
    EXPECT_EQ(read[1].FullName, QStringLiteral("Ulvan-110.Ток"));
    // This slot has protocol 2, so its register 24 is matched with the entry's second address and
    // lands in ParamKelvoAddr, leaving ParamMBAddr at 0.
    EXPECT_EQ(read[2].FullName, QStringLiteral("Ulvan-110.Температура"));
    EXPECT_EQ(read[2].ParamKelvoAddr, 24);
    EXPECT_EQ(read[2].ParamMBAddr, 0);
    // Three degrees of failed lookup follow: protocol 0 on a known device gives the
    // unknown-parameter text, an unlisted Modbus register gives the device name alone, and an
    // unlisted device gives the manual name.
    EXPECT_EQ(read[3].FullName, QStringLiteral("Ulvan-110.[Неизвестный параметр]"));
    EXPECT_EQ(read[4].FullName, QStringLiteral("Ulvan-110"));
    EXPECT_EQ(read[5].FullName, kManualName);
}

TEST_F(LoggerHavroTable, ReadingStopsAtTheFirstFailureKeepingWhatWasRead)
{
    sim::setHavroSlots(*logger, {{255, 1, 16, 5, 3, 7, 0, "A"}, {255, 1, 16, 6, 3, 7, 0, "B"}});
    state().slotNumberMismatch = 1;
    THavroSlots read;
    EXPECT_EQ(ReadTable(*model, catalogue, read, {}), Transfer::NotSelected);
    // The mismatch index counts from zero, so slot 0 is read and kept before slot 1 fails.
    EXPECT_EQ(read.size(), 1u);

    struct Case {
        int count;
        Transfer result;
    };
    // A count the logger cannot hold is no count.
    for (const Case c : {Case{0, Transfer::Empty}, Case{251, Transfer::CountUnread}}) {
        sim::setHavroNumber(*logger, "SLOTS", c.count);
        THavroSlots none;
        EXPECT_EQ(ReadTable(*model, catalogue, none, {}), c.result);
        EXPECT_TRUE(none.empty());
    }
    // No reply at all ends in the same result as an impossible count.
    logger->faults.silent = true;
    THavroSlots none;
    EXPECT_EQ(ReadTable(*model, catalogue, none, {}), Transfer::CountUnread);
}
