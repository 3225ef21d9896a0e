#pragma once
// Settings page of the second-generation RMS converters: Ulvan-130 to
// Ulvan-133 with their LN and 500 V variants, and the Ulvan-14X group. One
// declaration over the converter frame; a variant says which controls a
// model has and how the instrument tells the rest when the page shows.

#include "devices/converters/ConvertersParts.h"

namespace converters {

// How a page learns the voltage ranges of its instrument.
enum class RmsRanges {
    LowVoltage, // Ulvan-132, Ulvan-133: three ranges up to 50 V
    By500,      // Ulvan-130, Ulvan-131: three, or four on a 500 V variant
    ByTypeCode, // the Ulvan-14X group: four on type code 186, three on 187
};

// What sets the models' pages apart.
struct RmsVariant {
    const char* objectName;
    // The alarm's controls (LEDs, latch reset, function, threshold, output).
    bool alarm = true;
    RmsRanges ranges = RmsRanges::By500;
    // Decimals of the RMS voltage.
    int voltageDecimals = 1;
    // The Ulvan-14X group: the filter, the unfiltered values, the
    // register-test area, the alarm panels shown by DEVICECODE, the
    // interface shown only, and the group's own captions.
    bool group = false;
    bool gain500 = true;
    // The dialogs; the LN dialog and the 500 V one are none where the
    // model has no such variant.
    const char* calibrate = nullptr;
    const char* calibrate500 = nullptr;
    const char* calibrateLN = nullptr;
    const char* check = nullptr;
};

} // namespace converters

class TUlvan13XForm : public TConverterForm {
    Q_OBJECT
public:
    TUlvan13XForm(TprNode& node, QWidget* host, const converters::RmsVariant& variant);

    // Fixed when the page shows: the voltage ranges of the parameters' range
    // list (3 or 4; none on a group instrument that did not tell its type)
    // and whether the 500 V (or high-voltage) dialog is the one.
    int VoltageRanges = 3;
    bool HighVoltage = false;

    void bbCalibrateClick() override;
    void bbCheckClick() override;

protected:
    void PrepareShow() override;

private:
    void BuildInterface();
    void BuildInOut();
    void BuildParameters();
    // The output type, which the instrument takes when it restarts; an LN
    // instrument is offered its own types.
    void AddOutType(page::TabSheet& params, const page::Place& place);
    // The measured quantity, its range and the bounds of the conversion,
    // whose list and captions follow the quantity.
    void AddQuantity(page::TabSheet& params, const page::Row& quantity, const page::Row& range,
                     const page::Row& scaleLow, const page::Row& scaleHigh);
    void BuildStatus();
    void BuildService();
    void BuildTestArea(page::TabSheet& tab);
    // The range captions of a measured quantity, count items; none for a
    // quantity the node has no captions for.
    std::optional<QStringList> RangeItems(int quantity, int count) const;
    QStringList ScaleCaptions(std::optional<qint64> quantity) const;
    converters::RmsVariant variant_;
};

namespace converters {
// The models' variants, and the page over one of them.
extern const RmsVariant kUlvan130Variant;
extern const RmsVariant kUlvan131Variant;
extern const RmsVariant kUlvan132Variant;
extern const RmsVariant kUlvan133Variant;
extern const RmsVariant kUlvan14XVariant;
PageFactory RmsPage(const RmsVariant& variant);
} // namespace converters
