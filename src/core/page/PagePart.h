#pragma once
// A part of a settings page that no read of the declaration feeds: a widget
// a family or a kit makes itself (a grid of one row per register) and hands
// to a tab (TabSheet::addPart), which then takes part in the page's three
// moments as the declared controls do:
// - the tick: it refreshes itself on every tick of its tab, in the tab's
//   read order (after the reads declared before it);
// - the writes: the user's entries in it go through the page
//   (TDevicePage::PartEntry), refused while a long operation runs, with
//   the busy cursor and an error shown as any control's write;
// - the stored rules: it says which registers it shows and refuses a
//   value from outside the page (a configuration file) that it could not
//   have written.

#include <QString>

class TDevicePage;

namespace page {

class PagePart {
public:
    PagePart() = default;
    PagePart(const PagePart&) = delete;
    PagePart& operator=(const PagePart&) = delete;
    virtual ~PagePart() = default;

    // One refresh on a tick of its tab.
    virtual void tick(TDevicePage& page) = 0;
    // Whether it shows the register (TDevicePage::ShowsKey).
    virtual bool showsKey(const QString& key) const = 0;
    // Throws to refuse the register's value from outside the page; a
    // register it does not write passes.
    virtual void checkStored(const QString& key, const QString& value) const = 0;
};

// What an entry in a part writes: a register and its text.
struct PartWrite {
    QString key;
    QString value;
};

} // namespace page
