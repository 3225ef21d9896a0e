#pragma once
// The serial line over Qt SerialPort: real ports, USB adapters and
// pseudo-terminals. Writes and reads block for at most the line's
// time-outs. A read's time-out runs on the program's clock; the quiet and
// listening windows and a write's time-out in real time, as they bound
// waits on the device, not pauses of the program.

#include "core/link/SerialLine.h"

#include <QSerialPort>

class QtSerialLine : public SerialLine {
public:
    QtSerialLine();
    ~QtSerialLine() override;

    void setBaudRate(int baud) override;
    void setDataBits(int bits) override;
    void setParity(LineParity p) override;
    void setStopBits(LineStopBits s) override;

    void open() override;
    void close() override;
    bool isOpen() const override;
    void purge() override;
    void clearErrors() override;
    // Closed: -1 and no failure. A failing port reports its failure and the
    // call returns what it moved before.
    int write(const std::uint8_t* data, int count) override;
    // Reads until count bytes are in or the total read time-out has passed;
    // what the system already holds when time is up is taken too.
    int read(std::uint8_t* data, int count) override;
    void waitQuiet(int quietMs) override;
    bool heardWithin(int windowMs) override;
    void setDtr(bool on) override;
    void setRts(bool on) override;

private:
    void applyAll();
    // After a call of the port that returned ok: nothing. Otherwise reports
    // the port's error under kind, or as ignored when the device cannot do
    // the operation at all; true when the port is in trouble.
    bool check(bool ok, LineFailure kind);
    bool waitWritten(int count);

    QSerialPort port_;
};
