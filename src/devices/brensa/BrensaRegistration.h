#pragma once
// Registers the Brensa-400, Brensa-401 and Brensa-402 modules with the
// device factory, and their dialogs with the module page.

namespace brensa {

void registerFamily();

} // namespace brensa
