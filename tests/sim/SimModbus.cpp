// How a Modbus instrument answers: functions 3 and 4 read, 16 writes, and
// anything else is refused with an exception.

#include "sim/SimCrc.h"
#include "sim/SimFraming.h"
#include "sim/SimInstrument.h"
#include "sim/SimValues.h"

namespace sim {

namespace {

constexpr int kIllegalFunction = 1;
constexpr int kIllegalAddress = 2;
constexpr int kIllegalValue = 3;
// At 125 registers the data takes 250 bytes, which still fits the reply's one-byte count.
constexpr int kMostRead = 125;
constexpr int kMostWritten = 123;

int byteAt(const QByteArray& bytes, int i) { return static_cast<std::uint8_t>(bytes[i]); }

// High byte first, as Modbus sends its words: 0x01 0x2C gives 300. There is no bounds check, so
// callers pass only frames that isWholeFrame has accepted.
int wordAt(const QByteArray& bytes, int i) { return byteAt(bytes, i) << 8 | byteAt(bytes, i + 1); }

// A request with a function the instruments lack cannot be measured, so it
// is whatever came before the pause: at least address, function and CRC.
bool isWholeFrame(const QByteArray& request)
{
    const Extent extent = requestExtent(Protocol::Modbus, request);
    if (extent.kind == Extent::Unframed)
        return request.size() >= 4;
    return extent.kind == Extent::Complete && extent.length == request.size();
}

} // namespace

std::optional<QByteArray> Instrument::answerModbus(const QByteArray& request)
{
    // The length is checked first because byteAt reads without a bounds check. A broken frame,
    // another address or a bad CRC gets silence, not an exception, and is not recorded in
    // received.
    if (!isWholeFrame(request) || byteAt(request, 0) != address || !modbusCrcOk(request))
        return std::nullopt;
    // Recorded before it is served, so received also holds requests that are then refused.
    received.append(request);
    const int function = byteAt(request, 1);
    // A refused request is not carried out.
    if (faults.exceptionCode != 0)
        return modbusException(function, faults.exceptionCode);
    switch (function) {
    case 3:
        return readModbus(Table::Holding, request);
    case 4:
        return readModbus(Table::Input, request);
    case 16:
        return writeModbus(request);
    default:
        return modbusException(function, kIllegalFunction);
    }
}

QByteArray Instrument::readModbus(Table t, const QByteArray& request) const
{
    const int function = byteAt(request, 1);
    const int count = wordAt(request, 4);
    // The count is judged before the address, so a request wrong in both gets exception 3, not 2.
    if (count == 0 || count > kMostRead)
        return modbusException(function, kIllegalValue);
    const auto words = registers(t, static_cast<std::uint16_t>(wordAt(request, 2)), count);
    if (!words)
        return modbusException(function, kIllegalAddress);
    QByteArray reply;
    reply.append(static_cast<char>(address));
    reply.append(static_cast<char>(function));
    reply.append(static_cast<char>(2 * count));
    return sealModbus(reply + wireOf(*words));
}

QByteArray Instrument::writeModbus(const QByteArray& request)
{
    const auto first = static_cast<std::uint16_t>(wordAt(request, 2));
    const int count = wordAt(request, 4);
    const int byteCount = byteAt(request, 6);
    if (count == 0 || count > kMostWritten || byteCount != 2 * count)
        return modbusException(16, kIllegalValue);
    // Looked up before anything is stored, so a refused write changes no register.
    if (!registers(Table::Holding, first, count))
        return modbusException(16, kIllegalAddress);
    const QList<std::uint16_t> words = registersOf(request.mid(7, byteCount));
    setRegisters(Table::Holding, first, words);
    // The handler runs after the words are stored, so it can read the new values back from the
    // instrument and overwrite them, as the meters' calibration does with its guard. The reply is
    // cut from the request and stays the same.
    if (onWrite) {
        WriteEvent event;
        event.protocol = Protocol::Modbus;
        event.firstRegister = first;
        event.words = words;
        onWrite(*this, event);
    }
    // The confirmation repeats address, function, first register and count, without the data.
    return sealModbus(request.left(6));
}

QByteArray Instrument::modbusException(int function, int code) const
{
    QByteArray reply;
    reply.append(static_cast<char>(address));
    // The high bit marks a refusal: a refused read with function 3 comes back as 0x83.
    reply.append(static_cast<char>(function | 0x80));
    reply.append(static_cast<char>(code));
    return sealModbus(reply);
}

} // namespace sim
