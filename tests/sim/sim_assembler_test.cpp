// Cutting a host's byte stream into requests: whole requests go at once,
// a half request waits, garbage is dropped, and on a bus of both protocols
// a request waits for the pause while another reading of it is still open.

#include "sim/FrameText.h"
#include "sim/SimAssembler.h"
#include "sim/SimCrc.h"
#include "support/Frames.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

using test::hex;

const QByteArray kModbusRead = hex("01 04 00 00 00 01 31 CA");
const QByteArray kKelvoRead = hex("01 00 00 00 64");

// What the assembler hands over for a stream given in chunks: the frames
// found as bytes came in, then "|" and what the pause ended.
// Appended piece by piece: GCC 12 at -O3 takes "[" + string for an
// overlapping copy and raises a false -Wrestrict.
std::string cut(const QList<Protocol>& protocols, const QList<QByteArray>& chunks)
{
    FrameAssembler a(protocols);
    std::string out;
    const auto add = [&out](const QByteArray& frame) { out.append("[").append(shown(frame)).append("]"); };
    for (const QByteArray& c : chunks) {
        a.append(c);
        while (auto f = a.next())
            add(*f);
    }
    out += "|";
    while (auto f = a.atPause())
        add(*f);
    return out;
}

TEST(FrameAssembler, CutsTheStreamAsTheInstrumentsWould)
{
    const QList<Protocol> modbus{Protocol::Modbus};
    const QList<Protocol> kelvo{Protocol::Kelvo};
    const QList<Protocol> both{Protocol::Modbus, Protocol::Kelvo};
    const QByteArray kelvoChannel3 = sealKelvo(hex("01 03 00 00")); // reads as a Modbus function 3
    const struct {
        const char* what;
        QList<Protocol> protocols;
        QList<QByteArray> chunks;
        std::string frames;
    } cases[] = {
        {"whole request", modbus, {kModbusRead}, "[01 04 00 00 00 01 31 CA]|"},
        {"two at once", modbus, {kModbusRead + kModbusRead}, "[01 04 00 00 00 01 31 CA][01 04 00 00 00 01 31 CA]|"},
        {"in pieces", modbus, {kModbusRead.left(3), kModbusRead.mid(3)}, "[01 04 00 00 00 01 31 CA]|"},
        {"half, then silence", modbus, {kModbusRead.left(5)}, "|[01 04 00 00 00]"},
        {"bad checksum dropped a byte at a time", kelvo, {hex("01 00 00 00 65") + kKelvoRead}, "[01 00 00 00 64]|"},
        {"unknown function ends at the pause",
         modbus,
         {sealModbus(hex("01 06 00 01 00 03"))},
         "|[01 06 00 01 00 03 98 0B]"},
        {"Kelvo read on a Modbus-only bus", modbus, {kKelvoRead}, "|[01 00 00 00 64]"},
        {"Modbus read on a mixed bus", both, {kModbusRead}, "[01 04 00 00 00 01 31 CA]|"},
        {"Kelvo read a Modbus reading still waits on", both, {kelvoChannel3}, "|[" + shown(kelvoChannel3) + "]"},
        {"nothing on the bus", {}, {kModbusRead}, "|"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cut(c.protocols, c.chunks), c.frames) << c.what;
}

TEST(FrameAssembler, HostThatNeverPausesCannotFillMemory)
{
    FrameAssembler a({Protocol::Modbus});
    const QByteArray unframed = hex("01 07");
    for (int i = 0; i < 600 && !a.overfull(); ++i) {
        a.append(unframed);
        EXPECT_FALSE(a.next());
    }
    EXPECT_TRUE(a.overfull());
    EXPECT_LE(a.buffered().size(), FrameAssembler::kMostBuffered + unframed.size());
    EXPECT_TRUE(a.atPause());
    EXPECT_FALSE(a.pending());
}

} // namespace
} // namespace sim
