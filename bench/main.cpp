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
#include <vector>

namespace {

// Remembers the time per read of the two masters as the console shows them,
// and closes the report with the summary.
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
        std::vector<std::string> lines;
        if (const std::string comparison = comparisonLine(); !comparison.empty())
            lines.push_back(comparison);
        for (const auto& [name, text] : bench::summaryLines())
            lines.push_back(text);
        if (lines.empty())
            return;
        std::printf("\nSummary:\n");
        for (std::string& line : lines) {
            // A line's own continuation lines sit further in.
            for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at + 1))
                line.insert(at + 1, "    ");
            std::printf("  %s\n", line.c_str());
        }
    }

private:
    std::string comparisonLine() const
    {
        const auto ours = secondsPerRead_.find(bench::kTelvaneRead);
        const auto theirs = secondsPerRead_.find(bench::kLibmodbusRead);
        if (ours == secondsPerRead_.end() || theirs == secondsPerRead_.end() || theirs->second <= 0)
            return {};
        return QStringLiteral("One register read over a pseudo-terminal: Telvane %1 us, libmodbus %2 us, "
                              "ratio Telvane/libmodbus %3")
            .arg(bench::num(ours->second * 1e6), bench::num(theirs->second * 1e6),
                 bench::num(ours->second / theirs->second, 2))
            .toStdString();
    }

    std::map<std::string, double> secondsPerRead_;
};

// The offscreen platform cannot raise a window and says so every time a
// window asks; that tells nothing about the program and breaks up the table.
void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, text).toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv)
{
    // The windows measured here are never meant to be seen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietOffscreen);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ComparingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
