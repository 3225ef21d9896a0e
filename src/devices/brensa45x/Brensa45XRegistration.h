#pragma once

namespace brensa45x {

// Registers the modules of type code 60 with their page.
void registerFamily();

} // namespace brensa45x
