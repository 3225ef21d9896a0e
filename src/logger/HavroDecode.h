#pragma once
// Turns a data-logger archive copied from the logger into readable text:
// every byte of the archive is shifted by the logger's fixed offset.

class QWidget;
class QString;

namespace logger {

// Asks for the archive and the destination, then converts. Does nothing
// while a conversion runs.
void DecodeHavroArchive(QWidget* owner);

// The conversion itself; false when the destination could not be made whole
// (the message has been shown, and what stood at the destination before is
// left as it was). The progress window takes all input while it runs.
bool DecodeHavroFile(QWidget* owner, const QString& source, const QString& destination);

inline constexpr int kHavroBlockSize = 65535;

} // namespace logger
