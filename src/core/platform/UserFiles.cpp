#include "core/platform/UserFiles.h"

#include "core/platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString notRegular(const QString& path)
{
    return QStringLiteral("Можно выбрать только обычный файл:\r\n%1").arg(QDir::toNativeSeparators(path));
}

bool statPath(const QString& path, struct stat& st) { return ::stat(QFile::encodeName(path).constData(), &st) == 0; }

} // namespace

QString IoErrorText(const QString& path, const QString& reason)
{
    return QStringLiteral("Ошибка ввода-вывода: %1\r\n%2").arg(QDir::toNativeSeparators(path), reason);
}

bool OpenRegularFile(QFile& file, const QString& path, QString& error)
{
    // Looked at before opening: opening a serial device would already
    // change its lines, and a FIFO would wait.
    struct stat st {};
    if (statPath(path, st) && !S_ISREG(st.st_mode)) {
        error = notRegular(path);
        return false;
    }
    // Whatever the name has become since, opening does not wait for it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = IoErrorText(path, qt_error_string(errno));
        return false;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = notRegular(path);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = IoErrorText(path, file.errorString());
        return false;
    }
    return true;
}

bool ReadWholeFile(const QString& path, qint64 limit, QByteArray& bytes, QString& error)
{
    QFile file;
    if (!OpenRegularFile(file, path, error))
        return false;
    // One byte past the limit tells a file that has grown since it was measured.
    if (file.size() <= limit)
        bytes = file.read(limit + 1);
    if (file.error() != QFile::NoError) {
        error = IoErrorText(path, file.errorString());
        return false;
    }
    if (file.size() > limit || bytes.size() > limit) {
        bytes.clear();
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        error = QStringLiteral("Файл слишком велик (больше %1 МБ):\r\n%2")
                    .arg(locale.toString(limit / (qint64{1024} * 1024)), QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

bool CanReplaceFile(const QString& path, QString& error)
{
    // A name that cannot be looked at is left to opening, which says why.
    struct stat st {};
    if (!statPath(path, st) || S_ISREG(st.st_mode))
        return true;
    error = notRegular(path);
    return false;
}

QString AskFileToWrite(QWidget* owner, const QString& caption, const QString& dir, const QString& filter,
                       const QString& defaultSuffix)
{
    QString path = fileDialogs().saveFileName(owner, caption, dir, filter, defaultSuffix);
    if (path.isEmpty())
        return {};
    QString error;
    if (!CanReplaceFile(path, error)) {
        errorBox(nullptr, error);
        return {};
    }
    return path;
}

bool IsSameFile(const QFile& file, const QString& path)
{
    struct stat opened {
    }, named{};
    return ::fstat(file.handle(), &opened) == 0 && statPath(path, named) && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

} // namespace platform
