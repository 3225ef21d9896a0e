/*
 * Builds a checkable push button in the tab's button row and hands its command to the tab, which
 * runs it on the user's click.
 */
#include "kits/unbound/CommandToggle.h"

#include <QPushButton>

namespace page {

QAbstractButton* AddCommandToggle(TabSheet& tab, const ControlName& name, const QString& text,
                                  std::function<void(TDevicePage&, bool down)> command)
{
    auto* button = new QPushButton(text, tab.layout().buttonRow());
    button->setObjectName(name.text());
    button->setCheckable(true);
    tab.addToButtonRow(button);
    tab.runsCommand(button, std::move(command));
    return button;
}

} // namespace page
