#pragma once
// Names of the two benchmarks whose times the closing line compares.

namespace bench {

inline constexpr const char* kTelvaneRead = "BM_TelvaneReadOverPty";
inline constexpr const char* kLibmodbusRead = "BM_LibmodbusReadOverPty";

} // namespace bench
