#pragma once
// What the pages of every Brensa I/O module declare alike: where a tab of a
// role stands, and the interface and common tabs. The frame's pages
// (TIoModuleFrame) and the discrete modules' page lay them out through
// these, each saying only where its modules differ.

#include "core/features/SelfDiagnosis.h"
#include "core/page/PageDeclaration.h"

#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>

class TprIoModule;

namespace page {

// The checksum format's box: none, one the user sets, or one shown only.
enum class LrcBox { None, Set, Shown };

// The interface tab: the self-diagnostics word read first on every tick
// (whether the module answers at its factory link settings, which the
// address entry heeds), the address, the rate, the parity items given,
// the checksum format's box and the hint on Enter.
void IoModuleInterfaceRows(TabSheet& tab, TprIoModule& module, Published& initRead, const QStringList& parity,
                           LrcBox lrc);

// The place of the first of a page's tabs, in page order, that has the
// role; -1 where none has it.
template <class TabDefs, class Role>
int TabIndexOf(const TabDefs& tabs, Role role)
{
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].role == role)
            return int(i);
    return -1;
}

// Where a module's common tab differs.
struct IoModuleCommon {
    // The focus of the values shown only.
    Focus readOnlyFocus = Focus::Kept;
    // How the clock's three registers are read; the page's own way where none.
    std::optional<KeyReads> clockReads;
    // A step of the tab's reads between the name's and the version's.
    std::function<void()> beforeVersion;
    DiagnosisBits diagnosis = {0x7FFF, 0x7FFF};
    int lampHelp = 58;
    // The days the module has run, under the rest.
    bool daysOnline = false;
};

// The common tab: the days on and the clock beside them, the name, the
// version, the watchdog's time-out, the two statuses with their resets, the
// self-diagnosis and the INIT mode's lamp.
void IoModuleCommonRows(TabSheet& tab, const IoModuleCommon& common);

// While the display is disabled (for the page's life, by a read when the
// page shows: TDevicePage::EnablePart) its read is not made and the read's
// controls show text instead (an older module's "0" for a value it lacks).
// The display is the one its declaration made, so no name can miss it. The
// read then follows no other guard (std::logic_error).
DisplayDecl& UnreadWhileDisabled(DisplayDecl& display, const QString& text);

} // namespace page
