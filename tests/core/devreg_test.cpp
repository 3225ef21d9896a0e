/*
 * Checks how a register turns text into request frames and replies back into text, for Modbus and
 * Kelvo side by side. Define() lays out four frames, the Set...WriteValue calls fill in data and
 * checksum, and the Parse...Read calls decode replies that the helpers here build and seal. The
 * protocols order bytes differently: Modbus sends the low word first with the high byte first
 * inside each word, while Kelvo sends the lowest byte first throughout. Real numbers use the
 * default locale's separator, a comma in most of these tests.
 */
#include "core/registers/NumberText.h"
#include "core/registers/prDevReg.h"
#include "support/Frames.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using test::bytesOf;
using test::hex;

namespace {

// Hands out one static register, redefined on each call, so a pointer from an earlier call shows
// the new definition. Finish with one register before asking for the next.
TprDevReg* defined(TRegisterType type, quint32 size = 0, bool swap = false)
{
    static TprDevReg reg;
    reg.SwapASCII = swap;
    reg.Define(7, 1, 2, 0x0102, size, type, 3);
    return &reg;
}

// Data bytes of the write requests after setting the text.
QByteArray modbusWriteData(TprDevReg* reg, const QString& text)
{
    reg->SetModbusWriteValue(text);
    const auto& f = reg->ModbusWriteFrame;
    // Seven bytes precede the data: address, function, two for the register, two for the count and
    // one for the byte count. With the two checksum bytes at the end that makes 9 bytes around the
    // data.
    return QByteArray(reinterpret_cast<const char*>(f.Frame + 7), f.Length - 9);
}

QByteArray kelvoWriteData(TprDevReg* reg, const QString& text)
{
    reg->SetKelvoWriteValue(text);
    const auto& f = reg->KelvoWriteFrame;
    // Kelvo has five bytes before the data and one checksum byte after it.
    return QByteArray(reinterpret_cast<const char*>(f.Frame + 5), f.Length - 6);
}

// A read reply for a register at address 7 carrying these data bytes.
QString modbusRead(TprDevReg* reg, const QByteArray& data, bool* ok = nullptr)
{
    // Address 7 and function 3 repeat what defined() passes to Define(), so the reply matches its
    // request. The length adds three head bytes and two checksum bytes to the data.
    TModbusFrame reply;
    reply.Frame[0] = 7;
    reply.Frame[1] = 3;
    reply.Frame[2] = static_cast<std::uint8_t>(data.size());
    std::memcpy(reply.Frame + 3, data.constData(), static_cast<std::size_t>(data.size()));
    reply.Length = int(data.size()) + 5;
    SealModbusFrame(reply);
    // A preset text shows up in the comparison if the parser accepts a reply without writing its
    // result.
    QString text = QStringLiteral("stale");
    const bool accepted = reg->ParseModbusRead(reply, text);
    if (ok)
        *ok = accepted;
    return text;
}

// The type byte is a parameter of its own, so a reply can state another type than the register was
// defined with.
QString kelvoRead(TprDevReg* reg, int type, const QByteArray& data, bool* ok = nullptr)
{
    TKelvoFrame reply;
    const std::uint8_t head[] = {7, 1, 2, 0, static_cast<std::uint8_t>(type)};
    std::memcpy(reply.Frame, head, 5);
    std::memcpy(reply.Frame + 5, data.constData(), static_cast<std::size_t>(data.size()));
    reply.Length = int(data.size()) + 6;
    SealKelvoFrame(reply);
    QString text = QStringLiteral("stale");
    const bool accepted = reg->ParseKelvoRead(reply, text);
    if (ok)
        *ok = accepted;
    return text;
}

} // namespace

class DeviceRegister : public test::Test {};

TEST_F(DeviceRegister, DefineBuildsAllFourRequests)
{
    TprDevReg reg;
    reg.Define(9, 3, 4, 0x0A0B, 14, rtASCIIZ, 4);
    EXPECT_EQ(reg.ModbusReadFrame.Length, 8);
    // For 14 bytes of text: a read reply of 14 + 5 = 19, a count of 14 / 2 = 7 registers and a
    // write request of 14 + 9 = 23.
    EXPECT_EQ(reg.ModbusReadFrame.Expected, 19);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(reg.ModbusReadFrame.Frame), 6), hex("09 04 0A 0B 00 07"));
    EXPECT_EQ(reg.ModbusWriteFrame.Length, 23);
    EXPECT_EQ(reg.ModbusWriteFrame.Expected, 8);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(reg.ModbusWriteFrame.Frame), 7), hex("09 10 0A 0B 00 07 0E"));
    // Kelvo ignores the size of 14 and reserves the longest string, 32 bytes with its terminator,
    // plus 6 for head and checksum.
    EXPECT_EQ(reg.KelvoReadFrame.Expected, 38);
    EXPECT_EQ(reg.KelvoWriteFrame.Length, 38);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(reg.KelvoWriteFrame.Frame), 5), hex("09 03 04 01 C9"));

    // clang-format off
    struct { TRegisterType type; int mbExpected, mbCount, kExpected, kLength; } sizes[] = {
        {rtBOOL, 7, 1, 7, 7},   {rtUBYTE, 7, 1, 7, 7},  {rtBYTE, 7, 1, 7, 7},
        {rtUINT, 7, 1, 8, 8},   {rtINT, 7, 1, 8, 8},    {rtULONG, 9, 2, 10, 10},
        {rtLONG, 9, 2, 10, 10}, {rtFLOAT, 9, 2, 10, 10}, {rtDOUBLE, 13, 4, 14, 14},
    };
    // clang-format on
    for (const auto& s : sizes) {
        // The same object is redefined for each type, so lengths must be computed afresh. A float
        // takes 4 + 5 = 9 bytes in a Modbus reply and 4 + 6 = 10 in Kelvo; a bool still fills a
        // whole Modbus register but only one Kelvo byte.
        reg.Define(1, 0, 1, 0, 0, s.type, 3);
        EXPECT_EQ(reg.ModbusReadFrame.Expected, s.mbExpected) << s.type;
        EXPECT_EQ(reg.ModbusReadFrame.Frame[5], s.mbCount) << s.type;
        EXPECT_EQ(reg.ModbusWriteFrame.Length, s.mbCount * 2 + 9) << s.type;
        EXPECT_EQ(reg.KelvoReadFrame.Expected, s.kExpected) << s.type;
        EXPECT_EQ(reg.KelvoWriteFrame.Length, s.kLength) << s.type;
    }
}

TEST_F(DeviceRegister, RedefiningLeavesNoTraceOfTheFirstAddress)
{
    TprDevReg reg;
    reg.Define(0x55, 1, 2, 3, 0, rtFLOAT, 4);
    reg.SetModbusWriteValue(QStringLiteral("1,5"));
    reg.Define(0x11, 1, 2, 3, 0, rtFLOAT, 4);
    reg.FinishModbusRead();
    reg.FinishKelvoRead();
    // The write buffers are compared far beyond the length in use, so a leftover 55 after the end
    // of the frame would be found as well.
    for (const QByteArray& f :
         {bytesOf(reg.ModbusReadFrame), QByteArray(reinterpret_cast<char*>(reg.ModbusWriteFrame.Frame), 256),
          bytesOf(reg.KelvoReadFrame), QByteArray(reinterpret_cast<char*>(reg.KelvoWriteFrame.Frame), 40)})
        EXPECT_FALSE(f.contains('\x55')) << f.toHex(' ').toStdString();
    EXPECT_EQ(bytesOf(reg.ModbusReadFrame).left(6), hex("11 04 00 03 00 02"));
}

struct WriteCase {
    TRegisterType type;
    const char* text;
    const char* modbus; // data bytes, or "!" when the text must be refused
    const char* kelvo;
};

// The protocols treat the same text differently. For rtUBYTE, 258 is 0x0102: Modbus sends the
// whole word, Kelvo just the low byte 02. For rtUINT, 99999999999 is refused by Modbus, while
// Kelvo keeps the low 16 bits, E7FF, sent as FF E7. For rtBOOL, Kelvo rounds 0,5 up to true and
// 0,4 down to false, where Modbus wants a whole number.
TEST_F(DeviceRegister, WritesEncodeByTypeOnBothProtocols)
{
    const WriteCase cases[] = {
        {rtBOOL, "1", "00 01", "FF"},
        {rtBOOL, "0,4", "!", "00"},
        {rtBOOL, "0,5", "!", "FF"},
        {rtUBYTE, "258", "01 02", "02"},
        {rtBYTE, "-1", "FF FF", "FF"},
        {rtUINT, "-1", "FF FF", "FF FF"},
        {rtUINT, "4660", "12 34", "34 12"},
        {rtINT, "-2", "FF FE", "FE FF"},
        {rtUINT, "99999999999", "!", "FF E7"},
        {rtULONG, "305419896", "56 78 12 34", "78 56 34 12"},
        {rtLONG, "-2", "FF FE FF FF", "FE FF FF FF"},
        {rtLONG, "4294967297", "00 01 00 00", "01 00 00 00"},
        {rtFLOAT, "1", "00 00 3F 80", "00 00 80 3F"},
        {rtFLOAT, "-2,5", "00 00 C0 20", "00 00 20 C0"},
        {rtFLOAT, "1e39", "!", "!"},
        {rtDOUBLE, "1", "00 00 00 00 00 00 3F F0", "00 00 00 00 00 00 F0 3F"},
        {rtFLOAT, "nan", "!", "!"},
        {rtFLOAT, "inf", "!", "!"},
        {rtFLOAT, "1.5", "!", "!"},
        {rtUINT, "1,0", "!", "!"},
        {rtUINT, "", "!", "!"},
        {rtUINT, " 5", "!", "!"},
        {rtUINT, "0x10", "!", "!"},
    };
    for (const auto& c : cases) {
        TprDevReg* reg = defined(c.type);
        const QString text = QString::fromUtf8(c.text);
        if (QByteArray(c.modbus) == "!") {
            // A copy, because the frame is changed in place: refused text must leave the previous
            // request exactly as it was, checksum included.
            const TModbusFrame before = reg->ModbusWriteFrame;
            EXPECT_ANY_THROW(reg->SetModbusWriteValue(text)) << c.type << " " << c.text;
            EXPECT_EQ(bytesOf(reg->ModbusWriteFrame), bytesOf(before)) << c.text;
        } else {
            EXPECT_EQ(modbusWriteData(reg, text).toHex(' '), hex(c.modbus).toHex(' ')) << c.type << " " << c.text;
        }
        if (QByteArray(c.kelvo) == "!")
            EXPECT_ANY_THROW(reg->SetKelvoWriteValue(text)) << c.type << " " << c.text;
        else
            EXPECT_EQ(kelvoWriteData(reg, text).toHex(' '), hex(c.kelvo).toHex(' ')) << c.type << " " << c.text;
    }
}

TEST_F(DeviceRegister, WriteRequestsCarryTheirChecksum)
{
    TprDevReg* reg = defined(rtUINT);
    reg->SetModbusWriteValue(QStringLiteral("5"));
    const auto& m = reg->ModbusWriteFrame;
    EXPECT_EQ(m.Length, 11);
    // The sum covers seven head bytes and two data bytes, and goes out low byte first.
    const std::uint16_t crc = Crc16Modbus(m.Frame, 9);
    EXPECT_EQ(m.Frame[9], crc & 0xFF);
    EXPECT_EQ(m.Frame[10], crc >> 8);
    reg->SetKelvoWriteValue(QStringLiteral("5"));
    EXPECT_EQ(bytesOf(reg->KelvoWriteFrame).left(7), hex("07 01 02 01 C3 05 00"));
    // Kelvo's single checksum byte covers the five head bytes and the two of the value.
    EXPECT_EQ(reg->KelvoWriteFrame.Frame[7], Crc8Kelvo(reg->KelvoWriteFrame.Frame, 7));
}

TEST_F(DeviceRegister, StringWrites)
{
    TprDevReg* reg = defined(rtASCIIZ, 6);
    // Short text is padded with zeros to the defined size. Text that fills it is cut at 6 bytes
    // and carries no terminator.
    EXPECT_EQ(modbusWriteData(reg, QStringLiteral("ABC")), hex("41 42 43 00 00 00"));
    EXPECT_EQ(modbusWriteData(reg, QStringLiteral("ABCDEFGH")), QByteArray("ABCDEF"));
    EXPECT_EQ(modbusWriteData(reg, QStringLiteral("Дом")), hex("C4 EE EC 00 00 00"));
    // Swapping exchanges the bytes of each register: 41 42 becomes 42 41, and the pair 43 00
    // becomes 00 43.
    reg = defined(rtASCIIZ, 6, true);
    EXPECT_EQ(modbusWriteData(reg, QStringLiteral("ABC")), hex("42 41 00 43 00 00"));

    // The register still has SwapASCII set and a size of 6, yet neither affects Kelvo. The frame
    // shrinks to the text: 3 letters, a terminator and 6 other bytes make 10. Long text keeps 31
    // characters so that the terminator fits.
    EXPECT_EQ(kelvoWriteData(reg, QStringLiteral("ABC")), hex("41 42 43 00"));
    EXPECT_EQ(reg->KelvoWriteFrame.Length, 10);
    const QString longText(40, u'x');
    EXPECT_EQ(kelvoWriteData(reg, longText), QByteArray(31, 'x') + '\0');
    EXPECT_EQ(reg->KelvoWriteFrame.Length, 38);
}

struct ReadCase {
    TRegisterType type;
    const char* data;
    const char* text;
};

TEST_F(DeviceRegister, ModbusReadsDecodeByTheRegistersType)
{
    // clang-format off
    const ReadCase cases[] = {
        {rtBOOL, "00 01", "1"},          {rtBOOL, "12 FF", "-1"},
        {rtUBYTE, "01 02", "258"},       {rtBYTE, "01 02", "2"},
        {rtBYTE, "00 FF", "-1"},         {rtUINT, "FF FF", "65535"},
        {rtINT, "FF FF", "-1"},          {rtULONG, "00 00 80 00", "2147483648"},
        {rtULONG, "56 78 12 34", "305419896"}, {rtLONG, "FF FE FF FF", "-2"},
        {rtFLOAT, "CC CD 3D CC", "0,100000001490116"},
        {rtFLOAT, "00 00 C0 20", "-2,5"},
        {rtFLOAT, "00 00 7F C0", "NAN"}, {rtFLOAT, "00 00 FF C0", "-NAN"},
        {rtFLOAT, "00 00 7F 80", "INF"}, {rtFLOAT, "00 00 FF 80", "-INF"},
        {rtDOUBLE, "00 00 00 00 00 00 3F F0", "1"},
        {rtDOUBLE, "00 00 00 00 00 00 C1 2E", "-983040"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Only rtUBYTE uses the whole word here, so 01 02 reads as 258 but as 2 for rtBYTE. rtBOOL
        // takes the low byte as signed, which turns 12 FF into -1. For reals the words are put
        // back in order first: CC CD 3D CC is 3DCCCCCD, the float nearest 0.1, and its 15 digits
        // show the rounding.
        bool ok = false;
        EXPECT_EQ(modbusRead(defined(c.type), hex(c.data), &ok), QString::fromUtf8(c.text)) << c.type << " " << c.data;
        EXPECT_TRUE(ok) << c.data;
    }
}

TEST_F(DeviceRegister, KelvoReadsDecodeByTheRepliesType)
{
    // clang-format off
    const struct { int type; const char* data; const char* text; } cases[] = {
        {rtBOOL, "00", "0"},         {rtBOOL, "02", "1"},
        {rtUBYTE, "FF", "255"},      {rtBYTE, "FF", "-1"},
        {rtUINT, "34 12", "4660"},   {rtINT, "FE FF", "-2"},
        {rtULONG, "FF FF FF FF", "4294967295"}, {rtLONG, "FF FF FF FF", "-1"},
        {rtFLOAT, "00 00 20 C0", "-2,5"},       {rtFLOAT, "00 00 C0 7F", "NAN"},
        {rtDOUBLE, "9A 99 99 99 99 99 B9 3F", "0,1"},
        {rtASCIIZ, "41 42 00", "AB"},           {rtASCIIZ, "C4 EE EC 00", "Дом"},
    };
    // clang-format on
    // An rtUINT register takes whatever type its reply says, within what it reads.
    TprDevReg* reg = defined(rtDOUBLE);
    // The register is defined as rtDOUBLE, yet each reply is decoded by its own type byte. Bool
    // reads as 0 or 1 here, so 02 gives 1, unlike on Modbus.
    for (const auto& c : cases) {
        bool ok = false;
        EXPECT_EQ(kelvoRead(reg, c.type, hex(c.data), &ok), QString::fromUtf8(c.text)) << c.type << " " << c.data;
        EXPECT_TRUE(ok) << c.data;
    }
    // A one-byte reply to a two-byte register is accepted too, and C8 reads as 200 either way.
    reg = defined(rtUINT);
    bool ok = false;
    EXPECT_EQ(kelvoRead(reg, rtUBYTE, hex("C8"), &ok), QStringLiteral("200"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(kelvoRead(reg, rtUINT, hex("C8 00"), &ok), QStringLiteral("200"));
    EXPECT_TRUE(ok);
}

TEST_F(DeviceRegister, ModbusStrings)
{
    // Text ends at the first zero, so the bytes 44 45 behind it are dropped.
    TprDevReg* reg = defined(rtASCIIZ, 6);
    EXPECT_EQ(modbusRead(reg, hex("41 42 43 00 44 45")), QStringLiteral("ABC"));
    EXPECT_EQ(modbusRead(reg, hex("C4 EE EC 00 00 00")), QStringLiteral("Дом"));
    // A string that fills its registers has no terminator, so the data length has to end it.
    reg = defined(rtASCIIZ, 32);
    EXPECT_EQ(modbusRead(reg, QByteArray(32, 'z')), QString(32, u'z'));
    reg = defined(rtASCIIZ, 6, true);
    EXPECT_EQ(modbusRead(reg, hex("42 41 00 43 00 00")), QStringLiteral("ABC"));
    // The flag is needed here because an empty result alone would not tell an accepted reply from
    // a refused one.
    bool ok = false;
    EXPECT_EQ(modbusRead(reg, hex("00 00 00 00 00 00"), &ok), QString());
    EXPECT_TRUE(ok);
}

TEST_F(DeviceRegister, RealValuesUseTheLocaleSeparator)
{
    TprDevReg* reg = defined(rtFLOAT);
    // Changed after Define(), which shows that the separator is looked up at each conversion and
    // not stored in the register.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(modbusRead(reg, hex("00 00 C0 20")), QStringLiteral("-2.5"));
    EXPECT_EQ(modbusWriteData(reg, QStringLiteral("-2.5")), hex("00 00 C0 20"));
    EXPECT_ANY_THROW(reg->SetModbusWriteValue(QStringLiteral("-2,5")));
    // The default locale belongs to the whole process, so it has to be put back for tests that
    // expect a comma.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}
