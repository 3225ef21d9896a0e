// telvane-bench: Google Benchmark with a Qt application around it (the
// serial port and the windows need one; the windows stay offscreen), and a
// summary after the table: the two Modbus masters that read over a
// pseudo-terminal compared, and the benchmarks' own lines.

#include "bench/BenchSupport.h"
#include "bench/Compare.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// Remembers the time per read of the two masters as the console shows them.
class ComparingReporter : public benchmark::ConsoleReporter {
public:
    ComparingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                secondsPerRead_[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nSummary:\n");
        printComparison();
        for (const auto& [name, line] : bench::summaryLines())
            std::printf("  %s\n", line.c_str());
    }

private:
    void printComparison() const
    {
        const auto ours = secondsPerRead_.find(bench::kTelvaneRead);
        const auto theirs = secondsPerRead_.find(bench::kLibmodbusRead);
        if (ours == secondsPerRead_.end() || theirs == secondsPerRead_.end() || theirs->second <= 0)
            return;
        std::printf("  One register read over a pseudo-terminal: Telvane %.1f us, libmodbus %.1f us, "
                    "ratio Telvane/libmodbus %.2f\n",
                    ours->second * 1e6, theirs->second * 1e6, ours->second / theirs->second);
    }

    std::map<std::string, double> secondsPerRead_;
};

} // namespace

int main(int argc, char** argv)
{
    // The windows measured here are never meant to be seen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
