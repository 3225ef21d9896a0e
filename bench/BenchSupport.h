#pragma once
// What the benchmarks share: a clock without pauses, the thread's CPU time,
// and the summary lines printed after the table.

#include "core/platform/Platform.h"

#include <QLocale>
#include <QString>
#include <algorithm>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Real time for the line's time-outs, no time at all for the fixed pauses.
class NoPauseClock : public platform::SystemClock {
public:
    void sleepMs(qint64) override {}
};

// CPU time of the calling thread, in microseconds.
inline double threadCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// One line per benchmark, in the order they first reported; a benchmark the
// library runs again (to size its iterations) replaces its own line.
inline std::vector<std::pair<std::string, std::string>>& summaryLines()
{
    static std::vector<std::pair<std::string, std::string>> lines;
    return lines;
}

inline void summarise(const std::string& benchmark, const QString& line)
{
    auto& lines = summaryLines();
    const auto it = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == benchmark; });
    if (it != lines.end())
        it->second = line.toStdString();
    else
        lines.emplace_back(benchmark, line.toStdString());
}

// A number with a fixed count of decimals, as the summary prints it.
inline QString num(double value, int decimals = 1) { return QLocale::c().toString(value, 'f', decimals); }

} // namespace bench
