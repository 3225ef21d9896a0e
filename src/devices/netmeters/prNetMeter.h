#pragma once
// What the single-phase and the three-phase network meters' protocol
// classes share: the discrete outputs' function codes and the type code
// each variant question reads afresh.

#include "core/nodes/prModel.h"

class TprNetMeter : public TprModel {
    Q_OBJECT
public:
    using TprModel::TprModel;

    // Between a discrete-output function code and its place in the page's
    // list: codes 1..6 and 10..13; -1 for a code or an index with none.
    static int CodeToIndex(int code);
    static int IndexToCode(int index);

    // The type code KELVOID reads now, with the retries of a parameter
    // read; 0 when it still cannot be read or is no integer.
    int ReadTypeCode();
};
