// The Brensa-45X discrete inputs' settings: filters, functions, counters
// and tachometers.

#include "devices/brensa45x/Brensa45XUnit.h"

using namespace page;

void TBrensa45XForm::BuildDiscreteInputParametersTab(TabSheet& /*tab*/) {}
