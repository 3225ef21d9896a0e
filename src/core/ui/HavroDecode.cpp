/*
 * Turns a Havro archive into a readable file by adding one fixed offset to every byte.
 * DecodeHavroArchive asks for the two paths and passes them to DecodeHavroFile, which copies block
 * by block under a progress form. The result is judged after the loop, from the output size and
 * any read error kept until then.
 */
#include "core/ui/HavroDecode.h"

#include "core/platform/Platform.h"
#include "core/registers/ChosenValues.h"
#include "core/ui/ProgressUnit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVector>
#include <memory>

namespace {

const QString kDecodeError = QStringLiteral("Ошибка раскодирования архива!");

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a), fb(b);
    // Canonical paths resolve links, so two names of one file match. They are empty for a missing
    // file, hence the cleaned absolute paths below.
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return QDir::cleanPath(fa.absoluteFilePath()) == QDir::cleanPath(fb.absoluteFilePath());
}

QString ioError(const QFile& file)
{
    return QStringLiteral("Ошибка ввода-вывода: %1\r\n%2").arg(QDir::toNativeSeparators(file.fileName()), file.errorString());
}

} // namespace

bool DecodeHavroFile(QWidget* owner, const QString& source, const QString& destination)
{
    // Writing over the archive itself would destroy it before it is read.
    if (sameFile(source, destination)) {
        platform::errorBox(owner, kDecodeError);
        return false;
    }
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        platform::errorBox(owner, ioError(in));
        return false;
    }
    auto progress = std::make_unique<TProgressForm>(owner);
    progress->show();

    QFile out(destination);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        progress.reset();
        platform::errorBox(owner, ioError(out));
        return false;
    }

    const qint64 size = in.size();
    qint64 done = 0;
    QString failure;
    QVector<char> block(kHavroBlockSize);
    for (;;) {
        const qint64 n = in.read(block.data(), kHavroBlockSize);
        if (n < 0) {
            failure = ioError(in);
            break;
        }
        if (n == 0)
            break;
        // The cast keeps only the low eight bits, so the sum wraps: were the offset 10, byte 250
        // would become 4.
        for (qint64 i = 0; i < n; ++i)
            block[i] = static_cast<char>(static_cast<unsigned char>(block[i]) + chosen::kHavroArchiveOffset);
        // A short write stores no failure text; the size comparison after the loop catches it.
        if (out.write(block.data(), n) < n)
            break;
        done += n;
        // An empty archive leaves the loop at its first read, before this division by size.
        progress->SetPosition(static_cast<int>(done * progress->Maximum() / size));
        progress->repaint();
    }
    out.flush();
    const bool whole = out.size() == size;
    out.close();
    // A partial result is deleted. If a read error cut it short, the user sees this message and
    // then the stored one.
    if (!whole) {
        out.remove();
        platform::errorBox(owner, kDecodeError);
    }
    in.close();
    progress.reset();
    if (!failure.isEmpty())
        platform::errorBox(owner, failure);
    return whole && failure.isEmpty();
}

void DecodeHavroArchive(QWidget* owner)
{
    const QString home = QDir::homePath();
    const QString source = platform::fileDialogs().openFileName(owner, QStringLiteral("Открыть архив Havro"), home,
                                                                QString());
    if (source.isEmpty())
        return;
    // An archive named a.dat is offered as a.dat_Decoded.csv in the home folder, wherever the
    // source lies.
    const QString offered = QDir(home).filePath(QFileInfo(source).fileName() + QStringLiteral("_Decoded.csv"));
    const QString destination = platform::fileDialogs().saveFileName(owner, QStringLiteral("Сохранить архив Havro"),
                                                                     offered, QString(), QString());
    if (destination.isEmpty())
        return;
    platform::BusyCursorGuard busy;
    DecodeHavroFile(owner, source, destination);
}
