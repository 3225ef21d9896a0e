/*
 * Input controls that tell the page what their Qt bases do not. The list filters the events of its
 * popup's window, which each opening looks up again, to signal when the popup closes. The edit
 * keeps its normal colour apart from the palette, so that the red of a refused text can be undone.
 */
#include "core/ui/PageControls.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QWheelEvent>

TComboBox::TComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // Leaves out focus by wheel; with it, turning the wheel over the list would focus it first and
    // defeat the check in wheelEvent.
    setFocusPolicy(Qt::StrongFocus);
}

void TComboBox::wheelEvent(QWheelEvent* event)
{
    // Left to the parent, which may scroll.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void TComboBox::showPopup()
{
    watchPopup();
    QComboBox::showPopup();
}

void TComboBox::watchPopup()
{
    // The list's window is made on demand and replaced with a new view.
    QWidget* popup = view()->window();
    // Filtering the page's own window would take its hiding for the list's.
    if (popup == popup_ || popup == window())
        return;
    popup->installEventFilter(this);
    popup_ = popup;
}

bool TComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == popup_) {
        if (event->type() == QEvent::Show) {
            droppedDown_ = true;
        } else if (event->type() == QEvent::Hide && droppedDown_) {
            // Cleared before the signal, so a second Hide without a Show between them emits
            // nothing.
            droppedDown_ = false;
            Q_EMIT closedUp();
        }
    }
    return QComboBox::eventFilter(watched, event);
}

TCheckBox::TCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    setTristate(true);
}

void TCheckBox::nextCheckState()
{
    // A click toggles between on and off; from the unknown state it goes
    // off unless the box is told otherwise.
    if (Grayed())
        setCheckState(grayedClickTicks_ ? Qt::Checked : Qt::Unchecked);
    else
        setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
}

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent), colour_(palette().color(QPalette::Text))
{
}

void TEdit::SetTextColour(const QColor& colour)
{
    colour_ = colour;
    // While the text is refused the new colour is only stored; SetRefused(false) brings it out.
    if (!refused_) {
        QPalette p = palette();
        p.setColor(QPalette::Text, colour);
        setPalette(p);
    }
}

void TEdit::SetRefused(bool refused)
{
    refused_ = refused;
    QPalette p = palette();
    p.setColor(QPalette::Text, refused ? QColor(Qt::red) : colour_);
    setPalette(p);
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && onEnter) {
        onEnter();
        return;
    }
    if (key == Qt::Key_Escape && onEscape) {
        onEscape();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (refused_)
        SetRefused(false);
}
