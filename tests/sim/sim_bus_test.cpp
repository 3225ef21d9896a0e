// The bus as a whole: checksums, where requests end, who hears what, faults,
// collisions, and random bytes.

#include "sim/FrameText.h"
#include "sim/SimBus.h"
#include "sim/SimCrc.h"
#include "sim/SimFraming.h"
#include "support/Frames.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace sim {
namespace {

using test::hex;

// The settings a newly made Instrument listens on; the tests that do not care about the line pass
// this one.
const LineState kLine{9600, LineParity::None, LineStopBits::Two, 8};

// A check value is the checksum of the ASCII digits 1 to 9. The sealed frames also fix the byte
// order: the Modbus checksum goes low byte first, so 31 CA stands for 0xCA31, while Kelvo adds a
// single byte.
TEST(Checksums, MatchTheirCheckValuesAndKnownFrames)
{
    EXPECT_EQ(crc16("123456789"), 0x4B37);
    EXPECT_EQ(crc8("123456789"), 0x0B);
    EXPECT_EQ(shown(sealModbus(hex("01 04 00 00 00 01"))), "01 04 00 00 00 01 31 CA");
    EXPECT_EQ(shown(sealKelvo(hex("01 00 00 00"))), "01 00 00 00 64");
}

// Lengths include the checksum, which need not have arrived yet: two bytes are enough to know that
// a Modbus read takes 8.
TEST(RequestExtent, TellsWhereARequestEnds)
{
    struct Case {
        Protocol protocol;
        QByteArray bytes;
        Extent::Kind kind;
        int length;
    };
    // A text write up to its type byte. Its length is open until the closing zero arrives.
    const QByteArray textHead = hex("01 00 00 01 C9");
    // A Modbus write has 7 bytes of head, its byte count and 2 of checksum: 7 + 2 + 2 = 11, and 7
    // + 255 + 2 = 264. A Kelvo write has 5 of head, its data and 1 of checksum: C3 carries 2
    // bytes, so 8. Text adds its zero: 5 + 31 + 1 + 1 = 38, and a 32nd character makes it invalid.
    const std::vector<Case> cases = {
        {Protocol::Modbus, hex(""), Extent::NeedMore, 0},
        {Protocol::Modbus, hex("01"), Extent::NeedMore, 0},
        {Protocol::Modbus, hex("01 03"), Extent::Complete, 8},
        {Protocol::Modbus, hex("01 04"), Extent::Complete, 8},
        {Protocol::Modbus, hex("01 10 00 00 00 01"), Extent::NeedMore, 0},
        {Protocol::Modbus, hex("01 10 00 00 00 01 02"), Extent::Complete, 11},
        {Protocol::Modbus, hex("01 10 00 00 00 01 FF"), Extent::Complete, 264},
        {Protocol::Modbus, hex("01 2B"), Extent::Unframed, 0},
        {Protocol::Kelvo, hex("01 00 00"), Extent::NeedMore, 0},
        {Protocol::Kelvo, hex("01 00 00 00"), Extent::Complete, 5},
        {Protocol::Kelvo, hex("01 00 00 01"), Extent::NeedMore, 0},
        {Protocol::Kelvo, hex("01 00 00 01 C0"), Extent::Complete, 7},
        {Protocol::Kelvo, hex("01 00 00 01 C3"), Extent::Complete, 8},
        {Protocol::Kelvo, hex("01 00 00 01 C8"), Extent::Complete, 14},
        {Protocol::Kelvo, hex("01 00 00 01 CA"), Extent::Invalid, 0},
        {Protocol::Kelvo, hex("01 00 00 02"), Extent::Invalid, 0},
        {Protocol::Kelvo, textHead, Extent::NeedMore, 0},
        {Protocol::Kelvo, textHead + hex("00"), Extent::Complete, 7},
        {Protocol::Kelvo, textHead + hex("41 00"), Extent::Complete, 8},
        {Protocol::Kelvo, textHead + QByteArray(31, 'A'), Extent::NeedMore, 0},
        {Protocol::Kelvo, textHead + QByteArray(31, 'A') + hex("00"), Extent::Complete, 38},
        {Protocol::Kelvo, textHead + QByteArray(32, 'A'), Extent::Invalid, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown(c.bytes));
        const Extent e = requestExtent(c.protocol, c.bytes);
        EXPECT_EQ(e.kind, c.kind);
        // The length is compared only for a complete request.
        if (c.kind == Extent::Complete) {
            EXPECT_EQ(e.length, c.length);
        }
    }
}

// The request stays the same and only the line varies. anyStopBits loosens the stop bits alone;
// rate, parity and data bits must still match.
TEST(LineFormat, OnlyMatchingSettingsGetAnAnswer)
{
    struct Case {
        const char* what;
        LineState line;
        bool anyStopBits;
        bool answers;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"same settings", kLine, false, true},
        {"other rate", {19200, LineParity::None, LineStopBits::Two, 8}, false, false},
        {"parity", {9600, LineParity::Even, LineStopBits::Two, 8}, false, false},
        {"one stop bit", {9600, LineParity::None, LineStopBits::One, 8}, false, false},
        {"seven data bits", {9600, LineParity::None, LineStopBits::Two, 7}, false, false},
        {"one stop bit to an indifferent receiver", {9600, LineParity::None, LineStopBits::One, 8}, true, true},
        {"one and a half to an indifferent receiver", {9600, LineParity::None, LineStopBits::OneAndHalf, 8}, true,
         true},
        {"indifference stops at parity", {9600, LineParity::Odd, LineStopBits::One, 8}, true, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Instrument dev(1, Protocol::Modbus);
        dev.format.anyStopBits = c.anyStopBits;
        dev.input[0] = 0x006E;
        EXPECT_EQ(dev.respond(hex("01 04 00 00 00 01 31 CA"), c.line).has_value(), c.answers);
        // On a mismatch the request is not even recorded: the instrument has not heard it, rather
        // than heard it and kept quiet.
        EXPECT_EQ(dev.received.size(), c.answers ? 1 : 0);
    }
}

// One read with one fault at a time, against the sound reply in the first row. An exception sets
// the top bit of the function (04 becomes 84), and a bad checksum inverts the last byte (DC
// becomes 23).
TEST(Faults, ShapeTheReply)
{
    struct Case {
        const char* what;
        std::function<void(Faults&)> set;
        const char* reply;
    };
    // Cutting more bytes than the reply has leaves an empty reply, which is not the same as none
    // at all.
    const std::vector<Case> cases = {
        {"none", [](Faults&) {}, "01 04 02 00 6E 38 DC"},
        {"silent", [](Faults& f) { f.silent = true; }, "none"},
        {"exception", [](Faults& f) { f.exceptionCode = 4; }, "01 84 04 42 C3"},
        {"bad checksum", [](Faults& f) { f.badCrc = true; }, "01 04 02 00 6E 38 23"},
        {"wrong address, checksum sound", [](Faults& f) { f.wrongAddress = true; }, "02 04 02 00 6E 7C DC"},
        {"cut", [](Faults& f) { f.cutBytes = 2; }, "01 04 02 00 6E"},
        {"cut to nothing", [](Faults& f) { f.cutBytes = 99; }, ""},
        {"garbage", [](Faults& f) { f.garbage = hex("AA 55"); }, "AA 55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Instrument dev(1, Protocol::Modbus);
        dev.input[0] = 0x006E;
        c.set(dev.faults);
        EXPECT_EQ(shown(dev.respond(hex("01 04 00 00 00 01 31 CA"), kLine)), c.reply);
    }
}

// The checksum is worked out after the address is changed: from address 01 the same reply ends in
// E8, here in AF. A host can therefore notice the fault only by looking at the address.
TEST(Faults, KelvoWrongAddressCarriesASoundChecksum)
{
    Instrument dev(1, Protocol::Kelvo);
    dev.setKelvo(0, 0, rtUINT, 0x1234);
    dev.faults.wrongAddress = true;
    EXPECT_EQ(shown(dev.respond(hex("01 00 00 00 64"), kLine)), "02 00 00 00 03 34 12 AF");
}

// The same write of 7 to register 0x10 under two faults. Silence comes after the value is stored,
// so a host that times out cannot conclude that nothing changed; an exception comes instead of
// storing, and the register keeps its 0.
TEST(Faults, SilenceLosesTheAnswerButAnExceptionRefusesTheWrite)
{
    const QByteArray write = hex("01 10 00 10 00 01 02 00 07 E5 02");
    Instrument silent(1, Protocol::Modbus);
    silent.holding[0x10] = 0;
    silent.faults.silent = true;
    EXPECT_FALSE(silent.respond(write, kLine));
    EXPECT_EQ(silent.holding[0x10], 7);

    Instrument refusing(1, Protocol::Modbus);
    refusing.holding[0x10] = 0;
    refusing.faults.exceptionCode = 6;
    EXPECT_EQ(shown(refusing.respond(write, kLine)), "01 90 06 CC 02");
    EXPECT_EQ(refusing.holding[0x10], 0);
}

TEST(Bus, ReportsTheDelayAndRecordsAllTraffic)
{
    Bus bus;
    bus.add(1, Protocol::Modbus).input[0] = 0x006E;
    bus.find(1)->faults.delayMs = 30;

    const auto reply = bus.transact(hex("01 04 00 00 00 01 31 CA"), kLine);
    ASSERT_TRUE(reply);
    EXPECT_EQ(shown(reply->bytes), "01 04 02 00 6E 38 DC");
    EXPECT_EQ(reply->delayMs, 30);

    EXPECT_FALSE(bus.transact(hex("02 04 00 00 00 01 31 F9"), kLine));
    EXPECT_TRUE(bus.remove(1));
    EXPECT_FALSE(bus.transact(hex("01 04 00 00 00 01 31 CA"), kLine));
    // The unanswered requests count as well: one to an address nobody has, one to the instrument
    // just removed.
    EXPECT_EQ(bus.traffic.size(), 3);
}

// Both instruments hold the same value and would send identical replies. The result must still
// fail its checksum, or a doubled address would go unnoticed.
TEST(Bus, TwoAnswersAtOnceGarbleEachOther)
{
    Bus bus;
    for (int i = 0; i < 2; ++i)
        bus.add(1, Protocol::Modbus).input[0] = 0x006E;

    const auto reply = bus.transact(hex("01 04 00 00 00 01 31 CA"), kLine);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(modbusCrcOk(reply->bytes)) << shown(reply->bytes);
    // The collision spoils only the answers; both instruments have heard the request.
    for (const auto& dev : bus.instruments())
        EXPECT_EQ(dev->received.size(), 1);
}

// Each instrument takes only requests of its own protocol, so each request gets one sound reply
// instead of a collision.
TEST(Bus, ProtocolsShareAnAddressWithoutColliding)
{
    Bus bus;
    bus.add(1, Protocol::Modbus).input[0] = 0x006E;
    bus.add(1, Protocol::Kelvo).setKelvo(0, 0, rtUINT, 0x1234);

    const auto modbus = bus.transact(hex("01 04 00 00 00 01 31 CA"), kLine);
    const auto kelvo = bus.transact(hex("01 00 00 00 64"), kLine);
    ASSERT_TRUE(modbus && kelvo);
    EXPECT_EQ(shown(modbus->bytes), "01 04 02 00 6E 38 DC");
    EXPECT_EQ(shown(kelvo->bytes), "01 00 00 00 03 34 12 E8");
}

// A fault inside a model is no end of the bus: the request it failed on is
// refused as a real instrument's failed firmware refuses it (Modbus: slave
// device failure; Kelvo: silence), the fault is told in one line, and every
// instrument, the failed one too, goes on serving. A model that fails on a
// request for another address refuses nothing on that one's behalf.
TEST(ModelFaults, AreRefusedToldAndOutlived)
{
    // The log is static and this one refers to a local list, so it has to be taken out again
    // before the test returns.
    QStringList told;
    Instrument::faultLog = [&told](const QString& line) { told << line; };
    Bus bus;
    Instrument& modbus = bus.add(1, Protocol::Modbus);
    modbus.input[0] = 0x006E;
    modbus.holding[5] = 0;
    Instrument& kelvo = bus.add(2, Protocol::Kelvo);
    kelvo.setKelvo(0, 0, rtUINT, 0x1234);
    Instrument& neighbour = bus.add(3, Protocol::Modbus);
    neighbour.input[0] = 0x0007;
    // Thrown only on writes, so the same instrument can show afterwards that it still reads.
    const auto failing = [](Instrument&, const WriteEvent&) { throw std::invalid_argument("OVERFLOW"); };
    modbus.onWrite = kelvo.onWrite = failing;
    // Fails on each request whose first byte is not its own address, Kelvo ones included.
    neighbour.onRequest = [](Instrument& in, const QByteArray& request) {
        if (request[0] != char(in.address))
            throw std::out_of_range("someone else's");
    };
    // The order matters: each failed write is followed by a read of the same instrument. The Kelvo
    // read gives 01 00 and not the 34 12 set above, because the value was stored before onWrite
    // threw.
    const struct {
        const char* what;
        QByteArray request;
        std::string reply;
    } cases[] = {
        {"write the model fails on", sealModbus(hex("01 10 00 05 00 01 02 00 01")), shown(sealModbus(hex("01 90 04")))},
        {"the failed one still reads", hex("01 04 00 00 00 01 31 CA"), "01 04 02 00 6E 38 DC"},
        {"Kelvo write it fails on", sealKelvo(hex("02 00 00 01 C3 01 00")), "none"},
        {"the Kelvo one still reads", sealKelvo(hex("02 00 00 00")), shown(sealKelvo(hex("02 00 00 00 03 01 00")))},
        {"the neighbour still reads", sealModbus(hex("03 04 00 00 00 01")), shown(sealModbus(hex("03 04 02 00 07")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = bus.transact(c.request, kLine);
        // shown gives "none" for a missing reply, so silence is compared like any other answer.
        EXPECT_EQ(shown(reply ? std::optional(reply->bytes) : std::nullopt), c.reply);
    }
    // Reset before the ASSERT below, which leaves the test at once when it fails and would
    // otherwise leave the log pointing at a dead list.
    Instrument::faultLog = {};
    // The neighbour fails on the first four requests, and the other two instruments once each on
    // their write: 4 + 1 + 1 = 6. Instruments are asked in the order they were added, so entry 3
    // is the Kelvo write's own failure.
    ASSERT_EQ(told.size(), 6) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(told[0], QStringLiteral("instrument 1 (no model on Modbus) refused a request it failed on: OVERFLOW"));
    EXPECT_EQ(told[1],
              QStringLiteral("instrument 3 (no model on Modbus) refused a request it failed on: someone else's"));
    EXPECT_EQ(told[3].left(31), QStringLiteral("instrument 2 (no model on Kelvo"));
}

// Random bytes of every length, some shaped and sealed like real requests
// so that they reach the handlers behind the checksum test.
class RandomRequests {
public:
    // A fixed seed repeats the same requests, so a failure can be run again.
    explicit RandomRequests(unsigned seed) : rng_(seed) {}

    // About half of the requests stay pure noise and the rest are shaped. length is the size
    // before shaping, which may trim the bytes or add a checksum.
    QByteArray next(Protocol p, int length)
    {
        QByteArray bytes(length, '\0');
        for (char& b : bytes)
            b = static_cast<char>(byte(rng_));
        if (coin(rng_))
            shape(p, bytes);
        return bytes;
    }

private:
    // Overwrites the bytes that decide whether a request is understood, as far as the length
    // reaches them, then seals it if it makes a whole request. The addresses 1 and 2 must match
    // the instruments in the test below.
    void shape(Protocol p, QByteArray& bytes)
    {
        // Entries listed twice are drawn more often: Modbus writes and Kelvo text.
        static const std::uint8_t modbusFunctions[] = {3, 4, 16, 16, 6};
        static const std::uint8_t kelvoShapes[] = {0xC0, 0xC3, 0xC7, 0xC8, 0xC9, 0xC9, 0xCB};
        const bool modbus = p == Protocol::Modbus;
        if (bytes.size() > 0)
            bytes[0] = static_cast<char>(modbus ? 1 : 2);
        if (modbus && bytes.size() > 1)
            bytes[1] = static_cast<char>(modbusFunctions[byte(rng_) % 5]);
        if (modbus && bytes.size() > 4)
            bytes[4] = 0; // keep counts small enough to be served
        // 0 makes it a read and 1 a write; other values would be invalid.
        if (!modbus && bytes.size() > 3)
            bytes[3] = static_cast<char>(byte(rng_) & 1);
        if (!modbus && bytes.size() > 4)
            bytes[4] = static_cast<char>(kelvoShapes[byte(rng_) % 7]);
        const Extent e = requestExtent(p, bytes);
        const int seal = modbus ? 2 : 1;
        // The extent counts the checksum and the bytes at hand do not. Six bytes of a Modbus read
        // pass, as 8 <= 6 + 2, and become 8 when sealed; a longer buffer is cut to the request
        // first. One that is too short stays as it is, unsealed.
        if (e.kind == Extent::Complete && e.length <= bytes.size() + seal) {
            bytes.resize(e.length - seal);
            bytes = modbus ? sealModbus(bytes) : sealKelvo(bytes);
        }
    }

    std::mt19937 rng_;
    std::uniform_int_distribution<int> byte{0, 255};
    std::bernoulli_distribution coin{0.5};
};

TEST(Garbage, NeverCrashesAndEveryAnswerIsSound)
{
    Bus bus;
    Instrument& modbus = bus.add(1, Protocol::Modbus);
    for (std::uint16_t r = 0; r < 8; ++r)
        modbus.holding[r] = modbus.input[r] = r;
    Instrument& kelvo = bus.add(2, Protocol::Kelvo);
    // Numbers and texts side by side, so that shaped requests can hit either kind.
    for (std::uint8_t r = 0; r < 4; ++r) {
        kelvo.setKelvo(r, r, rtUINT, r);
        kelvo.setKelvo(r, static_cast<std::uint8_t>(r + 1), rtASCIIZ, "text");
    }

    RandomRequests random(20240611);
    int answered = 0;
    // Goes beyond the longest Modbus write, 264 bytes, and starts with an empty request.
    for (int length = 0; length <= 300; ++length) {
        for (int round = 0; round < 40; ++round) {
            const Protocol p = round % 2 ? Protocol::Kelvo : Protocol::Modbus;
            const QByteArray request = random.next(p, length);
            // Both readings are tried on all requests, whichever protocol they were made for. The
            // shortest whole request is a Kelvo read of 5 bytes.
            for (Protocol any : {Protocol::Modbus, Protocol::Kelvo}) {
                const Extent e = requestExtent(any, request);
                if (e.kind == Extent::Complete) {
                    ASSERT_GE(e.length, 5);
                }
            }
            const auto reply = bus.transact(request, kLine);
            // Silence is a proper response to garbage; only the answers given are judged.
            if (!reply)
                continue;
            ++answered;
            // Either checksum will do, since noise made for one protocol may happen to be a
            // request of the other.
            ASSERT_TRUE(modbusCrcOk(reply->bytes) || kelvoCrcOk(reply->bytes)) << shown(reply->bytes);
        }
    }
    // Otherwise the handlers behind the checksum were never reached.
    EXPECT_GT(answered, 100);
}

} // namespace
} // namespace sim
