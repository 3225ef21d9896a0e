#pragma once
// The loop-back test of the discrete modules: with every output wired to
// its input, the module is put into a known state, shows its test
// indication for a while, and then drives its outputs through a walking
// one, each pattern compared with the inputs it brings. One routine over a
// row per model; the page binds its Start, Stop and defaults buttons here.

#include <span>

class TDevicePage;
class TprIoModule;

namespace discrete {

struct Preset {
    const char* key;
    const char* value;
};

struct LoopBackRow {
    // The channels, each an output wired back to its input.
    int channels;
    // Written in order until one fails.
    std::span<const Preset> setup;
    // The output functions OUTDIGFUNC1 … N get this value, on a module of
    // revision 17 only unless the row says always.
    const char* outputFunction;
    bool functionsAlways;
    // What the defaults button writes, each "0", whatever the last gave.
    std::span<const char* const> defaults;
};

// The pauses the module needs: to show its test indication, and to settle
// its inputs after each output pattern.
inline constexpr int kIndicationPauseMs = 5000;
inline constexpr int kPatternPauseMs = 500;

const LoopBackRow& Brensa420LoopBack();
const LoopBackRow& Brensa421LoopBack();
const LoopBackRow& Brensa422LoopBack();

// The test, run on the page's test tab (index testTab) under the page's
// long-operation runner; returns when it has ended or was stopped.
void RunLoopBackTest(TDevicePage& page, TprIoModule& module, const LoopBackRow& row, int testTab);
void WriteLoopBackDefaults(TDevicePage& page, const LoopBackRow& row);

} // namespace discrete
