#pragma once
// The model dialogs a page opens by their form class names, registered by
// each family at start-up, so a page and its dialogs need not know each
// other's files; and the context the page hands a dialog it opens.

#include "core/page/RegisterNames.h"

#include <QHash>
#include <QString>
#include <functional>

class AppContext;
class QDialog;
class QWidget;
class TprModel;

namespace dialogs {

// What the page that opens a dialog hands it: the model, the page's window
// (the dialog is centred on it), the register texts the page's last reads
// left when the dialog opened (the decimal points its formats follow),
// which the dialog never reads for itself, and the application's state.
struct Context {
    // A dialog opened over its model alone: nothing cached, centred on the
    // screen.
    Context(TprModel& model) : node(model) {}

    TprModel& node;
    QWidget* window = nullptr;
    // By key in upper case.
    QHash<QString, QString> cached;
    // None without a main window.
    AppContext* app = nullptr;
    // How the page names its registers, for the messages of the dialog
    // (none from a page: by their keys).
    RegisterNames names;

    // The page's text of a register; empty when it holds none.
    QString Cached(const QString& key) const;
    // A dialog is made for its model.
    operator TprModel&() const { return node; }
};

// The context a page of the model hands the dialogs it opens: its window,
// every register's text as it stands, how the model's page names them, and
// the application.
Context PageContext(TprModel& node, QWidget* window);

// The form class names of a model's calibration and its check dialog,
// written together where its family names them; null for a dialog the model
// has not (a dialog it has in several forms names each as a Forms of its
// own).
struct Forms {
    const char* calibration = nullptr;
    const char* check = nullptr;
};

using Factory = std::function<QDialog*(const Context& context)>;

// An empty factory takes the name out again.
void Register(const QString& formClass, Factory factory);
// Nothing when no family registered the name.
Factory Find(const QString& formClass);

} // namespace dialogs
