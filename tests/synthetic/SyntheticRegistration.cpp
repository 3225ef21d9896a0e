/*
 * Ties the type code to a maker of the protocol node and a maker of its page; the node is created
 * without an owner.
 */
#include "synthetic/SyntheticRegistration.h"

#include "core/page/ModelRegistration.h"
#include "synthetic/SyntheticUnit.h"
#include "synthetic/prSynthetic.h"

namespace synthetic {

void registerFamily()
{
    deviceFactory().registerUncatalogued(TprSynthetic::kTypeCode,
                                         {[] { return new TprSynthetic; }, MakeSyntheticPage, {}},
                                         QStringLiteral("Проба"), tiController);
}

} // namespace synthetic
