#pragma once

namespace brensa44x {

// Registers the two single-channel modules with their pages and dialogs.
void registerFamily();

} // namespace brensa44x
