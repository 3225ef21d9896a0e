#pragma once
// What the analog input modules' checks share: the settings a check sets
// for its work and gives back (scaling and filters off, every input polled
// first, the input types kept as the operator may change them), and a
// write with the retries of a parameter write.

#include "core/dialogs/CheckTable.h"

namespace iomodules {

check::Forced AnalogCheckSettings(int inputs);
// Its result ignored.
check::Step RetriedWrite(const QString& key, qint64 value);

} // namespace iomodules
