// Any reply contents against every registered model's reads and its page:
// the input picks a model (in one of its variants), a protocol and a tab of
// the page, and its bytes become the values the instrument holds at the
// moment it answers each read, over and over.
// Each reply is well formed, so what is tested is what lies past the frame:
// the registers' decoding, the values a page combines from several reads,
// status words, times and clocks; now and then the instrument stays silent
// or, on Modbus, refuses, so the failed reads are mixed in.

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzModels.h"

#include <QTabWidget>

namespace {

// The input's bytes, from the start again once they are used up.
class Stream {
public:
    Stream(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte()
    {
        if (size_ == 0)
            return 0;
        const std::uint8_t b = data_[at_];
        at_ = (at_ + 1) % size_;
        return b;
    }
    std::uint16_t word() { return std::uint16_t(byte() << 8 | byte()); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

constexpr char kReadHolding = 3;
constexpr char kReadInput = 4;
constexpr std::uint8_t kSilent = 0;
constexpr std::uint8_t kRefuses = 1;
constexpr std::uint8_t kOtherType = 2;
constexpr int kModbusException = 4;

void modbusValues(sim::Instrument& instrument, const QByteArray& request, Stream& stream)
{
    if (request.size() < 6 || (request[1] != kReadHolding && request[1] != kReadInput))
        return;
    sim::Instrument::Registers& table =
        instrument.table(request[1] == kReadHolding ? sim::Table::Holding : sim::Table::Input);
    const auto first = std::uint16_t(std::uint8_t(request[2]) << 8 | std::uint8_t(request[3]));
    const int count = std::uint8_t(request[4]) << 8 | std::uint8_t(request[5]);
    for (int i = 0; i < count; ++i)
        if (auto it = table.find(std::uint16_t(first + i)); it != table.end())
            it->second = stream.word();
}

void kelvoValues(sim::Instrument& instrument, const QByteArray& request, Stream& stream, bool otherType)
{
    if (request.size() < 4 || request[3] != 0)
        return;
    const auto it = instrument.kelvo.find({std::uint8_t(request[1]), std::uint8_t(request[2])});
    if (it == instrument.kelvo.end())
        return;
    sim::KelvoEntry& entry = it->second;
    if (otherType)
        entry.type = static_cast<TRegisterType>(stream.byte() % (rtUnknown + 1));
    constexpr int kLongestText = 31;
    const int size = entry.type == rtASCIIZ ? stream.byte() % (kLongestText + 1) : KelvoDataBytes(entry.type);
    entry.data.clear();
    for (int i = 0; i < size; ++i)
        entry.data.append(static_cast<char>(stream.byte()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Models::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    fuzz::Models& models = fuzz::Models::get();
    const std::size_t picked = models.pick(in.byte());
    const std::uint8_t flags = in.byte();
    const std::uint8_t tab = in.byte();
    const sim::Protocol protocol = (flags & 1) ? sim::Protocol::Kelvo : sim::Protocol::Modbus;
    fuzz::OpenModel& open = models.open(picked, protocol);

    Stream stream(in.rest(), in.restSize());
    sim::Instrument& instrument = models.instrument();
    instrument.onRequest = [&stream, before = instrument.onRequest](sim::Instrument& i, const QByteArray& request) {
        if (before)
            before(i, request);
        const std::uint8_t fault = stream.byte() % 16;
        i.faults.silent = fault == kSilent;
        i.faults.exceptionCode = fault == kRefuses ? kModbusException : 0;
        if (i.protocol == sim::Protocol::Modbus)
            modbusValues(i, request, stream);
        else
            kelvoValues(i, request, stream, fault == kOtherType);
    };

    // The tick of the tab the input picks among those the page shows.
    if (open.page) {
        QTabWidget* tabs = open.page->pcMain;
        std::vector<int> shown;
        for (int t = 0; tabs && t < tabs->count(); ++t)
            if (tabs->isTabVisible(t))
                shown.push_back(t);
        if (!shown.empty())
            tabs->setCurrentIndex(shown[tab % shown.size()]);
        open.page->MainTimerTimer();
    }
    // Every register on its own.
    if (flags & 2) {
        for (int r = 0; r < open.model->RegCount(); ++r)
            open.model->ReadReg(open.model->RegAt(r));
    }
    models.takeShown();
    instrument.onRequest = {};
    models.settle();
    return 0;
}
