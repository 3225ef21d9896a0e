// The Brensa-45X outputs' settings: the current outputs' and the discrete
// outputs' tabs, each with four blocks of one output.

#include "devices/brensa45x/Brensa45XUnit.h"

using namespace page;

void TBrensa45XForm::BuildAnalogOutputParametersTab(TabSheet& /*tab*/) {}

void TBrensa45XForm::BuildDiscreteOutputParametersTab(TabSheet& /*tab*/) {}
