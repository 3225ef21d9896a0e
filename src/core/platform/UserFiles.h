#pragma once
// Files the user names in a dialog: one the program reads, one it writes
// over. Both must be ordinary files: opening a FIFO waits for a writer
// that never comes, a device yields data without end (or takes a write
// nobody can undo), and a folder is no file at all.

#include <QByteArray>
#include <QString>

class QFile;
class QWidget;

namespace platform {

// Opens path for reading when it names a regular file (links followed).
// Anything else is refused before it is opened, and opening never waits.
// On failure the text says why.
bool OpenRegularFile(QFile& file, const QString& path, QString& error);

// Reads the whole of a regular file of at most limit bytes (a whole
// number of MiB); a larger one is refused before anything is read, as is
// one that grows past the limit while it is read. On failure the text says
// why.
bool ReadWholeFile(const QString& path, qint64 limit, QByteArray& bytes, QString& error);

// Whether a file the program makes may replace what stands at path:
// nothing yet, or a regular file (links followed).
bool CanReplaceFile(const QString& path, QString& error);

// Asks the user for a file to write through the file dialog; empty when the
// user cancelled, or when what stands at the chosen path may not be
// replaced, which the error box has then said.
QString AskFileToWrite(QWidget* owner, const QString& caption, const QString& dir, const QString& filter,
                       const QString& defaultSuffix);

// Whether path names the file that is open in file, by any name: the
// same path, a symbolic link or another hard link.
bool IsSameFile(const QFile& file, const QString& path);

// The text of a failed read or write of the file at path.
QString IoErrorText(const QString& path, const QString& reason);

} // namespace platform
