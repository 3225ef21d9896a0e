#pragma once
// The settings page of the I/O modules: one page for Brensa-400, Brensa-401
// and Brensa-402, told apart by a variant that says what the model's
// outputs are, which device codes it offers and which dialogs it opens.

#include "core/nodes/prNode.h"
#include "core/page/DevicePage.h"
#include "core/page/DialogRegistry.h"

#include <array>
#include <span>

namespace brensa {

enum class BrensaOutput { Analog, Discrete };

struct TBrensaVariant {
    int typeCode;
    const char* formClass;
    PageFactory makePage;
    // The kind of outputs 1 to 4.
    std::array<BrensaOutput, 4> outputs;
    // The device codes the service tab can give the module.
    std::span<const char* const> deviceCodes;
    // The dialogs the page's calibration and check buttons open.
    dialogs::Forms dialogs;

    bool AnalogOutput(int n) const { return outputs.at(std::size_t(n - 1)) == BrensaOutput::Analog; }
    // The output converter's service controls exist only beside an analog output.
    bool HasAnalogOutputs() const;
};

std::span<const TBrensaVariant> BrensaVariants();

} // namespace brensa

class TBrensa400Form : public TDevicePage {
    Q_OBJECT
public:
    // The tabs by their place on the page.
    enum TabIndex {
        tabInterface,
        tabInOut,
        tabAnalogInputs,
        tabDiscreteInputs,
        tabOutputs12,
        tabOutputs34,
        tabCommon,
        tabService
    };
    static constexpr int kInputs = 4;

    TBrensa400Form(TprNode& node, QWidget* host, const brensa::TBrensaVariant& variant);

    const brensa::TBrensaVariant& Variant() const { return variant_; }

    // Open the model's calibration or check dialog with the polling stopped.
    void OpenCalibration();
    void OpenCheck();

    // The range a scale entry of input n (1 to 4) is tested against; any
    // other n gives the default pair.
    page::Range ScaleLimits(int input) const;

    // The sensor types of an analog input, by their codes from 0.
    static const QStringList& SensorTypes();

protected:
    void PrepareShow() override;

private:
    void BuildTabs();
    void BuildInterfaceTab();
    void BuildAnalogInputsTab();
    void BuildCommonTab();
    void BuildLiveTab();
    void BuildDiscreteInputsTab();
    void BuildServiceTab();
    void BuildOutputTabs();
    void BuildOutputTab(page::TabSheet& tab, int first);
    void BuildOutputType(page::TabSheet& tab, const page::Unit& u);
    void BuildParameter(page::TabSheet& tab, const char* stem, const page::Unit& u, page::Range range,
                        page::Format format);
    void BuildPowerLimits(page::TabSheet& tab, const page::Unit& u);
    void BuildAnalogOutput(page::TabSheet& tab, const page::Unit& u);
    void BuildDiscreteOutput(page::TabSheet& tab, const page::Unit& u);
    void BuildOutputBits(std::vector<page::ReadBuilder>& bits, const page::Unit& u);

    const brensa::TBrensaVariant& variant_;
    // Low and high scale limits of inputs 1 to 4, set when the page shows.
    std::array<page::Range, kInputs> scaleLimits_;
};
