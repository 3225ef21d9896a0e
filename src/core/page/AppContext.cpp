/*
 * Keeps the process-wide context pointer without owning it; null until set.
 */
#include "core/page/AppContext.h"

namespace {

AppContext* gContext = nullptr;

} // namespace

AppContext* appContext() { return gContext; }

void setAppContext(AppContext* context) { gContext = context; }
