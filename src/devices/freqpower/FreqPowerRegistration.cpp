/*
 * Registers the six converter models, tying each model constant to its page maker and to a
 * calibration and a check dialog. The four frequency models share one protocol class and two pairs
 * of dialogs, the two power models another class and one pair.
 */
#include "devices/freqpower/FreqPowerRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/freqpower/FreqPowerCalibration.h"
#include "devices/freqpower/FreqPowerCheck.h"
#include "devices/freqpower/FreqPowerDialogs.h"
#include "devices/freqpower/Ulvan160Unit.h"
#include "devices/freqpower/Ulvan170Unit.h"
#include "devices/freqpower/prUlvan16X.h"
#include "devices/freqpower/prUlvan17X.h"

namespace freqpower {

void registerFamily()
{
    // The class names come from the same constants that the frequency pages store as their
    // dialogs' names; a name changed on one side alone would no longer match.
    const registration::Dialog ulvan160{kUlvan160.calibration, MakeUlvan160Calibration};
    const registration::Dialog ulvan160Check{kUlvan160.check, MakeUlvan160Check};
    const registration::Dialog ulvan162{kUlvan162.calibration, MakeUlvan162Calibration};
    const registration::Dialog ulvan162Check{kUlvan162.check, MakeUlvan162Check};
    registration::addModel<TprUlvan16X>(MakeUlvan160Page, {ulvan160, ulvan160Check}, TprUlvan16X::kUlvan160);
    // Ulvan-161 takes the dialogs of Ulvan-160, as its page variant does; the two must agree.
    registration::addModel<TprUlvan16X>(MakeUlvan161Page, {ulvan160, ulvan160Check}, TprUlvan16X::kUlvan161);
    registration::addModel<TprUlvan16X>(MakeUlvan162Page, {ulvan162, ulvan162Check}, TprUlvan16X::kUlvan162);
    registration::addModel<TprUlvan16X>(MakeUlvan163Page, {ulvan162, ulvan162Check}, TprUlvan16X::kUlvan163);
    const registration::Dialog ulvan170{kUlvan170.calibration, MakeUlvan170Calibration};
    const registration::Dialog ulvan170Check{kUlvan170.check, MakeUlvan170Check};
    registration::addModel<TprUlvan17X>(MakeUlvan170Page, {ulvan170, ulvan170Check}, TprUlvan17X::kUlvan170);
    registration::addModel<TprUlvan17X>(MakeUlvan171Page, {ulvan170, ulvan170Check}, TprUlvan17X::kUlvan171);
}

} // namespace freqpower
