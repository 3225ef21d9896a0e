#pragma once
// The settings page of the Tarkel-80 two-loop regulators: one page for both
// output variants, told apart by a variant that says whether the
// instrument has normalising converters (the analog-output variant has, on
// a tab of their own) and which dialogs it opens.

#include "core/nodes/prNode.h"
#include "core/page/DevicePage.h"
#include "core/page/DialogRegistry.h"
#include "devices/regulators/RegulatorsParts.h"

#include <span>

namespace regulators {

struct TTarkel80Variant {
    int typeCode;
    const char* formClass;
    PageFactory makePage;
    // The analog-output variant: a converters tab, currents on outputs 1
    // and 3, the DAC block on the service tab.
    bool analog;
    // The bounds of input 2's correction factor.
    page::Range corrFactor2;
    dialogs::Forms dialogs;
};

std::span<const TTarkel80Variant> Tarkel80Variants();

} // namespace regulators

class TTarkel80_2AT_2TForm : public TDevicePage {
    Q_OBJECT
public:
    TTarkel80_2AT_2TForm(TprNode& node, QWidget* host, const regulators::TTarkel80Variant& variant);

    const regulators::TTarkel80Variant& Variant() const { return variant_; }

    // Open the calibration or check dialog as the buttons do.
    void OpenCalibration();
    void OpenCheck();

private:
    // A tab's place on this variant's page, by its name.
    int TabIndex(const char* name) const;
    void BuildTabs();
    void BuildInterfaceTab(page::TabSheet& tab);
    void BuildInOutTab(page::TabSheet& tab);
    void BuildInputsTab(page::TabSheet& tab);
    // Loop 1's tab or loop 2's.
    void BuildLoopTab(page::TabSheet& tab, int loop);
    void BuildConvertersTab(page::TabSheet& tab);
    void BuildComparatorsTab(page::TabSheet& tab);
    void BuildOutputsTab(page::TabSheet& tab);
    void BuildOperativeTab(page::TabSheet& tab);
    void BuildServiceTab(page::TabSheet& tab);
    // The signals a loop, a converter or a comparator takes, by code.
    static const QStringList& LoopSources();
    void BuildCommonTab(page::TabSheet& tab);

protected:
    void PrepareShow() override;

private:
    const regulators::TTarkel80Variant& variant_;
    // The channels' decimals and scale bounds, as the input tabs last read them.
    regulators::ChannelPoints points_;
};
