#pragma once
// What the analog input modules' checks share: the settings a check sets
// for its work and gives back (scaling and filters off, every input polled
// first, the input types kept as the operator may change them) with the
// notice of those it could not read, a write with the retries of a
// parameter write, and a box that groups the input types' lists.

#include "core/dialogs/CheckTable.h"

namespace iomodules {

check::Forced AnalogCheckSettings(int inputs);
// The settings a check could not read, named as the page names them: they
// stay as they are and are not given back.
QString UnreadSettings(const dlg::Host& host, const QStringList& unread);
// Its result ignored.
check::Step RetriedWrite(const QString& key, qint64 value);

// A box of the dialog's own below the grid that groups its lists (named in
// the order of their Tags, from 0): while it is ticked only the first can
// be chosen. It writes nothing itself.
struct GroupedLists {
    const char* box;
    QString caption;
    std::vector<const char*> lists;
};
check::Own Grouping(GroupedLists grouping);
// What a choice in the list of tag runs: each's steps for its own Tag, or
// while the box is ticked for every list's of the count, its own first,
// each list's results ignored.
std::function<check::Steps(int tag, int index)> Grouped(const char* box, int lists,
                                                        std::function<check::Steps(int tag, int index)> each);

} // namespace iomodules
