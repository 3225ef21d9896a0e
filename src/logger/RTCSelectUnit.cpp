/*
 * Lets the user pick a date and a time of day for the logger's clock. The caller sets the starting
 * moment with SetDateTime and takes the result from DateTime once the dialog is accepted.
 */
#include "logger/RTCSelectUnit.h"

#include "core/widgets/DialogButtons.h"
#include "core/widgets/PageControls.h"
#include "core/widgets/WindowPlace.h"
#include "logger/prHavro.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

TRTCSelectForm::TRTCSelectForm(const QWidget* centreOn, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RTCSelectForm"));
    setWindowTitle(QStringLiteral("Выбор даты и времени"));
    auto* layout = new QVBoxLayout(this);

    mcDate = new QCalendarWidget(this);
    mcDate->setObjectName(QStringLiteral("mcDate"));
    // Limits the choice to the years the logger's clock covers, both end years whole, since SetRTC
    // drops a date that cannot be packed.
    mcDate->setDateRange(QDate(logger::kFirstYear, 1, 1), QDate(logger::kLastYear, 12, 31));
    mcDate->setGridVisible(true);
    layout->addWidget(mcDate);

    // A time the user left half typed is refused by OK, never filled up.
    dtpTime = new TTimeEdit(this);
    dtpTime->setObjectName(QStringLiteral("dtpTime"));
    dtpTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // No label stands beside it: a screen reader says what it holds.
    dtpTime->setAccessibleName(QStringLiteral("Время"));
    layout->addWidget(dtpTime);

    layout->addWidget(OkCancelButtons(this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    CentreWindow(this, centreOn);
}

void TRTCSelectForm::SetDateTime(const QDateTime& value)
{
    mcDate->setSelectedDate(value.date());
    dtpTime->setTime(value.time());
}

QDateTime TRTCSelectForm::DateTime() const
{
    // Rebuilt from hours, minutes and seconds to drop the milliseconds: 14:05:09.730 is returned
    // as 14:05:09.
    const QTime t = dtpTime->time();
    return QDateTime(mcDate->selectedDate(), QTime(t.hour(), t.minute(), t.second()));
}
