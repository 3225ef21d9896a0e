#pragma once
// Settings page of the steriliser controllers: the live inputs and
// outputs, the channels' sensor types and shifts, the unit's firmware,
// steriliser, self-diagnosis, clock and volume, and a service tab of ADC
// data that only protected mode shows. The Pelgor-2's page is the same
// declaration over its two channels, without the discrete inputs and
// outputs, the power, the shifts, the clock and the volume.

#include "core/page/DevicePage.h"
#include "core/page/DialogRegistry.h"

#include <span>

namespace pelgor {

struct PelgorVariant {
    const char* objectName;
    // The measuring channels the unit has, by number.
    std::span<const int> channels;
    // The control unit's own parts: discrete inputs and outputs, output
    // power, shifts, clock and volume.
    bool controlUnit;
    dialogs::Forms dialogs;
};

} // namespace pelgor

class TPelgor1Form : public TDevicePage {
    Q_OBJECT
public:
    TPelgor1Form(TprNode& node, QWidget* host, const pelgor::PelgorVariant& variant = Variant1());
    static const pelgor::PelgorVariant& Variant1();

private:
    void BuildInputsTab(page::TabSheet& tab);
    void BuildDiscreteRows(page::TabSheet& tab);
    void BuildChannelsTab(page::TabSheet& tab);
    void BuildCommonTab(page::TabSheet& tab);
    void BuildServiceTab(page::TabSheet& tab);

    pelgor::PelgorVariant variant_;
};

namespace pelgor {
QWidget* MakePelgor1Page(TprNode& node, QWidget* host);
} // namespace pelgor
