#pragma once

namespace iomodules {

// Registers the analog I/O modules with their pages.
void registerFamily();

} // namespace iomodules
