#pragma once
// Wire format of the two protocols the instruments speak: Modbus RTU
// (functions 3, 4 and 16) and Kelvo. Frame records, value sizes, both
// checksums, request building and the acceptance of replies.

#include <cstddef>
#include <cstdint>

// The ordinal is the type code on the Kelvo wire.
enum TRegisterType : std::uint8_t {
    rtBOOL = 0,
    rtUBYTE,
    rtBYTE,
    rtUINT,
    rtINT,
    rtULONG,
    rtLONG,
    rtFLOAT,
    rtDOUBLE,
    rtASCIIZ,
    rtUnknown
};

// Bytes a value occupies on Modbus (8-bit types fill a whole register) and
// on Kelvo; indexed by the ordinals rtBOOL..rtDOUBLE. Strings are sized apart.
inline constexpr int ModbusTypeSize[9] = {2, 2, 2, 2, 2, 4, 4, 4, 8};
inline constexpr int RegisterTypeSize[9] = {1, 1, 1, 2, 2, 4, 4, 4, 8};

inline constexpr int kModbusFrameBytes = 256;
inline constexpr int kKelvoFrameBytes = 40;
inline constexpr int kKelvoMaxText = 31;        // characters of a Kelvo string
inline constexpr int kKelvoStringExpected = 38; // 31 characters, zero, 6 framing bytes
inline constexpr int kModbusMaxString = 32;

// The data bytes of a register's Modbus requests: its type's size, or a
// string's size cut to what a write request holds; 0 for no known type.
constexpr int ModbusDataBytes(TRegisterType type, std::uint32_t stringSize)
{
    if (type == rtASCIIZ)
        return static_cast<int>(stringSize < kModbusFrameBytes - 9 ? stringSize : kModbusFrameBytes - 9);
    return type <= rtDOUBLE ? ModbusTypeSize[type] : 0;
}

// The data bytes of a Kelvo frame for a value of the type; strings travel in
// a frame of their own size, 0 for them and for no known type.
constexpr int KelvoDataBytes(TRegisterType type) { return type <= rtDOUBLE ? RegisterTypeSize[type] : 0; }

// The registers a Modbus request reads or writes for such a value: whole
// words, so a string of odd size leaves its last byte out.
constexpr int ModbusWords(TRegisterType type, std::uint32_t stringSize)
{
    return ModbusDataBytes(type, stringSize) / 2;
}

struct TModbusFrame {
    std::int32_t Length = 0;   // bytes on the wire (request) or received (reply)
    std::int32_t Expected = 0; // reply bytes to read for this request
    std::uint8_t RegType = rtUnknown;
    std::uint32_t Size = 0; // string size of the register
    std::uint8_t Frame[kModbusFrameBytes] = {};

    void clear() { *this = TModbusFrame(); }
};

struct TKelvoFrame {
    std::int32_t Length = 0;
    std::int32_t Expected = 0;
    std::uint8_t Frame[kKelvoFrameBytes] = {};

    void clear() { *this = TKelvoFrame(); }
};

// CRC-16/MODBUS and the Kelvo CRC-8 over a byte range.
std::uint16_t Crc16Modbus(const std::uint8_t* data, std::size_t count, std::uint16_t crc = 0xFFFF);
std::uint8_t Crc8Kelvo(const std::uint8_t* data, std::size_t count, std::uint8_t crc = 0xFF);
const std::uint16_t* Crc16Table();
const std::uint8_t* Crc8Table();

// Checksums of a record's frame bytes before its checksum field.
std::uint16_t ModbusFrameCrc(const TModbusFrame& f);
std::uint8_t KelvoFrameCrc(const TKelvoFrame& f);
// Writes the checksum into the last bytes of the record's Length bytes.
void SealModbusFrame(TModbusFrame& f);
void SealKelvoFrame(TKelvoFrame& f);

void SwapWordBytes(std::uint8_t* buffer, int byteCount);

void BuildModbusRequest(const TModbusFrame& tmpl, std::uint8_t address, TModbusFrame& request);
void BuildKelvoRequest(const TKelvoFrame& tmpl, std::uint8_t address, TKelvoFrame& request);

// Acceptance of replies; an identification read additionally requires at
// least the request's Expected bytes before any other test.
bool AcceptModbusRead(const TModbusFrame& request, const TModbusFrame& reply, bool identification = false);
// A request whose reply carries values without naming their register
// (functions 1 to 4).
bool IsModbusRead(const TModbusFrame& request);
// Functions 6 and 16.
bool IsModbusWrite(const TModbusFrame& request);
bool AcceptModbusWrite(const TModbusFrame& request, const TModbusFrame& reply);
// An exception reply of the addressed instrument to the request: its
// address, the request's function with the high bit set, a code, a good
// checksum. The instrument heard the request and did not carry it out.
bool IsModbusRefusal(const TModbusFrame& request, const TModbusFrame& reply);
bool AcceptKelvoRead(const TKelvoFrame& request, const TKelvoFrame& reply, bool identification = false);
bool AcceptKelvoWrite(const TKelvoFrame& request, const TKelvoFrame& reply);
