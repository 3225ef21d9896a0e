#pragma once
// The simulated RS-485 bus: every instrument hears every request, and those
// that answer share one pair of wires.

#include "sim/SimInstrument.h"
#include "sim/SimTypes.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace sim {

class Bus {
public:
    Bus() = default;
    ~Bus();
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;

    // Hears every bus's traffic as the bus goes: a test run keeps the wire
    // traces of its tests to compare one build's with another's.
    static inline std::function<void(const QList<QByteArray>&)> traceSink;

    // References stay valid until the instrument is removed.
    Instrument& add(std::uint8_t address, Protocol protocol, LineFormat format = {});
    // The first instrument at the address, if any.
    Instrument* find(std::uint8_t address) const;
    // Removes every instrument at the address; false if there was none.
    bool remove(std::uint8_t address);
    void clear();
    const std::vector<std::unique_ptr<Instrument>>& instruments() const { return instruments_; }

    // Every request written on the line, whether or not anybody answered.
    QList<QByteArray> traffic;

    // What comes back on the line. Two instruments answering at once garble
    // each other, and the host must see a frame it rejects.
    std::optional<Reply> transact(const QByteArray& request, const LineState& line);

    // A bus served from a thread of its own (PtyServer) is changed, its
    // instruments and their faults included, only while this is held; the
    // server holds it for each exchange.
    [[nodiscard]] std::unique_lock<std::mutex> hold() const { return std::unique_lock(mutex_); }

private:
    std::vector<std::unique_ptr<Instrument>> instruments_;
    mutable std::mutex mutex_;
};

} // namespace sim
