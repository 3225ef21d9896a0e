// The cost of one register read over a pseudo-terminal against telvane-sim:
// the program's port node and Qt serial line, side by side with libmodbus
// reading the same simulated instrument. The program's fixed pauses are
// switched off so only the exchange itself is measured.

#include "bench/BenchSupport.h"
#include "bench/Compare.h"
#include "core/link/QtSerialLine.h"
#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/platform/Platform.h"
#include "sim/SimProcess.h"

#include <benchmark/benchmark.h>
#include <modbus.h>

#include <memory>

namespace {

const QStringList kInstrument = {QStringLiteral("--device"), QStringLiteral("1:modbus:149"),
                                 QStringLiteral("--holding"), QStringLiteral("1:0:uint=1234")};

constexpr RegDef kRegisters[] = {{"VALUE", 1, 0, 0, 0, rtUINT, 3}};
constexpr ModelSpec kModel{kRegisters, 200};

void BM_TelvaneReadOverPty(benchmark::State& state)
{
    sim::SimProcess sim(QStringLiteral(TELVANE_SIM_PATH), kInstrument);
    platform::setClock(std::make_unique<bench::NoPauseClock>());
    QtSerialLine line;
    TprPort port;
    TprModel model(kModel);
    port.SetComPort(&line);
    port.SetPortName(sim.portPath());
    model.SetPort(&port);
    line.open();
    port.ApplySettings();
    model.SetAddress(1);
    TprDevReg* reg = model.RegAt(0);
    for (auto _ : state) {
        if (!model.ReadReg(reg) || reg->Value != QLatin1String("1234")) {
            state.SkipWithError("no good reply");
            break;
        }
    }
    line.close();
    platform::setClock(nullptr);
}
BENCHMARK(BM_TelvaneReadOverPty)->Unit(benchmark::kMicrosecond);

void BM_LibmodbusReadOverPty(benchmark::State& state)
{
    sim::SimProcess sim(QStringLiteral(TELVANE_SIM_PATH), kInstrument);
    modbus_t* ctx = modbus_new_rtu(sim.portPath().toLocal8Bit().constData(), 9600, 'N', 8, 2);
    if (!ctx || modbus_set_slave(ctx, 1) != 0 || modbus_connect(ctx) != 0) {
        state.SkipWithError("libmodbus cannot open the terminal");
        if (ctx)
            modbus_free(ctx);
        return;
    }
    std::uint16_t word = 0;
    for (auto _ : state) {
        if (modbus_read_registers(ctx, 0, 1, &word) != 1 || word != 1234) {
            state.SkipWithError("no good reply");
            break;
        }
    }
    modbus_close(ctx);
    modbus_free(ctx);
}
BENCHMARK(BM_LibmodbusReadOverPty)->Unit(benchmark::kMicrosecond);

} // namespace
