#pragma once
// The analog input modules' tabs of their inputs' parameters and scaling,
// declared once for the models that share them: the eight inputs' types,
// priorities and filters, and each input's source and result range with
// its switch (and, on a module that has it, its square root).

#include "core/page/PageDeclaration.h"

#include <QStringList>

namespace iomodules {

// The inputs' types (the model's own, in code order), priorities and filters.
void BuildInputParams(page::TabSheet& tab, int inputs, const QStringList& types);

struct Scaling {
    int inputs = 8;
    // The bounds as the module gives them, or in a fixed form.
    page::Format bounds = page::AsText();
    // The column of square-root switches (SQRT), its caption lbSqrt.
    bool squareRoot = false;
};
void BuildScaling(page::TabSheet& tab, const Scaling& scaling);

} // namespace iomodules
