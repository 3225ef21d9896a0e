#pragma once
// What the tabs of the three-phase meters' page declare alike: keys and
// control names joined from a stem and a phase (the phases go by letter,
// the outputs are numbered units), the 35 sources of the outputs, and the
// widths that fit the smallest window.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace netmeters::three {

inline constexpr int kPhaseCount = 3;
// Values side by side in the smallest window.
inline constexpr int kCellWidth = 90;
inline constexpr int kCellSpacing = 6;
// Four values and a reset side by side in the smallest window.
inline constexpr int kValueWidth = 56;
inline constexpr int kValueSpacing = 4;
// The long lists drop their items down in full.
inline constexpr int kListWidth = 24;

// "URANGE" and phase 1 give "URANGEB"; "edURange" and 2 "edURangeC".
QString PhaseKey(const char* stem, int phase);
QByteArray PhaseName(const char* stem, int phase);

// The 35 sources of an output, value = position: the current outputs' and
// the discrete outputs' wording.
QStringList SourceItems(bool discrete);

} // namespace netmeters::three
