#pragma once
// An entry of a page bound to no register, whose text a command of the page
// takes (the reference temperature a service command adjusts to). The
// refresh never sets it: it starts with its own text and keeps what the
// user typed. Its range is tested when the user leaves it for another
// control of the page and again by the command that takes it, since a click
// on the command's button still runs after a refused exit. A refused text
// turns red without a beep and the focus goes back into the entry.

#include "core/page/PageDeclaration.h"

#include <QObject>
#include <QPointer>
#include <optional>

class TEdit;

namespace page {

class LocalEntry {
public:
    LocalEntry() = default;
    // Watches the edit's exits for as long as it lives.
    LocalEntry(TEdit* edit, Range range);

    // The text as its range takes it (an integer range: the integer's
    // decimal text); none, the entry refused, when it is no number of the
    // range's kind or lies outside. An entry that is gone gives none.
    std::optional<QString> take() const;
    // Whether the text lies in the range, refusing nothing.
    bool accepts() const;
    LocalEntry& help(int context);
    TEdit* edit() const { return edit_; }

private:
    QPointer<TEdit> edit_;
    Range range_;
};

// An entry of the tab at place, starting with text.
LocalEntry AddLocalEntry(TabSheet& tab, const ControlName& name, const Place& place, const QString& text, Range range);
// The same, in the row of another control of the tab, to its right;
// std::logic_error when the tab has no such control.
LocalEntry AddLocalEntryBeside(TabSheet& tab, const char* rowOwner, const ControlName& name, const QString& text,
                               Range range);

// The exit test of an entry: on a focus leaving for another control of the
// same page a refused text turns red and the focus comes back once the
// move is done; leaving for the tree or for another tab leaves it red where
// it is, and another window taking the focus is no exit at all.
class LocalEntryExit : public QObject {
    Q_OBJECT
public:
    LocalEntryExit(TEdit* edit, Range range);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void exited();
    TEdit* edit_;
    Range range_;
};

} // namespace page
