#pragma once
// What the regulators' tabs share beyond core's numbered keys and names: how
// a decimal point read hands its value on.

#include "core/registers/NumberText.h"
#include "core/ui/PageParts.h"

#include <QString>
#include <QStringList>

namespace regulators {

using page::Key;
using page::Name;

// A decimal point read hands its value on only when it is a number of
// decimals, so a text that is none leaves the channel's format and bounds
// as they were.
inline QString DecimalsText(const QStringList& texts) { return QString::number(numtext::toInt32(texts.value(0))); }

} // namespace regulators
