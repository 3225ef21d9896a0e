// The program's start-up to a shown device tree: from registering the
// instrument families and building the main window to its first show
// handled, with its ports in the tree. The first round is the first main
// window of the process (this file's benchmarks register before the
// others); the rounds after it find Qt's caches warm.

#include "app/MainUnit.h"
#include "bench/BenchSupport.h"
#include "core/link/PortEnumerator.h"
#include "devices/Families.h"
#include "sim/SimLine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

const QStringList kPorts = {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS1"), QStringLiteral("/dev/ttyUSB0"),
                            QStringLiteral("/dev/ttyUSB1")};

void BM_StartupToTree(benchmark::State& state)
{
    sim::Bus bus;
    sim::SimLine line(bus);
    setPortEnumerator(std::make_unique<FixedPortEnumerator>(kPorts));
    std::vector<double> rounds;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        registerFamilies();
        auto main = std::make_unique<TMainForm>(line, QStringList{});
        main->show();
        QCoreApplication::processEvents();
        const TNodeItem* root = main->RootItem();
        if (!root || root->childCount() != kPorts.size()) {
            state.SkipWithError("the tree lacks its ports");
            break;
        }
        rounds.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(rounds.back() / 1000);
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    setPortEnumerator(nullptr);
    if (rounds.empty())
        return;
    bench::summarise(__func__, QStringLiteral("Start-up to a shown tree with %1 ports: first %2 ms, "
                                              "median of %3 rounds %4 ms")
                                   .arg(kPorts.size())
                                   .arg(bench::num(rounds.front()))
                                   .arg(rounds.size())
                                   .arg(bench::num(bench::median(rounds))));
}
BENCHMARK(BM_StartupToTree)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
