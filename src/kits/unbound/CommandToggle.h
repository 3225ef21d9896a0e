#pragma once
// A button of a tab bound to no register that stays down until it is
// clicked again (a test mode switched on and off): the user's click runs
// the command with its new state, down being on. The refresh never sets
// it, so it shows the user's last click (up at first).

#include "core/page/PageDeclaration.h"

#include <functional>

class QAbstractButton;

namespace page {

// At the end of the tab's current button row.
QAbstractButton* AddCommandToggle(TabSheet& tab, const ControlName& name, const QString& text,
                                  std::function<void(TDevicePage&, bool down)> command);

} // namespace page
