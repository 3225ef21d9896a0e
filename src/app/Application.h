#pragma once
// The application object: the last resort for an exception that a handler
// did not catch, shown in the program's error box instead of ending it.

#include <QApplication>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};
