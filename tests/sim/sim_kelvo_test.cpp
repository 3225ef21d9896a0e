// A Kelvo instrument against requests and replies written out by hand.

#include "sim/FrameText.h"
#include "sim/SimInstrument.h"
#include "support/Frames.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using test::hex;

// Hands byte frames to a Kelvo instrument through respond() and compares the answer, written as
// hex text, with one worked out by hand. A request is address, channel, register, a read or write
// byte and a checksum, with a type byte and data before the checksum on a write. The fixture sets
// four parameters anew for each test, and the line settings here go with each request.
const LineState kLine{9600, LineParity::None, LineStopBits::Two, 8};

struct Exchange {
    const char* what;
    const char* request;
    const char* reply; // "none": no answer at all
};

class KelvoInstrument : public testing::Test {
protected:
    KelvoInstrument()
    {
        dev.setKelvo(0, 0, rtUINT, 0x1234);
        dev.setKelvo(1, 1, rtFLOAT, 1.0);
        dev.setKelvo(2, 5, rtASCIIZ, "AB");
        dev.setKelvo(3, 3, rtINT, -2);
    }

    void expectExchanges(const std::vector<Exchange>& table)
    {
        for (const Exchange& e : table) {
            SCOPED_TRACE(e.what);
            // An answer that is absent is shown as "none", so silence and replies can stand in the
            // same table.
            EXPECT_EQ(shown(dev.respond(hex(e.request), kLine)), e.reply);
        }
    }

    Instrument dev{1, Protocol::Kelvo};
};

TEST_F(KelvoInstrument, ReadsTypedLittleEndianValues)
{
    // The fifth byte of a reply names the type and the data follow low byte first: 0x1234 goes out
    // as 34 12, and -2, which is 0xFFFE, as FE FF.
    expectExchanges({
        {"uint", "01 00 00 00 64", "01 00 00 00 03 34 12 E8"},
        {"float 1.0", "01 01 01 00 0B", "01 01 01 00 07 00 00 80 3F F1"},
        {"text and its zero", "01 02 05 00 D4", "01 02 05 00 09 41 42 00 0C"},
        {"int -2", "01 03 03 00 D5", "01 03 03 00 04 FE FF C2"},
    });
}

TEST_F(KelvoInstrument, StaysSilentWhenItCannotServe)
{
    expectExchanges({
        {"unknown parameter", "01 07 07 00 70", "none"},
        {"other address", "02 00 00 00 EC", "none"},
        {"bad checksum", "01 00 00 00 65", "none"},
        {"checksum missing", "01 00 00 00", "none"},
        {"trailing byte", "01 00 00 00 64 00", "none"},
        {"write of the wrong type", "01 00 00 01 C4 78 56 BF", "none"},
        {"Modbus read", "01 04 00 00 00 01 31 CA", "none"},
    });
    // The write of the wrong type carried 0x5678 for a uint but called it an int. The old value
    // shows it was dropped.
    EXPECT_EQ(dev.kelvoInt(0, 0), 0x1234);
}

TEST_F(KelvoInstrument, WritesStoreAndEcho)
{
    QList<WriteEvent> events;
    dev.onWrite = [&](Instrument&, const WriteEvent& e) { events.append(e); };

    // In the last request the type byte is 0x43 instead of 0xC3; the low four bits are 3 in both,
    // which is uint. A write is answered with its first four bytes and a new checksum.
    expectExchanges({
        {"uint", "01 00 00 01 C3 78 56 C5", "01 00 00 01 3A"},
        {"text", "01 02 05 01 C9 78 79 7A 00 23", "01 02 05 01 8A"},
        {"only the low 4 bits name the type", "01 00 00 01 43 78 56 A7", "01 00 00 01 3A"},
    });

    EXPECT_EQ(dev.kelvoInt(0, 0), 0x5678);
    EXPECT_EQ(dev.kelvoText(2, 5), QByteArray("xyz"));
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[1].protocol, Protocol::Kelvo);
    EXPECT_EQ(events[1].channel, 2);
    EXPECT_EQ(events[1].reg, 5);
    EXPECT_EQ(events[1].type, rtASCIIZ);
    // The hook gets the text without the zero that ends it on the wire.
    EXPECT_EQ(events[1].data, QByteArray("xyz"));
}

TEST_F(KelvoInstrument, TextsRunToThirtyOneCharacters)
{
    const QByteArray longest(31, 'A');
    const QByteArray head = hex("01 02 05 01 C9");
    EXPECT_EQ(shown(dev.respond(head + longest + hex("00 68"), kLine)), "01 02 05 01 8A");
    EXPECT_EQ(dev.kelvoText(2, 5), longest);

    // With 32 characters the request gets no answer and the earlier text stays. Setting such a
    // text directly throws instead.
    EXPECT_EQ(shown(dev.respond(head + longest + "A" + hex("00 F8"), kLine)), "none");
    EXPECT_EQ(dev.kelvoText(2, 5), longest);
    EXPECT_THROW(dev.setKelvo(2, 5, rtASCIIZ, longest + "A"), std::invalid_argument);
}

TEST(KelvoValues, ReadBackAsSet)
{
    Instrument dev(1, Protocol::Kelvo);
    dev.setKelvo(0, 1, rtBYTE, -5);
    dev.setKelvo(0, 2, rtULONG, 0xFFFFFFFFu);
    dev.setKelvo(0, 3, rtDOUBLE, -0.125);

    EXPECT_EQ(dev.kelvoInt(0, 1), -5);
    EXPECT_EQ(dev.kelvoInt(0, 2), 0xFFFFFFFFll);
    EXPECT_EQ(dev.kelvoReal(0, 3), -0.125);
    // -5 is kept as the single byte 256 - 5 = 251, or 0xFB.
    EXPECT_EQ(dev.kelvoEntry(0, 1)->data, hex("FB"));
    EXPECT_EQ(dev.kelvoInt(9, 9), std::nullopt);
}

} // namespace
} // namespace sim
