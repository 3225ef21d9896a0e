#pragma once

namespace freqpower {

// The frequency and power converters with the device factory.
void registerFamily();

} // namespace freqpower
