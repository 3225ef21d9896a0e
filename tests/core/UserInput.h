/*
 * Delivers clicks and typed text to one widget as Qt events. QApplication::sendEvent returns only
 * once the event has been handled, so a test can check the widget straight after a call. Each
 * press is followed by its release.
 */
#pragma once
// What a user does with mouse and keyboard, delivered to a widget as the
// events the window system would send.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace input {

inline void click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF local(at);
    const QPointF global(w->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

inline void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
{
    click(w, w->rect().center(), button);
}

inline void key(QWidget* w, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

inline void type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        // Digits count up from Qt::Key_0 and letters from Qt::Key_A, so '7' becomes Key_7 and 'c'
        // Key_C. Other characters get code 0 and are carried by the event's text alone.
        const int code = c.isDigit() ? Qt::Key_0 + c.digitValue()
                                     : (c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : 0);
        key(w, code, QString(c));
    }
}

} // namespace input
