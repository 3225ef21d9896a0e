// Interoperability with libmodbus, an independent Modbus RTU implementation,
// both ways: the program as the master of a libmodbus slave, and libmodbus
// as the master of telvane-sim.

#include "e2e/E2eLine.h"
#include "sim/SimProcess.h"
#include "sim/SimPty.h"

#include <modbus.h>
#include <poll.h>

#include <atomic>
#include <cerrno>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace e2e {
namespace {

constexpr int kAddress = 1;

// A libmodbus slave on the master side of a pseudo-terminal. libmodbus wants
// a device path for its context but never opens it: the terminal's master
// descriptor is handed to it as its socket instead of connecting.
class LibmodbusSlave {
public:
    LibmodbusSlave()
        : ctx_(modbus_new_rtu(pty_.slavePath().toLocal8Bit().constData(), 9600, 'N', 8, 2)),
          map_(modbus_mapping_new_start_address(0, 0, 0, 0, 0, 20, 0, 10))
    {
        if (!ctx_ || !map_)
            throw std::runtime_error("libmodbus context");
        modbus_set_slave(ctx_, kAddress);
        modbus_set_socket(ctx_, pty_.master());
        thread_ = std::thread([this] { serve(); });
    }

    ~LibmodbusSlave()
    {
        stop_ = true;
        thread_.join();
        // Not modbus_close: the descriptor belongs to the terminal.
        modbus_free(ctx_);
        modbus_mapping_free(map_);
    }

    QString path() const { return pty_.slavePath(); }

    template <class F>
    auto withMapping(F f)
    {
        std::lock_guard lock(mutex_);
        return f(*map_);
    }

    QList<int> functions()
    {
        std::lock_guard lock(mutex_);
        return functions_;
    }

private:
    void serve()
    {
        std::uint8_t query[MODBUS_RTU_MAX_ADU_LENGTH];
        while (!stop_) {
            pollfd fd{pty_.master(), POLLIN, 0};
            if (::poll(&fd, 1, 20) <= 0)
                continue;
            const int n = modbus_receive(ctx_, query);
            if (n <= 0)
                continue;
            std::lock_guard lock(mutex_);
            functions_.append(query[1]);
            modbus_reply(ctx_, query, n, map_);
        }
    }

    sim::Pty pty_;
    modbus_t* ctx_;
    modbus_mapping_t* map_;
    std::mutex mutex_;
    QList<int> functions_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

class ProgramAgainstLibmodbus : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        slave.withMapping([](modbus_mapping_t& m) {
            m.tab_input_registers[0] = 149;
            m.tab_registers[2] = 0xFFF4; // -12
            m.tab_registers[4] = 0xEE90; // -70000 = 0xFFFEEE90, low-order register first
            m.tab_registers[5] = 0xFFFE;
            m.tab_registers[6] = 0x0000; // 20.5f = 0x41A40000
            m.tab_registers[7] = 0x41A4;
            m.tab_registers[12] = 0x5461; // "Tank 3"
            m.tab_registers[13] = 0x6E6B;
            m.tab_registers[14] = 0x2033;
            return 0;
        });
        openOn(slave.path(), spModbus, kAddress);
    }

    LibmodbusSlave slave;
};

TEST_F(ProgramAgainstLibmodbus, ReadsWithFunctionsThreeAndFour)
{
    EXPECT_EQ(read("DEVICETYPE"), QStringLiteral("149"));
    EXPECT_EQ(read("LEVEL"), QStringLiteral("-12"));
    EXPECT_EQ(read("COUNTER"), QStringLiteral("-70000"));
    EXPECT_EQ(read("SETPOINT"), QStringLiteral("20,5"));
    EXPECT_EQ(read("NAME"), QStringLiteral("Tank 3"));
    EXPECT_EQ(slave.functions(), (QList<int>{4, 3, 3, 3, 3}));
    EXPECT_TRUE(fatalFailures().isEmpty());
}

TEST_F(ProgramAgainstLibmodbus, WritesWithFunctionSixteenInModbusOrder)
{
    EXPECT_TRUE(model.WriteParam(QStringLiteral("SETPOINT"), QStringLiteral("-3,75")));
    EXPECT_TRUE(model.WriteParam(QStringLiteral("COUNTER"), QStringLiteral("123456")));
    EXPECT_TRUE(model.WriteParam(QStringLiteral("NAME"), QStringLiteral("Pump")));
    slave.withMapping([](modbus_mapping_t& m) {
        EXPECT_EQ(m.tab_registers[4], 0xE240); // 123456 = 0x0001E240, low-order register first
        EXPECT_EQ(m.tab_registers[5], 0x0001);
        EXPECT_EQ(m.tab_registers[6], 0x0000); // -3.75f = 0xC0700000
        EXPECT_EQ(m.tab_registers[7], 0xC070);
        EXPECT_EQ(m.tab_registers[12], 0x5075); // "Pu"
        EXPECT_EQ(m.tab_registers[13], 0x6D70); // "mp"
        EXPECT_EQ(m.tab_registers[14], 0x0000); // zero-padded to the string size
        return 0;
    });
    EXPECT_EQ(slave.functions(), (QList<int>{16, 16, 16}));
}

// libmodbus answers a register it does not map with an exception; the
// program takes that as no reply.
TEST_F(ProgramAgainstLibmodbus, ExceptionIsNoReply)
{
    TprDevReg* missing = model.Reg(QStringLiteral("MISSING"));
    EXPECT_FALSE(model.ReadReg(missing));
    EXPECT_TRUE(missing->Value.isEmpty());
    EXPECT_FALSE(model.WriteReg(missing, QStringLiteral("1")));
    EXPECT_EQ(slave.functions(), (QList<int>{3, 16}));
    EXPECT_TRUE(fatalFailures().isEmpty());
}

// libmodbus as the master of telvane-sim.
class LibmodbusAgainstSim : public test::Test {
protected:
    void SetUp() override
    {
        test::Test::SetUp();
        sim = std::make_unique<sim::SimProcess>(
            QStringLiteral(TELVANE_SIM_PATH),
            // A code no simulated family fills, so only the registers given here exist.
            QStringList{QStringLiteral("--device"), QStringLiteral("1:modbus:9"), QStringLiteral("--holding"),
                        QStringLiteral("1:0:uint=7"), QStringLiteral("--holding"), QStringLiteral("1:1:uint=8"),
                        QStringLiteral("--holding"), QStringLiteral("1:2:float=20.5")});
        ctx = modbus_new_rtu(sim->portPath().toLocal8Bit().constData(), 9600, 'N', 8, 2);
        ASSERT_NE(ctx, nullptr);
        modbus_set_slave(ctx, kAddress);
        modbus_set_response_timeout(ctx, 1, 0);
        ASSERT_EQ(modbus_connect(ctx), 0) << modbus_strerror(errno);
    }

    void TearDown() override
    {
        if (ctx) {
            modbus_close(ctx);
            modbus_free(ctx);
        }
        sim.reset();
        test::Test::TearDown();
    }

    std::unique_ptr<sim::SimProcess> sim;
    modbus_t* ctx = nullptr;
};

TEST_F(LibmodbusAgainstSim, ReadsAndWritesRegisters)
{
    std::uint16_t words[4] = {};
    ASSERT_EQ(modbus_read_input_registers(ctx, 0, 1, words), 1) << modbus_strerror(errno);
    EXPECT_EQ(words[0], 9);
    ASSERT_EQ(modbus_read_registers(ctx, 0, 4, words), 4) << modbus_strerror(errno);
    EXPECT_EQ(words[0], 7);
    EXPECT_EQ(words[1], 8);
    EXPECT_EQ(words[2], 0x0000); // 20.5f, low-order register first
    EXPECT_EQ(words[3], 0x41A4);

    const std::uint16_t written[2] = {0x1234, 0xFFFF};
    ASSERT_EQ(modbus_write_registers(ctx, 0, 2, written), 2) << modbus_strerror(errno);
    ASSERT_EQ(modbus_read_registers(ctx, 0, 2, words), 2) << modbus_strerror(errno);
    EXPECT_EQ(words[0], 0x1234);
    EXPECT_EQ(words[1], 0xFFFF);
}

TEST_F(LibmodbusAgainstSim, MissingRegisterIsIllegalAddress)
{
    std::uint16_t words[4] = {};
    // libmodbus leaves the exception in errno of the call that got it.
    const auto exceptionOf = [](int result) { return result == -1 ? errno : 0; };
    EXPECT_EQ(exceptionOf(modbus_read_registers(ctx, 3, 2, words)), EMBXILADD); // past the map
    EXPECT_EQ(exceptionOf(modbus_read_input_registers(ctx, 50, 1, words)), EMBXILADD);
    EXPECT_EQ(exceptionOf(modbus_write_registers(ctx, 40, 1, words)), EMBXILADD);
    // The line is still in step afterwards.
    EXPECT_EQ(modbus_read_registers(ctx, 0, 1, words), 1);
    EXPECT_EQ(words[0], 7);
}

} // namespace
} // namespace e2e
