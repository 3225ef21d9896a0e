#pragma once
// The sensor types of the instruments that number them alike (0: 0…50 mV
// up to 28: РС-20), as the pages and dialogs that do not ask the instrument
// name them, a blank on each side of the dash.

#include <QStringList>

namespace page {

const QStringList& PageSensors();

} // namespace page
