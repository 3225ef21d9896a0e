#pragma once
// Where the program's small windows appear: over the main window when they
// belong to it, in the middle of the screen otherwise.

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

// Centres a top-level window on another window, or on the primary screen
// when there is none.
inline void CentreWindow(QWidget* window, const QWidget* on)
{
    QRect area;
    if (on)
        area = on->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->geometry();
    if (area.isEmpty())
        return;
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}
