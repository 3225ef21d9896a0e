#pragma once
// Calibration commands of the instruments that take each command only
// right after an unlock value in their enable register, and report a point
// through a state register of its own (the meters, the single-channel
// I/O modules).

#include "core/dialogs/CalibrationTable.h"

#include <cstdint>

namespace calib {

// Commands that an instrument takes only right after an unlock value in its
// enable register, and that it reports done through a per-point state
// register reading kDoneState.
struct Unlock {
    const char* enableKey = nullptr;
    const char* commandKey = nullptr;
    const char* valueKey = nullptr;
    std::uint32_t value = 0;
    int pauseMs = 0; // after every write of the unlock value, whatever its outcome
};
inline constexpr const char* kDoneState = "17";
// A point the instrument could not take.
inline constexpr const char* kFailedState = "19";
// Clears a point that reads done (or cannot be read); fails when it still reads done.
Step Decalibrate(const Unlock& unlock, const char* state, int command, const QString& failure);
// The unlock value and the command; fails when either write fails.
Step PreCalibrate(const Unlock& unlock, int command, const QString& failure);
// The unlock value and the command, results ignored; fails unless the state then reads done.
Step Calibrate(const Unlock& unlock, const char* state, int command, const QString& failure);
// The unlock value and the reference; fails when either write fails.
Step WriteCalValue(const Unlock& unlock, Text text, const QString& failure);
// For instruments that take a point in their own time: the unlock value, then the
// command, each only after the one before succeeded; then, after firstWaitMs,
// the state is polled a second apart until it reads done (success) or
// failed (failure at once), failing after kStatePolls polls without either.
inline constexpr int kStatePolls = 6;
inline constexpr int kStatePollMs = 1000;
Step PolledCalibrate(const Unlock& unlock, const char* state, int command, int firstWaitMs, const QString& failure);
// The reference written with no unlock value before it, then PolledCalibrate.
Step PolledWriteCalValue(const Unlock& unlock, Text text, const char* state, int command, int firstWaitMs,
                         const QString& failure);

} // namespace calib
