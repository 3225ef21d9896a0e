#pragma once
// The small window that shows how far a long file operation has come. The
// operation lets the window process its messages now and then, so it
// repaints; while it is up it takes all input, and it cannot be closed: it
// goes when the operation releases it.

#include <QWidget>

class QProgressBar;

class TProgressForm : public QWidget {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* centreOn = nullptr,
                           const QString& title = QStringLiteral("Идет раскодирование архива Havro..."));
    // The gauge counts steps, 0 to total, and says "N из M".
    void CountSteps(int total);

    int Minimum() const;
    int Maximum() const;
    int Position() const;
    // Kept within the gauge's range, and painted when the window next
    // processes its messages: a paint per step of a fast operation would
    // cost more than the steps.
    void SetPosition(int position);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* MainGauge;
};
