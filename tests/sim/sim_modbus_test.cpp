// A Modbus instrument against requests and replies written out by hand.

#include "sim/FrameText.h"
#include "sim/SimInstrument.h"
#include "support/Frames.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using test::hex;

// Hands byte frames to a Modbus instrument through respond() and compares the answer, written as
// hex text, with one worked out by hand. The fixture fills input and holding registers with gaps
// between them, so that both good and bad ranges can be asked for. A request ends in one of three
// ways: a normal reply, an exception reply, or silence when the frame is damaged or meant for
// another address. Writes are also checked through the stored registers and the onWrite hook.
const LineState kLine{9600, LineParity::None, LineStopBits::Two, 8};

struct Exchange {
    const char* what;
    const char* request;
    const char* reply; // "none": no answer at all
};

class ModbusInstrument : public testing::Test {
protected:
    ModbusInstrument()
    {
        dev.input[0] = 0x006E;
        dev.setModbus(Table::Input, 1, rtLONG, -2);
        dev.setModbus(Table::Input, 3, rtULONG, 0x12345678);
        dev.holding[0] = 0;
        dev.setModbus(Table::Holding, 5, rtBYTE, -1);
        dev.setModbus(Table::Holding, 0x10, rtFLOAT, 1.0);
        dev.setModbus(Table::Holding, 0x20, rtDOUBLE, 1.0);
        dev.setModbusText(Table::Holding, 0x30, "AB C", 6);
        // The same text as at 0x30, but with the two bytes of each register swapped, so the two
        // replies differ only in byte order and checksum.
        dev.setModbusText(Table::Holding, 0x40, "AB C", 6, true);
        // The highest register exists, so a read of two from here can only fail because the range
        // runs past the end.
        dev.holding[0xFFFF] = 1;
    }

    void expectExchanges(const std::vector<Exchange>& table)
    {
        for (const Exchange& e : table) {
            SCOPED_TRACE(e.what);
            EXPECT_EQ(shown(dev.respond(hex(e.request), kLine)), e.reply);
        }
    }

    Instrument dev{1, Protocol::Modbus};
};

TEST_F(ModbusInstrument, ReadsValuesLowWordFirstEachWordBigEndian)
{
    // 1.0 as a float is 0x3F800000, so the low word 00 00 goes out first and 3F 80 second. In the
    // same way 0x12345678 becomes 56 78 12 34. A byte of -1 is widened with its sign to FF FF.
    expectExchanges({
        {"raw register", "01 04 00 00 00 01 31 CA", "01 04 02 00 6E 38 DC"},
        {"float 1.0", "01 03 00 10 00 02 C5 CE", "01 03 04 00 00 3F 80 EA 63"},
        {"double 1.0", "01 03 00 20 00 04 45 C3", "01 03 08 00 00 00 00 00 00 3F F0 84 63"},
        {"long -2", "01 04 00 01 00 02 20 0B", "01 04 04 FF FE FF FF AB D0"},
        {"ulong as b1 b0 b3 b2", "01 04 00 03 00 02 81 CB", "01 04 04 56 78 12 34 67 62"},
        {"8-bit value fills its register", "01 03 00 05 00 01 94 0B", "01 03 02 FF FF B9 F4"},
        {"text in order, zero-padded", "01 03 00 30 00 03 05 C4", "01 03 06 41 42 20 43 00 00 AC 7F"},
        {"text with swapped words", "01 03 00 40 00 03 04 1F", "01 03 06 42 41 43 20 00 00 06 16"},
    });
}

TEST_F(ModbusInstrument, RefusesWithExceptions)
{
    // An exception repeats the function with its top bit set, so 04 becomes 84, and then gives a
    // code: 01 for the function, 02 for the registers, 03 for the count. The double ends at 0x23,
    // so two registers from there run into the gap at 0x24. The count of 126 is one more than a
    // read may ask for.
    expectExchanges({
        {"unknown register", "01 04 01 00 00 01 30 36", "01 84 02 C2 C1"},
        {"unknown holding register", "01 03 00 50 00 01 84 1B", "01 83 02 C0 F1"},
        {"range running into a gap", "01 03 00 23 00 02 35 C1", "01 83 02 C0 F1"},
        {"range beyond the last register", "01 03 FF FF 00 02 C4 2F", "01 83 02 C0 F1"},
        {"count 0", "01 04 00 00 00 00 F0 0A", "01 84 03 03 01"},
        {"count 126", "01 04 00 00 00 7E 70 2A", "01 84 03 03 01"},
        {"function 6", "01 06 00 00 00 01 48 0A", "01 86 01 83 A0"},
        {"function of unknown length", "01 2B 0E 01 00 70 77", "01 AB 01 9E F0"},
    });
}

TEST_F(ModbusInstrument, StaysSilentOnFramesNotForItOrDamaged)
{
    // The cut write announces four data bytes but brings only three. Silence matters for another
    // address too, since on a shared line a second answer would collide with the right one.
    expectExchanges({
        {"other address", "02 04 00 00 00 01 31 F9", "none"},
        {"bad checksum", "01 04 00 00 00 01 31 CB", "none"},
        {"last byte missing", "01 04 00 00 00 01 31", "none"},
        {"one byte too many", "01 04 00 00 00 01 31 CA 00", "none"},
        {"write with its data cut", "01 10 00 10 00 02 04 00 00 40 C3 63", "none"},
        {"Kelvo read", "01 00 00 00 64", "none"},
        {"nothing", "", "none"},
    });
}

TEST_F(ModbusInstrument, RecordsWellFormedRequestsOnly)
{
    dev.respond(hex("01 04 01 00 00 01 30 36"), kLine); // refused, but heard
    dev.respond(hex("01 04 00 00 00 01 31 CB"), kLine); // damaged
    dev.respond(hex("02 04 00 00 00 01 31 F9"), kLine); // someone else's
    // Of the three, only the first is intact and addressed to this instrument; that it was
    // answered with an exception does not keep it out of the record.
    ASSERT_EQ(dev.received.size(), 1);
    EXPECT_EQ(shown(dev.received[0]), "01 04 01 00 00 01 30 36");
}

TEST_F(ModbusInstrument, WriteStoresEchoesAndTellsTheHook)
{
    QList<WriteEvent> events;
    dev.onWrite = [&](Instrument&, const WriteEvent& e) { events.append(e); };

    // The reply repeats address, function, first register and count, but not the data.
    EXPECT_EQ(shown(dev.respond(hex("01 10 00 10 00 02 04 00 00 40 00 C3 63"), kLine)), "01 10 00 10 00 02 40 0D");

    EXPECT_EQ(dev.modbusReal(Table::Holding, 0x10, rtFLOAT), 2.0);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].protocol, Protocol::Modbus);
    EXPECT_EQ(events[0].firstRegister, 0x10);
    // The hook sees the words in wire order, low word first: 2.0 is 0x40000000, so 0x0000 comes
    // before 0x4000.
    EXPECT_EQ(events[0].words, (QList<std::uint16_t>{0x0000, 0x4000}));
}

TEST_F(ModbusInstrument, RefusedWriteChangesNothing)
{
    int hookCalls = 0;
    dev.onWrite = [&](Instrument&, const WriteEvent&) { ++hookCalls; };
    // A copy of the whole table, so a change to any holding register would show, not just to those
    // the requests name.
    const auto before = dev.holding;

    // Two registers need a byte count of 4, so the 2 in the second request is refused with code
    // 03.
    expectExchanges({
        {"unknown register", "01 10 00 50 00 01 02 00 01 6B C0", "01 90 02 CD C1"},
        {"byte count not twice the count", "01 10 00 10 00 02 02 00 01 65 44", "01 90 03 0C 01"},
        {"count 0", "01 10 00 10 00 00 00 0D 90", "01 90 03 0C 01"},
    });

    EXPECT_EQ(dev.holding, before);
    EXPECT_EQ(hookCalls, 0);
}

TEST(ModbusValues, ReadBackAsSet)
{
    Instrument dev(1, Protocol::Modbus);
    dev.setModbus(Table::Holding, 0, rtBYTE, -5);
    dev.setModbus(Table::Holding, 1, rtUBYTE, 200);
    dev.setModbus(Table::Holding, 2, rtLONG, -100000);
    dev.setModbus(Table::Holding, 4, rtDOUBLE, -0.125);
    // Five characters leave the last one sharing its register with a zero. Reading with the same
    // swap must still give "Hello" without stray bytes.
    dev.setModbusText(Table::Holding, 8, "Hello", 8, true);

    EXPECT_EQ(dev.modbusInt(Table::Holding, 0, rtBYTE), -5);
    EXPECT_EQ(dev.modbusInt(Table::Holding, 1, rtUBYTE), 200);
    EXPECT_EQ(dev.modbusInt(Table::Holding, 2, rtLONG), -100000);
    EXPECT_EQ(dev.modbusReal(Table::Holding, 4, rtDOUBLE), -0.125);
    EXPECT_EQ(dev.modbusText(Table::Holding, 8, 8, true), QByteArray("Hello"));
    // Input and holding registers are separate tables: holding 0 is set above, yet input 0 has no
    // value.
    EXPECT_EQ(dev.modbusInt(Table::Input, 0, rtUINT), std::nullopt);
    EXPECT_THROW(dev.setModbusText(Table::Holding, 0, "toolong", 6), std::invalid_argument);
    // An integer type refuses a value with a fraction instead of rounding it.
    EXPECT_THROW(dev.setModbus(Table::Holding, 0, rtINT, 1.5), std::invalid_argument);
}

} // namespace
} // namespace sim
