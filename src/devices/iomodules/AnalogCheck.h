#pragma once
// What the analog input modules' checks share: the settings a check sets
// for its work and gives back (scaling and filters off, every input polled
// first, the input types kept as the operator may change them) with the
// notice of those it could not read, and a write with the retries of a
// parameter write.

#include "core/dialogs/CheckTable.h"

namespace iomodules {

check::Forced AnalogCheckSettings(int inputs);
// The settings a check could not read, named as the page names them: they
// stay as they are and are not given back.
QString UnreadSettings(const dlg::Host& host, const QStringList& unread);
// A write with the retries of a parameter write, its result ignored.
check::Step RetriedWrite(const QString& key, qint64 value);
} // namespace iomodules
