#pragma once
// Registers the Havro data logger with the device factory.

namespace logger {

void registerFamily();

} // namespace logger
