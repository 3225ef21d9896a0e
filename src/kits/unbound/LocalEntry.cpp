/*
 * Keeps a typed value that belongs to no register within its range. Adding an entry creates the
 * edit and wraps it in a LocalEntry, whose constructor attaches a LocalEntryExit filter to it. The
 * filter tests the text once the focus has moved away, and take() tests it again when a command
 * asks for the value. Both go through inRange, so they agree on what is refused.
 */
#include "kits/unbound/LocalEntry.h"

#include "core/page/prUnit.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <stdexcept>

namespace page {

namespace {

// An exception from either check counts as a refusal, so callers get a plain yes or no and mark
// the edit themselves.
bool inRange(const Range& range, const QString& text)
{
    try {
        CheckTyped(text);
        CheckRange(range, text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Climbs the parents to the enclosing TprForm; null when the widget stands in none.
const QWidget* pageOf(const QWidget* w)
{
    while (w && !qobject_cast<const TprForm*>(w))
        w = w->parentWidget();
    return w;
}

} // namespace

LocalEntry::LocalEntry(TEdit* edit, Range range) : edit_(edit), range_(range)
{
    // The edit is the filter's parent and deletes it, so nothing here has to own it.
    edit->installEventFilter(new LocalEntryExit(edit, range));
}

std::optional<QString> LocalEntry::take() const
{
    if (!edit_)
        return std::nullopt;
    const QString text = edit_->text();
    if (!accepts()) {
        edit_->SetRefused(true);
        edit_->setFocus();
        return std::nullopt;
    }
    // A decimal goes out as typed, an integer in its plain form: 007 becomes 7.
    return range_.decimal ? text : QString::number(numtext::toInt64(text));
}

bool LocalEntry::accepts() const { return edit_ && inRange(range_, edit_->text()); }

LocalEntry& LocalEntry::help(int context)
{
    if (edit_)
        edit_->setProperty("HelpContext", context);
    return *this;
}

LocalEntryExit::LocalEntryExit(TEdit* edit, Range range) : QObject(edit), edit_(edit), range_(range) {}

bool LocalEntryExit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != edit_ || event->type() != QEvent::FocusOut)
        return false;
    // Another window taking the focus is no exit from the entry.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return false;
    // Tested once the move is done and the edit has had its own say (the
    // colour given back).
    QTimer::singleShot(0, this, [this] { exited(); });
    return false;
}

void LocalEntryExit::exited()
{
    if (inRange(range_, edit_->text()))
        return;
    edit_->SetRefused(true);
    // Not from a tab put away, nor from the tree or another page.
    const QWidget* now = QApplication::focusWidget();
    if (!edit_->isVisible() || !now || now == edit_ || pageOf(now) != pageOf(edit_))
        return;
    edit_->setFocus(Qt::OtherFocusReason);
}

LocalEntry AddLocalEntry(TabSheet& tab, const ControlName& name, const Place& place, const QString& text, Range range)
{
    TEdit* edit = tab.newEdit(name);
    edit->setText(text);
    tab.layout().add(place, edit);
    return LocalEntry(edit, range);
}

LocalEntry AddLocalEntryBeside(TabSheet& tab, const char* rowOwner, const ControlName& name, const QString& text,
                               Range range)
{
    TEdit* edit = tab.newEdit(name);
    edit->setText(text);
    // On failure the edit has no place in the layout, so it is deleted before the throw rather
    // than left loose on the tab.
    if (!tab.layout().placeAfter(QString::fromLatin1(rowOwner), edit)) {
        delete edit;
        throw std::logic_error("entry " + name.text().toStdString() + " is to stand beside " + rowOwner
                               + ", which the tab does not have");
    }
    return LocalEntry(edit, range);
}

} // namespace page
