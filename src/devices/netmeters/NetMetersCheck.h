#pragma once
// The check of the single-phase meters against test signals: a set-up of
// the lowest ranges, no transformers and the output translating the RMS
// voltage directly, forced on opening and given back on closing; the
// ranges and the output's source for the operator to change, the output's
// upper limit following the full scale of the chosen quantity; the
// measured values live.

#include "core/page/DialogRegistry.h"

class QDialog;

namespace netmeters {

QDialog* MakeUlvan181Check(const dialogs::Context& page);
QDialog* MakeUlvan180Check(const dialogs::Context& page);
// The same for the three-phase meters, each range written to the three
// phases and the source to every output, the values a column per phase.
QDialog* MakeUlvan191Check(const dialogs::Context& page);
QDialog* MakeUlvan190Check(const dialogs::Context& page);

// The output's upper limit that fits a source at the ranges (source:
// AOUTSOURCE; ranges: URANGE and IRANGE, 0 the lower).
int FullScale(qint64 source, qint64 voltageRange, qint64 currentRange);

} // namespace netmeters
