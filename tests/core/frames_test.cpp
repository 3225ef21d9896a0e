#include "core/link/Frames.h"
#include "core/registers/prDevReg.h"
#include "support/Frames.h"

#include <gtest/gtest.h>

using test::bytesOf;
using test::hex;

TEST(Checksums, CheckValuesAndTables)
{
    const auto* text = reinterpret_cast<const std::uint8_t*>("123456789");
    EXPECT_EQ(Crc16Modbus(text, 9), 0x4B37);
    EXPECT_EQ(Crc8Kelvo(text, 9), 0x0B);
    EXPECT_EQ(Crc8Table()[1], 0x5E);
    EXPECT_EQ(Crc16Table()[1], 0xC0C1);
}

TEST(Checksums, IdentificationRequestsOfTheWireExamples)
{
    TModbusFrame tmpl;
    const std::uint8_t m[] = {0, 4, 0, 0, 0, 1};
    std::copy(std::begin(m), std::end(m), tmpl.Frame);
    tmpl.Length = 8;
    tmpl.Expected = 7;
    TModbusFrame request;
    BuildModbusRequest(tmpl, 1, request);
    EXPECT_EQ(bytesOf(request), hex("01 04 00 00 00 01 31 CA"));
    EXPECT_EQ(request.Expected, 7);

    TKelvoFrame ktmpl;
    ktmpl.Length = 5;
    TKelvoFrame krequest;
    BuildKelvoRequest(ktmpl, 1, krequest);
    EXPECT_EQ(bytesOf(krequest), hex("01 00 00 00 64"));

    // Sealing an unchanged request again gives the same bytes.
    BuildModbusRequest(request, 1, request);
    EXPECT_EQ(bytesOf(request), hex("01 04 00 00 00 01 31 CA"));
}

TEST(Checksums, SwapWordBytesLeavesAnOddLastByte)
{
    std::uint8_t b[] = {1, 2, 3, 4, 5};
    SwapWordBytes(b, 5);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(b), 5), hex("02 01 04 03 05"));
}

namespace {

// Requests of the acceptance table: a one-register read at address 1 and
// the matching write, on both protocols.
struct Requests {
    TprDevReg word;
    TprDevReg text;
    Requests()
    {
        word.Define(1, 2, 3, 0x0010, 0, rtUINT, 3);
        word.FinishModbusRead();
        word.FinishKelvoRead();
        word.SetModbusWriteValue(QStringLiteral("5"));
        word.SetKelvoWriteValue(QStringLiteral("5"));
        text.Define(1, 2, 4, 0x0020, 4, rtASCIIZ, 3);
        text.FinishKelvoRead();
    }
};

} // namespace

struct ModbusCase {
    const char* name;
    TModbusFrame reply;
    bool read; // a read reply, else a write echo
    bool accepted;
};

TEST(ReplyAcceptance, Modbus)
{
    Requests r;
    // clang-format off
    const ModbusCase cases[] = {
        {"good read", test::modbus({1, 3, 2, 0, 5}), true, true},
        {"empty", test::modbus({}, false), true, false},
        {"one byte", test::modbus({1}, false), true, false},
        {"two bytes", test::modbus({1, 3}, false), true, false},
        {"bad crc", [] { auto f = test::modbus({1, 3, 2, 0, 5}); f.Frame[6] ^= 1; return f; }(), true, false},
        {"other address", test::modbus({2, 3, 2, 0, 5}), true, false},
        {"other function", test::modbus({1, 4, 2, 0, 5}), true, false},
        {"byte count off", test::modbus({1, 3, 4, 0, 5, 0, 0}), true, false},
        {"exception", test::modbus({1, 0x83, 2}), true, false},
        // Right byte count but the last data byte missing: the CRC is made
        // to match what arrived, the length test still refuses it.
        {"last byte missing", test::modbus({1, 3, 2, 0}), true, false},
        {"extra byte", test::modbus({1, 3, 2, 0, 5, 9}), true, false},
        {"good echo", test::modbus({1, 16, 0, 0x10, 0, 1}), false, true},
        {"echo of another register", test::modbus({1, 16, 0, 0x11, 0, 1}), false, false},
        {"echo of another count", test::modbus({1, 16, 0, 0x10, 0, 2}), false, false},
        {"echo too long", test::modbus({1, 16, 0, 0x10, 0, 1, 0}), false, false},
        {"echo exception", test::modbus({1, 0x90, 4}), false, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        QString text = QStringLiteral("stale");
        const bool ok = c.read ? r.word.ParseModbusRead(c.reply, text) : r.word.CheckModbusWrite(c.reply);
        EXPECT_EQ(ok, c.accepted) << c.name;
        if (c.read && !c.accepted) {
            EXPECT_TRUE(text.isEmpty()) << c.name;
        }
    }
}

TEST(ReplyAcceptance, ModbusIdentificationNeedsTheExpectedLength)
{
    const TModbusFrame request = test::modbus({1, 4, 0, 0, 0, 1});
    TModbusFrame withExpected = request;
    withExpected.Expected = 7;
    EXPECT_TRUE(AcceptModbusRead(withExpected, test::modbus({1, 4, 2, 0, 0x6E}), true));
    EXPECT_FALSE(AcceptModbusRead(withExpected, test::modbus({1, 4, 0}), true));
    EXPECT_FALSE(AcceptModbusRead(withExpected, test::modbus({1, 4, 2, 0, 0x6E}, false), true));
}

struct KelvoCase {
    const char* name;
    TKelvoFrame reply;
    int which; // 0: word read, 1: string read, 2: word write echo
    bool accepted;
};

TEST(ReplyAcceptance, Kelvo)
{
    Requests r;
    // clang-format off
    const KelvoCase cases[] = {
        {"good word", test::kelvo({1, 2, 3, 0, rtUINT, 5, 0}), 0, true},
        {"two bytes", test::kelvo({1, 2}, false), 0, false},
        {"bad crc", [] { auto f = test::kelvo({1, 2, 3, 0, rtUINT, 5, 0}); f.Frame[7] ^= 0x80; return f; }(), 0, false},
        {"other register", test::kelvo({1, 2, 9, 0, rtUINT, 5, 0}), 0, false},
        {"other operation", test::kelvo({1, 2, 3, 1, rtUINT, 5, 0}), 0, false},
        {"type beyond strings", test::kelvo({1, 2, 3, 0, 10, 5, 0}), 0, false},
        {"high bits of the type ignored", test::kelvo({1, 2, 3, 0, 0xC3, 5, 0}), 0, true},
        {"length off for the type", test::kelvo({1, 2, 3, 0, rtUINT, 5}), 0, false},
        {"reply's own type decides", test::kelvo({1, 2, 3, 0, rtUBYTE, 5}), 0, true},
        {"short string ending in zero", test::kelvo({1, 2, 4, 0, rtASCIIZ, 'A', 'B', 0}), 1, true},
        {"empty string", test::kelvo({1, 2, 4, 0, rtASCIIZ, 0}), 1, true},
        {"string without its zero", test::kelvo({1, 2, 4, 0, rtASCIIZ, 'A', 'B'}), 1, false},
        {"good echo", test::kelvo({1, 2, 3, 1}), 2, true},
        {"echo of a read", test::kelvo({1, 2, 3, 0}), 2, false},
        {"echo too long", test::kelvo({1, 2, 3, 1, 0}), 2, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        QString text;
        bool ok = false;
        if (c.which == 0)
            ok = r.word.ParseKelvoRead(c.reply, text);
        else if (c.which == 1)
            ok = r.text.ParseKelvoRead(c.reply, text);
        else
            ok = r.word.CheckKelvoWrite(c.reply);
        EXPECT_EQ(ok, c.accepted) << c.name;
    }
}

// A read request that comes back as it went (an adapter's local echo, an
// instrument that repeats what it heard) carries no type byte and no data.
// Its checksum sits where the type byte would be, and when that byte's low
// four bits read 9 the zero of the operation byte before it looks like the
// end of an empty string. Such an echo is refused like any other: taking it
// would show an empty value read from an instrument that never answered.
TEST(ReplyAcceptance, AKelvoReadRequestEchoedIsNoReply)
{
    int lookLikeAString = 0;
    for (int address = 0; address < 256; ++address) {
        TprDevReg word, text;
        word.Define(quint8(address), 2, 3, 0x0010, 0, rtUINT, 3);
        text.Define(quint8(address), 2, 4, 0x0020, 4, rtASCIIZ, 3);
        for (TprDevReg* reg : {&word, &text}) {
            reg->FinishKelvoRead();
            const TKelvoFrame echo = reg->KelvoReadFrame;
            ASSERT_EQ(echo.Length, 5);
            lookLikeAString += (echo.Frame[4] & 0x0F) == rtASCIIZ;
            QString value = QStringLiteral("stale");
            EXPECT_FALSE(reg->ParseKelvoRead(echo, value)) << "address " << address;
            EXPECT_TRUE(value.isEmpty());
        }
    }
    EXPECT_GT(lookLikeAString, 0);
}

TEST(ReplyAcceptance, HostileLengthsNeverReadPastTheRecord)
{
    Requests r;
    for (int len : {-5, 3, 255, 256, 257, 100000}) {
        TModbusFrame m;
        m.Length = len;
        TKelvoFrame k;
        k.Length = len;
        QString text;
        EXPECT_FALSE(r.word.ParseModbusRead(m, text)) << len;
        EXPECT_FALSE(r.word.CheckModbusWrite(m)) << len;
        EXPECT_FALSE(r.word.ParseKelvoRead(k, text)) << len;
        EXPECT_FALSE(r.text.ParseKelvoRead(k, text)) << len;
        EXPECT_FALSE(r.word.CheckKelvoWrite(k)) << len;
    }
}
