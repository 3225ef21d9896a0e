#pragma once
// Registers the Tarkel meters with the device factory, and their dialogs
// with the meter pages.

namespace meters {

void registerFamily();

} // namespace meters
