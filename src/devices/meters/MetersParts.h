#pragma once
// What the meters' pages declare alike beyond the page engine: the entry of
// a value scaled by the instrument's decimal point.

#include "core/page/PageDeclaration.h"

#include <functional>

namespace meters {

// An entry of an integer register shown with decimalPoint() - 1 decimals:
// the typed number is put in the register's units from its decimal text,
// cut toward zero, tested against low..high and written as that integer.
// While decimalPoint() is below one it is refused. Nothing a read brings
// reaches it while the user is in it.
page::EntryDecl ScaledInput(page::ReadBuilder read, const page::ControlName& name, const page::Place& place, int low,
                            int high, const std::function<int()>& decimalPoint);

} // namespace meters
