#pragma once
// The node of one serial port: the line settings chosen for it and the two
// kinds of transaction on the shared serial line.

#include "core/link/Frames.h"
#include "core/link/SerialLine.h"
#include "core/nodes/prNode.h"

enum TprProtocol : quint8 { spModbus = 0, spKelvo = 1 };

class TprPort : public TprNode {
    Q_OBJECT
public:
    explicit TprPort(QObject* owner = nullptr);

    SerialLine* ComPort() const { return comPort_; }
    QString PortName() const { return portName_; }
    quint8 Protocol() const { return protocol_; }
    QString Baud() const { return baud_; }
    QString Parity() const { return parity_; }
    qint32 Timeout() const { return timeout_; }
    bool Init() const { return init_; }

    void SetComPort(SerialLine* line) { comPort_ = line; }
    void SetPortName(const QString& name);
    void SetProtocol(quint8 protocol);
    void SetBaud(const QString& baud);
    void SetParity(const QString& parity);
    void SetTimeout(qint32 timeout);
    void SetInit(bool init) { init_ = init; }

    void ApplySettings();
    void ApplyProtocol();
    void ApplyBaud();
    void ApplyParity();
    void ApplyTimeouts();
    double CharTimeMs() const;

    // One request and its reply; the count of reply bytes received. A port
    // that is not open receives nothing.
    int ModbusTransact(const TModbusFrame& request, TModbusFrame& reply);
    int KelvoTransact(const TKelvoFrame& request, TKelvoFrame& reply);

private:
    int transact(const std::uint8_t* request, int length, std::uint8_t* reply, int expected, int capacity);

    SerialLine* comPort_ = nullptr;
    QString portName_;
    quint8 protocol_ = spModbus;
    QString baud_ = QStringLiteral("9600");
    QString parity_ = QStringLiteral("8-N-2 (Нет)");
    qint32 timeout_ = 0;
    bool init_ = false;
};

// Time-outs of the line for a character time and a fixed time-out (0: automatic).
LineTimeouts LineTimeoutsFor(double charTimeMs, qint32 timeout);
