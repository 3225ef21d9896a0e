/*
 * Keeps one map from form class names to dialog factories for the whole program, and gathers the
 * context a page passes to them. Register texts enter the context under upper-case keys and Cached
 * raises its key the same way, so those lookups ignore case, while form class names must match
 * exactly.
 */
#include "core/page/DialogRegistry.h"

#include "core/nodes/prModel.h"
#include "core/page/AppContext.h"
#include "core/page/prUnit.h"

#include <map>

namespace dialogs {

QString Context::Cached(const QString& key) const { return cached.value(key.toUpper()); }

Context PageContext(TprModel& node, QWidget* window)
{
    Context context(node);
    context.window = window;
    context.app = appContext();
    for (const TprDevReg* reg : node.findChildren<TprDevReg*>(Qt::FindDirectChildrenOnly))
        context.cached.insert(reg->objectName().toUpper(), reg->Value);
    if (const auto* page = qobject_cast<const TprForm*>(node.Form()))
        context.names = page->RegisterNaming();
    return context;
}

namespace {

std::map<QString, Factory>& registry()
{
    // A function-local static is built at the first call, so a registration made during static
    // initialisation finds the map ready.
    static std::map<QString, Factory> factories;
    return factories;
}

} // namespace

void Register(const QString& formClass, Factory factory)
{
    // Registering a name again replaces its earlier factory.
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
