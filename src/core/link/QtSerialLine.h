#pragma once
// The serial line over Qt SerialPort: real ports, USB adapters and
// pseudo-terminals.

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
    int write(const std::uint8_t* data, int count) override;
    int read(std::uint8_t* data, int count) override;
    void setDtr(bool on) override;
    void setRts(bool on) override;

private:
    void applyAll();
    // Reports the port's error under the kind of the operation that failed;
    // an operation the device cannot do is only ignored.
    bool report(LineFailure kind);

    QSerialPort port_;
};
