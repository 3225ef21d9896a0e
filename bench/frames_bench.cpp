// How many frames per second the program builds, checksums and decodes:
// a register's requests defined and sealed, the instrument's reply sealed
// and parsed, on both protocols, for the register types of every width.

#include "core/registers/prDevReg.h"

#include <benchmark/benchmark.h>
#include <cstring>

namespace {

constexpr std::uint8_t kAddress = 17;
constexpr std::uint32_t kStringSize = 16;

void countFrames(benchmark::State& state)
{
    // kIsRate divides the number of passes by the run's time; one pass covers a request and its
    // reply.
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// The instrument's reply to a register's Modbus read: its data bytes as a
// running pattern with a zero to end a string.
void fillModbusReply(const TModbusFrame& request, TModbusFrame& reply)
{
    // Five bytes of a reply are not data: address, function and byte count in front, two of
    // checksum behind. An Expected of 7 gives 2 data bytes, at offsets 3 and 4.
    const int bytes = request.Expected - 5;
    reply.clear();
    std::memcpy(reply.Frame, request.Frame, 2);
    reply.Frame[2] = static_cast<std::uint8_t>(bytes);
    for (int i = 0; i < bytes; ++i)
        reply.Frame[3 + i] = static_cast<std::uint8_t>('A' + i);
    // Overwrites the last data byte for every type, not only for strings; with 2 data bytes the
    // reply carries 'A' and 0.
    reply.Frame[3 + bytes - 1] = 0;
    reply.Length = bytes + 5;
}

void fillKelvoReply(const TKelvoFrame& request, TRegisterType type, TKelvoFrame& reply)
{
    // A string gets 8 bytes here whatever kStringSize says; other types take their size from the
    // table. The string's data fills offsets 5 to 12, its zero lands on 12, and Length becomes 14,
    // which leaves one byte after the data.
    const int bytes = type == rtASCIIZ ? 8 : RegisterTypeSize[type];
    reply.clear();
    std::memcpy(reply.Frame, request.Frame, 4);
    reply.Frame[4] = type;
    for (int i = 0; i < bytes; ++i)
        reply.Frame[5 + i] = static_cast<std::uint8_t>('A' + i);
    if (type == rtASCIIZ)
        reply.Frame[5 + bytes - 1] = 0;
    reply.Length = bytes + 6;
}

// Define and FinishModbusRead run in each pass, so building the request is measured along with the
// reply. The order matters: the reply is sized from the finished request, and it is sealed once
// its bytes and Length are set.
void BM_ModbusReadFrames(benchmark::State& state, TRegisterType type)
{
    TprDevReg reg;
    TModbusFrame reply;
    QString text;
    for (auto _ : state) {
        reg.Define(kAddress, 1, 2, 0x0102, kStringSize, type, 3);
        reg.FinishModbusRead();
        fillModbusReply(reg.ModbusReadFrame, reply);
        SealModbusFrame(reply);
        if (!reg.ParseModbusRead(reply, text)) {
            state.SkipWithError("reply rejected");
            break;
        }
        benchmark::DoNotOptimize(text);
    }
    countFrames(state);
}
BENCHMARK_CAPTURE(BM_ModbusReadFrames, uint, rtUINT);
BENCHMARK_CAPTURE(BM_ModbusReadFrames, long, rtLONG);
BENCHMARK_CAPTURE(BM_ModbusReadFrames, float, rtFLOAT);
BENCHMARK_CAPTURE(BM_ModbusReadFrames, double, rtDOUBLE);
BENCHMARK_CAPTURE(BM_ModbusReadFrames, asciiz16, rtASCIIZ);

// Takes the same path as the Modbus benchmark, but the fill also needs the type, which it writes
// into the reply and uses to size the data.
void BM_KelvoReadFrames(benchmark::State& state, TRegisterType type)
{
    TprDevReg reg;
    TKelvoFrame reply;
    QString text;
    for (auto _ : state) {
        reg.Define(kAddress, 1, 2, 0x0102, kStringSize, type, 3);
        reg.FinishKelvoRead();
        fillKelvoReply(reg.KelvoReadFrame, type, reply);
        SealKelvoFrame(reply);
        if (!reg.ParseKelvoRead(reply, text)) {
            state.SkipWithError("reply rejected");
            break;
        }
        benchmark::DoNotOptimize(text);
    }
    countFrames(state);
}
BENCHMARK_CAPTURE(BM_KelvoReadFrames, uint, rtUINT);
BENCHMARK_CAPTURE(BM_KelvoReadFrames, long, rtLONG);
BENCHMARK_CAPTURE(BM_KelvoReadFrames, float, rtFLOAT);
BENCHMARK_CAPTURE(BM_KelvoReadFrames, double, rtDOUBLE);
BENCHMARK_CAPTURE(BM_KelvoReadFrames, asciiz, rtASCIIZ);

} // namespace
