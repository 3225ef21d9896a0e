#pragma once
// The serial line of the tests: no port, no thread, the program's request
// goes straight to a simulated bus and the reply waits to be read, with time
// passing on the program's clock as it would on the wire.

#include "core/link/SerialLine.h"
#include "sim/SimBus.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace sim {

class SimLine : public SerialLine {
public:
    explicit SimLine(Bus& bus) : bus_(bus) {}

    void open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    void purge() override;
    void clearErrors() override {}
    // Closed: -1 and no failure. A broken line reports its failure and moves
    // nothing (0).
    int write(const std::uint8_t* data, int count) override;
    int read(std::uint8_t* data, int count) override;
    void waitQuiet(int quietMs) override;
    bool heardWithin(int windowMs) override;
    void setDtr(bool on) override;

    // Knobs.
    bool openFails = false;
    QStringList busyPorts;   // ports another program holds: opening them fails
    int failWriteAfter = -1; // successful writes before every further one fails; -1 never
    int failReadAfter = -1;  // the same for reads

    // Records.
    struct DtrSetting {
        qint64 atMs;
        bool on;
    };
    QList<DtrSetting> dtrLog; // every DTR setting, with the clock's time
    int writes = 0;           // successful calls
    int reads = 0;

private:
    // Time the given number of characters take on the line, rounded up.
    qint64 transferMs(int count) const;

    Bus& bus_;
    bool open_ = false;
    // Replies on their way in, in the order they come; each is readable from
    // its arrival time on. A reply still on its way survives a purge, and
    // closing and opening the same port again, as a late reply on a real
    // line does.
    struct Arrival {
        qint64 atMs;
        QByteArray bytes;
    };
    QList<Arrival> inbox_;
    QString closedOn_;
};

} // namespace sim
