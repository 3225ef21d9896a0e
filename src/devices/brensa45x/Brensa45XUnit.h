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
        kCommonTab = 23,
        kServiceTab = 24,
        kTabCount = 25,
    };

    // The page's state, set anew each time it shows: the working pair of
    // the scale edits (0) and the four input channels' scale limits, the
    // input channels' value formats, which the tabs reading DECIMALPOINTn
    // rebuild.
    struct ScaleLimit {
        float low;
        float high;
    };
    std::array<ScaleLimit, 5> ScaleLimits{};
    std::array<QString, 4> ValueFormats;

protected:
    void PrepareShow() override;

private:
    void BuildInterfaceTab(page::TabSheet& tab);
    void BuildCommonTab(page::TabSheet& tab);
    void BuildServiceTab(page::TabSheet& tab);
};

namespace brensa45x {
QWidget* MakeBrensa45XPage(TprNode& node, QWidget* host);
} // namespace brensa45x
