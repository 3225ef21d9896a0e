#include "core/ui/PageControls.h"

#include <QKeyEvent>

void TComboBox::showPopup()
{
    droppedDown_ = true;
    QComboBox::showPopup();
}

void TComboBox::hidePopup()
{
    QComboBox::hidePopup();
    droppedDown_ = false;
    Q_EMIT closedUp();
}

TCheckBox::TCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    setTristate(true);
}

void TCheckBox::nextCheckState()
{
    // A click toggles between on and off; from the unknown state it goes off.
    setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
}

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent), colour_(palette().color(QPalette::Text))
{
}

void TEdit::SetTextColour(const QColor& colour)
{
    colour_ = colour;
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
