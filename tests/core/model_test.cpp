#include "core/nodes/MapChecks.h"
#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/registers/NumberText.h"
#include "sim/SimBus.h"
#include "sim/SimLine.h"
#include "support/TestEnv.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

inline void PrintTo(WriteOutcome outcome, std::ostream* os)
{
    *os << (outcome == WriteOutcome::Confirmed ? "Confirmed"
            : outcome == WriteOutcome::Refused ? "Refused"
                                               : "Unanswered");
}

namespace {

// clang-format off
constexpr RegDef kTestRegisters[] = {
    {"DEVICETYPE", 0, 0, 0, 0, rtUINT, 4},
    {"DEVICEADDRESS", 0, 1, 1, 0, rtUBYTE, 3},
    {"SETPOINT", 1, 2, 2, 0, rtFLOAT, 3},
    {"COUNTER", 1, 3, 4, 0, rtLONG, 3},
    {"NAME", 2, 0, 8, 8, rtASCIIZ, 3},
};
// clang-format on
constexpr ModelSpec kTestModel{kTestRegisters, 200};

// The same map without Kelvo addresses: an instrument that speaks Modbus only.
constexpr RegDef kModbusOnlyRegisters[] = {
    {"DEVICETYPE", 0, 0, 0, 0, rtUINT, 4},
    {"SETPOINT", 0, 0, 2, 0, rtFLOAT, 3},
};
constexpr ModelSpec kModbusOnlyModel{kModbusOnlyRegisters, 500};

// A map with Kelvo addresses and one register that has none, at the
// identity's Kelvo place: it takes no part in the layout's Kelvo check.
constexpr RegDef kPartlyKelvoRegisters[] = {
    {"DEVICETYPE", 0, 0, 0, 0, rtUINT, 4},
    {"SETPOINT", 1, 2, 2, 0, rtFLOAT, 3},
    {"FUNCTION", 0, 0, 6, 0, rtUINT, 3, false, true},
};
static_assert(mapcheck::laidOut(kPartlyKelvoRegisters));
static_assert(!mapcheck::laidOut(std::array<RegDef, 3>{kPartlyKelvoRegisters[0], kPartlyKelvoRegisters[1],
                                                       RegDef{"FUNCTION", 0, 0, 6, 0, rtUINT, 3}}));
constexpr ModelSpec kPartlyKelvoModel{kPartlyKelvoRegisters, 200};

} // namespace

class ProtocolPattern : public test::Test {
protected:
    sim::Bus bus;
    sim::SimLine line{bus};
    TprPort port;
    TprModel model{kTestModel};
    sim::Instrument* modbus = nullptr;
    sim::Instrument* kelvo = nullptr;

    void SetUp() override
    {
        test::Test::SetUp();
        port.SetComPort(&line);
        line.open();
        port.ApplySettings();
        model.SetPort(&port);
        model.SetAddress(3);

        modbus = &bus.add(3, sim::Protocol::Modbus);
        modbus->setModbus(sim::Table::Input, 0, rtUINT, 110);
        modbus->setModbus(sim::Table::Holding, 1, rtUBYTE, 3);
        modbus->setModbus(sim::Table::Holding, 2, rtFLOAT, 20.5);
        modbus->setModbus(sim::Table::Holding, 4, rtLONG, -7);
        modbus->setModbusText(sim::Table::Holding, 8, "AB", 8);

        sim::LineFormat any;
        any.anyStopBits = true;
        kelvo = &bus.add(3, sim::Protocol::Kelvo, any);
        kelvo->setKelvo(0, 0, rtUINT, 110);
        kelvo->setKelvo(0, 1, rtUBYTE, 3);
        kelvo->setKelvo(1, 2, rtFLOAT, 20.5);
        kelvo->setKelvo(1, 3, rtLONG, -7);
        kelvo->setKelvo(2, 0, rtASCIIZ, QByteArray("AB"));
        test::clock().resetCounters();
    }

    void useKelvo() { port.SetProtocol(spKelvo); }

    // Each instrument in turn, the port speaking its protocol.
    template <class Act>
    void onEachProtocol(Act&& act)
    {
        for (sim::Instrument* device : {modbus, kelvo}) {
            const bool onKelvo = device == kelvo;
            port.SetProtocol(onKelvo ? spKelvo : spModbus);
            act(*device, onKelvo);
        }
    }
    // COUNTER as the instrument holds it.
    std::optional<std::int64_t> counterIn(const sim::Instrument& device) const
    {
        return &device == kelvo ? device.kelvoInt(1, 3) : device.modbusInt(sim::Table::Holding, 4, rtLONG);
    }
};

TEST_F(ProtocolPattern, TableDrivenCreation)
{
    EXPECT_EQ(model.RegCount(), 5);
    EXPECT_EQ(model.Reg(QStringLiteral("setPoint")), model.RegAt(2));
    EXPECT_EQ(model.RegAt(2)->objectName(), QStringLiteral("SETPOINT"));
    EXPECT_EQ(model.RegAt(2)->parent(), &model);
    EXPECT_EQ(model.Reg(QString()), nullptr);
    EXPECT_EQ(model.Reg(QStringLiteral("NOSUCH")), nullptr);
    // Only ASCII letters fold: "ß" is no "SS", "ſ" no "S", "ı" no "I".
    EXPECT_EQ(model.Reg(QStringLiteral("deviceAddress")), model.RegAt(1));
    for (const char* foreign : {"DEVICEADDREß", "DEVICEADDREſſ", "ſETPOINT", "devıceaddress", "ＳＥＴＰＯＩＮＴ"})
        EXPECT_EQ(model.Reg(QString::fromUtf8(foreign)), nullptr) << foreign;
    EXPECT_EQ(model.RegAt(4)->ModbusReadFrame.Frame[0], 3);
    EXPECT_FALSE(model.ModbusOnly());
}

TEST_F(ProtocolPattern, ReadsAndWritesOnBothProtocols)
{
    for (quint8 protocol : {spModbus, spKelvo}) {
        SCOPED_TRACE(protocol);
        port.SetProtocol(protocol);
        QString text;
        EXPECT_TRUE(model.ReadParam(QStringLiteral("DEVICETYPE"), text));
        EXPECT_EQ(text, QStringLiteral("110"));
        EXPECT_TRUE(model.ReadParam(QStringLiteral("setpoint"), text));
        EXPECT_EQ(text, QStringLiteral("20,5"));
        EXPECT_TRUE(model.ReadParam(QStringLiteral("COUNTER"), text));
        EXPECT_EQ(text, QStringLiteral("-7"));
        EXPECT_TRUE(model.ReadParam(QStringLiteral("NAME"), text));
        EXPECT_EQ(text, QStringLiteral("AB"));

        EXPECT_TRUE(model.WriteParam(QStringLiteral("SETPOINT"), QStringLiteral("-1,25")));
        EXPECT_TRUE(model.WriteParam(QStringLiteral("COUNTER"), QStringLiteral("100000")));
        EXPECT_TRUE(model.WriteParam(QStringLiteral("NAME"), QStringLiteral("Печь")));
        EXPECT_TRUE(model.CheckParam(QStringLiteral("SETPOINT"), QStringLiteral("-1,25")));
        EXPECT_TRUE(model.CheckParam(QStringLiteral("COUNTER"), QStringLiteral("100000")));
        EXPECT_TRUE(model.CheckParam(QStringLiteral("NAME"), QStringLiteral("Печь")));
    }
    EXPECT_EQ(modbus->modbusReal(sim::Table::Holding, 2, rtFLOAT), -1.25);
    EXPECT_EQ(kelvo->kelvoEntry(1, 3)->data, QByteArray::fromHex("a0860100"));
    EXPECT_EQ(kelvo->kelvoText(2, 0), QByteArray("\xCF\xE5\xF7\xFC"));
}

// The line as an analyser on it sees it: when each request went out and
// when the host had taken the last bytes it read.
class TimedLine : public sim::SimLine {
public:
    using SimLine::SimLine;
    int write(const std::uint8_t* data, int count) override
    {
        sentAtMs.append(test::clock().nowMs());
        return SimLine::write(data, count);
    }
    int read(std::uint8_t* data, int count) override
    {
        const int n = SimLine::read(data, count);
        lastReadAtMs = test::clock().nowMs();
        return n;
    }
    QList<qint64> sentAtMs;
    qint64 lastReadAtMs = -1;
};

TEST_F(ProtocolPattern, TheLineRestsThePauseAfterAReply)
{
    TimedLine timed{bus};
    port.SetComPort(&timed);
    timed.open();
    port.ApplySettings();
    QString text;
    for (quint8 protocol : {spModbus, spKelvo}) {
        SCOPED_TRACE(protocol);
        port.SetProtocol(protocol);
        timed.sentAtMs.clear();
        EXPECT_TRUE(model.ReadParam(QStringLiteral("DEVICETYPE"), text));
        const qint64 replyTaken = timed.lastReadAtMs;
        EXPECT_TRUE(model.ReadParam(QStringLiteral("SETPOINT"), text));
        ASSERT_EQ(timed.sentAtMs.size(), 2);
        EXPECT_EQ(timed.sentAtMs[1] - replyTaken, kReadPauseMs);
    }
}

TEST_F(ProtocolPattern, PausesAreUnconditional)
{
    QString text;
    EXPECT_TRUE(model.ReadParam(QStringLiteral("DEVICETYPE"), text));

    // A silent instrument: three attempts, each waiting out the time-out and
    // then the 10 ms pause; the second and the third first wait for the
    // line to stay quiet for one more time-out, against a late reply.
    modbus->faults.silent = true;
    test::clock().resetCounters();
    const qint64 start = test::clock().nowMs();
    text = QStringLiteral("keep");
    EXPECT_FALSE(model.ReadParam(QStringLiteral("DEVICETYPE"), text));
    EXPECT_EQ(text, QStringLiteral("keep"));
    const int readTimeout = line.readTimeoutMs(7);
    EXPECT_EQ(test::clock().nowMs() - start, 3 * (readTimeout + kReadPauseMs) + 2 * readTimeout);
    EXPECT_TRUE(model.Reg(QStringLiteral("DEVICETYPE"))->Value.isEmpty());

    // The write follows an unanswered read of the same instrument: every
    // attempt waits first.
    const qint64 writeStart = test::clock().nowMs();
    EXPECT_FALSE(model.WriteParam(QStringLiteral("COUNTER"), QStringLiteral("1")));
    EXPECT_EQ(test::clock().nowMs() - writeStart, 3 * (2 * line.readTimeoutMs(8) + 200));
    EXPECT_EQ(modbus->received.size(), 1 + 3 + 3);
}

// A Modbus reply does not name its register: one that comes after its
// time-out, once the next request has gone out, would pass every test of a
// reply. Registers 10 to 15 read in turn from an instrument that answers
// every request right but late must never show a neighbour's value.
TEST_F(ProtocolPattern, ALateReplyIsNeverTakenForTheNextRequest)
{
    static constexpr RegDef row[] = {
        {"R10", 0, 0, 10, 0, rtUINT, 3}, {"R11", 0, 0, 11, 0, rtUINT, 3}, {"R12", 0, 0, 12, 0, rtUINT, 3},
        {"R13", 0, 0, 13, 0, rtUINT, 3}, {"R14", 0, 0, 14, 0, rtUINT, 3}, {"R15", 0, 0, 15, 0, rtUINT, 3},
    };
    TprModel six(ModelSpec{row, 200});
    six.SetPort(&port);
    six.SetAddress(3);
    for (int r = 10; r <= 15; ++r)
        modbus->setModbus(sim::Table::Holding, quint16(r), rtUINT, r * 100);
    port.SetTimeout(80);
    for (const int delay : {120, 135, 150, 60}) {
        modbus->faults.delayMs = delay;
        int answered = 0;
        for (int round = 0; round < 5; ++round) {
            for (int r = 10; r <= 15; ++r) {
                QString text;
                if (!six.ReadParam(QStringLiteral("R%1").arg(r), text))
                    continue;
                ++answered;
                EXPECT_EQ(text, QString::number(r * 100)) << "delay " << delay << ", R" << r;
            }
        }
        // An instrument within the time-out is read every time.
        if (delay < 80) {
            EXPECT_EQ(answered, 30);
        }
    }
}

// An instrument late by more than two time-outs: its reply comes in the
// window of a later request, after the line had been quiet for a whole
// time-out. Such a read fails, never shows a neighbour's value, and once
// the instrument answers in time again every register reads right within
// a round or two. Time-out automatic at 9600 baud: about 85 ms for a float.
TEST_F(ProtocolPattern, AReplyLateByManyTimeOutsFailsTheReadInstead)
{
    static constexpr RegDef row[] = {
        {"R10", 0, 0, 10, 0, rtFLOAT, 3}, {"R12", 0, 0, 12, 0, rtFLOAT, 3}, {"R14", 0, 0, 14, 0, rtFLOAT, 3},
        {"R16", 0, 0, 16, 0, rtFLOAT, 3}, {"R18", 0, 0, 18, 0, rtFLOAT, 3}, {"R20", 0, 0, 20, 0, rtFLOAT, 3},
    };
    TprModel six(ModelSpec{row, 200});
    six.SetPort(&port);
    six.SetAddress(3);
    for (int r = 10; r <= 20; r += 2)
        modbus->setModbus(sim::Table::Holding, quint16(r), rtFLOAT, r * 100);
    ASSERT_LT(2 * line.readTimeoutMs(9), 200);
    const auto readRound = [&](const char* late, int round) {
        int answered = 0;
        for (int r = 10; r <= 20; r += 2) {
            QString text;
            if (!six.ReadParam(QStringLiteral("R%1").arg(r), text))
                continue;
            ++answered;
            EXPECT_EQ(text, QString::number(r * 100)) << late << ", round " << round << ", R" << r;
        }
        return answered;
    };
    const struct {
        const char* late;
        int delayMs[4]; // one per round
    } cases[] = {
        {"200 ms", {200, 200, 200, 200}},
        {"300 ms", {300, 300, 300, 300}},
        {"1000 ms", {1000, 1000, 1000, 1000}},
        {"ever later", {1000, 1500, 2000, 2500}},
    };
    for (const auto& c : cases) {
        for (int round = 0; round < 4; ++round) {
            modbus->faults.delayMs = c.delayMs[round];
            readRound(c.late, round);
        }
        modbus->faults.delayMs = 0;
        readRound(c.late, 4);
        readRound(c.late, 5);
        EXPECT_EQ(readRound(c.late, 6), 6) << c.late;
    }
}

// An instrument that stalls on one request (storing to its memory) and
// does not hear the requests that come meanwhile sends its late reply with
// nothing after it, into the window of a later request: no gap gives it
// away. Whatever the stall's length and whichever request it falls on (the
// write that stores, or a read just after it), no read shows another
// register's value, and once the stall is over every register reads right.
TEST_F(ProtocolPattern, AStallingInstrumentsLateReplyIsNeverAnotherRegistersValue)
{
    static constexpr RegDef row[] = {
        {"R10", 0, 0, 10, 0, rtUINT, 3}, {"R11", 0, 0, 11, 0, rtUINT, 3}, {"R12", 0, 0, 12, 0, rtUINT, 3},
        {"R13", 0, 0, 13, 0, rtUINT, 3}, {"R14", 0, 0, 14, 0, rtUINT, 3}, {"R15", 0, 0, 15, 0, rtUINT, 3},
        {"W20", 0, 0, 20, 0, rtUINT, 3},
    };
    TprModel six(ModelSpec{row, 200});
    six.SetPort(&port);
    six.SetAddress(3);
    for (int r = 10; r <= 15; ++r)
        modbus->setModbus(sim::Table::Holding, quint16(r), rtUINT, r * 100);
    modbus->setModbus(sim::Table::Holding, 20, rtUINT, 0);
    const auto readRound = [&](const QString& stalled, int ms) {
        int answered = 0;
        for (int r = 10; r <= 15; ++r) {
            TprDevReg* reg = six.Reg(QStringLiteral("R%1").arg(r));
            if (!six.ReadReg(reg))
                continue;
            ++answered;
            EXPECT_EQ(reg->Value, QString::number(r * 100)) << stalled.toStdString() << " " << ms << " ms, R" << r;
        }
        return answered;
    };
    for (const QString& stalled : {QStringLiteral("the write"), QStringLiteral("R10"), QStringLiteral("R12")}) {
        for (int ms = 100; ms <= 1000; ms += 20) {
            bool once = true;
            modbus->faults.stallMs = ms;
            modbus->faults.stallsOn = [&](const QByteArray& request) {
                const bool write = sim::StoresToMemory(sim::Protocol::Modbus, request);
                const int reg = (quint8(request[2]) << 8) | quint8(request[3]);
                const bool hit =
                    stalled == QLatin1String("the write") ? write : !write && reg == stalled.mid(1).toInt();
                const bool stalls = once && hit;
                once = once && !hit;
                return stalls;
            };
            six.WriteReg(six.Reg(QStringLiteral("W20")), QString::number(ms));
            readRound(stalled, ms);
            modbus->faults.stallsOn = nullptr;
            // A stall longer than a round still drops a read of the next.
            readRound(stalled, ms);
            EXPECT_EQ(readRound(stalled, ms), 6) << stalled.toStdString() << " " << ms << " ms";
        }
    }
}

// Between a stalled read and the instrument's next request the program may
// talk to another address (a page of another module shown in between): the
// stalled reply, still on its way, must not pass for the answer to the next
// request to its own address, whichever register that asks for. Stalls end
// from just before to well after the time-out, with one or two reads of the
// other address between.
TEST_F(ProtocolPattern, AStalledReplyIsNeverTakenAfterAnotherAddressCameBetween)
{
    static constexpr RegDef row[] = {
        {"R10", 0, 0, 10, 0, rtUINT, 3},
        {"R11", 0, 0, 11, 0, rtUINT, 3},
    };
    TprModel first(ModelSpec{row, 200});
    first.SetPort(&port);
    first.SetAddress(3);
    TprModel other(ModelSpec{row, 200});
    other.SetPort(&port);
    other.SetAddress(4);
    sim::Instrument& neighbour = bus.add(4, sim::Protocol::Modbus);
    modbus->setModbus(sim::Table::Holding, 10, rtUINT, 1000);
    modbus->setModbus(sim::Table::Holding, 11, rtUINT, 1100);
    neighbour.setModbus(sim::Table::Holding, 10, rtUINT, 4000);
    neighbour.setModbus(sim::Table::Holding, 11, rtUINT, 4100);
    const int timeout = line.readTimeoutMs(7);
    int wrong = 0;
    for (const int between : {1, 2}) {
        for (int ms = timeout - 20; ms <= timeout + 300; ms += 4) {
            bool once = true;
            modbus->faults.stallMs = ms;
            modbus->faults.stallsOn = [&once](const QByteArray&) { return std::exchange(once, false); };
            first.ReadReg(first.Reg(QStringLiteral("R10")));
            for (int n = 0; n < between; ++n)
                other.ReadReg(other.Reg(QStringLiteral("R11")));
            TprDevReg* next = first.Reg(QStringLiteral("R11"));
            if (first.ReadReg(next) && next->Value != QStringLiteral("1100")) {
                ++wrong;
                ADD_FAILURE() << "R11 read as " << next->Value.toStdString() << " after a stall of " << ms << " ms and "
                              << between << " read(s) of another address";
            }
            modbus->faults.stallsOn = nullptr;
            test::clock().sleepMs(4000);
            EXPECT_TRUE(first.ReadReg(next));
            EXPECT_EQ(next->Value, QStringLiteral("1100"));
        }
    }
    EXPECT_EQ(wrong, 0);
}

// An instrument that hears everything and answers late: the echoes of a
// write and of its retries come in the windows of later requests. A later
// write of another value to the register, which the instrument neither
// takes nor answers, is never reported done by those echoes, on either
// protocol.
TEST_F(ProtocolPattern, ASlowInstrumentsEchoesNeverConfirmALaterValue)
{
    TprDevReg* counter = model.Reg(QStringLiteral("COUNTER"));
    onEachProtocol([&](sim::Instrument& device, bool onKelvo) {
        for (int ms = 100; ms <= 900; ms += 10) {
            device.faults.delayMs = ms;
            device.format.baud = 9600;
            model.WriteParam(QStringLiteral("COUNTER"), QStringLiteral("100"));
            // Deaf from here on: what is still on its way still comes.
            device.format.baud = 19200;
            EXPECT_FALSE(model.WriteParam(QStringLiteral("COUNTER"), QStringLiteral("0")))
                << "a write the instrument never heard reported done, " << (onKelvo ? "Kelvo, " : "Modbus, ") << ms
                << " ms late";
            EXPECT_NE(counterIn(device), 0);
            device.format.baud = 9600;
            device.faults.delayMs = 0;
            test::clock().sleepMs(4000);
            EXPECT_TRUE(model.WriteReg(counter, QStringLiteral("-7"))) << ms << " ms";
            EXPECT_EQ(counterIn(device), -7);
        }
    });
}

// A write's echo names its register, not its value. An instrument that
// stalls storing one value does not hear the next write to the register;
// the first one's late echo must not report the second as done, on either
// protocol, whatever the stall's length. Once the echo is over, the same
// write goes through at once.
TEST_F(ProtocolPattern, AStallingInstrumentsLateEchoNeverConfirmsAnotherValue)
{
    TprDevReg* counter = model.Reg(QStringLiteral("COUNTER"));
    onEachProtocol([&](sim::Instrument& device, bool onKelvo) {
        for (int ms = 100; ms <= 1500; ms += 20) {
            bool once = true;
            device.faults.stallMs = ms;
            device.faults.stallsOn = [&once](const QByteArray&) { return std::exchange(once, false); };
            model.WriteReg(counter, QStringLiteral("100"));
            if (model.WriteReg(counter, QStringLiteral("0"))) {
                EXPECT_EQ(counterIn(device), 0) << (onKelvo ? "Kelvo " : "Modbus ") << ms << " ms";
            }
            device.faults.stallsOn = nullptr;
            test::clock().sleepMs(4000);
            EXPECT_TRUE(model.WriteReg(counter, QStringLiteral("0"))) << ms << " ms";
            EXPECT_EQ(counterIn(device), 0);
        }
    });
}

// A write whose echo was lost on the line was stored all the same. The next
// write of another value to the register is answered by its own echo,
// which asking again confirms, and is done at once, on either protocol.
TEST_F(ProtocolPattern, AWriteAfterALostEchoIsConfirmedByItsOwnEcho)
{
    TprDevReg* counter = model.Reg(QStringLiteral("COUNTER"));
    onEachProtocol([&](sim::Instrument& device, bool onKelvo) {
        device.faults.loseReplies = 1;
        EXPECT_FALSE(model.WriteReg(counter, QStringLiteral("100")));
        EXPECT_TRUE(model.WriteReg(counter, QStringLiteral("0"))) << (onKelvo ? "Kelvo" : "Modbus");
        EXPECT_EQ(counterIn(device), 0);
        test::clock().sleepMs(4000);
    });
}

// The wait costs a time-out, so it comes only where a late reply could be
// taken: after an unanswered Modbus exchange with the same address, also
// when another address was asked in between.
TEST_F(ProtocolPattern, OnlyAnUnansweredExchangeWithTheSameAddressIsWaitedOut)
{
    TprDevReg* type = model.Reg(QStringLiteral("DEVICETYPE"));
    const auto took = [&] {
        const qint64 start = test::clock().nowMs();
        model.ReadReg(type);
        return test::clock().nowMs() - start;
    };
    const int t = line.readTimeoutMs(7);
    const int reply = 9; // 7 characters at 9600 baud, 8-N-2
    modbus->faults.silent = true;
    EXPECT_EQ(took(), t + kReadPauseMs);     // the first exchange
    EXPECT_EQ(took(), t + t + kReadPauseMs); // after an unanswered one, same address
    model.SetAddress(4);
    EXPECT_EQ(took(), t + kReadPauseMs); // another address
    model.SetAddress(3);
    // 3 is still unanswered, though the one before went to 4; its last two
    // requests came a time-out and the pause, the exchange with 4 and a
    // wait apart.
    EXPECT_EQ(took(), t + t + kReadPauseMs);
    const int gap = t + kReadPauseMs + t + kReadPauseMs + t;
    modbus->faults.silent = false;
    // Still after an unanswered one: the reply could be that one's, late, so
    // the line is listened to for the longest time between two of its
    // requests and one time-out more; then, once the line is quiet, the
    // request is asked again and its reply agrees.
    EXPECT_EQ(took(), t + reply + (gap + t) + (t + reply) + kReadPauseMs);
    EXPECT_EQ(took(), reply + kReadPauseMs); // after an answered one

    // Kelvo replies name their register: no wait.
    useKelvo();
    kelvo->faults.silent = true;
    const int k = line.readTimeoutMs(8);
    EXPECT_EQ(took(), k + kReadPauseMs);
    EXPECT_EQ(took(), k + kReadPauseMs);
}

// The reply that follows a lost one counts once the request asked again
// brings the same.
TEST_F(ProtocolPattern, ARetryRescuesALostReply)
{
    modbus->faults.loseReplies = 1;
    QString text;
    EXPECT_TRUE(model.ReadParam(QStringLiteral("DEVICETYPE"), text));
    EXPECT_EQ(text, QStringLiteral("110"));
    EXPECT_EQ(modbus->received.size(), 3);
}

// How a write ended, as the boxes that name what stays go by it: its echo
// confirmed it; the addressed instrument refused it with an exception reply,
// or the text was one the register cannot take and nothing went out; or
// nothing came back that could be this write's answer (a reply garbled or
// from another address is none), or the line cannot carry the register, and
// the instrument may have carried it out. Kelvo has no refusal: a write its
// instrument does not take goes unanswered.
TEST_F(ProtocolPattern, AWriteEndsConfirmedRefusedOrUnanswered)
{
    TprDevReg* counter = model.Reg(QStringLiteral("COUNTER"));
    // What comes back: an exception reply (its code; 0: the echo), how it is
    // spoilt on the line, or nothing at all.
    const struct {
        const char* name;
        bool kelvo;
        int exceptionCode;
        bool badCrc;
        bool wrongAddress;
        bool silent;
        WriteOutcome outcome;
    } cases[] = {
        {"echoed", false, 0, false, false, false, WriteOutcome::Confirmed},
        {"exception reply", false, 2, false, false, false, WriteOutcome::Refused},
        {"silent", false, 0, false, false, true, WriteOutcome::Unanswered},
        {"exception reply, bad checksum", false, 2, true, false, false, WriteOutcome::Unanswered},
        {"another address's exception reply", false, 2, false, true, false, WriteOutcome::Unanswered},
        {"echoed, Kelvo", true, 0, false, false, false, WriteOutcome::Confirmed},
        {"silent, Kelvo", true, 0, false, false, true, WriteOutcome::Unanswered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Instrument& device = c.kelvo ? *kelvo : *modbus;
        port.SetProtocol(c.kelvo ? spKelvo : spModbus);
        device.faults.exceptionCode = c.exceptionCode;
        device.faults.badCrc = c.badCrc;
        device.faults.wrongAddress = c.wrongAddress;
        device.faults.silent = c.silent;
        EXPECT_EQ(model.WriteReg(counter, QStringLiteral("100")), c.outcome == WriteOutcome::Confirmed);
        EXPECT_EQ(model.LastWrite(), c.outcome);
        device.faults = {};
        // Long enough for a reply owed to the write to be given up.
        test::clock().sleepMs(4000);
    }

    // Refused before anything is sent; then a register the line cannot
    // carry, which the instrument never hears and so never answers.
    port.SetProtocol(spModbus);
    const auto sent = bus.traffic.size();
    EXPECT_ANY_THROW(model.WriteParam(QStringLiteral("SETPOINT"), QStringLiteral("abc")));
    EXPECT_EQ(model.LastWrite(), WriteOutcome::Refused);
    EXPECT_EQ(bus.traffic.size(), sent);
    TprModel partly(kPartlyKelvoModel);
    partly.SetPort(&port);
    partly.SetAddress(3);
    useKelvo();
    EXPECT_FALSE(partly.WriteParam(QStringLiteral("FUNCTION"), QStringLiteral("1")));
    EXPECT_EQ(partly.LastWrite(), WriteOutcome::Unanswered);
}

// An exception reply right after a request to the instrument got nothing
// back may be that request's late one, which names no register: it tells
// nothing of the write it answers. One after an answered request does.
TEST_F(ProtocolPattern, ARefusalAfterAnUnansweredRequestTellsNothing)
{
    for (const bool lostBefore : {true, false}) {
        SCOPED_TRACE(lostBefore ? "a read went unanswered before" : "a read was answered before");
        modbus->faults.silent = lostBefore;
        QString text;
        model.ReadParam(QStringLiteral("SETPOINT"), text);
        modbus->faults = {};
        modbus->faults.exceptionCode = 4;
        EXPECT_FALSE(model.WriteReg(model.Reg(QStringLiteral("COUNTER")), QStringLiteral("100")));
        EXPECT_EQ(model.LastWrite(), lostBefore ? WriteOutcome::Unanswered : WriteOutcome::Refused);
        modbus->faults = {};
        test::clock().sleepMs(4000);
    }
}

// A retried write that failed is refused only where every attempt was: one
// whose echo was lost may have landed, and did here, whatever the attempts
// after it were told.
TEST_F(ProtocolPattern, ARetriedWriteWithAnUnansweredAttemptEndsUnanswered)
{
    const QString counter = QStringLiteral("COUNTER");
    for (const bool firstLost : {false, true}) {
        SCOPED_TRACE(firstLost ? "first echo lost, then refused" : "refused every time");
        int heard = 0;
        modbus->onRequest = [&heard, firstLost](sim::Instrument& in, const QByteArray&) {
            const bool lose = firstLost && ++heard == 1;
            in.faults.loseReplies = lose ? 1 : 0;
            in.faults.exceptionCode = lose ? 0 : 2;
        };
        const auto before = modbus->received.size();
        EXPECT_FALSE(model.WriteParam(counter, QStringLiteral("100")));
        EXPECT_EQ(modbus->received.size() - before, kParamAttempts);
        EXPECT_EQ(model.LastWrite(), firstLost ? WriteOutcome::Unanswered : WriteOutcome::Refused);
        EXPECT_EQ(counterIn(*modbus), firstLost ? 100 : -7);
        modbus->onRequest = {};
        modbus->faults = {};
        test::clock().sleepMs(4000);
    }
}

// A closing's give-back over a dead line: the write that finds the line
// silent keeps all its retries and waits, and each write after it is tried
// once, a time-out and the pause, without the wait for the unanswered
// address. A refused reply is no silence, a lost one neither once a retry
// is answered, and one heard ends the silence; outside a give-back every
// write keeps its retries.
TEST_F(ProtocolPattern, AGiveBackTriesEachWriteOnceOnceTheLineIsSilent)
{
    constexpr int kWrites = 4;
    const QString setpoint = QStringLiteral("SETPOINT");
    enum class Wire { Dead, Refusing, FirstRepliesLost };
    const struct {
        const char* name;
        bool kelvo;
        Wire wire;
        bool givingBack;
        int sent;
        bool written;
    } cases[] = {
        {"dead", false, Wire::Dead, true, kParamAttempts + kWrites - 1, false},
        {"dead, Kelvo", true, Wire::Dead, true, kParamAttempts + kWrites - 1, false},
        {"dead, no give-back", false, Wire::Dead, false, kParamAttempts * kWrites, false},
        {"refusing", false, Wire::Refusing, true, kParamAttempts * kWrites, false},
        {"each first reply lost", false, Wire::FirstRepliesLost, true, 2 * kWrites, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::Instrument& device = c.kelvo ? *kelvo : *modbus;
        port.SetProtocol(c.kelvo ? spKelvo : spModbus);
        device.faults.silent = c.wire == Wire::Dead;
        device.faults.exceptionCode = c.wire == Wire::Refusing ? 4 : 0;
        device.onRequest = [lose = c.wire == Wire::FirstRepliesLost](sim::Instrument& in, const QByteArray&) mutable {
            in.faults.loseReplies = lose ? 1 : 0;
            lose = !lose;
        };
        const auto before = device.received.size();
        const qint64 start = test::clock().nowMs();
        {
            std::optional<TGivingBack> closing;
            if (c.givingBack)
                closing.emplace(model);
            for (int n = 0; n < kWrites; ++n)
                EXPECT_EQ(model.WriteParam(setpoint, QString::number(n)), c.written) << n;
        }
        const qint64 took = test::clock().nowMs() - start;
        EXPECT_EQ(device.received.size() - before, c.sent);
        if (c.wire == Wire::Dead && c.givingBack) {
            const TprDevReg* reg = model.Reg(setpoint);
            const int t = line.readTimeoutMs(c.kelvo ? reg->KelvoWriteFrame.Expected : reg->ModbusWriteFrame.Expected);
            const int p = model.WritePauseMs();
            // Kelvo replies name their register: no wait before a retry.
            const int waits = c.kelvo ? 0 : (kParamAttempts - 1) * t;
            EXPECT_EQ(took, kParamAttempts * (t + p) + waits + (kWrites - 1) * (t + p));
        }
        device.faults = {};
        device.onRequest = {};
        test::clock().sleepMs(4000);
    }

    // A reply heard ends the silence: the line answers again, and a write
    // whose first reply is lost is tried again and done.
    port.SetProtocol(spModbus);
    const TGivingBack closing(model);
    modbus->faults.silent = true;
    EXPECT_FALSE(model.WriteParam(setpoint, QStringLiteral("1")));
    modbus->faults.silent = false;
    // Long enough for the echoes owed to the dead write to be given up.
    test::clock().sleepMs(4000);
    EXPECT_TRUE(model.WriteParam(setpoint, QStringLiteral("2")));
    modbus->faults.loseReplies = 1;
    const auto before = modbus->received.size();
    EXPECT_TRUE(model.WriteParam(setpoint, QStringLiteral("3")));
    EXPECT_EQ(modbus->received.size() - before, 2);
    EXPECT_EQ(modbus->modbusReal(sim::Table::Holding, 2, rtFLOAT), 3.0);
}

// A variant read is retried as a parameter read: every attempt over a dead
// line, but one inside a give-back that found the line silent.
TEST_F(ProtocolPattern, AVariantReadIsTriedOnceOnceAGiveBackFoundTheLineSilent)
{
    const QString type = QStringLiteral("DEVICETYPE");
    modbus->faults.silent = true;
    auto before = modbus->received.size();
    EXPECT_EQ(model.ReadVariant(type), std::nullopt);
    EXPECT_EQ(modbus->received.size() - before, kParamAttempts);
    {
        const TGivingBack closing(model);
        EXPECT_FALSE(model.WriteParam(QStringLiteral("SETPOINT"), QStringLiteral("1")));
        before = modbus->received.size();
        EXPECT_EQ(model.ReadVariant(type), std::nullopt);
        EXPECT_EQ(modbus->received.size() - before, 1);
    }
    modbus->faults = {};
    test::clock().sleepMs(4000);
    EXPECT_EQ(model.ReadVariant(type), 110);
}

TEST_F(ProtocolPattern, ForeignKeysAndUnknownProtocolsSendNothing)
{
    QString text;
    EXPECT_FALSE(model.ReadParam(QStringLiteral("NOSUCH"), text));
    EXPECT_FALSE(model.ReadParam(QString(), text));
    EXPECT_FALSE(model.WriteParam(QStringLiteral("NOSUCH"), QStringLiteral("1")));
    EXPECT_EQ(test::clock().nowMs(), 0);
    EXPECT_TRUE(bus.traffic.isEmpty());

    port.SetProtocol(2);
    EXPECT_FALSE(model.ReadReg(model.Reg(QStringLiteral("DEVICETYPE"))));
    EXPECT_EQ(test::clock().nowMs(), kReadPauseMs);
    EXPECT_FALSE(model.WriteReg(model.Reg(QStringLiteral("COUNTER")), QStringLiteral("1")));
    EXPECT_EQ(test::clock().nowMs(), kReadPauseMs + 200);
    EXPECT_TRUE(bus.traffic.isEmpty());
}

TEST_F(ProtocolPattern, CheckParamComparesTheTextExactly)
{
    modbus->setModbus(sim::Table::Holding, 1, rtUBYTE, 5);
    EXPECT_TRUE(model.CheckParam(QStringLiteral("DEVICEADDRESS"), QStringLiteral("5")));
    EXPECT_FALSE(model.CheckParam(QStringLiteral("DEVICEADDRESS"), QStringLiteral("05")));
    EXPECT_FALSE(model.CheckParam(QStringLiteral("DEVICEADDRESS"), QStringLiteral(" 5")));
}

// Also a model that speaks Modbus only, on a Kelvo line where it sends nothing.
TEST_F(ProtocolPattern, AWriteTextThatIsNoNumberRaisesBeforeSending)
{
    TprModel only(kModbusOnlyModel);
    only.SetPort(&port);
    only.SetAddress(3);
    for (quint8 protocol : {spModbus, spKelvo}) {
        port.SetProtocol(protocol);
        for (TprModel* m : {&model, &only}) {
            for (const char* bad : {"abc", "nan", "inf", "1.5", "1e39"})
                EXPECT_ANY_THROW(m->WriteParam(QStringLiteral("SETPOINT"), QString::fromUtf8(bad)))
                    << bad << " protocol " << int(protocol) << (m == &only ? " Modbus only" : "");
        }
        EXPECT_ANY_THROW(model.WriteParam(QStringLiteral("COUNTER"), QStringLiteral("1,5")));
    }
    EXPECT_TRUE(bus.traffic.isEmpty());
    // Not even the write pause has passed.
    EXPECT_EQ(test::clock().nowMs(), 0);
}

TEST_F(ProtocolPattern, SpecialRealValuesAreGoodReads)
{
    modbus->setModbus(sim::Table::Holding, 2, rtFLOAT, std::numeric_limits<double>::quiet_NaN());
    kelvo->setKelvo(1, 2, rtFLOAT, -std::numeric_limits<double>::infinity());
    QString text;
    EXPECT_TRUE(model.ReadParam(QStringLiteral("SETPOINT"), text));
    EXPECT_EQ(text, QStringLiteral("NAN"));
    useKelvo();
    EXPECT_TRUE(model.ReadParam(QStringLiteral("SETPOINT"), text));
    EXPECT_EQ(text, QStringLiteral("-INF"));
    // What reads as such can never be written back.
    EXPECT_ANY_THROW(model.WriteParam(QStringLiteral("SETPOINT"), text));
}

TEST_F(ProtocolPattern, AModbusOnlyModelSendsNothingOnAKelvoLine)
{
    TprModel only(kModbusOnlyModel);
    only.SetPort(&port);
    only.SetAddress(3);
    ASSERT_TRUE(only.ModbusOnly());
    useKelvo();
    TprDevReg* reg = only.Reg(QStringLiteral("SETPOINT"));
    reg->Value = QStringLiteral("stale");
    EXPECT_FALSE(only.ReadReg(reg));
    EXPECT_TRUE(reg->Value.isEmpty());
    EXPECT_EQ(test::clock().nowMs(), kReadPauseMs);
    EXPECT_FALSE(only.WriteParam(QStringLiteral("SETPOINT"), QStringLiteral("1")));
    EXPECT_EQ(test::clock().nowMs(), kReadPauseMs + 3 * 500);
    EXPECT_TRUE(bus.traffic.isEmpty());
}

// In a map that has Kelvo addresses, a register without one is sent
// nothing on a Kelvo line and fails after its pause; the others answer.
TEST_F(ProtocolPattern, ARegisterWithoutKelvoAddressSendsNothingOnAKelvoLine)
{
    TprModel partly(kPartlyKelvoModel);
    partly.SetPort(&port);
    partly.SetAddress(3);
    ASSERT_FALSE(partly.ModbusOnly());
    useKelvo();
    QString text;
    EXPECT_TRUE(partly.ReadParam(QStringLiteral("SETPOINT"), text));
    EXPECT_EQ(text, QStringLiteral("20,5"));
    bus.traffic.clear();
    const qint64 start = test::clock().nowMs();
    TprDevReg* reg = partly.Reg(QStringLiteral("FUNCTION"));
    EXPECT_FALSE(partly.HasKelvoAddress(reg));
    EXPECT_FALSE(partly.ReadReg(reg));
    EXPECT_EQ(test::clock().nowMs() - start, kReadPauseMs);
    EXPECT_FALSE(partly.WriteReg(reg, QStringLiteral("1")));
    EXPECT_EQ(test::clock().nowMs() - start, kReadPauseMs + 200);
    EXPECT_TRUE(bus.traffic.isEmpty());
    // On Modbus it is a register like any other.
    port.SetProtocol(spModbus);
    modbus->setModbus(sim::Table::Holding, 6, rtUINT, 9);
    EXPECT_TRUE(partly.ReadParam(QStringLiteral("FUNCTION"), text));
    EXPECT_EQ(text, QStringLiteral("9"));
}

TEST_F(ProtocolPattern, AReplyOfAShorterTypeIsDecodedByItsOwnType)
{
    // The register expects two data bytes; the instrument answers with one,
    // so the port waits out its read time-out and the reply still counts.
    useKelvo();
    kelvo->setKelvo(0, 0, rtUBYTE, 200);
    QString text;
    const qint64 start = test::clock().nowMs();
    EXPECT_TRUE(model.ReadParam(QStringLiteral("DEVICETYPE"), text));
    EXPECT_EQ(text, QStringLiteral("200"));
    EXPECT_EQ(test::clock().nowMs() - start, line.readTimeoutMs(8) + kReadPauseMs);
    // A longer type arrives cut short and is refused.
    kelvo->setKelvo(0, 0, rtULONG, 7);
    EXPECT_FALSE(model.ReadParam(QStringLiteral("DEVICETYPE"), text));
}

// A value for a register of a configuration file is held to the register
// type's own width and sign on both protocols: Modbus sends a byte in a
// whole word and Kelvo sends its byte, yet -1 or 256 in a byte would reach
// the instrument as another number either way.
TEST_F(ProtocolPattern, AWriteFromOutsideFitsTheRegistersOwnType)
{
    // clang-format off
    constexpr RegDef kEveryType[] = {
        {"B", 0, 0, 0, 0, rtBOOL, 3},   {"UB", 0, 1, 1, 0, rtUBYTE, 3}, {"SB", 0, 2, 2, 0, rtBYTE, 3},
        {"UI", 0, 3, 3, 0, rtUINT, 3},  {"SI", 0, 4, 4, 0, rtINT, 3},   {"UL", 0, 5, 5, 0, rtULONG, 3},
        {"SL", 0, 6, 7, 0, rtLONG, 3},  {"F", 0, 7, 9, 0, rtFLOAT, 3},
    };
    // clang-format on
    TprModel typed(ModelSpec{kEveryType, 200});
    typed.SetPort(&port);
    typed.SetAddress(3);
    const struct {
        const char* key;
        const char* value;
        bool fits;
    } cases[] = {
        {"B", "0", true},
        {"B", "1", true},
        {"B", "2", false},
        {"B", "-1", false},
        {"UB", "0", true},
        {"UB", "255", true},
        {"UB", "256", false},
        {"UB", "-1", false},
        {"SB", "-128", true},
        {"SB", "127", true},
        {"SB", "128", false},
        {"SB", "-129", false},
        {"UI", "65535", true},
        {"UI", "65536", false},
        {"UI", "-1", false},
        {"SI", "-32768", true},
        {"SI", "32767", true},
        {"SI", "32768", false},
        {"SI", "-32769", false},
        {"UL", "4294967295", true},
        {"UL", "4294967296", false},
        {"UL", "-1", false},
        {"SL", "-2147483648", true},
        {"SL", "2147483647", true},
        {"SL", "2147483648", false},
        {"SL", "-2147483649", false},
        {"F", "3,4e38", true},
        {"F", "-3,4e38", true},
        {"F", "3,5e38", false},
        {"F", "-3,5e38", false},
        {"UB", "1,5", false},
        {"B", "0,5", false},
    };
    for (quint8 protocol : {spModbus, spKelvo}) {
        port.SetProtocol(protocol);
        for (const auto& c : cases)
            EXPECT_EQ(typed.CanWriteParam(QString::fromLatin1(c.key), QString::fromLatin1(c.value)), c.fits)
                << c.key << " = " << c.value << " protocol " << int(protocol);
    }
    EXPECT_TRUE(bus.traffic.isEmpty());
}
