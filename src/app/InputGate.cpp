#include "app/InputGate.h"

#include "core/platform/InputTimes.h"

#include <QCoreApplication>
#include <QInputEvent>

namespace {

// The window system hands its input to a window first; the window passes it
// on to the widget under the mouse or with the focus. Dropped there, a
// click or key reaches no widget, no shortcut and no what's-this mode.
class InputGate : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWindowType())
            return false;
        switch (event->type()) {
        case QEvent::MouseMove:
            // Stale or not, a move acts on nothing; its stamp teaches the clock.
            platform::StaleInput(static_cast<QInputEvent*>(event)->timestamp());
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            if (!platform::StaleInput(static_cast<QInputEvent*>(event)->timestamp()))
                return false;
            // A shortcut override taken here keeps the key from any shortcut too.
            event->accept();
            return true;
        default:
            return false;
        }
    }
};

} // namespace

void InstallInputGate(QCoreApplication& app)
{
    const QString name = QStringLiteral("InputGate");
    if (app.findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* gate = new InputGate(&app);
    gate->setObjectName(name);
    app.installEventFilter(gate);
}
