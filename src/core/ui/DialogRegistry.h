#pragma once
// The model dialogs a page opens by their form class name, registered by
// each family at start-up, so a page and its dialogs need not know each
// other's files.

#include <QString>
#include <functional>

class QDialog;
class TprModel;

namespace dialogs {

using Factory = std::function<QDialog*(TprModel& node)>;

// An empty factory takes the name out again.
void Register(const QString& formClass, Factory factory);
// Nothing when no family registered the name.
Factory Find(const QString& formClass);

} // namespace dialogs
