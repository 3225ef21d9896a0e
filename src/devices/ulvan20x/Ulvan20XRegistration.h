#pragma once

namespace ulvan20x {

// Registers the four converters with their pages.
void registerFamily();

} // namespace ulvan20x
