#pragma once
// The settings page of the Brensa-410 analog input module, over the
// I/O-module frame: the link, the indication and the common tabs, and the
// module's own: its inputs' values, their parameters and their scaling.

#include "core/page/InputStatus.h"
#include "kits/iomodule/IoModuleFrame.h"

#include <optional>
#include <vector>

class TBrensa410Form : public TIoModuleFrame {
    Q_OBJECT
public:
    TBrensa410Form(TprNode& node, QWidget* host);

    static const page::IoModuleSpec& Spec410();
    // What the inputs' tabs and the check dialog show alike: the input
    // types in code order, the flags that stand for an input's value, and
    // the value's form by its type (thermocouples with one decimal).
    static const QStringList& InputTypes();
    static std::vector<page::InputRule::Flag> InputFlags();
    static page::Format ValueForm(const QString* type);

    // Whether the module was of revision 17 when the page showed (false
    // also when it could not be told).
    bool Revision17() const;
    void EnableHiddenTab(bool flag) override;

private:
    // The calibration of the revision the page found; when the page could
    // not tell it, the revision is asked again and nothing opens while it
    // still does not answer.
    void OpenCalibration();

    void BuildInputsTab(page::TabSheet& tab);
    // The reads of "Входы" into displays named by stem, on this tab.
    // The inputs' values, in the column under the measured values' head.
    void BuildInputValues(page::TabSheet& tab, const std::vector<page::Row>& rows, int measured, const char* stem);
    void BuildCommonExtras(page::TabSheet& tab);
    void BuildExtraInputsTab(page::TabSheet& tab);
    void BuildServiceTab(page::TabSheet& tab);
    void BuildInputParamsTab(page::TabSheet& tab);
    void BuildScalingTab(page::TabSheet& tab);

    // The revision found when the page showed: 17 or another; none when
    // REVID did not answer.
    std::optional<bool> revision17_;
};

namespace iomodules {
QWidget* MakeBrensa410Page(TprNode& node, QWidget* host);
} // namespace iomodules
