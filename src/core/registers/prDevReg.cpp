/*
 * Converts register values between text and the bytes of two serial protocols, building the
 * requests for one register and reading the replies to them. Define lays out four frames but
 * leaves them unsealed: a read request is closed by its Finish method, a write request by the
 * method that puts its value in. A reply is tested against its request before it is decoded into
 * text. Integers and reals both pass through raw bit patterns, so they share the byte-order
 * helpers, and the type kept in the frames picks the conversion.
 */
#include "core/registers/prDevReg.h"

#include "core/registers/Cp1251.h"
#include "core/registers/NumberText.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <exception>

namespace {

constexpr int kModbusDataOffset = 7; // address, 16, register, count, byte count
constexpr int kModbusReplyData = 3;  // address, function, byte count
constexpr int kKelvoDataOffset = 5;  // address, channel, register, operation, type

// Little-endian bytes of a value, in the Modbus order: every 16-bit word
// big-endian, lowest-order word first.
void putModbusWords(std::uint8_t* out, std::uint64_t value, int bytes)
{
    // 0x11223344 in four bytes is laid out as 44 33 22 11 and leaves the swap as 33 44 11 22.
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    SwapWordBytes(out, bytes);
}

std::uint64_t getModbusWords(const std::uint8_t* in, int bytes)
{
    // The swap works on a copy, so the reply stays as received. The copy holds eight bytes, the
    // most that may be asked for.
    std::uint8_t le[8] = {};
    std::memcpy(le, in, static_cast<std::size_t>(bytes));
    SwapWordBytes(le, bytes);
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | le[i];
    return v;
}

void putLittleEndian(std::uint8_t* out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t getLittleEndian(const std::uint8_t* in, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | in[i];
    return v;
}

std::uint32_t singleBits(const QString& text)
{
    const double v = numtext::toDouble(text);
    // The test comes before the cast because a double beyond the range of float has no defined
    // conversion. An infinity is refused too, while a NaN passes, since it compares false.
    if (std::fabs(v) > FLT_MAX)
        throw EOverflow();
    const float f = static_cast<float>(v);
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

std::uint64_t doubleBits(const QString& text)
{
    const double v = numtext::toDouble(text);
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

QString singleText(std::uint32_t bits)
{
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return numtext::general(static_cast<double>(f));
}

QString doubleText(std::uint64_t bits)
{
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return numtext::general(d);
}

// Text of a raw value by type; for the real types an empty text means the
// value could not be formatted, which counts as a failed read.
QString valueText(TRegisterType type, std::uint64_t raw)
{
    // Each integer case keeps only the bytes of its type, and the signed ones get their sign from
    // the cast: a raw 0xFF is 255 as rtUBYTE and -1 as rtBYTE. rtBOOL and rtASCIIZ have no case
    // and give an empty text, so the callers handle those two themselves.
    switch (type) {
    case rtUBYTE:
        return numtext::unsignedInteger(raw & 0xFF);
    case rtBYTE:
        return numtext::integer(static_cast<std::int8_t>(raw & 0xFF));
    case rtUINT:
        return numtext::unsignedInteger(raw & 0xFFFF);
    case rtINT:
        return numtext::integer(static_cast<std::int16_t>(raw & 0xFFFF));
    case rtULONG:
        return numtext::unsignedInteger(raw & 0xFFFFFFFFu);
    case rtLONG:
        return numtext::integer(static_cast<std::int32_t>(raw & 0xFFFFFFFFu));
    case rtFLOAT:
        return singleText(static_cast<std::uint32_t>(raw));
    case rtDOUBLE:
        return doubleText(raw);
    default:
        return {};
    }
}

QString textUpToZero(const std::uint8_t* data, int count)
{
    // A zero ends the text early, but a text that fills all count bytes needs none.
    int n = 0;
    while (n < count && data[n] != 0)
        ++n;
    return cp1251::decode(reinterpret_cast<const char*>(data), n);
}

} // namespace

TprDevReg::TprDevReg(QObject* owner) : QObject(owner) {}

TprDevReg* TprDevReg::CreateSwapped(QObject* owner, bool swap)
{
    auto* reg = new TprDevReg(owner);
    reg->SwapASCII = swap;
    return reg;
}

void TprDevReg::Define(std::uint8_t address, std::uint8_t kelvoChannel, std::uint8_t kelvoRegister,
                       std::uint16_t modbusRegister, std::uint32_t stringSize, TRegisterType type,
                       std::uint8_t modbusFunction)
{
    const bool text = type == rtASCIIZ;
    const int kelvoSize = KelvoDataBytes(type);

    // A Kelvo frame with data is six bytes longer than the data: five before them and one closing
    // byte. A string takes kKelvoStringExpected instead, and SetKelvoWriteValue later puts in the
    // real length of a written one.
    KelvoReadFrame.clear();
    KelvoReadFrame.Frame[0] = address;
    KelvoReadFrame.Frame[1] = kelvoChannel;
    KelvoReadFrame.Frame[2] = kelvoRegister;
    KelvoReadFrame.Frame[3] = 0;
    KelvoReadFrame.Length = 5;
    KelvoReadFrame.Expected = text ? kKelvoStringExpected : kelvoSize + 6;

    KelvoWriteFrame.clear();
    KelvoWriteFrame.Frame[0] = address;
    KelvoWriteFrame.Frame[1] = kelvoChannel;
    KelvoWriteFrame.Frame[2] = kelvoRegister;
    KelvoWriteFrame.Frame[3] = 1;
    // The low four bits carry the type, and SetKelvoWriteValue reads it back from here to choose
    // its conversion.
    KelvoWriteFrame.Frame[4] = static_cast<std::uint8_t>(0xC0 | (type & 0x0F));
    KelvoWriteFrame.Expected = 5;
    KelvoWriteFrame.Length = text ? kKelvoStringExpected : kelvoSize + 6;

    const int dataSize = ModbusDataBytes(type, stringSize);
    const int count = ModbusWords(type, stringSize);

    ModbusReadFrame.clear();
    ModbusReadFrame.Frame[0] = address;
    ModbusReadFrame.Frame[1] = modbusFunction;
    ModbusReadFrame.Frame[2] = static_cast<std::uint8_t>(modbusRegister >> 8);
    ModbusReadFrame.Frame[3] = static_cast<std::uint8_t>(modbusRegister & 0xFF);
    ModbusReadFrame.Frame[4] = static_cast<std::uint8_t>(count >> 8);
    ModbusReadFrame.Frame[5] = static_cast<std::uint8_t>(count & 0xFF);
    ModbusReadFrame.Length = 8;
    // Three bytes stand before the data and two after them, so a four-byte value is awaited as 9
    // bytes.
    ModbusReadFrame.Expected = dataSize + 5;
    ModbusReadFrame.RegType = type;
    ModbusReadFrame.Size = stringSize;

    ModbusWriteFrame.clear();
    // Address, register and count are the same as in the read request; only the function differs.
    // The byte count follows them, then the data at offset 7 and two closing bytes, which makes 9
    // bytes besides the data.
    std::memcpy(ModbusWriteFrame.Frame, ModbusReadFrame.Frame, 6);
    ModbusWriteFrame.Frame[1] = 16;
    ModbusWriteFrame.Frame[6] = static_cast<std::uint8_t>(dataSize & 0xFF);
    ModbusWriteFrame.Length = dataSize + 9;
    ModbusWriteFrame.Expected = 8;
    ModbusWriteFrame.RegType = type;
    ModbusWriteFrame.Size = stringSize;
}

void TprDevReg::FinishModbusRead() { SealModbusFrame(ModbusReadFrame); }
void TprDevReg::FinishKelvoRead() { SealKelvoFrame(KelvoReadFrame); }

int TprDevReg::modbusData(const QString& text, std::uint8_t* data) const
{
    const TRegisterType t = type();
    const int dataSize = ModbusDataBytes(t, ModbusWriteFrame.Size);
    switch (t) {
    case rtBOOL:
    case rtUBYTE:
    case rtBYTE:
    case rtUINT:
    case rtINT:
        // Only the low 16 bits go out, so -1 is sent as FF FF.
        putModbusWords(data, static_cast<std::uint32_t>(numtext::toInt32(text)) & 0xFFFF, 2);
        break;
    case rtULONG:
    case rtLONG:
        putModbusWords(data, static_cast<std::uint64_t>(numtext::toInt64(text)) & 0xFFFFFFFFu, 4);
        break;
    case rtFLOAT:
        putModbusWords(data, singleBits(text), 4);
        break;
    case rtDOUBLE:
        putModbusWords(data, doubleBits(text), 8);
        break;
    case rtASCIIZ: {
        // Only the bytes of the text are copied, so the caller has to hand in a zeroed buffer for
        // a short text to end in zeros. A longer text is cut to dataSize and then carries no zero.
        const QByteArray bytes = cp1251::encode(text).left(dataSize);
        std::memcpy(data, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        // The swap covers the padding as well: ABC in four bytes goes out as B, A, 0, C.
        if (SwapASCII)
            SwapWordBytes(data, dataSize);
        break;
    }
    default:
        throw EConvertError(QStringLiteral("Неизвестный тип регистра %1").arg(objectName()));
    }
    return dataSize;
}

void TprDevReg::SetModbusWriteValue(const QString& text)
{
    // The conversion fills a local buffer, so a text that throws leaves the frame as it was.
    // Sealing comes last, over the final data and length.
    std::uint8_t data[kModbusFrameBytes] = {};
    const int dataSize = modbusData(text, data);
    std::memcpy(ModbusWriteFrame.Frame + kModbusDataOffset, data, static_cast<std::size_t>(dataSize));
    ModbusWriteFrame.Length = dataSize + 9;
    SealModbusFrame(ModbusWriteFrame);
}

bool TprDevReg::SameValue(const QString& a, const QString& b) const
{
    if (a == b)
        return true;
    std::uint8_t first[kModbusFrameBytes] = {};
    std::uint8_t second[kModbusFrameBytes] = {};
    try {
        // The bytes that would be sent are compared, so for a 16-bit register -1 and 65535 count
        // as the same value.
        const int size = modbusData(a, first);
        return modbusData(b, second) == size && std::memcmp(first, second, static_cast<std::size_t>(size)) == 0;
    } catch (const std::exception&) {
        // A text the type cannot take is the same only as itself.
        return false;
    }
}

void TprDevReg::SetKelvoWriteValue(const QString& text)
{
    const int t = KelvoWriteFrame.Frame[4] & 0x0F;
    std::uint8_t* data = KelvoWriteFrame.Frame + kKelvoDataOffset;
    int size = KelvoDataBytes(static_cast<TRegisterType>(t));
    switch (t) {
    case rtBOOL:
        data[0] = numtext::toDouble(text) < 0.5 ? 0x00 : 0xFF;
        break;
    case rtUBYTE:
    case rtBYTE:
    case rtUINT:
    case rtINT:
    case rtULONG:
    case rtLONG:
        putLittleEndian(data, static_cast<std::uint64_t>(numtext::toInt64(text)), size);
        break;
    case rtFLOAT:
        putLittleEndian(data, singleBits(text), 4);
        break;
    case rtDOUBLE:
        putLittleEndian(data, doubleBits(text), 8);
        break;
    case rtASCIIZ: {
        // The old data are wiped so that no tail of a longer text stays in the frame. Only the
        // text and one zero are sent: three letters give size 4 and Length 10.
        const QByteArray bytes = cp1251::encode(text).left(kKelvoMaxText);
        std::memset(data, 0, kKelvoMaxText + 1);
        std::memcpy(data, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        size = int(bytes.size()) + 1;
        break;
    }
    default:
        throw EConvertError(QStringLiteral("Неизвестный тип регистра %1").arg(objectName()));
    }
    KelvoWriteFrame.Length = size + 6;
    SealKelvoFrame(KelvoWriteFrame);
}

bool TprDevReg::ParseModbusRead(const TModbusFrame& reply, QString& text) const
{
    text.clear();
    if (!AcceptModbusRead(ModbusReadFrame, reply))
        return false;
    const std::uint8_t* data = reply.Frame + kModbusReplyData;
    const int byteCount = reply.Frame[2];
    const TRegisterType t = type();
    QString result;
    switch (t) {
    case rtBOOL:
    case rtBYTE:
        // The low byte of the word comes second and is the only one used, with its sign: 00 FF
        // reads as -1.
        result = numtext::integer(static_cast<std::int8_t>(data[1]));
        break;
    case rtUBYTE:
    case rtUINT:
        result = numtext::unsignedInteger(getModbusWords(data, 2));
        break;
    case rtASCIIZ: {
        // A text returns from within its case because an empty one is a valid value, whereas an
        // empty result further down means failure.
        std::uint8_t buffer[kModbusFrameBytes] = {};
        std::memcpy(buffer, data, static_cast<std::size_t>(byteCount));
        if (SwapASCII)
            SwapWordBytes(buffer, byteCount);
        result = textUpToZero(buffer, byteCount);
        text = result;
        return true;
    }
    default:
        if (t > rtDOUBLE)
            return false;
        result = valueText(t, getModbusWords(data, ModbusDataBytes(t, 0)));
        break;
    }
    if (result.isEmpty())
        return false;
    text = result;
    return true;
}

bool TprDevReg::ParseKelvoRead(const TKelvoFrame& reply, QString& text) const
{
    text.clear();
    if (!AcceptKelvoRead(KelvoReadFrame, reply))
        return false;
    // The type is taken from the reply itself, not from type(), which belongs to the Modbus frame.
    const int t = reply.Frame[4] & 0x0F;
    const std::uint8_t* data = reply.Frame + kKelvoDataOffset;
    QString result;
    if (t == rtASCIIZ) {
        // The last byte closes the frame and is no text: a Length of 10 leaves 4 bytes to scan.
        text = textUpToZero(data, reply.Length - kKelvoDataOffset - 1);
        return true;
    }
    const auto type = static_cast<TRegisterType>(t);
    if (type == rtBOOL)
        result = data[0] != 0 ? QStringLiteral("1") : QStringLiteral("0");
    else
        result = valueText(type, getLittleEndian(data, KelvoDataBytes(type)));
    if (result.isEmpty())
        return false;
    text = result;
    return true;
}

bool TprDevReg::CheckModbusWrite(const TModbusFrame& reply) const { return AcceptModbusWrite(ModbusWriteFrame, reply); }

bool TprDevReg::CheckKelvoWrite(const TKelvoFrame& reply) const { return AcceptKelvoWrite(KelvoWriteFrame, reply); }

QString RegisterKeyForm(const QString& key)
{
    QString form = key;
    for (QChar& c : form)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return form;
}
