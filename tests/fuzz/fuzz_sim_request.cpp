// Arbitrary bytes from a host against the simulated instruments: where a
// request ends, how the stream is cut into requests, and how each
// instrument answers, with and without its faults. The input picks the
// model at address 1, any the simulator knows, and the protocol it speaks;
// a fault inside a model's behaviour is a finding, though the bus outlives
// it.

#include "fuzz/FuzzInput.h"
#include "sim/SimAssembler.h"
#include "sim/SimBus.h"
#include "sim/SimCrc.h"
#include "sim/SimFraming.h"
#include "sim/SimModels.h"

#include <cstdio>
#include <vector>

namespace {

const sim::LineState kLine{9600, LineParity::None, LineStopBits::Two, 8};

void fillModbus(sim::Instrument& i)
{
    i.setModbus(sim::Table::Input, 0, rtUINT, 149);
    i.setModbus(sim::Table::Holding, 1, rtBOOL, 1);
    i.setModbus(sim::Table::Holding, 2, rtLONG, -7);
    i.setModbus(sim::Table::Holding, 4, rtFLOAT, 20.5);
    i.setModbus(sim::Table::Holding, 6, rtDOUBLE, -1.25);
    i.setModbusText(sim::Table::Holding, 10, "Tank", 16);
}

void fillKelvo(sim::Instrument& i)
{
    i.setKelvo(0, 0, rtUBYTE, 149);
    i.setKelvo(1, 1, rtBOOL, 1);
    i.setKelvo(1, 2, rtLONG, -7);
    i.setKelvo(1, 3, rtFLOAT, 20.5);
    i.setKelvo(1, 4, rtDOUBLE, -1.25);
    i.setKelvo(2, 0, rtASCIIZ, QByteArray("Tank"));
}

void applyFaults(sim::Instrument& i, std::uint8_t f)
{
    i.faults.badCrc = f & 1;
    i.faults.wrongAddress = f & 2;
    i.faults.cutBytes = (f >> 2) & 3;
    i.faults.exceptionCode = (f & 16) ? 4 : 0;
}

// The bytes in a buffer of their own, so that reading one past the end is caught.
sim::Extent extentOf(sim::Protocol protocol, const std::uint8_t* data, std::size_t size)
{
    const std::vector<char> own(data, data + size);
    return sim::requestExtent(protocol, QByteArray::fromRawData(own.data(), qsizetype(own.size())));
}

void checkExtent(sim::Protocol protocol, const std::uint8_t* data, std::size_t size)
{
    const sim::Extent e = extentOf(protocol, data, size);
    const int longest = protocol == sim::Protocol::Modbus ? 9 + 255 : 5 + 31 + 2;
    if (e.kind == sim::Extent::Complete && (e.length < 1 || e.length > longest))
        __builtin_trap();
}

const std::vector<int>& models()
{
    static const std::vector<int> codes = [] {
        sim::registerModels();
        sim::Instrument::faultLog = [](const QString& line) {
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
            __builtin_trap();
        };
        return sim::registeredModels();
    }();
    return codes;
}

// The picked model at address 1 on its protocol; beside it, an instrument of
// each protocol holding every type at address 2.
void fillBus(sim::Bus& bus, int code, sim::Protocol protocol, std::uint8_t mode)
{
    sim::LineFormat any;
    any.anyStopBits = true;
    sim::populateModel(bus.add(1, protocol, any), code);
    fillModbus(bus.add(2, sim::Protocol::Modbus));
    fillKelvo(bus.add(2, sim::Protocol::Kelvo, any));
    // A second instrument of the model: both answer and the replies collide.
    if (mode & 0x40)
        sim::populateModel(bus.add(1, protocol, any), code);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const std::uint8_t faults = in.byte();
    const std::uint8_t mode = in.byte();
    const int chunk = 1 + in.byte() % 16;
    const int code = models()[in.byte() % models().size()];
    const sim::Protocol protocol = (mode & 0x20) ? sim::Protocol::Kelvo : sim::Protocol::Modbus;
    const std::uint8_t* bytes = in.rest();
    const std::size_t count = in.restSize();

    // The request, its checksum made good on request so the input reaches
    // what lies behind the check, in a buffer of its own.
    QByteArray raw(reinterpret_cast<const char*>(bytes), qsizetype(count));
    if (mode & 1)
        raw = (mode & 8) ? sim::sealKelvo(raw) : sim::sealModbus(raw);
    const std::vector<std::uint8_t> own(raw.begin(), raw.end());
    const QByteArray request =
        QByteArray::fromRawData(reinterpret_cast<const char*>(own.data()), qsizetype(own.size()));
    checkExtent(sim::Protocol::Modbus, own.data(), own.size());
    checkExtent(sim::Protocol::Kelvo, own.data(), own.size());

    sim::Bus bus;
    fillBus(bus, code, protocol, mode);
    applyFaults(*bus.instruments()[(mode >> 1) % 3], faults);

    // The whole input as one request.
    bus.transact(request, kLine);

    // The same bytes as a stream, in chunks, through the receiver.
    sim::FrameAssembler assembler({sim::Protocol::Modbus, sim::Protocol::Kelvo});
    for (qsizetype at = 0; at < request.size(); at += chunk) {
        assembler.append(request.mid(at, chunk));
        while (auto frame = assembler.next())
            bus.transact(*frame, kLine);
        if (assembler.overfull())
            break;
    }
    while (auto frame = assembler.atPause())
        bus.transact(*frame, kLine);
    return 0;
}
