#pragma once
// What a user does with mouse and keyboard, delivered to a widget as the
// events the window system would send.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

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

inline void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) { click(w, w->rect().center(), button); }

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
        const int code =
            c.isDigit() ? Qt::Key_0 + c.digitValue() : (c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : 0);
        key(w, code, QString(c));
    }
}

// Input as the window system queues it: posted to the widget's window,
// stamped with the window system's time, and delivered when the event loop
// runs next, also when the program was busy meanwhile. The window system's
// clock runs this far ahead of the program's.
inline constexpr quint64 kScreenAhead = 5'000'000;
inline quint64 screenTime(qint64 programMs) { return kScreenAhead + quint64(programMs); }

inline void postMouse(QWidget* w, QEvent::Type type, Qt::MouseButtons buttons, quint64 stamp)
{
    QWidget* window = w->window();
    const QPoint centre = w->rect().center();
    auto* event = new QMouseEvent(type, QPointF(w->mapTo(window, centre)), QPointF(w->mapToGlobal(centre)),
                                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    event->setTimestamp(stamp);
    QCoreApplication::postEvent(window->windowHandle(), event);
}

// The mouse moves over the widget: the window system's clock shows in the stamp.
inline void postMove(QWidget* w, quint64 stamp) { postMouse(w, QEvent::MouseMove, Qt::NoButton, stamp); }

inline void postClick(QWidget* w, quint64 stamp)
{
    postMouse(w, QEvent::MouseButtonPress, Qt::LeftButton, stamp);
    postMouse(w, QEvent::MouseButtonRelease, Qt::NoButton, stamp);
}

// A key pressed and released in the widget's window: it goes to the focus.
inline void postKey(QWidget* w, int key, const QString& text, quint64 stamp)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        auto* event = new QKeyEvent(type, key, Qt::NoModifier, text);
        event->setTimestamp(stamp);
        QCoreApplication::postEvent(w->window()->windowHandle(), event);
    }
}

} // namespace input
