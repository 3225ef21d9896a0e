#pragma once
// The settings page of the Brensa-450, -451 and -452 modules: one tab per
// function block, at fixed places whatever the variant shows, so a tab's
// index always names the same block. The output tabs the variant lacks
// are hidden when the page shows; the service tab shows in protected mode.

#include "core/page/DevicePage.h"

#include <array>

class TBrensa45XForm : public TDevicePage {
    Q_OBJECT
public:
    TBrensa45XForm(TprNode& node, QWidget* host);

    // The tabs by place; the page's own places never move.
    enum TabIndex {
        kInterfaceTab = 0,
        kInputsTab = 1,
        kAnalogOutputsTab = 2,
        kDiscreteOutputsTab = 3,
        kInputParametersTab = 4,
        // Regulator n's tab is kRegulatorTabs + n - 1.
        kRegulatorTabs = 9,
        kConvertersTab = 13,
        kComparatorsTab = 14,
        kCommonTab = 23,
        kServiceTab = 24,
        kTabCount = 25,
    };

    // The page's state, set anew each time it shows: the input channels'
    // decimal points, which the tabs reading DECIMALPOINTn publish (each
    // tab saying whether a failed read keeps the last one), and those the
    // input parameters tab alone last read, which bound its scale entries.
    std::array<page::Published, 4> DecimalPoints;
    std::array<page::Published, 4> ScalePoints;
    // The bounds of channel n's scale entries: four digits with the point
    // the input parameters tab last read, -999..9999 until it has.
    page::Range ScaleLimits(int channel) const;
    // Input channel n's value format, "%.3f" until its decimal point is known.
    QString ValueFormat(int channel) const;
    // A value shown in channel n's format.
    page::Format ChannelFormat(int channel) const;

protected:
    void PrepareShow() override;

private:
    void BuildInterfaceTab(page::TabSheet& tab);
    void BuildCommonTab(page::TabSheet& tab);
    void BuildServiceTab(page::TabSheet& tab);
    void BuildRegulatorTab(page::TabSheet& tab, const page::Unit& regulator);
    void BuildInputParametersTab(page::TabSheet& tab);
    void BuildConvertersTab(page::TabSheet& tab);
    void BuildComparatorsTab(page::TabSheet& tab);
    static void TimeControl(page::TabSheet& tab, const page::Unit& regulator, const page::Cell& controlCell,
                            const page::Cell& algorithmCell);
    int ValueDecimals(int channel) const;
};

namespace brensa45x {
QWidget* MakeBrensa45XPage(TprNode& node, QWidget* host);
} // namespace brensa45x
