// Arbitrary Modbus reply records against the register's acceptance and
// decoding, for every register type, string size and read function.

#include "core/registers/prDevReg.h"
#include "fuzz/FuzzInput.h"

#include <algorithm>
#include <cstring>

// Acceptance looks at no byte past the reply's Length.
constexpr int kModbusHeaderCompared = 0;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const auto type = static_cast<TRegisterType>(in.byte() % (rtUnknown + 1));
    const std::uint8_t flags = in.byte();
    const std::uint32_t stringSize = in.byte();
    const bool anyLength = flags & 4;
    const std::int32_t length = anyLength ? in.int32() : 0;

    TprDevReg reg;
    reg.SwapASCII = flags & 1;
    reg.Define(0x11, 1, 2, 0x0102, stringSize, type, (flags & 2) ? 4 : 3);
    reg.FinishModbusRead();

    fuzz::FencedReply<TModbusFrame> reply;
    TModbusFrame& r = reply.record();
    const std::size_t received = std::min(in.restSize(), sizeof r.Frame);
    std::memcpy(r.Frame, in.rest(), received);
    r.Length = anyLength ? length : int(received);
    // A good checksum lets the input reach the tests behind it.
    if ((flags & 8) && r.Length > 2 && r.Length <= kModbusFrameBytes)
        SealModbusFrame(r);
    reply.fence(kModbusHeaderCompared);

    QString text;
    if (!reg.ParseModbusRead(r, text) && !text.isEmpty())
        __builtin_trap(); // a rejected reply leaves no text
    reg.CheckModbusWrite(r);
    AcceptModbusRead(reg.ModbusReadFrame, r, true);
    return 0;
}
