// A settings page on the in-process bus, with every fixed pause switched off
// so that only the program's own work is measured: how long an Ulvan-110
// takes from its selection in the tree to its first tab showing values, and
// the CPU time of one tick of a tab of ten registers, the simulated
// instrument's answers included.

#include "app/MainUnit.h"
#include "bench/BenchSupport.h"
#include "core/link/PortEnumerator.h"
#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/page/DevicePage.h"
#include "core/registers/NumberText.h"
#include "devices/Families.h"
#include "sim/SimConverters.h"
#include "sim/SimLine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int kUlvan110 = 149;
constexpr int kAddress = 1;

// Times only the stretch from making the device current to the end of the first event pass. The
// window, port and device are set up once, so each round measures a selection and not a start-up.
void BM_SelectUlvan110(benchmark::State& state)
{
    platform::setClock(std::make_unique<bench::NoPauseClock>());
    registerFamilies();
    sim::Bus bus;
    sim::populateConverter(bus.add(kAddress, sim::Protocol::Modbus), kUlvan110);
    sim::SimLine line(bus);
    setPortEnumerator(std::make_unique<FixedPortEnumerator>(QStringList{QStringLiteral("/dev/ttyS0")}));
    {
        // This block ends the window's life while the line and bus it was built on still exist,
        // and before the enumerator and clock are put back below.
        TMainForm main(line, {QStringLiteral("nocommcheck")});
        main.show();
        QCoreApplication::processEvents();
        QTreeWidget* tree = main.Devices();
        QTreeWidgetItem* port = main.RootItem()->child(0);
        tree->setCurrentItem(port);
        QTreeWidgetItem* device = main.AddDevice(port, kUlvan110, kAddress);
        std::vector<double> rounds;
        for (auto _ : state) {
            QElapsedTimer timer;
            timer.start();
            tree->setCurrentItem(device);
            // Looked up before any events run, so setCurrentItem itself must have built the page
            // and filled in the address; a missing field or any text but "1" ends the run with an
            // error.
            const auto* address = main.PagePanel()->findChild<QLineEdit*>(QStringLiteral("edAddress"));
            if (!address || address->text() != QString::number(kAddress)) {
                state.SkipWithError("the page shows no address");
                break;
            }
            // The page's first paint belongs to what the user waits for.
            QCoreApplication::processEvents();
            // Nanoseconds become milliseconds for the summary and seconds for the library:
            // 12,500,000 ns is kept as 12.5 and reported as 0.0125.
            rounds.push_back(double(timer.nsecsElapsed()) / 1e6);
            state.SetIterationTime(rounds.back() / 1000);
            // Qt signals a change only when the current item differs, so the port must be current
            // again before the device can be selected anew.
            tree->setCurrentItem(port);
            // No event loop runs here, so widgets given to deleteLater are destroyed by this call,
            // after the time was taken and before the next round starts.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (!rounds.empty())
            bench::summarise(__func__, QStringLiteral("Ulvan-110 selected to its first tab showing values: "
                                                      "first %1 ms, median of %2 rounds %3 ms")
                                           .arg(bench::num(rounds.front()))
                                           .arg(rounds.size())
                                           .arg(bench::num(bench::median(rounds))));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setPortEnumerator(nullptr);
    platform::setClock(nullptr);
}
BENCHMARK(BM_SelectUlvan110)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// Ten registers of the kinds a converter's tab shows.
// clang-format off
constexpr RegDef kTenRegisters[] = {
    {"INPUTT", 0, 1, 10, 0, rtFLOAT, 3},      {"INPUTOHM", 0, 2, 12, 0, rtFLOAT, 3},
    {"IOUT", 0, 3, 14, 0, rtFLOAT, 3},        {"CONNRESISTANCE", 0, 4, 16, 0, rtFLOAT, 3},
    {"IEXC", 0, 5, 18, 0, rtFLOAT, 3},        {"VREF", 0, 6, 20, 0, rtFLOAT, 3},
    {"DIAGNOSTICS", 0, 7, 22, 0, rtUINT, 3},  {"DEVICEFUNCTION", 0, 8, 23, 0, rtUINT, 3},
    {"SENSORTYPE", 0, 9, 24, 0, rtUBYTE, 3},  {"FIRMWARE", 0, 10, 25, 6, rtASCIIZ, 3},
};
// clang-format on
constexpr ModelSpec kTenRegisterModel{kTenRegisters, 200};

// Calls the page's timer handler directly, so ticks follow one another without waiting for the
// timer's interval. The simulated line counts its reads, which tells how many registers a tick
// touched.
void BM_TenRegisterTick(benchmark::State& state)
{
    platform::setClock(std::make_unique<bench::NoPauseClock>());
    sim::Bus bus;
    sim::Instrument& device = bus.add(kAddress, sim::Protocol::Modbus);
    // Each register holds a value fit for its type: the text "1.07", 23.456 for a float, 5 for the
    // rest.
    for (const RegDef& r : kTenRegisters) {
        if (r.type == rtASCIIZ)
            device.setModbusText(sim::Table::Holding, r.modbusRegister, "1.07", int(r.stringSize));
        else if (r.type == rtFLOAT)
            device.setModbus(sim::Table::Holding, r.modbusRegister, r.type, 23.456);
        else
            device.setModbus(sim::Table::Holding, r.modbusRegister, r.type, 5);
    }
    sim::SimLine line(bus);
    TprPort port;
    port.SetComPort(&line);
    line.open();
    port.ApplySettings();
    TprModel model(kTenRegisterModel);
    model.SetPort(&port);
    model.SetAddress(kAddress);

    QWidget host;
    host.resize(700, 500);
    auto* page = new TDevicePage(model, &host);
    page::TabSheet& tab = page->AddTab(QStringLiteral("Значения"));
    for (const RegDef& r : kTenRegisters) {
        const QString key = QString::fromLatin1(r.key);
        const page::Format format = r.type == rtFLOAT ? page::Fixed(3) : page::AsText();
        tab.read(key).display(r.key, key + QLatin1Char(':'), format);
    }
    page->resize(host.size());
    host.show();
    // Showing the page and its first paint happen here, before the baselines are taken, so they
    // count neither as CPU time nor as reads of a tick.
    QCoreApplication::processEvents();

    const int readsBefore = line.reads;
    const double cpuBefore = bench::threadCpuUs();
    for (auto _ : state)
        page->MainTimerTimer();
    // Totals are divided by ticks: 20,000 us over 100 ticks is 200 us each, and 1,000 reads over
    // the same ticks is 10 per tick, which makes 20 us per read.
    const double cpuPerTickUs = (bench::threadCpuUs() - cpuBefore) / double(state.iterations());
    const double readsPerTick = double(line.reads - readsBefore) / double(state.iterations());
    const auto* shown = page->findChild<QLineEdit*>(QStringLiteral("INPUTT"));
    // Checked once, after the loop. The value and the 3 decimals repeat what was stored in the
    // instrument and given to Fixed above, so they have to change together.
    if (!shown || shown->text() != numtext::fixed(23.456, 3))
        state.SkipWithError("the tab shows no values");
    state.counters["reads/tick"] = readsPerTick;
    bench::summarise(__func__, QStringLiteral("One tick of a tab of %1 registers, no wire: %2 us CPU "
                                              "(%3 us per register read)")
                                   .arg(readsPerTick)
                                   .arg(bench::num(cpuPerTickUs))
                                   .arg(bench::num(cpuPerTickUs / readsPerTick)));
    page->MainTimer->stop();
    platform::setClock(nullptr);
}
BENCHMARK(BM_TenRegisterTick)->Unit(benchmark::kMicrosecond);

} // namespace
