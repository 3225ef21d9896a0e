/*
 * One call to registerFamily pairs each of the six model classes with the function that makes its
 * page. The class is a template argument, so no model object is passed in.
 */
#include "devices/quarda/QuardaRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/quarda/Quarda50Unit.h"
#include "devices/quarda/Quarda51Unit.h"
#include "devices/quarda/Quarda52Unit.h"
#include "devices/quarda/Quarda53Unit.h"
#include "devices/quarda/Quarda54Unit.h"
#include "devices/quarda/Quarda55Unit.h"
#include "devices/quarda/prQuarda.h"

namespace quarda {

void registerFamily()
{
    using registration::addModel;
    // Class and page function must carry the same number on each line.
    addModel<TprQuarda50>(MakeQuarda50Page);
    addModel<TprQuarda51>(MakeQuarda51Page);
    addModel<TprQuarda53>(MakeQuarda53Page);
    addModel<TprQuarda55>(MakeQuarda55Page);
    addModel<TprQuarda52>(MakeQuarda52Page);
    addModel<TprQuarda54>(MakeQuarda54Page);
}

} // namespace quarda
