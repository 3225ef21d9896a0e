/*
 * Opens the form's calibration and check; the unchecked cast needs a page that really is a
 * TBrensa400Form.
 */
#include "app/BrensaFixture.h"

#include "devices/brensa40x/Brensa400Unit.h"

namespace brensatest {

void OpenCalibration(TDevicePage& page) { static_cast<TBrensa400Form&>(page).OpenCalibration(); }

void OpenCheck(TDevicePage& page) { static_cast<TBrensa400Form&>(page).OpenCheck(); }

} // namespace brensatest
