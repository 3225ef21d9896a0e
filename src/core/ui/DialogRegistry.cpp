/*
 * Keeps the form factories in one shared map, where registering a name again replaces its factory.
 */
#include "core/ui/DialogRegistry.h"

#include <map>

namespace dialogs {

namespace {

std::map<QString, Factory>& registry()
{
    // Built on first use, so a static initialiser elsewhere can register safely.
    static std::map<QString, Factory> factories;
    return factories;
}

} // namespace

void Register(const QString& formClass, Factory factory)
{
    if (factory)
        registry()[formClass] = std::move(factory);
    else
        registry().erase(formClass);
}

Factory Find(const QString& formClass)
{
    const auto it = registry().find(formClass);
    return it == registry().end() ? Factory() : it->second;
}

} // namespace dialogs
