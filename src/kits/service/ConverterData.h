#pragma once
// The converter data a service tab shows for the input and the output the
// user chooses to look at: the input converter's offset and gain on each
// range and its excitation current, and with analog outputs the output
// converter's codes for 4 and 20 mA. The instrument answers for the channel
// its choice registers name, so those are read before the values.

#include "core/page/PageDeclaration.h"

#include <QStringList>
#include <vector>

namespace page {

// Wide enough for a gain with eighteen decimals.
inline constexpr int kConverterValueWidth = 190;

// What a model offers to look at.
struct ConverterChannels {
    // The inputs' items, each written as its position.
    QStringList inputs;
    // The analog outputs' items and the output each position writes; none:
    // the model has no output converter to look at.
    QStringList outputs = {};
    IndexMap outputMap = Offset(0);
    // The resistance ranges whose gain the input converter has, in ohms.
    std::vector<int> resistances = {100, 500};
};

// The rows of the converter data on the tab, each value read into its row.
void ConverterData(TabSheet& tab, const ConverterChannels& channels);

} // namespace page
