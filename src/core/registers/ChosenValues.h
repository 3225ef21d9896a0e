#pragma once
// Values that the instruments' documentation leaves to us: the enable values
// a converter expects before a calibration or service command, the guard a
// meter expects before one, the offset of the logger's archive records and
// the like. They live here, once, because the simulated instruments read the
// same constants; real instruments need the real values.
//
// Each family adds its own values in its own block below when it is built,
// and reuses a value wherever the same role recurs.

#include <cstdint>

namespace chosen {

// Added to every byte of a logger archive to make it readable text.
inline constexpr std::uint8_t kHavroArchiveOffset = 0x20;

} // namespace chosen
