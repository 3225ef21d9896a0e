// Arbitrary Kelvo reply records against the register's acceptance and
// decoding, for every register type the register may be defined with.

#include "core/registers/prDevReg.h"
#include "fuzz/FuzzInput.h"

#include <algorithm>
#include <cstring>

// Acceptance looks at no byte past the reply's Length.
constexpr int kKelvoHeaderCompared = 0;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const auto type = static_cast<TRegisterType>(in.byte() % (rtUnknown + 1));
    const std::uint8_t flags = in.byte();
    const bool anyLength = flags & 4;
    const std::int32_t length = anyLength ? in.int32() : 0;

    TprDevReg reg;
    reg.Define(0x11, 1, 2, 0x0102, 16, type, 3);
    reg.FinishKelvoRead();

    fuzz::FencedReply<TKelvoFrame> reply;
    TKelvoFrame& r = reply.record();
    const std::size_t received = std::min(in.restSize(), sizeof r.Frame);
    std::memcpy(r.Frame, in.rest(), received);
    r.Length = anyLength ? length : int(received);
    if ((flags & 8) && r.Length > 1 && r.Length <= kKelvoFrameBytes)
        SealKelvoFrame(r);
    reply.fence(kKelvoHeaderCompared);

    QString text;
    if (!reg.ParseKelvoRead(r, text) && !text.isEmpty())
        __builtin_trap();
    reg.CheckKelvoWrite(r);
    AcceptKelvoRead(reg.KelvoReadFrame, r, true);
    return 0;
}
