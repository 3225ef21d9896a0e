#pragma once
// Calls its function when the control it watches loses the focus to
// another control of its window; a popup (the entry's own menu) or another
// window taking the focus leaves the control as it is.

#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QWidget>
#include <functional>

class FocusLeft : public QObject {
public:
    FocusLeft(QWidget* control, std::function<void()> left) : QObject(control), left_(std::move(left))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                left_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> left_;
};
