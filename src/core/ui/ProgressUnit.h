#pragma once
// The small window that shows how far a long file operation has come. It
// is not modal: the operation runs on and repaints it after every step.

#include <QWidget>

class QProgressBar;

class TProgressForm : public QWidget {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* centreOn = nullptr);

    int Minimum() const;
    int Maximum() const;
    int Position() const;
    // Kept within the gauge's range, and painted at once: the operation
    // gives the event loop no chance to do it.
    void SetPosition(int position);

private:
    QProgressBar* MainGauge;
};
