// The Brensa-45X external control: which regulators each discrete input
// drives and how, under the live state of the inputs and the regulators.

#include "devices/brensa45x/Brensa45XUnit.h"

using namespace page;

void TBrensa45XForm::BuildExternalControlTab(TabSheet& /*tab*/) {}
