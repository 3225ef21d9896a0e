#include "logger/HavroDecode.h"

#include "core/platform/Platform.h"
#include "core/platform/UserFiles.h"
#include "core/registers/ChosenValues.h"
#include "logger/ProgressUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QScopedValueRollback>
#include <QVector>
#include <cstring>
#include <memory>
#include <optional>

namespace logger {

namespace {

const QString kDecodeError = QStringLiteral("Ошибка раскодирования архива!");

// The window keeps processing messages while a conversion runs; this keeps
// a second one from starting under it.
bool gRunning = false;

// How often the progress window repaints during a conversion (and the
// window processes its messages): often enough to look alive, seldom
// enough that a fast disk is not held up by painting.
constexpr qint64 kRepaintMs = 50;

int gaugePosition(qint64 done, qint64 size, int maximum)
{
    // A file may yield more than it reported (one under /proc reports 0 bytes).
    if (done >= size)
        return maximum;
    return static_cast<int>(done * maximum / size);
}

// Adds the archive offset to every byte, modulo 256. Eight bytes go at a
// time, which keeps the conversion as fast as the disk: the low seven bits
// of each byte are added without a carry into the next byte, and the top
// bit comes from an exclusive or.
void shift(unsigned char* bytes, qint64 n)
{
    constexpr quint64 kTopBits = 0x8080808080808080ULL;
    constexpr quint64 kOffsets = 0x0101010101010101ULL * chosen::kHavroArchiveOffset;
    qint64 i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, 8);
        word = ((word & ~kTopBits) + (kOffsets & ~kTopBits)) ^ ((word ^ kOffsets) & kTopBits);
        std::memcpy(bytes + i, &word, 8);
    }
    for (; i < n; ++i)
        bytes[i] = static_cast<unsigned char>(bytes[i] + chosen::kHavroArchiveOffset);
}

// A short write is not yet a failure: the next one says what went wrong
// (a full disk, a file-size limit).
bool writeAll(QSaveFile& out, const char* data, qint64 n)
{
    while (n > 0) {
        const qint64 written = out.write(data, n);
        if (written <= 0)
            return false;
        data += written;
        n -= written;
    }
    return true;
}

// Shifts every byte of in into out and puts out in place; an empty result
// means the destination is whole.
QString convert(QFile& in, const QString& source, qint64 size, QSaveFile& out, TProgressForm& progress)
{
    qint64 done = 0;
    std::optional<qint64> painted;
    QVector<char> block(kHavroBlockSize);
    // Reading stops once the file has yielded more than its size: it is
    // not the file that was measured, and it may not end at all.
    while (done <= size) {
        const qint64 n = in.read(block.data(), kHavroBlockSize);
        if (n < 0)
            return platform::IoErrorText(source, in.errorString());
        if (n == 0)
            break;
        shift(reinterpret_cast<unsigned char*>(block.data()), n);
        if (!writeAll(out, block.data(), n))
            return platform::IoErrorText(out.fileName(), out.errorString());
        done += n;
        progress.SetPosition(gaugePosition(done, size, progress.Maximum()));
        const qint64 now = platform::clock().nowMs();
        if (!painted || now - *painted >= kRepaintMs) {
            painted = now;
            progress.repaint();
            QCoreApplication::processEvents();
        }
    }
    if (done != size)
        return QStringLiteral("Размер файла изменился во время чтения:\r\n%1").arg(QDir::toNativeSeparators(source));
    if (!out.commit())
        return platform::IoErrorText(out.fileName(), out.errorString());
    return {};
}

} // namespace

bool DecodeHavroFile(QWidget* ownerWidget, const QString& source, const QString& destination)
{
    if (gRunning)
        return false;
    const QScopedValueRollback<bool> running(gRunning, true);
    const QPointer<QWidget> owner(ownerWidget);
    QFile in;
    QString failure;
    if (!platform::OpenRegularFile(in, source, failure)) {
        platform::errorBox(owner, failure);
        return false;
    }
    // Writing over the archive, by whatever name, would destroy it.
    if (platform::IsSameFile(in, destination)) {
        platform::errorBox(owner, kDecodeError);
        return false;
    }
    if (!platform::CanReplaceFile(destination, failure)) {
        platform::errorBox(owner, failure);
        return false;
    }
    const qint64 size = in.size();
    auto progress = std::make_unique<TProgressForm>(owner);
    progress->show();
    bool opened = false;
    {
        // Written beside the destination and put in its place only when
        // whole, so a failure leaves what stood there before.
        QSaveFile out(destination);
        opened = out.open(QIODevice::WriteOnly);
        failure =
            opened ? convert(in, source, size, out, *progress) : platform::IoErrorText(destination, out.errorString());
    }
    progress.reset();
    if (failure.isEmpty())
        return true;
    if (opened)
        platform::errorBox(owner, kDecodeError);
    platform::errorBox(owner, failure);
    return false;
}

void DecodeHavroArchive(QWidget* owner)
{
    if (gRunning)
        return;
    const QString home = QDir::homePath();
    const QString source =
        platform::fileDialogs().openFileName(owner, QStringLiteral("Открыть архив Havro"), home, QString());
    if (source.isEmpty())
        return;
    const QString offered = QDir(home).filePath(QFileInfo(source).fileName() + QStringLiteral("_Decoded.csv"));
    const QString destination = platform::fileDialogs().saveFileName(owner, QStringLiteral("Сохранить архив Havro"),
                                                                     offered, QString(), QString());
    if (destination.isEmpty())
        return;
    platform::BusyCursorGuard busy;
    DecodeHavroFile(owner, source, destination);
}

} // namespace logger
