// How fast the logger's archive is turned into text: a 50 MB archive in a
// temporary directory, converted as the menu command converts it (with its
// progress window), the file already in the page cache.

#include "bench/BenchSupport.h"
#include "logger/HavroDecode.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kArchiveBytes = 50'000'000;
constexpr qint64 kChunkBytes = 1'000'000;

// Bytes of every value, in a pattern that does not repeat within a chunk.
bool writeArchive(const QString& path)
{
    QByteArray chunk(kChunkBytes, Qt::Uninitialized);
    for (qint64 i = 0; i < kChunkBytes; ++i)
        chunk[i] = static_cast<char>((i * 31 + i / 256) & 0xFF);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    for (qint64 done = 0; done < kArchiveBytes; done += kChunkBytes)
        if (file.write(chunk) != kChunkBytes)
            return false;
    return true;
}

void BM_HavroDecode(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("archive.dat"));
    const QString destination = dir.filePath(QStringLiteral("archive.dat_Decoded.csv"));
    if (!dir.isValid() || !writeArchive(source)) {
        state.SkipWithError("cannot write the archive");
        return;
    }
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        if (!logger::DecodeHavroFile(nullptr, source, destination) || QFileInfo(destination).size() != kArchiveBytes) {
            state.SkipWithError("the conversion failed");
            return;
        }
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const double bytes = double(kArchiveBytes) * double(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    bench::summarise(__func__, QStringLiteral("Archive conversion, %1 MB file: %2 MB/s (%3 s per file)")
                                   .arg(kArchiveBytes / 1'000'000)
                                   .arg(bench::num(bytes / 1e6 / seconds, 1))
                                   .arg(bench::num(seconds / double(state.iterations()), 3)));
}
BENCHMARK(BM_HavroDecode)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
