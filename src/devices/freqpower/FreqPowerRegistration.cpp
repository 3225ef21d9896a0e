#include "devices/freqpower/FreqPowerRegistration.h"

#include "core/ui/ModelRegistration.h"
#include "devices/freqpower/Ulvan160Unit.h"
#include "devices/freqpower/prUlvan16X.h"

namespace freqpower {

void registerFamily()
{
    registration::addModel<TprUlvan16X>(MakeUlvan160Page, {}, TprUlvan16X::kUlvan160);
    registration::addModel<TprUlvan16X>(MakeUlvan161Page, {}, TprUlvan16X::kUlvan161);
    registration::addModel<TprUlvan16X>(MakeUlvan162Page, {}, TprUlvan16X::kUlvan162);
    registration::addModel<TprUlvan16X>(MakeUlvan163Page, {}, TprUlvan16X::kUlvan163);
}

} // namespace freqpower
