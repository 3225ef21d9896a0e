/*
 * Forwards each call to the page, which must be a TBrensa400Form, since static_cast does not check
 * it.
 */
#include "devices/brensa/BrensaFixture.h"

#include "devices/brensa/Brensa400Unit.h"

using namespace brensa;

namespace brensatest {

void OpenCalibration(TDevicePage& page) { static_cast<TBrensa400Form&>(page).OpenCalibration(); }

void OpenCheck(TDevicePage& page) { static_cast<TBrensa400Form&>(page).OpenCheck(); }

} // namespace brensatest
