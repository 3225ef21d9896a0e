#pragma once

namespace regulators {

// Registers every regulator variant with its page.
void registerFamily();

} // namespace regulators
