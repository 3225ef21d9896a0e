#pragma once
// Registers the Quarda timers and pulse counters with the device factory.

namespace quarda {

void registerFamily();

} // namespace quarda
