#pragma once
// Registers the synthetic instrument with the device factory, outside the
// type table; tests that exercise the engines call it, the program never.

namespace synthetic {

void registerFamily();

} // namespace synthetic
