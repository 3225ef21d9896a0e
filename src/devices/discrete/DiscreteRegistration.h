#pragma once

namespace discrete {

// Registers every discrete I/O module with the device factory.
void registerFamily();

} // namespace discrete
