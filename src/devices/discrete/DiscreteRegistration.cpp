/*
 * Walks the family's variant table and registers the model class whose type code each row carries,
 * together with that row's page maker. A row with any other code registers nothing, so a new model
 * needs a branch here too.
 */
#include "devices/discrete/DiscreteRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/discrete/Brensa420Unit.h"
#include "devices/discrete/prDiscrete.h"

namespace discrete {

void registerFamily()
{
    for (const TDiscreteVariant& variant : DiscreteVariants()) {
        if (variant.typeCode == TprBrensa420::kTypeCode)
            registration::addModel<TprBrensa420>(variant.makePage);
        else if (variant.typeCode == TprBrensa421::kTypeCode)
            registration::addModel<TprBrensa421>(variant.makePage);
        else if (variant.typeCode == TprBrensa422::kTypeCode)
            registration::addModel<TprBrensa422>(variant.makePage);
    }
}

} // namespace discrete
