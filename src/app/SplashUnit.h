#pragma once
// The window shown while the program starts: one picture with its lower
// left corner cut off. The main window closes it once the ports are probed.

#include <QRegion>
#include <QWidget>

class QLabel;

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);

    // The part of the window that shows; clicks outside it reach whatever
    // lies below.
    QRegion Region() const { return region_; }

    // Creates the splash, centres it on the screen, shows it and paints it
    // at once, before the event loop runs. It frees itself when closed.
    static TSplashForm* ShowSplash();
    // The splash that is still on screen, found by its class name and its
    // caption, or null.
    static TSplashForm* Find();
    // Closes the splash if it is still there.
    static void CloseSplash();

private:
    QLabel* SplashImage;
    QRegion region_;
};
