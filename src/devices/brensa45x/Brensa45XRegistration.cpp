#include "devices/brensa45x/Brensa45XRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/brensa45x/Brensa45XUnit.h"
#include "devices/brensa45x/prBrensa45X.h"

namespace brensa45x {

void registerFamily() { registration::addModel<TprBrensa45X>(MakeBrensa45XPage); }

} // namespace brensa45x
