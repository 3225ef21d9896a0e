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

    // A Modbus RTU reply does not name its register, so a reply that comes
    // after its time-out would pass as the answer to the next request to the
    // same instrument. When the last exchange on the line went to the same
    // address and its reply was not taken, a request first waits until the
    // line has been quiet for one read time-out; and when a request since
    // the instrument last answered got nothing back, a reply is suspect: a
    // late instrument's next reply would follow the late one by
    // the time between their requests, so the line is listened to for the
    // longest time between two requests since the instrument last answered
    // and one time-out more. Anything heard there drops the reply (no
    // answer, the read fails) and is drained. The bus search asks each
    // address once and a late reply there carries the wrong address: it
    // never waits.
    enum class LateReply { Settle, Ignore };
    // The listening is cut to this much more than one time-out, so a request
    // long after an unanswered one (a page shown again) does not hang the
    // window; an instrument later than this cannot be told from one that
    // answers in time.
    static constexpr int kLateReplyListenMs = 3000;
    // How often a doubted read reply is asked for again before the read
    // gives up: two replies in a row that agree settle it.
    static constexpr int kConfirmAsks = 2;

    // One request and its reply; the count of reply bytes received. A port
    // that is not open receives nothing. The window answers no input
    // meanwhile (platform::Blocking).
    int ModbusTransact(const TModbusFrame& request, TModbusFrame& reply, LateReply late = LateReply::Settle);
    int KelvoTransact(const TKelvoFrame& request, TKelvoFrame& reply);
    // Whether the caller took the reply of the last exchange as its answer.
    // Until it says so, the exchange counts as unanswered.
    void NoteReply(bool accepted) { unanswered_ = !accepted; }

private:
    int transact(const std::uint8_t* request, int length, std::uint8_t* reply, int expected, int capacity);
    // Asks a read again until two replies in a row agree; the reply is left
    // empty when none do.
    void confirm(const TModbusFrame& request, TModbusFrame& reply, int quietMs);
    // A write's echo names the register and not the value, so the late echo
    // of an earlier write to the same register that got nothing back would
    // pass for the echo of a later write of another value, which a stalling
    // instrument never heard. Such a reply is taken as the earlier write's
    // (true), and that write is owed nothing more; the later write is then
    // sent again, up to kConfirmAsks times, and only its own echo answers
    // it, as a read is confirmed by asking again.
    bool echoOfAnother(const std::uint8_t* request, int length, const std::uint8_t* reply, int replyLength, int header,
                       qint64 sentMs);
    // A write's reply, confirmed so (header: the bytes its echo repeats);
    // a write that got nothing back is kept while its echo may still come.
    template <typename Frame>
    void confirmWrite(const Frame& request, Frame& reply, int header, qint64 sentMs);

    SerialLine* comPort_ = nullptr;
    QString portName_;
    quint8 protocol_ = spModbus;
    QString baud_ = QStringLiteral("9600");
    QString parity_ = QStringLiteral("8-N-2 (Нет)");
    qint32 timeout_ = 0;
    bool init_ = false;
    // The last exchange on the line: its address, and whether it is still
    // without an accepted reply.
    quint8 lastAddress_ = 0;
    qint64 lastSentMs_ = 0;
    // The longest time between two requests of the unanswered run, and
    // whether a request of the run got nothing back.
    qint64 unansweredGapMs_ = 0;
    bool nothingCame_ = false;
    bool unanswered_ = false;
    // The writes that got nothing back, while their echo may still come.
    struct OwedWrite {
        QByteArray frame;
        qint64 sentMs = 0;
    };
    QList<OwedWrite> owedWrites_;
};

// Time-outs of the line for a character time and a fixed time-out (0: automatic).
LineTimeouts LineTimeoutsFor(double charTimeMs, qint32 timeout);
