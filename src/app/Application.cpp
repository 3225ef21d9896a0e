/*
 * Wraps Qt's event delivery in a try block: an exception that reaches it becomes an error box and
 * an unhandled event.
 */
#include "app/Application.h"

#include "core/platform/Platform.h"

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        platform::errorBox(nullptr, QString::fromUtf8(e.what()));
    } catch (...) {
        platform::errorBox(nullptr, QStringLiteral("Внутренняя ошибка программы."));
    }
    return false;
}
