#pragma once
// What sets the mains-voltage modules' pages apart: how many inputs, in
// groups of how many, how many relay outputs and which functional inputs
// each can translate, which indicators, which tabs, and the test tab's
// level masks. One page is declared over it (Brensa430Unit.cpp).

#include "kits/iomodule/IoModuleFrame.h"

#include <QtGlobal>

namespace iomodules {

// The model's own tabs, found by their names; a variant without one has no
// such tab.
inline constexpr const char* kInOutTab = "TabSheet4";
inline constexpr const char* kInputParamsTab = "TabSheet10";
inline constexpr const char* kOutputParamsTab = "TabSheet7";
// The second half of the outputs' settings, on a module with many outputs.
inline constexpr const char* kOutputParams2Tab = "TabSheet3";
inline constexpr const char* kTestTab = "TabSheet8";

struct MainsVariant {
    const char* formName;
    // The frame's part: tabs, indicators, help and captions.
    page::IoModuleSpec frame;
    int inputs;
    // The inputs a filter list serves (the module has four such lists).
    int perFilter;
    // Inputs named by group and place ("1.1" … "4.3"), else by number.
    bool groupPlaces;
    // The head over the inputs' columns and the caption of the functional
    // inputs' row on the first module tab.
    const char* inputsHead;
    const char* functionalRow;
    int outputs;
    // The functional inputs each output can translate: output j those
    // numbered translated·(j − 1) + 1 … translated·j.
    int translated;
    // DIGINPUT when the odd inputs are on, and when the even ones are: the
    // level commands of the test tab are these masks and their union.
    quint16 oddInputs;
    quint16 evenInputs;
    // The head over the outputs' columns on the first module tab.
    const char* outputsHead = "Каналы DO:";
    bool powerLimits = true;
    // DIGOUTPUT written by the test tab's output patterns.
    quint16 oddOutputs = 0x0005;
    quint16 evenOutputs = 0x000A;
    // Over the lists that set all outputs at once, where the outputs'
    // settings take two tabs and the lists stand on the first only.
    const char* sharedListsHead = nullptr;
};

// The Brensa-430's: twelve inputs in four groups of three, four outputs.
extern const MainsVariant kBrensa430Variant;
// The Brensa-431's: eight inputs in four groups of two, four outputs, four
// indicators of the second group.
extern const MainsVariant kBrensa431Variant;
// The Brensa-432's: eight inputs in four groups of two, no outputs, one
// group of indicators.
extern const MainsVariant kBrensa432Variant;
// The Brensa-433's: no inputs, eight outputs, one group of indicators.
extern const MainsVariant kBrensa433Variant;
// The Brensa-434's: no inputs, sixteen outputs whose settings take two tabs.
extern const MainsVariant kBrensa434Variant;

} // namespace iomodules
