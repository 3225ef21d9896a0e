#pragma once

namespace netmeters {

// Registers the single-phase network meters with the device factory.
void registerFamily();

} // namespace netmeters
