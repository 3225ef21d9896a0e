#pragma once
// The I/O module's page opens its dialogs the way its buttons do; kept
// apart so that a test need not see the page's own declarations.

class TDevicePage;

namespace brensatest {

void OpenCalibration(TDevicePage& page);
void OpenCheck(TDevicePage& page);

} // namespace brensatest
