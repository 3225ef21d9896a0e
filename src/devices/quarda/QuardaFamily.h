#pragma once
// The Quarda timers and pulse counters.

// Every Quarda waits this long after a write, whether it succeeded or not.
inline constexpr int kQuardaWritePauseMs = 200;

// Registers the Quarda models with the factory.
void registerQuarda();
