/*
 * Shows progress in a fixed-size, application-modal window that holds a single bar. The bar runs
 * from 1 to 100 until CountSteps gives it a number of steps; after that SetPosition takes the step
 * reached.
 */
#include "logger/ProgressUnit.h"

#include "core/widgets/WindowPlace.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

TProgressForm::TProgressForm(QWidget* centreOn, const QString& title)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ProgressForm"));
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);

    MainGauge = new QProgressBar(this);
    MainGauge->setObjectName(QStringLiteral("MainGauge"));
    MainGauge->setRange(1, 100);
    MainGauge->setValue(1);
    MainGauge->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(MainGauge);

    setFixedSize(315, std::max(37, sizeHint().height()));
    CentreWindow(this, centreOn);
}

void TProgressForm::CountSteps(int total)
{
    // A negative total counts as 0. With both ends at 0, Qt shows a busy indicator instead of a
    // share done.
    MainGauge->setRange(0, std::max(total, 0));
    MainGauge->setValue(0);
    MainGauge->setFormat(QStringLiteral("%v из %m"));
}

int TProgressForm::Minimum() const { return MainGauge->minimum(); }
int TProgressForm::Maximum() const { return MainGauge->maximum(); }
int TProgressForm::Position() const { return MainGauge->value(); }

void TProgressForm::SetPosition(int position)
{
    // The gauge would paint a new value at once; enabled again, it only
    // asks for a paint.
    MainGauge->setUpdatesEnabled(false);
    // Qt ignores a value outside the range, so 12 in a range of 0 to 10 would leave the bar where
    // it was; clamped, it goes to 10.
    MainGauge->setValue(std::clamp(position, MainGauge->minimum(), MainGauge->maximum()));
    MainGauge->setUpdatesEnabled(true);
}

void TProgressForm::closeEvent(QCloseEvent* event) { event->ignore(); }
