#pragma once
// Registers the Ossimo-1, Ossimo-2 and Ulvan-110 ... Ulvan-114 converters
// with the device factory, and their dialogs with the converter pages.

namespace converters {

void registerFamily();

} // namespace converters
