/*
 * Ties each of the family's nine node classes to the factory of its settings page and, for the
 * four analog models, to the factories of the dialogs that page can open, keyed by form class
 * name.
 */
#include "devices/iomodules/IoModulesRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/iomodules/Brensa410Unit.h"
#include "devices/iomodules/Brensa411Unit.h"
#include "devices/iomodules/Brensa412Unit.h"
#include "devices/iomodules/Brensa413Unit.h"
#include "devices/iomodules/Brensa430Unit.h"
#include "devices/iomodules/IoModulesDialogs.h"
#include "devices/iomodules/prIoModules.h"

namespace iomodules {

void registerFamily()
{
    // One node class serves all revisions of the Brensa-410, so both calibrations are registered
    // and the revision decides which applies; the check is shared, which is why kBrensa410Old
    // names none.
    registration::addModel<TprBrensa410>(MakeBrensa410Page, {{kBrensa410Old.calibration, MakeBrensa410OldCalibration},
                                                             {kBrensa410.calibration, MakeBrensa410Calibration},
                                                             {kBrensa410.check, MakeBrensa410Check}});
    registration::addModel<TprBrensa411>(MakeBrensa411Page, {{kBrensa411.calibration, MakeBrensa411Calibration},
                                                             {kBrensa411.check, MakeBrensa411Check}});
    registration::addModel<TprBrensa412>(MakeBrensa412Page, {{kBrensa412.calibration, MakeBrensa412Calibration},
                                                             {kBrensa412.check, MakeBrensa412Check}});
    registration::addModel<TprBrensa413>(MakeBrensa413Page, {{kBrensa413.calibration, MakeBrensa413Calibration},
                                                             {kBrensa413.check, MakeBrensa413Check}});
    // The mains models share one form and differ only in the variant given here. The form keeps a
    // reference to it, so a variant must outlive the pages built over it.
    registration::addModel<TprBrensa430>(MainsPage(kBrensa430Variant));
    registration::addModel<TprBrensa431>(MainsPage(kBrensa431Variant));
    registration::addModel<TprBrensa432>(MainsPage(kBrensa432Variant));
    registration::addModel<TprBrensa433>(MainsPage(kBrensa433Variant));
    registration::addModel<TprBrensa434>(MainsPage(kBrensa434Variant));
}

} // namespace iomodules
