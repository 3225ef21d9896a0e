#pragma once

namespace pelgor {

// Registers the two steriliser controllers with their pages.
void registerFamily();

} // namespace pelgor
