#pragma once
// The node of one serial port: the line settings chosen for it and the two
// kinds of transaction on the shared serial line.

#include "core/link/Frames.h"
#include "core/link/SerialLine.h"
#include "core/nodes/prNode.h"

#include <QHash>
#include <QList>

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
    // same instrument, even when requests to other addresses came between.
    // So each address keeps whether its last request was left unanswered.
    // When it was, a request to it first waits until the line has been
    // quiet for one read time-out; and when a request since the instrument
    // last answered got nothing back, a reply is suspect: a late
    // instrument's next reply would follow the late one by the time between
    // their requests, so the line is listened to for the longest time
    // between two requests to it since it last answered and one time-out
    // more. Anything heard there drops the reply (no answer, the read fails)
    // and is drained; a read reply that passes is asked for again until two
    // agree. The bus search asks each address once and a late reply there
    // carries the wrong address: it never waits.
    enum class LateReply { Settle, Ignore };
    // The listening is cut to this much more than one time-out, so a request
    // long after an unanswered one (a page shown again) does not hang the
    // window; an instrument later than this cannot be told from one that
    // answers in time, and an address left this long is no longer suspect.
    static constexpr int kLateReplyListenMs = 3000;
    // How often a doubted reply is asked for again before the exchange gives
    // up: two read replies in a row that agree settle a read.
    static constexpr int kConfirmAsks = 2;

    // One request and its reply; the count of reply bytes received. A port
    // that is not open receives nothing. The window answers no input
    // meanwhile (platform::Blocking).
    int ModbusTransact(const TModbusFrame& request, TModbusFrame& reply, LateReply late = LateReply::Settle);
    int KelvoTransact(const TKelvoFrame& request, TKelvoFrame& reply);
    // Whether the caller took the reply of the last Modbus exchange as its
    // answer. Until it says so, the exchange counts as unanswered.
    void NoteReply(bool accepted);
    // Whether the last Modbus exchange's reply came after a request to the
    // address got nothing back: it may be the late answer of that request,
    // which no reply names (an exception reply least of all).
    bool LastReplySuspect() const { return lastSuspect_; }

    // A closing gives back, register after register, what a tool changed
    // (TGivingBack holds it; nested ones are the same give-back). Once a
    // retried exchange of it heard nothing at all to any of its attempts,
    // the line is silent: each exchange after it is tried once, without the
    // quiet wait for the unanswered address, so that a dead line holds the
    // window for single writes, not for their retries and waits. A reply
    // refused or damaged is no silence, and anything heard ends it: a line
    // that answers keeps its retries and its late-reply guard.
    void BeginGiveBack() { ++givingBack_; }
    void EndGiveBack();
    // Whether a give-back runs and has found the line silent.
    bool Silent() const { return givingBack_ > 0 && silent_; }
    // Whether a give-back holds the line (TGivingBack).
    bool GivingBack() const { return givingBack_ > 0; }
    // Exchanges asked on the line (a closed port's included) and those that
    // heard anything back, so far.
    struct Hearing {
        quint64 asked = 0;
        quint64 heard = 0;
    };
    Hearing Heard() const { return hearing_; }
    // The attempts of a retried exchange are over; before: Heard() when
    // they began.
    void NoteAttempts(const Hearing& before);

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
    bool echoOfAnother(const TModbusFrame& request, const TModbusFrame& reply, qint64 sentMs);
    // A Modbus write's reply, confirmed so; a write that got nothing back is
    // kept while its echo may still come.
    void confirmWrite(const TModbusFrame& request, TModbusFrame& reply, qint64 sentMs);

    // A Kelvo instrument answers its requests in the order they came, each
    // reply naming the register (a read's also its type, a write's echo not
    // its value). The requests of an address that got no reply in time are
    // owed, oldest first, while their reply may still come: a reply is the
    // oldest owed one's that it fits, and only one that fits none of them
    // answers the request just sent, and tells that the owed ones are over.
    struct KelvoOwed {
        TKelvoFrame request;
        qint64 sentMs = 0;
    };
    enum class KelvoVerdict { Own, Earlier, Doubted, None };
    KelvoVerdict attributeKelvo(QList<KelvoOwed>& owed, const TKelvoFrame& request, const TKelvoFrame& reply) const;

    SerialLine* comPort_ = nullptr;
    QString portName_;
    quint8 protocol_ = spModbus;
    QString baud_ = QStringLiteral("9600");
    QString parity_ = QStringLiteral("8-N-2 (Нет)");
    qint32 timeout_ = 0;
    bool init_ = false;
    // The address of the last Modbus exchange, which NoteReply speaks of.
    quint8 lastAddress_ = 0;
    bool lastSuspect_ = false;
    // A Modbus address whose last request is still without an accepted
    // reply: when that request went out, the longest time between two
    // requests of its unanswered run, and whether a request of the run got
    // nothing back.
    struct Unanswered {
        qint64 lastSentMs = 0;
        qint64 gapMs = 0;
        bool nothingCame = false;
        bool open = false;
    };
    QHash<quint8, Unanswered> unanswered_;
    // The Modbus writes that got nothing back, while their echo may still come.
    struct OwedWrite {
        QByteArray frame;
        qint64 sentMs = 0;
    };
    QList<OwedWrite> owedWrites_;
    QHash<quint8, QList<KelvoOwed>> kelvoOwed_;
    int givingBack_ = 0;
    bool silent_ = false;
    Hearing hearing_;
};

// Time-outs of the line for a character time and a fixed time-out (0: automatic).
LineTimeouts LineTimeoutsFor(double charTimeMs, qint32 timeout);
