// The Brensa-45X outputs' live tabs: the current outputs with the
// regulators and converters that can drive them, and the module's discrete
// signals as lamps.

#include "devices/brensa45x/Brensa45XUnit.h"

using namespace page;

void TBrensa45XForm::BuildAnalogOutputsTab(TabSheet& /*tab*/) {}

void TBrensa45XForm::BuildDiscreteOutputsTab(TabSheet& /*tab*/) {}
