#pragma once
// The check ("Поверка") of the Tarkel-70-2АТ/2Р and its heater variant: both
// inputs put into a known state, their sensors chosen with matching display
// ranges, inputs and outputs shown live, and the cold-junction
// compensation and the network control of the outputs switched by the
// operator; closing gives the outputs back and the compensation on.

#include "core/page/DialogRegistry.h"

class QDialog;

namespace regulators {

QDialog* MakeCheck(const dialogs::Context& page);
// The same for the Tarkel-70 whose four outputs are currents, and for the
// one whose four outputs and F are relays.
QDialog* MakeFourCurrentCheck(const dialogs::Context& page);
QDialog* MakeRelayCheck(const dialogs::Context& page);
// The Tarkel-71's: four channels, with its relays, its four currents, or
// H1 and H3 currents and H2 and H4 relays, and the common output L.
QDialog* MakeTarkel71RelayCheck(const dialogs::Context& page);
QDialog* MakeTarkel71FourCurrentCheck(const dialogs::Context& page);
QDialog* MakeTarkel71MixedCheck(const dialogs::Context& page);

// The decimals a check shows a value with as the page does: the text of
// its decimal-point register as the page's reads left it when the dialog
// opened, or fallback while that holds no number of decimals.
int PageDecimals(const dialogs::Context& page, const char* key, int fallback);

} // namespace regulators
