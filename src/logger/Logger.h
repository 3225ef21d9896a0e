#pragma once

// Registers the Havro data logger with the factory.
void registerLogger();
