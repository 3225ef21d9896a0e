#pragma once
// The dialog in which the user picks the date and time for the logger's
// clock, within the years the clock can hold.

#include <QDateTime>
#include <QDialog>

class QCalendarWidget;
class TTimeEdit;

class TRTCSelectForm : public QDialog {
    Q_OBJECT
public:
    // Centred on the window of the page that opens it.
    explicit TRTCSelectForm(const QWidget* centreOn, QWidget* parent = nullptr);

    void SetDateTime(const QDateTime& value);
    // The calendar's day at the time picker's time of day.
    QDateTime DateTime() const;

    QCalendarWidget* mcDate;
    TTimeEdit* dtpTime;
};
