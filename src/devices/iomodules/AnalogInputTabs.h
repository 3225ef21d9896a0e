#pragma once
// The analog input modules' tabs of their inputs' parameters and scaling,
// declared once for the models that share them: the eight inputs' types,
// priorities and filters, and each input's source and result range with
// its switch (and, on a module that has it, its square root).

#include "core/page/PageDeclaration.h"

#include <QStringList>

namespace iomodules {

// The inputs' types (the model's own, in code order), priorities and filters.
struct InputParams {
    int inputs;
    QStringList types;
    // The priorities by code: the polling rates the model knows.
    QStringList priorities;
    // The priority and filter lists as wide as their longest items.
    bool wholeLists = false;
    // The type list: how many items drop down, and about how many
    // characters wide it stands (its items drop down in full); 0: as the
    // engine lays it.
    int visibleTypes = 0;
    int typeCharacters = 0;
};
void BuildInputParams(page::TabSheet& tab, const InputParams& params);
// The priorities of a module that polls at three rates.
QStringList ThreeRatePriorities();

struct Scaling {
    int inputs = 8;
    // The bounds as the module gives them, or in a fixed form.
    page::Format bounds = page::AsText();
    // The column of square-root switches (SQRT), its caption lbSqrt.
    bool squareRoot = false;
};
void BuildScaling(page::TabSheet& tab, const Scaling& scaling);

} // namespace iomodules
