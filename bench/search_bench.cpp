// A bus search of every address of an empty bus at 115200 baud over a
// pseudo-terminal, in real time and through the program's own search
// window, against the time its time-out and pause add up to; and how long
// the window went without handling its events meanwhile.

#include "app/SearchUnit.h"
#include "bench/BenchSupport.h"
#include "core/link/QtSerialLine.h"
#include "core/nodes/prPort.h"
#include "sim/SimProcess.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kIdentificationReplyBytes = 7;
constexpr int kHeartbeatMs = 10;

class CountingTarget : public SearchTarget {
public:
    void AddDevice(int, int) override { ++found; }
    int found = 0;
};

// A timer that should fire every 10 ms; the waits between its ticks are
// how long the event loop was held up.
class Heartbeat {
public:
    Heartbeat()
    {
        timer_.setInterval(kHeartbeatMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] { gapsMs.push_back(double(since_.restart())); });
        since_.start();
        timer_.start();
    }
    std::vector<double> gapsMs;

private:
    QTimer timer_;
    QElapsedTimer since_;
};

void searchEmptyBus(benchmark::State& state)
{
    sim::SimProcess sim(QStringLiteral(TELVANE_SIM_PATH), {});
    platform::setClock(std::make_unique<platform::SystemClock>());
    QtSerialLine line;
    TprPort port;
    port.SetComPort(&line);
    port.SetPortName(sim.portPath());
    port.SetBaud(QStringLiteral("115200"));
    port.SetTimeout(0);
    line.open();
    port.ApplySettings();
    const int timeoutMs = line.readTimeoutMs(kIdentificationReplyBytes);

    CountingTarget target;
    qint64 elapsedMs = 0;
    int addresses = 0;
    std::vector<double> gapsMs;
    for (auto _ : state) {
        TSearchForm search;
        search.Port = &port;
        search.Target = &target;
        addresses = search.MaxAddress() + 1;
        Heartbeat heartbeat;
        QElapsedTimer timer;
        timer.start();
        search.exec();
        elapsedMs = timer.elapsed();
        gapsMs = heartbeat.gapsMs;
        state.SetIterationTime(double(elapsedMs) / 1000);
    }
    line.close();
    platform::setClock(nullptr);
    if (target.found != 0 || addresses == 0 || gapsMs.empty()) {
        state.SkipWithError("the empty bus answered, or nothing was searched");
        return;
    }

    const double expectedMs = double(addresses) * (timeoutMs + kSearchPauseMs);
    const double longestGapMs = *std::max_element(gapsMs.begin(), gapsMs.end());
    state.counters["expected_ms"] = expectedMs;
    state.counters["ratio"] = double(elapsedMs) / expectedMs;
    state.counters["longest_gap_ms"] = longestGapMs;
    bench::summarise("BM_SearchEmptyBus",
                     QStringLiteral("Search of %1 addresses, empty bus, 115200 baud, automatic time-out: %2 s "
                                    "against %1 x (%3 ms time-out + %4 ms pause) = %5 s, ratio %6\n"
                                    "the search window between handled events: longest %7 ms, median %8 ms")
                         .arg(addresses)
                         .arg(bench::num(double(elapsedMs) / 1000, 2))
                         .arg(timeoutMs)
                         .arg(kSearchPauseMs)
                         .arg(bench::num(expectedMs / 1000, 2))
                         .arg(bench::num(double(elapsedMs) / expectedMs, 3))
                         .arg(bench::num(longestGapMs, 0))
                         .arg(bench::num(bench::median(gapsMs), 0)));
}

void BM_SearchEmptyBus(benchmark::State& state)
{
    // The simulator that does not start, or a terminal that does not open.
    try {
        searchEmptyBus(state);
    } catch (const std::exception& e) {
        platform::setClock(nullptr);
        state.SkipWithError(e.what());
    }
}
// About twenty seconds of real pauses: once is enough.
BENCHMARK(BM_SearchEmptyBus)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
