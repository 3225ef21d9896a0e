/*
 * Registers TprHavro with its page maker through the shared registration helper.
 */
#include "logger/LoggerRegistration.h"

#include "core/page/ModelRegistration.h"
#include "logger/HavroUnit.h"
#include "logger/prHavro.h"

namespace logger {

void registerFamily() { registration::addModel<TprHavro>(MakeHavroPage); }

} // namespace logger
